// SPDX-License-Identifier: MIT
#include "cli/completion_words.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/constants.h"

namespace zorva {
namespace {

// The functions and units, then the names as they stand: a name defined later is there too.
TEST(CompletionWordsTest, FunctionsUnitsConstantsAndDefinedNames) {
    NamedValues names;
    define_constants(names);
    names.named_value_set("rate", 2);
    std::vector<std::string> words = completion_words(names);
    std::sort(words.begin(), words.end());
    const std::vector<std::string> expected = {
        "E",  "G",   "GR", "PI", "abs",  "acos", "asin",  "atan", "ceil", "cos", "floor",
        "gb", "log", "mb", "pb", "rand", "rate", "round", "sin",  "sqrt", "tan", "tb"};
    EXPECT_EQ(words, expected);
    names.named_value_set("x", 1);
    words = completion_words(names);
    EXPECT_NE(std::find(words.begin(), words.end(), "x"), words.end());
}

}  // namespace
}  // namespace zorva
