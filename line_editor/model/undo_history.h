// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zorva {

/// The changes made to a line since it was shown, to take back one at a time, the last first.
/// Each keeps what it took out and how much it put in, not the whole line, so a long line
/// edited many times costs what the edits cost.
class UndoHistory {
public:
    /// Forgets every change: the line as it stands is the one to go back to.
    void clear() { changes_.clear(); }

    /// Notes that `removed`, at `at` in the line, gave way to `inserted` characters, the cursor
    /// standing at `cursor` before.
    void record(std::size_t at, std::u32string removed, std::size_t inserted, std::size_t cursor);

    /// Whether the last change put in characters that end at `position`.
    bool last_inserted_up_to(std::size_t position) const;

    /// Counts one more character, put in right after the last change's, into that change.
    void extend_last();

    /// Where in the line the change that undo takes back next begins; none when there is none.
    std::optional<std::size_t> next_change_at() const;

    /// Takes the last change back out of `text`, and puts `cursor` where it stood before it;
    /// false when there is no change left.
    bool undo(std::u32string& text, std::size_t& cursor);

private:
    struct Change {
        std::size_t at = 0;
        std::u32string removed;
        std::size_t inserted = 0;
        std::size_t cursor = 0;
    };

    std::vector<Change> changes_;
};

}  // namespace zorva
