// SPDX-License-Identifier: MIT
// The note under the line, drawn by the renderer on the screen model.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/screen/renderer.h"
#include "line_editor/text/character_width.h"
#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"
#include "vt_screen.h"

namespace zorva::testing {
namespace {

/// A renderer drawing the prompt "> ", a line and a note on a screen of `rows` by `columns`
/// whose first row holds earlier output.
struct NotedLine {
    VtScreen screen;
    Renderer renderer;
    int columns;

    NotedLine(int rows, int columns_)
        : screen(rows, columns_, ResizeMode::Reflow, &character_width), columns(columns_) {
        screen.write("out\r\n");
        renderer.start({rows, columns});
    }

    void draw(std::u32string_view line, std::u32string_view note) { draw(line, line.size(), note); }
    void draw(std::u32string_view line, std::size_t cursor, std::u32string_view note) {
        renderer.set_note(glyphs_of(note, columns));
        screen.write(renderer.render(glyphs_of(U"> " + std::u32string(line), columns), 2 + cursor));
    }

    /// Whether every written cell of `row` is dimmed.
    bool dimmed(int row) const {
        const int used = static_cast<int>(decode_utf8(screen.row_text(row)).size());
        for (int column = 0; column < used; ++column) {
            if ((screen.attributes(row, column) & vt_dim) == 0) return false;
        }
        return used > 0;
    }
};

TEST(LineNoteTest, ShowsDimmedUnderTheLineWithTheCursorLeftOnTheLine) {
    NotedLine shown(5, 10);
    shown.draw(U"1+2", 1, U"3");
    EXPECT_EQ(shown.screen.rows(), (std::vector<std::string>{"out", "> 1+2", "3", "", ""}));
    EXPECT_TRUE(shown.dimmed(2));
    EXPECT_EQ(shown.screen.attributes(1, 2), 0u);
    EXPECT_EQ(shown.screen.cursor(), (VtScreen::Cursor{1, 3, false}));
    // The line keeps its row to itself: the note is a line of its own.
    EXPECT_FALSE(shown.screen.row_wrapped(1));
}

// The line grows into the note's row and shrinks back: the note goes with its end, and nothing
// of it stays behind.
TEST(LineNoteTest, FollowsTheLinesLastRow) {
    NotedLine shown(6, 10);
    shown.draw(U"1+2", U"3");
    shown.draw(U"1+2+3+4+5+6", U"21");
    EXPECT_EQ(shown.screen.rows(),
              (std::vector<std::string>{"out", "> 1+2+3+4+", "5+6", "21", "", ""}));
    EXPECT_TRUE(shown.screen.row_wrapped(1));
    EXPECT_TRUE(shown.dimmed(3));
    shown.draw(U"1", U"");
    EXPECT_EQ(shown.screen.rows(), (std::vector<std::string>{"out", "> 1", "", "", "", ""}));
    shown.draw(U"12", U"a long note cut at the edge");
    EXPECT_EQ(shown.screen.rows(),
              (std::vector<std::string>{"out", "> 12", "a long no", "", "", ""}));
}

// At the window's bottom the screen scrolls to make the note's row; where the line and the
// note do not both fit, there is no note.
TEST(LineNoteTest, TakesARowOnlyWhereTheLineAndTheNoteFit) {
    NotedLine shown(2, 10);
    shown.draw(U"1+2", U"3");
    EXPECT_EQ(shown.screen.rows(), (std::vector<std::string>{"> 1+2", "3"}));
    EXPECT_EQ(shown.screen.scrollback(), (std::vector<std::string>{"out"}));
    shown.draw(U"1+2+3+4+5+6", U"21");
    EXPECT_EQ(shown.screen.rows(), (std::vector<std::string>{"> 1+2+3+4+", "5+6"}));
    EXPECT_EQ(shown.screen.cursor(), (VtScreen::Cursor{1, 3, false}));
}

// What the program writes after the line lands where the note was, with nothing of it left.
TEST(LineNoteTest, IsErasedWhenTheLineIsLeft) {
    NotedLine shown(5, 10);
    shown.draw(U"1000+2", 2, U"1002");
    shown.screen.write(shown.renderer.finish());
    shown.screen.write("7\r\n");
    EXPECT_EQ(shown.screen.rows(), (std::vector<std::string>{"out", "> 1000+2", "7", "", ""}));
    EXPECT_TRUE(shown.screen.unknown().empty());
}

}  // namespace
}  // namespace zorva::testing
