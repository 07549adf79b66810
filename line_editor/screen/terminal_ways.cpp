// SPDX-License-Identifier: MIT
#include "line_editor/screen/terminal_ways.h"

#include <algorithm>

namespace zorva {
namespace {

/// How well a placement fits the terminal's answer.
enum class Fit {
    None,
    AllButRow,  // the way stays possible, but is not taken for this resize
    Whole,
};

/// A way still possible, with where it puts the cursor.
struct Candidate {
    ResizeWay way;
    Placement placement;
    Fit fit = Fit::None;
};

/// Whether the terminal's answer is where `placement` puts the cursor. A cursor waiting on a
/// row's last cell is told there or one past it, by terminal.
Fit fit_of(const Placement& placement, CursorAnswer answer, int columns) {
    const bool column = placement.column == answer.column ||
                        (placement.column == columns && answer.column == columns - 1);
    const bool low = !placement.lowest_row || answer.row <= *placement.lowest_row;
    if (!column || !low) return Fit::None;
    const bool row = (!placement.row || *placement.row == answer.row) &&
                     (!placement.highest_row || answer.row >= *placement.highest_row);
    if (row) return Fit::Whole;
    return placement.row_may_differ ? Fit::AllButRow : Fit::None;
}

/// The way's placement that fits the answer best, or its first.
Candidate candidate(ResizeWay way, const HeldLine& held, Window window,
                    std::optional<CursorAnswer> answer, bool telling) {
    const std::vector<Placement> placements = behaviour_of(way).placements(held, window, answer);
    Candidate best{way, placements.front()};
    if (!telling) return best;
    for (const Placement& placement : placements) {
        const Fit fit = fit_of(placement, *answer, window.columns);
        if (fit > best.fit) best = {way, placement, fit};
    }
    return best;
}

bool fits(const Candidate& c) { return c.fit != Fit::None; }
bool fits_whole(const Candidate& c) { return c.fit == Fit::Whole; }

/// The rows the redraw goes up from the cursor by `placement`: no higher than the window's top.
int rows_up_on_screen(const Placement& placement, std::optional<CursorAnswer> answer) {
    return answer ? std::min(placement.rows_above, std::max(answer->row, 0)) : placement.rows_above;
}

/// The candidate whose placement is acted on: with no answer, the way that keeps the rows,
/// when still possible; else, of those the answer fits wholly, the one that goes up the fewest
/// rows of the screen (the first in the table's order of those that go up as few), or the
/// first at all. Drawn from the lowest row, the line cannot overwrite earlier output where
/// another way was right; at worst a copy of its first rows stays above it.
const Candidate& taken_of(const std::vector<Candidate>& candidates,
                          std::optional<CursorAnswer> answer) {
    const auto kept = std::find_if(candidates.begin(), candidates.end(), [](const Candidate& c) {
        return c.way == ResizeWay::KeepsRows;
    });
    if (!answer && kept != candidates.end()) return *kept;
    const Candidate* lowest = nullptr;
    for (const Candidate& c : candidates) {
        if (!fits_whole(c)) continue;
        if (lowest == nullptr ||
            rows_up_on_screen(c.placement, answer) < rows_up_on_screen(lowest->placement, answer))
            lowest = &c;
    }
    return lowest != nullptr ? *lowest : candidates.front();
}

}  // namespace

TerminalWays::TerminalWays() {
    for (const TerminalBehaviour& behaviour : terminal_behaviours) live_.push_back(behaviour.way);
}

void TerminalWays::prefer(ResizeWay way) {
    const auto found = std::find(live_.begin(), live_.end(), way);
    if (found != live_.end()) std::rotate(live_.begin(), found, found + 1);
}

bool TerminalWays::row_would_tell() const {
    return live_.size() > 1 &&
           std::find(live_.begin(), live_.end(), ResizeWay::KeepsRows) != live_.end();
}

ResizeReading TerminalWays::read(const HeldLine& held, Window window,
                                 std::optional<CursorAnswer> answer) {
    // With the line's first rows gone from the screen, some terminals rewrap only what is
    // left of it, and the column says little.
    const bool telling = answer && held.view_top == 0;
    std::vector<Candidate> candidates;
    for (const ResizeWay way : live_)
        candidates.push_back(candidate(way, held, window, answer, telling));
    // A terminal that rewraps puts the cursor at the top left when its cell went into the
    // history: no lesson there.
    const bool top_left = answer && answer->row == 0 && answer->column == 0;
    if (!top_left && std::any_of(candidates.begin(), candidates.end(), fits)) {
        std::erase_if(candidates, [](const Candidate& c) { return !fits(c); });
        live_.clear();
        for (const Candidate& c : candidates) live_.push_back(c.way);
    }
    ResizeReading reading;
    for (const Candidate& c : candidates) {
        reading.rows_below = std::max(reading.rows_below, c.placement.rows_below);
    }
    const Candidate& taken = taken_of(candidates, answer);
    reading.rows_above = taken.placement.rows_above;
    reading.history_stays = behaviour_of(taken.way).history_stays;
    // tmux puts the cursor at the top left when its cell went into the history. Rows gone are
    // read from the way taken where the answer fits it, even when it cannot tell the ways.
    if (top_left || (answer && fit_of(taken.placement, *answer, window.columns) == Fit::Whole))
        reading.rows_gone = taken.placement.rows_gone;
    if (answer) {
        reading.told = std::all_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
            return !fits_whole(c) || c.placement.rows_above == taken.placement.rows_above;
        });
    }
    return reading;
}

}  // namespace zorva
