// SPDX-License-Identifier: MIT
#include "line_editor/text/character_width.h"

#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "line_editor/text/character_width_table.h"

namespace zorva {
namespace {

// Code points print as numbers; C++20 streams no char32_t.
std::uint32_t number(char32_t c) { return static_cast<std::uint32_t>(c); }

TEST(CharacterWidthTest, ColumnsOfEachKindOfCodePoint) {
    const std::pair<char32_t, int> cases[] = {
        {U'A', 1},
        {U' ', 1},
        {U'~', 1},
        {U'\0', -1},
        {U'\x1B', -1},
        {U'\x7F', -1},
        {U'\u0085', -1},  // C1 control
        {U'\u00A0', 1},   // no-break space
        {U'\u00AD', 1},   // soft hyphen, drawn as a hyphen
        {U'\u00E9', 1},
        {U'\u0301', 0},  // combining acute accent
        {U'\u200D', 0},  // zero-width joiner
        {U'\uFE00', 0},  // variation selectors
        {U'\uFE0F', 0},
        {U'\U000E0100', 0},
        {U'\U000E01EF', 0},
        {U'\u4E00', 2},
        {U'\u3000', 2},  // ideographic space
        {U'\U0001F600', 2},
        {U'\uAC00', 2},   // Hangul syllable
        {U'\u1100', 2},   // Hangul leading consonant
        {U'\u1160', 0},   // Hangul vowel, drawn into the syllable before
        {U'\uE000', 1},   // private use
        {U'\u0378', -1},  // unassigned
        {U'\uFDD0', -1},  // noncharacter
        {U'\U0010FFFF', -1},
        // Surrogates, among them the bytes that are not UTF-8, which the editor shows as codes.
        {char32_t{0xD800}, -1},
        {char32_t{0xDC80}, -1},
        {char32_t{0xDCFF}, -1},
        // Beyond Unicode.
        {char32_t{0x110000}, -1},
        {char32_t{UINT32_MAX}, -1},
    };
    for (const auto& [c, width] : cases) {
        EXPECT_EQ(character_width(c), width) << std::hex << number(c);
    }
}

// The search finds each range by both ends, and the code point before a range that does not
// follow another one takes the default of one column.
TEST(CharacterWidthTest, FindsEveryRangeOfTheTableByItsEnds) {
    char32_t next_unclaimed = 0;
    for (const auto& range : character_width_ranges) {
        EXPECT_EQ(character_width(range.first), range.width) << std::hex << number(range.first);
        EXPECT_EQ(character_width(range.last), range.width) << std::hex << number(range.last);
        if (range.first > next_unclaimed) {
            EXPECT_EQ(character_width(range.first - 1), 1) << std::hex << number(range.first - 1);
        }
        next_unclaimed = range.last + 1;
    }
}

}  // namespace
}  // namespace zorva
