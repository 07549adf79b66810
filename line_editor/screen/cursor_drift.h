// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "line_editor/screen/screen_layout.h"
#include "line_editor/terminal/cursor_request.h"

namespace zorva {

/// The rows of a line as the terminal holds them before its window changes width: each row but
/// the last is full and wraps onto the next, the last holds `last_row_cells` cells; the cursor
/// stands on one of them, and the line begins on the screen row `prompt_row`, when known.
/// A row of its own `note_row` rows below the line's first may hold `note_cells` cells.
struct WrittenLine {
    int columns = 1;
    int rows = 1;
    int last_row_cells = 0;
    Position cursor;
    std::optional<int> prompt_row;
    int note_row = 0;
    int note_cells = 0;
};

/// Some terminals that wrap a line again at a new width put the cursor on another cell than
/// the one it stood on, as kitty before 0.40 does: each time the cursor's row is copied, its
/// column is moved on by one past the copied part, and a row copied after it whose screen row
/// happens to be the one the cursor was given is taken for the cursor's row again. Where that
/// puts the cursor depends on how far the rows above the line moved, which the program does
/// not know; each distance is tried against where the terminal says the cursor is.
///
/// The rows from the line's start to the cursor's answered cell in a window of `window_rows`
/// by `window_columns`, when every distance that explains the answer gives the same.
std::optional<int> rows_above_drifted_cursor(const WrittenLine& line, int window_rows,
                                             int window_columns, CursorAnswer answer);

}  // namespace zorva
