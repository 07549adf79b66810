// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "line_editor/screen/screen_layout.h"
#include "line_editor/text/glyphs.h"

namespace zorva {

/// What each cell of a row shows: the bytes written for it, empty for the right half of a wide
/// character.
using RowCells = std::vector<std::string>;

/// The cells of each row from `first_row` to the last that `glyphs` take when laid out as
/// `layout`, the padding included. The glyphs may be the last ones of a line, `layout` holding
/// their places only, when they begin before `first_row`.
std::vector<RowCells> rows_of(const std::vector<Glyph>& glyphs, const ScreenLayout& layout,
                              int first_row = 0);

/// The fewest bytes that make a row showing `before` show `after`, in one of three ways:
/// writing `after` from the first cell that differs on; inserting `shift` blank cells there
/// (ECMA-48 ICH), the cells after them moving right, and writing what goes into them; or
/// deleting -`shift` cells there (DCH), the cells after them moving left, and writing the
/// cells that then come in at the row's end.
struct RowChange {
    enum class Kind { None, Write, Insert, Delete };
    Kind kind = Kind::None;
    int column = 0;            // the first cell that differs
    int count = 0;             // the cells inserted or deleted there
    int write_column = 0;      // where `text` goes
    std::string text;          // the cells written
    int text_cells = 0;        // how many cells it takes
    bool erase_after = false;  // the row is shorter: erase after what is written
};

/// How to change the row from `before` to `after` in a window `columns` wide, when the cells
/// of the line after the edit moved by `shift` (positive to the right).
RowChange change_of_row(const RowCells& before, const RowCells& after, int columns, int shift);

}  // namespace zorva
