// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "real_terminal.h"

namespace zorva::testing {

/// A line of text as the cells it takes: each glyph is a character with the marks after it.
using Glyphs = std::vector<std::string>;

/// The glyphs of UTF-8 `text`. Widths are known for the few kinds of characters the tests
/// type: fullwidth forms and CJK take two columns, combining diacritical marks none.
Glyphs glyphs_of(std::string_view text);

/// Lines of glyphs wrapped at a width, the way a terminal does as they are written: a glyph
/// that does not fit in what is left of a row goes whole to the next row.
struct WrappedText {
    std::vector<std::string> rows;
    int cursor_row = 0;
    int cursor_column = 0;
};

/// `lines` one below the other, wrapped at `columns`; the cursor on the cell of glyph
/// `cursor_glyph` of the last line (after the last glyph when it is the line's size).
WrappedText wrap(const std::vector<Glyphs>& lines, std::size_t cursor_glyph, int columns);

/// The bytes that take a cursor standing after `wrapped`'s text, written at the width it was
/// wrapped at, back to `wrapped`'s cursor.
std::string cursor_moves_back(const std::vector<Glyphs>& lines, std::size_t cursor_glyph,
                              int columns);

/// What the screen must show with `now` at the bottom of the output, given `reference`: the
/// same terminal, in the same window, where a program that never redraws wrote the same
/// output and left the cursor where `before` has it. The rows above the prompt are the
/// reference's; `now` follows them, scrolling the screen up when it does not fit.
TerminalSnapshot expected_screen(const TerminalSnapshot& reference, const WrappedText& before,
                                 const WrappedText& now);

/// The rows of `reference` where `before` must stand, for checking the test's own wrapping
/// against the terminal's; off_screen for those above the top or below the bottom.
inline const std::string off_screen = "<off the screen>";
std::vector<std::string> rows_of_line(const TerminalSnapshot& reference, const WrappedText& before);

}  // namespace zorva::testing
