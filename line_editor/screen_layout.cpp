// SPDX-License-Identifier: MIT
#include "line_editor/screen_layout.h"

namespace zorva {

Position ScreenLayout::cursor_at(std::size_t index) const {
    if (index < starts.size()) return starts[index];
    return end.column == columns ? Position{end.row + 1, 0} : end;
}

ScreenLayout lay_out(const std::vector<Glyph>& glyphs, int columns) {
    ScreenLayout layout;
    layout.columns = columns;
    layout.starts.reserve(glyphs.size());
    layout.padding.reserve(glyphs.size());
    Position at;
    for (const Glyph& glyph : glyphs) {
        int padding = 0;
        if (at.column == columns) at = {at.row + 1, 0};
        if (!glyph.is_code && at.column + glyph.width > columns && at.column > 0) {
            padding = columns - at.column;
            at = {at.row + 1, 0};
        }
        layout.starts.push_back(at);
        layout.padding.push_back(padding);
        at.column += glyph.width;
        // A code goes on over as many rows as it needs; a character wider than the whole
        // window still takes one row, as the terminal clips it.
        while (at.column > columns) {
            if (!glyph.is_code) {
                at.column = columns;
                break;
            }
            at = {at.row + 1, at.column - columns};
        }
    }
    layout.end = at;
    return layout;
}

}  // namespace zorva
