// SPDX-License-Identifier: MIT
#include "cli/result_text.h"

#include <string>

#include <gtest/gtest.h>

namespace zorva {
namespace {

// The empty format writes 15 significant digits, and the thousands flag puts commas into the
// integer part after formatting, as the last-but-one case shows.
TEST(ResultTextTest, AppliesTheFormatThenTheSeparators) {
    struct Case {
        const char* format;
        bool thousands;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, 1.0 / 3, "0.333333333333333"},
        {"", false, 1e20, "1e+20"},
        {"", true, 1234567.5, "1,234,567.5"},
        {"%.2f", false, 4, "4.00"},
        // The format is given the value of the 15-digit text, not the double computed.
        {"%.20f", false, 1.0 / 3, "0.33333333333333298176"},
        {"%.2f", true, 1234567, "1,234,567.00"},
        {"%.40f", false, 1.0 / 3, "0.3333333333333329817627088687004288658500"},
    };
    // text starts non-empty and is reused from case to case. Each expectation therefore checks
    // that make_result_text replaces the whole string rather than appending to it.
    std::string text = "left over from before";
    for (const Case& c : cases) {
        Settings settings;
        settings.format = c.format;
        settings.thousands = c.thousands;
        make_result_text(settings, c.value, text);
        EXPECT_EQ(text, c.expected) << c.format << ' ' << c.value;
    }
}

}  // namespace
}  // namespace zorva
