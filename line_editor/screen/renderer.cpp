// SPDX-License-Identifier: MIT
#include "line_editor/screen/renderer.h"

#include <algorithm>
#include <climits>

#include "line_editor/screen/row_change.h"

namespace zorva {
namespace {

/// CSI `count` `final`, the count left out when it is 1, the default.
void append_sequence(std::string& out, int count, char final) {
    out += "\x1b[";
    if (count > 1) out += std::to_string(count);
    out += final;
}

void append_move(std::string& out, int count, char direction) {
    if (count > 0) append_sequence(out, count, direction);
}

constexpr std::string_view erase_in_display = "\x1b[J";
constexpr std::string_view erase_in_line = "\x1b[K";
// The VT100's, which every terminal in use has: ECMA-48 has no such pair.
constexpr std::string_view save_cursor = "\x1b\x37";
constexpr std::string_view restore_cursor = "\x1b\x38";

/// The first glyph at which `a` and `b` differ on the screen, looked for from `from` on: the
/// glyphs before it are the same.
std::size_t first_difference(const std::vector<Glyph>& a, const std::vector<Glyph>& b,
                             std::size_t from) {
    std::size_t same = std::min({from, a.size(), b.size()});
    while (same < a.size() && same < b.size() && a[same].shown == b[same].shown &&
           a[same].width == b[same].width) {
        ++same;
    }
    return same;
}

/// What the note shows of `note` in a row of `columns`: as much as fits and leaves the last
/// cell free, so that the row never waits to wrap; dimmed. `cells_shown` takes its width.
std::string note_text(const std::vector<Glyph>& note, int columns, int& cells_shown) {
    std::string text;
    int room = columns - 1;
    for (const Glyph& glyph : note) {
        if (glyph.width > room && !glyph.is_code) break;
        const int cells = std::min(glyph.width, room);
        text.append(glyph.shown, 0,
                    glyph.is_code ? static_cast<std::size_t>(cells) : glyph.shown.size());
        room -= cells;
        if (room == 0) break;
    }
    cells_shown = columns - 1 - room;
    if (text.empty()) return text;
    return "\x1b[2m" + text + "\x1b[m";
}

/// The glyphs of `glyphs` from `first` on and their places in `layout`, which ends where the
/// whole line does.
DrawnPart part_of(const std::vector<Glyph>& glyphs, const ScreenLayout& layout, std::size_t first) {
    DrawnPart part;
    const auto offset = static_cast<std::ptrdiff_t>(std::min(first, glyphs.size()));
    part.glyphs.assign(glyphs.begin() + offset, glyphs.end());
    part.layout.columns = layout.columns;
    part.layout.starts.assign(layout.starts.begin() + offset, layout.starts.end());
    part.layout.padding.assign(layout.padding.begin() + offset, layout.padding.end());
    part.layout.end = layout.end;
    return part;
}

/// Where writing glyph `index` begins: before its padding, if it has any.
Position write_start(const ScreenLayout& layout, std::size_t index) {
    if (index >= layout.starts.size()) return layout.cursor_at(index);
    const Position start = layout.starts[index];
    if (layout.padding[index] == 0) return start;
    return {start.row - 1, layout.columns - layout.padding[index]};
}

/// Where the cursor is after writing glyph `index` whole; column == columns on a full row.
Position write_end(const ScreenLayout& layout, const Glyph& glyph, std::size_t index) {
    Position at = layout.starts[index];
    at.column += glyph.width;
    while (at.column > layout.columns) at = {at.row + 1, at.column - layout.columns};
    return at;
}

/// How the first row erased after a resize stands to a row of the line above it in the
/// history.
enum class Join {
    None,    // there is no such row
    Kept,    // it goes on from there
    Broken,  // it starts a line of its own
};

/// Goes up `up` rows to the prompt's (down, when it is below) and erases each row that holds
/// the line, down to `below` rows under the cursor's, and no other (see erase_rows_below). A
/// row that goes on from a row of the line in the history keeps a blank in its first cell
/// when the join is kept, as erasing it whole would unjoin it there on some terminals (tmux);
/// the next draw writes over the blank. Others (VTE) unjoin it only when erased from the
/// screen's start. The cursor is saved and restored around the rows under it: where it is on
/// the screen may not be known, and a move down stops at the window's bottom, uncounted.
std::string erase_line_rows(int up, int below, Join join) {
    std::string out = "\r";
    append_move(out, up, 'A');
    append_move(out, -up, 'B');
    switch (join) {
        case Join::None: out += "\x1b[K"; break;
        case Join::Kept: out += " \x1b[K\r"; break;
        case Join::Broken: out += "\x1b[1J\x1b[K"; break;
    }
    if (up + below > 0) {
        out += save_cursor;
        for (int row = 0; row < up + below; ++row) out += "\x1b[B\x1b[K";
        out += restore_cursor;
    }
    return out;
}

/// The cells of the line's first `rows` rows, `cells` wrapped at `columns`.
std::vector<Glyph> first_rows(const std::vector<Glyph>& cells, int columns, int rows) {
    const std::size_t end = lay_out(cells, columns).first_glyph_from_row(rows);
    return {cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

void Renderer::start(Window window) {
    ++generation_;
    window_ = {std::max(window.rows, 1), std::max(window.columns, 1)};
    drawn_.clear();
    layout_ = lay_out(drawn_, window_.columns);
    cursor_ = {};
    cursor_glyph_ = 0;
    view_top_ = 0;
    drawn_rows_ = 1;
    screen_row_.reset();
    detached_.clear();
    written_.assign(1, 0);
    note_row_.reset();
    shown_note_.clear();
}

std::string Renderer::render(const std::vector<Glyph>& glyphs, std::size_t cursor,
                             std::size_t same_before) {
    std::string out;
    const std::size_t old_count = drawn_.size();
    const Position old_end = layout_.cursor_at(old_count);
    std::size_t from = first_difference(drawn_, glyphs, same_before);
    const DrawnPart before = drawn_from_row_of(from);
    take(glyphs, from);
    cursor_glyph_ = std::min(cursor, drawn_.size());
    const Position target = layout_.cursor_at(cursor_glyph_);
    clear_note_in_the_way(out);
    if (from != old_count || from != drawn_.size()) {
        Position start = write_start(layout_, from);
        // A row that the screen does not show (yet) comes by wrapping from the glyphs before.
        while (from > 0 && start.row >= drawn_rows_) {
            --from;
            start = write_start(layout_, from);
        }
        const bool appended = from == old_count;  // then only the new glyphs are written
        if (start.row < view_top_) {
            show_view(std::min(target.row, view_top_), out);
        } else if (appended ||
                   !change_rows_in_place(before.glyphs, before.layout, start.row, out)) {
            move_to(start, out);
            draw(from, INT_MAX, out);
            end_redraw(old_end, target, out);
        }
    }
    if (target.row < view_top_ || target.row > view_bottom()) {
        show_view(std::clamp(view_top_, target.row - window_.rows + 1, target.row), out);
    }
    if (target.row >= drawn_rows_) open_end_row(out);
    show_note(out);
    move_to(target, out);
    if (!out.empty()) ++generation_;
    return out;
}

/// Erases the note where the line is to grow into its row.
void Renderer::clear_note_in_the_way(std::string& out) {
    if (note_row_ && layout_.last_row() >= *note_row_) erase_note(out);
}

/// Shows the note on the row under the line, or erases the one shown when there is none to
/// show; writes nothing when the note shown is the one wanted.
void Renderer::show_note(std::string& out) {
    const std::optional<int> row = wanted_note_row();
    int cells = 0;
    const std::string text = row ? note_text(note_, window_.columns, cells) : std::string();
    if (note_row_ == row && shown_note_ == text) return;
    if (note_row_ && (note_row_ != row || text.empty())) erase_note(out);
    if (text.empty()) return;
    if (note_row_ == row) {
        move_to({*row, 0}, out);
    } else {
        // Line feeds, since the row may be below the window's bottom: the screen scrolls.
        // They never join the row to the line, as a wrap would.
        const int from = std::min(*row - 1, drawn_rows_ - 1);
        move_to({from, 0}, out);
        out.append(static_cast<std::size_t>(*row - from), '\n');
        moved_to({*row, 0});
    }
    // Its cells are not the line's, and back at the row's start the cursor needs no count of them.
    out += text;
    out += erase_in_line;
    out += '\r';
    note_row_ = row;
    shown_note_ = text;
    shown_note_cells_ = cells;
}

void Renderer::erase_note(std::string& out) {
    move_to({*note_row_, 0}, out);
    out += erase_in_line;
    note_row_.reset();
    shown_note_.clear();
}

/// The row under the line, when the line and the note fit in the window from the prompt's row.
std::optional<int> Renderer::wanted_note_row() const {
    const int row = layout_.last_row() + 1;
    if (note_.empty() || view_top_ > 0 || row >= window_.rows) return std::nullopt;
    return row;
}

/// What was drawn from the row where glyph `from` is written on, to compare the rows changed
/// in place with: nothing but where the line ended when the glyphs from `from` on are only
/// added to, or when no row can change in place, the line not ending on the screen.
DrawnPart Renderer::drawn_from_row_of(std::size_t from) const {
    const Position end = layout_.end;
    if (from >= drawn_.size() || end.column == window_.columns || end.row > view_bottom() ||
        end.row >= drawn_rows_) {
        return part_of(drawn_, layout_, drawn_.size());
    }
    // Glyph `from` is written where the one before it ends, on its row or the next; the rows
    // are taken from the row it starts on, and from the glyph before, a code that may reach
    // into that row.
    std::size_t first = from == 0 ? 0 : layout_.first_glyph_from_row(layout_.starts[from - 1].row);
    if (first > 0) --first;
    return part_of(drawn_, layout_, first);
}

/// Makes what was drawn `glyphs`, of which those before `from` are drawn already: only the
/// glyphs from `from` on are copied and laid out.
void Renderer::take(const std::vector<Glyph>& glyphs, std::size_t from) {
    drawn_.resize(from);
    drawn_.insert(drawn_.end(), glyphs.begin() + static_cast<std::ptrdiff_t>(from), glyphs.end());
    lay_out_from(layout_, drawn_, from);
}

/// Changes the rows from `first_row` on in place, each with the fewest bytes, when the line
/// takes the same rows as before, all on the screen and none full at its end; false when it
/// does not, and nothing was written.
bool Renderer::change_rows_in_place(const std::vector<Glyph>& old_glyphs,
                                    const ScreenLayout& old_layout, int first_row,
                                    std::string& out) {
    const Position end = layout_.end;
    if (end.row != old_layout.end.row || end.column == window_.columns ||
        old_layout.end.column == window_.columns || end.row > view_bottom() ||
        end.row >= drawn_rows_) {
        return false;
    }
    const std::vector<RowCells> before = rows_of(old_glyphs, old_layout, first_row);
    const std::vector<RowCells> after = rows_of(drawn_, layout_, first_row);
    const int shift = end.column - old_layout.end.column;
    for (int row = first_row; row <= end.row; ++row) {
        const auto index = static_cast<std::size_t>(row - first_row);
        change_row(row, change_of_row(before[index], after[index], window_.columns, shift), out);
    }
    return true;
}

void Renderer::change_row(int row, const RowChange& change, std::string& out) {
    const auto write = [&] {
        move_to({row, change.write_column}, out);
        out += change.text;
        wrote_to({row, change.write_column + change.text_cells});
    };
    switch (change.kind) {
        case RowChange::Kind::None: return;
        case RowChange::Kind::Write:
            write();
            if (change.erase_after) {
                out += erase_in_line;
                erased();
            }
            return;
        case RowChange::Kind::Insert:
            move_to({row, change.column}, out);
            append_sequence(out, change.count, '@');
            // Some terminals (tmux) count the whole row as written once cells moved in it.
            noted_written(row, window_.columns);
            write();
            return;
        case RowChange::Kind::Delete:
            move_to({row, change.column}, out);
            append_sequence(out, change.count, 'P');
            noted_written(row, window_.columns - change.count);
            if (change.text_cells > 0) write();
            return;
    }
}

/// After a redraw to the line's end: erases what a longer line drawn before left after it,
/// and goes past a full last row when the cursor is to stand at the end.
void Renderer::end_redraw(Position old_end, Position target, std::string& out) {
    const Position end = layout_.cursor_at(drawn_.size());
    const bool shorter = end < old_end;
    const bool full_end = cursor_.column == window_.columns;
    if (!shorter && !(full_end && target == end)) return;
    const int held_rows = drawn_rows_;
    if (full_end) {
        wrap_to_next_row(out);
    } else {
        erase_from_cursor(out);
    }
    if (shorter) erase_rows_below(std::min(held_rows - 1, view_bottom()), out);
    drawn_rows_ = cursor_.row + 1;
}

/// Erases the rest of the row from the cursor on. At the start of a row that goes on from the
/// full row above, a blank is written first and the erasing starts after it, as when wrapping.
void Renderer::erase_from_cursor(std::string& out) {
    if (cursor_.column == 0 && cursor_.row > 0) {
        erase_after_blank(out);
    } else {
        out += erase_in_line;
        erased();
    }
}

/// A blank where the next character goes, then an erase from the cell after it, and back to
/// the row's start: the row keeps a character, so a terminal never takes it for erased whole.
void Renderer::erase_after_blank(std::string& out) {
    const int row = cursor_.column == window_.columns ? cursor_.row + 1 : cursor_.row;
    out += ' ';
    wrote_to({row, 1});
    out += erase_in_line;
    erased();
    out += '\r';
    moved_to({row, 0});
}

/// Erases each row under the cursor's down to `last_row` whole, and comes back to where the
/// cursor was. Row by row, never by an erase in display: a terminal may keep as rows of its own
/// the blank ones that such an erase makes down to the window's bottom, and push the screen up
/// for them on a later resize.
void Renderer::erase_rows_below(int last_row, std::string& out) {
    const Position back = cursor_;
    written_.resize(static_cast<std::size_t>(back.row) + 1);
    if (last_row <= back.row) return;
    for (int row = back.row + 1; row <= last_row; ++row) {
        move_to({row, 0}, out);
        out += erase_in_line;
        erased();
    }
    move_to(back, out);
}

/// Notes what an erase in line, written at the cursor, leaves written: the cells it blanks stay
/// counted unless it blanks the row whole, which also takes away a note shown there.
void Renderer::erased() {
    const auto row = static_cast<std::size_t>(cursor_.row);
    if (written_.size() <= row) written_.resize(row + 1, 0);
    if (cursor_.column != 0) return;
    written_[row] = 0;
    if (note_row_ == cursor_.row) {
        note_row_.reset();
        shown_note_.clear();
    }
}

/// Makes the screen show the row below a full last row, for the cursor to stand on at the end
/// of the line: the last glyph is written again, and a blank then wraps onto the new row.
void Renderer::open_end_row(std::string& out) {
    const std::size_t last = drawn_.size() - 1;
    move_to(write_start(layout_, last), out);
    draw(last, INT_MAX, out);
    wrap_to_next_row(out);
    drawn_rows_ = std::max(drawn_rows_, cursor_.row + 1);
}

/// Takes the cursor from a full row's last cell to the start of the next row, and erases
/// after it. A blank written there moves it on as a wrap, so that a terminal that
/// rewraps joins the two rows. The blank stays and the erasing starts after it: some
/// terminals forget that a row wrapped once the row after it is erased from its first cell.
void Renderer::wrap_to_next_row(std::string& out) {
    erase_after_blank(out);
    view_top_ = std::max(view_top_, cursor_.row - window_.rows + 1);
}

/// Writes the glyphs from `from` on, from where the cursor stands (before the glyph's padding),
/// up to the end or to the row `stop_row`; the terminal wraps them, and scrolls at its bottom.
void Renderer::draw(std::size_t from, int stop_row, std::string& out) {
    for (std::size_t i = from; i < drawn_.size(); ++i) {
        const Position start = layout_.starts[i];
        if (start.row >= stop_row) break;
        // The padding fills the row above the glyph, where the cursor stands only when it has
        // come from there.
        if (cursor_.row < start.row) out.append(static_cast<std::size_t>(layout_.padding[i]), ' ');
        const Position end = write_end(layout_, drawn_[i], i);
        if (end.row >= stop_row) {
            const int cells = (stop_row - start.row) * window_.columns - start.column;
            out.append(drawn_[i].shown, 0, static_cast<std::size_t>(cells));
            wrote_to({stop_row - 1, window_.columns});
            break;
        }
        out += drawn_[i].shown;
        wrote_to(end);
    }
    view_top_ = std::max(view_top_, cursor_.row - window_.rows + 1);
    drawn_rows_ = std::max(drawn_rows_, cursor_.row + 1);
}

/// Draws the window full with the rows from `top` on, for a line taller than the window. The
/// window's top row shows view_top_ whenever it is above 0, so the cursor goes there first.
void Renderer::show_view(int top, std::string& out) {
    const int held_last_row = std::max(drawn_rows_ - 1, note_row_.value_or(0));
    move_to({view_top_, 0}, out);
    cursor_ = {top, 0};
    view_top_ = top;
    // The window's top row starts the screen's part of a line whose first rows the history
    // holds apart: it now starts from `top`.
    detached_row_ = std::min(detached_row_, top);
    // The prompt's row shown again on a row that went on from the one above (the line's rows
    // that left for the history): erased whole, it no longer joins them.
    if (top == 0) {
        out += erase_in_line;
        erased();
    }
    const int stop_row = top + window_.rows;
    std::size_t first = first_reaching_row(top);
    if (first < drawn_.size() && layout_.starts[first].row < top) {
        // A code that began on a row above: only its part on the row `top` on.
        const Position start = layout_.starts[first];
        const int skip = (top - start.row) * window_.columns - start.column;
        const Position end = write_end(layout_, drawn_[first], first);
        const int stop_cells = (stop_row - start.row) * window_.columns - start.column;
        const int cells = std::min(drawn_[first].width, stop_cells) - skip;
        out.append(drawn_[first].shown, static_cast<std::size_t>(skip),
                   static_cast<std::size_t>(cells));
        wrote_to(end.row >= stop_row ? Position{stop_row - 1, window_.columns} : end);
        ++first;
    }
    if (cursor_.row < stop_row &&
        !(cursor_.column == window_.columns && cursor_.row == stop_row - 1)) {
        draw(first, stop_row, out);
    }
    if (cursor_.column == window_.columns && cursor_.row + 1 < stop_row &&
        layout_.last_row() > cursor_.row) {
        wrap_to_next_row(out);
        erase_rows_below(std::min(held_last_row, stop_row - 1), out);
    } else if (cursor_.column < window_.columns) {
        erase_from_cursor(out);
        erase_rows_below(std::min(held_last_row, stop_row - 1), out);
    }
    drawn_rows_ = std::min(stop_row, layout_.last_row() + 1);
    view_top_ = top;
}

/// The first glyph that shows on `row` or below it: the first that starts there, or a code
/// before it that goes on over rows into it.
std::size_t Renderer::first_reaching_row(int row) const {
    const std::size_t first = layout_.first_glyph_from_row(row);
    if (first > 0 && write_end(layout_, drawn_[first - 1], first - 1).row >= row) return first - 1;
    return first;
}

void Renderer::move_to(Position target, std::string& out) {
    if (cursor_.column == window_.columns) {
        out += '\r';
        cursor_.column = 0;
    }
    append_move(out, cursor_.row - target.row, 'A');
    append_move(out, target.row - cursor_.row, 'B');
    if (target.column == 0 && cursor_.column != 0) {
        out += '\r';
    } else {
        append_move(out, target.column - cursor_.column, 'C');
        append_move(out, cursor_.column - target.column, 'D');
    }
    moved_to(target);
}

void Renderer::moved_to(Position position) {
    if (screen_row_) {
        *screen_row_ = std::clamp(*screen_row_ + position.row - cursor_.row, 0, window_.rows - 1);
    }
    cursor_ = position;
}

/// The cursor has written its way to `end`: the rows it crossed are full.
void Renderer::wrote_to(Position end) {
    for (int row = cursor_.row; row <= end.row; ++row) {
        noted_written(row, row < end.row ? window_.columns : end.column);
    }
    moved_to(end);
}

/// The terminal may hold the cells of `row` up to `cells` as written.
void Renderer::noted_written(int row, int cells) {
    const auto index = static_cast<std::size_t>(row);
    if (written_.size() <= index) written_.resize(index + 1, 0);
    written_[index] = std::max(written_[index], cells);
}

/// The cells the terminal holds as written from the prompt's on, erased ones included.
int Renderer::written_cells() const {
    int cells = 0;
    for (const int row : written_) cells += row;
    return cells;
}

/// The rows under the cursor's that the terminal holds of the line and the note after a
/// resize: on the screen, above its bottom.
int Renderer::rows_held_below(Window window, int rows_below,
                              std::optional<int> answered_row) const {
    const int below = std::max(rows_below, 0);
    if (!answered_row) return below;
    // A terminal that holds every row of its window may also lose track of where the line's
    // rows went (tmux): there every row under the cursor is erased.
    const int to_bottom = window.rows - 1 - *answered_row;
    return holds_every_row_ ? to_bottom : std::min(below, to_bottom);
}

std::string Renderer::resize(Window window, const ResizeReading& reading,
                             std::optional<int> answered_row) {
    int up = reading.rows_above;
    // The line's first rows may have left the window's top for the terminal's history, where
    // they stay joined to the rows below them: the window shows the line from the next row on.
    int hidden = 0;
    if (answered_row && up > *answered_row) {
        hidden = up - std::max(*answered_row, 0);
        up -= hidden;
    }
    const int below = rows_held_below(window, reading.rows_below, answered_row);
    if (reading.history_stays) return resize_afresh(window, up, below, hidden > 0, answered_row);
    // When the cursor's own row went into the history, the window's top row goes on from a
    // row under it there: that row is erased whole, so that the history keeps the line's
    // first rows as a line of their own, and the line is shown afresh from the cursor's row.
    const bool detach = reading.rows_gone > 0 && hidden > 0;
    std::vector<Glyph> detached;
    if (detach)
        detached = first_rows(held_line().cells, window.columns, up + hidden + reading.rows_gone);
    const Join join = hidden == 0 ? Join::None : detach ? Join::Broken : Join::Kept;
    std::string out = erase_line_rows(up, below, join);
    start(window);
    cursor_ = {hidden, 0};
    view_top_ = hidden;
    // Above the top row that was erased from its second cell, the line's rows are full.
    if (hidden > 0) written_.assign(hidden + 1, window_.columns);
    if (detach) {
        detached_ = std::move(detached);
        detached_row_ = hidden;
        written_.back() = 0;
    }
    if (answered_row) screen_row_ = std::max(*answered_row - up, 0);
    return out;
}

/// A terminal that never wraps the line's rows in its history again with the rest (xterm.js as
/// VS Code has it) leaves them there as output of the past: the line is drawn afresh from the
/// prompt's row, erased from the screen's start when it goes on from rows there (`cut`). From
/// the window's top row, a line taller than the window is drawn from the first row that lets
/// its end show, or the cursor's: the rows above it would only go into the history to stay.
std::string Renderer::resize_afresh(Window window, int up, int below, bool cut,
                                    std::optional<int> answered_row) {
    const int rows = std::max(window.rows, 1);
    const ScreenLayout layout = lay_out(drawn_, std::max(window.columns, 1));
    const int cursor_row = layout.cursor_at(cursor_glyph_).row;
    const bool from_top = answered_row && *answered_row - up <= 0;
    const int top = from_top ? std::clamp(layout.last_row() - (rows - 1), 0, cursor_row) : 0;
    std::string out = erase_line_rows(up, below, cut ? Join::Broken : Join::None);
    start(window);
    cursor_ = {top, 0};
    view_top_ = top;
    if (answered_row) screen_row_ = std::max(*answered_row - up, 0);
    return out;
}

/// What the terminal holds of the line: the glyphs as cells, with the blanks that filled rows,
/// the rows as written, and the note.
HeldLine Renderer::held_line() const {
    HeldLine held;
    WrittenLine& line = held.written;
    line = {window_.columns, layout_.end.row + 1, layout_.end.column, cursor_, {}};
    held.on_wrap_blank = on_wrap_blank();
    if (held.on_wrap_blank) {
        ++line.rows;
        line.last_row_cells = 1;
    }
    if (screen_row_) line.prompt_row = *screen_row_ - cursor_.row;
    if (note_row_) {
        line.note_row = *note_row_;
        line.note_cells = shown_note_cells_;
        int cells = 0;
        for (const Glyph& glyph : note_) {
            if (cells + glyph.width > shown_note_cells_) break;
            cells += glyph.width;
            held.note.push_back(glyph);
        }
    }
    held.window_rows = window_.rows;
    held.cursor_cell = drawn_.size() + 1;
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const auto padding = static_cast<std::size_t>(layout_.padding[i]);
        held.cells.insert(held.cells.end(), padding, Glyph{0, 0, " ", 1, true});
        if (i == cursor_glyph_) held.cursor_cell = held.cells.size();
        held.cells.push_back(drawn_[i]);
    }
    if (cursor_glyph_ >= drawn_.size()) held.cursor_cell = held.cells.size();
    held.written_cells = written_cells();
    const int glyph_cells = layout_.end.row * window_.columns + layout_.end.column;
    held.erased_cells = std::max(held.written_cells - glyph_cells, 0);
    held.kept_last_row = std::max({drawn_rows_ - 1, layout_.end.row, note_row_.value_or(0)});
    held.view_top = view_top_;
    if (!detached_.empty()) {
        held.detached = detached_;
        // A wide glyph is one cell of the record: the row's first is found by laying it out.
        held.shown_from_cell =
            lay_out(held.cells, window_.columns).first_glyph_from_row(detached_row_);
    }
    return held;
}

/// Whether the cursor stands on the blank written to wrap onto the row after a full last row.
bool Renderer::on_wrap_blank() const {
    return layout_.end.column == window_.columns && drawn_rows_ > layout_.end.row + 1 &&
           cursor_glyph_ >= drawn_.size();
}

void Renderer::reported(CursorAnswer answer, unsigned long generation) {
    if (generation == generation_) screen_row_ = std::clamp(answer.row, 0, window_.rows - 1);
}

std::string Renderer::clear_screen() {
    std::string out = "\r";
    append_move(out, window_.rows + cursor_.row, 'A');
    out += erase_in_display;
    start(window_);
    screen_row_ = 0;
    return out;
}

std::string Renderer::finish() {
    std::string out;
    if (note_row_) erase_note(out);
    // Past a full last row the cursor goes on to the row below, which the terminal counts as
    // part of the line, and only then to a new row: what is written next must not join it.
    const Position end = layout_.cursor_at(drawn_.size());
    if (end.row > view_bottom()) show_view(end.row - window_.rows + 1, out);
    if (end.row >= drawn_rows_) open_end_row(out);
    move_to(end, out);
    out += "\r\n";
    start(window_);
    return out;
}

}  // namespace zorva
