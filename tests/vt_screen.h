// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_editor/text/utf8.h"

namespace zorva::testing {

/// What a terminal does with its lines when its window changes width.
enum class ResizeMode {
    Reflow,    // lines that wrapped are joined and wrapped again at the new width
    Truncate,  // every row keeps its cells, cut or padded to the new width
};

/// What a cell of VtScreen holds.
enum class VtCellKind {
    Blank,      // erased or never written
    Narrow,     // a character of one column
    WideLeft,   // the first column of a character of two
    WideRight,  // the second column of a character of two
    WrapGap,    // the last column, left blank when a wide character wrapped past it
};

/// How a cell's character is drawn, as bits: SGR 1, 2 and 4.
enum VtAttribute : unsigned {
    vt_bold = 1,
    vt_dim = 2,
    vt_underline = 4,
};

struct VtCell {
    VtCellKind kind = VtCellKind::Blank;
    std::u32string text;  // the character and the marks on it, when Narrow or WideLeft
    unsigned attributes = 0;
};

struct VtRow {
    std::vector<VtCell> cells;
    bool wrapped = false;  // continues on the next row
    int used = 0;          // the cells written since the row was last blank, from its start
};

/// A model of a terminal's screen with auto-wrap on, for checking what a line editor draws.
///
/// It takes the bytes a program writes as UTF-8 text with the C0 controls CR, LF, BS, HT and
/// BEL, and the CSI sequences that move the cursor (A B C D), erase (K J), insert and delete
/// cells (@ P), set the attributes bold, dim and underline (m), report its place (6n) and its
/// primary device attributes (c); and the VT100's ESC 7 and ESC 8, which save and restore the
/// cursor. It keeps
/// the deferred wrap of the last column, wide characters of two cells, zero-width marks attached to
/// the character before, scrolling into a scrollback, and a resize that re-wraps lines or cuts
/// them. A screen that re-wraps does as tmux does: an erase keeps a row joined to the next unless
/// it blanks the whole row, which also parts it from the row above; an erase of the whole screen
/// from its top moves the rows in use into the scrollback; a taller window shows scrolled rows
/// again, a shorter one drops the rows below the cursor first; and the lines, the scrollback's too,
/// are wrapped again row by row by the cells written in them, tmux's count of the rows a taller
/// window shows again moving with them, the cursor going to the line's end when it was past them.
/// Whatever else it is given is not acted on but kept in unknown(), so that a test sees the program
/// write something the model cannot vouch for.
class VtScreen {
public:
    /// The columns a code point takes: -1 not printable, 0 joins the cell before, 1, or 2.
    using Width = std::function<int(char32_t)>;

    /// A blank screen of `rows` by `columns` cells (each at least 1), the cursor at the top left.
    VtScreen(int rows, int columns, ResizeMode mode, Width width);

    /// Acts on what the program writes; a UTF-8 sequence or an escape sequence may be split
    /// between calls.
    void write(std::string_view bytes);
    /// The window changes to `rows` by `columns` cells, each at least 1.
    void resize(int rows, int columns);
    /// What the terminal answered since the last call (CSI 6n and CSI c reports).
    std::string take_replies();

    struct Cursor {
        int row = 0;
        int column = 0;
        bool pending_wrap = false;  // the last column is written; the next character wraps
        bool operator==(const Cursor&) const = default;
    };
    /// Where the cursor is, 0-based.
    Cursor cursor() const { return cursor_; }

    /// The row's cells as UTF-8, trailing blanks (erased cells and spaces) trimmed: a wide
    /// character once, zero-width marks right after their base.
    std::string row_text(int row) const;
    /// The attributes of the character in a cell (VtAttribute bits).
    unsigned attributes(int row, int column) const;
    /// Every row's row_text, top first.
    std::vector<std::string> rows() const;
    /// Whether the row continues on the next one (a soft wrap).
    bool row_wrapped(int row) const;
    /// Whether the last resize lost track of the lines as tmux does: the cursor sent to the top
    /// left, its cell having gone into the scrollback (the rows after it in its line filled the
    /// window); or a line parted in two where a wide character did not fit the cell left, so that
    /// the cursor may go to the line before its own.
    bool lost_track() const { return lost_track_; }
    /// The texts of the rows scrolled off the top, oldest first.
    const std::vector<std::string>& scrollback() const { return scrollback_; }
    /// Whether scrollback()[index] continued on the row after it when it left.
    bool scrollback_wrapped(int index) const;
    /// The sequences, bytes and characters it did not act on, each as written.
    const std::vector<std::string>& unknown() const { return unknown_; }
    int row_count() const { return static_cast<int>(rows_.size()); }
    int column_count() const { return columns_; }

private:
    enum class ParseState { Ground, Escape, ControlSequence };
    enum class EraseExtent { ToEnd, FromStart, Whole };
    static std::optional<EraseExtent> erase_extent(int parameter);

    void take(char32_t c);
    void take_in_ground(char32_t c);
    void take_in_escape(char32_t c);
    void take_in_control_sequence(char32_t c);
    void abandon_sequence(char32_t interrupting);
    void control(char32_t c);
    void perform_control_sequence();
    void move_cursor(char function, int count);
    void erase_in_line(EraseExtent extent);
    void erase_in_display(EraseExtent extent);
    void erase_in_joined_line(EraseExtent extent);
    void erase_in_joined_display(EraseExtent extent);
    void clear_rows(int from, int to);
    void clear_into_history();
    void report_position();
    bool set_attributes(int parameter);

    void print(char32_t c);
    void print_cell(VtCell cell, int width);
    void attach_mark(char32_t mark);
    VtCell* cell_before_cursor();
    void wrap();
    void line_feed();
    void scroll_up();
    void erase(int row, int from, int to);
    void insert_cells(int count);
    void delete_cells(int count);
    void record_unknown(char32_t c);

    void resize_truncating(int rows, int columns);
    void resize_reflowing(int rows, int columns);
    void drop_top_rows(int count);
    void change_height(int rows);
    void rewrap(int columns);
    void refresh_scrollback();

    int columns_;
    ResizeMode mode_;
    Width width_;
    std::vector<VtRow> rows_;
    Cursor cursor_;
    Cursor saved_cursor_;         // by ESC 7
    unsigned attributes_ = 0;     // given to the characters written from now on
    std::vector<VtRow> history_;  // the rows scrolled off the top, oldest first
    bool lost_track_ = false;
    int scrolled_history_ = 0;             // of them, the newest that a taller window shows again
    std::vector<std::string> scrollback_;  // their texts
    std::vector<std::string> unknown_;
    std::string replies_;

    Utf8Decoder decoder_;
    ParseState state_ = ParseState::Ground;
    std::string sequence_;  // the escape sequence read so far, as written
};

}  // namespace zorva::testing
