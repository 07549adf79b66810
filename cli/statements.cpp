// SPDX-License-Identifier: MIT
#include "cli/statements.h"

namespace zorva {

std::optional<std::string_view> next_statement(std::string_view& rest) {
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view statement = rest.substr(0, end);
        // A piece without ';' empties `rest` and ends the loop; "1;;2" gives "1", passes the empty
        // piece, then gives "2".
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!statement.empty()) return statement;
    }
    return std::nullopt;
}

}  // namespace zorva
