// SPDX-License-Identifier: MIT
#include "cli/statements.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zorva {
namespace {

// Each line is cut by next_statement until it gives none, and the pieces must match the expected
// list in order.
TEST(StatementsTest, CutsAtEverySemicolonAndPassesOverEmptyPieces) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {";;", {}},
        {"1", {"1"}},
        {"1+1;2*3", {"1+1", "2*3"}},
        {";;1;;", {"1"}},
        // A blank piece is a statement: it has a value, 0.
        {"1+1; ", {"1+1", " "}},
        {"x=2; x^10/4", {"x=2", " x^10/4"}},
    };
    for (const auto& [line, expected] : cases) {
        std::string_view rest = line;
        std::vector<std::string> statements;
        // next_statement shortens rest as it goes, so ";;1;;" yields just "1", with its empty
        // pieces passed over.
        while (const std::optional<std::string_view> statement = next_statement(rest)) {
            statements.emplace_back(*statement);
        }
        EXPECT_EQ(statements, expected) << line;
        // Once no statement is left, the whole line must have been consumed.
        EXPECT_TRUE(rest.empty()) << line;
    }
}

}  // namespace
}  // namespace zorva
