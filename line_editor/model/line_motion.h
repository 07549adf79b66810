// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace zorva {

/// A move of the cursor within the line being edited.
enum class Motion { CharLeft, CharRight, WordLeft, WordRight, LineStart, LineEnd };

/// Where `motion` takes a cursor standing before `line[cursor]` (at the end when `cursor` is
/// `line.size()`). A character step moves over a whole glyph, marks included (glyphs.h). A
/// word is a run of letters, digits, the characters * ? _ - . [ ] ~ = and printable characters
/// outside ASCII: Left by a word goes to the start of the word before the cursor, Right by a
/// word to the end of the word after it. The line's ends stop every motion.
std::size_t motion_target(Motion motion, std::u32string_view line, std::size_t cursor);

/// Whether `c` is part of a word, as the word motions count words.
bool is_word_character(char32_t c);

}  // namespace zorva
