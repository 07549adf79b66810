// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "line_editor/screen/terminal_behaviours.h"
#include "line_editor/terminal/cursor_request.h"

namespace zorva {

/// What a resize did to the prompt's line, as far as the terminal's answer tells.
struct ResizeReading {
    int rows_above = 0;          // from the prompt's first row down to the cursor's
    int rows_below = 0;          // under the cursor's, that may hold the line or the note
    bool told = true;            // false: the ways still possible disagree, and one was taken
    int rows_gone = 0;           // the cursor's row and those under it that went into the history
    bool history_stays = false;  // the line's rows in the history never come back from there
};

/// The ways the terminal may treat a resize: at first every row of the table, then those that
/// fit every answer that told them apart. A terminal treats every resize the same way.
class TerminalWays {
public:
    TerminalWays();

    /// From now on only `way`: the terminal is known to treat a resize so.
    void only(ResizeWay way) { live_ = {way}; }

    /// `way`, while possible, goes before the others in the table's order: the terminal says
    /// it is likely, but may not be the one that says so (a terminal started from it).
    void prefer(ResizeWay way);

    /// Whether the cursor's row, known before a resize, could tell the ways apart after it:
    /// one of them keeps the rows and another does not.
    bool row_would_tell() const;

    /// What the resize of the window to `window` did to `held`, by the ways that fit the
    /// terminal's `answer` (none when it did not answer); they are all that stay possible.
    /// Where they disagree, the one that puts the prompt lowest is taken; a terminal that never
    /// answers is taken for one that keeps its rows.
    ResizeReading read(const HeldLine& held, Window window, std::optional<CursorAnswer> answer);

private:
    std::vector<ResizeWay> live_;
};

}  // namespace zorva
