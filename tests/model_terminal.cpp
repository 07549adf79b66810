// SPDX-License-Identifier: MIT
#include "model_terminal.h"

#include <string_view>

#include "line_editor/text/character_width.h"
#include "pty_session.h"

namespace zorva::testing {
namespace {

WindowSize window_size(CellSize size) {
    return {static_cast<unsigned short>(size.rows), static_cast<unsigned short>(size.columns)};
}

/// The words after the program's own name.
std::vector<std::string> arguments_of(const std::vector<std::string>& command) {
    return {command.begin() + 1, command.end()};
}

/// The program's path: the tests name programs of /usr/bin by their names.
std::string path_of(const std::string& program) {
    return program.find('/') == std::string::npos ? "/usr/bin/" + program : program;
}

class ModelTerminal : public RealTerminal {
public:
    ModelTerminal(ResizeMode mode, const std::vector<std::string>& command, CellSize size)
        : session_(arguments_of(command), {"TERM=xterm-256color"}, window_size(size),
                   path_of(command.at(0))),
          screen_(size.rows, size.columns, mode, &character_width),
          size_(size) {}

    void type(std::string_view keys) override {
        pump();
        session_.type(keys);
    }

    // Marked as a terminal marks it: only when the program has asked for bracketed paste.
    void paste(std::string_view text) override {
        pump();
        if (session_.bracketed_paste()) {
            session_.type("\x1b[200~" + std::string(text) + "\x1b[201~");
        } else {
            session_.type(text);
        }
    }

    TerminalSnapshot snapshot() override {
        pump();
        TerminalSnapshot shown;
        shown.rows = screen_.rows();
        shown.cursor_row = screen_.cursor().row;
        // A terminal keeps the cursor past the last column while the wrap is pending.
        shown.cursor_column = screen_.cursor().column + (screen_.cursor().pending_wrap ? 1 : 0);
        shown.size = size_;
        return shown;
    }

    std::vector<std::string> history() override {
        pump();
        return screen_.scrollback();
    }

protected:
    void request_size(CellSize size) override {
        pump();
        screen_.resize(size.rows, size.columns);
        session_.resize(window_size(size));
        size_ = size;
    }

    CellSize current_size() override { return size_; }

private:
    /// Gives the model what the program has written, and the program the model's answers, until
    /// the program waits with nothing more to answer.
    void pump() {
        for (;;) {
            session_.settle();
            const std::string& shown = session_.screen();
            screen_.write(std::string_view(shown).substr(fed_));
            fed_ = shown.size();
            const std::string replies = screen_.take_replies();
            if (replies.empty()) return;
            session_.type(replies);
        }
    }

    PtySession session_;
    VtScreen screen_;
    CellSize size_;
    std::size_t fed_ = 0;  // of what the program wrote, what the model has been given
};

}  // namespace

std::unique_ptr<RealTerminal> start_model(ResizeMode mode, const std::vector<std::string>& command,
                                          CellSize size) {
    return std::make_unique<ModelTerminal>(mode, command, size);
}

}  // namespace zorva::testing
