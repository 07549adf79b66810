// SPDX-License-Identifier: MIT
#include "vt_screen.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zorva::testing {
namespace {

constexpr char32_t escape = 0x1B;
constexpr int tab_stop = 8;
// Larger counts move the cursor no further, and a cap keeps the parsing free of overflow.
constexpr int largest_parameter = 99999;

bool is_escaped_byte(char32_t c) {
    return c >= escaped_byte_base + 0x80 && c <= escaped_byte_base + 0xFF;
}

bool is_intermediate(char32_t c) { return c >= 0x20 && c <= 0x2F; }
bool is_parameter(char32_t c) { return c >= 0x30 && c <= 0x3F; }
bool is_final(char32_t c) { return c >= 0x40 && c <= 0x7E; }

std::string utf8_of(char32_t c) {
    std::string bytes;
    append_utf8(c, bytes);
    return bytes;
}

VtRow blank_row(int columns) { return VtRow{std::vector<VtCell>(columns), false}; }

bool is_blank(const VtCell& cell) {
    switch (cell.kind) {
        case VtCellKind::Blank:
        case VtCellKind::WrapGap: return true;
        case VtCellKind::Narrow: return cell.text == U" ";
        case VtCellKind::WideLeft:
        case VtCellKind::WideRight: return false;
    }
    return false;
}

void append_cell_text(const VtCell& cell, std::string& out) {
    switch (cell.kind) {
        case VtCellKind::Blank:
        case VtCellKind::WrapGap: out += ' '; return;
        case VtCellKind::Narrow:
        case VtCellKind::WideLeft: out += encode_utf8(cell.text); return;
        case VtCellKind::WideRight: return;
    }
}

std::string text_of(const VtRow& row) {
    auto end = row.cells.size();
    while (end > 0 && is_blank(row.cells[end - 1])) --end;
    std::string text;
    for (std::size_t i = 0; i < end; ++i) append_cell_text(row.cells[i], text);
    return text;
}

// Blanks the other half of the wide character whose one half is at `column`, which is about
// to be overwritten or erased: half a character cannot be shown.
void split_wide(VtRow& row, int column) {
    auto& cells = row.cells;
    switch (cells[column].kind) {
        case VtCellKind::WideLeft: cells[column + 1] = {}; return;
        case VtCellKind::WideRight: cells[column - 1] = {}; return;
        case VtCellKind::Blank:
        case VtCellKind::Narrow:
        case VtCellKind::WrapGap: return;
    }
}

// Blanks the wide character that has a half at `column`, both halves.
void blank_character(VtRow& row, int column) {
    split_wide(row, column);
    row.cells[column] = {};
}

// Cuts or pads `row` to `columns` cells; a wide character that the new edge cuts in half is
// blanked whole.
void cut_or_pad(VtRow& row, int columns) {
    auto& cells = row.cells;
    if (columns < static_cast<int>(cells.size()) &&
        cells[columns - 1].kind == VtCellKind::WideLeft) {
        cells[columns - 1] = {};
    }
    cells.resize(columns);
    // A gap inside the row, once the row is wider, is an ordinary blank.
    for (int column = 0; column + 1 < columns; ++column) {
        if (cells[column].kind == VtCellKind::WrapGap) cells[column] = {};
    }
}

// The numbers of a control sequence's parameter text ("" for none, 0 for an empty one), or
// nothing when it holds more than digits and ';' (a private marker, a sub-parameter, an
// intermediate byte).
std::optional<std::vector<int>> parse_parameters(std::string_view text) {
    std::vector<int> parameters;
    if (text.empty()) return parameters;
    parameters.push_back(0);
    for (const char c : text) {
        if (c == ';') {
            parameters.push_back(0);
        } else if (c >= '0' && c <= '9') {
            parameters.back() = std::min(parameters.back() * 10 + (c - '0'), largest_parameter);
        } else {
            return std::nullopt;
        }
    }
    return parameters;
}

// Where the cursor is in the lines as written: the line's index, and the cell in it, or none
// when it is past the cells the row has in use, which puts it at the line's end again.
struct LinePosition {
    std::size_t line = 0;
    std::optional<int> cell;
};

LinePosition line_position(const std::vector<VtRow>& rows, std::size_t row, int column) {
    LinePosition position;
    int before = 0;
    for (std::size_t index = 0; index < row; ++index) {
        if (rows[index].wrapped) {
            before += rows[index].used;
        } else {
            before = 0;
            ++position.line;
        }
    }
    if (column < rows[row].used) position.cell = before + column;
    return position;
}

// The row and the column of `position` in rows wrapped again; the column is the width when the
// cursor waits at a full row's end.
std::pair<std::size_t, int> row_and_column(const std::vector<VtRow>& rows, LinePosition position) {
    std::size_t row = 0;
    for (std::size_t line = 0; line < position.line && row + 1 < rows.size(); ++row) {
        if (!rows[row].wrapped) ++line;
    }
    if (!position.cell) {
        while (rows[row].wrapped && row + 1 < rows.size()) ++row;
        return {row, rows[row].used};
    }
    int cell = *position.cell;
    while (rows[row].wrapped && row + 1 < rows.size() && cell >= rows[row].used) {
        cell -= rows[row].used;
        ++row;
    }
    return {row, cell};
}

int cell_width(const VtCell& cell) {
    switch (cell.kind) {
        case VtCellKind::WideLeft: return 2;
        case VtCellKind::WideRight: return 0;
        case VtCellKind::Blank:
        case VtCellKind::Narrow:
        case VtCellKind::WrapGap: return 1;
    }
    return 1;
}

// The rows wrapped again at `columns` as tmux does it, row by row: a row too long is split, a
// wrapped row takes in what fits of the rows after it (skipping empty wrapped ones), and a row
// that fits exactly is left as it is. `scrolled` (the rows a taller window takes back) moves as
// tmux moves it, by the rows split and joined about it.
class Rewrapper {
public:
    Rewrapper(std::vector<VtRow> rows, int columns, int& scrolled)
        : source_(std::move(rows)), dead_(source_.size()), columns_(columns), scrolled_(scrolled) {
        for (VtRow& row : source_) {
            row.cells.resize(std::max<std::size_t>(row.cells.size(), row.used));
            for (VtCell& cell : row.cells) {
                // A window of one column cannot show a wide character: each half is a blank.
                const bool wide =
                    cell.kind == VtCellKind::WideLeft || cell.kind == VtCellKind::WideRight;
                if (cell.kind == VtCellKind::WrapGap || (wide && columns < 2)) cell = {};
            }
        }
    }

    std::vector<VtRow> run() {
        for (std::size_t row = 0; row < source_.size(); ++row) {
            if (dead_[row]) continue;
            const VtRow& line = source_[row];
            int width = 0;
            std::optional<int> at;
            for (int cell = 0; cell < line.used; ++cell) {
                const int w = cell_width(line.cells[cell]);
                if (!at && width + w > columns_) at = cell;
                width += w;
            }
            if (width > columns_) {
                split(row, at.value_or(line.used));
            } else if (width < columns_ && line.wrapped) {
                join(row, width, false);
            } else {
                move(line);
            }
        }
        return std::move(target_);
    }

private:
    VtRow& move(const VtRow& row) {
        VtRow moved = row;
        moved.cells.resize(columns_);
        target_.push_back(std::move(moved));
        return target_.back();
    }

    void split(std::size_t row, int at) {
        const VtRow line = source_[row];
        VtRow& first = move(line);
        first.used = at;
        for (int cell = at; cell < columns_; ++cell) first.cells[cell] = {};
        if (at < columns_) first.cells[at].kind = VtCellKind::WrapGap;
        first.wrapped = true;
        int lines = 1;
        int width = 0;
        target_.push_back(VtRow{std::vector<VtCell>(columns_), false, 0});
        ++lines;
        for (int cell = at; cell < line.used; ++cell) {
            const int w = cell_width(line.cells[cell]);
            if (width + w > columns_) {
                VtRow& full = target_.back();
                if (full.used < columns_) full.cells[full.used].kind = VtCellKind::WrapGap;
                full.wrapped = true;
                target_.push_back(VtRow{std::vector<VtCell>(columns_), false, 0});
                ++lines;
                width = 0;
            }
            width += w;
            VtRow& last = target_.back();
            last.cells[last.used++] = line.cells[cell];
        }
        if (line.wrapped) target_.back().wrapped = true;
        if (static_cast<int>(row) <= scrolled_) scrolled_ += lines - 1;
        if (width < columns_ && line.wrapped) join(row, width, true);
    }

    // What join() took from the rows after the one it joins onto.
    struct Taken {
        std::size_t lines = 0;            // the rows taken from, whole or in part
        std::optional<std::size_t> from;  // the last of them
        int want = 0;                     // the cells taken from it
        bool wrapped = true;              // the line goes on past them
    };

    void join(std::size_t row, int width, bool already) {
        const std::size_t to = already ? target_.size() - 1 : target_.size();
        if (!already) move(source_[row]);
        auto [lines, from, want, wrapped] = take_following(row, width, target_[to]);
        if (lines == 0) return;
        const int left = from ? source_[*from].used - want : 0;
        if (left != 0) {
            VtRow& rest = source_[*from];
            rest.cells.erase(rest.cells.begin(), rest.cells.begin() + want);
            rest.cells.resize(rest.cells.size() + want);
            rest.used = left;
            --lines;
        } else if (!wrapped) {
            target_[to].wrapped = false;
        }
        for (std::size_t consumed = row + 1; consumed < row + 1 + lines; ++consumed) {
            dead_[consumed] = true;
        }
        const auto scrolled = static_cast<std::size_t>(scrolled_);
        if (scrolled > to + lines) {
            scrolled_ -= static_cast<int>(lines);
        } else if (scrolled > to) {
            scrolled_ = static_cast<int>(to);
        }
    }

    // Moves onto `joined` what fits of the rows after `row`, skipping empty wrapped ones.
    Taken take_following(std::size_t row, int width, VtRow& joined) {
        Taken taken;
        auto& [lines, from, want, wrapped] = taken;
        int at = joined.used;
        while (row + 1 + lines < source_.size()) {
            const VtRow& next = source_[row + 1 + lines];
            if (!next.wrapped) wrapped = false;
            if (next.used == 0) {
                if (!wrapped) break;
                ++lines;
                continue;
            }
            if (width + cell_width(next.cells[0]) > columns_) {
                // tmux takes the row's wrap away all the same when this row ends the line.
                if (!wrapped) parted_ = true;
                break;
            }
            from = row + 1 + lines;
            for (want = 0; want < next.used; ++want) {
                const int w = cell_width(next.cells[want]);
                if (width + w > columns_) break;
                width += w;
                joined.cells[at++] = next.cells[want];
            }
            ++lines;
            if (!wrapped || want != next.used || width == columns_) break;
        }
        joined.used = at;
        return taken;
    }

public:
    /// Whether a line was parted in two: a row's first character did not fit after the row
    /// before, yet that row lost its wrap.
    bool parted() const { return parted_; }

private:
    bool parted_ = false;
    std::vector<VtRow> source_;
    std::vector<bool> dead_;
    int columns_;
    int& scrolled_;
    std::vector<VtRow> target_;
};

void require_size(int rows, int columns) {
    if (rows < 1 || columns < 1) throw std::invalid_argument("a screen has a row and a column");
}

}  // namespace

VtScreen::VtScreen(int rows, int columns, ResizeMode mode, Width width)
    : columns_(columns), mode_(mode), width_(std::move(width)) {
    require_size(rows, columns);
    if (!width_) throw std::invalid_argument("a screen needs the widths of characters");
    rows_.assign(rows, blank_row(columns));
}

void VtScreen::write(std::string_view bytes) {
    std::u32string decoded;
    for (const char byte : bytes) {
        decoder_.push(static_cast<unsigned char>(byte), decoded);
        for (const char32_t c : decoded) take(c);
        decoded.clear();
    }
}

std::string VtScreen::take_replies() { return std::exchange(replies_, {}); }

std::string VtScreen::row_text(int row) const { return text_of(rows_.at(row)); }

std::vector<std::string> VtScreen::rows() const {
    std::vector<std::string> texts;
    for (const VtRow& row : rows_) texts.push_back(text_of(row));
    return texts;
}

bool VtScreen::row_wrapped(int row) const { return rows_.at(row).wrapped; }

bool VtScreen::scrollback_wrapped(int index) const { return history_.at(index).wrapped; }

// Parsing: code points in, as the decoder completes them.

void VtScreen::take(char32_t c) {
    switch (state_) {
        case ParseState::Ground: take_in_ground(c); return;
        case ParseState::Escape: take_in_escape(c); return;
        case ParseState::ControlSequence: take_in_control_sequence(c); return;
    }
}

void VtScreen::take_in_ground(char32_t c) {
    if (is_escaped_byte(c)) {
        record_unknown(c);
    } else if (c < 0x20) {
        control(c);
    } else {
        print(c);
    }
}

void VtScreen::take_in_escape(char32_t c) {
    if (c == '[' && sequence_.size() == 1) {
        sequence_ += '[';
        state_ = ParseState::ControlSequence;
    } else if (is_intermediate(c)) {
        sequence_ += static_cast<char>(c);
    } else if ((c == '7' || c == '8') && sequence_.size() == 1) {
        // The cursor saved and restored, as the VT100 does (DECSC, DECRC).
        if (c == '7') saved_cursor_ = cursor_;
        if (c == '8') {
            cursor_ = saved_cursor_;
            cursor_.row = std::min(cursor_.row, row_count() - 1);
            cursor_.column = std::min(cursor_.column, columns_ - 1);
        }
        sequence_.clear();
        state_ = ParseState::Ground;
    } else if (is_parameter(c) || is_final(c)) {
        sequence_ += static_cast<char>(c);
        unknown_.push_back(std::exchange(sequence_, {}));
        state_ = ParseState::Ground;
    } else {
        abandon_sequence(c);
    }
}

void VtScreen::take_in_control_sequence(char32_t c) {
    if (is_parameter(c) || is_intermediate(c)) {
        sequence_ += static_cast<char>(c);
    } else if (is_final(c)) {
        sequence_ += static_cast<char>(c);
        state_ = ParseState::Ground;
        perform_control_sequence();
        sequence_.clear();
    } else {
        abandon_sequence(c);
    }
}

// A character that cannot continue the sequence ends it unfinished; the character is then
// taken by itself.
void VtScreen::abandon_sequence(char32_t interrupting) {
    unknown_.push_back(std::exchange(sequence_, {}));
    state_ = ParseState::Ground;
    take_in_ground(interrupting);
}

void VtScreen::control(char32_t c) {
    switch (c) {
        case '\r':
            cursor_.column = 0;
            cursor_.pending_wrap = false;
            return;
        case '\n': line_feed(); return;
        case '\b':
            cursor_.column = std::max(cursor_.column - 1, 0);
            cursor_.pending_wrap = false;
            return;
        case '\t':
            cursor_.column = std::min((cursor_.column / tab_stop + 1) * tab_stop, columns_ - 1);
            cursor_.pending_wrap = false;
            return;
        case '\a': return;
        case escape:
            sequence_ = "\x1b";
            state_ = ParseState::Escape;
            return;
        default: record_unknown(c); return;
    }
}

std::optional<VtScreen::EraseExtent> VtScreen::erase_extent(int parameter) {
    switch (parameter) {
        case 0: return EraseExtent::ToEnd;
        case 1: return EraseExtent::FromStart;
        case 2: return EraseExtent::Whole;
        default: return std::nullopt;
    }
}

void VtScreen::perform_control_sequence() {
    const std::string_view text(sequence_);
    const char function = text.back();
    const auto parameters = parse_parameters(text.substr(2, text.size() - 3));
    // Every function known here takes one parameter at most.
    if (!parameters || parameters->size() > 1) {
        unknown_.push_back(sequence_);
        return;
    }
    const int parameter = parameters->empty() ? 0 : parameters->front();
    const auto extent = erase_extent(parameter);
    switch (function) {
        case 'A':
        case 'B':
        case 'C':
        case 'D': move_cursor(function, std::max(parameter, 1)); return;
        case 'K':
            if (!extent) break;
            erase_in_line(*extent);
            return;
        case 'J':
            if (!extent) break;
            erase_in_display(*extent);
            return;
        case '@': insert_cells(std::max(parameter, 1)); return;
        case 'P': delete_cells(std::max(parameter, 1)); return;
        case 'n':
            if (parameter != 6) break;
            report_position();
            return;
        case 'c':
            if (parameter != 0) break;
            replies_ += "\x1b[?1;2c";  // a VT100 with advanced video, as xterm says by default
            return;
        case 'm':
            if (!set_attributes(parameter)) break;
            return;
        default: break;
    }
    unknown_.push_back(sequence_);
}

/// SGR with one parameter, for the attributes known here; false for any other.
bool VtScreen::set_attributes(int parameter) {
    switch (parameter) {
        case 0: attributes_ = 0; return true;
        case 1: attributes_ |= vt_bold; return true;
        case 2: attributes_ |= vt_dim; return true;
        case 4: attributes_ |= vt_underline; return true;
        case 22: attributes_ &= ~unsigned{vt_bold | vt_dim}; return true;
        case 24: attributes_ &= ~unsigned{vt_underline}; return true;
        default: return false;
    }
}

unsigned VtScreen::attributes(int row, int column) const {
    return rows_.at(row).cells.at(column).attributes;
}

void VtScreen::move_cursor(char function, int count) {
    const int last_row = row_count() - 1;
    switch (function) {
        case 'A': cursor_.row = std::max(cursor_.row - count, 0); break;
        case 'B': cursor_.row = std::min(cursor_.row + count, last_row); break;
        case 'C': cursor_.column = std::min(cursor_.column + count, columns_ - 1); break;
        case 'D': cursor_.column = std::max(cursor_.column - count, 0); break;
        default: throw std::logic_error("not a cursor motion");
    }
    cursor_.pending_wrap = false;
}

void VtScreen::erase_in_line(EraseExtent extent) {
    if (mode_ == ResizeMode::Reflow) {
        erase_in_joined_line(extent);
        return;
    }
    VtRow& row = rows_[cursor_.row];
    switch (extent) {
        case EraseExtent::ToEnd:
            erase(cursor_.row, cursor_.column, columns_);
            row.wrapped = false;
            break;
        case EraseExtent::FromStart: erase(cursor_.row, 0, cursor_.column + 1); break;
        case EraseExtent::Whole:
            erase(cursor_.row, 0, columns_);
            row.wrapped = false;
            break;
    }
    cursor_.pending_wrap = false;
}

void VtScreen::erase_in_display(EraseExtent extent) {
    if (mode_ == ResizeMode::Reflow) {
        erase_in_joined_display(extent);
        return;
    }
    const auto erase_rows = [this](int from, int to) {
        for (int row = from; row < to; ++row) rows_[row] = blank_row(columns_);
    };
    switch (extent) {
        case EraseExtent::ToEnd:
            erase_in_line(EraseExtent::ToEnd);
            erase_rows(cursor_.row + 1, row_count());
            return;
        case EraseExtent::FromStart:
            erase_rows(0, cursor_.row);
            erase_in_line(EraseExtent::FromStart);
            return;
        case EraseExtent::Whole:
            erase_rows(0, row_count());
            cursor_.pending_wrap = false;
            return;
    }
}

// As tmux: a partial erase leaves the row's wrap and the cells it has in use, and a cursor
// waiting at the row's end stays there.
void VtScreen::erase_in_joined_line(EraseExtent extent) {
    const int row = cursor_.row;
    const int column = cursor_.pending_wrap ? columns_ : cursor_.column;
    switch (extent) {
        case EraseExtent::ToEnd:
            if (column == 0) {
                clear_rows(row, row + 1);
            } else if (column < columns_) {
                erase(row, column, columns_);
            }
            return;
        case EraseExtent::FromStart:
            if (column >= columns_ - 1) {
                clear_rows(row, row + 1);
            } else {
                erase(row, 0, column + 1);
            }
            return;
        case EraseExtent::Whole: clear_rows(row, row + 1); return;
    }
}

void VtScreen::erase_in_joined_display(EraseExtent extent) {
    const int row = cursor_.row;
    switch (extent) {
        case EraseExtent::ToEnd:
            if (row == 0 && cursor_.column == 0 && !cursor_.pending_wrap) {
                clear_into_history();
                return;
            }
            erase_in_joined_line(EraseExtent::ToEnd);
            if (row + 1 < row_count()) clear_rows(row + 1, row_count());
            return;
        case EraseExtent::FromStart:
            if (row > 0) clear_rows(0, row);
            erase_in_joined_line(EraseExtent::FromStart);
            return;
        case EraseExtent::Whole: clear_into_history(); return;
    }
}

// Blanks whole rows, which no longer continue, nor does the row above them.
void VtScreen::clear_rows(int from, int to) {
    for (int row = from; row < to; ++row) rows_[row] = blank_row(columns_);
    if (from > 0) {
        rows_[from - 1].wrapped = false;
    } else if (!history_.empty()) {
        history_.back().wrapped = false;
    }
}

// The rows down to the last one in use go into the scrollback, not to be shown again by a
// taller window, and the screen is blank.
void VtScreen::clear_into_history() {
    int in_use = 0;
    for (int row = 0; row < row_count(); ++row) {
        if (rows_[row].used > 0) in_use = row + 1;
    }
    if (in_use > 0) {
        drop_top_rows(in_use);
        rows_.resize(rows_.size() + in_use, blank_row(columns_));
    }
    if (in_use < row_count()) clear_rows(0, row_count() - in_use);
    scrolled_history_ = 0;
}

void VtScreen::report_position() {
    replies_ +=
        "\x1b[" + std::to_string(cursor_.row + 1) + ';' + std::to_string(cursor_.column + 1) + 'R';
}

// The screen.

void VtScreen::print(char32_t c) {
    const int width = width_(c);
    switch (width) {
        case -1: record_unknown(c); return;
        case 0: attach_mark(c); return;
        case 1: print_cell(VtCell{VtCellKind::Narrow, {c}}, 1); return;
        case 2:
            if (columns_ < 2) {
                record_unknown(c);
                return;
            }
            print_cell(VtCell{VtCellKind::WideLeft, {c}}, 2);
            return;
        default: throw std::invalid_argument("a character's width is -1, 0, 1 or 2");
    }
}

void VtScreen::print_cell(VtCell cell, int width) {
    if (cursor_.pending_wrap) {
        wrap();
    } else if (width == 2 && cursor_.column == columns_ - 1) {
        VtRow& row = rows_[cursor_.row];
        split_wide(row, cursor_.column);
        row.cells[cursor_.column] = VtCell{VtCellKind::WrapGap, {}};
        wrap();
    }
    VtRow& row = rows_[cursor_.row];
    const int column = cursor_.column;
    split_wide(row, column);
    cell.attributes = attributes_;
    row.cells[column] = std::move(cell);
    if (width == 2) {
        split_wide(row, column + 1);
        row.cells[column + 1] = VtCell{VtCellKind::WideRight, {}};
    }
    row.used = std::max(row.used, column + width);
    const int last_written = column + width - 1;
    cursor_.pending_wrap = last_written == columns_ - 1;
    cursor_.column = cursor_.pending_wrap ? last_written : last_written + 1;
}

void VtScreen::attach_mark(char32_t mark) {
    VtCell* base = cell_before_cursor();
    if (base == nullptr) {
        record_unknown(mark);
        return;
    }
    switch (base->kind) {
        case VtCellKind::Blank:
        case VtCellKind::WrapGap: *base = VtCell{VtCellKind::Narrow, U" "}; break;
        case VtCellKind::Narrow:
        case VtCellKind::WideLeft: break;
        case VtCellKind::WideRight: throw std::logic_error("a mark on half a character");
    }
    base->text += mark;
}

// The cell of the character written last before the cursor, the one a zero-width mark
// belongs to; none at the start of a line.
VtCell* VtScreen::cell_before_cursor() {
    int row = cursor_.row;
    int column = cursor_.column;
    if (cursor_.pending_wrap) {
        // The cursor stays on the character it has just written.
    } else if (column > 0) {
        --column;
    } else if (row > 0 && rows_[row - 1].wrapped) {
        --row;
        column = columns_ - 1;
        if (rows_[row].cells[column].kind == VtCellKind::WrapGap && column > 0) --column;
    } else {
        return nullptr;
    }
    if (rows_[row].cells[column].kind == VtCellKind::WideRight) --column;
    return &rows_[row].cells[column];
}

void VtScreen::wrap() {
    rows_[cursor_.row].wrapped = true;
    cursor_.column = 0;
    line_feed();
}

void VtScreen::line_feed() {
    cursor_.pending_wrap = false;
    if (cursor_.row == row_count() - 1) {
        scroll_up();
    } else {
        ++cursor_.row;
    }
}

void VtScreen::scroll_up() {
    drop_top_rows(1);
    ++scrolled_history_;
    rows_.push_back(blank_row(columns_));
}

void VtScreen::drop_top_rows(int count) {
    for (int row = 0; row < count; ++row) {
        scrollback_.push_back(text_of(rows_[row]));
        history_.push_back(rows_[row]);
    }
    rows_.erase(rows_.begin(), rows_.begin() + count);
}

// Blanks the cells [from, to) of `row`, and whole any wide character that they cut.
// As tmux: a cursor waiting at the row's end inserts nothing, and the row counts as written
// whole once its cells moved.
void VtScreen::insert_cells(int count) {
    if (cursor_.pending_wrap) return;
    VtRow& row = rows_[cursor_.row];
    const int at = cursor_.column;
    count = std::min(count, columns_ - at);
    if (row.cells[at].kind == VtCellKind::WideRight) blank_character(row, at);
    row.cells.insert(row.cells.begin() + at, static_cast<std::size_t>(count), VtCell{});
    row.cells.resize(static_cast<std::size_t>(columns_));
    if (row.cells.back().kind == VtCellKind::WideLeft) row.cells.back() = {};
    if (at < columns_ - 1) row.used = columns_;
}

// As tmux: the cells that move left count as written where they land.
void VtScreen::delete_cells(int count) {
    if (cursor_.pending_wrap) return;
    VtRow& row = rows_[cursor_.row];
    const int at = cursor_.column;
    count = std::min(count, columns_ - at);
    if (row.cells[at].kind == VtCellKind::WideRight) blank_character(row, at);
    if (at + count < columns_ && row.cells[at + count].kind == VtCellKind::WideRight) {
        blank_character(row, at + count);
    }
    row.cells.erase(row.cells.begin() + at, row.cells.begin() + at + count);
    row.cells.resize(static_cast<std::size_t>(columns_));
    if (at + count < columns_) row.used = std::max(row.used, columns_ - count);
}

void VtScreen::erase(int row, int from, int to) {
    if (from >= to) return;
    VtRow& cells = rows_[row];
    split_wide(cells, from);
    split_wide(cells, to - 1);
    std::fill(cells.cells.begin() + from, cells.cells.begin() + to, VtCell{});
}

void VtScreen::record_unknown(char32_t c) { unknown_.push_back(utf8_of(c)); }

// Resizing.

void VtScreen::resize(int rows, int columns) {
    require_size(rows, columns);
    switch (mode_) {
        case ResizeMode::Reflow: resize_reflowing(rows, columns); break;
        case ResizeMode::Truncate: resize_truncating(rows, columns); break;
    }
}

void VtScreen::resize_truncating(int rows, int columns) {
    if (rows < row_count()) {
        // The cursor's row stays on screen; below it the rows are simply cut off.
        const int leaving = std::max(cursor_.row - (rows - 1), 0);
        drop_top_rows(leaving);
        cursor_.row -= leaving;
    }
    rows_.resize(rows, blank_row(columns_));
    for (VtRow& row : rows_) cut_or_pad(row, columns);
    columns_ = columns;
    cursor_.column = std::min(cursor_.column, columns - 1);
    cursor_.pending_wrap = false;
}

void VtScreen::resize_reflowing(int rows, int columns) {
    lost_track_ = false;
    change_height(rows);
    if (columns != columns_) rewrap(columns);
    columns_ = columns;
    refresh_scrollback();
}

// A shorter window drops the rows below the cursor first, then sends rows from the top into
// the scrollback; a taller one takes back the rows that scrolled off, then adds blank ones.
void VtScreen::change_height(int rows) {
    const int old_rows = row_count();
    if (rows < old_rows) {
        const int below = std::min(old_rows - 1 - cursor_.row, old_rows - rows);
        rows_.resize(old_rows - below);
        const int leaving = row_count() - rows;
        drop_top_rows(leaving);
        scrolled_history_ += leaving;
        cursor_.row -= leaving;
    } else if (rows > old_rows) {
        const int back =
            std::min({scrolled_history_, rows - old_rows, static_cast<int>(history_.size())});
        rows_.insert(rows_.begin(), history_.end() - back, history_.end());
        history_.resize(history_.size() - back);
        scrolled_history_ -= back;
        cursor_.row += back;
        rows_.resize(rows, blank_row(columns_));
    }
}

// Every line, the scrollback's too, wrapped again at `columns`; the screen shows the last rows.
void VtScreen::rewrap(int columns) {
    std::vector<VtRow> all = std::move(history_);
    const auto screen_rows = rows_.size();
    const std::size_t cursor_row = all.size() + cursor_.row;
    all.insert(all.end(), rows_.begin(), rows_.end());
    const int cursor_column = cursor_.pending_wrap ? columns_ : cursor_.column;
    const LinePosition cursor = line_position(all, cursor_row, cursor_column);
    Rewrapper rewrapper(std::move(all), columns, scrolled_history_);
    std::vector<VtRow> wrapped = rewrapper.run();
    if (rewrapper.parted()) lost_track_ = true;
    if (wrapped.size() < screen_rows) wrapped.resize(screen_rows, blank_row(columns));
    const std::size_t history_rows = wrapped.size() - screen_rows;
    const auto [row, column] = row_and_column(wrapped, cursor);
    history_.assign(wrapped.begin(), wrapped.begin() + static_cast<std::ptrdiff_t>(history_rows));
    rows_.assign(wrapped.begin() + static_cast<std::ptrdiff_t>(history_rows), wrapped.end());
    scrolled_history_ = std::min(scrolled_history_, static_cast<int>(history_rows));
    // A cursor whose cell went into the scrollback is put at the top left.
    if (row < history_rows) {
        cursor_ = Cursor{};
        lost_track_ = true;
        return;
    }
    cursor_ = Cursor{static_cast<int>(row - history_rows), std::min(column, columns - 1),
                     column >= columns};
}

void VtScreen::refresh_scrollback() {
    scrollback_.clear();
    for (const VtRow& row : history_) scrollback_.push_back(text_of(row));
}

}  // namespace zorva::testing
