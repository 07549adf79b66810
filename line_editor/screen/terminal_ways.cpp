// SPDX-License-Identifier: MIT
#include "line_editor/screen/terminal_ways.h"

#include <algorithm>

namespace zorva {
namespace {

/// A way still possible, with where it puts the cursor.
struct Candidate {
    ResizeWay way;
    Placement placement;
    bool fits = false;
};

/// Whether the terminal's answer is where `placement` puts the cursor. A cursor waiting on a
/// row's last cell is told there or one past it, by terminal.
bool fits(const Placement& placement, CursorAnswer answer, int columns) {
    const bool column = placement.column == answer.column ||
                        (placement.column == columns && answer.column == columns - 1);
    const bool row = !placement.row || *placement.row == answer.row;
    const bool low = !placement.lowest_row || answer.row <= *placement.lowest_row;
    return column && row && low;
}

/// The way's placement that fits the answer, or its first.
Candidate candidate(ResizeWay way, const HeldLine& held, Window window,
                    std::optional<CursorAnswer> answer, bool telling) {
    const std::vector<Placement> placements = behaviour_of(way).placements(held, window, answer);
    if (telling) {
        for (const Placement& placement : placements) {
            if (fits(placement, *answer, window.columns)) return {way, placement, true};
        }
    }
    return {way, placements.front(), false};
}

/// Whether the answer's row is not where a terminal that keeps its rows leaves the cursor,
/// when the row before the resize is known: rows that are kept stay where they were, but for
/// those that leave at the top to keep the cursor in a shorter window.
bool row_refutes_kept_rows(const HeldLine& held, Window window, CursorAnswer answer) {
    if (!held.written.prompt_row) return false;
    const int kept_row = std::min(*held.written.prompt_row + held.written.cursor.row, window.rows - 1);
    return answer.row != kept_row;
}

}  // namespace

TerminalWays::TerminalWays() {
    for (const TerminalBehaviour& behaviour : terminal_behaviours) live_.push_back(behaviour.way);
}

bool TerminalWays::row_would_tell() const {
    return live_.size() > 1 && std::ranges::find(live_, ResizeWay::KeepsRows) != live_.end();
}

ResizeReading TerminalWays::read(const HeldLine& held, Window window,
                                 std::optional<CursorAnswer> answer) {
    // With the line's first rows gone from the screen, some terminals rewrap only what is
    // left of it, and the column says little.
    const bool telling = answer && held.view_top == 0;
    std::vector<Candidate> candidates;
    for (const ResizeWay way : live_) candidates.push_back(candidate(way, held, window, answer, telling));
    // A terminal that rewraps puts the cursor at the top left when its cell went into the
    // history: no lesson there.
    const bool top_left = answer && answer->row == 0 && answer->column == 0;
    if (!top_left && std::ranges::any_of(candidates, &Candidate::fits)) {
        std::erase_if(candidates, [](const Candidate& c) { return !c.fits; });
        live_.clear();
        for (const Candidate& c : candidates) live_.push_back(c.way);
    }
    const auto kept = std::ranges::find(candidates, ResizeWay::KeepsRows, &Candidate::way);
    ResizeReading reading;
    for (const Candidate& c : candidates) {
        reading.rows_below = std::max(reading.rows_below, c.placement.rows_below);
    }
    const Candidate& taken = !answer && kept != candidates.end() ? *kept : candidates.front();
    reading.rows_above = taken.placement.rows_above;
    if (answer && kept != candidates.end() && !row_refutes_kept_rows(held, window, *answer)) {
        reading.told = std::ranges::all_of(candidates, [&](const Candidate& c) {
            return c.placement.rows_above == kept->placement.rows_above;
        });
    }
    return reading;
}

}  // namespace zorva
