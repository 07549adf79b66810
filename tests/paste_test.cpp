// SPDX-License-Identifier: MIT
// Bracketed paste at the prompt on a pseudo-terminal: a pasted column of lines gives what the
// same lines piped in give, each line shown at its prompt; the terminal marks pastes only while
// a line is read, and never for a dumb terminal or input that is not a terminal.
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_run.h"
#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"
#include "pty_expect.h"
#include "pty_session.h"

namespace zorva::testing {
namespace {

const std::string paste_start = "\x1b[200~";
const std::string paste_end = "\x1b[201~";

std::string with_crlf(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

/// What the lines piped in print between the banner and "Bye...".
std::string piped_output(const std::vector<std::string>& lines) {
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    const std::string out = run_zorva({}, input).out;
    return out.substr(banner.size(), out.size() - banner.size() - bye.size());
}

/// How the prompt shows `line` on one row.
std::string shown(const std::string& line) {
    std::string text;
    for (const Glyph& glyph : glyphs_of(decode_utf8(line), 80)) text += glyph.shown;
    return text;
}

// The lines are ended by each kind of line break, hold a tab and a control byte, and one of
// them defines a name for the next; the last stays at the prompt until Enter is typed.
TEST(PasteTest, APastedColumnPrintsWhatPipingItPrints) {
    const std::vector<std::string> lines = {"1+1", "2*3",   "8/0",     "x=4;x^2", "",
                                            "x",   "1\t+2", "3\x01+4", "sqrt 16", "7-2"};
    const std::vector<std::string> breaks = {"\r", "\r\n", "\n"};
    std::string pasted;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) pasted += lines[i] + breaks[i % 3];
    pasted += lines.back();

    // Each line at its prompt, then what it printed: the piped output grows by just that. The
    // paste mode is on within each prompt, and off from the line's end.
    std::string expected;
    std::vector<std::size_t> prompts;
    std::vector<std::size_t> line_ends;
    std::string before;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        prompts.push_back(expected.size() + 1);
        expected += "> " + shown(lines[i]) + "\r";
        line_ends.push_back(expected.size());
        expected += "\n";
        const std::string now =
            piped_output({lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i) + 1});
        expected += with_crlf(now.substr(before.size()));
        before = now;
    }
    expected += "> ";

    PtySession session({});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    // The preview hidden: a last line drawn before its Enter comes would add its note's bytes.
    expect_line(session, "\x1bp0\r", "0");
    const std::size_t from = session.matched_end() - 2;
    session.type(paste_start + pasted + paste_end);
    // Enter only once the last pasted line stands at its prompt: typed while an earlier line
    // is evaluated, with the terminal back in its own line mode, the terminal echoes it.
    const std::size_t last_line_end = expected.rfind("> " + lines.back()) + 2 + lines.back().size();
    ASSERT_TRUE(session.expect(expected.substr(2, last_line_end - 2))) << session.screen();
    session.type("\r");
    ASSERT_TRUE(session.expect(expected.substr(last_line_end))) << session.screen();
    EXPECT_EQ(session.screen().substr(from), expected);
    for (const std::size_t at : prompts) EXPECT_TRUE(session.bracketed_paste_at(from + at));
    for (const std::size_t at : line_ends) EXPECT_FALSE(session.bracketed_paste_at(from + at));
    // Each line went into the history.
    expect_line(session, "\x1b[A\x1b[A\r", "4");
}

// The paste is read whole before its first line is evaluated, so that no part of it reaches
// the terminal's own line input, which would echo it, while a line is evaluated.
TEST(PasteTest, APasteLargerThanTheTerminalHoldsIsReadWhole) {
    std::string pasted;
    std::string expected;
    for (int n = 0; n < 4000; ++n) {
        const std::string line = std::to_string(n) + "+1";
        pasted += line + "\r";
        expected += "> " + line + "\r\n" + std::to_string(n + 1) + "\r\n";
    }
    expected += "> ";
    PtySession session({});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    // The preview hidden: a last line drawn before its Enter comes would add its note's bytes.
    expect_line(session, "\x1bp0\r", "0");
    const std::size_t from = session.matched_end() - 2;
    session.type(paste_start + pasted + paste_end);
    ASSERT_TRUE(session.expect("\r\n4000\r\n> ")) << session.screen().substr(from, 2000);
    EXPECT_EQ(session.screen().substr(from), expected);
}

// Stopped and continued while the rest of a paste is awaited, the editor takes the terminal
// again: the rest is read as it was sent, not echoed by the terminal's own line input.
TEST(PasteTest, APasteGoesOnAfterAStop) {
    PtySession session({});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type(paste_start + "1\r2");
    ASSERT_TRUE(session.expect("1")) << session.screen();
    ASSERT_TRUE(session.wait_until_idle());
    session.send_signal(SIGTSTP);
    ASSERT_TRUE(session.wait_until_stopped()) << session.screen();
    EXPECT_FALSE(session.bracketed_paste());
    session.send_signal(SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!session.bracketed_paste() && std::chrono::steady_clock::now() < deadline) {
    }
    session.type("3\r4" + paste_end);
    ASSERT_TRUE(session.expect("\r\n1\r\n> 23\r\n23\r\n> 4")) << session.screen();
    EXPECT_EQ(session.screen().substr(tty_banner.size()),
              "\x1b[6n\x1b[c1\r\n1\r\n> 23\r\n23\r\n> 4");
    EXPECT_TRUE(session.bracketed_paste());
}

// A paste whose end never comes ends once nothing has come for a while; its lines are
// evaluated, and the keys after it act again.
TEST(PasteTest, APasteWithoutItsEndEndsAfterAPause) {
    PtySession session({});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type(paste_start + "6*7\r+1");
    ASSERT_TRUE(session.expect("6*7\r\n42\r\n> +1")) << session.screen();
    expect_line(session, "\x01" + std::string("2\r"), "3");
}

// The terminal's own line input serves a dumb terminal, and lines are read as they come when
// the input or the output is not a terminal: none of them marks pastes.
TEST(PasteTest, OnlyThePromptOnATerminalAsksForIt) {
    struct Step {
        std::string keys;
        std::string shown;  // what the terminal shows next
    };
    const std::vector<std::pair<std::string, std::vector<Step>>> runs = {
        {"TERM=dumb \"$0\"", {{"", "program.\r\n> "}, {"1+1\r", "2\r\n> "}, {"\x04", "Bye"}}},
        {R"(printf '1+1\n' | "$0")", {{"", "2\r\nBye"}}},
        {"\"$0\" | cat", {{"1+1\r", "2\r\n"}, {"\x04", "Bye"}}},
    };
    for (const auto& [command, steps] : runs) {
        PtySession session({"-c", command, zorva_binary()}, {"TERM=xterm"}, {}, "/bin/sh");
        for (const Step& step : steps) {
            session.type(step.keys);
            EXPECT_TRUE(session.expect(step.shown)) << command << "\n" << session.screen();
        }
        EXPECT_EQ(session.wait_for_exit(), 0) << command;
        EXPECT_EQ(session.bracketed_paste_requests(), 0) << command;
    }
}

}  // namespace
}  // namespace zorva::testing
