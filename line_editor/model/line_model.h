// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_editor/keys/key_bindings.h"
#include "line_editor/model/kill_ring.h"
#include "line_editor/model/line_history.h"
#include "line_editor/model/line_motion.h"
#include "line_editor/model/undo_history.h"

namespace zorva {

/// The line being edited, as a person edits it with keys: its characters, the cursor, the walk
/// through the history and the incremental search back through it, the texts killed for
/// yanking back, the changes to undo, the completion of words and the results to insert. It
/// knows nothing of the screen; the cursor always stands between two glyphs (glyphs.h).
class LineModel {
public:
    /// What a key did, for the editor to act on beyond the line.
    enum class Outcome {
        Edited,
        Accepted,
        InputEnded,
        ScreenCleared,
        Suspended,
        CompletionsListed,  // completions() are to be shown
        AnnotationsToggled,
    };

    /// While the history is searched (Ctrl-R): what is searched for, and whether no line holds it.
    struct Search {
        std::u32string query;
        bool failing = false;
    };

    explicit LineModel(LineHistory& history) : history_(history) {}

    /// Starts a new, empty line. What was killed and the results stay.
    void start();
    Outcome apply(const KeyEvent& key);
    /// Puts pasted text in at the cursor as one edit (a Paste key's text, KeyDecoder), or adds
    /// it to what is searched for.
    void paste(std::u32string_view text);

    /// The keys have paused, as between the keys of a person typing. Characters that come
    /// without a pause, as a paste does, are one change to undo; after a pause, a character
    /// that begins a word begins a new one.
    void keys_paused() { paused_ = true; }

    /// Where Tab finds the words it completes: asked at each Tab, for the words as they are then.
    void set_completion_words(std::function<std::vector<std::string>()> words) {
        completion_words_ = std::move(words);
    }
    /// Keeps `text` as the newest result, for InsertLastResult.
    void add_result(std::string_view text) { results_.add(text); }

    /// Where the text first changed since the last call (npos when it did not): the text
    /// before it is as it was then, so the screen need be drawn again from there on only.
    std::size_t take_first_change() { return std::exchange(first_change_, std::u32string::npos); }

    const std::u32string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    const std::optional<Search>& search() const { return search_; }
    /// The words that the last Tab found, when it had more than one.
    const std::vector<std::u32string>& completions() const { return completions_; }

private:
    /// What the key before did, for the keys that go on from it.
    enum class LastKey { Other, Typing, Kill, Yank, Result, Completion };

    /// Where a yank or a result was put in, to be replaced by the one before it.
    struct Inserted {
        std::size_t begin = 0;
        std::size_t size = 0;
    };

    std::optional<Outcome> apply_search(const KeyEvent& key);
    void find_older(std::size_t from);
    void move(Motion motion);
    void replace(std::size_t begin, std::size_t end, std::u32string_view inserted);
    void erase(std::size_t begin, std::size_t end);
    void type(char32_t character, bool typing, bool paused);
    void insert(std::u32string_view text);
    void replace_inserted(std::u32string_view text);
    void kill(std::size_t begin, std::size_t end, bool after_kill);
    void yank();
    void yank_older();
    void transpose_characters();
    void transpose_words();
    Outcome complete(bool again);
    void insert_result(bool again);
    void keep_cursor_between_glyphs();
    void walk(LineHistory::Step step);
    void undo();
    void set_text(std::u32string text);
    void changed_from(std::size_t index) { first_change_ = std::min(first_change_, index); }

    LineHistory& history_;
    std::u32string text_;
    std::size_t cursor_ = 0;
    std::size_t first_change_ = 0;  // the first character of text_ changed since it was taken
    std::optional<Search> search_;
    std::size_t match_ = 0;  // the history line the search stands on; size() before any match
    UndoHistory undo_;
    KillRing kills_;
    LineHistory results_;     // the newest last, as the history keeps lines
    std::size_t result_ = 0;  // the result inserted last
    Inserted inserted_;       // the last yank or result put in
    LastKey last_key_ = LastKey::Other;
    bool paused_ = false;
    std::function<std::vector<std::string>()> completion_words_;
    std::vector<std::u32string> completions_;
};

}  // namespace zorva
