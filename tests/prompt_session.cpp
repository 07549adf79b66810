// SPDX-License-Identifier: MIT
#include "prompt_session.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "line_editor/keys/key_decoder.h"
#include "line_editor/screen/annotated_line.h"
#include "line_editor/screen/completion_list.h"
#include "line_editor/text/character_width.h"
#include "line_editor/text/utf8.h"

namespace zorva::testing {
namespace {

const std::u32string prompt = U"> ";

// Keys of every kind the editor acts on, text of every width, and the marks drawn on it.
// clang-format off
const std::vector<std::string> keys = {
    "1", "2", "+", "*", "x", "=", " ", "(", "9", "0",               // plain text
    "\xc3\xa9", "\xe4\xb8\xad", "\xf0\x9f\x91\x8d", "\xef\xb8\x8f",  // é 中 👍 and VS16
    "\xcc\x81", "\xe2\x80\x8d", "\xff", "\x16\t",                  // a mark, ZWJ, a byte, a tab
    "\x16\x01", "\x16\n", std::string("\x16\0", 2),               // quoted ^A, ^J, ^@
    "\x1b[D", "\x1b[C", "\x1b[1;5D", "\x1b[1;5C", "\x01", "\x05",  // motions
    "\x7f", "\x1b[3~", "\x17", "\x0b", "\x15",                      // deletions
    "\x19", "\x1by", "\x1f", "\x14", "\x1bt",                      // yank, undo, transpose
    "\t", "\x1b.",                                                 // complete, last result
    "\x1b[A", "\x1b[B", "\x12", "\x0c",                             // history, search, clear
};
// Pastes: of text, with marks and control bytes, and of lines.
const std::vector<std::string> pastes = {
    "\x1b[200~1+2\x1b[201~", "\x1b[200~\xe4\xb8\xad\t\x01\x1b[A\xcc\x81\xff\x1b[201~",
    "\x1b[200~3\r4\r\n\n5*\x1b[201~",
};
// Words to complete "x" to, and results to insert: wide, marked, and one that cannot be printed.
const std::vector<std::string> completion_words = {
    "x1", "x2", "xx\xe4\xb8\xad\xe4\xb8\xad", "x\x01y", "xe\xcc\x81", "xxxxxxxxxxxxxxxxxxxxxxxxx"};
const std::vector<std::string> results = {"12", "\xf0\x9f\x91\x8d", "-0.5"};
// clang-format on

/// Notes of every length, some wider than any window, and emphases at the cursor and at the
/// line's start, as a program's annotator may give them.
LineAnnotations session_annotations(std::string_view line, std::size_t cursor) {
    LineAnnotations annotations;
    if (line.empty()) return annotations;
    for (std::size_t n = line.size() % 5; n > 0; --n) {
        annotations.note += "=" + std::to_string(line.size()) + "\xe4\xb8\xad";
    }
    if (cursor > 0) annotations.emphasized.push_back({cursor - 1, Emphasis::Bold});
    annotations.emphasized.push_back({0, Emphasis::Underline});
    return annotations;
}

}  // namespace

std::string note_as_shown(const std::vector<Glyph>& note, int columns) {
    std::string text;
    int room = columns - 1;
    for (const Glyph& glyph : note) {
        if (glyph.is_code) {
            const int cells = std::min(glyph.width, room);
            text.append(glyph.shown, 0, static_cast<std::size_t>(cells));
            room -= cells;
        } else if (glyph.width <= room) {
            text += glyph.shown;
            room -= glyph.width;
        } else {
            break;
        }
    }
    return text;
}

namespace {

struct Expected {
    std::vector<std::string> rows;
    int cursor_row = 0;
    int cursor_column = 0;
};

/// The prompt and the line as a terminal shows them at `columns`, worked out cell by cell.
Expected expected_screen(const std::vector<Glyph>& glyphs, std::size_t cursor, int columns) {
    Expected expected;
    expected.rows.emplace_back();
    int column = 0;
    auto new_row = [&] {
        expected.rows.emplace_back();
        column = 0;
    };
    for (std::size_t i = 0; i <= glyphs.size(); ++i) {
        if (column == columns) new_row();
        if (i < glyphs.size() && !glyphs[i].is_code && column + glyphs[i].width > columns) {
            new_row();
        }
        if (i == cursor) {
            expected.cursor_row = static_cast<int>(expected.rows.size()) - 1;
            expected.cursor_column = column;
        }
        if (i == glyphs.size()) break;
        if (!glyphs[i].is_code) {
            expected.rows.back() += glyphs[i].shown;
            column += glyphs[i].width;
            continue;
        }
        for (const char c : glyphs[i].shown) {
            if (column == columns) new_row();
            expected.rows.back() += c;
            ++column;
        }
    }
    while (expected.rows.size() > 1 && expected.rows.back().empty() &&
           expected.cursor_row < static_cast<int>(expected.rows.size()) - 1) {
        expected.rows.pop_back();
    }
    for (std::string& row : expected.rows) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
    }
    return expected;
}

}  // namespace

PromptSession::PromptSession(ResizeMode mode, unsigned seed, Typing typing)
    : random_(seed),
      typing_(typing),
      screen_(first_size.rows, first_size.columns, mode, &character_width),
      model_(history_) {
    // The screen that rewraps is tmux's, which zorva knows from its environment.
    if (mode == ResizeMode::Reflow) renderer_.holds_every_row();
    if (typing_ == Typing::BurstsAndPastes) {
        const ScreenSize size{1 + static_cast<int>(random_() % 10),
                              1 + static_cast<int>(random_() % 30)};
        screen_.resize(size.rows, size.columns);
        steps_.push_back({"", size, "window"});
    }
    model_.set_completion_words([] { return completion_words; });
    for (const std::string& result : results) model_.add_result(result);
    write("Y\r\nZ\r\n", "output");
    start_line();
}

std::string PromptSession::step() {
    scrolled_ = false;
    std::string done = random_step();
    // Rows of a line taller than the window stay in the terminal's history as they were drawn,
    // and rows shown again over the window's rows join them there; a terminal that rewraps its
    // history brings them back when it widens: from then on the row above the prompt may show
    // one of them.
    const Expected expected = expected_screen(glyphs_, cursor_, screen_.column_count());
    if (screen_.cursor().row < expected.cursor_row ||
        static_cast<int>(expected.rows.size()) > screen_.row_count()) {
        marker_shown_ = false;
    }
    return done;
}

std::string PromptSession::random_step() {
    // A line that a pasted line break ended is left before the keys after it come, as the
    // editor leaves it and reads them for the next line.
    if (std::exchange(line_ended_, false)) return enter();
    if (decoder_.has_keys()) return type("the keys after it");
    const unsigned choice = random_() % 100;
    if (choice < 4) return typing_ == Typing::KeyByKey ? resize() : type_burst();
    if (choice < 7) return enter();
    if (choice < 12) return pause();
    if (typing_ == Typing::BurstsAndPastes && choice < 30) return type_burst();
    return type_keys(keys[random_() % keys.size()]);
}

/// Keys that come at once: they are all applied before the line is drawn.
std::string PromptSession::type_burst() {
    std::string burst;
    for (unsigned n = 1 + random_() % 8; n > 0; --n) {
        const std::size_t pick = random_() % (keys.size() + pastes.size());
        burst += pick < keys.size() ? keys[pick] : pastes[pick - keys.size()];
    }
    return type_keys(burst);
}

std::string PromptSession::type_keys(const std::string& bytes) {
    for (const char byte : bytes) decoder_.push(static_cast<unsigned char>(byte));
    return type("keys " + ::testing::PrintToString(bytes));
}

/// Applies the keys decoded, up to the end of a line, and draws the line once.
std::string PromptSession::type(std::string what) {
    std::string bytes;
    while (const std::optional<KeyEvent> event = decoder_.next()) {
        if (event->action == KeyAction::Paste) {
            model_.paste(decoder_.take_paste());
            continue;
        }
        switch (model_.apply(*event)) {
            case LineModel::Outcome::ScreenCleared:
                bytes += renderer_.clear_screen();
                marker_shown_ = false;
                break;
            case LineModel::Outcome::CompletionsListed:
                write(bytes, what);
                bytes.clear();
                list_completions();
                break;
            case LineModel::Outcome::Accepted: line_ended_ = true; break;
            case LineModel::Outcome::Edited:
            case LineModel::Outcome::InputEnded:
            case LineModel::Outcome::Suspended:
            case LineModel::Outcome::AnnotationsToggled: break;
        }
        if (line_ended_) break;
    }
    write(bytes, what);
    draw();
    return what;
}

std::optional<std::string> PromptSession::mismatch() const {
    if (kept_differs_) return "the glyphs kept from the last draw are not those of the line";
    const Expected expected = expected_screen(glyphs_, cursor_, screen_.column_count());
    const VtScreen::Cursor at = screen_.cursor();
    const int top = at.row - expected.cursor_row;  // the prompt's row on the screen
    if (at.column != expected.cursor_column || at.pending_wrap) {
        return "cursor in column " + std::to_string(at.column) + ", not " +
               std::to_string(expected.cursor_column);
    }
    // The note, on the row under the line, when the prompt's row and the note are on the screen.
    const int note_row = lay_out(glyphs_, screen_.column_count()).last_row() + 1;
    std::string note = note_as_shown(note_, screen_.column_count());
    if (top < 0 || top + note_row >= screen_.row_count()) note.clear();
    for (int row = std::max(top, 0); row < screen_.row_count(); ++row) {
        const auto line_row = static_cast<std::size_t>(row - top);
        std::string want = line_row < expected.rows.size() ? expected.rows[line_row] : "";
        if (row - top == note_row) want = note;
        if (screen_.row_text(row) != want) {
            return "row " + std::to_string(row) + " shows '" + screen_.row_text(row) + "', not '" +
                   want + "'";
        }
    }
    // Earlier output leaves the screen only to make room for the line below it (a line taller
    // than the window is shown by the rows around the cursor).
    const int line_rows = static_cast<int>(expected.rows.size());
    const int last_row = top + (note.empty() ? line_rows - 1 : note_row);
    if (scrolled_ && top >= 0 && last_row < screen_.row_count() - 1) {
        return "the screen scrolled, yet the line ends on row " + std::to_string(last_row);
    }
    // The row above the prompt holds the last output, never a piece of the line.
    if (marker_shown_ && top > 0 && screen_.row_text(top - 1) != std::string(1, marker_)) {
        return "row " + std::to_string(top - 1) + " above the prompt shows '" +
               screen_.row_text(top - 1) + "', not '" + marker_ + "'";
    }
    return std::nullopt;
}

std::string PromptSession::screen_text() const {
    std::string text = std::to_string(screen_.row_count()) + "x" +
                       std::to_string(screen_.column_count()) + ", cursor " +
                       std::to_string(screen_.cursor().row) + "," +
                       std::to_string(screen_.cursor().column) + ", line " +
                       ::testing::PrintToString(encode_utf8(model_.text())) + " cursor " +
                       std::to_string(model_.cursor()) + "\n";
    for (const std::string& row : screen_.rows()) text += "|" + row + "\n";
    return text;
}

/// As the editor lists completions: the line as it stands, the list below it, and the line
/// drawn again below the list.
void PromptSession::list_completions() {
    draw();
    write(renderer_.finish(), "line left for the list");
    write(completion_list(model_.completions(), screen_.column_count()), "completions");
    renderer_.start({screen_.row_count(), screen_.column_count()});
    marker_shown_ = false;
}

void PromptSession::start_line() {
    model_.start();
    renderer_.start({screen_.row_count(), screen_.column_count()});
    draw();
    pause();
}

/// Draws the line as the editor does, from the glyphs it keeps, noting whether that scrolled
/// the screen.
void PromptSession::draw() {
    const int columns = screen_.column_count();
    std::size_t first_changed =
        kept_.update(prompt, model_.text(), model_.take_first_change(), columns);
    // Plain again, to be held to the glyphs made whole.
    first_changed = std::min(first_changed, kept_.set_off({}));
    // What the screen is to show, made whole; the emphases are not checked.
    PromptedLine shown = glyphs_of(prompt, model_.text(), model_.cursor(), columns);
    glyphs_ = std::move(shown.glyphs);
    cursor_ = shown.cursor;
    kept_differs_ = kept_differs_ || kept_.glyphs() != glyphs_ ||
                    kept_.cursor_glyph(model_.cursor()) != cursor_;
    ShownAnnotations annotations;
    if (!model_.search()) {
        annotations = annotate(session_annotations, model_.text(), model_.cursor(), columns);
    }
    first_changed = std::min(first_changed, kept_.set_off(annotations.set_off));
    note_ = annotations.note;
    renderer_.set_note(std::move(annotations.note));
    const std::size_t before = screen_.scrollback().size();
    write(renderer_.render(kept_.glyphs(), cursor_, first_changed), "redraw");
    if (screen_.scrollback().size() > before) scrolled_ = true;
}

void PromptSession::write(const std::string& bytes, std::string what) {
    screen_.write(bytes);
    steps_.push_back({bytes, std::nullopt, std::move(what)});
}

std::string PromptSession::enter() {
    write(renderer_.finish(), "enter");
    history_.add(encode_utf8(model_.text()));
    // Output of one letter a line, which neither wraps nor is cut in any window.
    marker_ = marker_ == 'Z' ? 'A' : static_cast<char>(marker_ + 1);
    write(std::string(1, marker_) + "\r\n", "output");
    marker_shown_ = true;
    start_line();
    return "enter";
}

/// The terminal's answer to a request for the cursor's position. The request is not among
/// the steps: a real terminal given them answers to nobody.
CursorAnswer PromptSession::ask_position() {
    screen_.write("\x1b[6n");
    const std::string reply = screen_.take_replies();
    const std::size_t semicolon = reply.find(';');
    return {std::stoi(reply.substr(2, semicolon - 2)) - 1,
            std::stoi(reply.substr(semicolon + 1)) - 1};
}

/// The keys pause (or a line starts), and the editor may ask where the cursor is.
std::string PromptSession::pause() {
    if (!renderer_.wants_report()) return "pause";
    renderer_.reported(ask_position(), renderer_.generation());
    return "pause, position asked";
}

std::string PromptSession::resize() {
    const ScreenSize size{1 + static_cast<int>(random_() % 10),
                          1 + static_cast<int>(random_() % 30)};
    const int old_columns = screen_.column_count();
    screen_.resize(size.rows, size.columns);
    std::string what =
        "resize to " + std::to_string(size.rows) + "x" + std::to_string(size.columns);
    steps_.push_back({"", size, what});
    std::optional<CursorAnswer> answer;
    if (size.columns != old_columns) answer = ask_position();
    const Window window{size.rows, size.columns};
    const ResizeReading reading = renderer_.read_resize(window, answer);
    // The one case that cannot be told: the line is drawn from the lowest row a way puts it,
    // and where another way was right a copy of its first rows stays above it.
    if (!reading.told) marker_shown_ = false;
    // A terminal that loses track of the cursor's line in its rewrap leaves rows of the line
    // where the prompt cannot find them.
    if (screen_.lost_track()) marker_shown_ = false;
    std::optional<int> row;
    if (answer) row = answer->row;
    const std::size_t before = screen_.scrollback().size();
    write(renderer_.resize(window, reading, row), "erase after the resize");
    if (screen_.scrollback().size() > before) scrolled_ = true;
    draw();
    return what;
}

}  // namespace zorva::testing
