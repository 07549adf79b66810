// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::testing {

/// A terminal emulator that the prompt is checked on.
enum class TerminalKind {
    Tmux,                 // a detached tmux session on a private server
    Kitty,                // kitty on a private X display of Xvfb
    Vte,                  // VTE in a GTK window on a private X display of Xvfb
    XtermJs,              // xterm.js as VS Code sets it up, its cursor's line not wrapped again
    XtermJsReflowCursor,  // the same, wrapping the cursor's line again too
    RewrappingModel,      // the test support's model of a screen, wrapping lines again on a resize
    KeepingModel,         // the same, keeping its rows on a resize as xterm does
};

std::string_view terminal_name(TerminalKind kind);
/// For GoogleTest's messages.
void PrintTo(TerminalKind kind, std::ostream* out);

/// The size of a window in character cells.
struct CellSize {
    int columns = 80;
    int rows = 24;
    bool operator==(const CellSize&) const = default;
};

/// What a terminal's window shows at one moment.
struct TerminalSnapshot {
    std::vector<std::string> rows;  // each row's text as UTF-8, trailing blanks trimmed
    int cursor_row = 0;             // 0-based
    int cursor_column = 0;          // 0-based
    CellSize size;
    bool operator==(const TerminalSnapshot&) const = default;
};

/// The rows framed by bars, the cursor's cell marked, and the size: for failure messages.
std::string describe(const TerminalSnapshot& snapshot);
/// For GoogleTest's messages.
void PrintTo(const TerminalSnapshot& snapshot, std::ostream* out);

/// A real terminal emulator running one program in a window of its own, driven by its
/// remote control. Every wait is bounded, and the terminal with all it started ends when the
/// object goes.
class RealTerminal {
public:
    /// Starts `command` in a new terminal of `kind`, `size` cells large. Throws
    /// TerminalUnavailable when the terminal cannot be had here.
    static std::unique_ptr<RealTerminal> start(TerminalKind kind,
                                               const std::vector<std::string>& command,
                                               CellSize size);
    virtual ~RealTerminal() = default;
    RealTerminal(const RealTerminal&) = delete;
    RealTerminal& operator=(const RealTerminal&) = delete;

    /// Sends `keys` to the program as if typed.
    virtual void type(std::string_view keys) = 0;
    /// Sends `text` to the program as pasted, marked as a bracketed paste.
    virtual void paste(std::string_view text) = 0;
    /// Changes the window's size, and returns once the terminal has taken it.
    void resize(CellSize size);
    /// What the window shows now.
    virtual TerminalSnapshot snapshot() = 0;
    /// The rows scrolled off the window's top, oldest first, as the terminal keeps them now.
    virtual std::vector<std::string> history() = 0;
    /// What the window shows once it has stopped changing: two snapshots `quiet` apart are
    /// the same (within a few seconds, or the last one).
    TerminalSnapshot settled(std::chrono::milliseconds quiet = std::chrono::milliseconds(50));

protected:
    RealTerminal() = default;
    virtual void request_size(CellSize size) = 0;
    virtual CellSize current_size() = 0;
};

/// Why a terminal could not be started: a missing package, a display that would not start.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace zorva::testing
