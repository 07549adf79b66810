// SPDX-License-Identifier: MIT
#include "recorded_session.h"

#include <random>
#include <utility>

#include "line_editor/character_width.h"
#include "line_editor/glyphs.h"
#include "line_editor/key_decoder.h"
#include "line_editor/line_history.h"
#include "line_editor/line_model.h"
#include "line_editor/renderer.h"
#include "vt_screen.h"

namespace zorva::testing {
namespace {

const std::u32string prompt = U"> ";

// clang-format off
const std::vector<std::string> keys = {
    "1", "2", "+", "*", "x", "=", " ", "(", "9", "0", "e",          // plain text
    "\xe4\xb8\xad", "\xcc\x81", "e\xcc\x81",                        // 中, a mark, é as two
    "\x1b[D", "\x1b[C", "\x1b[1;5D", "\x1b[1;5C", "\x01", "\x05",  // motions
    "\x7f", "\x1b[3~", "\x17", "\x0b", "\x15",                      // deletions
    "\x1b[A", "\x1b[B", "\x0c",                                     // history, clear
};
// clang-format on

class Recorder {
public:
    // The members are built in the order they are declared: random_ must come before start_, since
    // random_size() draws from it, and start_ before screen_, which takes its size. model_ is
    // handed history_, which is declared before it.
    Recorder(unsigned seed)
        : random_(seed),
          start_{random_size()},
          screen_(start_.rows, start_.columns, ResizeMode::Reflow, &character_width),
          model_(history_) {
        // Two rows of output stand above the first prompt. marker_ starts at 'Z', so the first
        // Enter writes 'A'.
        written("Y\r\nZ\r\n", "output");
        start_line();
    }

    // steps_ is moved out, so take is the last call on a recorder.
    RecordedSession take() { return {start_, std::move(steps_)}; }

    void step() {
        // Of the 100 values, 0–7 resize (8%), 8–12 press Enter, 13–17 answer a pending position
        // request, and 18–99 (82%) type a key. For example, 10 presses Enter.
        const unsigned choice = random_() % 100;
        if (choice < 8) return resize();
        if (choice < 13) return enter();
        if (choice < 18) return pause();
        const std::string& key = keys[random_() % keys.size()];
        // A fresh decoder for each key decodes its bytes with nothing left over from the key
        // before. The loop takes every event those bytes make.
        KeyDecoder decoder;
        for (const char byte : key) decoder.push(static_cast<unsigned char>(byte));
        std::string bytes;
        while (const std::optional<KeyEvent> event = decoder.next()) {
            if (model_.apply(*event) == LineModel::Outcome::ScreenCleared)
                bytes += renderer_.clear_screen();
        }
        written(bytes + draw(), "key " + key);
    }

private:
    ScreenSize random_size() {
        // Rows are 3 to 10 and columns 4 to 30. Two statements fix the order of the two draws, so
        // a seed always gives the same sizes.
        const int rows = 3 + static_cast<int>(random_() % 8);
        return {rows, 4 + static_cast<int>(random_() % 27)};
    }

    // Each write reaches the screen model at once, so later position requests are answered from
    // what it shows. The step carries no resize.
    void written(const std::string& bytes, std::string what) {
        screen_.write(bytes);
        steps_.push_back({bytes, std::nullopt, std::move(what)});
    }

    void start_line() {
        model_.start();
        // The renderer restarts with the screen's current size, which a resize may have changed
        // since the last line.
        renderer_.start({screen_.row_count(), screen_.column_count()});
        written(draw(), "prompt");
        pause();
    }

    std::string draw() {
        // The prompt and the model's text are laid out at the screen's current width. The renderer
        // returns only the bytes for what differs from what it last drew.
        PromptedLine shown =
            glyphs_of(prompt, model_.text(), model_.cursor(), screen_.column_count());
        return renderer_.render(shown.glyphs, shown.cursor);
    }

    void enter() {
        // finish is called before the text goes to history. The marker then cycles A, B, … Z, A,
        // written as a row of its own under the line.
        std::string bytes = renderer_.finish();
        history_.add(encode_utf8(model_.text()));
        marker_ = marker_ == 'Z' ? 'A' : static_cast<char>(marker_ + 1);
        written(bytes + marker_ + "\r\n", "enter");
        start_line();
    }

    // The answer comes from the model alone: the terminals are given only what zorva writes.
    Renderer::Report ask_position() {
        screen_.write("\x1b[6n");
        // The reply has the form ESC [ row ; column R, counted from 1. std::stoi stops at ';' and
        // at 'R'. For example, "\x1b[3;5R" gives row 2, column 4.
        const std::string reply = screen_.take_replies();
        const std::size_t semicolon = reply.find(';');
        return {std::stoi(reply.substr(2, semicolon - 2)) - 1,
                std::stoi(reply.substr(semicolon + 1)) - 1};
    }

    void pause() {
        // The generation is passed along with the answer, so the renderer can match it to the
        // request it made.
        if (renderer_.wants_report()) renderer_.reported(ask_position(), renderer_.generation());
    }

    void resize() {
        const ScreenSize size = random_size();
        const int old_columns = screen_.column_count();
        screen_.resize(size.rows, size.columns);
        // The step holds only the new size and no bytes; the terminal is resized before it is
        // given the redraw.
        steps_.push_back({"", size, "resize"});
        std::optional<Renderer::Report> answer;
        // The position is asked only when the width changed. A height-only change leaves the rows
        // as they are, and the renderer is then given no answer.
        if (size.columns != old_columns) answer = ask_position();
        const Window window{size.rows, size.columns};
        const Rewrap rewrap = renderer_.rewrap_after_resize(window, answer);
        std::optional<int> row;
        if (answer) row = answer->row;
        std::string bytes = renderer_.resize(window, rewrap, row);
        written(bytes + draw(), "redraw");
    }

    std::mt19937 random_;
    ScreenSize start_;
    VtScreen screen_;
    LineHistory history_;
    LineModel model_;
    Renderer renderer_;
    std::vector<SessionStep> steps_;
    char marker_ = 'Z';
};

}  // namespace

RecordedSession record_session(unsigned seed, int count) {
    Recorder recorder(seed);
    for (int n = 0; n < count; ++n) recorder.step();
    return recorder.take();
}

}  // namespace zorva::testing
