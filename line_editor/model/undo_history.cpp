// SPDX-License-Identifier: MIT
#include "line_editor/model/undo_history.h"

#include <algorithm>
#include <utility>

namespace zorva {

void UndoHistory::record(std::size_t at, std::u32string removed, std::size_t inserted,
                         std::size_t cursor) {
    changes_.push_back({at, std::move(removed), inserted, cursor});
}

bool UndoHistory::last_inserted_up_to(std::size_t position) const {
    return !changes_.empty() && changes_.back().inserted > 0 &&
           changes_.back().at + changes_.back().inserted == position;
}

void UndoHistory::extend_last() {
    if (!changes_.empty()) ++changes_.back().inserted;
}

std::optional<std::size_t> UndoHistory::next_change_at() const {
    if (changes_.empty()) return std::nullopt;
    return changes_.back().at;
}

bool UndoHistory::undo(std::u32string& text, std::size_t& cursor) {
    if (changes_.empty()) return false;
    const Change& change = changes_.back();
    // The changes after this one are undone already, so the line is as this one left it;
    // the guard only keeps a misuse from reaching past the text.
    if (change.at <= text.size()) {
        text.replace(change.at, change.inserted, change.removed);
        cursor = std::min(change.cursor, text.size());
    }
    changes_.pop_back();
    return true;
}

}  // namespace zorva
