// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes as keys to the key decoder and the line model, and draws the line after
// each key with the renderer, its own text as the note under it, and the completions when a second
// Tab lists them: nothing crashes, the cursor stays within the line and between two glyphs, and a
// line typed without control keys or escape sequences holds exactly the bytes fed. Tab completes
// from a few words, Alt-. inserts a few results, and the kill ring and the undo history grow as the
// keys go. The same bytes pasted (bracketed) give lines that hold exactly the bytes between their
// line breaks, whatever they are.
//
// A cursor report among the keys (ESC [ row ; column R) stands for a resize that the terminal
// answered so: the window takes a size made from it, the renderer reads the answer against its
// table of terminals and draws the line again.
//
// Input: the first byte sets the window's width (1 to 64 columns) and whether the keys come
// one by one or all at once; the rest are the keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "line_editor/keys/key_decoder.h"
#include "line_editor/model/line_history.h"
#include "line_editor/model/line_model.h"
#include "line_editor/screen/annotated_line.h"
#include "line_editor/screen/completion_list.h"
#include "line_editor/screen/renderer.h"
#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool is_plain_text(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

void draw(zorva::Renderer& renderer, const zorva::LineModel& model, int columns) {
    const zorva::PromptedLine shown =
        zorva::glyphs_of(U"> ", model.text(), model.cursor(), columns);
    // The cursor stands before the glyph that begins where it is, or at the end of the line.
    const bool at_end = shown.cursor == shown.glyphs.size();
    check(at_end ? model.cursor() == model.text().size()
                 : shown.glyphs[shown.cursor].begin == model.cursor());
    const zorva::ShownAnnotations annotations = zorva::annotate(
        [](std::string_view line, std::size_t) {
            return zorva::LineAnnotations{std::string(line), {}};
        },
        model.text(), model.cursor(), columns);
    renderer.set_note(annotations.note);
    (void)renderer.render(shown.glyphs, shown.cursor);
}

/// The lines of `text` as a paste gives them: cut at CR, LF or CR LF.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            lines.back() += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.emplace_back();
    }
    return lines;
}

/// The lines that `keys` give when pasted, each as the line editor would hand it on.
std::vector<std::string> pasted_lines(std::string_view keys, int columns) {
    zorva::LineHistory history;
    zorva::LineModel model(history);
    model.start();
    zorva::Renderer renderer;
    renderer.start({5, columns});
    zorva::KeyDecoder decoder;
    std::vector<std::string> lines;
    const std::string pasted = "\x1b[200~" + std::string(keys) + "\x1b[201~";
    for (const char byte : pasted) decoder.push(static_cast<unsigned char>(byte));
    check(!decoder.in_paste());
    while (const std::optional<zorva::KeyEvent> key = decoder.next()) {
        if (key->action == zorva::KeyAction::Paste) {
            model.paste(decoder.take_paste());
            draw(renderer, model, columns);
            continue;
        }
        check(model.apply(*key) == zorva::LineModel::Outcome::Accepted);
        lines.push_back(zorva::encode_utf8(model.text()));
        model.start();
    }
    lines.push_back(zorva::encode_utf8(model.text()));
    return lines;
}

/// Applies a key as the editor does: a second Tab lists the completions, a key that ends the
/// line starts a new one.
void apply(zorva::LineModel& model, const zorva::KeyEvent& key, int columns) {
    switch (model.apply(key)) {
        case zorva::LineModel::Outcome::Edited:
        case zorva::LineModel::Outcome::AnnotationsToggled: break;
        case zorva::LineModel::Outcome::CompletionsListed:
            (void)zorva::completion_list(model.completions(), columns);
            break;
        case zorva::LineModel::Outcome::Accepted:
        case zorva::LineModel::Outcome::InputEnded:
        case zorva::LineModel::Outcome::ScreenCleared:
        case zorva::LineModel::Outcome::Suspended: model.start(); break;
    }
}

/// A resize that the terminal answered with `answer`: a window of a size made from it.
int resize(zorva::Renderer& renderer, zorva::CursorAnswer answer) {
    const zorva::Window window{1 + static_cast<int>(static_cast<unsigned>(answer.column) % 10),
                               1 + static_cast<int>(static_cast<unsigned>(answer.row) % 64)};
    const zorva::ResizeReading reading = renderer.read_resize(window, answer);
    (void)renderer.resize(window, reading, answer.row);
    return window.columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int columns = 1 + data[0] % 64;
    // Keys typed by a person, a pause after each, or else all at once as a paste.
    const bool typed = (data[0] & 0x80) != 0;
    const std::string_view keys(reinterpret_cast<const char*>(data + 1), size - 1);

    zorva::LineHistory history;
    for (const char* line : {"1+2", "x=\xCF\x80", "e\xCC\x81", "\xFF"}) history.add(line);
    zorva::LineModel model(history);
    model.set_completion_words([] {
        return std::vector<std::string>{"sqrt", "sin", "x\xCC\x81", "x\x01", "\xE4\xB8\xAD"};
    });
    for (const char* result : {"12", "-0.5", "\xFF"}) model.add_result(result);
    model.start();
    zorva::Renderer renderer;
    renderer.start({5, columns});
    zorva::KeyDecoder decoder;
    for (const char byte : keys) {
        decoder.push(static_cast<unsigned char>(byte));
        while (const std::optional<zorva::KeyEvent> key = decoder.next()) {
            if (key->action == zorva::KeyAction::Paste) {
                model.paste(decoder.take_paste());
            } else {
                apply(model, *key, columns);
            }
            check(model.cursor() <= model.text().size());
            draw(renderer, model, columns);
        }
        while (const std::optional<zorva::TerminalAnswer> answer = decoder.take_answer()) {
            columns = resize(renderer, answer->cursor);
            draw(renderer, model, columns);
        }
        if (typed) model.keys_paused();
    }
    decoder.finish();
    while (const std::optional<zorva::KeyEvent> key = decoder.next()) {
        if (key->action == zorva::KeyAction::Paste) {
            model.paste(decoder.take_paste());
        } else {
            (void)model.apply(*key);
        }
    }
    if (is_plain_text(keys)) check(zorva::encode_utf8(model.text()) == keys);
    if (keys.find("\x1b[201~") == std::string_view::npos)
        check(pasted_lines(keys, columns) == lines_of(keys));
    return 0;
}
