// SPDX-License-Identifier: MIT
#include "line_editor/line_model.h"

#include <algorithm>

#include "line_editor/glyphs.h"
#include "line_editor/utf8.h"

namespace zorva {

// start_walk puts the history walk back at the line being typed, so the first Up recalls the
// newest line and Down then gives back what was typed.
void LineModel::start() {
    text_.clear();
    cursor_ = 0;
    search_.reset();
    history_.start_walk();
}

// apply_search takes each key first while a search runs; only a key that ends the search falls
// through to the switch and acts on the found line.
LineModel::Outcome LineModel::apply(const KeyEvent& key) {
    if (search_) {
        if (const std::optional<Outcome> outcome = apply_search(key)) return *outcome;
    }
    switch (key.action) {
        case KeyAction::Type: insert(key.character); break;
        case KeyAction::Paste: break;  // its text comes through paste()
        case KeyAction::CursorLeft: move(Motion::CharLeft); break;
        case KeyAction::CursorRight: move(Motion::CharRight); break;
        case KeyAction::WordLeft: move(Motion::WordLeft); break;
        case KeyAction::WordRight: move(Motion::WordRight); break;
        case KeyAction::LineStart: move(Motion::LineStart); break;
        case KeyAction::LineEnd: move(Motion::LineEnd); break;
        case KeyAction::HistoryOlder: walk(LineHistory::Step::Older); break;
        case KeyAction::HistoryNewer: walk(LineHistory::Step::Newer); break;
        case KeyAction::HistoryOldest: walk(LineHistory::Step::Oldest); break;
        case KeyAction::HistoryNewest: walk(LineHistory::Step::Newest); break;
        // The glyph helpers widen the step to one whole glyph, a base character with its marks;
        // erase does nothing on an empty range.
        case KeyAction::DeleteBefore: erase(glyph_start_before(text_, cursor_), cursor_); break;
        case KeyAction::DeleteNext: erase(cursor_, glyph_end_after(text_, cursor_)); break;
        // Ctrl-D ends the input only on an empty line; on a line with text it deletes forward as
        // Delete does.
        case KeyAction::DeleteNextOrEndInput:
            if (text_.empty()) return Outcome::InputEnded;
            erase(cursor_, glyph_end_after(text_, cursor_));
            break;
        case KeyAction::DeleteWordBefore:
            erase(motion_target(Motion::WordLeft, text_, cursor_), cursor_);
            break;
        case KeyAction::DeleteWordAfter:
            erase(cursor_, motion_target(Motion::WordRight, text_, cursor_));
            break;
        case KeyAction::DeleteToEnd: erase(cursor_, text_.size()); break;
        case KeyAction::DeleteLine: erase(0, text_.size()); break;
        case KeyAction::Enter: return Outcome::Accepted;
        case KeyAction::EndInput: return Outcome::InputEnded;
        // With match_ one past the newest line, the first character typed searches from the newest
        // line back.
        case KeyAction::SearchHistory:
            search_ = Search{};
            match_ = history_.size();
            break;
        case KeyAction::ClearScreen: return Outcome::ScreenCleared;
        case KeyAction::Suspend: return Outcome::Suspended;
    }
    return Outcome::Edited;
}

void LineModel::paste(std::u32string_view text) {
    // The pasted text extends the query, and the search goes on from the current match.
    if (search_) {
        search_->query += text;
        find_older(std::min(match_, history_.size()));
        return;
    }
    // The cursor ends after the pasted text, then moves past any marks that follow it.
    text_.insert(cursor_, text);
    cursor_ += text.size();
    keep_cursor_between_glyphs();
}

// Characters extend what is searched for, Backspace shortens it, Ctrl-R looks further back;
// any other key ends the search on the line found (none), and then acts on it as usual.
std::optional<LineModel::Outcome> LineModel::apply_search(const KeyEvent& key) {
    switch (key.action) {
        // The longer query is sought from the current match, that line included, since it may
        // still hold it.
        case KeyAction::Type:
            search_->query.push_back(key.character);
            find_older(std::min(match_, history_.size()));
            return Outcome::Edited;
        // A shorter query may stand in a newer line, so the search starts again from the newest.
        case KeyAction::DeleteBefore:
            if (!search_->query.empty()) search_->query.pop_back();
            find_older(history_.size());
            return Outcome::Edited;
        // When failing, the search tries again from the match itself rather than from the line
        // before it; with match_ 4 and no failure it goes on from 3.
        case KeyAction::SearchHistory:
            if (match_ > 0) find_older(match_ - 1 + (search_->failing ? 1 : 0));
            return Outcome::Edited;
        case KeyAction::Paste:
        case KeyAction::CursorLeft:
        case KeyAction::CursorRight:
        case KeyAction::WordLeft:
        case KeyAction::WordRight:
        case KeyAction::LineStart:
        case KeyAction::LineEnd:
        case KeyAction::HistoryOlder:
        case KeyAction::HistoryNewer:
        case KeyAction::HistoryOldest:
        case KeyAction::HistoryNewest:
        case KeyAction::DeleteNext:
        case KeyAction::DeleteNextOrEndInput:
        case KeyAction::DeleteWordBefore:
        case KeyAction::DeleteWordAfter:
        case KeyAction::DeleteToEnd:
        case KeyAction::DeleteLine:
        case KeyAction::Enter:
        case KeyAction::EndInput:
        case KeyAction::ClearScreen:
        case KeyAction::Suspend: break;
    }
    // The walk restarts here, so Up from the found line recalls the newest line and Down comes
    // back to the found line.
    search_.reset();
    history_.start_walk();
    return std::nullopt;
}

/// Shows the newest line at or before `from` that holds the query, the cursor where the
/// match starts; when none does, the line stays and the search is failing.
void LineModel::find_older(std::size_t from) {
    search_->failing = false;
    if (search_->query.empty() || history_.size() == 0) return;
    // The test position-- > 0 stops after trying 0 without wrapping the unsigned index: with 3
    // lines and from 3, it tries 2, then 1, then 0.
    for (std::size_t position = std::min(from, history_.size() - 1) + 1; position-- > 0;) {
        const std::u32string line = decode_utf8(history_.line(position));
        // rfind takes the last occurrence, so the cursor lands on the rightmost match in the line.
        const std::size_t found = line.rfind(search_->query);
        if (found == std::u32string::npos) continue;
        text_ = line;
        cursor_ = glyph_start_before(line, found + 1);  // a mark found stands on its character
        match_ = position;
        return;
    }
    search_->failing = true;
}

void LineModel::move(Motion motion) { cursor_ = motion_target(motion, text_, cursor_); }

// The cursor goes to where the deleted text began: "abcd" with cursor 3 and Backspace erases [2,
// 3), leaving "abd" with the cursor at 2.
void LineModel::erase(std::size_t begin, std::size_t end) {
    if (begin >= end) return;
    text_.erase(begin, end - begin);
    cursor_ = begin;
    keep_cursor_between_glyphs();
}

void LineModel::insert(char32_t character) {
    text_.insert(cursor_, 1, character);
    ++cursor_;
    keep_cursor_between_glyphs();
}

// A character typed before a mark takes the mark on, and so does one that a deletion brings
// next to it: the cursor then goes past both.
void LineModel::keep_cursor_between_glyphs() {
    if (cursor_ > 0) cursor_ = glyph_end_after(text_, glyph_start_before(text_, cursor_));
}

void LineModel::walk(LineHistory::Step step) {
    // The shown text is passed as UTF-8 so that leaving the typed line keeps it; a step that leads
    // nowhere leaves both text and cursor untouched.
    if (const std::optional<std::string> line = history_.walk(step, encode_utf8(text_))) {
        text_ = decode_utf8(*line);
        cursor_ = text_.size();
    }
}

}  // namespace zorva
