// SPDX-License-Identifier: MIT
#include "cli/prompt_annotations.h"

#include <gtest/gtest.h>

#include "engine/constants.h"

namespace zorva {
namespace {

TEST(PromptAnnotationsTest, TheNoteAndTheBracketsOfTheLine) {
    NamedValues names;
    define_constants(names);
    const Settings settings;
    LinePreview preview(settings, names);
    EXPECT_EQ(prompt_annotations(preview, "(1+2)*3", 0),
              (LineAnnotations{"9", {{4, Emphasis::Bold}}}));
    EXPECT_EQ(prompt_annotations(preview, "(1+2)*3", 3), (LineAnnotations{"9   (..) = 3", {}}));
    EXPECT_EQ(prompt_annotations(preview, "8/(0", 3),
              (LineAnnotations{"0   warning: unbalanced parentheses   (..) = 0",
                               {{2, Emphasis::Underline}}}));
    // Enter on it leaves, so it has no result to foretell; any other text is evaluated.
    EXPECT_EQ(prompt_annotations(preview, "exit", 4), LineAnnotations{});
    EXPECT_EQ(prompt_annotations(preview, "exit ", 5),
              (LineAnnotations{"0   warning: invalid token 'exit'", {}}));
}

}  // namespace
}  // namespace zorva
