// SPDX-License-Identifier: MIT
#include "line_editor/keys/key_decoder.h"

#include <utility>

namespace zorva {
namespace {

constexpr unsigned char escape = 0x1B;
// Longer sequences are still consumed whole, but not kept: none of them names a key.
constexpr std::size_t longest_sequence = 32;
constexpr std::string_view paste_start = "\x1b[200~";

bool is_parameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_intermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }
bool is_control(char32_t c) { return c < 0x20 || c == 0x7F; }

/// The answer in a cursor position report, "ESC [ row ; column R", counted from 1 there.
std::optional<TerminalAnswer> cursor_position_of(std::string_view sequence) {
    if (sequence.size() < 6 || sequence[1] != '[' || sequence.back() != 'R') return std::nullopt;
    const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
    const std::size_t semicolon = parameters.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    unsigned values[2] = {0, 0};
    const std::string_view texts[2] = {parameters.substr(0, semicolon),
                                       parameters.substr(semicolon + 1)};
    for (int i = 0; i < 2; ++i) {
        if (texts[i].empty() || texts[i].size() > 5) return std::nullopt;
        for (const char digit : texts[i]) {
            if (!is_digit(digit)) return std::nullopt;
            values[i] = values[i] * 10 + static_cast<unsigned>(digit - '0');
        }
    }
    if (values[0] == 0 || values[1] == 0) return std::nullopt;
    return TerminalAnswer{TerminalAnswer::Kind::CursorPosition,
                          {static_cast<int>(values[0]) - 1, static_cast<int>(values[1]) - 1}};
}

/// Whether `sequence`, kept up to its first bytes, answers a device attributes request:
/// "ESC [ ? ... c", as long as the terminal likes.
bool is_device_attributes(std::string_view sequence, unsigned char final) {
    return final == 'c' && sequence.starts_with("\x1b[?");
}

}  // namespace

void KeyDecoder::push(unsigned char byte) {
    switch (state_) {
        case State::Text: push_text(byte); return;
        case State::Escape: push_escape(byte); return;
        case State::Sequence: push_sequence(byte); return;
        case State::ConsoleFKey:
            if (is_final(byte)) {
                state_ = State::Text;  // F1 to F5 there; nothing to do
            } else {
                cut_off(byte);
            }
            return;
        case State::LiteralNext:
            utf8_.push(byte, characters_);
            if (characters_.empty()) return;
            state_ = State::Text;
            for (const char32_t c : characters_) emit(KeyEvent{KeyAction::Type, c});
            characters_.clear();
            return;
        case State::Paste: push_paste(byte); return;
    }
}

void KeyDecoder::push_paste(unsigned char byte) {
    switch (pasted_.push(byte)) {
        case PastedText::Step::Text: return;
        case PastedText::Step::LineBreak:
            emit_paste();
            emit(KeyEvent{KeyAction::Enter});
            return;
        case PastedText::Step::End: end_paste(); return;
    }
}

void KeyDecoder::end_paste() {
    if (state_ != State::Paste) return;
    state_ = State::Text;
    emit_paste();
}

// A line break with nothing before it gives Enter alone.
void KeyDecoder::emit_paste() {
    std::u32string text = pasted_.take();
    if (text.empty()) return;
    pasted_waiting_ += text.size();
    pastes_.push_back(std::move(text));
    emit(KeyEvent{KeyAction::Paste});
}

std::u32string KeyDecoder::take_paste() { return std::exchange(paste_given_, {}); }

void KeyDecoder::push_text(unsigned char byte) {
    if (byte == escape) {
        utf8_.finish(characters_);
        emit_characters();
        state_ = State::Escape;
        sequence_.assign(1, static_cast<char>(escape));
        alt_ = false;
        intermediates_ = false;
        overlong_ = false;
        return;
    }
    utf8_.push(byte, characters_);
    emit_characters();
    // The key after Ctrl-V is typed as it is, an ESC or a control key included.
    if (byte == quote_next) state_ = State::LiteralNext;
}

void KeyDecoder::push_escape(unsigned char byte) {
    if (byte == '[' || byte == 'O') {
        sequence_.push_back(static_cast<char>(byte));
        state_ = State::Sequence;
    } else if (byte == escape) {
        alt_ = true;  // ESC ESC [ D is Alt-Left in rxvt
    } else if (byte >= 0x80) {
        state_ = State::Text;  // the ESC alone is dropped; the character stands
        push_text(byte);
    } else {
        // Alt with a key; those that mean nothing here are dropped, control keys included.
        state_ = State::Text;
        if (std::optional<KeyEvent> key = key_of_alt(static_cast<char>(byte))) emit(*key);
    }
}

void KeyDecoder::push_sequence(unsigned char byte) {
    const bool csi = sequence_[1] == '[';
    // rxvt's Shift forms end in '$', which ECMA-48 counts as an intermediate byte.
    const bool rxvt_final = byte == '$' && csi && !intermediates_ && is_digit(sequence_.back());
    if (csi && sequence_.size() == 2 && byte == '[') {
        state_ = State::ConsoleFKey;
    } else if (is_final(byte) || rxvt_final) {
        end_sequence(byte);
    } else if (is_parameter(byte) && !intermediates_) {
        keep(byte);
    } else if (is_intermediate(byte)) {
        intermediates_ = true;
        keep(byte);
    } else {
        cut_off(byte);
    }
}

void KeyDecoder::keep(unsigned char byte) {
    if (sequence_.size() < longest_sequence) {
        sequence_.push_back(static_cast<char>(byte));
    } else {
        overlong_ = true;
    }
}

void KeyDecoder::end_sequence(unsigned char final) {
    state_ = State::Text;
    if (is_device_attributes(sequence_, final)) {
        answers_.push_back(TerminalAnswer{TerminalAnswer::Kind::DeviceAttributes, {}});
        return;
    }
    if (overlong_) return;
    sequence_.push_back(static_cast<char>(final));
    if (sequence_ == paste_start) {
        state_ = State::Paste;
        return;
    }
    // Ctrl-F3 is "ESC [ 1 ; 5 R" too, but F-keys do nothing here anyway.
    if (std::optional<TerminalAnswer> answer = cursor_position_of(sequence_)) {
        answers_.push_back(*answer);
        return;
    }
    if (std::optional<KeyEvent> key = key_of_sequence(sequence_, alt_)) emit(*key);
}

void KeyDecoder::cut_off(unsigned char byte) {
    state_ = State::Text;
    push_text(byte);
}

void KeyDecoder::emit_characters() {
    for (const char32_t c : characters_) {
        if (!is_control(c)) {
            emit(KeyEvent{KeyAction::Type, c});
        } else if (const std::optional<KeyEvent> key =
                       key_of_control(static_cast<unsigned char>(c))) {
            emit(*key);
        }
    }
    characters_.clear();
}

void KeyDecoder::finish() {
    end_paste();
    state_ = State::Text;
    utf8_.finish(characters_);
    emit_characters();
}

std::optional<TerminalAnswer> KeyDecoder::take_answer() {
    if (answers_.empty()) return std::nullopt;
    const TerminalAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<KeyEvent> KeyDecoder::next() {
    if (ready_.empty()) return std::nullopt;
    const KeyEvent event = ready_.front();
    ready_.pop_front();
    if (event.action == KeyAction::Paste) {
        paste_given_ = std::move(pastes_.front());
        pastes_.pop_front();
        pasted_waiting_ -= paste_given_.size();
    }
    return event;
}

}  // namespace zorva
