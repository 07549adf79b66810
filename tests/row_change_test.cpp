// SPDX-License-Identifier: MIT
#include "line_editor/screen/row_change.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/screen/screen_layout.h"
#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

// The rows from one on, taken from the glyphs of a row above on, are those of the whole line:
// with the padding before a wide character, and a code that reaches in from the row above.
TEST(RowChangeTest, TheRowsFromOneOnAreThoseOfTheWholeLine) {
    struct Case {
        std::u32string line;
        int columns;
    };
    const std::vector<Case> cases = {
        {U"123\u4E2D56\u4E2D", 4},
        {U"12\u0001\u0002345", 3},
        {U"1\U0010FFFF23", 2},
        {U"\u4E2D\u4E2D", 1},
    };
    for (const Case& c : cases) {
        const std::vector<Glyph> glyphs = glyphs_of(c.line, c.columns);
        const ScreenLayout layout = lay_out(glyphs, c.columns);
        const std::vector<RowCells> whole = rows_of(glyphs, layout);
        for (int row = 0; row <= layout.end.row; ++row) {
            // The glyphs from the one before the first on the row above, as the renderer keeps
            // them of what it drew.
            std::size_t first = layout.first_glyph_from_row(std::max(row - 1, 0));
            if (first > 0) --first;
            const auto offset = static_cast<std::ptrdiff_t>(first);
            const std::vector<Glyph> part(glyphs.begin() + offset, glyphs.end());
            ScreenLayout part_layout = layout;
            part_layout.starts.erase(part_layout.starts.begin(),
                                     part_layout.starts.begin() + offset);
            part_layout.padding.erase(part_layout.padding.begin(),
                                      part_layout.padding.begin() + offset);
            const std::vector<RowCells> want(whole.begin() + row, whole.end());
            EXPECT_EQ(rows_of(part, part_layout, row), want)
                << encode_utf8(c.line) << " at " << c.columns << " columns, from row " << row;
        }
    }
}

}  // namespace
}  // namespace zorva
