// SPDX-License-Identifier: MIT
#include "line_editor/screen/prompted_glyphs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

// Made again from where the line changed, the glyphs are those of the prompt and the line made
// whole, the cursor on the same glyph; none before the one said to have changed differs.
TEST(PromptedGlyphsTest, MadeFromTheChangeAsWhole) {
    struct Step {
        std::u32string prompt;
        std::u32string line;
        std::size_t first_change;
        int columns;
    };
    constexpr std::size_t none = std::u32string::npos;
    const std::vector<Step> steps = {
        {U"> ", U"12", 0, 10},
        {U"> ", U"12+", 2, 10},
        {U"> ", U"12+e", 3, 10},
        {U"> ", U"12+e\u0301", 4, 10},           // a mark joins the glyph before it
        {U"> ", U"12+e\u0301\u0301", none, 10},  // nothing said to change but the end
        {U"> ", U"1x2+e\u0301", 1, 10},
        {U"> ", U"1x\u4E2D", 2, 10},
        {U"> ", U"1x\u4E2D", none, 1},  // a wide character in one column is a code
        {U"> ", U"1x\u4E2D", none, 10},
        {U"search '1': ", U"1x\u4E2D", none, 10},  // a new prompt
        {U"> ", U"", 0, 10},
        {U"> ", U"\u0301a", 0, 10},  // a mark with nothing to carry it is a code
    };
    PromptedGlyphs kept;
    std::vector<Glyph> before;
    for (const Step& step : steps) {
        const std::string what = encode_utf8(step.prompt + step.line) + " at " +
                                 std::to_string(step.columns) + " columns";
        const std::size_t first_made =
            kept.update(step.prompt, step.line, step.first_change, step.columns);
        const std::vector<Glyph> whole = glyphs_of(step.prompt, step.line, 0, step.columns).glyphs;
        EXPECT_EQ(kept.glyphs(), whole) << what;
        for (std::size_t i = 0; i < std::min({first_made, before.size(), whole.size()}); ++i) {
            EXPECT_EQ(before[i], whole[i]) << what << ", glyph " << i;
        }
        for (std::size_t cursor = 0; cursor <= step.line.size(); ++cursor) {
            EXPECT_EQ(kept.cursor_glyph(cursor),
                      glyphs_of(step.prompt, step.line, cursor, step.columns).cursor)
                << what << ", cursor " << cursor;
        }
        before = whole;
    }
}

// A key typed at the end makes only the glyph it joins or adds.
TEST(PromptedGlyphsTest, AKeyAtTheEndMakesOnlyTheLastGlyphs) {
    PromptedGlyphs kept;
    std::u32string line(1000, U'1');
    (void)kept.update(U"> ", line, 0, 80);
    line += U'2';
    EXPECT_EQ(kept.update(U"> ", line, 1000, 80), 2 + 999);
}

}  // namespace
}  // namespace zorva
