// SPDX-License-Identifier: MIT
#include "line_editor/keys/pasted_text.h"

#include <string_view>
#include <utility>

namespace zorva {
namespace {

constexpr std::string_view paste_end = "\x1b[201~";

}  // namespace

PastedText::Step PastedText::push(unsigned char byte) {
    if (static_cast<char>(byte) == paste_end[end_matched_]) {
        if (++end_matched_ < paste_end.size()) return Step::Text;
        end_matched_ = 0;
        after_carriage_return_ = false;
        return Step::End;
    }
    release_held();
    // The end can only begin again at an ESC: the bytes held have no other.
    if (static_cast<char>(byte) == paste_end[0]) {
        end_matched_ = 1;
        return Step::Text;
    }
    if (byte == '\r' || byte == '\n') {
        const bool ends_crlf = byte == '\n' && after_carriage_return_;
        after_carriage_return_ = byte == '\r';
        return ends_crlf ? Step::Text : Step::LineBreak;
    }
    add(byte);
    return Step::Text;
}

std::u32string PastedText::take() {
    release_held();
    utf8_.finish(line_);
    return std::exchange(line_, {});
}

void PastedText::add(unsigned char byte) {
    after_carriage_return_ = false;
    utf8_.push(byte, line_);
}

// What looked like the start of the paste's end was text after all.
void PastedText::release_held() {
    for (std::size_t i = 0; i < end_matched_; ++i) add(static_cast<unsigned char>(paste_end[i]));
    end_matched_ = 0;
}

}  // namespace zorva
