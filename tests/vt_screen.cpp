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

// A line as the program wrote it, its rows joined where they wrapped.
struct LogicalLine {
    std::vector<VtCell> cells;
    std::optional<std::size_t> cursor;  // the cell the cursor is on, if here
    bool cursor_past_end = false;       // the cursor is here, past every cell written
};

bool never_written(const VtCell& cell) {
    return cell.kind == VtCellKind::Blank || cell.kind == VtCellKind::WrapGap;
}

void drop_trailing_blanks(LogicalLine& line) {
    if (line.cursor && std::all_of(line.cells.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                            *line.cursor, line.cells.size())),
                                   line.cells.end(), never_written)) {
        // A cursor past what was written goes to the line's end, as a character would.
        line.cursor.reset();
        line.cursor_past_end = true;
        while (!line.cells.empty() && never_written(line.cells.back())) line.cells.pop_back();
        return;
    }
    const std::size_t kept = line.cursor ? *line.cursor + 1 : 0;
    while (line.cells.size() > kept && is_blank(line.cells.back())) line.cells.pop_back();
}

std::vector<LogicalLine> join_wrapped_rows(const std::vector<VtRow>& rows,
                                           VtScreen::Cursor cursor) {
    std::vector<LogicalLine> lines;
    bool continuing = false;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (!continuing) lines.emplace_back();
        LogicalLine& line = lines.back();
        const VtRow& row = rows[index];
        const bool cursor_here = static_cast<int>(index) == cursor.row;
        continuing = row.wrapped && index + 1 < rows.size();
        auto count = row.cells.size();
        const bool cursor_on_last = cursor_here && cursor.column + 1 == static_cast<int>(count);
        if (continuing && row.cells.back().kind == VtCellKind::WrapGap && !cursor_on_last) {
            --count;
        }
        if (cursor_here) line.cursor = line.cells.size() + cursor.column;
        for (std::size_t column = 0; column < count; ++column) {
            const VtCell& cell = row.cells[column];
            line.cells.push_back(cell.kind == VtCellKind::WrapGap ? VtCell{} : cell);
        }
    }
    for (LogicalLine& line : lines) drop_trailing_blanks(line);
    return lines;
}

// Appends the rows that `line` takes at `columns` to `rows`, and sets `cursor` if the line
// holds it.
void wrap_line(const LogicalLine& line, int columns, std::vector<VtRow>& rows,
               std::optional<VtScreen::Cursor>& cursor) {
    rows.push_back(blank_row(columns));
    int column = 0;
    const auto next_row = [&] {
        rows.back().wrapped = true;
        rows.push_back(blank_row(columns));
        column = 0;
    };
    for (std::size_t index = 0; index < line.cells.size(); ++index) {
        VtCell cell = line.cells[index];
        // A window of one column cannot show a wide character: each half becomes a blank.
        const bool wide = cell.kind == VtCellKind::WideLeft || cell.kind == VtCellKind::WideRight;
        if (wide && columns < 2) cell = {};
        if (column == columns) next_row();
        if (cell.kind == VtCellKind::WideLeft && column == columns - 1) {
            rows.back().cells[column] = VtCell{VtCellKind::WrapGap, {}};
            next_row();
        }
        rows.back().cells[column] = cell;
        if (line.cursor == index)
            cursor = VtScreen::Cursor{static_cast<int>(rows.size()) - 1, column};
        ++column;
    }
    // At the line's end, a full row's wrap is left pending.
    if (line.cursor_past_end) {
        const int last = static_cast<int>(rows.size()) - 1;
        cursor = column == columns ? VtScreen::Cursor{last, columns - 1, true}
                                   : VtScreen::Cursor{last, column};
    }
}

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

bool VtScreen::scrollback_wrapped(int index) const { return scrollback_wrapped_.at(index); }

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
        case 'n':
            if (parameter != 6) break;
            report_position();
            return;
        default: break;
    }
    unknown_.push_back(sequence_);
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
    row.cells[column] = std::move(cell);
    if (width == 2) {
        split_wide(row, column + 1);
        row.cells[column + 1] = VtCell{VtCellKind::WideRight, {}};
    }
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
    rows_.push_back(blank_row(columns_));
}

void VtScreen::drop_top_rows(int count) {
    for (int row = 0; row < count; ++row) {
        scrollback_.push_back(text_of(rows_[row]));
        scrollback_wrapped_.push_back(rows_[row].wrapped);
    }
    rows_.erase(rows_.begin(), rows_.begin() + count);
}

// Blanks the cells [from, to) of `row`, and whole any wide character that they cut.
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
        case ResizeMode::Truncate:
            resize_truncating(rows, columns);
            cursor_.pending_wrap = false;
            break;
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
}

void VtScreen::resize_reflowing(int rows, int columns) {
    std::vector<VtRow> wrapped;
    std::optional<Cursor> cursor;
    for (const LogicalLine& line : join_wrapped_rows(rows_, cursor_)) {
        wrap_line(line, columns, wrapped, cursor);
    }
    if (!cursor) throw std::logic_error("the cursor's cell was lost");
    rows_ = std::move(wrapped);
    columns_ = columns;
    const int leaving = std::max(cursor->row - (rows - 1), 0);
    drop_top_rows(leaving);
    rows_.resize(rows, blank_row(columns));
    cursor_ = Cursor{cursor->row - leaving, cursor->column, cursor->pending_wrap};
}

}  // namespace zorva::testing
