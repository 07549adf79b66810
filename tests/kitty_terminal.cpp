// SPDX-License-Identifier: MIT
#include "kitty_terminal.h"

#include <sstream>

#include "background_process.h"
#include "kitty_remote.h"
#include "temporary_directory.h"
#include "terminal_start.h"
#include "xvfb_display.h"

namespace zorva::testing {
namespace {

// Drops only the trailing blanks of a row, so "12  " compares as "12"; leading and inner blanks
// stay.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// get-text with wrap markers ends a soft-wrapped row with a bare "\r" and a row that ends
// there with "\r\n"; the last row ends with "\r" alone.
std::vector<std::string> rows_of(std::string_view screen) {
    // Each "\n" ends one text line, and a text line can hold several screen rows split by "\r".
    // For example, "ab\rcd\r\nef\r" gives the rows "ab", "cd", "ef".
    std::vector<std::string> rows;
    std::istringstream lines{std::string(screen)};
    for (std::string line; std::getline(lines, line, '\n');) {
        // With the ending "\r" gone, each "\r" still in the line separates two rows. For example,
        // "ab\r\r" gives only "ab", not "ab" and "".
        if (line.ends_with('\r')) line.pop_back();
        std::istringstream parts(line);
        std::string part;
        bool any = false;
        while (std::getline(parts, part, '\r')) {
            rows.push_back(trimmed(part));
            any = true;
        }
        // An empty text line yields no part from getline, yet it still stands for one blank row.
        if (!any) rows.emplace_back();
    }
    return rows;
}

// The cursor comes last, as "\x1b[?25h\x1b[ROW;COLUMNH\x1b[?12h", 1-based.
void read_cursor(std::string_view text, TerminalSnapshot& snapshot) {
    // The text starts just after "\x1b[", so "5;12H" reads row 5 and column 12; the decrements
    // below make them the 0-based 4 and 11.
    const std::size_t place = text.find('H');
    std::istringstream numbers(std::string(text.substr(0, place)));
    char separator = 0;
    numbers >> snapshot.cursor_row >> separator >> snapshot.cursor_column;
    --snapshot.cursor_row;
    --snapshot.cursor_column;
}

int number_after(const std::string& text, const std::string& key) {
    // Gives -1 when `key` is missing. Only the first match counts, and stoi reads the digits that
    // follow it, so "\"lines\": 24," gives 24.
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + key.size()));
}

std::string size_option(const char* name, int cells) {
    // For example, ("initial_window_width", 80) gives "initial_window_width=80c"; the trailing c
    // asks kitty for a size in cells rather than pixels.
    return std::string(name) + "=" + std::to_string(cells) + "c";
}

class KittyTerminal : public RealTerminal {
public:
    KittyTerminal(const std::vector<std::string>& command, CellSize size)
        : directory_("zorva-kitty"),
          socket_((directory_.path() / "socket").string()),
          log_((directory_.path() / "log").string()),
          remote_(socket_) {
        // "--config NONE" keeps any user kitty.conf out, so only the options listed here shape the
        // window.
        std::vector<std::string> words{"kitty",
                                       "--config",
                                       "NONE",
                                       "-o",
                                       "allow_remote_control=yes",
                                       "-o",
                                       "remember_window_size=no",
                                       "-o",
                                       size_option("initial_window_width", size.columns),
                                       "-o",
                                       size_option("initial_window_height", size.rows),
                                       "-o",
                                       "placement_strategy=top-left",
                                       "-o",
                                       "window_padding_width=0",
                                       "-o",
                                       "enable_audio_bell=no",
                                       "--listen-on",
                                       "unix:" + socket_};
        // The command goes after all of kitty's options, so kitty runs it as the program in its
        // window.
        words.insert(words.end(), command.begin(), command.end());
        kitty_ = std::make_unique<BackgroundProcess>(
            words, std::vector<std::string>{"DISPLAY=" + private_display()}, log_);
        // Every remote call needs kitty's socket, so the wait has to come before the resize.
        wait_until_listening();
        resize(size);
    }
    KittyTerminal(const KittyTerminal&) = delete;
    KittyTerminal& operator=(const KittyTerminal&) = delete;
    ~KittyTerminal() override = default;

    void type(std::string_view keys) override {
        // send-text takes the bytes base64-encoded behind a "base64:" prefix, so escapes and
        // quotes in `keys` never break the JSON.
        remote_.tell("send-text", R"({"data":"base64:)" + base64(keys) + R"("})");
    }

    // kitty 0.26's send-text sends bytes as they are: the marks go with them.
    void paste(std::string_view text) override {
        // The bracketed-paste marks "\x1b[200~" and "\x1b[201~" go around the text.
        type("\x1b[200~" + std::string(text) + "\x1b[201~");
    }

    std::vector<std::string> history() override {
        std::vector<std::string> rows =
            rows_of(remote_.call("get-text", R"({"extent":"all","wrap_markers":true})"));
        const auto shown = static_cast<std::size_t>(current_size().rows);
        // Drops the screen's rows and keeps only the scrolled-off ones. For example, 30 rows on a
        // 24-row screen leave 6; with fewer rows than the screen holds, nothing is left.
        rows.resize(rows.size() > shown ? rows.size() - shown : 0);
        return rows;
    }

    TerminalSnapshot snapshot() override {
        const std::string text =
            remote_.call("get-text", R"({"extent":"screen","cursor":true,"wrap_markers":true})");
        // The last "\x1b[?25" starts the trailing cursor sequences, and the next "\x1b[" after it
        // starts the position, so the rows are the text before `cursor`, and read_cursor gets the
        // text after `place` and its two bytes.
        const std::size_t cursor = text.rfind("\x1b[?25");
        const std::size_t place = text.find("\x1b[", cursor + 1);
        if (cursor == std::string::npos || place == std::string::npos)
            throw std::runtime_error("kitty's text has no cursor");
        TerminalSnapshot snapshot;
        snapshot.rows = rows_of(std::string_view(text).substr(0, cursor));
        read_cursor(std::string_view(text).substr(place + 2), snapshot);
        snapshot.size = current_size();
        // Pads with empty rows, or cuts extra ones, so that the snapshot has exactly as many rows
        // as the window.
        snapshot.rows.resize(static_cast<std::size_t>(snapshot.size.rows));
        return snapshot;
    }

protected:
    void request_size(CellSize size) override {
        // With "incremental" false, width and height are the new size in cells, not amounts to
        // add.
        remote_.call("resize-os-window",
                     R"({"action":"resize","unit":"cells","incremental":false,"width":)" +
                         std::to_string(size.columns) + R"(,"height":)" +
                         std::to_string(size.rows) + "}");
    }
    CellSize current_size() override {
        const std::string windows = remote_.call("ls", "{}");
        // Both numbers come from the first "columns" and "lines" keys in the ls answer; a missing
        // key gives -1.
        return {number_after(windows, "\"columns\": "), number_after(windows, "\"lines\": ")};
    }

private:
    void wait_until_listening() {
        // kitty_ is set before this call, since the first check reads it.
        await_start(
            "kitty", log_, [this] { return kitty_->running(); },
            [this] { remote_.call("ls", "{}"); });
    }

    // The members are built in the order declared: socket_ and log_ need directory_'s path, and
    // remote_ needs socket_. kitty_, declared last, is destroyed first, before the directory goes
    // away.
    TemporaryDirectory directory_;
    std::string socket_;
    std::string log_;
    KittyRemote remote_;
    std::unique_ptr<BackgroundProcess> kitty_;
};

}  // namespace

std::unique_ptr<RealTerminal> start_kitty(const std::vector<std::string>& command, CellSize size) {
    // A missing kitty surfaces as TerminalUnavailable, before any temporary directory or process
    // is made.
    if (find_on_path("kitty").empty()) throw TerminalUnavailable("kitty is not installed");
    return std::make_unique<KittyTerminal>(command, size);
}

}  // namespace zorva::testing
