// SPDX-License-Identifier: MIT
#include "line_editor/model/line_model.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/keys/key_decoder.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

/// The line after the keys that `bytes` decode to, with the cursor shown as '|', and what the
/// last key did.
struct Edited {
    std::string line;
    LineModel::Outcome outcome = LineModel::Outcome::Edited;
};

Edited edit(LineModel& model, std::string_view bytes) {
    model.start();
    KeyDecoder decoder;
    for (const char byte : bytes) decoder.push(static_cast<unsigned char>(byte));
    decoder.finish();
    Edited edited;
    while (const std::optional<KeyEvent> key = decoder.next()) {
        if (key->action == KeyAction::Paste) {
            model.paste(decoder.take_paste());
        } else {
            edited.outcome = model.apply(*key);
        }
    }
    const std::u32string& text = model.text();
    edited.line = encode_utf8(text.substr(0, model.cursor())) + "|" +
                  encode_utf8(text.substr(model.cursor()));
    return edited;
}

/// What a test gives a new model before the keys: words to complete, results.
using Setup = std::function<void(LineModel&)>;

Edited edit(LineHistory& history, std::string_view bytes, const Setup& setup = {}) {
    LineModel model(history);
    if (setup) setup(model);
    return edit(model, bytes);
}

struct EditCase {
    std::string keys;
    std::string line;
};

/// Each case on a new model, so that nothing killed or typed in one reaches the next.
void expect_edits(LineHistory& history, const std::vector<EditCase>& cases,
                  const Setup& setup = {}) {
    for (const EditCase& c : cases) {
        EXPECT_EQ(edit(history, c.keys, setup).line, c.line) << ::testing::PrintToString(c.keys);
    }
}

TEST(LineModelTest, KeysEditTheLine) {
    LineHistory history;
    expect_edits(history, {
                              {"12+3", "12+3|"},
                              {"12+3\x02\x02"
                               "9",
                               "129|+3"},
                              {"12+34\x01\x06\x7f", "|2+34"},     // Ctrl-A, Ctrl-F, Backspace
                              {"12+34\x01\x04", "|2+34"},         // Ctrl-D deletes under the cursor
                              {"12\x04", "12|"},                  // and does nothing at the end
                              {"12+34\x1b[D\x1b[D\x0b", "12+|"},  // Ctrl-K
                              {"12+34\x1b[D\x15", "|"},           // Ctrl-U: the whole line
                              {"12+34 56\x17", "12+34 |"},        // Ctrl-W
                              {"12+34\x01\x1b"
                               "d",
                               "|+34"},                     // Alt-d
                              {"a=1\x16\x01", "a=1\x01|"},  // Ctrl-V types a control key
                              {"1\x16\t2", "1\t2|"},        // Ctrl-V Tab types a tab
                          });
}

// A character and the marks drawn on it are one step and one deletion; a mark typed after a
// character joins it.
TEST(LineModelTest, MarksGoWithTheirCharacter) {
    LineHistory history;
    expect_edits(
        history,
        {
            {"1+23\x1b[De\xcc\x81", "1+2e\xcc\x81|3"},
            {"1+2e\xcc\x81"
             "3\x1b[D\x1b[D",
             "1+2|e\xcc\x81"
             "3"},
            {"e\xcc\x81\xcc\x88\x7f", "|"},
            {"\xe4\xb8\xad\xf0\x9f\x91\x8d\xcc\x81\x1b[D\x7f", "|\xf0\x9f\x91\x8d\xcc\x81"},
            // A presentation selector is a step of its own, shown as its code.
            {"\xf0\x9f\x91\x8d\xef\xb8\x8f\x1b[D", "\xf0\x9f\x91\x8d|\xef\xb8\x8f"},
            // A deletion that brings a lone mark next to a character joins them.
            {"x\xff\xcc\x81\x01\x06\x04", "x\xcc\x81|"},
            // A character typed before a lone mark takes it on.
            {"\xcc\x81\x01x", "x\xcc\x81|"},
            // Bytes that are not UTF-8 stay what they were, one step each.
            {"\xff\xe2\x82"
             "1\x1b[D\x1b[D\x7f",
             "\xff|\x82"
             "1"},
        });
}

TEST(LineModelTest, HistoryWalksAndGivesBackTheLineTyped) {
    LineHistory history;
    for (const char* line : {"1", "22", "333"}) history.add(line);
    expect_edits(history, {
                              {"\x1b[A", "333|"},
                              {"\x1b[A\x1b[A\x1b[A\x1b[A", "1|"},
                              {"9\x1b[A\x1b[A\x1b[B\x1b[B", "9|"},
                              {"9\x1b[5~", "1|"},
                              {"9\x1b[5~\x1b[6~", "333|"},
                              {"9\x1b[B", "9|"},
                          });
}

// Ctrl-R searches back; characters refine it, Ctrl-R again goes further back, and any other key
// ends the search on the line found and acts on it.
TEST(LineModelTest, SearchFindsOlderLinesAndAKeyEndsIt) {
    LineHistory history;
    for (const char* line : {"e\xCC\x81", "a=345", "b=45", "7"}) history.add(line);
    expect_edits(history, {
                              {"\x12"
                               "4",
                               "b=|45"},
                              {"\x12"
                               "4\x12",
                               "a=3|45"},
                              {"\x12"
                               "45\x12",
                               "a=3|45"},
                              {"\x12"
                               "3",
                               "a=|345"},
                              {"\x12"
                               "4\x1b[D",
                               "b|=45"},
                              {"\x12"
                               "4\x05"
                               "9",
                               "b=459|"},
                              {"\x12"
                               "9",
                               "|"},  // not found: the line stays
                              {"\x12"
                               "49\x7f",
                               "b=|45"},  // Backspace takes the 9 back
                              {"\x12"
                               "\xCC\x81",
                               "|e\xCC\x81"},  // a mark found is shown with its character
                          });
    EXPECT_EQ(edit(history,
                   "\x12"
                   "4\r")
                  .outcome,
              LineModel::Outcome::Accepted);
}

// A paste goes in whole at the cursor, as it is, or adds to what the history search looks for.
TEST(LineModelTest, APasteGoesInAtTheCursor) {
    LineHistory history;
    for (const char* line : {"a=345", "b=45"}) history.add(line);
    const std::string start = "\x1b[200~";
    const std::string end = "\x1b[201~";
    expect_edits(history, {
                              {"12\x02" + start + "3+\t\x01" + end, "13+\t\x01|2"},
                              {"\xCC\x81\x01" + start + "e" + end, "e\xCC\x81|"},
                              {"\x12" + start + "34" + end, "a=|345"},
                          });
}

TEST(LineModelTest, KeysThatEndTheLine) {
    LineHistory history;
    EXPECT_EQ(edit(history, "1+1\r").outcome, LineModel::Outcome::Accepted);
    EXPECT_EQ(edit(history, "1+1\x03").outcome, LineModel::Outcome::InputEnded);
    EXPECT_EQ(edit(history, "\x04").outcome, LineModel::Outcome::InputEnded);
    EXPECT_EQ(edit(history, "1\x7f\x04").outcome, LineModel::Outcome::InputEnded);
    EXPECT_EQ(edit(history, "1\x0c").outcome, LineModel::Outcome::ScreenCleared);
    EXPECT_EQ(edit(history, "1\x1a").outcome, LineModel::Outcome::Suspended);
}

// Ctrl-K, Ctrl-U, Ctrl-W, Alt-d, Alt-Backspace and Ctrl-Delete kill; kills in a row make one
// entry; Ctrl-Y yanks the newest, Alt-y right after it the one before in its place.
TEST(LineModelTest, KilledTextIsYankedBack) {
    LineHistory history;
    expect_edits(history, {
                              {"12+34\x17\x19\x19", "12+3434|"},
                              {"12+34\x01\x06\x06\x0b\x05\x19", "12+34|"},
                              {"12+34\x1b[D\x1b[D\x15\x19", "12+34|"},
                              {"1+23 45\x01\x06\x06\x06\x06\x0b\x17\x19", "1+23 45|"},
                              {"12+34\x01\x1b"
                               "d\x1b[3;5~9\x19",
                               "912+34|"},
                              {"12+34\x1b\x7f\x01\x19", "34|12+"},
                              // Each kill its own entry, walked back from the newest, round.
                              {"p\x17q\x17r\x17"
                               "1\x19",
                               "1r|"},
                              {"p\x17q\x17r\x17"
                               "1\x19\x1by\x1by",
                               "1p|"},
                              {"p\x17q\x17r\x17"
                               "1\x19\x1by\x1by\x1by",
                               "1r|"},
                              {"p\x17q\x17"
                               "1\x19\x02\x1by",
                               "1|q"},             // Alt-y after another key does nothing
                              {"\x19\x1by", "|"},  // nothing killed yet
                              // A kill of nothing starts no run: "7" does not join "5".
                              {"5\x17"
                               "7\x0b\x17\x19\x1by",
                               "5|"},
                          });
}

// What was killed and the results stay from line to line; the changes to undo do not.
TEST(LineModelTest, KillsAndResultsOutliveTheLine) {
    LineHistory history;
    LineModel model(history);
    model.add_result("42");
    EXPECT_EQ(edit(model, "12+3\x17").line, "12+|");
    EXPECT_EQ(edit(model, "\x19\x1b.").line, "342|");
    EXPECT_EQ(edit(model, "\x1f").line, "|");
}

// Each change is undone on its own, the cursor going back to where it was; typing in a row is
// one change, and moving the cursor is none. Undo stops at the line as it was shown.
TEST(LineModelTest, UndoTakesBackOneChangeAtATime) {
    LineHistory history;
    history.add("1+2");
    expect_edits(history, {
                              {"12+34\x1f", "|"},
                              {"12+34\x01\x1b[C\x1f", "|"},
                              {"12+34\x17\x1f", "12+34|"},
                              {"12+34\x17\x1f\x1f", "|"},
                              {"12+34\x01\x04\x1f", "|12+34"},
                              {"12\x1b[D9\x1f", "1|2"},
                              {"12\x1b[D9\x05"
                               "3\x1f",
                               "192|"},
                              {"12\x14\x1f", "12|"},
                              {"5\x17\x19\x19\x1f", "5|"},
                              {"1\x1f\x1f\x1f", "|"},
                              {"\x1b[A"
                               "3\x7f\x7f\x1f\x1f\x1f",
                               "1+2|"},
                              {"\x12"
                               "+\x05"
                               "9\x1f\x1f",
                               "1+2|"},
                          });
}

// Typed by a person, with a pause after each key, a new change begins with each word; a paste,
// with no pause, is one change.
TEST(LineModelTest, TypingIsUndoneAWordAtATime) {
    LineHistory history;
    LineModel model(history);
    model.start();
    auto type = [&model](std::u32string_view text) {
        for (const char32_t c : text) {
            model.apply(KeyEvent{KeyAction::Type, c});
            model.keys_paused();
        }
    };
    auto undo = [&model] {
        model.apply(KeyEvent{KeyAction::Undo});
        return model.text();
    };
    type(U"12+34 sqrt ");
    for (const char32_t c : std::u32string_view(U"9+1 8")) {
        model.apply(KeyEvent{KeyAction::Type, c});  // pasted: no pause between the keys
    }
    EXPECT_EQ(undo(), U"12+34 sqrt ");
    EXPECT_EQ(undo(), U"12+34 ");
    EXPECT_EQ(undo(), U"12+");
    EXPECT_EQ(undo(), U"");
}

// Ctrl-T swaps the glyph before the cursor with the one under it, or the last two at the end;
// Alt-t swaps the words around the cursor. A character moves with its marks.
TEST(LineModelTest, TransposeSwapsGlyphsAndWords) {
    LineHistory history;
    expect_edits(history,
                 {
                     {"123\x02\x14", "132|"},
                     {"123\x14", "132|"},
                     {"123\x01\x14", "|123"},
                     {"1\x14", "1|"},
                     {"\x14", "|"},
                     {"ae\xcc\x81\x14",
                      "e\xcc\x81"
                      "a|"},
                     {"e\xcc\x81"
                      "b\x02\x14",
                      "be\xcc\x81|"},
                     {"\xe4\xb8\xad"
                      "1\x14",
                      "1\xe4\xb8\xad|"},
                     {"12+34\x1bt", "34+12|"},
                     {"12+34+\x1bt", "34+12|+"},
                     {"12+34\x01\x06\x06\x06\x1bt", "34+12|"},
                     {"12+3456+78\x01\x06\x06\x06\x06\x06\x1bt", "3456+12|+78"},
                     {"12+34\x01\x06\x1bt", "1|2+34"},  // in the first word: no word before
                     {"123\x1bt", "123|"},
                     {"ab+e\xcc\x81\x1bt", "e\xcc\x81+ab|"},
                 });
}

const std::vector<std::string> names = {"sqrt", "sin", "abs", "acos", "asin", "atan",
                                        "mb",   "PI",  "E",   "x_1",  "xyz",  "_a"};

void give_names(LineModel& model) {
    model.set_completion_words([] { return names; });
}

// Tab completes the word before the cursor as far as the words that begin with it agree; it
// never types a tab.
TEST(LineModelTest, TabCompletesNames) {
    LineHistory history;
    expect_edits(history,
                 {
                     {"sq\t", "sqrt|"},
                     {"2*sq\t", "2*sqrt|"},
                     {"as\t", "asin|"},
                     {"ac\t", "acos|"},
                     {"a\t", "a|"},
                     {"P\t", "PI|"},
                     {"p\t", "p|"},  // names are case-sensitive
                     {"x_\t", "x_1|"},
                     {"_\t", "_a|"},
                     {"zz\t", "zz|"},
                     {"sqrt\t", "sqrt|"},
                     {"1\t2", "12|"},
                     {"sq\x01\x06\x06\t", "sqrt|"},
                     {"sq+1\x01\x06\x06\t", "sqrt|+1"},
                 },
                 give_names);
    EXPECT_EQ(edit(history, "sq\t").line, "sq|");  // no words given
}

// A second Tab in a row that can add nothing lists the words; one word is never listed.
TEST(LineModelTest, ASecondTabListsTheCompletions) {
    LineHistory history;
    using Outcome = LineModel::Outcome;
    LineModel model(history);
    give_names(model);
    EXPECT_EQ(edit(model, "a\t").outcome, Outcome::Edited);
    EXPECT_EQ(edit(model, "a\t\t").outcome, Outcome::CompletionsListed);
    EXPECT_EQ(model.completions(),
              (std::vector<std::u32string>{U"abs", U"acos", U"asin", U"atan"}));
    EXPECT_EQ(edit(model, "x\t\t").line, "x|");
    EXPECT_EQ(model.completions(), (std::vector<std::u32string>{U"x_1", U"xyz"}));
    EXPECT_EQ(edit(model, "a\t\x02\x06\t").outcome, Outcome::Edited);
    EXPECT_EQ(edit(model, "sq\t\t").outcome, Outcome::Edited);
    EXPECT_EQ(edit(model, "zz\t\t").outcome, Outcome::Edited);
    // The words are asked for at each Tab: a name defined meanwhile is found.
    std::vector<std::string> words = {"ab"};
    model.set_completion_words([&words] { return words; });
    EXPECT_EQ(edit(model, "a\t").line, "ab|");
    words.emplace_back("acos");
    EXPECT_EQ(edit(model, "a\t").line, "a|");
}

// Alt-. inserts the newest result; again right after, the one before in its place.
TEST(LineModelTest, AltDotInsertsTheResultsNewestFirst) {
    LineHistory history;
    expect_edits(history, {{"1\x1b.", "1|"}});
    expect_edits(history,
                 {
                     {"2*\x1b.", "2*0.5|"},
                     {"2*\x1b.\x1b.", "2*12|"},
                     {"2*\x1b.\x1b.\x1b.", "2*3|"},
                     {"2*\x1b.\x1b.\x1b.\x1b.", "2*3|"},
                     {"\x1b.\x02\x1b.", "0.0.5|5"},
                     {"\x1b.\x1b.\x1f", "0.5|"},
                 },
                 [](LineModel& model) {
                     for (const char* result : {"3", "12", "0.5"}) model.add_result(result);
                 });
}

// Whatever a key does to the line (typing, deleting, killing, yanking, undoing, transposing,
// completing, walking or searching the history, a paste), the text before the first change it
// reports is as it was, so the screen need be drawn again from there only.
TEST(LineModelTest, TheFirstChangeLeavesTheTextBeforeIt) {
    // clang-format off
    const std::vector<std::string> keys = {
        "1", "+", "x", " ", "e\xcc\x81", "\xcc\x81", "\xe4\xb8\xad", "\x1b[D", "\x1b[C",
        "\x01", "\x05", "\x1b[1;5D", "\x7f", "\x1b[3~", "\x17", "\x0b", "\x15", "\x1b\x64",
        "\x19", "\x1by", "\x1f", "\x14", "\x1bt", "\t", "\x1b.", "\x1b[A", "\x1b[B",
        "\x1b<", "\x1b>", "\x12", "\x1b[200~2*(3\x1b[201~", "\r",
    };
    // clang-format on
    LineHistory history;
    for (const char* line : {"1+2", "x1*x2", "e\xcc\x81+1"}) history.add(line);
    LineModel model(history);
    model.set_completion_words([] { return std::vector<std::string>{"x1", "x2", "xyz"}; });
    model.add_result("0.5");
    std::mt19937 random(7);
    KeyDecoder decoder;
    model.start();
    std::u32string before;
    (void)model.take_first_change();
    for (int n = 0; n < 5000; ++n) {
        for (const char byte : keys[random() % keys.size()]) {
            decoder.push(static_cast<unsigned char>(byte));
        }
        while (const std::optional<KeyEvent> key = decoder.next()) {
            if (key->action == KeyAction::Paste) {
                model.paste(decoder.take_paste());
            } else if (model.apply(*key) == LineModel::Outcome::Accepted) {
                model.start();
            }
        }
        const std::u32string& after = model.text();
        const std::size_t first = model.take_first_change();
        const std::size_t same = std::min({first, before.size(), after.size()});
        EXPECT_EQ(before.substr(0, same), after.substr(0, same)) << "first change " << first;
        if (first == std::u32string::npos) {
            EXPECT_EQ(before, after);
        }
        if (::testing::Test::HasFailure()) {
            FAIL() << "after " << encode_utf8(before) << " -> " << encode_utf8(after);
        }
        before = after;
    }
}

}  // namespace
}  // namespace zorva
