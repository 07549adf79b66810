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

/// The note under the line being edited: its row, counted from the prompt's, and what it
/// shows there (empty: the row is blank).
struct NoteRow {
    int row = 0;
    std::string text;
    int cells = 0;
};

/// `lines` one below the other, wrapped at `columns`; the cursor on the cell of glyph
/// `cursor_glyph` of the last line (after the last glyph when it is the line's size).
WrappedText wrap(const std::vector<Glyphs>& lines, std::size_t cursor_glyph, int columns);

/// The bytes that take a cursor standing after `wrapped`'s text, written at the width it was
/// wrapped at, back to `wrapped`'s cursor.
std::string cursor_moves_back(const std::vector<Glyphs>& lines, std::size_t cursor_glyph,
                              int columns);

/// The screen row of the prompt on `reference`, whose cursor stands where `before` has it:
/// the row that starts with the prompt at or above the cursor, for a terminal that wraps the
/// line again otherwise than `before` does.
int prompt_row_of(const TerminalSnapshot& reference, const WrappedText& before);

/// What the screen must show with `now` at the bottom of the output, given `reference`: the
/// same terminal, in the same window, where a program that never redraws wrote the same
/// output with its prompt on `prompt_row`. The rows above the prompt are the reference's;
/// `now` follows them, scrolling the screen up when it does not fit.
TerminalSnapshot expected_screen(const TerminalSnapshot& reference, int prompt_row,
                                 const WrappedText& now);

/// The output above the prompt on `reference`: the rows of its `history`, then those of the
/// window above `prompt_row`.
std::vector<std::string> earlier_output(const TerminalSnapshot& reference,
                                        std::vector<std::string> history, int prompt_row);

/// Whether `shown` has `now` from its prompt's row down, `note` under it when the prompt's row
/// and the note are in the window, blank rows below, and above it the last rows of `earlier`:
/// at least `least` of them, as far as the window has room beside the line. A terminal may
/// bring more of the output back from its history than it does for a program that wrote it once.
/// A note that was on the screen when the window changed may have pushed `note_cost` more rows
/// into the history, taken from the earlier output, and a terminal may wrap what is left of
/// that output otherwise: then the rows above the line need only be the end of it.
bool shows_the_line_below(const TerminalSnapshot& shown, const std::vector<std::string>& earlier,
                          int least, const WrappedText& now, const NoteRow& note = {},
                          int note_cost = 0);

/// The rows of `reference` where `before` must stand, for checking the test's own wrapping
/// against the terminal's; off_screen for those above the top or below the bottom.
inline const std::string off_screen = "<off the screen>";
std::vector<std::string> rows_of_line(const TerminalSnapshot& reference, const WrappedText& before);

}  // namespace zorva::testing
