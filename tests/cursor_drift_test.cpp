// SPDX-License-Identifier: MIT
#include "line_editor/screen/cursor_drift.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace zorva {
namespace {

// A line of 45 cells written at 30 columns, on screen rows 3 and 4, its cursor in column 25 of
// the first row. Rewrapped at 20 columns the cursor's own cell is in the line's second row,
// but a terminal that moves the cursor on as it copies the rows leaves it in the third.
TEST(CursorDriftTest, TheAnswerTellsHowFarTheLineMoved) {
    const WrittenLine line{30, 2, 15, {0, 25}, 3};
    struct Case {
        CursorAnswer answer;
        std::optional<int> rows_above;
    };
    const std::vector<Case> cases = {
        {{5, 8}, 2},             // the rows above kept their count: the line starts on row 3
        {{6, 6}, 1},             // the rows above grew: the cursor was copied but once
        {{5, 5}, std::nullopt},  // its own cell, which no drift explains
        {{9, 8}, std::nullopt},  // below the window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows_above_drifted_cursor(line, 8, 20, c.answer), c.rows_above)
            << c.answer.row << "," << c.answer.column;
    }
}

// A line of 10 cells on screen row 2 with the cursor at its end, rewrapped into the last two
// rows of a window of 6 columns. The row under it, when it holds a note, comes after the
// cursor's and scrolls the window once more, but the terminal leaves the cursor where it put
// it: on the note's row, two rows under the prompt's.
TEST(CursorDriftTest, ARowUnderTheLineScrollsItAwayFromTheCursor) {
    for (const auto& [note_cells, rows_above] : {std::pair{0, 1}, std::pair{3, 2}}) {
        const WrittenLine line{40, 1, 10, {0, 10}, 2, 1, note_cells};
        EXPECT_EQ(rows_above_drifted_cursor(line, 8, 6, {7, 4}), rows_above)
            << note_cells << " cells under the line";
    }
}

// Where the line was on the screen is needed to follow the drift; without it nothing is said.
TEST(CursorDriftTest, NothingIsSaidWithoutTheLinesRow) {
    const WrittenLine line{30, 2, 15, {0, 25}, std::nullopt};
    EXPECT_EQ(rows_above_drifted_cursor(line, 8, 20, {5, 8}), std::nullopt);
}

}  // namespace
}  // namespace zorva
