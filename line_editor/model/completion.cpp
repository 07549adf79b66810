// SPDX-License-Identifier: MIT
#include "line_editor/model/completion.h"

#include <algorithm>

#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Only ASCII letters, digits and '_' count, so a non-ASCII character ends the word.
bool is_name_character(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || is_digit(c) || c == U'_';
}

}  // namespace

std::size_t completion_start(std::u32string_view line, std::size_t cursor) {
    // The start walks back over name characters, then forward past leading digits: "12ab" with
    // cursor 4 gives 2, and "42" gives 2, an empty word.
    cursor = std::min(cursor, line.size());
    std::size_t start = cursor;
    while (start > 0 && is_name_character(line[start - 1])) --start;
    while (start < cursor && is_digit(line[start])) ++start;
    return start;
}

std::vector<std::u32string> completions_of(std::u32string_view word,
                                           const std::vector<std::string>& words) {
    std::vector<std::u32string> found;
    for (const std::string& candidate : words) {
        std::u32string decoded = decode_utf8(candidate);
        // Code points are compared exactly, so case counts; an empty word matches every candidate.
        if (decoded.starts_with(word)) found.push_back(std::move(decoded));
    }
    // The sort comes first because unique removes only adjacent repeats.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::u32string_view common_start(const std::vector<std::u32string>& words) {
    if (words.empty()) return {};
    std::u32string_view common = words.front();
    for (const std::u32string& word : words) {
        // Each word cuts the common start at its first mismatch: "sqrt" and "square" leave "sq".
        const auto differ = std::mismatch(common.begin(), common.end(), word.begin(), word.end());
        common = common.substr(0, static_cast<std::size_t>(differ.first - common.begin()));
    }
    return common;
}

}  // namespace zorva
