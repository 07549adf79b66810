// SPDX-License-Identifier: MIT
#include "tmux_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "background_process.h"
#include "process.h"

namespace zorva::testing {
namespace {

// Puts each word in single quotes and turns each quote inside it into '\'' (close, escaped quote,
// reopen), so that the shell that new-session starts gets the words back unchanged: it's becomes
// 'it'\''s'.
std::string quoted_for_shell(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        line += '\'';
        for (const char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

// Drops only trailing spaces, so that rows compare alike however far capture-pane pads them.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The process id and a per-process counter give each terminal its own server, both between test
// processes and between several terminals in one process.
std::string unique_server_name() {
    static std::atomic<int> count{0};
    return "zorva-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

class TmuxTerminal : public RealTerminal {
public:
    TmuxTerminal(std::string tmux, const std::vector<std::string>& command, CellSize size)
        : tmux_(std::move(tmux)), server_(unique_server_name()) {
        // A private server on its own socket with no configuration, so that parallel tests
        // and the user's own tmux never meet; -u because the test may run in the C locale.
        run({"new-session", "-d", "-x", std::to_string(size.columns), "-y",
             std::to_string(size.rows), quoted_for_shell(command)});
    }
    // Uses run_quietly so that a failing kill-server never throws out of the destructor.
    ~TmuxTerminal() override { run_quietly({"kill-server"}); }
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    std::vector<std::string> history() override {
        // Two commands in one call, split by ";": the first line of output is history_size, and
        // the rest are the history rows from the oldest ("-S -") down to row -1, the last one
        // above the pane.
        std::istringstream lines(run({"display", "-p", "#{history_size}", ";", "capture-pane", "-p",
                                      "-S", "-", "-E", "-1"}));
        std::string count;
        std::getline(lines, count);
        std::vector<std::string> rows;
        for (std::string line; std::getline(lines, line);) rows.push_back(trimmed(line));
        // With no history, tmux captures the top row rather than nothing.
        rows.resize(std::min(rows.size(), static_cast<std::size_t>(std::stoul(count))));
        return rows;
    }

    // Splits the keys into runs. A printable run is sent literally with -l, and each control byte
    // is sent alone by its code: "1+2\x01" becomes send-keys -l "1+2", then send-keys -H 01.
    void type(std::string_view keys) override {
        std::size_t start = 0;
        while (start < keys.size()) {
            std::size_t end = start;
            while (end < keys.size() && printable(keys[end])) ++end;
            if (end > start) {
                run({"send-keys", "-l", std::string(keys.substr(start, end - start))});
            } else {
                // tmux takes control bytes as keys by their code in hexadecimal.
                char code[3];
                // Only bytes below 0x20 and 0x7f get here, so two hex digits and the terminator
                // always fit in `code`.
                std::snprintf(code, sizeof code, "%02x", static_cast<unsigned char>(keys[end]));
                run({"send-keys", "-H", code});
                ++end;
            }
            start = end;
        }
    }

    // tmux marks the paste only when the program has asked for bracketed paste.
    void paste(std::string_view text) override {
        run({"set-buffer", "-b", "paste", std::string(text)});
        // -p marks the paste as bracketed, and -d deletes the buffer once it has been pasted.
        run({"paste-buffer", "-p", "-d", "-b", "paste"});
    }

    TerminalSnapshot snapshot() override {
        // The pane's rows come first, then one line with the cursor column, cursor row, width and
        // height. That line is parsed and removed, and the rows are then padded or cut to exactly
        // the pane's height.
        std::istringstream lines(run({"capture-pane", "-p", ";", "display", "-p",
                                      "#{cursor_x} #{cursor_y} #{pane_width} #{pane_height}"}));
        std::vector<std::string> rows;
        for (std::string line; std::getline(lines, line);) rows.push_back(trimmed(line));
        // A runtime_error, which await_start treats as a terminal that is not up yet.
        if (rows.empty()) throw std::runtime_error("tmux showed nothing");
        TerminalSnapshot snapshot;
        std::istringstream(rows.back()) >> snapshot.cursor_column >> snapshot.cursor_row >>
            snapshot.size.columns >> snapshot.size.rows;
        rows.pop_back();
        rows.resize(static_cast<std::size_t>(snapshot.size.rows));
        snapshot.rows = std::move(rows);
        return snapshot;
    }

protected:
    void request_size(CellSize size) override {
        run({"resize-window", "-x", std::to_string(size.columns), "-y", std::to_string(size.rows)});
    }
    // The size the program is told, which tmux sets a while after its own: until then the
    // program has not heard of the change.
    CellSize current_size() override {
        std::string tty;
        std::istringstream(run({"display", "-p", "#{pane_tty}"})) >> tty;
        // Asks the pane's tty for its window size. An empty size is returned when the tty cannot
        // be opened or queried.
        const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY);
        if (fd < 0) return {};
        winsize window{};
        const bool known = ::ioctl(fd, TIOCGWINSZ, &window) == 0;
        ::close(fd);
        if (!known) return {};
        return {window.ws_col, window.ws_row};
    }

private:
    // Bytes from 0x80 up count as printable, so the bytes of UTF-8 characters are sent literally.
    static bool printable(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7f;
    }

    RunResult run_quietly(const std::vector<std::string>& arguments) {
        // Every call uses the same private socket, no configuration and -u, and is stopped after 5
        // s.
        std::vector<std::string> command{tmux_, "-u", "-L", server_, "-f", "/dev/null"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        RunOptions options;
        options.timeout_seconds = 5;
        return run_program(command, {}, options);
    }
    std::string run(const std::vector<std::string>& arguments) {
        RunResult result = run_quietly(arguments);
        if (result.status != 0)
            throw std::runtime_error("tmux " + arguments.at(0) + " failed: " + result.err);
        return result.out;
    }

    std::string tmux_;
    std::string server_;
};

}  // namespace

std::unique_ptr<RealTerminal> start_tmux(const std::vector<std::string>& command, CellSize size) {
    const std::string tmux = find_on_path("tmux");
    // An empty path means tmux was not found; TerminalUnavailable is thrown rather than a
    // runtime_error.
    if (tmux.empty()) throw TerminalUnavailable("tmux is not installed");
    return std::make_unique<TmuxTerminal>(tmux, command, size);
}

}  // namespace zorva::testing
