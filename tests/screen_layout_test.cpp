// SPDX-License-Identifier: MIT
#include "line_editor/screen/screen_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

void expect_same_layout(const ScreenLayout& got, const ScreenLayout& want,
                        const std::string& what) {
    EXPECT_EQ(got.starts, want.starts) << what;
    EXPECT_EQ(got.padding, want.padding) << what;
    EXPECT_EQ(got.end, want.end) << what;
}

// Laid out again from a glyph on, a line lands where it does laid out whole: after a row that
// a code fills, a wide character that goes to the next row, a character wider than the window.
TEST(ScreenLayoutTest, LaidOutFromAGlyphAsWhole) {
    struct Case {
        std::u32string before;
        std::u32string after;
        int columns;
    };
    const std::vector<Case> cases = {
        {U"12345", U"123456789", 4},
        {U"123\u4E2D5", U"12\u4E2D\u4E2D", 4},
        {U"1\u0001\u0002", U"1\u0001\u0002\u4E2D", 5},
        {U"\u4E2D", U"\u4E2D\u4E2Dx", 1},
        {U"123456789", U"12", 3},
        {U"", U"1\u0001", 2},
    };
    for (const Case& c : cases) {
        const std::vector<Glyph> before = glyphs_of(c.before, c.columns);
        const std::vector<Glyph> after = glyphs_of(c.after, c.columns);
        std::size_t same = 0;
        while (same < before.size() && same < after.size() &&
               before[same].shown == after[same].shown) {
            ++same;
        }
        for (std::size_t from = 0; from <= same; ++from) {
            ScreenLayout layout = lay_out(before, c.columns);
            lay_out_from(layout, after, from);
            expect_same_layout(layout, lay_out(after, c.columns),
                               encode_utf8(c.before) + " -> " + encode_utf8(c.after) + " from " +
                                   std::to_string(from));
        }
    }
}

TEST(ScreenLayoutTest, TheFirstGlyphFromARow) {
    const ScreenLayout layout = lay_out(glyphs_of(U"12\u4E2D45678", 3), 3);  // 12|中4|567|8
    const std::vector<std::size_t> first_by_row = {0, 2, 4, 7, 8, 8};
    for (std::size_t row = 0; row < first_by_row.size(); ++row) {
        EXPECT_EQ(layout.first_glyph_from_row(static_cast<int>(row)), first_by_row[row])
            << "row " << row;
    }
}

}  // namespace
}  // namespace zorva
