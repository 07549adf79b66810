// SPDX-License-Identifier: MIT
// The prompt behind a slow link: zorva run through zorva_slow_link, which holds back every byte
// and every resize, both ways, as a long ssh route does. Times are checked from below only; a
// busy machine may always be slower.
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_expect.h"
#include "pty_session.h"

namespace zorva::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds slow(200);

/// The words that run `command` through the relay with `delay` each way.
std::vector<std::string> behind(milliseconds delay, const std::vector<std::string>& command) {
    std::vector<std::string> words{std::to_string(delay.count())};
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

/// The words that run zorva behind a link with `delay`.
std::vector<std::string> zorva_behind(milliseconds delay) {
    return behind(delay, {zorva_binary()});
}

milliseconds since(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

TEST(SlowLinkTest, ALineIsAnsweredOnlyAfterTheDelayBothWays) {
    for (const milliseconds delay : {milliseconds(0), slow}) {
        const auto started = Clock::now();
        PtySession session(zorva_behind(delay), {"TERM=xterm"}, {}, ZORVA_SLOW_LINK);
        ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
        EXPECT_GE(since(started), delay) << "the banner came early";
        session.settle();
        const auto typed = Clock::now();
        expect_line(session, "2+3\r", "5");
        EXPECT_GE(since(typed), 2 * delay) << "the result came early";
        session.type("exit\r");
        EXPECT_EQ(session.wait_for_exit(), 0);
    }
}

// zorva redraws the line for the new width once the change reaches it, one delay after the
// window changed; the redraw comes back one delay later.
TEST(SlowLinkTest, AResizeReachesZorvaLateAndThePromptGoesOn) {
    PtySession session(zorva_behind(slow), {"TERM=xterm"}, {24, 80}, ZORVA_SLOW_LINK);
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.type("12+");
    ASSERT_TRUE(session.expect("12+")) << session.screen();
    session.settle();
    const std::size_t shown = session.screen().size();
    const auto resized = Clock::now();
    session.resize({24, 20});
    ASSERT_TRUE(session.expect("12+")) << "no redraw at the new width: " << session.screen();
    EXPECT_GE(since(resized), 2 * slow) << "the redraw came early";
    EXPECT_GT(session.matched_end(), shown);
    expect_line(session, "30\r", "42");
    session.type("exit\r");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

struct Ending {
    std::vector<std::string> command;
    const char* keys;   // typed once the program has shown `first`
    const char* first;  // what it shows before it reads keys
    const char* last;   // the end of all it shows, delivered before the relay ends
    int status;
};

// The relay ends with the program's status, after what the program wrote last has come
// through, and gives its terminal back as it found it.
TEST(SlowLinkTest, TheProgramsEndIsPassedOn) {
    const Ending endings[] = {
        {{zorva_binary()}, "exit\r", "> ", "Bye...\r\n", 0},
        {{"/bin/sh", "-c", "echo done; exit 3"}, "", "", "done\r\n", 3},
        {{"/bin/sh", "-c", "kill -TERM $$"}, "", "", "", 128 + SIGTERM},
    };
    for (const Ending& ending : endings) {
        const std::string name = ending.command.back();
        PtySession session(behind(slow, ending.command), {"TERM=xterm"}, {}, ZORVA_SLOW_LINK);
        ASSERT_TRUE(session.expect(ending.first)) << name << "\n" << session.screen();
        session.type(ending.keys);
        EXPECT_EQ(session.wait_for_exit(), ending.status) << name;
        EXPECT_TRUE(session.screen().ends_with(ending.last)) << name << "\n" << session.screen();
        EXPECT_TRUE(same_modes(session.modes(), session.modes_at_start())) << name;
    }
}

// As when the window of an ssh session is closed: the program is hung up too.
TEST(SlowLinkTest, AHangupReachesTheProgram) {
    PtySession session(zorva_behind(slow), {"TERM=xterm"}, {}, ZORVA_SLOW_LINK);
    ASSERT_TRUE(session.expect(tty_banner)) << session.screen();
    session.hang_up();
    // zorva is ended by the hangup, or reads the end of its input first and cannot write
    // "Bye..." (status 2); either way the relay passes its status on.
    const int status = session.wait_for_exit();
    EXPECT_TRUE(status == 128 + SIGHUP || status == 2) << "status " << status;
}

}  // namespace
}  // namespace zorva::testing
