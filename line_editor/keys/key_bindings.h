// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace zorva {

/// What a key does at the prompt.
enum class KeyAction {
    Type,   // the key's character goes into the line
    Paste,  // text pasted: KeyDecoder::take_paste() has it
    CursorLeft,
    CursorRight,
    WordLeft,
    WordRight,
    LineStart,
    LineEnd,
    HistoryOlder,
    HistoryNewer,
    HistoryOldest,
    HistoryNewest,
    DeleteBefore,
    DeleteNext,
    DeleteNextOrEndInput,  // Ctrl-D: on an empty line it ends the input
    DeleteWordBefore,
    DeleteWordAfter,
    DeleteToEnd,
    DeleteLine,
    Yank,       // the text killed last
    YankOlder,  // right after a yank: the text killed before the one yanked, in its place
    Undo,
    TransposeCharacters,
    TransposeWords,
    Complete,          // the word before the cursor
    InsertLastResult,  // again right after: the result before the one inserted, in its place
    Enter,
    EndInput,
    SearchHistory,
    ClearScreen,
    Suspend,
    ToggleAnnotations,  // hides what the program shows with the line, or shows it again
};

/// One key as the line editor sees it: an action, or a character to type.
struct KeyEvent {
    KeyAction action = KeyAction::Type;
    char32_t character = 0;  // for KeyAction::Type only

    bool operator==(const KeyEvent&) const = default;
};

/// The key that a complete escape sequence names: `sequence` is ESC '[' or ESC 'O' with what
/// followed up to its final byte, `alt` tells that an extra ESC came first. None for a
/// sequence that means nothing here, which is then dropped whole.
std::optional<KeyEvent> key_of_sequence(std::string_view sequence, bool alt);

/// The key that the control character `byte` (0x00..0x1F or 0x7F) names; none for one that
/// means nothing here, which is then dropped. Ctrl-V is not among them: the decoder quotes with it.
std::optional<KeyEvent> key_of_control(unsigned char byte);

/// The key that ESC followed by `byte` (an ASCII character) names, as Alt with that key.
std::optional<KeyEvent> key_of_alt(char byte);

}  // namespace zorva
