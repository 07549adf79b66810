// SPDX-License-Identifier: MIT
#include "line_editor/line_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "line_editor/key_decoder.h"
#include "line_editor/utf8.h"

namespace zorva {
namespace {

/// The line after the keys that `bytes` decode to, with the cursor shown as '|', and what the
/// last key did.
struct Edited {
    std::string line;
    LineModel::Outcome outcome = LineModel::Outcome::Edited;
};

Edited edit(LineHistory& history, std::string_view bytes) {
    LineModel model(history);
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

struct EditCase {
    std::string keys;
    std::string line;
};

void expect_edits(LineHistory& history, const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        EXPECT_EQ(edit(history, c.keys).line, c.line) << ::testing::PrintToString(c.keys);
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
                              {"1\t2", "1\t2|"},
                          });
}

// A character and the marks drawn on it are one step and one deletion; a mark typed after a
// character joins it.
TEST(LineModelTest, MarksGoWithTheirCharacter) {
    LineHistory history;
    expect_edits(history, {
                              {"1+23\x1b[De\xcc\x81", "1+2e\xcc\x81|3"},
                              {"1+2e\xcc\x81"
                               "3\x1b[D\x1b[D",
                               "1+2|e\xcc\x81"
                               "3"},
                              {"e\xcc\x81\xcc\x88\x7f", "|"},
                              {"\xe4\xb8\xad\xf0\x9f\x91\x8d\xef\xb8\x8f\x1b[D\x7f",
                               "|\xf0\x9f\x91\x8d\xef\xb8\x8f"},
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

}  // namespace
}  // namespace zorva
