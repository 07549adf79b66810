// SPDX-License-Identifier: MIT
#include "line_editor/screen/terminal_behaviours.h"

#include <algorithm>

namespace zorva {
namespace {

using Answer = std::optional<CursorAnswer>;

/// The row the line ends on, before the blank that wrapped a full last row.
int end_row(const HeldLine& held) { return held.written.rows - 1 - (held.on_wrap_blank ? 1 : 0); }

/// The rows that the note shown takes once wrapped again at `columns`.
int note_rows(const HeldLine& held, int columns) {
    const ScreenLayout layout = lay_out(held.note, columns);
    return layout.end.column == 0 ? std::max(layout.end.row, 1) : layout.end.row + 1;
}

bool note_shown(const HeldLine& held) { return held.written.note_cells > 0; }

/// The cursor's row on the screen before the resize, when the terminal said it.
std::optional<int> screen_row(const HeldLine& held) {
    if (!held.written.prompt_row) return std::nullopt;
    return *held.written.prompt_row + held.written.cursor.row;
}

/// A terminal that wraps the rows under the cursor again keeps them on the screen, and the
/// cursor above them: it is not on the window's bottom row while they fit in a window no
/// shorter than before. A terminal that copies the rows after the cursor's may scroll the
/// window for the note's rows and leave the cursor on the bottom row.
std::optional<int> lowest_row_over_note(const HeldLine& held, Window window) {
    if (!note_shown(held)) return std::nullopt;
    const int below = rewrapped_rows_below(held, window.columns);
    if (below <= 0 || below >= window.rows || window.rows < held.window_rows) return std::nullopt;
    return window.rows - 2;
}

Placement rewrapped(const HeldLine& held, Window window, bool erased_cells_count) {
    const Position at = rewrapped_cursor(held, window.columns, erased_cells_count);
    return {.rows_above = at.row,
            .rows_below = rewrapped_rows_below(held, window.columns),
            .column = at.column,
            .lowest_row = lowest_row_over_note(held, window)};
}

/// tmux holds every row of its window as a line, the blank ones under the prompt's too, and
/// wraps them all again keeping the window's bottom: rows added under the cursor can push its
/// own row into the history. It then puts the cursor on the top row.
std::vector<Placement> rewraps_counting_erased(const HeldLine& held, Window window, Answer answer) {
    Placement placement = rewrapped(held, window, true);
    const std::optional<int> row = screen_row(held);
    if (!row || !answer || answer->row != 0 || window.rows != held.window_rows) return {placement};
    const int held_below = held.kept_last_row - held.written.cursor.row;
    const int blank_rows = std::max(held.window_rows - 1 - *row - held_below, 0);
    placement.rows_gone = std::max(placement.rows_below + blank_rows - (window.rows - 1), 0);
    return {placement};
}

/// VTE keeps the end of the cursor's line on the screen row it was on, or on the window's
/// bottom row when that is higher, dropping rows under it. Where the line's rows under the
/// cursor then reach above the window's top, the cursor goes down to the top row, in its
/// column: its own row and those under it up to there went into the history.
std::vector<Placement> rewraps(const HeldLine& held, Window window, Answer) {
    Placement placement = rewrapped(held, window, false);
    if (!held.written.prompt_row) return {placement};
    const int note_below = rewrapped_note_rows(held, window.columns);
    const int end_before = *held.written.prompt_row + held.written.rows - 1;
    const int end = std::max(std::min(end_before, window.rows - 1), window.rows - 1 - note_below);
    const int cursor_row = end - (placement.rows_below - note_below);
    if (cursor_row >= 0) return {placement};
    placement.rows_gone = -cursor_row;
    placement.row = 0;
    placement.rows_below = std::max(placement.rows_below - placement.rows_gone, 0);
    return {placement};
}

/// Where the cursor drifted to depends on how far the rows above the line moved: the answer
/// tells, when it fits one distance. Else the terminal may have kept the cursor on its cell.
std::vector<Placement> drifts_cursor(const HeldLine& held, Window window, Answer answer) {
    std::vector<Placement> placements;
    if (answer) {
        const std::optional<int> above =
            rows_above_drifted_cursor(held.written, window.rows, window.columns, *answer);
        if (above) {
            placements.push_back({.rows_above = *above,
                                  .rows_below = rewrapped_rows_below(held, window.columns),
                                  .column = answer->column,
                                  .row = answer->row});
        }
    }
    placements.push_back(rewrapped(held, window, true));
    placements.push_back(rewrapped(held, window, false));
    return placements;
}

/// The cursor's column when it stays in its column, cut to the window's width.
int kept_column(const HeldLine& held, int columns) {
    return std::min({held.written.cursor.column, held.written.columns - 1, columns - 1});
}

std::vector<Placement> keeps_rows(const HeldLine& held, Window window, Answer) {
    const Position cursor = held.written.cursor;
    Placement kept{.rows_above = cursor.row - held.view_top,
                   .rows_below = held.kept_last_row - cursor.row,
                   .column = kept_column(held, window.columns),
                   .row_may_differ = true};
    // The rows stay where they were, but for those that leave at the top to keep the cursor
    // in a shorter window.
    if (const std::optional<int> row = screen_row(held)) kept.row = std::min(*row, window.rows - 1);
    return {kept};
}

/// The rows that `cells` take at `columns`.
int row_count(const std::vector<Glyph>& cells, int columns) {
    return lay_out(cells, columns).end.row + 1;
}

/// The cells of the line that the terminal wraps again: erased ones are not, the blank that
/// wrapped a full row is.
std::vector<Glyph> wrapped_cells(const HeldLine& held) {
    std::vector<Glyph> cells = held.cells;
    if (held.on_wrap_blank) cells.push_back(Glyph{0, 0, " ", 1, true});
    return cells;
}

/// xterm.js wraps the rows again, the cursor's among them, and moves the cursor down (or up)
/// by every row that adds (or takes away), the note's too, leaving it in its column.
std::vector<Placement> keeps_cursor_column(const HeldLine& held, Window window, Answer) {
    const std::vector<Glyph> cells = wrapped_cells(held);
    int rows_before = held.written.rows;
    int rows_after = row_count(cells, window.columns);
    if (note_shown(held)) {
        const int gap = held.written.note_row - end_row(held);
        rows_before += gap - 1 + note_rows(held, held.written.columns);
        rows_after += gap - 1 + note_rows(held, window.columns);
    }
    const int added = rows_after - rows_before;
    const Position cursor = held.written.cursor;
    // Taken up by more rows than it is below the line's first, it stands above the line.
    Placement placement{.rows_above = cursor.row + added,
                        .column = kept_column(held, window.columns)};
    placement.rows_below = std::max(rows_after - 1 - placement.rows_above, 0);
    // The rows above the line are wrapped again too, and only gain rows in a narrower window;
    // rows added below the window's bottom scroll it, the cursor staying on the bottom row.
    // In a wider window rows come back from the history as the line loses rows, or not.
    if (const std::optional<int> row = screen_row(held); row && added > 0) {
        placement.highest_row = std::min(*row + added, window.rows - 1);
    } else {
        placement.row_may_differ = true;
    }
    return {placement};
}

/// xterm.js as VS Code sets it up cuts the rows of the cursor's line, but wraps them again
/// with the rest when a row under them (the note) takes more rows at the new width: it loses
/// track of which line the cursor is on.
std::vector<Placement> cuts_cursor_line(const HeldLine& held, Window window, Answer answer) {
    if (note_shown(held) &&
        note_rows(held, window.columns) > note_rows(held, held.written.columns)) {
        return keeps_cursor_column(held, window, answer);
    }
    return keeps_rows(held, window, answer);
}

}  // namespace

const std::array<TerminalBehaviour, 6> terminal_behaviours{{
    {ResizeWay::RewrapsCountingErased, "tmux 3.3", rewraps_counting_erased, false},
    {ResizeWay::Rewraps, "VTE 0.70", rewraps, false},
    {ResizeWay::DriftsCursor, "kitty 0.26", drifts_cursor, false},
    {ResizeWay::KeepsRows, "xterm, the Linux console", keeps_rows, false},
    {ResizeWay::KeepsCursorColumn, "xterm.js 6 with reflowCursorLine", keeps_cursor_column, false},
    {ResizeWay::CutsCursorLine, "xterm.js 6 as VS Code sets it up", cuts_cursor_line, true},
}};

const TerminalBehaviour& behaviour_of(ResizeWay way) {
    for (const TerminalBehaviour& behaviour : terminal_behaviours) {
        if (behaviour.way == way) return behaviour;
    }
    return terminal_behaviours.front();
}

namespace {

/// The cursor's place, `held` wrapped again as one line from its first cell.
Position rewrapped_whole(const HeldLine& held, int columns, bool erased_cells_count) {
    if (held.cursor_cell < held.cells.size()) {
        return lay_out(held.cells, columns).cursor_at(held.cursor_cell);
    }
    // At the line's end the cursor stands on a cell written past the glyphs, which the
    // terminal keeps: the blank that wrapped a full last row, or an erased cell it counts; or
    // past what was written, and then it goes to the end of the rewrapped line, waiting on the
    // last cell of a row that the line fills (column == columns).
    const int past =
        std::max(erased_cells_count ? held.erased_cells : 0, held.on_wrap_blank ? 1 : 0);
    std::vector<Glyph> cells = held.cells;
    cells.insert(cells.end(), static_cast<std::size_t>(past), Glyph{0, 0, " ", 1, true});
    const ScreenLayout layout = lay_out(cells, columns);
    if (past > 0) return layout.starts[held.cells.size()];
    return layout.end;
}

/// The line's part that the screen shows from its own first row, when the history holds the
/// cells before it as a line of their own.
HeldLine shown_part(const HeldLine& held) {
    HeldLine part = held;
    const std::size_t from = std::min(held.shown_from_cell, held.cursor_cell);
    part.cells.erase(part.cells.begin(), part.cells.begin() + static_cast<std::ptrdiff_t>(from));
    part.cursor_cell -= from;
    part.written_cells = std::max(held.written_cells - static_cast<int>(from), 0);
    part.detached.clear();
    part.shown_from_cell = 0;
    return part;
}

/// The rows under the cursor's, `part` wrapped again as one line from its first cell.
int rows_below_whole(const HeldLine& part, int columns) {
    const Position cursor = rewrapped_whole(part, columns, true);
    // Cells that an erase shortened the line by may still count, and lengthen it.
    int last_row =
        std::max(lay_out(part.cells, columns).end.row, (part.written_cells - 1) / columns);
    return last_row + rewrapped_note_rows(part, columns) - cursor.row;
}

}  // namespace

int rewrapped_note_rows(const HeldLine& held, int columns) {
    if (!note_shown(held)) return 0;
    // A full last row leaves a row between the line and the note.
    return held.written.note_row - end_row(held) - 1 + note_rows(held, columns);
}

Position rewrapped_cursor(const HeldLine& held, int columns, bool erased_cells_count) {
    if (held.detached.empty()) return rewrapped_whole(held, columns, erased_cells_count);
    Position at = rewrapped_whole(shown_part(held), columns, erased_cells_count);
    at.row += row_count(held.detached, columns);
    return at;
}

int rewrapped_rows_below(const HeldLine& held, int columns) {
    // The rows under the cursor are all in the screen's part.
    if (held.detached.empty()) return rows_below_whole(held, columns);
    return rows_below_whole(shown_part(held), columns);
}

}  // namespace zorva
