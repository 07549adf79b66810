// SPDX-License-Identifier: MIT
#include "line_editor/model/kill_ring.h"

namespace zorva {

void KillRing::kill(std::u32string_view before, std::u32string_view after, bool join) {
    if (before.empty() && after.empty()) return;
    // A join into an empty ring starts a new entry instead; otherwise a newest "bar" joined with
    // before "foo " becomes "foo bar".
    if (join && !entries_.empty()) {
        std::u32string& newest = entries_.front();
        newest.insert(0, before);
        newest.append(after);
        return;
    }
    std::u32string entry(before);
    entry.append(after);
    entries_.push_front(std::move(entry));
    // Past capacity, the oldest entry, at the back, is dropped.
    if (entries_.size() > capacity) entries_.pop_back();
}

std::optional<std::u32string_view> KillRing::yank() {
    if (entries_.empty()) return std::nullopt;
    yanked_ = 0;
    return entries_.front();
}

std::optional<std::u32string_view> KillRing::yank_older() {
    if (entries_.empty()) return std::nullopt;
    // With three entries, yanked_ goes 1, 2, then back to 0.
    yanked_ = (yanked_ + 1) % entries_.size();
    return entries_[yanked_];
}

}  // namespace zorva
