// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "line_editor/text/utf8.h"

namespace zorva {

/// The text of a bracketed paste, from the bytes a terminal sends between ESC '[' 200 '~' and
/// ESC '[' 201 '~'. Every byte in between is text, tabs, control bytes and escapes included,
/// so that a pasted line holds exactly what was pasted. A line break (CR, LF, or CR LF, which
/// terminals differ in sending) ends a line, as when the text is piped.
class PastedText {
public:
    /// What a byte did.
    enum class Step {
        Text,       // added to the line, or held as a possible start of the paste's end
        LineBreak,  // ended the line
        End,        // ended the paste
    };

    /// Takes the next byte of the paste.
    Step push(unsigned char byte);
    /// The line's text so far, taken out: the whole line after a line break or the paste's
    /// end. Bytes held as a possible end of the paste count as text (UTF-8 as in utf8.h).
    std::u32string take();
    /// Code points decoded and not taken yet.
    std::size_t size() const { return line_.size(); }

private:
    void add(unsigned char byte);
    void release_held();

    Utf8Decoder utf8_;
    std::u32string line_;
    std::size_t end_matched_ = 0;  // bytes of the paste's end matched so far, held back
    bool after_carriage_return_ = false;
};

}  // namespace zorva
