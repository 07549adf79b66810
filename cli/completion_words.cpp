// SPDX-License-Identifier: MIT
#include "cli/completion_words.h"

#include "engine/characters.h"
#include "engine/token.h"

namespace zorva {

std::vector<std::string> completion_words(const NamedValues& names) {
    std::vector<std::string> words;
    for (const TokenKindRow& row : token_kinds) {
        // The factorial's "!" is a unary function too, but no name.
        const bool named = !row.text.empty() && is_letter(row.text[0]);
        if (named && (is_unary_function(row.kind) || is_unit(row.kind))) {
            words.emplace_back(row.text);
        }
    }
    const std::vector<std::string> defined = names.names();
    words.insert(words.end(), defined.begin(), defined.end());
    return words;
}

}  // namespace zorva
