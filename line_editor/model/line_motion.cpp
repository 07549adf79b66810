// SPDX-License-Identifier: MIT
#include "line_editor/model/line_motion.h"

#include "line_editor/text/character_width.h"
#include "line_editor/text/glyphs.h"

namespace zorva {
namespace {

// Words are made of glyphs, each a word's part as the character that carries its marks is,
// so that a word's edge never falls between a character and its marks.
std::size_t word_start_before(std::u32string_view line, std::size_t cursor) {
    for (const bool in_word : {false, true}) {
        while (cursor > 0) {
            const std::size_t previous = glyph_start_before(line, cursor);
            if (is_word_character(line[previous]) != in_word) break;
            cursor = previous;
        }
    }
    return cursor;
}

std::size_t word_end_after(std::u32string_view line, std::size_t cursor) {
    for (const bool in_word : {false, true}) {
        while (cursor < line.size() && is_word_character(line[cursor]) == in_word) {
            cursor = glyph_end_after(line, cursor);
        }
    }
    return cursor;
}

}  // namespace

bool is_word_character(char32_t c) {
    if (c >= 0x80) return character_width(c) >= 0;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::u32string_view(U"*?_-.[]~=").find(c) != std::u32string_view::npos;
}

std::size_t motion_target(Motion motion, std::u32string_view line, std::size_t cursor) {
    if (cursor > line.size()) cursor = line.size();
    switch (motion) {
        case Motion::CharLeft: return glyph_start_before(line, cursor);
        case Motion::CharRight: return glyph_end_after(line, cursor);
        case Motion::WordLeft: return word_start_before(line, cursor);
        case Motion::WordRight: return word_end_after(line, cursor);
        case Motion::LineStart: return 0;
        case Motion::LineEnd: return line.size();
    }
    return cursor;
}

}  // namespace zorva
