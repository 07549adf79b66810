// SPDX-License-Identifier: MIT
#include "line_editor/model/undo_history.h"

#include <string>

#include <gtest/gtest.h>

namespace zorva {
namespace {

/// A line and the changes made to it, each noted as the line editor notes it.
struct Line {
    std::u32string text;
    std::size_t cursor = 0;
    UndoHistory undo;

    void replace(std::size_t begin, std::size_t end, std::u32string_view inserted) {
        undo.record(begin, text.substr(begin, end - begin), inserted.size(), cursor);
        text.replace(begin, end - begin, inserted);
        cursor = begin + inserted.size();
    }

    std::u32string shown() const { return text.substr(0, cursor) + U"|" + text.substr(cursor); }

    std::u32string undone() {
        if (!undo.undo(text, cursor)) return U"<nothing>";
        return shown();
    }
};

TEST(UndoHistoryTest, TakesChangesBackLastFirstWithTheCursorAsItWas) {
    Line line;
    line.replace(0, 0, U"12+34");
    line.cursor = 1;               // a move is no change
    line.replace(1, 4, U"");       // deleted "2+3"
    line.replace(0, 2, U"x=567");  // replaced "14"
    line.cursor = 3;
    line.replace(3, 4, U"5*6");  // "6" became "5*6"
    EXPECT_EQ(line.shown(), U"x=55*6|7");
    EXPECT_EQ(line.undone(), U"x=5|67");
    EXPECT_EQ(line.undone(), U"1|4");
    EXPECT_EQ(line.undone(), U"1|2+34");
    EXPECT_EQ(line.undone(), U"|");
    EXPECT_EQ(line.undone(), U"<nothing>");
}

// Typing goes on in the change that it began, so that one undo takes a whole run of it.
TEST(UndoHistoryTest, TypingExtendsTheChangeItContinues) {
    Line line{U"ab", 1, {}};
    EXPECT_FALSE(line.undo.last_inserted_up_to(1));
    line.replace(1, 1, U"1");
    EXPECT_TRUE(line.undo.last_inserted_up_to(2));
    EXPECT_FALSE(line.undo.last_inserted_up_to(1));
    for (const char32_t c : std::u32string_view(U"23")) {
        line.text.insert(line.cursor++, 1, c);
        line.undo.extend_last();
    }
    EXPECT_TRUE(line.undo.last_inserted_up_to(4));
    line.cursor = 2;
    line.replace(1, 2, U"");  // a deletion inserts nothing, so typing cannot continue it
    EXPECT_FALSE(line.undo.last_inserted_up_to(1));
    EXPECT_EQ(line.undone(), U"a1|23b");
    EXPECT_EQ(line.undone(), U"a|b");
    line.undo.clear();
    EXPECT_EQ(line.undone(), U"<nothing>");
}

}  // namespace
}  // namespace zorva
