// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "line_editor/screen/cursor_drift.h"
#include "line_editor/screen/screen_layout.h"
#include "line_editor/terminal/cursor_request.h"
#include "line_editor/text/glyphs.h"

namespace zorva {

/// The size of the terminal's window in cells.
struct Window {
    int rows = 24;
    int columns = 80;
};

/// What the terminal holds of the prompt's line and the note under it when its window changes
/// width: the record of what the renderer wrote, which only the renderer writes.
struct HeldLine {
    WrittenLine written;          // the rows, the cursor, the note's row
    int window_rows = 1;          // of the window it was drawn in
    std::vector<Glyph> cells;     // as written: the blanks that filled rows are cells too
    std::size_t cursor_cell = 0;  // the cell the cursor stands on; cells.size() past the last
    int written_cells = 0;        // that it holds as written, erased ones that count too
    int erased_cells = 0;         // of those, past the line's end
    bool on_wrap_blank = false;   // the cursor stands on the blank that wrapped a full row
    int kept_last_row = 0;        // the lowest row that may hold the line or the note
    int view_top = 0;             // the line's rows above the window's top
    std::vector<Glyph> note;      // as much of the note as is shown
    // The line's first cells, that the history holds as a line of their own: the screen's
    // part of the line starts afresh from cell `shown_from_cell`.
    std::vector<Glyph> detached;
    std::size_t shown_from_cell = 0;
};

/// Where a terminal, treating a resize its way, leaves the cursor and the prompt's first row.
struct Placement {
    int rows_above{};  // from the prompt's first row down to the cursor's (< 0: up to it)
    int rows_below{};  // under the cursor's, that may hold the line or the note
    int column{};      // the cursor's; columns when it waits on a row's last cell
    // The cursor's row on the screen, when the way says it: an answer elsewhere does not fit.
    std::optional<int> row{};
    // The highest row the cursor can be on, when the way says how far it moves down at least.
    std::optional<int> highest_row{};
    // Whether an answer that fits all but `row` or `highest_row` still keeps the way
    // possible: the row before the resize may have been told long ago.
    bool row_may_differ = false;
    // The lowest row the cursor can be on, when the way keeps rows under it on the screen.
    std::optional<int> lowest_row{};
    // The cursor's row and those under it that went into the history, the window's top row
    // showing the next: the cursor is there, off its cell, when the terminal says row 0.
    int rows_gone{};
};

/// The ways a terminal treats the rows of the prompt's line when its window changes width.
enum class ResizeWay {
    RewrapsCountingErased,  // wraps the line again, cursor on its cell, erased cells counted
    Rewraps,                // wraps the line again, cursor on its cell
    DriftsCursor,           // wraps it again, the cursor moved on by the rows it copies
    KeepsRows,              // cuts or widens each row where it is, cursor on its row and column
    KeepsCursorColumn,      // wraps the line again, the cursor down by the rows that adds
    CutsCursorLine,         // keeps the cursor's rows, but as above once rows under it wrap
};

/// A row of the table: a way, the terminals seen to treat a resize so, and where it leaves
/// the cursor in a window of the new size. A way that depends on what the terminal does not
/// tell gives each placement it may lead to; one that follows the answer takes it.
struct TerminalBehaviour {
    ResizeWay way;
    std::string_view seen_on;
    std::vector<Placement> (*placements)(const HeldLine&, Window, std::optional<CursorAnswer>);
    // Whether the line's rows that leave the window's top stay in the history as they are,
    // never wrapped again with the rest: the window then shows the line afresh.
    bool history_stays;
};

/// Every way, in the order they are preferred when answers fit more than one of them.
extern const std::array<TerminalBehaviour, 6> terminal_behaviours;

/// The one row of the table for `way`.
const TerminalBehaviour& behaviour_of(ResizeWay way);

/// Where the cursor goes when the terminal wraps `held` again at `columns`, keeping the cursor
/// on its cell: the blanks that filled rows are characters to it now. Cells written past the
/// line and erased are counted when `erased_cells_count`, as some terminals (tmux) do.
Position rewrapped_cursor(const HeldLine& held, int columns, bool erased_cells_count);

/// The rows under the cursor's that hold the line and the note once wrapped again at
/// `columns`, erased cells counted.
int rewrapped_rows_below(const HeldLine& held, int columns);

/// The rows under the line's last that hold the note once wrapped again at `columns`.
int rewrapped_note_rows(const HeldLine& held, int columns);

}  // namespace zorva
