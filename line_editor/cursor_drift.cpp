// SPDX-License-Identifier: MIT
#include "line_editor/cursor_drift.h"

#include <algorithm>

namespace zorva {
namespace {

/// Where the terminal puts the cursor, and where the line's first row lands, when the line's
/// first row goes to screen row `line_start` of the new window.
struct Drifted {
    Position cursor;
    int line_start = 0;
};

Drifted rewrap_with_drift(const WrittenLine& line, int rows, int columns, int line_start) {
    const int prompt_row = *line.prompt_row;
    Position tracked{prompt_row + line.cursor.row, line.cursor.column};
    int row = line_start;
    int column = 0;
    int scrolled = 0;
    for (int source = 0; source < line.rows; ++source) {
        const bool tracking = prompt_row + source == tracked.row;
        const int cells = source + 1 < line.rows ? line.columns : line.last_row_cells;
        if (tracking && tracked.column >= cells) tracked.column = std::max(cells, 1) - 1;
        for (int from = 0; from < cells;) {
            if (column >= columns) {
                // A full window scrolls its top row away; the row index stays the last.
                if (row >= rows - 1) {
                    ++scrolled;
                } else {
                    ++row;
                }
                column = 0;
            }
            const int count = std::min(line.columns - from, columns - column);
            if (tracking && from <= tracked.column && tracked.column < from + count) {
                tracked = {row, column + tracked.column - from + (tracked.column > 0 ? 1 : 0)};
            }
            from += count;
            column += count;
        }
    }
    return {{std::min(tracked.row, rows - 1), std::min(tracked.column, columns - 1)},
            line_start - scrolled};
}

}  // namespace

std::optional<int> rows_above_drifted_cursor(const WrittenLine& line, int window_rows,
                                             int window_columns, Position answer) {
    if (!line.prompt_row || window_rows < 1 || window_columns < 1) return std::nullopt;
    std::optional<int> rows_above;
    for (int line_start = 0; line_start < window_rows; ++line_start) {
        const Drifted drifted = rewrap_with_drift(line, window_rows, window_columns, line_start);
        if (drifted.cursor != answer) continue;
        const int above = answer.row - drifted.line_start;
        if (rows_above && *rows_above != above) return std::nullopt;
        rows_above = above;
    }
    return rows_above;
}

}  // namespace zorva
