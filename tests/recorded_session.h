// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorva::testing {

/// A window of `rows` by `columns` cells.
struct ScreenSize {
    int rows = 0;
    int columns = 0;
};

/// One thing a terminal is given: the bytes the line editor wrote, or a new window size.
struct SessionStep {
    std::string bytes;
    std::optional<ScreenSize> resize;
    std::string what;  // the key or event behind it, for a failure's message
};

/// What the line editor wrote through a random session at the prompt, and the resizes.
struct RecordedSession {
    ScreenSize start;
    std::vector<SessionStep> steps;
};

/// A session of `count` random keys, Enters and resizes, drawn as the line editor draws them on
/// a small window that wraps its lines again when its width changes; the terminal's answers to
/// position requests come from the model of such a screen. The text is plain ASCII, a wide
/// character and a combining mark.
RecordedSession record_session(unsigned seed, int count);

}  // namespace zorva::testing
