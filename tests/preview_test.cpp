// SPDX-License-Identifier: MIT
// The preview at the prompt on a pseudo-terminal, read through a model of the terminal's screen:
// the value under the line, the matching bracket, Alt-p, and a session whose output is the same
// with the preview as without it.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/text/character_width.h"
#include "pty_expect.h"
#include "pty_session.h"
#include "vt_screen.h"

namespace zorva::testing {
namespace {

constexpr WindowSize window{10, 40};

/// The screen that what the program has written so far makes.
VtScreen screen_of(const PtySession& session) {
    VtScreen screen(window.rows, window.columns, ResizeMode::Truncate, &character_width);
    screen.write(session.screen());
    return screen;
}

/// Types `keys` one at a time, each read and drawn before the next, as a person types.
void type_slowly(PtySession& session, std::string_view keys) {
    for (std::size_t i = 0; i < keys.size();) {
        // An escape sequence goes as one key.
        std::size_t end = i + 1;
        if (keys[i] == '\x1b' && end < keys.size()) {
            ++end;
            if (keys[end - 1] == '[') {
                while (end < keys.size() && (keys[end] < 0x40 || keys[end] > 0x7e)) ++end;
                ++end;
            }
        }
        session.type(keys.substr(i, end - i));
        session.settle();
        i = end;
    }
}

/// What the cursor's row and the row under it show, and how the cells are drawn: a letter a
/// cell, '.' plain, 'b' bold, 'd' dim, 'u' underlined.
struct Shown {
    std::string line;
    std::string styles;
    std::string note;
    bool note_dimmed = false;
    bool operator==(const Shown&) const = default;
};

Shown shown(const VtScreen& screen) {
    Shown shown;
    const int row = screen.cursor().row;
    shown.line = screen.row_text(row);
    for (int column = 0; column < static_cast<int>(shown.line.size()); ++column) {
        const unsigned attributes = screen.attributes(row, column);
        shown.styles += (attributes & vt_bold) != 0        ? 'b'
                        : (attributes & vt_underline) != 0 ? 'u'
                        : (attributes & vt_dim) != 0       ? 'd'
                                                           : '.';
    }
    if (row + 1 < screen.row_count()) {
        shown.note = screen.row_text(row + 1);
        shown.note_dimmed = !shown.note.empty() && screen.attributes(row + 1, 0) == vt_dim;
    }
    return shown;
}

void PrintTo(const Shown& s, std::ostream* out) {
    *out << "line '" << s.line << "' styles '" << s.styles << "' note '" << s.note << "'"
         << (s.note_dimmed ? " dimmed" : "");
}

/// Whether the screen comes to show `expected` around the cursor; the program may not even
/// have read the last key yet on a busy machine.
::testing::AssertionResult shows(PtySession& session, const Shown& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Shown now;
    do {
        session.settle();
        now = shown(screen_of(session));
        if (now == expected) return ::testing::AssertionSuccess();
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure() << ::testing::PrintToString(now);
}

PtySession start(const std::vector<std::string>& words = {}) {
    return PtySession(words, {"TERM=xterm", "LANG=C.UTF-8"}, window);
}

// The keys typed one at a time, and what the screen shows around the cursor then.
TEST(PreviewTest, ShowsTheValueTheBracketsAndTheBracketedPart) {
    struct Case {
        std::vector<std::string> words;
        std::string keys;
        Shown expected;
    };
    const std::vector<Case> cases = {
        // Just after a bracket, or on it: its partner in bold; on it, the bracketed part's value.
        {{}, "2*(3+4)", {"> 2*(3+4)", "....b....", "14", true}},
        {{}, "2*(3+4)\x1b[D", {"> 2*(3+4)", "....b....", "14   (..) = 7", true}},
        {{}, "1+2)", {"> 1+2)", ".....u", "0   warning: unbalanced parentheses", true}},
        {{}, "8/0", {"> 8/0", ".....", "0   warning: division by zero", true}},
        {{"-t"}, "1000*1000", {"> 1000*1000", "...........", "1,000,000", true}},
        // A definition on the line counts for the rest of it, and for nothing else.
        {{}, "a=3; a+1", {"> a=3; a+1", "..........", "4", true}},
        {{}, "a+1", {"> a+1", ".....", "1   warning: invalid token 'a'", true}},
        // Nothing to show: a number alone, a definition, rand.
        {{}, "42", {"> 42", "....", "", false}},
        {{}, "b=2", {"> b=2", ".....", "", false}},
        {{}, "rand*0", {"> rand*0", "........", "", false}},
    };
    for (const Case& c : cases) {
        PtySession session = start(c.words);
        ASSERT_TRUE(session.expect("> ")) << session.screen();
        type_slowly(session, c.keys);
        EXPECT_TRUE(shows(session, c.expected))
            << ::testing::PrintToString(c.keys) << ::testing::PrintToString(session.screen());
    }
}

// Alt-p hides the preview, for the lines after too, and shows it again.
TEST(PreviewTest, AltPHidesAndShowsIt) {
    PtySession session = start();
    ASSERT_TRUE(session.expect("> ")) << session.screen();
    type_slowly(session, "1+2");
    EXPECT_TRUE(shows(session, {"> 1+2", ".....", "3", true}));
    type_slowly(session, "\x1bp");
    EXPECT_TRUE(shows(session, {"> 1+2", ".....", "", false}));
    session.type("\r");
    ASSERT_TRUE(session.expect("\r\n3\r\n> ")) << session.screen();
    type_slowly(session, "(4*5)\x1b[D");
    EXPECT_TRUE(shows(session, {"> (4*5)", ".......", "", false}));
    type_slowly(session, "\x1bP");
    EXPECT_TRUE(shows(session, {"> (4*5)", "..b....", "20   (..) = 20", true}));
}

// The preview leaves nothing behind: the same keys give the same screen, earlier lines and
// their output included, with it and without it.
TEST(PreviewTest, TheSessionShowsWhatItShowsWithoutIt) {
    const std::string keys =
        "a=2; a*3\r8/0\r2*(3+4)\x1b[D\x1b[D\r(1+2\r1000000*1000000\r"
        "12345678901234567890123456789012345+1\r\x15rand*0\r1+1\x0c\x15"
        "3*3\r";
    std::vector<std::string> screens;
    for (const std::string& first : {std::string(), std::string("\x1bp")}) {
        PtySession session = start();
        ASSERT_TRUE(session.expect("> ")) << session.screen();
        type_slowly(session, first + keys);
        ASSERT_TRUE(session.expect("9\r\n> ")) << session.screen();
        session.settle();
        std::string text;
        for (const std::string& row : screen_of(session).rows()) text += row + "\n";
        screens.push_back(text);
    }
    EXPECT_EQ(screens[0], screens[1]);
}

// A terminal of type dumb, and input that is not a terminal, get no preview and no attributes.
TEST(PreviewTest, NoneWithoutAPromptThatDraws) {
    PtySession session({}, {"TERM=dumb"}, window);
    ASSERT_TRUE(session.expect("> ")) << session.screen();
    session.type("2*(3+4)\r");
    ASSERT_TRUE(session.expect("14\r\n> ")) << session.screen();
    EXPECT_EQ(session.screen().find('\x1b'), std::string::npos) << session.screen();
}

}  // namespace
}  // namespace zorva::testing
