// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "line_editor/keys/key_bindings.h"
#include "line_editor/keys/pasted_text.h"
#include "line_editor/terminal/cursor_request.h"
#include "line_editor/text/utf8.h"

namespace zorva {

/// Ctrl-V: the key after it is typed as it is.
inline constexpr unsigned char quote_next = 0x16;

/// The keys in the bytes that a terminal sends. Text comes out as its characters (UTF-8, with
/// escaped bytes where it is not well-formed, see utf8.h), a control character as the key it
/// names (key_of_control), or typed as it is after Ctrl-V; an escape sequence comes out as the
/// key it names, or, when it names none here, is dropped whole, so that no part of it ever
/// turns into text. Sequences follow ECMA-48: CSI (ESC '[') or SS3 (ESC 'O'), parameter bytes,
/// intermediate bytes, one final byte. A control byte inside a sequence cuts it off and then
/// counts as itself, so a stray ESC costs at most the key that follows it.
///
/// What the terminal marks as pasted (bracketed paste: ESC '[' 200 '~' up to ESC '[' 201 '~')
/// comes out whole as text, each of its lines as one Paste key, with Enter between them (see
/// pasted_text.h); the text after the last line break comes out when the paste ends.
class KeyDecoder {
public:
    /// Takes the next byte from the terminal.
    void push(unsigned char byte);
    /// Ends the input: an unfinished character comes out as escaped bytes, an unfinished
    /// sequence is dropped, an unfinished paste ends.
    void finish();
    /// The next key decoded, if any.
    std::optional<KeyEvent> next();
    /// The text of the Paste key that next() gave last.
    std::u32string take_paste();
    /// Whether a paste has begun and not ended.
    bool in_paste() const { return state_ == State::Paste; }
    /// Ends a paste whose end has not come: what was pasted so far comes out.
    void end_paste();
    /// How many characters of pasted text are held, decoded or still in the line being read.
    std::size_t pasted_waiting() const { return pasted_waiting_ + pasted_.size(); }
    /// Whether a key is decoded and waiting.
    bool has_keys() const { return !ready_.empty(); }
    /// How many keys are decoded and waiting.
    std::size_t keys_waiting() const { return ready_.size(); }

    /// The first of the terminal's answers not yet taken: to a position request
    /// (ESC '[' row ';' column 'R') or to a device attributes request (ESC '[' '?' ... 'c').
    std::optional<TerminalAnswer> take_answer();

private:
    enum class State {
        Text,
        Escape,       // after ESC
        Sequence,     // after ESC '[' or ESC 'O', before the final byte
        ConsoleFKey,  // after the Linux console's ESC '[' '[', which one more byte ends
        LiteralNext,  // after Ctrl-V: the next key is typed as it is
        Paste,        // inside a bracketed paste
    };

    void push_text(unsigned char byte);
    void push_escape(unsigned char byte);
    void push_sequence(unsigned char byte);
    void keep(unsigned char byte);
    void end_sequence(unsigned char final);
    void cut_off(unsigned char byte);
    void emit(KeyEvent event) { ready_.push_back(event); }
    void emit_characters();
    void push_paste(unsigned char byte);
    void emit_paste();

    State state_ = State::Text;
    Utf8Decoder utf8_;
    std::u32string characters_;   // decoded, not yet emitted
    std::string sequence_;        // the escape sequence so far
    bool alt_ = false;            // an extra ESC came before the sequence
    bool intermediates_ = false;  // the sequence has intermediate bytes
    bool overlong_ = false;       // the sequence outgrew sequence_, which stopped growing
    std::deque<KeyEvent> ready_;
    PastedText pasted_;                  // the line of the paste being read
    std::deque<std::u32string> pastes_;  // the texts of the Paste keys in ready_
    std::size_t pasted_waiting_ = 0;     // their characters
    std::u32string paste_given_;         // the text of the Paste key given last
    std::deque<TerminalAnswer> answers_;
};

}  // namespace zorva
