// SPDX-License-Identifier: MIT
// Each row of the renderer's table of terminal behaviours against the terminal it stands for:
// random lines drawn by the renderer in the real terminal, with and without a note under them,
// the window resized at random, and after every resize the row's placements compared with
// where the terminal put the cursor and the prompt's first row.
#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/screen/renderer.h"
#include "line_editor/screen/terminal_behaviours.h"
#include "piped_terminal.h"

namespace zorva::testing {
namespace {

constexpr unsigned first_seed = 20270301;
constexpr int session_count = 6;
constexpr int resizes_per_session = 12;

/// A row of the table and the terminal in the tests that treats a resize its way; in windows
/// of 6 to 9 rows and 12 to 40 columns, the first, when `tiny`, of 1 to 3 rows and
/// 2 to 8 columns, where the line's rows under the cursor no longer fit under it.
struct RowOnTerminal {
    ResizeWay way;
    TerminalKind terminal;
    bool tiny = false;
};

void PrintTo(const RowOnTerminal& row, std::ostream* out) {
    *out << terminal_name(row.terminal) << (row.tiny ? " in tiny windows" : "");
}

std::string test_name(const ::testing::TestParamInfo<RowOnTerminal>& info) {
    return std::string(terminal_name(info.param.terminal)) + (info.param.tiny ? "_tiny" : "");
}

const std::vector<RowOnTerminal> rows_on_terminals{
    {ResizeWay::RewrapsCountingErased, TerminalKind::Tmux},
    {ResizeWay::Rewraps, TerminalKind::Vte},
    {ResizeWay::Rewraps, TerminalKind::Vte, true},
    {ResizeWay::DriftsCursor, TerminalKind::Kitty},
    {ResizeWay::KeepsRows, TerminalKind::KeepingModel},
    {ResizeWay::KeepsCursorColumn, TerminalKind::XtermJsReflowCursor},
    {ResizeWay::CutsCursorLine, TerminalKind::XtermJs},
};

/// A random line of digits and operators, now and then a wide character or a combining mark.
std::u32string random_line(std::mt19937& random) {
    static const std::u32string plain = U"0123456789+*";
    std::u32string line;
    const int length = 3 + static_cast<int>(random() % 26);
    for (int n = 0; n < length; ++n) {
        const unsigned pick = random() % 20;
        if (pick == 0) {
            line += U'\uff13';
        } else if (pick == 1) {
            line += U"e\u0301";
        } else {
            line += plain[random() % plain.size()];
        }
    }
    return line;
}

/// The text of the line's cells that every way leaves on the prompt's first row: as many as
/// fit in the narrower of the two widths.
std::string first_row_text(const HeldLine& held, int columns) {
    const int room = std::min(held.written.columns, columns);
    std::string text;
    int cells = 0;
    for (const Glyph& glyph : held.cells) {
        if (cells + glyph.width > room) break;
        cells += glyph.width;
        text += glyph.shown;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

/// The text of the line's row `row` once wrapped at `columns`.
std::string row_text(const HeldLine& held, int columns, int row) {
    const ScreenLayout layout = lay_out(held.cells, columns);
    std::string text;
    for (std::size_t i = 0; i < held.cells.size(); ++i) {
        if (layout.starts[i].row == row) text += held.cells[i].shown;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

/// The terminal's screen once it has taken what was written.
TerminalSnapshot settled(PipedTerminal& piped) {
    return piped.terminal().settled(std::chrono::milliseconds(80));
}

class TerminalTableTest : public ::testing::TestWithParam<RowOnTerminal> {
protected:
    /// A session on a fresh terminal; false when the terminal cannot be had.
    bool run(unsigned seed) {
        std::mt19937 random(seed);
        Window window{8, 30};
        std::unique_ptr<PipedTerminal> piped;
        try {
            piped = std::make_unique<PipedTerminal>(GetParam().terminal,
                                                    CellSize{window.columns, window.rows});
        } catch (const TerminalUnavailable& why) {
            unavailable_ = why.what();
            return false;
        }
        piped->write("earlier output\r\n");
        Renderer renderer;
        renderer.treats_resize(GetParam().way);
        renderer.start(window);
        const std::u32string line = U"> " + random_line(random);
        const std::size_t cursor = 2 + random() % (line.size() - 1);
        if (random() % 2 == 0) renderer.set_note(glyphs_of(U"= 12345678901234567", 80));
        for (int step = 0; step < resizes_per_session; ++step) {
            piped->write(renderer.render(glyphs_of(line, window.columns), cursor));
            TerminalSnapshot before = settled(*piped);
            renderer.reported({before.cursor_row, before.cursor_column}, renderer.generation());
            const HeldLine held = renderer.held_line();
            Window next = window;
            while (next.columns == window.columns) {
                // The line and the note fit in the window, their rows all on the screen.
                next = GetParam().tiny && step == 0 ? Window{1 + static_cast<int>(random() % 3),
                                                             2 + static_cast<int>(random() % 7)}
                                                    : Window{6 + static_cast<int>(random() % 4),
                                                             12 + static_cast<int>(random() % 29)};
            }
            piped->terminal().resize({next.columns, next.rows});
            const TerminalSnapshot after = settled(*piped);
            const CursorAnswer answer{after.cursor_row,
                                      std::min(after.cursor_column, next.columns - 1)};
            // tmux puts the cursor at the top left where it loses track of the line, which
            // no row follows: the session ends there.
            if (GetParam().way == ResizeWay::RewrapsCountingErased && answer.row == 0 &&
                answer.column == 0)
                return true;
            // A check that fails leaves the renderer drawing where the line is not: the session
            // ends there.
            if (!check(held, next, answer, after, seed, step)) return true;
            window = next;
            piped->write(renderer.resize(window, renderer.read_resize(window, answer), answer.row));
            ++checked_;
        }
        return true;
    }

    /// Whether one of the row's placements puts the cursor where the terminal did, and the
    /// prompt's first row where the line's first cells are.
    static bool check(const HeldLine& held, Window window, CursorAnswer answer,
                      const TerminalSnapshot& after, unsigned seed, int step) {
        const std::vector<Placement> placements =
            behaviour_of(GetParam().way).placements(held, window, answer);
        const std::string first_row = first_row_text(held, window.columns);
        for (const Placement& placement : placements) {
            const bool column =
                placement.column == answer.column ||
                (placement.column == window.columns && answer.column == window.columns - 1);
            const int prompt_row = answer.row - placement.rows_above - placement.rows_gone;
            // A prompt's row that went into the history is not looked for there; the line's
            // row that the window's top row shows is.
            const int top_row = -prompt_row;
            const bool row =
                prompt_row < 0
                    ? top_row > lay_out(held.cells, window.columns).end.row ||
                          after.rows.front().starts_with(row_text(held, window.columns, top_row))
                    : after.rows[static_cast<std::size_t>(prompt_row)].starts_with(first_row);
            if (column && row) return true;
        }
        std::ostringstream placed;
        for (const Placement& placement : placements) {
            placed << " (" << placement.rows_above << " rows above, column " << placement.column
                   << ")";
        }
        ADD_FAILURE() << "seed " << seed << ", resize " << step << " to " << window.rows << "x"
                      << window.columns << ": the row says" << placed.str()
                      << "; the first row starts \"" << first_row << "\"; "
                      << terminal_name(GetParam().terminal) << ":\n"
                      << describe(after);
        return false;
    }

    std::string unavailable_;
    int checked_ = 0;
};

TEST_P(TerminalTableTest, EachRowPlacesTheCursorAsItsTerminalDoes) {
    for (int session = 0; session < session_count; ++session) {
        if (!run(first_seed + static_cast<unsigned>(session))) {
            GTEST_SKIP() << terminal_name(GetParam().terminal) << ": " << unavailable_;
        }
    }
    RecordProperty("resizes", checked_);
}

INSTANTIATE_TEST_SUITE_P(Rows, TerminalTableTest, ::testing::ValuesIn(rows_on_terminals),
                         test_name);

}  // namespace
}  // namespace zorva::testing
