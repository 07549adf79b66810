// SPDX-License-Identifier: MIT
// The line editor's model and renderer, driven by random keys and window changes, drawing on a
// model of a terminal: after every step the screen shows exactly the prompt and the line,
// wrapped at the window's width, with the cursor in its cell, and the output above the prompt
// is still there. Once on a terminal that wraps the line again when its window changes width,
// once on one that keeps its rows.
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/character_width.h"
#include "line_editor/glyphs.h"
#include "line_editor/key_decoder.h"
#include "line_editor/line_history.h"
#include "line_editor/line_model.h"
#include "line_editor/renderer.h"
#include "line_editor/utf8.h"
#include "vt_screen.h"

namespace zorva::testing {
namespace {

const std::u32string prompt = U"> ";

// Keys of every kind the editor acts on, text of every width, and the marks drawn on it.
// clang-format off
const std::vector<std::string> keys = {
    "1", "2", "+", "*", "x", "=", " ", "(", "9", "0",               // plain text
    "\xc3\xa9", "\xe4\xb8\xad", "\xf0\x9f\x91\x8d", "\xef\xb8\x8f",  // é 中 👍 and VS16
    "\xcc\x81", "\xe2\x80\x8d", "\xff", "\t",                      // a mark, ZWJ, a byte, a tab
    "\x16\x01", "\x16\n", std::string("\x16\0", 2),               // quoted ^A, ^J, ^@
    "\x1b[D", "\x1b[C", "\x1b[1;5D", "\x1b[1;5C", "\x01", "\x05",  // motions
    "\x7f", "\x1b[3~", "\x17", "\x0b", "\x15",                      // deletions
    "\x1b[A", "\x1b[B", "\x12", "\x0c",                             // history, search, clear
};
// Pastes: of text, with marks and control bytes, and of lines.
const std::vector<std::string> pastes = {
    "\x1b[200~1+2\x1b[201~", "\x1b[200~\xe4\xb8\xad\t\x01\x1b[A\xcc\x81\xff\x1b[201~",
    "\x1b[200~3\r4\r\n\n5*\x1b[201~",
};
// clang-format on

/// What comes from the keyboard between two draws.
enum class Typing {
    KeyByKey,         // one key at a time, with resizes in between
    BurstsAndPastes,  // keys that come at once and pastes too, in a window of one size
};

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

class Session {
public:
    Session(ResizeMode mode, Typing typing, unsigned seed)
        : random_(seed),
          mode_(mode),
          typing_(typing),
          screen_(8, 20, mode, &character_width),
          model_(history_) {
        if (typing_ == Typing::BurstsAndPastes) {
            screen_.resize(1 + static_cast<int>(random_() % 10),
                           1 + static_cast<int>(random_() % 30));
        }
        screen_.write("Y\r\nZ\r\n");
        start_line();
    }

    /// One random step; a description of it, for a failure's message.
    std::string step() {
        scrolled_ = false;
        std::string done = random_step();
        // Rows of a line taller than the window stay in the terminal's history as they were
        // drawn, and a terminal that rewraps its history brings them back when it widens: from
        // then on the row above the prompt may show one of them.
        if (screen_.cursor().row <
            expected_screen(glyphs_, cursor_, screen_.column_count()).cursor_row) {
            marker_shown_ = false;
        }
        return done;
    }

    std::string random_step() {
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
    std::string type_burst() {
        std::string burst;
        for (unsigned n = 1 + random_() % 8; n > 0; --n) {
            const std::size_t pick = random_() % (keys.size() + pastes.size());
            burst += pick < keys.size() ? keys[pick] : pastes[pick - keys.size()];
        }
        return type_keys(burst);
    }

    std::string type_keys(const std::string& bytes) {
        for (const char byte : bytes) decoder_.push(static_cast<unsigned char>(byte));
        return type("keys " + ::testing::PrintToString(bytes));
    }

    /// Applies the keys decoded, up to the end of a line, and draws the line once.
    std::string type(const std::string& what) {
        while (const std::optional<KeyEvent> event = decoder_.next()) {
            if (event->action == KeyAction::Paste) {
                model_.paste(decoder_.take_paste());
                continue;
            }
            switch (model_.apply(*event)) {
                case LineModel::Outcome::ScreenCleared:
                    screen_.write(renderer_.clear_screen());
                    marker_shown_ = false;
                    break;
                case LineModel::Outcome::Accepted: line_ended_ = true; break;
                case LineModel::Outcome::Edited:
                case LineModel::Outcome::InputEnded:
                case LineModel::Outcome::Suspended: break;
            }
            if (line_ended_) break;
        }
        draw();
        return what;
    }

    /// Whether the screen shows the prompt and the line; what differs when it does not.
    std::optional<std::string> mismatch() const {
        const Expected expected = expected_screen(glyphs_, cursor_, screen_.column_count());
        const VtScreen::Cursor at = screen_.cursor();
        const int top = at.row - expected.cursor_row;  // the prompt's row on the screen
        if (at.column != expected.cursor_column || at.pending_wrap) {
            return "cursor in column " + std::to_string(at.column) + ", not " +
                   std::to_string(expected.cursor_column);
        }
        for (int row = std::max(top, 0); row < screen_.row_count(); ++row) {
            const auto line_row = static_cast<std::size_t>(row - top);
            const std::string want = line_row < expected.rows.size() ? expected.rows[line_row] : "";
            if (screen_.row_text(row) != want) {
                return "row " + std::to_string(row) + " shows '" + screen_.row_text(row) +
                       "', not '" + want + "'";
            }
        }
        // Earlier output leaves the screen only to make room for the line below it (a line
        // taller than the window is shown by the rows around the cursor).
        const int line_rows = static_cast<int>(expected.rows.size());
        const int last_row = top + line_rows - 1;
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

    std::string screen_text() const {
        std::string text =
            std::to_string(screen_.row_count()) + "x" + std::to_string(screen_.column_count()) +
            ", cursor " + std::to_string(screen_.cursor().row) + "," +
            std::to_string(screen_.cursor().column) + ", line '" + encode_utf8(model_.text()) +
            "' cursor " + std::to_string(model_.cursor()) + "\n";
        for (const std::string& row : screen_.rows()) text += "|" + row + "\n";
        return text;
    }

private:
    void start_line() {
        model_.start();
        renderer_.start({screen_.row_count(), screen_.column_count()});
        draw();
        pause();
    }

    void draw() {
        const int columns = screen_.column_count();
        PromptedLine shown = glyphs_of(prompt, model_.text(), model_.cursor(), columns);
        glyphs_ = std::move(shown.glyphs);
        cursor_ = shown.cursor;
        write_scrolling_for_the_line(renderer_.render(glyphs_, cursor_));
    }

    /// Writes what the renderer drew, noting whether it scrolled the screen.
    void write_scrolling_for_the_line(const std::string& bytes) {
        const std::size_t before = screen_.scrollback().size();
        screen_.write(bytes);
        if (screen_.scrollback().size() > before) scrolled_ = true;
    }

    std::string enter() {
        screen_.write(renderer_.finish());
        history_.add(encode_utf8(model_.text()));
        // Output of one letter a line, which neither wraps nor is cut in any window.
        marker_ = marker_ == 'Z' ? 'A' : static_cast<char>(marker_ + 1);
        screen_.write(std::string(1, marker_) + "\r\n");
        marker_shown_ = true;
        start_line();
        return "enter";
    }

    /// The terminal's answer to a request for the cursor's position.
    Renderer::Report ask_position() {
        screen_.write("\x1b[6n");
        const std::string reply = screen_.take_replies();
        const std::size_t semicolon = reply.find(';');
        return {std::stoi(reply.substr(2, semicolon - 2)) - 1,
                std::stoi(reply.substr(semicolon + 1)) - 1};
    }

    /// The keys pause (or a line starts), and the editor may ask where the cursor is.
    std::string pause() {
        if (!renderer_.wants_report()) return "pause";
        renderer_.reported(ask_position(), renderer_.generation());
        return "pause, position asked";
    }

    std::string resize() {
        const int rows = 1 + static_cast<int>(random_() % 10);
        const int columns = 1 + static_cast<int>(random_() % 30);
        const int old_columns = screen_.column_count();
        screen_.resize(rows, columns);
        std::optional<Renderer::Report> answer;
        if (columns != old_columns) answer = ask_position();
        const Rewrap rewrap = renderer_.rewrap_after_resize({rows, columns}, answer);
        // The one case that cannot be told: the line is taken for rewrapped, and a terminal
        // that kept its rows loses the rows of output that the rewrapped line would have held.
        if (rewrap == Rewrap::Unknown && mode_ == ResizeMode::Truncate) marker_shown_ = false;
        std::optional<int> row;
        if (answer) row = answer->row;
        write_scrolling_for_the_line(renderer_.resize({rows, columns}, rewrap, row));
        draw();
        return "resize to " + std::to_string(rows) + "x" + std::to_string(columns);
    }

    std::mt19937 random_;
    ResizeMode mode_;
    Typing typing_;
    VtScreen screen_;
    LineHistory history_;
    LineModel model_;
    Renderer renderer_;
    std::vector<Glyph> glyphs_;
    std::size_t cursor_ = 0;
    char marker_ = 'Z';         // the output line written last, right above the prompt
    bool marker_shown_ = true;  // until the screen is cleared
    bool scrolled_ = false;     // the renderer's last writes scrolled the screen
    KeyDecoder decoder_;        // what is typed or pasted, and not applied yet
    bool line_ended_ = false;   // by a line break in a paste
};

void expect_screen_follows_the_line(ResizeMode mode, Typing typing = Typing::KeyByKey) {
    const unsigned seed = 20261211;
    for (unsigned run = 0; run < 1000; ++run) {
        Session session(mode, typing, seed + run);
        std::vector<std::string> steps;
        for (int n = 0; n < 150; ++n) {
            steps.push_back(session.step());
            if (const std::optional<std::string> wrong = session.mismatch()) {
                std::string last;
                for (std::size_t i = steps.size() > 12 ? steps.size() - 12 : 0; i < steps.size();
                     ++i)
                    last += "  " + steps[i] + "\n";
                ADD_FAILURE() << "seed " << seed + run << ", step " << n << ": " << *wrong
                              << "\nlast steps:\n"
                              << last << "screen:\n"
                              << session.screen_text();
                break;
            }
        }
    }
}

TEST(ScreenPropertyTest, ATerminalThatRewrapsShowsTheLine) {
    expect_screen_follows_the_line(ResizeMode::Reflow);
}

TEST(ScreenPropertyTest, ATerminalThatKeepsItsRowsShowsTheLine) {
    expect_screen_follows_the_line(ResizeMode::Truncate);
}

// Keys that come together and pastes are each drawn once, from wherever the last draw left the
// screen; a paste's line breaks end lines as Enter does.
TEST(ScreenPropertyTest, BurstsAndPastesShowTheLine) {
    expect_screen_follows_the_line(ResizeMode::Reflow, Typing::BurstsAndPastes);
}

}  // namespace
}  // namespace zorva::testing
