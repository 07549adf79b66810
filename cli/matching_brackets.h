// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "line_editor/screen/line_annotations.h"

namespace zorva {

/// The byte offset of the partner of the bracket at byte `position` of `line`: the ')' that
/// closes a '(', or the '(' that a ')' closes. Brackets pair only within their statement
/// (between ';'); none when the bracket has no partner there, or `position` holds no bracket.
std::optional<std::size_t> bracket_partner(std::string_view line, std::size_t position);

/// The longest line whose brackets are matched, in bytes. A scan costs about a nanosecond a
/// byte on an x86-64 server core, so even a pasted line of this length is matched at every
/// redraw in well under a millisecond on a machine many times slower.
inline constexpr std::size_t longest_bracketed_line = std::size_t{64} * 1024;

/// The brackets to set off with the cursor before byte `cursor` of `line`: for each bracket
/// at the cursor or just before it, its partner in bold, or the bracket itself underlined
/// when it has none. In the order of the line; one scan of one statement at most per bracket.
/// None for a line over longest_bracketed_line.
std::vector<EmphasizedCharacter> matching_brackets(std::string_view line, std::size_t cursor);

/// The text inside the innermost brackets that the cursor stands in: after a '(' whose ')' is
/// at or after the cursor, up to that ')', or to the statement's end when there is none in the
/// statement. None when the cursor stands inside no brackets.
std::optional<std::string_view> bracketed_part_around(std::string_view line, std::size_t cursor);

}  // namespace zorva
