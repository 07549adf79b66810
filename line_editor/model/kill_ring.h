// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace zorva {

/// The texts that the kill keys deleted, for yanking back: the last `capacity` of them. Kills
/// that follow one another make one entry, laid out as the text they took stood in the line.
class KillRing {
public:
    static constexpr std::size_t capacity = 10;

    /// Keeps a deleted text: `before` stood before the cursor and `after` after it. With
    /// `join` they go around the newest entry, `before` in front of it and `after` behind it,
    /// as the cursor stood between them. A kill of nothing keeps nothing.
    void kill(std::u32string_view before, std::u32string_view after, bool join);

    /// The newest entry, and the walk back through the ring starts there; none when nothing
    /// was killed.
    std::optional<std::u32string_view> yank();

    /// The entry older than the one yanked last, the newest again after the oldest; none when
    /// nothing was killed.
    std::optional<std::u32string_view> yank_older();

private:
    std::deque<std::u32string> entries_;  // the newest first
    std::size_t yanked_ = 0;              // the entry yanked last
};

}  // namespace zorva
