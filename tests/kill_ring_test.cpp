// SPDX-License-Identifier: MIT
#include "line_editor/model/kill_ring.h"

#include <string>

#include <gtest/gtest.h>

namespace zorva {
namespace {

std::u32string yanked(std::optional<std::u32string_view> text) {
    return text ? std::u32string(*text) : U"<none>";
}

TEST(KillRingTest, YankGivesTheNewestAndWalksBackRoundTheRing) {
    KillRing ring;
    EXPECT_EQ(yanked(ring.yank()), U"<none>");
    EXPECT_EQ(yanked(ring.yank_older()), U"<none>");
    ring.kill(U"", U"1", false);
    ring.kill(U"2", U"", false);
    ring.kill(U"", U"", false);  // nothing deleted: no entry
    ring.kill(U"3", U"", false);
    EXPECT_EQ(yanked(ring.yank()), U"3");
    EXPECT_EQ(yanked(ring.yank_older()), U"2");
    EXPECT_EQ(yanked(ring.yank_older()), U"1");
    EXPECT_EQ(yanked(ring.yank_older()), U"3");
    EXPECT_EQ(yanked(ring.yank_older()), U"2");
    EXPECT_EQ(yanked(ring.yank()), U"3");  // a new yank starts at the newest again
}

// Killing forward appends, killing backward prepends, so that the entry reads as the line did.
TEST(KillRingTest, KillsInARowJoinAsTheTextStood) {
    KillRing ring;
    ring.kill(U"old", U"", false);
    ring.kill(U"", U"+78", false);  // Ctrl-K in "12+34|+78"
    ring.kill(U"34", U"", true);    // Ctrl-W
    ring.kill(U"12+", U"", true);   // Ctrl-W
    ring.kill(U"", U"", true);      // nothing left to kill
    ring.kill(U"a", U"b", true);    // Ctrl-U, the cursor in the middle
    EXPECT_EQ(yanked(ring.yank()), U"a12+34+78b");
    EXPECT_EQ(yanked(ring.yank_older()), U"old");
    ring.kill(U"x", U"", true);
    EXPECT_EQ(yanked(ring.yank()), U"xa12+34+78b");
}

TEST(KillRingTest, KeepsTheLastTenKills) {
    KillRing ring;
    for (char32_t c = U'a'; c < U'a' + 12; ++c) ring.kill(std::u32string(1, c), U"", false);
    std::u32string walked(yanked(ring.yank()));
    for (std::size_t i = 1; i < KillRing::capacity + 1; ++i) walked += yanked(ring.yank_older());
    EXPECT_EQ(walked, U"lkjihgfedcl");
}

TEST(KillRingTest, AJoinWithNothingKeptStartsAnEntry) {
    KillRing ring;
    ring.kill(U"", U"1", true);
    EXPECT_EQ(yanked(ring.yank()), U"1");
    EXPECT_EQ(yanked(ring.yank_older()), U"1");
}

}  // namespace
}  // namespace zorva
