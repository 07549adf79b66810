// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "line_editor/text/glyphs.h"

namespace zorva {

/// A cell of the screen, counted from the row where the prompt begins.
struct Position {
    int row = 0;
    int column = 0;
    bool operator==(const Position&) const = default;
    /// Earlier on the screen: on a row above, or further left on the same row.
    bool operator<(const Position& other) const {
        return row != other.row ? row < other.row : column < other.column;
    }
};

/// Where each glyph of the prompt and the line lands at a window's width, as a terminal with
/// automatic wrap puts them: a character that does not fit on what is left of a row goes whole
/// to the next one (the rest of the row is filled with blanks), a code breaks where the row ends.
struct ScreenLayout {
    int columns = 0;
    std::vector<Position> starts;  // of each glyph, never past a row's last column
    std::vector<int> padding;      // blanks written before each glyph to fill a row
    Position end;                  // after the last glyph; column == columns when a row is full
    /// Where the cursor stands after the glyph before `index` (the line's end for the last).
    Position cursor_at(std::size_t index) const;
    /// The last row the cursor can stand on: past a full last row, the row below it.
    int last_row() const { return end.column == columns ? end.row + 1 : end.row; }
    /// The first glyph that starts on `row` or below it (starts.size() when none does).
    std::size_t first_glyph_from_row(int row) const;
};

/// The layout of `glyphs` at `columns` columns (at least 1).
ScreenLayout lay_out(const std::vector<Glyph>& glyphs, int columns);

/// Makes `layout` the layout of `glyphs` at its columns, when the glyphs before `from` are those
/// it was made for: their places are kept, and only the glyphs from `from` on are laid out.
void lay_out_from(ScreenLayout& layout, const std::vector<Glyph>& glyphs, std::size_t from);

}  // namespace zorva
