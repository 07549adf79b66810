// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorva {

/// What one step of the cursor moves over, and how the terminal shows it: a character with
/// the marks drawn on it (combining marks), or a code for what cannot be printed or is not
/// printed alike by all terminals: ^A for a control character, \U+DCFF for a byte that is not
/// UTF-8 or a code point with no picture, \U+200D for a joiner, \U+FE0F for a presentation
/// selector.
struct Glyph {
    std::size_t begin = 0;  // the code points [begin, end) of the line
    std::size_t end = 0;
    std::string shown;     // the bytes written to the terminal
    int width = 0;         // the columns it takes
    bool is_code = false;  // a code is plain ASCII and may break across rows; a character may not
    bool operator==(const Glyph&) const = default;
};

/// The glyphs of `text`, in order, covering it whole. A character wider than `columns` (a wide
/// character in a window of one column) is shown as its code, which can break across rows.
std::vector<Glyph> glyphs_of(std::u32string_view text, int columns);

/// Adds to `glyphs` those of `text` from `begin` on, where a glyph of `text` begins.
void append_glyphs(std::u32string_view text, std::size_t begin, int columns,
                   std::vector<Glyph>& glyphs);

/// What the screen shows of a prompt and a line: the prompt's glyphs, then the line's, and the
/// glyph that the cursor stands before (glyphs.size() at the end of the line).
struct PromptedLine {
    std::vector<Glyph> glyphs;
    std::size_t cursor = 0;
};

/// The glyphs of `prompt` and `line` at `columns`, with the cursor before `line[cursor]`. A
/// cursor within a glyph counts as at the glyph's end.
PromptedLine glyphs_of(std::u32string_view prompt, std::u32string_view line, std::size_t cursor,
                       int columns);

/// The glyph of `glyphs` that the cursor before `line[cursor]` stands before, where the glyphs
/// of the line begin at `first_of_line`. A cursor within a glyph counts as at the glyph's end.
std::size_t glyph_at_cursor(const std::vector<Glyph>& glyphs, std::size_t first_of_line,
                            std::size_t cursor);

/// Where the glyph that ends at or before `position` begins: the cursor's step to the left.
std::size_t glyph_start_before(std::u32string_view text, std::size_t position);

/// Where the glyph that begins at `position` ends: the cursor's step to the right.
std::size_t glyph_end_after(std::u32string_view text, std::size_t position);

}  // namespace zorva
