// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/model/completion.h"
#include "line_editor/screen/completion_list.h"

namespace zorva {
namespace {

TEST(CompletionTest, TheWordIsTheNameBeforeTheCursor) {
    // `start` is the index where the name before `cursor` begins; when `start` equals the cursor,
    // no name is there.
    struct Case {
        std::u32string line;
        std::size_t cursor;
        std::size_t start;
    };
    const std::vector<Case> cases = {
        {U"sq", 2, 0},       {U"2*sq", 4, 2},  {U"2sq", 3, 1}, {U"x_1", 3, 0},
        {U"_a", 2, 0},       {U"12", 2, 2},    {U"1+", 2, 2},  {U"sqrt(4)", 4, 0},
        {U"ab cd", 5, 3},    {U"ab cd", 2, 0}, {U"", 0, 0},    {U"\u00e9t\u00e9", 3, 3},
        {U"a\u0301b", 3, 2}, {U"abc", 99, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completion_start(c.line, c.cursor), c.start)
            << ::testing::PrintToString(c.line) << " at " << c.cursor;
    }
}

TEST(CompletionTest, MatchesBeginWithTheWordAndAgreeOnTheirCommonStart) {
    const std::vector<std::string> words = {"sqrt", "sin", "PI", "sin", "s\xc3\xa9", "\xff"};
    // The matches come sorted by code point and once each: "sin" is listed twice in the words but
    // appears once.
    EXPECT_EQ(completions_of(U"s", words),
              (std::vector<std::u32string>{U"sin", U"sqrt", U"s\u00e9"}));
    EXPECT_EQ(completions_of(U"S", words), std::vector<std::u32string>{});
    // The empty word matches every word: five, the repeated "sin" counted once.
    EXPECT_EQ(completions_of(U"", words).size(), 5U);
    EXPECT_EQ(common_start({U"asin", U"acos", U"atan"}), U"a");
    EXPECT_EQ(common_start({U"sqrt"}), U"sqrt");
    EXPECT_EQ(common_start({U"sqrt", U"sq"}), U"sq");
    EXPECT_EQ(common_start({U"x", U"y"}), U"");
    // No words at all share only the empty start.
    EXPECT_EQ(common_start({}), U"");
}

// Columns as wide as the widest word and two blanks, as many as fit, read down; every row ends
// with CR LF.
TEST(CompletionListTest, WordsAreLaidOutInColumnsThatFit) {
    const std::vector<std::u32string> words = {U"abs", U"acos", U"asin", U"atan", U"a"};
    // Each column is 6 wide, the widest word being 4 plus 2 blanks, and the last column needs no
    // blanks. So 16 fits 3 columns (6+6+4), and the 5 words read down into 2 rows with trailing
    // blanks dropped.
    EXPECT_EQ(completion_list(words, 80), "abs   acos  asin  atan  a\r\n");
    EXPECT_EQ(completion_list(words, 16),
              "abs   asin  a\r\n"
              "acos  atan\r\n");
    // Below the widest word, as at 4 or 1, the list falls back to one word per row rather than to
    // none.
    EXPECT_EQ(completion_list(words, 4), "abs\r\nacos\r\nasin\r\natan\r\na\r\n");
    EXPECT_EQ(completion_list(words, 1), "abs\r\nacos\r\nasin\r\natan\r\na\r\n");
    EXPECT_EQ(completion_list({}, 80), "");
}

// A wide character counts two columns; a control character is shown as its code, never sent.
TEST(CompletionListTest, WordsAreShownAsTheLineShowsThem) {
    EXPECT_EQ(completion_list({U"x\u4e2d", U"x\x1b[2J", U"xy"}, 80),
              "x\xe4\xb8\xad     x^[[2J  xy\r\n");
}

}  // namespace
}  // namespace zorva
