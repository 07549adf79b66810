// SPDX-License-Identifier: MIT
#include "line_editor/model/line_model.h"

#include <algorithm>
#include <utility>

#include "line_editor/model/completion.h"
#include "line_editor/text/glyphs.h"
#include "line_editor/text/utf8.h"

namespace zorva {

void LineModel::start() {
    set_text({});
    cursor_ = 0;
    search_.reset();
    history_.start_walk();
    undo_.clear();
    last_key_ = LastKey::Other;
    paused_ = false;
}

LineModel::Outcome LineModel::apply(const KeyEvent& key) {
    if (search_) {
        if (const std::optional<Outcome> outcome = apply_search(key)) return *outcome;
    }
    const LastKey previous = last_key_;
    const bool paused = paused_;
    last_key_ = LastKey::Other;
    paused_ = false;
    switch (key.action) {
        case KeyAction::Type: type(key.character, previous == LastKey::Typing, paused); break;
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
        case KeyAction::DeleteBefore: erase(glyph_start_before(text_, cursor_), cursor_); break;
        case KeyAction::DeleteNext: erase(cursor_, glyph_end_after(text_, cursor_)); break;
        case KeyAction::DeleteNextOrEndInput:
            if (text_.empty()) return Outcome::InputEnded;
            erase(cursor_, glyph_end_after(text_, cursor_));
            break;
        case KeyAction::DeleteWordBefore:
            kill(motion_target(Motion::WordLeft, text_, cursor_), cursor_,
                 previous == LastKey::Kill);
            break;
        case KeyAction::DeleteWordAfter:
            kill(cursor_, motion_target(Motion::WordRight, text_, cursor_),
                 previous == LastKey::Kill);
            break;
        case KeyAction::DeleteToEnd: kill(cursor_, text_.size(), previous == LastKey::Kill); break;
        case KeyAction::DeleteLine: kill(0, text_.size(), previous == LastKey::Kill); break;
        case KeyAction::Yank: yank(); break;
        case KeyAction::YankOlder:
            if (previous == LastKey::Yank) yank_older();
            break;
        case KeyAction::Undo: undo(); break;
        case KeyAction::TransposeCharacters: transpose_characters(); break;
        case KeyAction::TransposeWords: transpose_words(); break;
        case KeyAction::Complete: return complete(previous == LastKey::Completion);
        case KeyAction::InsertLastResult: insert_result(previous == LastKey::Result); break;
        case KeyAction::Enter: return Outcome::Accepted;
        case KeyAction::EndInput: return Outcome::InputEnded;
        case KeyAction::SearchHistory:
            search_ = Search{};
            match_ = history_.size();
            break;
        case KeyAction::ClearScreen: return Outcome::ScreenCleared;
        case KeyAction::Suspend: return Outcome::Suspended;
        case KeyAction::ToggleAnnotations: return Outcome::AnnotationsToggled;
    }
    return Outcome::Edited;
}

void LineModel::paste(std::u32string_view text) {
    if (search_) {
        search_->query += text;
        find_older(std::min(match_, history_.size()));
        return;
    }
    last_key_ = LastKey::Other;
    replace(cursor_, cursor_, text);  // one change to undo
}

// Characters extend what is searched for, Backspace shortens it, Ctrl-R looks further back;
// any other key ends the search on the line found (none), and then acts on it as usual.
std::optional<LineModel::Outcome> LineModel::apply_search(const KeyEvent& key) {
    switch (key.action) {
        case KeyAction::Type:
            search_->query.push_back(key.character);
            find_older(std::min(match_, history_.size()));
            return Outcome::Edited;
        case KeyAction::DeleteBefore:
            if (!search_->query.empty()) search_->query.pop_back();
            find_older(history_.size());
            return Outcome::Edited;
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
        case KeyAction::Yank:
        case KeyAction::YankOlder:
        case KeyAction::Undo:
        case KeyAction::TransposeCharacters:
        case KeyAction::TransposeWords:
        case KeyAction::Complete:
        case KeyAction::InsertLastResult:
        case KeyAction::Enter:
        case KeyAction::EndInput:
        case KeyAction::ClearScreen:
        case KeyAction::Suspend:
        case KeyAction::ToggleAnnotations: break;
    }
    search_.reset();
    history_.start_walk();
    return std::nullopt;
}

/// Shows the newest line at or before `from` that holds the query, the cursor where the
/// match starts; when none does, the line stays and the search is failing.
void LineModel::find_older(std::size_t from) {
    search_->failing = false;
    if (search_->query.empty() || history_.size() == 0) return;
    for (std::size_t position = std::min(from, history_.size() - 1) + 1; position-- > 0;) {
        const std::u32string line = decode_utf8(history_.line(position));
        const std::size_t found = line.rfind(search_->query);
        if (found == std::u32string::npos) continue;
        set_text(line);
        cursor_ = glyph_start_before(line, found + 1);  // a mark found stands on its character
        match_ = position;
        undo_.clear();  // undo goes back to the line as it was found
        return;
    }
    search_->failing = true;
}

void LineModel::move(Motion motion) { cursor_ = motion_target(motion, text_, cursor_); }

/// Puts `inserted` in the place of the characters [begin, end), as one change to undo, and the
/// cursor after it.
void LineModel::replace(std::size_t begin, std::size_t end, std::u32string_view inserted) {
    undo_.record(begin, text_.substr(begin, end - begin), inserted.size(), cursor_);
    changed_from(begin);
    text_.replace(begin, end - begin, inserted);
    cursor_ = begin + inserted.size();
    keep_cursor_between_glyphs();
}

void LineModel::erase(std::size_t begin, std::size_t end) {
    if (begin < end) replace(begin, end, {});
}

// Characters typed in a row are one change to undo, a new one beginning with each word that
// a person types after a pause: a paste is one change however many words it holds.
void LineModel::type(char32_t character, bool typing, bool paused) {
    const bool begins_word =
        is_word_character(character) && (cursor_ == 0 || !is_word_character(text_[cursor_ - 1]));
    if (typing && undo_.last_inserted_up_to(cursor_) && !(paused && begins_word)) {
        changed_from(cursor_);
        text_.insert(cursor_, 1, character);
        ++cursor_;
        undo_.extend_last();
        keep_cursor_between_glyphs();
    } else {
        replace(cursor_, cursor_, std::u32string_view(&character, 1));
    }
    last_key_ = LastKey::Typing;
}

void LineModel::insert(std::u32string_view text) {
    inserted_ = {cursor_, text.size()};
    replace(cursor_, cursor_, text);
}

void LineModel::replace_inserted(std::u32string_view text) {
    replace(inserted_.begin, inserted_.begin + inserted_.size, text);
    inserted_.size = text.size();
}

/// Deletes [begin, end) onto the kill ring, joined to the text of the kill before when
/// `after_kill`. The cursor stands within the range, so the ring learns which part was before it.
void LineModel::kill(std::size_t begin, std::size_t end, bool after_kill) {
    if (begin < end) {
        const std::u32string_view line = text_;
        kills_.kill(line.substr(begin, cursor_ - begin), line.substr(cursor_, end - cursor_),
                    after_kill);
        erase(begin, end);
    }
    // A kill of nothing starts no run of kills, lest the next kill join an older entry.
    if (begin < end || after_kill) last_key_ = LastKey::Kill;
}

void LineModel::yank() {
    if (const std::optional<std::u32string_view> killed = kills_.yank()) {
        insert(*killed);
        last_key_ = LastKey::Yank;
    }
}

void LineModel::yank_older() {
    if (const std::optional<std::u32string_view> killed = kills_.yank_older()) {
        replace_inserted(*killed);
        last_key_ = LastKey::Yank;
    }
}

// The glyph before the cursor and the one under it change places, and the cursor goes past
// both; at the end of the line the last two change places.
void LineModel::transpose_characters() {
    const std::size_t middle =
        cursor_ == text_.size() ? glyph_start_before(text_, cursor_) : cursor_;
    const std::size_t begin = glyph_start_before(text_, middle);
    const std::size_t end = glyph_end_after(text_, middle);
    if (begin == middle || middle == end) return;  // fewer than two glyphs
    replace(begin, end, text_.substr(middle, end - middle) + text_.substr(begin, middle - begin));
}

// The word at or after the cursor and the word before it change places, and the cursor goes
// to the end of the later one; what stands between them stays.
void LineModel::transpose_words() {
    const std::size_t ahead = motion_target(Motion::WordRight, text_, cursor_);
    const std::size_t second_begin = motion_target(Motion::WordLeft, text_, ahead);
    const std::size_t second_end = motion_target(Motion::WordRight, text_, second_begin);
    const std::size_t first_begin = motion_target(Motion::WordLeft, text_, second_begin);
    const std::size_t first_end = motion_target(Motion::WordRight, text_, first_begin);
    if (first_begin == second_begin || first_end > second_begin) return;  // one word or none
    const std::u32string_view line = text_;
    std::u32string swapped(line.substr(second_begin, second_end - second_begin));
    swapped += line.substr(first_end, second_begin - first_end);
    swapped += line.substr(first_begin, first_end - first_begin);
    replace(first_begin, second_end, swapped);
}

// One word that fits, or several that begin alike, complete the word as far as they agree;
// a second Tab that can add nothing lists them.
LineModel::Outcome LineModel::complete(bool again) {
    last_key_ = LastKey::Completion;
    if (!completion_words_) return Outcome::Edited;
    const std::size_t start = completion_start(text_, cursor_);
    completions_ = completions_of(std::u32string_view(text_).substr(start, cursor_ - start),
                                  completion_words_());
    const std::u32string_view common = common_start(completions_);
    if (common.size() > cursor_ - start) {
        insert(common.substr(cursor_ - start));
        return Outcome::Edited;
    }
    return again && completions_.size() > 1 ? Outcome::CompletionsListed : Outcome::Edited;
}

void LineModel::insert_result(bool again) {
    if (results_.size() == 0) return;
    last_key_ = LastKey::Result;
    if (!again) {
        result_ = results_.size() - 1;
        insert(decode_utf8(results_.line(result_)));
    } else if (result_ > 0) {
        --result_;
        replace_inserted(decode_utf8(results_.line(result_)));
    }
}

// A character typed before a mark takes the mark on, and so does one that a deletion brings
// next to it: the cursor then goes past both.
void LineModel::keep_cursor_between_glyphs() {
    if (cursor_ > 0) cursor_ = glyph_end_after(text_, glyph_start_before(text_, cursor_));
}

void LineModel::walk(LineHistory::Step step) {
    if (const std::optional<std::string> line = history_.walk(step, encode_utf8(text_))) {
        set_text(decode_utf8(*line));
        cursor_ = text_.size();
        undo_.clear();  // undo goes back to the line as it was recalled
    }
}

void LineModel::undo() {
    if (const std::optional<std::size_t> at = undo_.next_change_at()) changed_from(*at);
    undo_.undo(text_, cursor_);
}

/// A line that comes whole (recalled, found, or a new one) counts as changed from its start.
void LineModel::set_text(std::u32string text) {
    text_ = std::move(text);
    changed_from(0);
}

}  // namespace zorva
