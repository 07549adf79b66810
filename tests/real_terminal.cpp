// SPDX-License-Identifier: MIT
#include "real_terminal.h"

#include <sstream>
#include <stdexcept>
#include <thread>

#include "kitty_terminal.h"
#include "model_terminal.h"
#include "tmux_terminal.h"
#include "vte_terminal.h"
#include "xtermjs_terminal.h"

namespace zorva::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds every wait in this file: resize throws once it passes, while settled gives up and returns
// the latest snapshot.
constexpr auto patience = std::chrono::seconds(5);

}  // namespace

std::string_view terminal_name(TerminalKind kind) {
    switch (kind) {
        case TerminalKind::Tmux: return "tmux";
        case TerminalKind::Kitty: return "kitty";
        case TerminalKind::Vte: return "vte";
        case TerminalKind::XtermJs: return "xtermjs";
        case TerminalKind::XtermJsReflowCursor: return "xtermjs_reflow_cursor";
        case TerminalKind::RewrappingModel: return "rewrapping_model";
        case TerminalKind::KeepingModel: return "keeping_model";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer,
    // so that a name still prints.
    return "unknown";
}

void PrintTo(TerminalKind kind, std::ostream* out) { *out << terminal_name(kind); }

std::string describe(const TerminalSnapshot& snapshot) {
    std::ostringstream text;
    text << snapshot.size.columns << "x" << snapshot.size.rows << ", cursor at row "
         << snapshot.cursor_row << " column " << snapshot.cursor_column << "\n";
    for (std::size_t row = 0; row < snapshot.rows.size(); ++row) {
        // A cursor row outside the snapshot's rows marks none; for cursor row 2, only the third
        // row is prefixed with ">".
        const char* mark = static_cast<int>(row) == snapshot.cursor_row ? ">" : " ";
        text << mark << "|" << snapshot.rows[row] << "|\n";
    }
    return text.str();
}

void PrintTo(const TerminalSnapshot& snapshot, std::ostream* out) {
    *out << "\n" << describe(snapshot);
}

std::unique_ptr<RealTerminal> RealTerminal::start(TerminalKind kind,
                                                  const std::vector<std::string>& command,
                                                  CellSize size) {
    switch (kind) {
        case TerminalKind::Tmux: return start_tmux(command, size);
        case TerminalKind::Kitty: return start_kitty(command, size);
        case TerminalKind::Vte: return start_vte(command, size);
        case TerminalKind::XtermJs: return start_xtermjs(CursorLineReflow::Off, command, size);
        case TerminalKind::XtermJsReflowCursor:
            return start_xtermjs(CursorLineReflow::On, command, size);
        case TerminalKind::RewrappingModel: return start_model(ResizeMode::Reflow, command, size);
        case TerminalKind::KeepingModel: return start_model(ResizeMode::Truncate, command, size);
    }
    // Reached only for a kind outside the listed enumerators, since each listed one returns above.
    throw std::invalid_argument("no such terminal");
}

void RealTerminal::resize(CellSize size) {
    // The size is requested once, then current_size is polled every 10 ms; a size the terminal
    // never takes ends in runtime_error after five seconds instead of hanging.
    request_size(size);
    const auto deadline = Clock::now() + patience;
    while (current_size() != size) {
        if (Clock::now() > deadline)
            throw std::runtime_error("the terminal did not take the size " +
                                     std::to_string(size.columns) + "x" +
                                     std::to_string(size.rows));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TerminalSnapshot RealTerminal::settled(std::chrono::milliseconds quiet) {
    const auto deadline = Clock::now() + patience;
    // Each pass compares the snapshot taken quiet ago with a new one, so the result is the first
    // one that matched its predecessor.
    TerminalSnapshot last = snapshot();
    for (;;) {
        std::this_thread::sleep_for(quiet);
        TerminalSnapshot now = snapshot();
        // Past the deadline the latest snapshot is returned even if it still changes; with quiet
        // at 50 ms, a screen changing for 200 ms is returned about one quiet interval after it
        // stops.
        if (now == last || Clock::now() > deadline) return now;
        last = std::move(now);
    }
}

}  // namespace zorva::testing
