// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_editor/screen/row_change.h"
#include "line_editor/screen/screen_layout.h"
#include "line_editor/screen/terminal_behaviours.h"
#include "line_editor/screen/terminal_ways.h"
#include "line_editor/terminal/cursor_request.h"
#include "line_editor/text/glyphs.h"

namespace zorva {

/// Glyphs as they were drawn, from some glyph to the line's end, and their places; the layout
/// ends where the whole line did.
struct DrawnPart {
    std::vector<Glyph> glyphs;
    ScreenLayout layout;
};

/// From what the screen shows of the prompt and the line, to the bytes that make it show new
/// ones: plain ECMA-48 (CR, cursor up, down, forward and back, erase in line, and in display only
/// to clear the screen),
/// no terminal database. It keeps what it drew, so that typing at the end of the line writes
/// only what was typed, and an edit in the middle redraws from the first glyph that changed.
/// A line taller than the window is shown by the rows around the cursor.
class Renderer {
public:
    /// The cursor stands at the start of an empty row, in a window of `window`'s size, on a
    /// screen row not known.
    void start(Window window);

    /// The window it draws in.
    Window window() const { return window_; }

    /// The terminal is known to hold every row of its window, blank or not (tmux, whose
    /// sessions say so in the environment), so that erasing a row that holds nothing costs
    /// nothing. Elsewhere a resize erases only the rows that may hold the line: some
    /// terminals (VTE) keep a blank row that was erased as one of their own, and push the
    /// screen up for it once the line is wrapped again.
    void holds_every_row() { holds_every_row_ = true; }

    /// The bytes that show `glyphs` (the prompt's and then the line's) with the cursor before
    /// the glyph at `cursor` (after the last one when `cursor` is glyphs.size()), and the note
    /// under the line. The glyphs
    /// before `same_before` are promised to be those drawn last, unless the renderer started
    /// since: only the rest are compared, copied and laid out, so that a key typed at the end
    /// of a long line costs what it adds.
    std::string render(const std::vector<Glyph>& glyphs, std::size_t cursor,
                       std::size_t same_before = 0);

    /// What the renders from now on show dimmed on the row under the line, cut at the window's
    /// edge (empty: nothing). It is left out while the line and the note do not both fit in
    /// the window below the prompt's row, and it is erased before the line is left.
    void set_note(std::vector<Glyph> note) { note_ = std::move(note); }

    /// The bytes that take the cursor to the start of the prompt's row after the window has
    /// changed to `window` as `reading` says, erase from there, and forget what was drawn, so
    /// that the next render draws everything again at the new width. `answered_row` is the
    /// cursor's row on the screen, when the terminal said it.
    std::string resize(Window window, const ResizeReading& reading,
                       std::optional<int> answered_row);

    /// What the window's change to `window` did to the line, told by where the terminal says
    /// the cursor now is (none when it does not answer), by the ways of the terminal table
    /// that fit this answer and every one before.
    ResizeReading read_resize(Window window, std::optional<CursorAnswer> answer) {
        return ways_.read(held_line(), {std::max(window.rows, 1), std::max(window.columns, 1)},
                          answer);
    }

    /// What the terminal holds of the line as drawn: the record the table's ways read.
    HeldLine held_line() const;

    /// The terminal is known to treat a resize the way `way` says.
    void treats_resize(ResizeWay way) { ways_.only(way); }
    /// The terminal likely treats a resize the way `way` says: of ways that fit an answer
    /// alike, that one is taken.
    void likely_treats_resize(ResizeWay way) { ways_.prefer(way); }

    /// Counts what the renderer has drawn; a report is of use only while nothing has been
    /// drawn since it was asked for.
    unsigned long generation() const { return generation_; }
    /// Whether the cursor's row, reported now, would help to tell a later resize apart.
    bool wants_report() const { return ways_.row_would_tell() && !screen_row_; }
    /// The terminal's answer to a request made at `generation`.
    void reported(CursorAnswer answer, unsigned long generation);

    /// The bytes that clear the whole window and draw again from its top row.
    std::string clear_screen();

    /// The bytes that leave the line: the cursor goes past its end and on to a new row.
    std::string finish();

private:
    void clear_note_in_the_way(std::string& out);
    void show_note(std::string& out);
    void erase_note(std::string& out);
    std::optional<int> wanted_note_row() const;
    DrawnPart drawn_from_row_of(std::size_t from) const;
    void take(const std::vector<Glyph>& glyphs, std::size_t from);
    void move_to(Position target, std::string& out);
    void draw(std::size_t from, int stop_row, std::string& out);
    void show_view(int top, std::string& out);
    std::size_t first_reaching_row(int row) const;
    bool change_rows_in_place(const std::vector<Glyph>& old_glyphs, const ScreenLayout& old_layout,
                              int first_row, std::string& out);
    void change_row(int row, const RowChange& change, std::string& out);
    void end_redraw(Position old_end, Position target, std::string& out);
    void open_end_row(std::string& out);
    void wrap_to_next_row(std::string& out);
    void erase_from_cursor(std::string& out);
    void erase_after_blank(std::string& out);
    void erase_rows_below(int last_row, std::string& out);
    void erased();
    void moved_to(Position position);
    void wrote_to(Position end);
    void noted_written(int row, int cells);
    int written_cells() const;
    int rows_held_below(Window window, int rows_below, std::optional<int> answered_row) const;
    std::string resize_afresh(Window window, int up, int below, bool cut,
                              std::optional<int> answered_row);
    bool on_wrap_blank() const;
    int view_bottom() const { return view_top_ + window_.rows - 1; }

    Window window_;
    std::vector<Glyph> drawn_;      // what the screen shows, as glyphs
    ScreenLayout layout_;           // where they are
    Position cursor_;               // column == columns: on a row's last cell, before the wrap
    std::size_t cursor_glyph_ = 0;  // the glyph the cursor stands before
    int view_top_ = 0;              // the top row that is surely on the screen
    int drawn_rows_ = 1;            // rows that may hold what was drawn, from row 0
    TerminalWays ways_;             // that the terminal may treat a resize in
    unsigned long generation_ = 0;
    std::optional<int> screen_row_;  // the cursor's row on the screen, once the terminal said it
    // The cells of each row from the prompt's that the terminal holds as written, erased ones
    // too: a terminal that rewraps may count a row as long as it ever was until it is erased whole.
    std::vector<int> written_;
    bool holds_every_row_ = false;  // see holds_every_row()
    std::vector<Glyph> note_;       // to show under the line
    std::optional<int> note_row_;   // where a note is shown, when one is
    std::string shown_note_;        // the bytes of the note shown there
    int shown_note_cells_ = 0;      // and the cells they take
    // The line's first cells, that the history holds as a line of their own since the
    // cursor's row went there in a resize; the screen's part starts afresh from detached_row_.
    std::vector<Glyph> detached_;
    int detached_row_ = 0;
};

}  // namespace zorva
