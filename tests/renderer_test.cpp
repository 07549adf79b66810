// SPDX-License-Identifier: MIT
#include "line_editor/screen/renderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

/// A renderer in a window of `window` that has drawn the prompt "> " and `line`, the cursor
/// at its end.
struct Drawn {
    Renderer renderer;
    Window window;

    Drawn(std::u32string_view line, Window size) : window(size) {
        renderer.start(window);
        (void)draw(line, line.size());
    }

    /// The bytes that show the prompt and `line` with the cursor before its `cursor`th glyph.
    std::string draw(std::u32string_view line, std::size_t cursor) {
        std::vector<Glyph> glyphs = glyphs_of(U"> " + std::u32string(line), window.columns);
        return renderer.render(glyphs, 2 + cursor);
    }
};

// What is written for an edit is what the screen lacks: only the key typed at the end of a
// line; in its middle, the rest of the row or, where fewer bytes do, cells inserted or deleted.
TEST(RendererTest, WritesOnlyWhatChanged) {
    struct Case {
        std::u32string before;
        std::u32string after;
        std::size_t cursor;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {U"12", U"123", 3, "3"},
        {U"12", U"12\u4E2D", 3, "\xe4\xb8\xad"},
        {U"12", U"12e\u0301", 3, "e\xcc\x81"},
        {U"12", U"1", 1, "\x1b[D\x1b[K"},
        {U"1234", U"1x234", 2, "\x1b[3Dx234\x1b[3D"},
        {U"1234", U"1234", 0, "\x1b[4D"},
        {U"1234", U"134", 1, "\x1b[3D\x1b[P"},
        // Where it is cheaper, the rest of the row moves over by inserting a cell.
        {U"123456", U"1x23456", 2, "\x1b[5D\x1b[@x"},
        // On every row the line takes, only what crosses the row's end is written again.
        {U"1234567890123456", U"1x234567890123456", 2,
         "\x1b[A\x1b[5D\x1b[@x\x1b[B\r\x1b[@8\x1b[A\x1b[3C"},
        // Filling the row: the cursor goes on to the next row by a wrap, not a line feed, and
        // the blank that wraps stays, so that no terminal takes the next row for a new line.
        {U"1234567", U"12345678", 8, "8 \x1b[K\r"},
        // A wide character that does not fit goes to the next row, the rest filled with a blank.
        {U"1234567", U"1234567\u4E2D", 8, " \xe4\xb8\xad"},
        // The row that a code goes on to from the row above is changed in place all the same.
        {U"1\U0010FFFF2345", U"1\U0010FFFF2x45", 4, "\x1b[3Dx45\x1b[2D"},
    };
    for (const Case& c : cases) {
        Drawn drawn(c.before, {5, 10});
        EXPECT_EQ(drawn.draw(c.after, c.cursor), c.bytes)
            << encode_utf8(c.before) << " -> " << encode_utf8(c.after);
    }
}

TEST(RendererTest, TheLineEndsOnARowOfItsOwn) {
    Drawn drawn(U"12", {5, 10});
    (void)drawn.draw(U"12", 0);
    EXPECT_EQ(drawn.renderer.finish(), "\x1b[2C\r\n");
}

// After a resize the editor asks the terminal where the cursor is. The column tells a terminal
// that rewraps the line from one that keeps its rows, or else the row against the row reported
// before. The first answer that tells is kept for the answers that could be either.
TEST(RendererTest, TheAnswerAfterAResizeTellsTheKindOfTerminal) {
    struct Read {
        int rows_above;
        bool told;
        bool operator==(const Read&) const = default;
    };
    const auto read = [](Renderer& renderer, Window window, std::optional<CursorAnswer> answer) {
        const ResizeReading reading = renderer.read_resize(window, answer);
        return Read{reading.rows_above, reading.told};
    };
    Drawn drawn(U"1", {5, 10});  // "> 1", the cursor in column 3
    // Rewrapped at 2 columns, "1" goes to the second row; kept, it is cut off.
    EXPECT_EQ(read(drawn.renderer, {5, 2}, std::nullopt), (Read{0, true}));
    // At 2 columns both ways put the cursor in column 1: the line is drawn from the lower of
    // the two prompt rows, that of kept rows, so as not to overwrite the row above.
    EXPECT_EQ(read(drawn.renderer, {5, 2}, CursorAnswer{4, 1}), (Read{0, false}));
    drawn.renderer.reported({2, 3}, drawn.renderer.generation());
    EXPECT_EQ(read(drawn.renderer, {5, 2}, CursorAnswer{2, 1}), (Read{0, false}));
    EXPECT_EQ(read(drawn.renderer, {5, 2}, CursorAnswer{3, 1}), (Read{1, true}));
    // "> 1" fits at 4 columns as at 10: whatever the answer, there is nothing to tell.
    EXPECT_EQ(read(drawn.renderer, {5, 4}, std::nullopt), (Read{0, true}));

    Drawn full(U"12345678", {5, 10});  // "> 12345678" fills the row; the cursor is below it
    // At 4 columns kept rows leave the cursor in column 0, rewrapped ones in column 2.
    EXPECT_EQ(read(full.renderer, {5, 4}, CursorAnswer{4, 2}), (Read{2, true}));
    EXPECT_EQ(read(full.renderer, {5, 2}, CursorAnswer{4, 0}), (Read{5, true}));
    EXPECT_EQ(read(full.renderer, {5, 2}, std::nullopt), (Read{5, true}));
    // The rows that hold the line are erased one by one, from the prompt's to the cursor's, and
    // no row under them: a terminal could keep those as rows of its own. The cursor is saved
    // and restored around them, as a move down would stop uncounted at the window's bottom.
    EXPECT_EQ(
        full.renderer.resize({5, 4}, full.renderer.read_resize({5, 4}, CursorAnswer{4, 2}), 4),
        "\r\x1b[2A\x1b[K\x1b"
        "7\x1b[B\x1b[K\x1b[B\x1b[K\x1b"
        "8");
}

// When the line's first rows went to the terminal's history, the window's top row goes on
// with the line: it is written over, never erased from its first cell, which would unjoin it
// from the rows above, and the next render draws the line from the row that is shown there.
TEST(RendererTest, ALineWhoseFirstRowsLeftTheWindowGoesOnFromItsTop) {
    Drawn drawn(U"1234567890123456", {4, 10});  // "> 12345678" and "90123456", the cursor after
    // At 4 columns the line takes five rows and its cursor is on the last; the window shows
    // only four, so the terminal puts the cursor on its bottom row.
    const ResizeReading rewrapped = drawn.renderer.read_resize({4, 4}, CursorAnswer{3, 2});
    EXPECT_EQ(drawn.renderer.resize({4, 4}, rewrapped, 3),
              "\r\x1b[3A \x1b[K\r\x1b"
              "7\x1b[B\x1b[K\x1b[B\x1b[K\x1b[B\x1b[K\x1b"
              "8");
    drawn.window = {4, 4};
    EXPECT_EQ(drawn.draw(U"1234567890123456", 16), "34567890123456\x1b[K");
}

// The glyphs promised unchanged are neither compared nor laid out again, and the bytes are
// those of a renderer told nothing: typed at the end, edited in the middle of rows that move
// over, with wide characters that move to the next row and codes that break across rows.
TEST(RendererTest, GlyphsPromisedUnchangedGiveTheSameBytes) {
    struct Step {
        std::u32string line;
        std::size_t cursor;
    };
    const std::vector<Step> steps = {
        {U"1234567890123456", 16},
        {U"12345678901234567", 17},
        {U"1x2345678901234567", 2},
        {U"1x23456789\u4E2D01234567", 11},
        {U"1x23456789\u4E2D0123456", 18},
        {U"1x2\u000134567\u4E2D0123456", 4},
        {U"1x2\u0001345678\u4E2D0123456", 10},
        {U"1x2\u00013", 5},
        {U"1x2\u00013e\u0301", 7},
        {U"", 0},
        {U"\u4E2D\u4E2D\u4E2D", 3},
        {U"1\U0010FFFF2345", 6},
        {U"1\U0010FFFF2x45", 4},
    };
    for (const Window window : {Window{5, 10}, Window{3, 7}, Window{30, 1}}) {
        Renderer told_nothing;
        Renderer promised;
        told_nothing.start(window);
        promised.start(window);
        std::vector<Glyph> drawn;
        for (const Step& step : steps) {
            const std::vector<Glyph> glyphs =
                glyphs_of(U"> " + std::u32string(step.line), window.columns);
            std::size_t same = 0;
            while (same < drawn.size() && same < glyphs.size() &&
                   drawn[same].shown == glyphs[same].shown) {
                ++same;
            }
            EXPECT_EQ(promised.render(glyphs, 2 + step.cursor, same),
                      told_nothing.render(glyphs, 2 + step.cursor))
                << window.columns << " columns, " << encode_utf8(step.line);
            drawn = glyphs;
        }
    }
}

// After a start the renderer has drawn nothing, whatever was promised.
TEST(RendererTest, APromiseAfterAStartDrawsTheWholeLine) {
    Drawn drawn(U"12", {5, 10});
    drawn.renderer.start(drawn.window);
    const std::vector<Glyph> glyphs = glyphs_of(U"> 12", drawn.window.columns);
    EXPECT_EQ(drawn.renderer.render(glyphs, glyphs.size(), glyphs.size()), "> 12");
}

}  // namespace
}  // namespace zorva
