// SPDX-License-Identifier: MIT
#include "line_editor/keys/key_decoder.h"

#include <gtest/gtest.h>

#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

const char* name_of(KeyAction action) {
    switch (action) {
        case KeyAction::Type:
        case KeyAction::Paste: return "";  // shown as their text
        case KeyAction::CursorLeft: return "<Left>";
        case KeyAction::CursorRight: return "<Right>";
        case KeyAction::WordLeft: return "<WordLeft>";
        case KeyAction::WordRight: return "<WordRight>";
        case KeyAction::LineStart: return "<Start>";
        case KeyAction::LineEnd: return "<End>";
        case KeyAction::HistoryOlder: return "<Older>";
        case KeyAction::HistoryNewer: return "<Newer>";
        case KeyAction::HistoryOldest: return "<Oldest>";
        case KeyAction::HistoryNewest: return "<Newest>";
        case KeyAction::DeleteBefore: return "<Backspace>";
        case KeyAction::DeleteNext: return "<Delete>";
        case KeyAction::DeleteNextOrEndInput: return "<Ctrl-D>";
        case KeyAction::DeleteWordBefore: return "<DeleteWordBefore>";
        case KeyAction::DeleteWordAfter: return "<DeleteWordAfter>";
        case KeyAction::DeleteToEnd: return "<DeleteToEnd>";
        case KeyAction::DeleteLine: return "<DeleteLine>";
        case KeyAction::Yank: return "<Yank>";
        case KeyAction::YankOlder: return "<YankOlder>";
        case KeyAction::Undo: return "<Undo>";
        case KeyAction::TransposeCharacters: return "<Transpose>";
        case KeyAction::TransposeWords: return "<TransposeWords>";
        case KeyAction::Complete: return "<Complete>";
        case KeyAction::InsertLastResult: return "<LastResult>";
        case KeyAction::Enter: return "<Enter>";
        case KeyAction::EndInput: return "<Ctrl-C>";
        case KeyAction::SearchHistory: return "<Search>";
        case KeyAction::ClearScreen: return "<Clear>";
        case KeyAction::Suspend: return "<Suspend>";
        case KeyAction::ToggleAnnotations: return "<Annotations>";
    }
    return "?";
}

/// The keys in `bytes`, fed one at a time: typed characters as their UTF-8, actions by name,
/// pasted text as its bytes, between `paste_open` and `paste_close`.
std::string keys_of(std::string_view bytes, std::string_view paste_open = "",
                    std::string_view paste_close = "") {
    KeyDecoder decoder;
    for (const char byte : bytes) decoder.push(static_cast<unsigned char>(byte));
    decoder.finish();
    std::string keys;
    while (const std::optional<KeyEvent> key = decoder.next()) {
        if (key->action == KeyAction::Type) append_utf8(key->character, keys);
        if (key->action == KeyAction::Paste)
            keys += std::string(paste_open) + encode_utf8(decoder.take_paste()) +
                    std::string(paste_close);
        keys += name_of(key->action);
    }
    return keys;
}

struct KeyCase {
    std::string bytes;
    std::string keys;
};

void expect_keys(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases)
        EXPECT_EQ(keys_of(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoderTest, KnownKeysInEveryForm) {
    expect_keys({
        // Normal and application cursor mode.
        {"\x1b[A\x1bOA\x1b[B\x1bOB", "<Older><Older><Newer><Newer>"},
        {"\x1b[C\x1bOC\x1b[D\x1bOD", "<Right><Right><Left><Left>"},
        // Home and End as xterm, the VT220 (screen, the Linux console) and rxvt send them.
        {"\x1b[H\x1bOH\x1b[1~\x1b[7~", "<Start><Start><Start><Start>"},
        {"\x1b[F\x1bOF\x1b[4~\x1b[8~", "<End><End><End><End>"},
        {"\x1b[3~\x1b[5~\x1b[6~", "<Delete><Oldest><Newest>"},
        // Word movement: xterm's Ctrl, Alt and Meta, the older "5D", rxvt's Ctrl (SS3 in lower
        // case) and Alt (an extra ESC), and Alt-b and Alt-f.
        {"\x1b[1;5D\x1b[1;3D\x1b[1;9D\x1b[5D\x1bO5D\x1bOd\x1b\x1b[D\x1b\x1bOD\x1b"
         "b",
         "<WordLeft><WordLeft><WordLeft><WordLeft><WordLeft><WordLeft><WordLeft><WordLeft>"
         "<WordLeft>"},
        {"\x1b[1;5C\x1b[1;7C\x1bOc\x1b\x1b[C\x1b"
         "f\x1b"
         "F",
         "<WordRight><WordRight><WordRight><WordRight><WordRight><WordRight>"},
        // Shift alone changes nothing: xterm's ";2", rxvt's lower-case CSI arrows and '$'.
        {"\x1b[1;2D\x1b[d\x1b[1;2H\x1b[3;2~\x1b[3$\x1b[a",
         "<Left><Left><Start><Delete><Delete><Older>"},
        // Word deletion: Alt-Backspace (DEL or ^H), Alt-d, Ctrl-Delete in xterm and rxvt.
        {"\x1b\x7f\x1b\b\x1b"
         "d\x1b[3;5~\x1b[3^\x1b[3;3~",
         "<DeleteWordBefore><DeleteWordBefore><DeleteWordAfter><DeleteWordAfter>"
         "<DeleteWordAfter><DeleteWordAfter>"},
        // Ctrl-Home and Ctrl-End still go to the ends.
        {"\x1b[1;5H\x1b[7^\x1b[1;5F\x1b[8^", "<Start><Start><End><End>"},
        // The keypad in application mode types its keys.
        {"\x1bOq\x1bOk\x1bOr\x1bOj\x1bOs\x1bOn\x1bOp\x1bOM", "1+2*3.0<Enter>"},
    });
}

TEST(KeyDecoderTest, OtherSequencesAreDroppedWhole) {
    expect_keys({
        // F-keys: xterm, the VT220, rxvt, the Linux console, the VT100 keypad PF keys.
        {"1\x1bOP\x1b[15~\x1b[24~\x1b[1;2P\x1b[15;5~\x1b[11~\x1b[[A\x1b[[E\x1bOS2", "12"},
        // Insert, Shift-Tab, keypad 5, Ctrl and Alt arrows up and down, Ctrl-PageUp.
        {"1\x1b[2~\x1b[2$\x1b[Z\x1b[E\x1bOE\x1b[G\x1b[1;5A\x1bOa\x1b[1;3B\x1b[5;5~\x1b[6^2", "12"},
        // Bracketed paste markers around pasted text, focus in and out.
        {"\x1b[200~1+1\x1b[201~\x1b[I\x1b[O", "1+1"},
        // Mouse reports, private parameters, intermediate bytes, a long parameter list.
        {"1\x1b[<0;12;5M\x1b[?1;2c\x1b[1 q\x1b[" + std::string(100, '1') + "~2", "12"},
        // Alt with other keys, controls included.
        {"1\x1b"
         "x\x1b"
         "5\x1b\t\x1b\r\x1b"
         "12",
         "12"},
    });
}

TEST(KeyDecoderTest, TheTerminalsAnswersAreNoKeys) {
    KeyDecoder decoder;
    const std::string attributes_of_a_kind = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
    for (const char byte : "1\x1b[12;40R2\x1b[?62c" + attributes_of_a_kind + "3")
        decoder.push(static_cast<unsigned char>(byte));
    for (const char32_t typed : std::u32string_view(U"123"))
        EXPECT_EQ(decoder.next(), (KeyEvent{KeyAction::Type, typed}));
    EXPECT_EQ(decoder.next(), std::nullopt);
    using Kind = TerminalAnswer::Kind;
    const std::optional<TerminalAnswer> position = decoder.take_answer();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->kind, Kind::CursorPosition);
    EXPECT_EQ(position->cursor, (CursorAnswer{11, 39}));
    // The second is longer than any key's sequence, and still an answer.
    for (int n = 0; n < 2; ++n) {
        const std::optional<TerminalAnswer> attributes = decoder.take_answer();
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->kind, Kind::DeviceAttributes);
    }
    EXPECT_FALSE(decoder.take_answer());
}

TEST(KeyDecoderTest, BrokenSequencesGiveBackWhatFollows) {
    expect_keys({
        // A control byte or a byte outside ASCII cuts a sequence off and counts as itself.
        {"\x1b[1;5\r", "<Enter>"},
        {"\x1b[1\x1b[D", "<Left>"},
        {"\x1b[1\xC3\x97", "\u00D7"},
        {"\x1b\xC3\x97", "\u00D7"},
        // A parameter byte after an intermediate byte.
        {"\x1b[1 2", "2"},
        // At the end of the input.
        {"1\x1b[1;5", "1"},
        {"1\x1b", "1"},
    });
}

TEST(KeyDecoderTest, TextComesThroughExactly) {
    expect_keys({
        {"2\xC3\x97"
         "3",
         "2\u00D73"},
        {"\xCF\x80=\xE4\xB8\xAD\xF0\x9F\x98\x80", "\u03C0=\u4E2D\U0001F600"},
        // Control keys are keys; those that mean nothing are dropped.
        {"\x01\x05\x7f\t\r\n\x03\x04\x0b\x15\x12\x0c\x1a\x07\x18\x1f\x14\x19",
         "<Start><End><Backspace><Complete><Enter><Enter><Ctrl-C><Ctrl-D><DeleteToEnd>"
         "<DeleteLine><Search><Clear><Suspend><Undo><Transpose><Yank>"},
        // Alt with a key: ESC and the key.
        {"\x1bt\x1bT\x1by\x1bY\x1b.",
         "<TransposeWords><TransposeWords><YankOlder><YankOlder><LastResult>"},
        {"\x1bOM", "<Enter>"},
        // Invalid UTF-8, even around an ESC, keeps every byte.
        {"\xFF\xE2\x82\x1b[D\xE2", "\xFF\xE2\x82<Left>\xE2"},
        // Ctrl-V quotes the next key: an ESC, or a whole character.
        {"\x16\x1b[D", "\x1b[D"},
        {"\x16\xC3\x97\x1b[D", "\u00D7<Left>"},
        {"\x16\x03\x16\x16\x16\r", "\x03\x16\r"},
        {"1\x16\t2", "1\t2"},  // a tab, which Tab alone does not type
    });
}

// A bracketed paste is text byte for byte, control bytes and escapes included, up to its end;
// each line break (CR, LF or CR LF) ends a Paste key with an Enter.
TEST(KeyDecoderTest, APasteIsTextCutAtItsLineBreaks) {
    const std::string start = "\x1b[200~";
    const std::string end = "\x1b[201~";
    const std::vector<KeyCase> cases = {
        {start + "1+1\r2*3\r\n4\n\n5" + end, "[1+1]<Enter>[2*3]<Enter>[4]<Enter><Enter>[5]"},
        {start + "\t\x01\x03\x1b[A\x1b\x7f" + std::string(1, '\0') + end,
         "[\t\x01\x03\x1b[A\x1b\x7f" + std::string(1, '\0') + "]"},
        // What begins as the paste's end but is not, and a second start, are text.
        {start + "\x1b[20\x1b[201\x1b[2019~" + start + end,
         "[\x1b[20\x1b[201\x1b[2019~" + start + "]"},
        {start + "\x1b[201\r1" + end, "[\x1b[201]<Enter>[1]"},
        // Bytes that are not UTF-8, and a character cut off by the end.
        {start + "\xff\xc3\x97\xe4\xb8" + end + "\xad", "[\xff\xc3\x97\xe4\xb8]\xad"},
        // Keys before and after it are keys; a CR at its end and an LF after it are two lines.
        {"\x01" + start + "1\r" + end + "\n\x05", "<Start>[1]<Enter><Enter><End>"},
        {"1" + start + end + "2", "12"},
        // An alt ESC before the start changes nothing; an input that ends ends the paste.
        {"\x1b" + start + "7", "[7]"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(keys_of(c.bytes, "[", "]"), c.keys) << ::testing::PrintToString(c.bytes);
}

// A paste whose end does not come is ended by the editor; what follows is keys again.
TEST(KeyDecoderTest, APasteEndedEarlyLeavesTheKeysAfterIt) {
    KeyDecoder decoder;
    const auto push = [&decoder](std::string_view bytes) {
        for (const char byte : bytes) decoder.push(static_cast<unsigned char>(byte));
    };
    push("\x1b[200~12\n3\xc3");
    EXPECT_TRUE(decoder.in_paste());
    EXPECT_EQ(decoder.pasted_waiting(), 3U);
    decoder.end_paste();
    EXPECT_FALSE(decoder.in_paste());
    push("\x01");
    const std::vector<KeyEvent> expected = {
        {KeyAction::Paste}, {KeyAction::Enter}, {KeyAction::Paste}, {KeyAction::LineStart}};
    const std::vector<std::string> pasted = {"12", "3\xc3"};
    std::vector<std::string> taken;
    for (const KeyEvent& key : expected) {
        EXPECT_EQ(decoder.next(), key);
        if (key.action == KeyAction::Paste) taken.push_back(encode_utf8(decoder.take_paste()));
    }
    EXPECT_EQ(taken, pasted);
    EXPECT_EQ(decoder.pasted_waiting(), 0U);
    EXPECT_EQ(decoder.next(), std::nullopt);
}

}  // namespace
}  // namespace zorva
