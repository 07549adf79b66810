// SPDX-License-Identifier: MIT
#include "vt_screen.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zorva::testing {

void PrintTo(const VtScreen::Cursor& cursor, std::ostream* out) {
    *out << "{row " << cursor.row << ", column " << cursor.column
         << (cursor.pending_wrap ? ", pending wrap}" : "}");
}

namespace {

using Cursor = VtScreen::Cursor;

// Widths as a terminal's tables give them, for a few ranges.
int test_width(char32_t c) {
    if (c < 0x20 || c == 0x7F || (c >= 0xDC80 && c <= 0xDCFF)) return -1;
    if ((c >= 0x300 && c <= 0x36F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return 0;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x1F300 && c <= 0x1FAFF)) return 2;
    return 1;
}

VtScreen screen_of(int rows, int columns, ResizeMode mode = ResizeMode::Truncate) {
    return {rows, columns, mode, test_width};
}

// Everything the screen shows: its rows, which of them wrapped, and the cursor.
struct Picture {
    std::vector<std::string> rows;
    std::vector<int> wrapped_rows;
    Cursor cursor;
    bool operator==(const Picture&) const = default;
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << "rows";
    for (const std::string& row : picture.rows) *out << ' ' << ::testing::PrintToString(row);
    *out << ", wrapped " << ::testing::PrintToString(picture.wrapped_rows) << ", cursor "
         << ::testing::PrintToString(picture.cursor);
}

Picture picture_of(const VtScreen& screen) {
    Picture picture{screen.rows(), {}, screen.cursor()};
    for (int row = 0; row < screen.row_count(); ++row) {
        if (screen.row_wrapped(row)) picture.wrapped_rows.push_back(row);
    }
    return picture;
}

std::vector<bool> scrollback_wrapped(const VtScreen& screen) {
    std::vector<bool> wrapped;
    for (std::size_t index = 0; index < screen.scrollback().size(); ++index) {
        wrapped.push_back(screen.scrollback_wrapped(static_cast<int>(index)));
    }
    return wrapped;
}

// Bytes written to a fresh screen, and what it shows then.
struct WriteCase {
    int rows;
    int columns;
    std::string bytes;
    Picture expected;
    std::vector<std::string> unknown = {};
};

void check_writes(const std::vector<WriteCase>& cases) {
    for (const WriteCase& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes));
        VtScreen screen = screen_of(test.rows, test.columns);
        screen.write(test.bytes);
        EXPECT_EQ(picture_of(screen), test.expected);
        EXPECT_EQ(screen.unknown(), test.unknown);
        EXPECT_EQ(screen.scrollback(), std::vector<std::string>{});
    }
}

TEST(VtScreenTest, TheLastColumnWrapsOnlyWhenTheNextCharacterComes) {
    check_writes({
        {2, 5, "abcde", {{"abcde", ""}, {}, {0, 4, true}}},
        {2, 5, "abcdef", {{"abcde", "f"}, {0}, {1, 1}}},
        {2, 5, "abcde\r", {{"abcde", ""}, {}, {0, 0}}},
        {2, 5, "abcde\rX", {{"Xbcde", ""}, {}, {0, 1}}},
        {2, 5, "abcde\n", {{"abcde", ""}, {}, {1, 4}}},
        {2, 5, "abcde\nf", {{"abcde", "    f"}, {}, {1, 4, true}}},
        {2, 5, "abcde\b", {{"abcde", ""}, {}, {0, 3}}},
        {2, 5, "abcde\bx", {{"abcxe", ""}, {}, {0, 4}}},
        {2, 5, "abcde\x1b[Cx", {{"abcdx", ""}, {}, {0, 4, true}}},
        {2, 5, "abcde\x1b[Dx", {{"abcxe", ""}, {}, {0, 4}}},
        {2, 5, "abcde\tx", {{"abcdx", ""}, {}, {0, 4, true}}},
        {2, 5, "abcde\af", {{"abcde", "f"}, {0}, {1, 1}}},
        {2, 5, "abcde\x1b[6nf", {{"abcde", "f"}, {0}, {1, 1}}},
        {2, 5, "\b\bab\b\b\b", {{"ab", ""}, {}, {0, 0}}},
        {2, 12, "a\tb", {{"a       b", ""}, {}, {0, 9}}},
        {2, 12, "a\t\tb", {{"a          b", ""}, {}, {0, 11, true}}},
        {2, 12, "\t\t\t", {{"", ""}, {}, {0, 11}}},
    });
}

TEST(VtScreenTest, AWideCharacterTakesTwoCellsAndWrapsWhole) {
    check_writes({
        {2, 5, "中", {{"中", ""}, {}, {0, 2}}},
        {2, 5, "\U0001F44Dx", {{"\U0001F44Dx", ""}, {}, {0, 3}}},
        {2, 5, "abc中", {{"abc中", ""}, {}, {0, 4, true}}},
        {2, 5, "abc中x", {{"abc中", "x"}, {0}, {1, 1}}},
        // At the last column it wraps first, leaving that cell blank.
        {2, 5, "abcd中", {{"abcd", "中"}, {0}, {1, 2}}},
        {2, 5, "abcde中", {{"abcde", "中"}, {0}, {1, 2}}},
        // Half a wide character overwritten blanks the other half.
        {2, 5, "中文\rx", {{"x 文", ""}, {}, {0, 1}}},
        {2, 5, "中文\r\x1b[Cx", {{" x文", ""}, {}, {0, 2}}},
        {2, 5, "中文\r\x1b[C一", {{" 一", ""}, {}, {0, 3}}},
        {2, 5, "a中b\r\x1b[C文", {{"a文b", ""}, {}, {0, 3}}},
        // A window of one column cannot show one at all.
        {2, 1, "中a", {{"a", ""}, {}, {0, 0, true}}, {"中"}},
    });
}

TEST(VtScreenTest, AZeroWidthMarkJoinsTheCharacterBeforeTheCursor) {
    check_writes({
        {2, 5, "e\u0301", {{"e\u0301", ""}, {}, {0, 1}}},
        {2, 5, "中\u0301x", {{"中\u0301x", ""}, {}, {0, 3}}},
        {2, 5, "\U0001F468\u200D\U0001F469", {{"\U0001F468\u200D\U0001F469", ""}, {}, {0, 4}}},
        // With the wrap pending, the character written last is under the cursor.
        {2, 5, "abcde\u0301", {{"abcde\u0301", ""}, {}, {0, 4, true}}},
        {2, 5, "abc中\uFE0F", {{"abc中\uFE0F", ""}, {}, {0, 4, true}}},
        // At the start of a row that a wrap began, it is the last character of the row above.
        {2, 5, "abcdef\b\u0301", {{"abcde\u0301", "f"}, {0}, {1, 0}}},
        {2, 5, "abcd中\r\u0301", {{"abcd\u0301", "中"}, {0}, {1, 0}}},
        // On a blank cell it is a mark on a space.
        {2, 5, "\x1b[2C\u0301", {{"  \u0301", ""}, {}, {0, 2}}},
        // At the start of a line there is nothing to join.
        {2, 5, "\u0301", {{"", ""}, {}, {0, 0}}, {"\u0301"}},
        {2, 5, "ab\r\n\u0301", {{"ab", ""}, {}, {1, 0}}, {"\u0301"}},
    });
}

TEST(VtScreenTest, CursorMotionsStopAtTheEdgesWithoutScrolling) {
    const std::string middle = "\x1b[B\x1b[2C";
    const std::vector<std::string> blank = {"", "", ""};
    check_writes({
        {3, 5, middle, {blank, {}, {1, 2}}},
        {3, 5, middle + "\x1b[A", {blank, {}, {0, 2}}},
        {3, 5, middle + "\x1b[5A", {blank, {}, {0, 2}}},
        {3, 5, middle + "\x1b[B", {blank, {}, {2, 2}}},
        {3, 5, middle + "\x1b[9B", {blank, {}, {2, 2}}},
        {3, 5, middle + "\x1b[99999999999B", {blank, {}, {2, 2}}},
        {3, 5, middle + "\x1b[0C", {blank, {}, {1, 3}}},
        {3, 5, middle + "\x1b[2C", {blank, {}, {1, 4}}},
        {3, 5, middle + "\x1b[99C", {blank, {}, {1, 4}}},
        {3, 5, middle + "\x1b[D", {blank, {}, {1, 1}}},
        {3, 5, middle + "\x1b[9D", {blank, {}, {1, 0}}},
    });
}

TEST(VtScreenTest, CellsAreInsertedAndDeletedAtTheCursor) {
    check_writes({
        {2, 6, "abcd\r\x1b[C\x1b[2@", {{"a  bcd", ""}, {}, {0, 1}}},
        // What moves past the row's end is lost, a wide character whole.
        {2, 6, "abcdef\r\x1b[@", {{" abcde", ""}, {}, {0, 0}}},
        {2, 6, "abcd中\r\x1b[@", {{" abcd", ""}, {}, {0, 0}}},
        {2, 6, "abcd\r\x1b[C\x1b[2P", {{"ad", ""}, {}, {0, 1}}},
        {2, 6, "abcd\r\x1b[C\x1b[9P", {{"a", ""}, {}, {0, 1}}},
        // A wide character cut by either is blanked whole.
        {2, 6, "a中b\r\x1b[2C\x1b[@", {{"a   b", ""}, {}, {0, 2}}},
        {2, 6, "中bc\r\x1b[C\x1b[P", {{" bc", ""}, {}, {0, 1}}},
    });
}

TEST(VtScreenTest, ErasingInTheLineAndTheDisplay) {
    // Three rows wrapped into one line, the cursor on the 'h'.
    const std::string line = "abcdefghijklmn\x1b[A\x1b[2D";
    check_writes({
        {3, 5, line, {{"abcde", "fghij", "klmn"}, {0, 1}, {1, 2}}},
        {3, 5, line + "\x1b[K", {{"abcde", "fg", "klmn"}, {0}, {1, 2}}},
        {3, 5, line + "\x1b[0K", {{"abcde", "fg", "klmn"}, {0}, {1, 2}}},
        {3, 5, line + "\x1b[1K", {{"abcde", "   ij", "klmn"}, {0, 1}, {1, 2}}},
        {3, 5, line + "\x1b[2K", {{"abcde", "", "klmn"}, {0}, {1, 2}}},
        {3, 5, line + "\x1b[J", {{"abcde", "fg", ""}, {0}, {1, 2}}},
        {3, 5, line + "\x1b[0J", {{"abcde", "fg", ""}, {0}, {1, 2}}},
        {3, 5, line + "\x1b[1J", {{"", "   ij", "klmn"}, {1}, {1, 2}}},
        {3, 5, line + "\x1b[2J", {{"", "", ""}, {}, {1, 2}}},
        // An erase that cuts a wide character blanks all of it.
        {3, 5, "中文\r\x1b[C\x1b[K", {{"", "", ""}, {}, {0, 1}}},
        {3, 5, "中文\x1b[2D\x1b[1K", {{"", "", ""}, {}, {0, 2}}},
        // Erasing ends a pending wrap.
        {3, 5, "abcde\x1b[1Kx", {{"    x", "", ""}, {}, {0, 4, true}}},
    });
}

TEST(VtScreenTest, TheBottomRowScrollsIntoTheScrollback) {
    struct ScrollCase {
        int rows;
        int columns;
        std::string bytes;
        Picture expected;
        std::vector<std::string> scrollback;
        std::vector<bool> scrollback_wrapped;
    };
    const ScrollCase cases[] = {
        {3, 4, "1\r\n2\r\n3", {{"1", "2", "3"}, {}, {2, 1}}, {}, {}},
        {3, 4, "1\r\n2\r\n3\n", {{"2", "3", ""}, {}, {2, 1}}, {"1"}, {false}},
        {2, 3, "abcdefgh", {{"def", "gh"}, {0}, {1, 2}}, {"abc"}, {true}},
        {2, 3, "abcdefgh\n", {{"gh", ""}, {}, {1, 2}}, {"abc", "def"}, {true, true}},
        {2, 3, "ab\n\n\r中\n", {{"中", ""}, {}, {1, 2}}, {"ab", ""}, {false, false}},
    };
    for (const ScrollCase& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes));
        VtScreen screen = screen_of(test.rows, test.columns);
        screen.write(test.bytes);
        EXPECT_EQ(picture_of(screen), test.expected);
        EXPECT_EQ(screen.scrollback(), test.scrollback);
        EXPECT_EQ(scrollback_wrapped(screen), test.scrollback_wrapped);
    }
}

TEST(VtScreenTest, APositionReportIsOneBasedAndNamesTheLastColumnWhileTheWrapIsPending) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1b[6n", "\x1b[1;1R"},
        {"ab\n\x1b[6n", "\x1b[2;3R"},
        {"abcd\x1b[6n", "\x1b[1;5R"},
        {"abcde\x1b[6n", "\x1b[1;5R"},
        {"abcdef\x1b[6n", "\x1b[2;2R"},
        {"\x1b[6n\x1b[9B\x1b[9C\x1b[6n", "\x1b[1;1R\x1b[3;5R"},
        {"\x1b[6n\x1b[c", "\x1b[1;1R\x1b[?1;2c"},
    };
    for (const auto& [bytes, reply] : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        VtScreen screen = screen_of(3, 5);
        screen.write(bytes);
        EXPECT_EQ(screen.take_replies(), reply);
        EXPECT_EQ(screen.take_replies(), "");
        EXPECT_EQ(screen.unknown(), std::vector<std::string>{});
    }
}

// ESC 7 saves the cursor, and ESC 8 takes it back there, pending wrap and all.
TEST(VtScreenTest, TheCursorIsSavedAndRestored) {
    check_writes({
        {2,
         5,
         "ab\x1b"
         "7\r\ncd\x1b"
         "8x",
         {{"abx", "cd"}, {}, {0, 3}}},
        {2,
         5,
         "abcde\x1b"
         "7\r\x1b"
         "8f",
         {{"abcde", "f"}, {0}, {1, 1}}},
    });
}

TEST(VtScreenTest, WhatItCannotActOnIsKeptAsWritten) {
    check_writes({
        {2, 5, "a\x01\x7f\x1b\x1b[C", {{"a", ""}, {}, {0, 2}}, {"\x01", "\x7f", "\x1b"}},
        {2, 5, "a\xff\xe4\xb8x", {{"ax", ""}, {}, {0, 2}}, {"\xff", "\xe4", "\xb8"}},
        {2, 5, "\xed\xa0\x80", {{"", ""}, {}, {0, 0}}, {"\xed", "\xa0", "\x80"}},
        {2,
         5,
         "\x1b[?25l\x1b[1;2H\x1b[2;3A\x1b[1:2A\x1b[3K\x1b[5n\x1b[2 q",
         {{"", ""}, {}, {0, 0}},
         {"\x1b[?25l", "\x1b[1;2H", "\x1b[2;3A", "\x1b[1:2A", "\x1b[3K", "\x1b[5n", "\x1b[2 q"}},
        {2, 5, "\x1b=\x1b(B\x1b#8", {{"", ""}, {}, {0, 0}}, {"\x1b=", "\x1b(B", "\x1b#8"}},
        // A sequence that a character breaks off ends there; the character is acted on.
        {2, 5, "\x1b[1\nx", {{"", "x"}, {}, {1, 1}}, {"\x1b[1"}},
        {2, 5, "\x1b[2中", {{"中", ""}, {}, {0, 2}}, {"\x1b[2"}},
        {2, 5, "\x1b(\x1b[C", {{"", ""}, {}, {0, 1}}, {"\x1b("}},
    });
}

TEST(VtScreenTest, SequencesAndCharactersMayBeSplitBetweenWrites) {
    const std::vector<std::pair<std::vector<std::string>, Picture>> cases = {
        {{"\xe4\xb8", "\xad"}, {{"中"}, {}, {0, 2}}},
        {{"\xf0", "\x9f\x91", "\x8d"}, {{"\U0001F44D"}, {}, {0, 2}}},
        {{"\x1b", "[", "2", "C", "x"}, {{"  x"}, {}, {0, 3}}},
        {{"e", "\xcc", "\x81"}, {{"e\u0301"}, {}, {0, 1}}},
    };
    for (const auto& [writes, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(writes));
        VtScreen screen = screen_of(1, 5);
        for (const std::string& bytes : writes) screen.write(bytes);
        EXPECT_EQ(picture_of(screen), expected);
        EXPECT_EQ(screen.unknown(), std::vector<std::string>{});
    }
}

// Bytes written to a screen, then its window resized once or more.
struct ResizeCase {
    int rows;
    int columns;
    std::string bytes;
    std::vector<std::pair<int, int>> sizes;
    Picture expected;
    std::vector<std::string> scrollback = {};
    std::vector<bool> scrollback_wrapped = {};
};

void check_resizes(ResizeMode mode, const std::vector<ResizeCase>& cases) {
    for (const ResizeCase& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes) + " resized to " +
                     ::testing::PrintToString(test.sizes));
        VtScreen screen = screen_of(test.rows, test.columns, mode);
        screen.write(test.bytes);
        for (const auto& [rows, columns] : test.sizes) screen.resize(rows, columns);
        EXPECT_EQ(picture_of(screen), test.expected);
        EXPECT_EQ(screen.row_count(), test.sizes.back().first);
        EXPECT_EQ(screen.column_count(), test.sizes.back().second);
        EXPECT_EQ(screen.scrollback(), test.scrollback);
        EXPECT_EQ(scrollback_wrapped(screen), test.scrollback_wrapped);
    }
}

// A line of ten wrapped at six columns, the cursor on its 'h'.
const std::string wrapped_line = "abcdefghij\x1b[3D";

TEST(VtScreenTest, ATruncatingResizeCutsOrPadsEveryRow) {
    check_resizes(ResizeMode::Truncate,
                  {
                      {3, 6, wrapped_line, {{3, 4}}, {{"abcd", "ghij", ""}, {0}, {1, 1}}},
                      {3, 6, wrapped_line, {{3, 8}}, {{"abcdef", "ghij", ""}, {0}, {1, 1}}},
                      {3, 6, wrapped_line, {{3, 4}, {3, 8}}, {{"abcd", "ghij", ""}, {0}, {1, 1}}},
                      {3, 6, wrapped_line, {{3, 1}}, {{"a", "g", ""}, {0}, {1, 0}}},
                      {3, 6, wrapped_line, {{2, 6}}, {{"abcdef", "ghij"}, {0}, {1, 1}}},
                      {3, 6, wrapped_line, {{4, 6}}, {{"abcdef", "ghij", "", ""}, {0}, {1, 1}}},
                      // The cursor's row stays; rows above it leave into the scrollback.
                      {3, 6, wrapped_line, {{1, 6}}, {{"ghij"}, {}, {0, 1}}, {"abcdef"}, {true}},
                      {3, 6, "ab\x1b[A", {{1, 6}}, {{"ab"}, {}, {0, 2}}},
                      // The cursor's column is clamped, and a pending wrap forgotten.
                      {3, 6, "abcdef", {{3, 4}}, {{"abcd", "", ""}, {}, {0, 3}}},
                      {3, 6, "abcdef", {{3, 8}}, {{"abcdef", "", ""}, {}, {0, 5}}},
                      // A wide character cut in half is blanked.
                      {3, 6, "ab中\r", {{3, 3}}, {{"ab", "", ""}, {}, {0, 0}}},
                      {3, 6, "ab中\r", {{3, 4}}, {{"ab中", "", ""}, {}, {0, 0}}},
                  });
}

// As tmux does it: the window shows the last rows, blank ones too, and the rows above go into
// the scrollback; a cursor past the cells written in its row goes to the end of its line.
TEST(VtScreenTest, AReflowingResizeWrapsEachLineAgainAndTheCursorKeepsItsCell) {
    check_resizes(
        ResizeMode::Reflow,
        {
            {3, 6, wrapped_line, {{3, 4}}, {{"efgh", "ij", ""}, {0}, {0, 3}}, {"abcd"}, {true}},
            {3, 6, wrapped_line, {{3, 12}}, {{"abcdefghij", "", ""}, {}, {0, 7}}},
            {3, 6, wrapped_line, {{3, 4}, {3, 6}}, {{"abcdef", "ghij", ""}, {0}, {1, 1}}},
            {3,
             6,
             wrapped_line,
             {{3, 12}, {3, 6}},
             {{"ghij", "", ""}, {}, {0, 1}},
             {"abcdef"},
             {true}},
            // A shorter window drops the rows below the cursor's first.
            {3,
             6,
             wrapped_line,
             {{2, 3}},
             {{"ghi", "j"}, {0}, {0, 1}},
             {"abc", "def"},
             {true, true}},
            {3,
             6,
             "abcdefghij",
             {{2, 3}},
             {{"ghi", "j"}, {0}, {1, 1}},
             {"abc", "def"},
             {true, true}},
            // Blanks never written go, and a cursor on them goes to the line's end.
            {3, 6, "ab\x1b[3C", {{3, 3}}, {{"ab", "", ""}, {}, {0, 2}}},
            {3, 6, "ab\x1b[3C\r", {{3, 3}}, {{"ab", "", ""}, {}, {0, 0}}},
            // With the wrap pending the cursor goes past the character written last.
            {3, 5, "abcde", {{3, 8}}, {{"abcde", "", ""}, {}, {0, 5}}},
            {3, 5, "abcde", {{3, 3}}, {{"de", "", ""}, {}, {0, 2}}, {"abc"}, {true}},
            // The blank that a wide character left at a row's end goes; the character wraps
            // whole again where it does not fit.
            {3, 5, "abcd中x", {{3, 8}}, {{"abcd中x", "", ""}, {}, {0, 7}}},
            {3, 5, "abcd中x", {{3, 3}}, {{"d中", "x", ""}, {0}, {1, 1}}, {"abc"}, {true}},
            {3, 5, "abcd中x", {{3, 6}}, {{"abcd中", "x", ""}, {0}, {1, 1}}},
            {3, 5, "abcd中x", {{3, 8}, {3, 5}}, {{"中x", "", ""}, {}, {0, 3}}, {"abcd"}, {true}},
            {3, 6, "ab中", {{3, 3}}, {{"中", "", ""}, {}, {0, 2}}, {"ab"}, {true}},
            {2, 4, "中", {{3, 1}}, {{"", "", ""}, {}, {0, 0, true}}, {""}, {true}},
            // Lines that did not wrap stay apart; marks go with their character.
            {3, 4, "ab\r\ncd", {{3, 8}}, {{"ab", "cd", ""}, {}, {1, 2}}},
            {3,
             6,
             "abcdef\r\nxy",
             {{3, 2}},
             {{"ef", "xy", ""}, {}, {1, 1, true}},
             {"ab", "cd"},
             {true, true}},
            {2, 4, "abce\u0301fg", {{2, 3}}, {{"abc", "e\u0301fg"}, {0}, {1, 2, true}}},
        });
}

TEST(VtScreenTest, AReflowingResizeTakesRowsBackFromTheScrollback) {
    VtScreen screen = screen_of(2, 3, ResizeMode::Reflow);
    screen.write("abcdefgh");
    screen.resize(2, 8);
    EXPECT_EQ(picture_of(screen), (Picture{{"abcdefgh", ""}, {}, {0, 7, true}}));
    EXPECT_EQ(screen.scrollback(), std::vector<std::string>{});
    EXPECT_EQ(scrollback_wrapped(screen), std::vector<bool>{});
}

}  // namespace
}  // namespace zorva::testing
