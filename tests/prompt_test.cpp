// SPDX-License-Identifier: MIT
// What the prompt shows on a pseudo-terminal, read through a model of the terminal's screen:
// on terminal types that no terminal database knows, with marks and wide characters, in the
// history search; and plain line input on a terminal of type "dumb".
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_run.h"
#include "line_editor/text/character_width.h"
#include "process.h"
#include "pty_expect.h"
#include "pty_session.h"
#include "vt_screen.h"

namespace zorva::testing {
namespace {

/// The screen that what the program has written so far makes.
VtScreen screen_of(const PtySession& session, WindowSize size) {
    VtScreen screen(size.rows, size.columns, ResizeMode::Truncate, &character_width);
    screen.write(session.screen());
    return screen;
}

/// The row the cursor is on, and the cursor's column.
struct CursorRow {
    std::string text;
    int column = 0;
    bool operator==(const CursorRow&) const = default;
};

/// Whether the cursor's row comes to show `expected`. The program may sleep before it has
/// even read the keys typed on a busy machine, so a first look that differs is not the last.
::testing::AssertionResult cursor_row_shows(PtySession& session, const CursorRow& expected,
                                            WindowSize size = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    CursorRow shown;
    do {
        session.settle();
        const VtScreen screen = screen_of(session, size);
        shown = {screen.row_text(screen.cursor().row), screen.cursor().column};
        if (shown == expected) return ::testing::AssertionSuccess();
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure()
           << "the cursor's row shows \"" << shown.text << "\" with the cursor in column "
           << shown.column << ", not \"" << expected.text << "\" in column " << expected.column;
}

// Terminals that the host's terminfo may not know edit like any other, and nothing is said
// about the terminal's type.
TEST(PromptTest, UnknownTerminalTypesEditSilently) {
    for (const char* term : {"TERM=xterm-kitty", "TERM=alacritty", "TERM=foot", "TERM=wezterm",
                             "TERM=no-such-terminal", "TERM"}) {
        PtySession session({}, {term});
        ASSERT_TRUE(session.expect(tty_banner)) << term << "\n" << session.screen();
        EXPECT_TRUE(session.screen().starts_with(tty_banner)) << term;
        expect_line(session, "12\x1b[D+\r", "3");
        expect_line(session,
                    "\x1b[A\x01"
                    "9\r",
                    "93");
        EXPECT_EQ(session.screen().find("erminal"), std::string::npos) << term;
    }
}

TEST(PromptTest, ADumbTerminalReadsPlainLines) {
    PtySession session({}, {"TERM=dumb"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_line(session, "2*3\r", "6");
    session.type("x=4\r");
    ASSERT_TRUE(session.expect("x=4\r\n> ")) << session.screen();
    expect_line(session, "x^2\r", "16");
    session.type("\x04");  // Ctrl-D: the terminal's own end of input
    EXPECT_TRUE(session.expect("Bye...\r\n")) << session.screen();
    EXPECT_TRUE(session.screen().ends_with("16\r\n> \r\nBye...\r\n")) << session.screen();
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.screen().find('\x1b'), std::string::npos) << session.screen();
}

// A mark is drawn on the character before it, and the cursor steps over both at once.
TEST(PromptTest, MarksAreDrawnOnTheirCharacter) {
    PtySession session({}, {"TERM=xterm", "LANG=C.UTF-8"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type("1+23\x1b[De\xcc\x81");
    EXPECT_TRUE(cursor_row_shows(session, {"> 1+2e\xcc\x81"
                                           "3",
                                           6}));
    session.type("\x1b[D");
    EXPECT_TRUE(cursor_row_shows(session, {"> 1+2e\xcc\x81"
                                           "3",
                                           5}));
    session.type("\x1b[C\x7f");
    EXPECT_TRUE(cursor_row_shows(session, {"> 1+23", 5}));
}

// A joiner and a presentation selector change the cells of the characters around them
// otherwise on each terminal, so the prompt shows them as codes; the line keeps them as typed.
TEST(PromptTest, JoinersAndPresentationSelectorsShowAsCodes) {
    PtySession session({}, {"TERM=xterm", "LANG=C.UTF-8"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type(
        "1\xef\xb8\x8f+2\xe2\x80\x8d"
        "3");
    EXPECT_TRUE(cursor_row_shows(session, {"> 1\\U+FE0F+2\\U+200D3", 20}));
    // The cursor steps over a code at once.
    session.type("\x1b[D\x1b[D\x7f");
    EXPECT_TRUE(cursor_row_shows(session, {"> 1\\U+FE0F+\\U+200D3", 11}));
}

// Ctrl-V types any control key, a NUL or a line feed too; the line keeps it, shown as ^@ or ^J,
// and Up brings the whole line back.
TEST(PromptTest, QuotedControlKeysStayInTheLine) {
    PtySession session({}, {"TERM=xterm"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type(std::string("7\x16\0", 3) + "+1\x16\n");
    EXPECT_TRUE(cursor_row_shows(session, {"> 7^@+1^J", 9}));
    session.type("\r");
    ASSERT_TRUE(session.expect("Result may not be correct!\r\n> ")) << session.screen();
    const std::string& shown = session.screen();
    const std::size_t output = shown.find("\r\n", shown.rfind("7^@+1^J"));
    const std::string result = shown.substr(output, session.matched_end() - output);
    session.type("\x1b[A");
    EXPECT_TRUE(cursor_row_shows(session, {"> 7^@+1^J", 9}));
    session.type("\r");
    EXPECT_TRUE(session.expect(result)) << session.screen();
}

// Keys that come at once are drawn once, after the last of them; a line they end is drawn
// before it is left, so the screen keeps what was typed.
TEST(PromptTest, ABurstOfKeysEndingALineLeavesItShown) {
    PtySession session({}, {"TERM=xterm"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type("12\x1b[D+\r2*3\r");
    ASSERT_TRUE(session.expect("6\r\n> ")) << session.screen();
    const VtScreen screen = screen_of(session, {});
    EXPECT_EQ(screen.row_text(screen.cursor().row - 4), "> 1+2");
    EXPECT_EQ(screen.row_text(screen.cursor().row - 3), "3");
    EXPECT_EQ(screen.row_text(screen.cursor().row - 2), "> 2*3");
}

// A wide character that does not fit at the end of a row goes whole to the next one.
TEST(PromptTest, AWideCharacterWrapsWhole) {
    const WindowSize size{5, 6};
    PtySession session({}, {"TERM=xterm", "LANG=C.UTF-8"}, size);
    ASSERT_TRUE(session.expect("> ")) << session.screen();
    session.type("123\xe4\xb8\xad");
    EXPECT_TRUE(cursor_row_shows(session, {"\xe4\xb8\xad", 2}, size));
    const VtScreen screen = screen_of(session, size);
    EXPECT_EQ(screen.row_text(screen.cursor().row - 1), "> 123");
}

// The history search shows what it searches for on the prompt's own row.
TEST(PromptTest, TheHistorySearchDrawsOnThePromptRow) {
    PtySession session({}, {"TERM=xterm"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_line(session, "345\r", "345");
    session.type(
        "\x12"
        "4");
    EXPECT_TRUE(cursor_row_shows(session, {"search '4': 345", 13}));
    const VtScreen screen = screen_of(session, {});
    EXPECT_EQ(screen.row_text(screen.cursor().row + 1), "");
    session.type("\x1b[D");
    EXPECT_TRUE(cursor_row_shows(session, {"> 345", 2}));
}

}  // namespace
}  // namespace zorva::testing
