// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "line_editor/keys/key_decoder.h"
#include "line_editor/model/line_history.h"
#include "line_editor/model/line_model.h"
#include "line_editor/screen/prompted_glyphs.h"
#include "line_editor/screen/renderer.h"
#include "line_editor/text/glyphs.h"
#include "vt_screen.h"

namespace zorva::testing {

/// A window of `rows` by `columns` cells.
struct ScreenSize {
    int rows = 0;
    int columns = 0;
};

/// One thing a terminal is given: the bytes the line editor wrote, or a new window size.
struct SessionStep {
    std::string bytes;
    std::optional<ScreenSize> resize;
    std::string what;  // the key or event behind it, for a failure's message
};

/// The note's row as a terminal shows it at `columns`: what fits and leaves the last cell free.
std::string note_as_shown(const std::vector<Glyph>& note, int columns);

/// What comes from the keyboard between two draws.
enum class Typing {
    KeyByKey,         // one key at a time, with resizes in between
    BurstsAndPastes,  // keys that come at once and pastes too, in a window of one size
};

/// The line editor's model and renderer at a prompt, driven by random keys, Enters and window
/// changes, drawing on a model of a terminal that answers the requests for the cursor's place.
/// Every step is kept as the bytes written and the window sizes, for a real terminal to be given
/// the same.
class PromptSession {
public:
    static constexpr ScreenSize first_size{8, 20};

    PromptSession(ResizeMode mode, unsigned seed, Typing typing = Typing::KeyByKey);

    /// One random step; a description of it, for a failure's message.
    std::string step();

    /// Whether the screen shows exactly the prompt and the line, wrapped at the window's width,
    /// with the cursor in its cell, the note under the line where it fits, and the output above
    /// the prompt; what differs when not.
    std::optional<std::string> mismatch() const;

    /// The screen and the line, for a failure's message.
    std::string screen_text() const;

    /// What the terminal was given, from the start.
    const std::vector<SessionStep>& steps() const { return steps_; }

private:
    std::string random_step();
    std::string type_burst();
    std::string type_keys(const std::string& bytes);
    std::string type(std::string what);
    void list_completions();
    void start_line();
    void draw();
    void write(const std::string& bytes, std::string what);
    std::string enter();
    CursorAnswer ask_position();
    std::string pause();
    std::string resize();

    std::mt19937 random_;
    Typing typing_;
    VtScreen screen_;
    LineHistory history_;
    LineModel model_;
    Renderer renderer_;
    PromptedGlyphs kept_;        // as the editor keeps them from one draw to the next
    std::vector<Glyph> glyphs_;  // made whole, which the screen and kept_ are held to
    bool kept_differs_ = false;  // kept_ was not glyphs_ at a draw
    std::vector<Glyph> note_;
    std::size_t cursor_ = 0;
    std::vector<SessionStep> steps_;
    char marker_ = 'Z';         // the output line written last, right above the prompt
    bool marker_shown_ = true;  // until it may have been lost for good
    bool scrolled_ = false;     // the renderer's last writes scrolled the screen
    KeyDecoder decoder_;        // what is typed or pasted, and not applied yet
    bool line_ended_ = false;   // by a line break in a paste
};

}  // namespace zorva::testing
