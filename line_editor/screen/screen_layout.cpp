// SPDX-License-Identifier: MIT
#include "line_editor/screen/screen_layout.h"

#include <algorithm>

namespace zorva {

Position ScreenLayout::cursor_at(std::size_t index) const {
    if (index < starts.size()) return starts[index];
    return end.column == columns ? Position{end.row + 1, 0} : end;
}

std::size_t ScreenLayout::first_glyph_from_row(int row) const {
    const auto first = std::partition_point(starts.begin(), starts.end(),
                                            [row](Position start) { return start.row < row; });
    return static_cast<std::size_t>(first - starts.begin());
}

namespace {

/// Where the glyph after `glyph` goes on from, when `glyph` starts at `start`: a code goes on
/// over as many rows as it needs; a character wider than the whole window still takes one row,
/// as the terminal clips it.
Position after(const Glyph& glyph, Position start, int columns) {
    Position at = start;
    at.column += glyph.width;
    while (at.column > columns) {
        if (!glyph.is_code) return {at.row, columns};
        at = {at.row + 1, at.column - columns};
    }
    return at;
}

}  // namespace

ScreenLayout lay_out(const std::vector<Glyph>& glyphs, int columns) {
    ScreenLayout layout;
    layout.columns = columns;
    layout.starts.reserve(glyphs.size());
    layout.padding.reserve(glyphs.size());
    lay_out_from(layout, glyphs, 0);
    return layout;
}

void lay_out_from(ScreenLayout& layout, const std::vector<Glyph>& glyphs, std::size_t from) {
    const int columns = layout.columns;
    from = std::min({from, glyphs.size(), layout.starts.size()});
    layout.starts.resize(from);
    layout.padding.resize(from);
    Position at =
        from == 0 ? Position{} : after(glyphs[from - 1], layout.starts[from - 1], columns);
    for (std::size_t i = from; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        int padding = 0;
        if (at.column == columns) at = {at.row + 1, 0};
        if (!glyph.is_code && at.column + glyph.width > columns && at.column > 0) {
            padding = columns - at.column;
            at = {at.row + 1, 0};
        }
        layout.starts.push_back(at);
        layout.padding.push_back(padding);
        at = after(glyph, at, columns);
    }
    layout.end = at;
}

}  // namespace zorva
