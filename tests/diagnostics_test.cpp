// SPDX-License-Identifier: MIT
#include "cli/diagnostics.h"

#include <unistd.h>

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/constants.h"

namespace zorva {
namespace {

// What report_warnings prints for the statement that `evaluator` evaluated last.
std::string full_warnings(const Evaluator& evaluator, const NamedValues& names) {
    // Output writes into the pipe, and its bytes are read back as a string.
    std::array<int, 2> pipe_ends{};
    EXPECT_EQ(::pipe(pipe_ends.data()), 0);
    {
        // Output lives only in this scope, so its work is done before the write end is closed.
        Output out(pipe_ends[1]);
        report_warnings(evaluator.name_operands(), evaluator.status(), names, out);
    }
    ::close(pipe_ends[1]);
    std::string text;
    std::array<char, 4096> buffer{};
    // Closing the write end first is what lets read return 0 and end the loop; it also stops on
    // -1.
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer.data(), buffer.size())) > 0;) {
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    return text;
}

// The brief form names the first of the warnings printed in full, whatever else follows it.
TEST(DiagnosticsTest, TheBriefFormIsTheFirstWarningOfTheFullOnes) {
    // brief is what first_warning_in_brief returns; full is what report_warnings prints, without
    // the closing line.
    struct Case {
        const char* statement;
        const char* brief;
        const char* full;
    };
    const Case cases[] = {
        {"2+2", "", ""},
        {"8/0", "warning: division by zero", "\nWarning: Division by zero/undefined."},
        {"asin(2)", "warning: invalid trigonometric value",
         "\nWarning: Invalid trigonometric value."},
        {"(1+2", "warning: unbalanced parentheses", "\nWarning: Invalid number of parenthesis."},
        {"3=7", "warning: invalid assignment to '3'", "\nWarning: Invalid assignment to '3'."},
        {"=5", "warning: invalid assignment", "\nWarning: Invalid assignment."},
        {"foo+bar/0", "warning: invalid token 'foo'",
         "\nWarning: Invalid token 'foo'\nWarning: Invalid token 'bar'"
         "\nWarning: Division by zero/undefined."},
        {"asin(2)/0", "warning: division by zero",
         "\nWarning: Division by zero/undefined.\nWarning: Invalid trigonometric value."},
        // A name the statement defines is valid by the time the warnings are judged.
        {"y=y", "", ""},
    };
    const EvalSettings settings;
    // Each statement gets fresh names with the constants defined, so a name that one case assigns
    // cannot turn another case's warnings off.
    for (const Case& c : cases) {
        NamedValues names;
        define_constants(names);
        Evaluator evaluator(settings, names);
        evaluator.evaluate(c.statement);
        // The brief form and the full form are judged from the same name_operands and status,
        // after one evaluation.
        EXPECT_EQ(first_warning_in_brief(evaluator.name_operands(), evaluator.status(), names),
                  c.brief)
            << c.statement;
        // An empty full means nothing is printed, not even the closing line; any warning brings
        // "Result may not be correct!" after it.
        const std::string closing = *c.full == '\0' ? "" : "\nResult may not be correct!\n";
        EXPECT_EQ(full_warnings(evaluator, names), c.full + closing) << c.statement;
    }
}

}  // namespace
}  // namespace zorva
