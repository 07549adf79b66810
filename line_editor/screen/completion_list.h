// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace zorva {

/// The bytes that show `words` in a window `columns` wide, from the start of an empty row: in
/// columns two blanks apart, as many as fit, read down and then across, each row ended by CR LF,
/// so that the cursor is left at the start of an empty row. A character that cannot be printed
/// is shown as its code (glyphs.h), so no word can write a control sequence.
std::string completion_list(const std::vector<std::u32string>& words, int columns);

}  // namespace zorva
