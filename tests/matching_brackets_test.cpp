// SPDX-License-Identifier: MIT
#include "cli/matching_brackets.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace zorva {
namespace {

// A line written with '|' where the cursor stands: the line without it, and the cursor.
std::pair<std::string, std::size_t> line_and_cursor(std::string marked) {
    // Every marked case here contains a '|', and removing it leaves the line the brackets are
    // matched in.
    const std::size_t cursor = marked.find('|');
    marked.erase(cursor, 1);
    return {marked, cursor};
}

// The emphasized characters drawn under the line, byte for byte: 'B' bold, 'U' underlined.
std::string marks(const std::vector<EmphasizedCharacter>& emphasized, std::size_t size) {
    // One blank per byte of the line, so a mark's position is its byte offset; at() fails the test
    // for an offset outside the line.
    std::string drawn(size, ' ');
    for (const EmphasizedCharacter& character : emphasized) {
        switch (character.emphasis) {
            case Emphasis::Bold: drawn.at(character.offset) = 'B'; break;
            case Emphasis::Underline: drawn.at(character.offset) = 'U'; break;
        }
    }
    return drawn;
}

// The brackets just before and just after the cursor each get their partner in bold, and a bracket
// with no partner is underlined itself. In "(|1+2" the '(' before the cursor has no ')' and is
// underlined, while in "(1+2|" neither neighbour is a bracket, so nothing is marked.
TEST(MatchingBracketsTest, PartnersOfTheBracketsAtAndBeforeTheCursor) {
    const std::pair<const char*, const char*> cases[] = {
        {"|(1+2)", "    B"},
        {"(|1+2)", "    B"},
        {"(1+2|)", "B    "},
        {"(1+2)|", "B    "},
        {"1+|2", "   "},
        {"(1+|2)", "     "},
        // Both neighbours are brackets: both partners.
        {"(|)", "BB"},
        {"((1)|)", "BB   "},
        {"(1)|(2)", "B    B"},
        {")|(", "UU"},
        // Nested pairs: the partner is the bracket's own, not the outermost.
        {"(1+(2*3)|+4)", "   B       "},
        {"(1+|(2*3)+4)", "       B   "},
        // Unclosed and unopened brackets are underlined themselves.
        {"(|1+2", "U   "},
        {"(1+2|", "    "},
        {"1+2)|", "   U"},
        {"(1))|", "   U"},
        {"((1)|", " B  "},
        // Brackets pair only within their statement.
        {"(1;2)|", "    U"},
        {"(|1;2)", "U    "},
        {"(1)|;(2)", "B      "},
        {"(1);|(2)", "      B"},
        // Offsets are bytes of the UTF-8 line.
        {"\xcf\x80*(|1)", "     B"},
    };
    for (const auto& [marked, expected] : cases) {
        const auto [line, cursor] = line_and_cursor(marked);
        const std::vector<EmphasizedCharacter> emphasized = matching_brackets(line, cursor);
        EXPECT_EQ(marks(emphasized, line.size()), expected) << marked;
        // Offsets must rise strictly, so marks come in line order and no byte is marked twice.
        for (std::size_t k = 1; k < emphasized.size(); ++k) {
            EXPECT_LT(emphasized[k - 1].offset, emphasized[k].offset) << marked;
        }
    }
}

TEST(MatchingBracketsTest, NothingOutsideTheLine) {
    // A cursor past the line's end marks nothing.
    EXPECT_TRUE(matching_brackets("", 0).empty());
    EXPECT_TRUE(matching_brackets("(", 5).empty());
    // Offset 2 lies past "()" and offset 1 of "(1)" is not a bracket, so neither has a partner.
    EXPECT_EQ(bracket_partner("()", 2), std::nullopt);
    EXPECT_EQ(bracket_partner("(1)", 1), std::nullopt);
    EXPECT_EQ(bracketed_part_around("(1)", 7), std::nullopt);
}

TEST(MatchingBracketsTest, LinesOverTheBoundAreNotMatched) {
    // The line is exactly longest_bracketed_line bytes long; from cursor 0 the '(' after it has
    // its partner, the last byte, in bold.
    std::string line = "(" + std::string(longest_bracketed_line - 2, '1') + ")";
    EXPECT_EQ(matching_brackets(line, 0),
              (std::vector<EmphasizedCharacter>{{line.size() - 1, Emphasis::Bold}}));
    // One byte over the bound, and nothing is matched.
    line.insert(1, "1");
    EXPECT_TRUE(matching_brackets(line, 0).empty());
}

// The part is the text between the innermost enclosing brackets; an unclosed one runs to its
// statement's ';' or to the line's end. In "(1)) + (2|" only the last '(' encloses the cursor, so
// the part is "2".
TEST(MatchingBracketsTest, TheInnermostPartAroundTheCursor) {
    const std::pair<const char*, const char*> cases[] = {
        {"a=3; (a+4|)*2", "a+4"},
        {"(|1+2)", "1+2"},
        {"(1+(2|*3))", "2*3"},
        {"(1+(2*3)|)", "1+(2*3)"},
        {"(1+(2*3)|+4", "1+(2*3)+4"},
        {"(1+2|", "1+2"},
        {"(1+2|;3)", "1+2"},
        {"(1)) + (2|", "2"},
        {"(|)", ""},
    };
    for (const auto& [marked, expected] : cases) {
        const auto [line, cursor] = line_and_cursor(marked);
        EXPECT_EQ(bracketed_part_around(line, cursor), expected) << marked;
    }
    // A cursor on the outer side of a bracket is outside its part, and in "(1;2|)" the ')' cannot
    // close the '(' across the ';'.
    const char* const outside[] = {"|(1)", "(1)|", "(1) + 2|", "(1;2|)", "1+2|", "(1)|;(2)"};
    for (const char* marked : outside) {
        const auto [line, cursor] = line_and_cursor(marked);
        EXPECT_EQ(bracketed_part_around(line, cursor), std::nullopt) << marked;
    }
}

}  // namespace
}  // namespace zorva
