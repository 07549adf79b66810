// SPDX-License-Identifier: MIT
#include "line_editor/screen/terminal_behaviours.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/screen/renderer.h"
#include "line_editor/screen/terminal_ways.h"

namespace zorva {
namespace {

/// A renderer that has drawn "> " and `line` in `window`, the cursor before the line's glyph
/// `cursor`, with `note` under it when there is one.
Renderer drawn(std::u32string_view line, std::size_t cursor, Window window,
               std::u32string_view note = U"") {
    Renderer renderer;
    renderer.start(window);
    if (!note.empty()) renderer.set_note(glyphs_of(note, window.columns));
    (void)renderer.render(glyphs_of(U"> " + std::u32string(line), window.columns), 2 + cursor);
    return renderer;
}

Placement placement_of(ResizeWay way, const Renderer& renderer, Window window) {
    return behaviour_of(way).placements(renderer.held_line(), window, std::nullopt).front();
}

// "> 12345中" fills 9 cells of a row of 10 and the next 中 goes whole to the second row, a
// blank before it. Wrapped again at 11 the blank is a character: 中 still does not fit, and
// the line still ends on the cursor's row, the note's row under it.
TEST(TerminalBehavioursTest, TheCursorAndTheLineEndAreWrappedAlike) {
    const Renderer renderer = drawn(U"12345中中", 9, {8, 10}, U"= 1");
    const HeldLine held = renderer.held_line();
    EXPECT_EQ(rewrapped_cursor(held, 11, true), (Position{1, 2}));
    EXPECT_EQ(rewrapped_rows_below(held, 11), 1);
}

// Each way on one line: "> " and 40 digits drawn at 30 columns (two rows, the cursor at the
// end, in column 12 of the second), on screen rows 2 and 3, narrowed to 20 and to 14.
TEST(TerminalBehavioursTest, EachWayPlacesTheCursorItsWay) {
    struct Case {
        ResizeWay way;
        int columns;
        bool note;
        int rows_above;
        int column;
    };
    const std::vector<Case> cases = {
        {ResizeWay::KeepsRows, 20, false, 1, 12},
        {ResizeWay::Rewraps, 20, false, 2, 2},
        // Three full rows: the cursor waits on the last cell of the third.
        {ResizeWay::RewrapsCountingErased, 14, false, 2, 14},
        // Down by the rows the wrap added, in its column.
        {ResizeWay::KeepsCursorColumn, 20, false, 2, 12},
        {ResizeWay::KeepsCursorColumn, 14, false, 2, 12},
        {ResizeWay::KeepsCursorColumn, 14, true, 3, 12},
        // VS Code's xterm.js cuts the cursor's line, unless the note takes more rows.
        {ResizeWay::CutsCursorLine, 14, false, 1, 12},
        {ResizeWay::CutsCursorLine, 20, true, 1, 12},
        {ResizeWay::CutsCursorLine, 14, true, 3, 12},
    };
    for (const Case& c : cases) {
        const Renderer renderer =
            drawn(std::u32string(40, U'1'), 40, {8, 30}, c.note ? U"= 1111111111111111" : U"");
        const Placement placement = placement_of(c.way, renderer, {8, c.columns});
        EXPECT_EQ(placement.rows_above, c.rows_above)
            << static_cast<int>(c.way) << " at " << c.columns << (c.note ? ", note" : "");
        EXPECT_EQ(placement.column, c.column)
            << static_cast<int>(c.way) << " at " << c.columns << (c.note ? ", note" : "");
    }
}

// Widened, xterm.js takes the cursor up by the rows the wrap took away, above the line's first
// row when it stood near it: the renderer goes down to that row.
TEST(TerminalBehavioursTest, TheCursorCanEndAboveTheLine) {
    Renderer renderer =
        drawn(std::u32string(40, U'1'), 5, {8, 14});  // three rows, cursor on the first
    const Placement placement = placement_of(ResizeWay::KeepsCursorColumn, renderer, {8, 60});
    EXPECT_EQ(placement.rows_above, -2);
    EXPECT_EQ(placement.column, 7);
    const std::string bytes = renderer.resize({8, 60}, {.rows_above = -2, .rows_below = 0}, 1);
    EXPECT_TRUE(bytes.starts_with("\r\x1b[2B\x1b[K")) << ::testing::PrintToString(bytes);
}

// The ways that fit an answer are all that stay possible; the row, known before the resize,
// tells a terminal that keeps its rows from xterm.js moving the cursor down in its column.
TEST(TerminalBehavioursTest, AnswersLeaveTheWaysThatFitThem) {
    Renderer renderer = drawn(std::u32string(40, U'1'), 40, {8, 30});
    renderer.reported({3, 12}, renderer.generation());
    TerminalWays ways;
    const HeldLine held = renderer.held_line();
    // Column 12 at 20 columns: kept, or xterm.js's; one row lower, xterm.js's.
    EXPECT_EQ(ways.read(held, {8, 20}, CursorAnswer{4, 12}).rows_above, 2);
    EXPECT_EQ(ways.read(held, {8, 20}, CursorAnswer{3, 12}).rows_above, 1);
    EXPECT_TRUE(ways.row_would_tell());
    // Where it rewraps, the others go for good: no answer is then read as a rewrap.
    TerminalWays rewrapping;
    EXPECT_EQ(rewrapping.read(held, {8, 20}, CursorAnswer{4, 2}).rows_above, 2);
    EXPECT_FALSE(rewrapping.row_would_tell());
    EXPECT_EQ(rewrapping.read(held, {8, 14}, std::nullopt).rows_above, 2);
    // A terminal that never answers is taken for one that keeps its rows.
    TerminalWays silent;
    EXPECT_EQ(silent.read(held, {8, 14}, std::nullopt).rows_above, 1);
}

// tmux keeps its window's bottom, blank rows included: "> " and 16 digits on rows 1 and 2 of
// four, narrowed to 3 columns, take 6 rows, and the cursor's (cell 5, row 1) goes into the
// history with the row under it. The window's top row is erased whole, from the screen's start,
// so that the history keeps the line's first 3 rows as a line of their own, and the line goes
// on afresh from the cursor's row; widened again, those rows come back above it.
TEST(TerminalBehavioursTest, TheCursorsRowGoneIntoTheHistoryIsShownAfresh) {
    const std::u32string digits = U"1234567890123456";
    Renderer renderer = drawn(digits, 3, {4, 10});
    renderer.treats_resize(ResizeWay::RewrapsCountingErased);
    renderer.reported({1, 5}, renderer.generation());
    const ResizeReading reading = renderer.read_resize({4, 3}, CursorAnswer{0, 2});
    EXPECT_EQ(reading.rows_gone, 2);
    EXPECT_TRUE(renderer.resize({4, 3}, reading, 0).starts_with("\r\x1b[1J\x1b[K"));
    (void)renderer.render(glyphs_of(U"> " + digits, 3), 5);
    const HeldLine held = renderer.held_line();
    EXPECT_EQ(held.detached.size(), 9U);
    EXPECT_EQ(held.shown_from_cell, 3U);
    EXPECT_EQ(rewrapped_cursor(held, 10, true), (Position{1, 2}));
}

// VTE keeps the end of the cursor's line on its screen row, or on the window's bottom row: in a
// window of one row, the line's 8 rows under the cursor's cell (25 of 42, at 2 columns) take
// the cursor down to the line's last row, in its column. Of the ways that fit that answer
// alike, VTE's is taken only where VTE is likely; then the line's first rows are kept apart.
TEST(TerminalBehavioursTest, VteTakesTheCursorDownWithTheLinesEnd) {
    Renderer renderer = drawn(std::u32string(40, U'1'), 23, {8, 30});
    renderer.reported({3, 25}, renderer.generation());
    const Placement placement = placement_of(ResizeWay::Rewraps, renderer, {1, 2});
    EXPECT_EQ(placement.rows_above, 12);
    EXPECT_EQ(placement.rows_gone, 8);
    EXPECT_EQ(placement.row, 0);
    EXPECT_EQ(placement.column, 1);
    EXPECT_EQ(placement_of(ResizeWay::Rewraps, renderer, {8, 20}).rows_gone, 0);

    Renderer unlikely = renderer;
    EXPECT_EQ(unlikely.read_resize({1, 2}, CursorAnswer{0, 1}).rows_gone, 0);
    renderer.likely_treats_resize(ResizeWay::Rewraps);
    const ResizeReading reading = renderer.read_resize({1, 2}, CursorAnswer{0, 1});
    EXPECT_EQ(reading.rows_gone, 8);
    EXPECT_TRUE(renderer.resize({1, 2}, reading, 0).starts_with("\r\x1b[1J\x1b[K"));
    EXPECT_EQ(renderer.held_line().detached.size(), 40U);
}

// xterm.js as VS Code never wraps the cursor's rows again, so the line's rows that went into
// its history stay there as they are. "> " and 16 digits on rows 1 and 2 of four, the cursor on
// cell 15: with its first row gone above the window (the answer on row 0), the top row is cut
// from the history and the whole line drawn afresh there. In a window of one row and two
// columns, only the cursor's row is drawn, so that no row of the line goes into the history.
TEST(TerminalBehavioursTest, XtermJsShowsTheLineAfreshBelowItsHistory) {
    const std::u32string digits = U"1234567890123456";
    Renderer renderer = drawn(digits, 13, {4, 10});
    renderer.treats_resize(ResizeWay::CutsCursorLine);
    renderer.reported({2, 5}, renderer.generation());
    const ResizeReading reading = renderer.read_resize({4, 8}, CursorAnswer{0, 5});
    EXPECT_TRUE(reading.history_stays);
    EXPECT_EQ(renderer.resize({4, 8}, reading, 0), "\r\x1b[1J\x1b[K");
    EXPECT_TRUE(renderer.render(glyphs_of(U"> " + digits, 8), 15).starts_with("> 123456"));

    Renderer tiny = drawn(digits, 13, {4, 10});
    tiny.treats_resize(ResizeWay::CutsCursorLine);
    tiny.reported({2, 5}, tiny.generation());
    const ResizeReading one_row = tiny.read_resize({1, 2}, CursorAnswer{0, 1});
    (void)tiny.resize({1, 2}, one_row, 0);
    EXPECT_EQ(tiny.render(glyphs_of(U"> " + digits, 2), 15).find('>'), std::string::npos);
}

// Where the ways that fit disagree, the line is drawn from the lowest prompt row that one of
// them says, so that it cannot overwrite the rows above it; rows above the window's top are
// all the line's in every way, so there the table's order decides.
TEST(TerminalBehavioursTest, WaysThatDisagreeDrawFromTheLowestRowOnTheScreen) {
    const Renderer renderer = drawn(std::u32string(40, U'1'), 40, {8, 30});
    const HeldLine held = renderer.held_line();
    // Column 12 at 20 columns, the row not known before: kept (1 row up) or xterm.js's (2).
    TerminalWays ways;
    const ResizeReading reading = ways.read(held, {8, 20}, CursorAnswer{7, 12});
    EXPECT_EQ(reading.rows_above, 1);
    EXPECT_FALSE(reading.told);
    // In a window of one row, the cursor's cell (25) at 2 columns: kept, rewrapped (12 rows
    // up) or xterm.js's (21): all go up to the same top row; the rewrap is first.
    const Renderer inside = drawn(std::u32string(40, U'1'), 23, {8, 30});
    TerminalWays tiny;
    EXPECT_EQ(tiny.read(inside.held_line(), {1, 2}, CursorAnswer{0, 1}).rows_above, 12);
}

}  // namespace
}  // namespace zorva
