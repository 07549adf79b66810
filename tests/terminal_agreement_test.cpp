// SPDX-License-Identifier: MIT
// The model of a terminal's screen that the line editor's tests draw on, against real
// terminals: the bytes the line editor writes through random sessions at the prompt, and the
// resizes, given to both, and after every step the same rows and the same cursor on each.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/text/character_width.h"
#include "piped_terminal.h"
#include "prompt_session.h"
#include "vt_screen.h"

namespace zorva::testing {
namespace {

constexpr unsigned first_seed = 20270101;
constexpr int session_count = 50;
constexpr int steps_per_session = 60;

/// The steps of a random prompt session, as the property test draws them on the model.
std::vector<SessionStep> session_steps(unsigned seed) {
    PromptSession session(ResizeMode::Reflow, seed);
    for (int n = 0; n < steps_per_session; ++n) session.step();
    return session.steps();
}

TerminalSnapshot snapshot_of(const VtScreen& screen) {
    TerminalSnapshot snapshot;
    snapshot.rows = screen.rows();
    snapshot.cursor_row = screen.cursor().row;
    // A terminal keeps the cursor past the last column while the wrap is pending.
    snapshot.cursor_column = screen.cursor().column + (screen.cursor().pending_wrap ? 1 : 0);
    snapshot.size = {screen.column_count(), screen.row_count()};
    return snapshot;
}

/// The terminal's screen once it shows `expected`, or once it stops changing.
TerminalSnapshot shown(RealTerminal& terminal, const TerminalSnapshot& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < deadline) {
        TerminalSnapshot now = terminal.snapshot();
        if (now == expected) return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return terminal.settled();
}

std::string steps_before(const std::vector<SessionStep>& steps, std::size_t end) {
    std::string text;
    for (std::size_t i = end > 8 ? end - 8 : 0; i < end; ++i) {
        const SessionStep& step = steps[i];
        text += "  " + step.what + ": ";
        text += step.resize
                    ? std::to_string(step.resize->rows) + "x" + std::to_string(step.resize->columns)
                    : ::testing::PrintToString(step.bytes);
        text += "\n";
    }
    return text;
}

class TerminalAgreementTest : public ::testing::TestWithParam<TerminalKind> {
protected:
    /// Replays `session` on the terminal and the model; false when a terminal could not start.
    bool replay(unsigned seed, const std::vector<SessionStep>& steps) {
        constexpr ScreenSize start = PromptSession::first_size;
        std::unique_ptr<PipedTerminal> piped;
        try {
            piped =
                std::make_unique<PipedTerminal>(GetParam(), CellSize{start.columns, start.rows});
        } catch (const TerminalUnavailable& why) {
            unavailable_ = why.what();
            return false;
        }
        VtScreen model(start.rows, start.columns, ResizeMode::Reflow, &character_width);
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const SessionStep& step = steps[index];
            // In a window of one column tmux keeps a wide character whole, wider than the
            // window, which the model does not follow: the session is compared up to there.
            if (step.resize && step.resize->columns < 2) break;
            if (step.resize) {
                model.resize(step.resize->rows, step.resize->columns);
                // Where tmux parts a line in its rewrap, the cursor may stand past the
                // window's edge, which the model does not follow: compared up to there.
                if (model.lost_track()) break;
                piped->terminal().resize({step.resize->columns, step.resize->rows});
            } else {
                model.write(step.bytes);
                model.take_replies();
                piped->write(step.bytes);
            }
            const TerminalSnapshot expected = snapshot_of(model);
            const TerminalSnapshot actual = shown(piped->terminal(), expected);
            if (actual != expected) {
                ADD_FAILURE() << "seed " << seed << ", step " << index << "\nsteps:\n"
                              << steps_before(steps, index + 1) << "model:\n"
                              << describe(expected) << terminal_name(GetParam()) << ":\n"
                              << describe(actual);
                return true;
            }
        }
        return true;
    }

    std::string unavailable_;
};

TEST_P(TerminalAgreementTest, TheModelShowsWhatTheTerminalShows) {
    for (int run = 0; run < session_count; ++run) {
        const unsigned seed = first_seed + static_cast<unsigned>(run);
        if (!replay(seed, session_steps(seed)))
            GTEST_SKIP() << terminal_name(GetParam()) << ": " << unavailable_;
    }
}

// tmux only: kitty 0.26 rewraps in ways of its own, which the model does not follow. A
// shorter window sends fewer rows into its scrollback, a taller one takes none back, a line
// rewrapped may leave the cursor a cell short of where it was, and a line parted by a whole-row
// erase may be joined again.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalAgreementTest, ::testing::Values(TerminalKind::Tmux),
                         [](const auto& info) { return std::string(terminal_name(info.param)); });

}  // namespace
}  // namespace zorva::testing
