// SPDX-License-Identifier: MIT
#include "line_editor/terminal/cursor_request.h"

#include <algorithm>

namespace zorva {
namespace {

// A terminal that has answered gets long enough for a slow remote link; one that leaves the
// first request unanswered this long is taken not to answer, until it does.
constexpr std::chrono::milliseconds first_answer_wait{150};
constexpr std::chrono::milliseconds answer_wait{2000};

}  // namespace

void CursorRequest::sent(Clock::time_point now, std::optional<unsigned long> tag) {
    out_.push_back(Out{now, tag});
}

std::optional<CursorRequest::Answered> CursorRequest::take(const TerminalAnswer& answer) {
    switch (answer.kind) {
        case TerminalAnswer::Kind::CursorPosition: {
            answered_ = true;
            keeps_it_ = false;
            // Requests whose place came and whose attributes did not: a terminal that does not
            // answer those would have sent them before this place.
            while (!out_.empty() && out_.front().placed) out_.pop_front();
            if (out_.empty()) return std::nullopt;  // a place nobody asked for
            out_.front().placed = true;
            if (out_.size() > 1) return std::nullopt;
            return Answered{answer.cursor, out_.front().tag};
        }
        case TerminalAnswer::Kind::DeviceAttributes:
            if (out_.empty()) return std::nullopt;
            if (!out_.front().placed) keeps_it_ = true;
            out_.pop_front();
            return std::nullopt;
    }
    return std::nullopt;
}

bool CursorRequest::waiting() const {
    return std::any_of(out_.begin(), out_.end(), [](const Out& out) { return !out.placed; });
}

std::chrono::milliseconds CursorRequest::patience() const {
    return answered_ ? answer_wait : first_answer_wait;
}

bool CursorRequest::unanswered(Clock::time_point now) const {
    if (keeps_it_) return true;
    for (const Out& out : out_) {
        if (!out.placed) return now - out.sent > patience();
    }
    return false;
}

}  // namespace zorva
