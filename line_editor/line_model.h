// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "line_editor/key_bindings.h"
#include "line_editor/line_history.h"
#include "line_editor/line_motion.h"

namespace zorva {

/// The line being edited, as a person edits it with keys: its characters, the cursor, the walk
/// through the history and the incremental search back through it. It knows nothing of the
/// screen; the cursor always stands between two glyphs (glyphs.h).
class LineModel {
public:
    /// What a key did, for the editor to act on beyond the line.
    enum class Outcome { Edited, Accepted, InputEnded, ScreenCleared, Suspended };

    /// While the history is searched (Ctrl-R): what is searched for, and whether no line holds it.
    struct Search {
        std::u32string query;
        bool failing = false;
    };

    explicit LineModel(LineHistory& history) : history_(history) {}

    /// Starts a new, empty line.
    void start();
    Outcome apply(const KeyEvent& key);
    /// Puts pasted text in at the cursor as one edit (a Paste key's text, KeyDecoder), or adds
    /// it to what is searched for.
    void paste(std::u32string_view text);

    const std::u32string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    const std::optional<Search>& search() const { return search_; }

private:
    std::optional<Outcome> apply_search(const KeyEvent& key);
    void find_older(std::size_t from);
    void move(Motion motion);
    void erase(std::size_t begin, std::size_t end);
    void insert(char32_t character);
    void keep_cursor_between_glyphs();
    void walk(LineHistory::Step step);

    LineHistory& history_;
    std::u32string text_;
    std::size_t cursor_ = 0;
    std::optional<Search> search_;
    std::size_t match_ = 0;  // the history line the search stands on; size() before any match
};

}  // namespace zorva
