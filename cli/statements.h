// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace zorva {

/// Takes the next statement of a line off the front of `rest`: the text before the next ';'
/// (or the end), and the ';' with it. Empty pieces, as in "1;;2", are no statements and are
/// passed over; none when no statement is left.
std::optional<std::string_view> next_statement(std::string_view& rest);

}  // namespace zorva
