// SPDX-License-Identifier: MIT
#include "line_editor/screen/cursor_drift.h"

#include <algorithm>

namespace zorva {
namespace {

/// Where the terminal puts the cursor, and where the line's first row lands, when the line's
/// first row goes to screen row `line_start` of the new window.
struct Drifted {
    Position cursor;
    int line_start = 0;
};

/// The terminal's copying of rows into the new window, one after the other, with the cursor
/// taken along (and moved on) where it stands on one of them.
class Rewrapper {
public:
    Rewrapper(int rows, int columns, int line_start, Position tracked)
        : rows_(rows), columns_(columns), at_{line_start, 0}, tracked_(tracked) {}

    void copy_row(int screen_row, int cells, int source_columns) {
        const bool tracking = screen_row == tracked_.row;
        if (tracking && tracked_.column >= cells) tracked_.column = std::max(cells, 1) - 1;
        for (int from = 0; from < cells;) {
            if (at_.column >= columns_) next_row();
            const int count = std::min(source_columns - from, columns_ - at_.column);
            if (tracking && from <= tracked_.column && tracked_.column < from + count) {
                tracked_ = {at_.row,
                            at_.column + tracked_.column - from + (tracked_.column > 0 ? 1 : 0)};
            }
            from += count;
            at_.column += count;
        }
    }

    /// A row that does not go on from the one above starts on a row of its own.
    void break_row() { next_row(); }

    Position cursor() const {
        return {std::min(tracked_.row, rows_ - 1), std::min(tracked_.column, columns_ - 1)};
    }
    int scrolled() const { return scrolled_; }

private:
    void next_row() {
        // A full window scrolls its top row away; the row index stays the last.
        if (at_.row >= rows_ - 1) {
            ++scrolled_;
        } else {
            ++at_.row;
        }
        at_.column = 0;
    }

    int rows_;
    int columns_;
    Position at_;
    Position tracked_;
    int scrolled_ = 0;
};

Drifted rewrap_with_drift(const WrittenLine& line, int rows, int columns, int line_start) {
    const int prompt_row = *line.prompt_row;
    Rewrapper rewrapper(rows, columns, line_start,
                        {prompt_row + line.cursor.row, line.cursor.column});
    for (int source = 0; source < line.rows; ++source) {
        const int cells = source + 1 < line.rows ? line.columns : line.last_row_cells;
        rewrapper.copy_row(prompt_row + source, cells, line.columns);
    }
    if (line.note_cells > 0) {
        // The rows between are blank, each a row of its own.
        for (int source = line.rows; source <= line.note_row; ++source) rewrapper.break_row();
        rewrapper.copy_row(prompt_row + line.note_row, line.note_cells, line.columns);
    }
    return {rewrapper.cursor(), line_start - rewrapper.scrolled()};
}

}  // namespace

std::optional<int> rows_above_drifted_cursor(const WrittenLine& line, int window_rows,
                                             int window_columns, CursorAnswer answer) {
    if (!line.prompt_row || window_rows < 1 || window_columns < 1) return std::nullopt;
    std::optional<int> rows_above;
    for (int line_start = 0; line_start < window_rows; ++line_start) {
        const Drifted drifted = rewrap_with_drift(line, window_rows, window_columns, line_start);
        if (drifted.cursor != Position{answer.row, answer.column}) continue;
        const int above = answer.row - drifted.line_start;
        if (rows_above && *rows_above != above) return std::nullopt;
        rows_above = above;
    }
    return rows_above;
}

}  // namespace zorva
