// SPDX-License-Identifier: MIT
// The line editor's model and renderer, driven by random keys and window changes, drawing on a
// model of a terminal: after every step the screen shows exactly the prompt and the line,
// wrapped at the window's width, with the cursor in its cell, and the output above the prompt
// is still there. Once on a terminal that wraps the line again when its window changes width,
// once on one that keeps its rows.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "prompt_session.h"

namespace zorva::testing {
namespace {

void expect_screen_follows_the_line(ResizeMode mode, Typing typing = Typing::KeyByKey) {
    const unsigned seed = 20261211;
    for (unsigned run = 0; run < 1000; ++run) {
        PromptSession session(mode, seed + run, typing);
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
