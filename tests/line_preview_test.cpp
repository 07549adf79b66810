// SPDX-License-Identifier: MIT
#include "cli/line_preview.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/arithmetic.h"
#include "engine/constants.h"

namespace zorva {
namespace {

// A line written with '|' where the cursor stands, at the end when there is none.
std::pair<std::string, std::size_t> line_and_cursor(std::string marked) {
    // With no '|' the cursor stands after the last byte, so a plain line such as "2+2" is
    // previewed as if typed to its end.
    const std::size_t cursor = marked.find('|');
    if (cursor == std::string::npos) return {marked, marked.size()};
    marked.erase(cursor, 1);
    return {marked, cursor};
}

// A fresh table holding only the predefined constants, so no case sees names left by another.
NamedValues constants() {
    NamedValues names;
    define_constants(names);
    return names;
}

// Each call builds its own LinePreview from the marked line, so cases share no state through the
// preview.
std::string note_of(const Settings& settings, const NamedValues& names, const char* marked) {
    LinePreview preview(settings, names);
    const auto [line, cursor] = line_and_cursor(marked);
    return preview.note(line, cursor);
}

// All cases of one call share a single constants table, which the next test
// (TheLineChangesNoNames) shows a preview leaves unchanged; the marked line is printed with any
// mismatch.
void expect_notes(const Settings& settings,
                  std::initializer_list<std::pair<const char*, const char*>> cases) {
    const NamedValues names = constants();
    for (const auto& [marked, expected] : cases) {
        EXPECT_EQ(note_of(settings, names, marked), expected) << marked;
    }
}

// A note holds the last statement's result, then "(..) = " and the value of the innermost
// bracketed part around the cursor, set off by three spaces. In "a=3; (a+4|)*2" the result is
// (3+4)*2 = 14 and the part a+4 is 7. A cursor before the opening bracket or after the closing one
// is outside the part, so "(2*(3+4))|" shows only 14.
TEST(LinePreviewTest, TheLastResultAndTheBracketedPartAroundTheCursor) {
    expect_notes(Settings{},
                 {
                     {"a=3; (a+4|)*2", "14   (..) = 7"},
                     {"2+2", "4"},
                     {"1;2", "2"},
                     {"5;", "5"},
                     {"x=5; x*2", "10"},
                     // A blank statement has a value: 0.
                     {"1+1; ", "0"},
                     {"|(2*(3+4))", "14"},
                     {"(2*(3+|4))", "14   (..) = 7"},
                     {"(2*(3+4)|)", "14   (..) = 14"},
                     {"(2*(3+4))|", "14"},
                     {"(|)", "0"},
                     {"( | )*2", "0"},
                     {"(x=5|)+1; 2", "2"},
                     // The part sees the names as its statement does, not after.
                     {"a=3; b=(a|); a=5; b+a", "8   (..) = 3"},
                     // A definition in the part stays out of the statement.
                     {"z=1; ((z=4)+1|)*0+z", "1   warning: invalid assignment to '('   (..) = 1"},
                 });
}

// Enter would print nothing for blanks, empty statements or an assignment, and "5" would print as
// typed, so these lines get an empty note.
TEST(LinePreviewTest, NoNoteForWhatEnterWouldNotPrintOrWouldPrintAsTyped) {
    expect_notes(Settings{}, {
                                 {"", ""},
                                 {" \t ", ""},
                                 {";;", ""},
                                 {"5", ""},
                                 {"  5 ", ""},
                                 {"x=5", ""},
                                 {"x=5; x*2; y=1", ""},
                                 {"1=2", ""},
                             });
}

// Only the first warning is shown, lowercased and after the result. In "asin(2)/0" the division
// warning is the one shown.
TEST(LinePreviewTest, TheFirstWarningInBrief) {
    expect_notes(Settings{},
                 {
                     {"8/0", "0   warning: division by zero"},
                     {"foo+bar/0", "0   warning: invalid token 'foo'"},
                     {"asin(2|)", "0   warning: invalid trigonometric value   (..) = 2"},
                     {"asin(2)/0", "0   warning: division by zero"},
                     {"(1+2", "0   warning: unbalanced parentheses   (..) = 3"},
                     // Only the last statement's warnings are its.
                     {"8/0; 1+1", "2"},
                     {"y=5; y+q", "5   warning: invalid token 'q'"},
                 });
}

// The result follows the settings that the runner prints with. With "%.0f", "5" prints as typed
// and gets no note, while "5.4" prints "5" and gets one.
TEST(LinePreviewTest, PrintedAsTheRunnerPrintsResults) {
    Settings format;
    format.format = "%.1f";
    expect_notes(format, {{"(1/3|)*3", "1.0   (..) = 0.3"}, {"1/3", "0.3"}});
    Settings grouped;
    grouped.thousands = true;
    // "1,234" is not the line as typed, so it is worth a note.
    expect_notes(grouped, {{"1234", "1,234"}, {"(1000|)*1000", "1,000,000   (..) = 1,000"}});
    Settings formatted_and_grouped = format;
    formatted_and_grouped.thousands = true;
    expect_notes(formatted_and_grouped, {{"1234567*1", "1,234,567.0"}});
    Settings whole;
    whole.format = "%.0f";
    expect_notes(whole, {{"5", ""}, {"5.4", "5"}});
    Settings rounded;
    rounded.evaluation.round_digits = 2;
    expect_notes(rounded, {{"1/3", "0.33"}});
    Settings precise;
    precise.evaluation.precision = 1;
    expect_notes(precise, {{"1.26+1.26", "2.6"}});
    Settings degrees;
    degrees.evaluation.degrees = true;
    expect_notes(degrees, {{"sin(30)", "0.5"}});
    Settings verbose;
    verbose.verbose = true;
    expect_notes(verbose, {{"2+2", "4"}, {"x=1", ""}});
}

// Within the line, b=5 makes a=10 and PI=3, so the note is 13; afterwards a is still 2, b is
// undefined and PI keeps its constant value.
TEST(LinePreviewTest, TheLineChangesNoNames) {
    NamedValues names = constants();
    names.named_value_set("a", 2);
    const Settings settings;
    LinePreview preview(settings, names);
    EXPECT_EQ(preview.note("a*3", 3), "6");
    EXPECT_EQ(preview.note("b=5; a=b*2; PI=3; a+PI", 22), "13");
    EXPECT_FALSE(names.named_value_exists("b"));
    EXPECT_EQ(*names.find("a"), 2);
    EXPECT_EQ(*names.find("PI"), constants().find("PI")[0]);
    // The next line starts again from the names as they are.
    EXPECT_EQ(preview.note("a+b", 3), "2   warning: invalid token 'b'");
}

// The fraction that the generator gives next, drawn in a child so that it stays undrawn here.
double next_random_fraction_elsewhere() {
    // The child writes the drawn double through this pipe, since its draw advances only its own
    // copy of the generator.
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    // The child side: it draws once and exits with _exit, so the test framework's exit handling
    // does not run in it.
    if (child == 0) {
        const double next = random_fraction();
        const bool written = ::write(ends[1], &next, sizeof next) == sizeof next;
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    // Stays -1 if the read fails, and the short read is reported by the EXPECT above.
    double next = -1;
    EXPECT_EQ(::read(ends[0], &next, sizeof next), static_cast<ssize_t>(sizeof next));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The parent's generator is untouched, so its own next draw should equal this value.
    return next;
}

// Each line, even a spaced spelling or a call multiplied by zero, must get an empty note without
// drawing.
TEST(LinePreviewTest, ALineThatCallsRandIsNotEvaluated) {
    random_fraction();  // seeds the generator here, so that a child inherits its state
    const NamedValues names = constants();
    const Settings settings;
    LinePreview preview(settings, names);
    const char* const lines[] = {"rand", "rand()*0", "1; ra nd", "x=rand; 2", "(rand|)"};
    for (const char* marked : lines) {
        // Learned before the note, so that a draw during the note would make the parent's next
        // value differ.
        const double next = next_random_fraction_elsewhere();
        const auto [line, cursor] = line_and_cursor(marked);
        EXPECT_EQ(preview.note(line, cursor), "") << marked;
        EXPECT_EQ(random_fraction(), next) << marked;
    }
    // Names that merely contain it are no calls.
    EXPECT_EQ(preview.note("random", 6), "0   warning: invalid token 'random'");

    // The check above would see a draw: an evaluation of rand makes one.
    const double next = next_random_fraction_elsewhere();
    // A scratch table, so that this direct evaluation leaves the preview's names alone.
    NamedValues scratch = constants();
    const EvalSettings evaluation;
    Evaluator(evaluation, scratch).evaluate("rand()");
    EXPECT_NE(random_fraction(), next);
}

// The line is "1+1+...+1" padded with blanks to exactly longest_line bytes, and its sum is the
// count of ones. For a bound of 10 that is "1+1+1+1+1" plus one blank, and (10+1)/2 = 5.
TEST(LinePreviewTest, LinesOverTheBoundHaveNoNote) {
    std::string line = "1";
    while (line.size() + 2 <= LinePreview::longest_line) line += "+1";
    line.resize(LinePreview::longest_line, ' ');
    const std::string sum = std::to_string((LinePreview::longest_line + 1) / 2);
    const NamedValues names = constants();
    const Settings settings;
    LinePreview preview(settings, names);
    EXPECT_EQ(preview.note(line, line.size()), sum);
    // One byte past the bound, and the note is empty even though only a blank was added.
    line += ' ';
    EXPECT_EQ(preview.note(line, line.size()), "");
}

}  // namespace
}  // namespace zorva
