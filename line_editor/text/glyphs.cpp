// SPDX-License-Identifier: MIT
#include "line_editor/text/glyphs.h"

#include <algorithm>
#include <array>

#include "line_editor/text/character_width.h"
#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

constexpr char32_t zero_width_joiner = 0x200D;
constexpr char32_t text_presentation_selector = 0xFE0E;
constexpr char32_t emoji_presentation_selector = 0xFE0F;

/// Whether `c` is a mark drawn on the character before it. A joiner and the presentation
/// selectors are not: terminals differ on whether the character after a joiner shares its cell,
/// and on the width a selector gives the character before it, so they are shown as codes,
/// which all agree on.
bool joins_previous(char32_t c) {
    return character_width(c) == 0 && c != zero_width_joiner && c != text_presentation_selector &&
           c != emoji_presentation_selector;
}

/// Whether a mark after `c` is drawn on it: only a printable character carries marks.
bool carries_marks(char32_t c) { return character_width(c) > 0; }

std::string code_of(char32_t c) {
    if (c < 0x20 || c == 0x7F) return {'^', static_cast<char>(c ^ 0x40)};
    constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string digits;
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), hex[rest & 0xF]);
    }
    return "\\U+" + digits;
}

}  // namespace

std::size_t glyph_end_after(std::u32string_view text, std::size_t position) {
    if (position >= text.size()) return text.size();
    std::size_t end = position + 1;
    if (!carries_marks(text[position])) return end;
    while (end < text.size() && joins_previous(text[end])) ++end;
    return end;
}

std::size_t glyph_start_before(std::u32string_view text, std::size_t position) {
    if (position > text.size()) position = text.size();
    if (position == 0) return 0;
    std::size_t marks_start = position;
    while (marks_start > 0 && joins_previous(text[marks_start - 1])) --marks_start;
    if (marks_start == position) return position - 1;
    if (marks_start > 0 && carries_marks(text[marks_start - 1])) return marks_start - 1;
    return position - 1;  // marks with nothing to carry them stand alone, each a code
}

std::vector<Glyph> glyphs_of(std::u32string_view text, int columns) {
    std::vector<Glyph> glyphs;
    append_glyphs(text, 0, columns, glyphs);
    return glyphs;
}

void append_glyphs(std::u32string_view text, std::size_t begin, int columns,
                   std::vector<Glyph>& glyphs) {
    while (begin < text.size()) {
        const std::size_t end = glyph_end_after(text, begin);
        Glyph glyph{begin, end, {}, 0, false};
        const int width = character_width(text[begin]);
        if (width > 0 && width <= columns) {
            for (std::size_t i = begin; i < end; ++i) append_utf8(text[i], glyph.shown);
            glyph.width = width;
        } else {
            glyph.shown = code_of(text[begin]);
            glyph.width = static_cast<int>(glyph.shown.size());
            glyph.is_code = true;
        }
        glyphs.push_back(std::move(glyph));
        begin = end;
    }
}

std::size_t glyph_at_cursor(const std::vector<Glyph>& glyphs, std::size_t first_of_line,
                            std::size_t cursor) {
    const auto line_start = glyphs.begin() + static_cast<std::ptrdiff_t>(first_of_line);
    const auto at = std::partition_point(
        line_start, glyphs.end(), [cursor](const Glyph& glyph) { return glyph.end <= cursor; });
    const auto index = static_cast<std::size_t>(at - glyphs.begin());
    return at != glyphs.end() && at->begin < cursor ? index + 1 : index;
}

PromptedLine glyphs_of(std::u32string_view prompt, std::u32string_view line, std::size_t cursor,
                       int columns) {
    PromptedLine shown{glyphs_of(prompt, columns), 0};
    const std::size_t prompt_glyphs = shown.glyphs.size();
    append_glyphs(line, 0, columns, shown.glyphs);
    shown.cursor = glyph_at_cursor(shown.glyphs, prompt_glyphs, cursor);
    return shown;
}

}  // namespace zorva
