// SPDX-License-Identifier: MIT
#include "cli/plain_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/evaluator.h"
#include "engine/number_text.h"

namespace zorva {
namespace {

// Each value comes out in fixed notation without an exponent, digits past the double's 15
// significant ones padded with zeros: -1.23456789012345e+20 gives 15 digits then six zeros, and
// 1e-300 gives "0.", 299 zeros and "1".
TEST(PlainNumberTest, ExponentsAreWrittenOutAsDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {-0.0, "-0"},
        {123.5, "123.5"},
        {-2.25, "-2.25"},
        {1e20, "100000000000000000000"},
        {1.5e-05, "0.000015"},
        {-1.23456789012345e+20, "-123456789012345000000"},
        {1.23456789012345e+16, "12345678901234500"},
        {1.23456789012345e+14, "123456789012345"},
        {1.23456789012345e-5, "0.0000123456789012345"},
        {1e-300, "0." + std::string(299, '0') + "1"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(plain_number_text(value), text) << value;
}

// The text is for the calculator to read back: a statement of it alone gives the value the
// result had, as its 15-digit text carries it.
TEST(PlainNumberTest, TheCalculatorReadsTheTextBackAsTheValue) {
    EvalSettings settings;
    NamedValues names;
    Evaluator evaluator(settings, names);
    // A fixed seed repeats the same 5000 values each run; bit-casting random 64-bit words spreads
    // them over every exponent, subnormals included, while NaNs and infinities are skipped.
    std::mt19937_64 random(20261211);
    for (int n = 0; n < 5000; ++n) {
        const auto value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const std::string text = plain_number_text(value);
        const std::optional<double> read = evaluator.evaluate(text);
        ASSERT_TRUE(read.has_value()) << text;
        // Values are compared through their 15-digit NumberText rather than as doubles, since the
        // plain text carries only those digits.
        EXPECT_EQ(NumberText(*read).view(), NumberText(value).view()) << text;
        // Only sign, digits and point may appear, so no exponent letter.
        EXPECT_EQ(text.find_first_not_of("-.0123456789"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace zorva
