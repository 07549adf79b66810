// SPDX-License-Identifier: MIT
#include "line_editor/line_editor.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

#include "line_editor/keys/key_decoder.h"
#include "line_editor/model/line_history.h"
#include "line_editor/model/line_model.h"
#include "line_editor/screen/annotated_line.h"
#include "line_editor/screen/completion_list.h"
#include "line_editor/screen/prompted_glyphs.h"
#include "line_editor/screen/renderer.h"
#include "line_editor/terminal/bracketed_paste.h"
#include "line_editor/terminal/cursor_request.h"
#include "line_editor/terminal/raw_mode.h"
#include "line_editor/terminal/terminal_output.h"
#include "line_editor/terminal/terminal_signals.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

// How many keys may come while the editor waits for the terminal's answer, before it stops
// waiting: more than anyone types in that time.
constexpr std::size_t keys_worth_waiting_behind = 256;
// How long the keys pause before the editor asks where the cursor is, to have the row for a
// later resize to be measured against.
constexpr int idle_ms = 300;
// A paste whose end has not come is taken to have ended once no byte has come for this long:
// a terminal writes a paste as fast as the link takes it, so a pause that long means its end
// was lost (or the start was typed, not sent by the terminal), and the keys that follow must
// not stay text for ever. Long enough for a slow remote link's stalls.
constexpr std::chrono::milliseconds paste_pause{2000};
// A line break in a paste leaves the line to be evaluated only once the whole paste is read,
// since what comes while the terminal is back in its own line mode is echoed, and its control
// bytes act. At most this many characters are held for that, so that a paste that never
// ends cannot keep every line from being evaluated.
constexpr std::size_t most_pasted_waiting = std::size_t{8} << 20;

bool is_dumb_terminal() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::string_view(term) == "dumb";
}

/// Whether the terminal is tmux, which says so in its panes' environment.
bool is_tmux() {
    const char* tmux = std::getenv("TMUX");
    const char* term = std::getenv("TERM");
    return (tmux != nullptr && *tmux != '\0') ||
           (term != nullptr && std::string_view(term).starts_with("tmux"));
}

/// Whether the terminal is built on VTE, which says so in the environment of what it starts.
bool is_vte() {
    const char* version = std::getenv("VTE_VERSION");
    return version != nullptr && *version != '\0';
}

/// Whether the terminal is VS Code's, which says so in its environment (tmux, which may run
/// in it, sets its own).
bool is_vscode() {
    const char* program = std::getenv("TERM_PROGRAM");
    return program != nullptr && std::string_view(program) == "vscode";
}

}  // namespace

/// The line editor on a terminal: keys in through the decoder, the model acting on them, the
/// renderer drawing the result.
class LineEditor::Prompt {
public:
    Prompt(int input, int output) : input_(input), output_(output), signals_(input) {
        if (is_tmux()) {
            renderer_.holds_every_row();
        } else if (is_vscode()) {
            renderer_.treats_resize(ResizeWay::CutsCursorLine);
        } else if (is_vte()) {
            renderer_.likely_treats_resize(ResizeWay::Rewraps);
        }
    }

    std::optional<std::string> read_line(std::string_view prompt) {
        RawMode raw(input_);
        raw_ = &raw;
        // Only while a line is read: the line is evaluated with the terminal given back.
        std::optional<BracketedPaste> paste(std::in_place, output_);
        paste_ = &*paste;
        TerminalSignals::take_resized();
        TerminalSignals::take_resumed();
        prompt_ = decode_utf8(prompt);
        model_.start();
        renderer_.start(window());
        show();
        // Keys waiting (the rest of a paste) may end the line at once, and an answer that came
        // after it would be echoed by the terminal's own line input.
        if (wants_report() && !decoder_.has_keys()) request_report();
        std::optional<std::string> line = edit();
        paste_ = nullptr;
        paste.reset();
        write_all(output_, renderer_.finish());
        raw_ = nullptr;
        return line;
    }

    void add_history(std::string_view line) { history_.add(line); }

    LineModel& model() { return model_; }

    void set_annotator(Annotator annotator, std::size_t longest_line) {
        annotator_ = std::move(annotator);
        longest_annotated_ = longest_line;
    }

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
            switch (apply(*key)) {
                case LineModel::Outcome::Edited: break;
                case LineModel::Outcome::Accepted:
                    show_as_left();
                    read_rest_of_paste();
                    return encode_utf8(model_.text());
                case LineModel::Outcome::InputEnded: show_as_left(); return std::nullopt;
                case LineModel::Outcome::ScreenCleared:
                    write_all(output_, renderer_.clear_screen());
                    break;
                case LineModel::Outcome::Suspended:
                    show_as_left();
                    suspend();
                    break;
                case LineModel::Outcome::CompletionsListed: list_completions(); break;
                case LineModel::Outcome::AnnotationsToggled:
                    annotations_shown_ = !annotations_shown_;
                    break;
            }
            // Keys that have come already are all applied before the line is drawn again,
            // so a burst of them costs one redraw.
            unshown_ = true;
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
        show_as_left();
        std::string out = renderer_.finish();
        out += completion_list(model_.completions(), renderer_.window().columns);
        write_all(output_, out);
        renderer_.start(window());
    }

    LineModel::Outcome apply(const KeyEvent& key) {
        if (key.action != KeyAction::Paste) return model_.apply(key);
        model_.paste(decoder_.take_paste());
        return LineModel::Outcome::Edited;
    }

    /// Reads on to the end of a paste that has ended a line, keeping its other lines for the
    /// next reads.
    void read_rest_of_paste() {
        while (decoder_.in_paste() && !ended_ && decoder_.pasted_waiting() < most_pasted_waiting) {
            // A stop meanwhile gave the terminal back; the rest still comes as it was sent.
            if (TerminalSignals::take_resumed()) {
                raw_->enter();
                paste_->enter();
            }
            if (!read_input(paste_wait_ms())) ended_ = true;
            end_stalled_paste();
        }
    }

    /// How long to wait for the rest of a paste before it counts as ended.
    int paste_wait_ms() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            last_input_ + paste_pause - std::chrono::steady_clock::now());
        return std::max(0, static_cast<int>(left.count()));
    }

    void end_stalled_paste() {
        if (decoder_.in_paste() && paste_wait_ms() == 0) decoder_.end_paste();
    }

    bool input_waiting() const {
        return signals_.wait_for_input(0) == TerminalSignals::Wait::Ready;
    }

    /// The line as it stays on the screen once it is left: as typed, with no note and nothing
    /// set off.
    void show_as_left() { show(false); }

    void show(bool annotated = true) {
        unshown_ = false;
        std::u32string shown = prompt_;
        if (const std::optional<LineModel::Search>& search = model_.search()) {
            shown = (search->failing ? U"failed search '" : U"search '") + search->query + U"': ";
        }
        const int columns = renderer_.window().columns;
        // Made again and drawn only from the first glyph that may have changed.
        std::size_t first_changed =
            glyphs_.update(shown, model_.text(), model_.take_first_change(), columns);
        ShownAnnotations annotations;
        if (annotated && annotator_ && annotations_shown_ && !model_.search() &&
            model_.text().size() <= longest_annotated_) {
            annotations = annotate(annotator_, model_.text(), model_.cursor(), columns);
        }
        first_changed = std::min(first_changed, glyphs_.set_off(annotations.set_off));
        renderer_.set_note(std::move(annotations.note));
        write_all(output_, renderer_.render(glyphs_.glyphs(), glyphs_.cursor_glyph(model_.cursor()),
                                            first_changed));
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
            int wait_ms = wants_report() ? idle_ms : -1;
            if (decoder_.in_paste()) wait_ms = paste_wait_ms();
            if (!read_input(wait_ms)) ended_ = true;
            end_stalled_paste();
            take_reports();
            // What came held no key (the terminal's answer, a key that does nothing): the keys
            // applied before it are drawn now, not after the next key.
            if (unshown_ && !decoder_.has_keys() && !input_waiting()) show();
            if (wants_report() && !decoder_.has_keys()) request_report();
        }
    }

    /// Whether to ask where the cursor is, when a line starts or the keys pause: while a
    /// terminal that answers has not yet shown how it treats a resize. At most one request
    /// is awaited, so a terminal that never answers is asked once.
    bool wants_report() const { return cursor_request_.may_ask() && renderer_.wants_report(); }

    /// Asks where the cursor is; the answer tells where the renderer left it, when `tagged`,
    /// and else where a resize put it.
    void request_report(bool tagged = true) {
        write_all(output_, CursorRequest::bytes);
        std::optional<unsigned long> tag;
        if (tagged) tag = renderer_.generation();
        cursor_request_.sent(std::chrono::steady_clock::now(), tag);
    }

    /// Hands the answers that came to the request and the renderer; the cursor's place when
    /// one answers the newest request.
    std::optional<CursorAnswer> take_reports() {
        std::optional<CursorAnswer> last;
        while (const std::optional<TerminalAnswer> answer = decoder_.take_answer()) {
            if (const std::optional<CursorRequest::Answered> answered =
                    cursor_request_.take(*answer)) {
                last = answered->cursor;
                if (answered->tag) renderer_.reported(answered->cursor, *answered->tag);
            }
        }
        return last;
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
        last_input_ = std::chrono::steady_clock::now();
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
        std::optional<CursorAnswer> answer;
        while (now.columns != renderer_.window().columns &&
               !cursor_request_.unanswered(std::chrono::steady_clock::now())) {
            request_report(false);
            answer = wait_for_answer();
            // A window that changed again before the terminal answered makes the answer one of
            // the later size: asked again, at that size.
            const Window later = window();
            if (later.columns == now.columns && later.rows == now.rows) break;
            now = later;
            answer.reset();
        }
        const ResizeReading reading = renderer_.read_resize(now, answer);
        std::optional<int> row;
        if (answer) row = answer->row;
        write_all(output_, renderer_.resize(now, reading, row));
        show();
    }

    /// The terminal's answer to the last request, if it comes in time.
    std::optional<CursorAnswer> wait_for_answer() {
        using std::chrono::steady_clock;
        const steady_clock::time_point deadline = steady_clock::now() + cursor_request_.patience();
        while (cursor_request_.waiting()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            if (!read_input(static_cast<int>(left.count()))) return std::nullopt;
            if (const std::optional<CursorAnswer> answer = take_reports()) return answer;
            // Keys pouring in (a paste) are not held back for an answer that may be behind
            // them; it counts as late when it comes.
            if (decoder_.keys_waiting() > keys_worth_waiting_behind) return std::nullopt;
        }
        return std::nullopt;
    }

    /// Back from a stop: raw mode again, and the line drawn again where the cursor now stands.
    void resume() {
        raw_->enter();
        paste_->enter();
        write_all(output_, "\r\x1b[K");
        renderer_.start(window());
        show();
    }

    void suspend() {
        write_all(output_, renderer_.finish());
        paste_->leave();
        raw_->leave();
        TerminalSignals::suspend();
        raw_->enter();
        paste_->enter();
        renderer_.start(window());
    }

    int input_;
    int output_;
    TerminalSignals signals_;
    RawMode* raw_ = nullptr;
    BracketedPaste* paste_ = nullptr;
    std::chrono::steady_clock::time_point last_input_;  // when a byte last came
    LineHistory history_;
    LineModel model_{history_};
    KeyDecoder decoder_;
    Renderer renderer_;
    PromptedGlyphs glyphs_;  // as drawn last
    std::u32string prompt_;
    Annotator annotator_;
    std::size_t longest_annotated_ = 0;
    bool annotations_shown_ = true;  // until Alt-p, then from one Alt-p to the next
    bool ended_ = false;
    bool unshown_ = false;  // keys have been applied since the line was last drawn
    CursorRequest cursor_request_;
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

void LineEditor::set_annotator(Annotator annotator, std::size_t longest_line) {
    if (prompt_) prompt_->set_annotator(std::move(annotator), longest_line);
}

}  // namespace zorva
