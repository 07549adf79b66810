// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>

namespace zorva {

/// Where the terminal says its cursor is, counted from 0.
struct CursorAnswer {
    int row = 0;
    int column = 0;
    bool operator==(const CursorAnswer&) const = default;
};

/// What the terminal sends back to a request: where its cursor is, or its primary device
/// attributes, whose content does not matter.
struct TerminalAnswer {
    enum class Kind { CursorPosition, DeviceAttributes };
    Kind kind = Kind::CursorPosition;
    CursorAnswer cursor;  // of a CursorPosition
};

/// The requests for the cursor's place that are out, and what their answers tell. A request
/// asks for the place and then for the primary device attributes, which every terminal
/// answers, and answers in the order asked: attributes that come before the place say that no
/// place is coming, so a terminal that does not tell is known at once, not by a timeout.
/// A terminal that answers neither is still given up on after a while.
class CursorRequest {
public:
    using Clock = std::chrono::steady_clock;

    /// What is written to ask.
    static constexpr std::string_view bytes = "\x1b[6n\x1b[c";

    /// A request was written at `now`; `tag` comes back with its answer.
    void sent(Clock::time_point now, std::optional<unsigned long> tag);

    /// An answer to the newest request, with the tag it was sent with.
    struct Answered {
        CursorAnswer cursor;
        std::optional<unsigned long> tag;
    };
    /// Takes what the terminal sent back: the cursor's place when it answers the newest
    /// request, none for an older one's or for the attributes.
    std::optional<Answered> take(const TerminalAnswer& answer);

    /// Whether the place asked for last may still come.
    bool waiting() const;
    /// Whether to ask now: no place is awaited, and the terminal is not known to keep it.
    bool may_ask() const { return !waiting() && !keeps_it_; }
    /// How long from its request an answer is waited for: long enough for a slow remote link
    /// once the terminal has answered, briefly before.
    std::chrono::milliseconds patience() const;
    /// Whether a request now would go unanswered, as far as can be told: the terminal does
    /// not tell its cursor's place, or has let the place awaited wait longer than its patience.
    bool unanswered(Clock::time_point now) const;

private:
    struct Out {
        Clock::time_point sent;
        std::optional<unsigned long> tag;
        bool placed = false;  // its place came; its attributes may follow
    };
    std::deque<Out> out_;
    bool answered_ = false;  // the terminal has told a place
    bool keeps_it_ = false;  // its attributes came before the place
};

}  // namespace zorva
