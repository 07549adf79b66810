// SPDX-License-Identifier: MIT
#include "xtermjs_terminal.h"

#include <filesystem>
#include <sstream>

#include "background_process.h"
#include "pty_program.h"
#include "temporary_directory.h"
#include "terminal_start.h"
#include "unix_socket.h"
#include "xtermjs_remote.h"

namespace zorva::testing {
namespace {

std::filesystem::path engine_directory() {
#ifdef ZORVA_XTERMJS_DIR
    // This is the build's path to tests/xtermjs; without it the path is empty, and paths joined to
    // it are relative.
    return ZORVA_XTERMJS_DIR;
#else
    return {};
#endif
}

// Each row comes as "W|text" when it continues the row above, "-|text" when not. xterm.js
// trims only the cells never written; spaces written at a row's end go too.
std::vector<std::string> texts_of(std::vector<std::string>::const_iterator first,
                                  std::vector<std::string>::const_iterator last) {
    std::vector<std::string> rows;
    for (; first != last; ++first) {
        // The first two characters are the "W|" or "-|" marker; a row of two or fewer characters
        // becomes empty.
        std::string text = first->size() > 2 ? first->substr(2) : "";
        // find_last_not_of gives npos on an all-space or empty text, and npos + 1 wraps to 0, so
        // the whole text goes: "   " becomes "", and "ab  " becomes "ab".
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(std::move(text));
    }
    return rows;
}

class XtermJsTerminal : public RealTerminal {
public:
    // Members start in the order they are declared: socket_ and log_ need directory_'s path, and
    // remote_ only keeps the path, so it exists before anything listens.
    XtermJsTerminal(CursorLineReflow reflow, const std::vector<std::string>& command, CellSize size)
        : directory_("zorva-xtermjs"),
          socket_((directory_.path() / "socket").string()),
          log_((directory_.path() / "log").string()),
          remote_(socket_),
          program_(size) {
        const std::string reflows = reflow == CursorLineReflow::On ? "1" : "0";
        // The engine gets program_.controller(), so program_ must be built before this line.
        engine_ = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{"node", (engine_directory() / "terminal.js").string(), socket_,
                                     std::to_string(size.columns), std::to_string(size.rows),
                                     reflows},
            std::vector<std::string>{}, log_, program_.controller());
        // The command starts on the pty only after the engine has answered a request.
        wait_until_listening();
        // VS Code's pty host gives the shell these; an embedder that wraps the cursor's line
        // again is no VS Code.
        const std::string program = reflow == CursorLineReflow::On ? "" : "vscode";
        program_.start(command,
                       {"TERM=xterm-256color", "COLORTERM=truecolor", "TERM_PROGRAM=" + program});
    }
    XtermJsTerminal(const XtermJsTerminal&) = delete;
    XtermJsTerminal& operator=(const XtermJsTerminal&) = delete;
    ~XtermJsTerminal() override = default;

    void type(std::string_view keys) override { remote_.call("type " + hexadecimal(keys)); }
    void paste(std::string_view text) override { remote_.call("paste " + hexadecimal(text)); }

    std::vector<std::string> history() override {
        const std::vector<std::string> lines = remote_.call("history");
        // The first answer line is not a row and is skipped.
        return texts_of(lines.begin() + 1, lines.end());
    }

    TerminalSnapshot snapshot() override {
        const std::vector<std::string> lines = remote_.call("screen");
        TerminalSnapshot snapshot;
        // This header gives the cursor's column before its row, so the order differs from the VTE
        // driver's snapshot header.
        std::istringstream(lines.front()) >> snapshot.size.columns >> snapshot.size.rows >>
            snapshot.cursor_column >> snapshot.cursor_row;
        snapshot.rows = texts_of(lines.begin() + 1, lines.end());
        // resize pads with empty rows or drops extra ones, so there are exactly size.rows rows.
        snapshot.rows.resize(static_cast<std::size_t>(snapshot.size.rows));
        return snapshot;
    }

protected:
    // VS Code resizes its xterm.js first and the pty after it, so the program's redraw meets
    // a screen that has already wrapped its rows again.
    void request_size(CellSize size) override {
        remote_.call("resize " + std::to_string(size.columns) + " " + std::to_string(size.rows));
        // The engine is resized first and the pty second, in the order VS Code uses.
        program_.resize(size);
    }
    // The size is read from the pty, which is what the program sees, not from the engine.
    CellSize current_size() override { return program_.size(); }

private:
    void wait_until_listening() {
        await_start(
            "xterm.js", log_, [this] { return engine_->running(); },
            [this] { remote_.call("screen"); });
    }

    TemporaryDirectory directory_;
    std::string socket_;
    std::string log_;
    XtermJsRemote remote_;
    PtyProgram program_;
    // Declared last, engine_ is destroyed first, before program_ and the directory that holds its
    // socket.
    std::unique_ptr<BackgroundProcess> engine_;
};

}  // namespace

std::unique_ptr<RealTerminal> start_xtermjs(CursorLineReflow reflow,
                                            const std::vector<std::string>& command,
                                            CellSize size) {
    // Both checks run before anything is spawned, so a missing tool throws TerminalUnavailable and
    // no process is left behind.
    if (find_on_path("node").empty()) throw TerminalUnavailable("node is not installed");
    if (!std::filesystem::exists(engine_directory() / "node_modules" / "@xterm" / "headless"))
        throw TerminalUnavailable("xterm.js is not installed: npm ci in tests/xtermjs");
    return std::make_unique<XtermJsTerminal>(reflow, command, size);
}

}  // namespace zorva::testing
