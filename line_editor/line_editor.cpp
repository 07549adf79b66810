// SPDX-License-Identifier: MIT
#include "line_editor/line_editor.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>

#include "line_editor/completion_list.h"
#include "line_editor/glyphs.h"
#include "line_editor/key_decoder.h"
#include "line_editor/line_history.h"
#include "line_editor/line_model.h"
#include "line_editor/raw_mode.h"
#include "line_editor/renderer.h"
#include "line_editor/terminal_signals.h"
#include "line_editor/utf8.h"

namespace zorva {
namespace {

// How long a terminal has to say where its cursor is: one that has answered before gets long
// enough for a slow remote link. One that leaves a request unanswered longer is taken not to
// answer, until it does.
constexpr std::chrono::milliseconds first_answer_wait{150};
constexpr std::chrono::milliseconds answer_wait{2000};
// How many keys may come while the editor waits for the terminal's answer, before it stops
// waiting: more than anyone types in that time.
constexpr std::size_t keys_worth_waiting_behind = 256;
// How long the keys pause before the editor asks where the cursor is, to have the row for a
// later resize to be measured against.
constexpr int idle_ms = 300;

void write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool is_dumb_terminal() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::string_view(term) == "dumb";
}

}  // namespace

/// The line editor on a terminal: keys in through the decoder, the model acting on them, the
/// renderer drawing the result.
class LineEditor::Prompt {
public:
    Prompt(int input, int output) : input_(input), output_(output), signals_(input) {}

    std::optional<std::string> read_line(std::string_view prompt) {
        RawMode raw(input_);
        raw_ = &raw;
        TerminalSignals::take_resized();
        TerminalSignals::take_resumed();
        prompt_ = decode_utf8(prompt);
        model_.start();
        renderer_.start(window());
        show();
        if (wants_report()) request_report();
        std::optional<std::string> line = edit();
        write_all(output_, renderer_.finish());
        raw_ = nullptr;
        return line;
    }

    void add_history(std::string_view line) { history_.add(line); }

    LineModel& model() { return model_; }

private:
    /// Acts on keys until the line is entered (the line) or the input ends (none).
    std::optional<std::string> edit() {
        bool with_previous = false;  // the key came together with the one before it
        while (std::optional<KeyEvent> key = next_key()) {
            // A tab that comes together with other keys is pasted, and stays in the line as it
            // does when piped; Tab pressed alone completes.
            if (key->action == KeyAction::Complete &&
                (with_previous || decoder_.has_keys() || input_waiting())) {
                key = KeyEvent{KeyAction::Type, U'\t'};
            }
            // The line leaves the screen as it stands when it ends or waits for a resume.
            switch (model_.apply(*key)) {
                case LineModel::Outcome::Edited: break;
                case LineModel::Outcome::Accepted: show(); return encode_utf8(model_.text());
                case LineModel::Outcome::InputEnded: show(); return std::nullopt;
                case LineModel::Outcome::ScreenCleared:
                    write_all(output_, renderer_.clear_screen());
                    break;
                case LineModel::Outcome::Suspended:
                    show();
                    suspend();
                    break;
                case LineModel::Outcome::CompletionsListed: list_completions(); break;
            }
            // Keys that have come already are all applied before the line is drawn again,
            // so a burst of them costs one redraw.
            with_previous = decoder_.has_keys() || input_waiting();
            if (!with_previous) {
                show();
                model_.keys_paused();
            }
        }
        return std::nullopt;
    }

    /// Lists the completions under the line as it stands, and the prompt and the line follow
    /// below them.
    void list_completions() {
        show();
        std::string out = renderer_.finish();
        out += completion_list(model_.completions(), renderer_.window().columns);
        write_all(output_, out);
        renderer_.start(window());
    }

    bool input_waiting() const {
        return signals_.wait_for_input(0) == TerminalSignals::Wait::Ready;
    }

    void show() {
        std::u32string shown = prompt_;
        if (const std::optional<LineModel::Search>& search = model_.search()) {
            shown = (search->failing ? U"failed search '" : U"search '") + search->query + U"': ";
        }
        const PromptedLine line =
            glyphs_of(shown, model_.text(), model_.cursor(), renderer_.window().columns);
        write_all(output_, renderer_.render(line.glyphs, line.cursor));
    }

    /// The next key typed, acting on resizes and continues that come meanwhile; none at the
    /// end of the input or on an error.
    std::optional<KeyEvent> next_key() {
        for (;;) {
            if (std::optional<KeyEvent> key = decoder_.next()) return key;
            if (ended_) return std::nullopt;
            // Both read what the terminal sends meanwhile, so the keys are looked at again.
            if (TerminalSignals::take_resumed()) {
                resume();
                continue;
            }
            if (TerminalSignals::take_resized()) {
                resize();
                continue;
            }
            if (!read_input(wants_report() ? idle_ms : -1)) ended_ = true;
            take_reports();
            if (wants_report() && !decoder_.has_keys()) request_report();
        }
    }

    /// Whether to ask where the cursor is, when a line starts or the keys pause: while a
    /// terminal that answers has not yet shown how it treats a resize. At most one request
    /// is unanswered, so a terminal that never answers is asked once.
    bool wants_report() const { return requests_.empty() && renderer_.wants_report(); }

    void request_report() {
        write_all(output_, "\x1b[6n");
        requests_.push_back(std::chrono::steady_clock::now());
        requested_at_ = renderer_.generation();
    }

    std::chrono::milliseconds patience() const {
        return answered_ ? answer_wait : first_answer_wait;
    }

    /// Whether the terminal has left a request unanswered for too long to be waited for.
    bool silent() const {
        return !requests_.empty() &&
               std::chrono::steady_clock::now() - requests_.front() > patience();
    }

    /// Hands the answers that came to the renderer; only the last is the answer to the last
    /// request.
    std::optional<Renderer::Report> take_reports() {
        std::optional<Renderer::Report> last;
        while (const std::optional<KeyDecoder::CursorReport> report =
                   decoder_.take_cursor_report()) {
            last = Renderer::Report{static_cast<int>(report->row) - 1,
                                    static_cast<int>(report->column) - 1};
            answered_ = true;
            if (!requests_.empty()) requests_.pop_front();
            if (requests_.empty() && requested_at_) renderer_.reported(*last, *requested_at_);
        }
        return requests_.empty() ? last : std::nullopt;
    }

    /// Hands what the terminal sends to the decoder, waiting at most `timeout_ms` (or without
    /// a limit when negative); false at the end of the input or on an error.
    bool read_input(int timeout_ms) {
        switch (signals_.wait_for_input(timeout_ms)) {
            case TerminalSignals::Wait::Ready: break;
            case TerminalSignals::Wait::Interrupted:
            case TerminalSignals::Wait::TimedOut: return true;
            case TerminalSignals::Wait::Failed: return false;
        }
        std::array<unsigned char, 4096> buffer{};
        const ssize_t n = ::read(input_, buffer.data(), buffer.size());
        if (n < 0) return errno == EINTR || errno == EAGAIN;
        if (n == 0) {
            decoder_.finish();
            return false;
        }
        for (ssize_t i = 0; i < n; ++i) decoder_.push(buffer[static_cast<std::size_t>(i)]);
        return true;
    }

    /// The window's size; 24 by 80 when the terminal does not say.
    Window window() const {
        winsize size{};
        if (::ioctl(output_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return {24, 80};
        return {size.ws_row > 0 ? size.ws_row : 24, size.ws_col};
    }

    /// Asks the terminal where the cursor is, to tell whether it has wrapped the line again at
    /// the new width, and draws the line again from the prompt's row.
    void resize() {
        Window now = window();
        std::optional<Renderer::Report> answer;
        while (now.columns != renderer_.window().columns && !silent()) {
            request_report();
            requested_at_.reset();
            answer = wait_for_answer();
            // A window that changed again before the terminal answered makes the answer one of
            // the later size: asked again, at that size.
            const Window later = window();
            if (later.columns == now.columns && later.rows == now.rows) break;
            now = later;
            answer.reset();
        }
        const Rewrap rewrap = renderer_.rewrap_after_resize(now, answer);
        std::optional<int> row;
        if (answer) row = answer->row;
        write_all(output_, renderer_.resize(now, rewrap, row));
        show();
    }

    /// The terminal's answer to the last request, if it comes in time.
    std::optional<Renderer::Report> wait_for_answer() {
        using std::chrono::steady_clock;
        const steady_clock::time_point deadline = steady_clock::now() + patience();
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            if (!read_input(static_cast<int>(left.count()))) return std::nullopt;
            if (const std::optional<Renderer::Report> answer = take_reports()) return answer;
            // Keys pouring in (a paste) are not held back for an answer that may be behind
            // them; it counts as late when it comes.
            if (decoder_.keys_waiting() > keys_worth_waiting_behind) return std::nullopt;
        }
    }

    /// Back from a stop: raw mode again, and the line drawn again where the cursor now stands.
    void resume() {
        raw_->enter();
        write_all(output_, "\r\x1b[J");
        renderer_.start(window());
        show();
    }

    void suspend() {
        write_all(output_, renderer_.finish());
        raw_->leave();
        TerminalSignals::suspend();
        raw_->enter();
        renderer_.start(window());
    }

    int input_;
    int output_;
    TerminalSignals signals_;
    RawMode* raw_ = nullptr;
    LineHistory history_;
    LineModel model_{history_};
    KeyDecoder decoder_;
    Renderer renderer_;
    std::u32string prompt_;
    bool ended_ = false;
    std::deque<std::chrono::steady_clock::time_point> requests_;  // sent, not answered yet
    bool answered_ = false;  // the terminal has answered a request
    // The renderer's generation at the last request; none when the request was for a resize,
    // whose answer tells where the cursor went, not where the renderer left it.
    std::optional<unsigned long> requested_at_;
};

LineEditor::LineEditor(int input, int output, std::function<bool()> before_wait)
    : output_(output), before_wait_(before_wait), lines_(input, std::move(before_wait)) {
    if (::isatty(input) == 0 || ::isatty(output) == 0) return;
    if (is_dumb_terminal()) {
        dumb_ = true;
        return;
    }
    prompt_ = std::make_unique<Prompt>(input, output);
}

LineEditor::~LineEditor() = default;

std::optional<std::string> LineEditor::read_line(std::string_view prompt) {
    if (dumb_) {
        if (!before_wait_()) return std::nullopt;
        write_all(output_, prompt);
        std::optional<std::string> line = lines_.read_line();
        // Ctrl-D leaves the cursor after the prompt; what follows goes on a row of its own.
        if (!line) write_all(output_, "\n");
        return line;
    }
    if (!prompt_) return lines_.read_line();
    if (!before_wait_()) return std::nullopt;
    return prompt_->read_line(prompt);
}

void LineEditor::add_history(std::string_view line) {
    if (prompt_) prompt_->add_history(line);
}

void LineEditor::set_completion_words(std::function<std::vector<std::string>()> words) {
    if (prompt_) prompt_->model().set_completion_words(std::move(words));
}

void LineEditor::add_result(std::string_view text) {
    if (prompt_) prompt_->model().add_result(text);
}

}  // namespace zorva
