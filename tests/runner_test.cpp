// SPDX-License-Identifier: MIT
#include "cli/runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zorva {
namespace {

std::string repeat(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t k = 0; k < times; ++k) all += text;
    return all;
}

TEST(RunnerTest, StopsOnceTheOutputHasFailed) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    Settings settings;
    NamedValues names;
    Output out(full);
    StatementRunner runner(settings, names, out);
    // The results of the first statements fill the buffer, whose flush fails; the
    // definition after them must not be evaluated for nobody.
    runner.run_statements(repeat("1;", 40000) + "y=5");
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(names.named_value_exists("y"));
    runner.run_statements("z=5");
    EXPECT_FALSE(names.named_value_exists("z"));
    ::close(full);
}

// The values as they are computed, whatever the format and separators make of them in print;
// a definition has none.
TEST(RunnerTest, TellsEachResultPrinted) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    Settings settings;
    settings.format = "%.1f";
    settings.thousands = true;
    NamedValues names;
    Output out(null);
    StatementRunner runner(settings, names, out);
    std::vector<double> results;
    runner.on_result([&results](double value) { results.push_back(value); });
    runner.run_statements("1000000*3;x=2;x/4");
    EXPECT_EQ(results, (std::vector<double>{3e6, 0.5}));
    ::close(null);
}

}  // namespace
}  // namespace zorva
