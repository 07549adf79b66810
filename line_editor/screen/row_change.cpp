// SPDX-License-Identifier: MIT
#include "line_editor/screen/row_change.h"

#include <algorithm>
#include <cstddef>

namespace zorva {
namespace {

std::size_t bytes_of(const RowCells& cells, std::size_t from, std::size_t to) {
    std::size_t bytes = 0;
    for (std::size_t i = from; i < to; ++i) bytes += cells[i].size();
    return bytes;
}

std::string text_of(const RowCells& cells, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += cells[i];
    return text;
}

/// The bytes of a control sequence with `count` and `final`: CSI count final, the count left
/// out when it is 1.
std::size_t sequence_bytes(int count) { return count > 1 ? 3 + std::to_string(count).size() : 3; }

/// A cell that does not start a character cannot be where an edit starts.
bool starts_character(const RowCells& cells, std::size_t at) {
    return at >= cells.size() || !cells[at].empty();
}

/// Whether `after` is `before` with `count` cells inserted at `at`, what moved past the row's
/// end lost.
bool is_insertion(const RowCells& before, const RowCells& after, std::size_t at, std::size_t count,
                  std::size_t columns) {
    if (at + count > after.size() || !starts_character(before, at)) return false;
    // Cells of `before` that move to where `after` has none would still show.
    if (after.size() < columns && before.size() + count > after.size()) return false;
    for (std::size_t i = at + count; i < after.size(); ++i) {
        if (i - count >= before.size() || after[i] != before[i - count]) return false;
    }
    return true;
}

/// Whether `after` is `before` with `count` cells deleted at `at`, followed by new cells.
bool is_deletion(const RowCells& before, const RowCells& after, std::size_t at, std::size_t count) {
    if (at + count > before.size() || !starts_character(before, at + count)) return false;
    if (after.size() < before.size() - count) return false;
    for (std::size_t i = at; i + count < before.size(); ++i) {
        if (after[i] != before[i + count]) return false;
    }
    return true;
}

}  // namespace

std::vector<RowCells> rows_of(const std::vector<Glyph>& glyphs, const ScreenLayout& layout,
                              int first_row) {
    std::vector<RowCells> rows(
        static_cast<std::size_t>(std::max(layout.end.row - first_row + 1, 0)));
    // Cells on the rows above `first_row` are left out.
    RowCells above;
    const auto row_at = [&](int row) -> RowCells& {
        return row < first_row ? above : rows[static_cast<std::size_t>(row - first_row)];
    };
    // Only a code that starts on a row above goes on over rows: the glyph before the first one
    // on `first_row` may reach into it.
    std::size_t first = layout.first_glyph_from_row(first_row);
    if (first > 0) --first;
    for (std::size_t i = first; i < glyphs.size(); ++i) {
        const Position start = layout.starts[i];
        if (layout.padding[i] > 0) {
            row_at(start.row - 1)
                .insert(row_at(start.row - 1).end(), static_cast<std::size_t>(layout.padding[i]),
                        " ");
        }
        if (!glyphs[i].is_code) {
            row_at(start.row).push_back(glyphs[i].shown);
            for (int cell = 1; cell < glyphs[i].width; ++cell) row_at(start.row).emplace_back();
            continue;
        }
        // A code is plain ASCII, a cell a byte, and goes on over rows.
        Position at = start;
        for (const char c : glyphs[i].shown) {
            if (at.column == layout.columns) at = {at.row + 1, 0};
            row_at(at.row).emplace_back(1, c);
            ++at.column;
        }
    }
    return rows;
}

RowChange change_of_row(const RowCells& before, const RowCells& after, int columns, int shift) {
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    RowChange change;
    if (same == before.size() && same == after.size()) return change;
    // A change never starts in the middle of a wide character.
    while (same > 0 && !starts_character(after, same)) --same;
    change.kind = RowChange::Kind::Write;
    change.column = static_cast<int>(same);
    change.write_column = change.column;
    change.text = text_of(after, same, after.size());
    change.text_cells = static_cast<int>(after.size() - same);
    change.erase_after = after.size() < before.size();
    std::size_t cost = change.text.size() + (change.erase_after ? 3 : 0);
    const auto count = static_cast<std::size_t>(std::abs(shift));
    const auto width = static_cast<std::size_t>(columns);
    if (shift > 0 && is_insertion(before, after, same, count, width)) {
        const std::size_t insert_cost = sequence_bytes(shift) + bytes_of(after, same, same + count);
        if (insert_cost < cost) {
            change = {RowChange::Kind::Insert,
                      change.column,
                      shift,
                      change.column,
                      text_of(after, same, same + count),
                      shift,
                      false};
            cost = insert_cost;
        }
    }
    if (shift < 0 && is_deletion(before, after, same, count)) {
        const std::size_t tail = before.size() - count;
        // Moving to the tail costs about as much as a cursor motion.
        const std::size_t tail_cost =
            tail < after.size() ? 4 + bytes_of(after, tail, after.size()) : 0;
        const std::size_t delete_cost = sequence_bytes(-shift) + tail_cost;
        if (delete_cost < cost) {
            change = {RowChange::Kind::Delete,
                      change.column,
                      -shift,
                      static_cast<int>(tail),
                      text_of(after, tail, after.size()),
                      static_cast<int>(after.size() - std::min(tail, after.size())),
                      false};
        }
    }
    return change;
}

}  // namespace zorva
