// SPDX-License-Identifier: MIT
// The editing keys at the prompt on a pseudo-terminal: kill and yank, undo, transpose, Tab
// completion and the last result, under terminal types that the host's terminfo knows and one
// that it does not, each checked by what the line entered prints.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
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

/// What zorva prints for `line` piped in, as the terminal shows it (each line break "\r\n"),
/// without the banner and "Bye...".
std::string piped_output(const std::string& line) {
    const RunResult run = run_zorva({}, line + "\n");
    const std::string out =
        run.out.substr(banner.size(), run.out.size() - banner.size() - bye.size());
    std::string shown;
    for (const char c : out) shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return shown;
}

class EditingKeysTest : public ::testing::TestWithParam<std::string> {
protected:
    static PtySession start(const std::vector<std::string>& words = {}) {
        return PtySession(words, {"TERM=" + GetParam(), "LANG=C.UTF-8"});
    }
};

/// Types `keys` and expects the line they leave to print what `line` prints piped.
void expect_entered(PtySession& session, const std::string& keys, const std::string& line) {
    session.type(keys);
    EXPECT_TRUE(session.expect("\r\n" + piped_output(line) + "> "))
        << ::testing::PrintToString(keys) << " should enter " << line << " "
        << ::testing::PrintToString(piped_output(line)) << "\n"
        << ::testing::PrintToString(session.screen().substr(session.matched_end()));
}

/// How many times the program has gone to sleep of its own accord; it does once more after it
/// has woken for a key and acted on it.
long sleeps(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string field = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stol(line.substr(field.size()));
    }
    return -1;
}

/// Presses `key` alone, as a person does, after the keys before it have been read and before
/// any after it: a Tab that comes together with other keys is taken for part of a paste. On a
/// busy machine the program may not even have woken when the key's effect is looked for.
void press(PtySession& session, const std::string& key) {
    session.settle();
    const long before = sleeps(session.pid());
    session.type(key);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sleeps(session.pid()) == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    session.settle();
}

TEST_P(EditingKeysTest, KilledTextIsYankedBack) {
    PtySession session = start();
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_entered(session,
                   "12+34\x15"
                   "5*\x19\r",
                   "5*12+34");                   // Ctrl-U, Ctrl-Y
    expect_entered(session, "\x19\r", "12+34");  // on the next line
    expect_entered(session, "12+34+56\x02\x02\x0b\x17\x19\x19\r", "12+34+5634+56");  // joined
    expect_entered(session,
                   "1+1\x15"
                   "2+2\x15\x19\x1by\r",
                   "1+1");  // Alt-y: the kill before
    expect_entered(session,
                   "12+3\x01\x1b"
                   "d\x05\x19\r",
                   "+312");                                          // Alt-d
    expect_entered(session, "12+3\x01\x1b[3;5~\x05\x19\r", "+312");  // Ctrl-Delete (xterm)
    expect_entered(session, "12+3\x01\x1b[3^\x05\x19\r", "+312");    // Ctrl-Delete (rxvt)
    expect_entered(session, "12+3\x1b\x7f\x01\x19\r", "312+");       // Alt-Backspace
    expect_entered(session, "12+3\x17\x01\x19\r", "312+");           // Ctrl-W
    expect_entered(session,
                   "12+3\x01\x0b"
                   "4\x19\r",
                   "412+3");  // Ctrl-K
}

TEST_P(EditingKeysTest, UndoGoesBackToTheLineAsShown) {
    PtySession session = start();
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_entered(session, "12+34\x15\x1f\r", "12+34");
    expect_entered(session, "12+34\x01\x04\x04\x1f\r", "2+34");
    expect_entered(session,
                   "7\x1f\x1f"
                   "8\r",
                   "8");
    expect_entered(session,
                   "\x1b[A"
                   "0\x17\x1f\x1f\x1f\r",
                   "8");  // the line recalled
}

TEST_P(EditingKeysTest, TransposeSwapsCharactersAndWords) {
    PtySession session = start();
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_entered(session, "123\x02\x14\r", "132");
    expect_entered(session, "123\x14\r", "132");
    expect_entered(session, "10/4\x1bt\r", "4/10");
    expect_entered(session, "1+20-3\x01\x06\x06\x1bt\r", "20+1-3");
}

TEST_P(EditingKeysTest, TabCompletesNamesAndListsThem) {
    PtySession session = start();
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type("sq");
    press(session, "\t");
    expect_entered(session, "(16)\r", "sqrt(16)");  // the name only, no bracket
    session.type("rate=3\r");
    ASSERT_TRUE(session.expect("rate=3\r\n> ")) << session.screen();
    session.type("2*ra");
    press(session, "\t");
    press(session, "\t");
    VtScreen screen(24, 80, ResizeMode::Truncate, &character_width);
    screen.write(session.screen());
    const int row = screen.cursor().row;
    EXPECT_EQ(screen.row_text(row - 2), "> 2*ra") << session.screen();
    EXPECT_EQ(screen.row_text(row - 1), "rand  rate") << session.screen();
    EXPECT_EQ(screen.row_text(row), "> 2*ra") << session.screen();
    EXPECT_EQ(screen.cursor().column, 6);
    expect_entered(session, "te\r", "rate=3;2*rate");
    session.type("P");
    press(session, "\t");
    expect_entered(session, "\r", "PI");
    session.type("zz");
    press(session, "\t");
    expect_entered(session, "\r", "zz");  // no match: Tab types nothing
}

// A tab typed with Ctrl-V, or pasted among other keys, stays in the line as it does piped.
TEST_P(EditingKeysTest, ATabIsTypedQuotedOrPasted) {
    PtySession session = start();
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_entered(session, "1\x16\t+1\r", "1\t+1");
    expect_entered(session, "1\t+1\r", "1\t+1");
}

// Alt-. inserts the last result as the calculator reads it back, whatever the separators print;
// again, the result before it.
TEST_P(EditingKeysTest, AltDotInsertsTheLastResults) {
    PtySession session = start({"-t"});
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    expect_line(session, "1000*1000\r", "1,000,000");
    expect_line(session, "10^20\r", "1e+20");
    expect_line(session, "\x1b./4\r", "2.5e+19");  // inserted as 100000000000000000000
    expect_line(session, "\x1b.\x1b.\x1b.\x1b.\x1b.+1\r", "1,000,001");
}

// Two types that the host's terminfo knows, and one that it does not: zorva reads no terminal
// database, so each edits alike.
INSTANTIATE_TEST_SUITE_P(Terminals, EditingKeysTest,
                         ::testing::Values("xterm-256color", "rxvt-unicode-256color", "foot"),
                         term_test_name);

}  // namespace
}  // namespace zorva::testing
