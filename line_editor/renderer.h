// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "line_editor/glyphs.h"
#include "line_editor/screen_layout.h"

namespace zorva {

/// The size of the terminal's window in cells.
struct Window {
    int rows = 24;
    int columns = 80;
};

/// How a terminal treats the rows of a wrapped line when its window changes width.
enum class Rewrap {
    Keeps,    // the rows stay as they were, cut or widened, the cursor on its row and column
    Rewraps,  // the line is wrapped again at the new width, the cursor going with its cell
};

/// From what the screen shows of the prompt and the line, to the bytes that make it show new
/// ones: plain ECMA-48 (CR, cursor up, down, forward and back, erase in line and in display),
/// no terminal database. It keeps what it drew, so that typing at the end of the line writes
/// only what was typed, and an edit in the middle redraws from the first glyph that changed.
/// A line taller than the window is shown by the rows around the cursor.
class Renderer {
public:
    /// The cursor stands at the start of an empty row, in a window of `window`'s size.
    void start(Window window);

    /// The bytes that show `glyphs` (the prompt's and then the line's) with the cursor before
    /// the glyph at `cursor` (after the last one when `cursor` is glyphs.size()).
    std::string render(const std::vector<Glyph>& glyphs, std::size_t cursor);

    /// The bytes that take the cursor to the start of the prompt's row after the window has
    /// changed to `window` the way `rewrap` says, and forget what was drawn, so that the next
    /// render draws everything again at the new width.
    std::string resize(Window window, Rewrap rewrap);

    /// How the terminal treated the line when its window changed to `columns` columns, told by
    /// the column (from 0) where it says the cursor now is; a terminal that does not answer
    /// (none) is taken for one that keeps its rows.
    Rewrap rewrap_after_resize(int columns, std::optional<int> answered_column) const;

    /// The bytes that clear the whole window and draw again from its top row.
    std::string clear_screen();

    /// The bytes that leave the line: the cursor goes past its end and on to a new row.
    std::string finish();

private:
    void move_to(Position target, std::string& out);
    void draw(std::size_t from, int stop_row, std::string& out);
    void show_view(int top, std::string& out);
    void open_end_row(std::string& out);
    int column_after_resize(int columns, Rewrap rewrap) const;
    int view_bottom() const { return view_top_ + window_.rows - 1; }

    Window window_;
    std::vector<Glyph> drawn_;  // what the screen shows, as glyphs
    ScreenLayout layout_;       // where they are
    Position cursor_;           // column == columns: on a row's last cell, before the wrap
    int view_top_ = 0;          // the top row that is surely on the screen
    int drawn_rows_ = 1;        // rows that may hold what was drawn, from row 0
};

}  // namespace zorva
