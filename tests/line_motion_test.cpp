// SPDX-License-Identifier: MIT
#include "line_editor/model/line_motion.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

// A line with the cursor shown as '|': where the motion starts, and where it ends.
struct MotionCase {
    Motion motion;
    std::u32string before;
    std::u32string after;
};

std::u32string without_cursor(const std::u32string& shown) {
    std::u32string line = shown;
    line.erase(shown.find(U'|'), 1);
    return line;
}

std::u32string with_cursor(const std::u32string& line, std::size_t cursor) {
    return line.substr(0, cursor) + U"|" + line.substr(cursor);
}

TEST(LineMotionTest, EachMotionLandsWhereTheKeySays) {
    const std::vector<MotionCase> cases = {
        {Motion::CharLeft, U"12+3|4", U"12+|34"},
        {Motion::CharLeft, U"|12", U"|12"},
        {Motion::CharRight, U"1|2", U"12|"},
        {Motion::CharRight, U"12|", U"12|"},
        {Motion::LineStart, U"12+3|4", U"|12+34"},
        {Motion::LineEnd, U"1|2+34", U"12+34|"},
        {Motion::LineEnd, U"|", U"|"},
        // Words as the editor's word deletions take them: signs and blanks part them, the
        // characters of names and numbers, and * ? _ - . [ ] ~ =, do not.
        {Motion::WordLeft, U"12+34|56+78", U"12+|3456+78"},
        {Motion::WordLeft, U"12+|3456", U"|12+3456"},
        {Motion::WordLeft, U"a_b = x.5  |", U"a_b = |x.5  "},
        {Motion::WordLeft, U"  |12", U"|  12"},
        {Motion::WordLeft, U"a-b|", U"|a-b"},
        {Motion::WordRight, U"12+34|56+78", U"12+3456|+78"},
        {Motion::WordRight, U"12|+3456", U"12+3456|"},
        {Motion::WordRight, U"|  x.5=2 ", U"  x.5=2| "},
        {Motion::WordRight, U"12 |  ", U"12   |"},
        {Motion::WordRight, U"12|", U"12|"},
        // A character steps over the marks drawn on it, and a wide character is one step.
        {Motion::CharLeft, U"e\u0301|x", U"|e\u0301x"},
        {Motion::CharRight, U"|e\u0301\u0308x", U"e\u0301\u0308|x"},
        {Motion::CharRight, U"|\u4E2D1", U"\u4E2D|1"},
        {Motion::CharLeft, U"\U0001F44D\u0301|", U"|\U0001F44D\u0301"},
        // A mark with nothing to carry it is a step of its own.
        {Motion::CharRight, U"|\u0301\u0301", U"\u0301|\u0301"},
        {Motion::CharLeft, U"\x01\u0301|", U"\x01|\u0301"},
        {Motion::WordLeft, U"1+caf\u00E9\u0301|", U"1+|caf\u00E9\u0301"},
        // A word's edge never parts a sign from the mark drawn on it.
        {Motion::WordLeft, U"x)\u0301|", U"|x)\u0301"},
    };
    for (const MotionCase& c : cases) {
        const std::u32string line = without_cursor(c.before);
        const std::size_t target = motion_target(c.motion, line, c.before.find(U'|'));
        EXPECT_EQ(with_cursor(line, target), c.after)
            << "from " << encode_utf8(c.before) << ", motion " << static_cast<int>(c.motion);
    }
}

}  // namespace
}  // namespace zorva
