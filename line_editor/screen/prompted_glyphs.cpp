// SPDX-License-Identifier: MIT
#include "line_editor/screen/prompted_glyphs.h"

#include <algorithm>

#include "line_editor/screen/annotated_line.h"

namespace zorva {

std::size_t PromptedGlyphs::update(std::u32string_view prompt, std::u32string_view line,
                                   std::size_t first_change, int columns) {
    // A wide character shown in a window of one column is a code: a new width may change any.
    const bool made_whole = prompt != prompt_ || columns != columns_;
    if (made_whole) {
        prompt_ = prompt;
        columns_ = columns;
        glyphs_ = glyphs_of(prompt, columns);
        prompt_glyphs_ = glyphs_.size();
        first_change = 0;
    }
    first_change = std::min({first_change, line_size_, line.size()});
    line_size_ = line.size();
    // The glyph that ends where the change begins is made again too: it takes on the marks
    // that may have come after it.
    const auto kept = std::partition_point(
        glyphs_.begin() + static_cast<std::ptrdiff_t>(prompt_glyphs_), glyphs_.end(),
        [first_change](const Glyph& glyph) { return glyph.end < first_change; });
    const auto first_made = static_cast<std::size_t>(kept - glyphs_.begin());
    const std::size_t begin = kept != glyphs_.end() ? kept->begin : 0;
    glyphs_.erase(kept, glyphs_.end());
    std::erase_if(set_off_, [&](const auto& glyph) { return glyph.first >= glyphs_.size(); });
    append_glyphs(line, begin, columns, glyphs_);
    return made_whole ? 0 : first_made;
}

std::size_t PromptedGlyphs::set_off(const std::vector<SetOff>& set_off) {
    std::size_t first = std::string::npos;
    // Backwards, since a glyph set off twice keeps what it showed plain first.
    for (std::size_t i = set_off_.size(); i-- > 0;) {
        auto& [index, plain] = set_off_[i];
        glyphs_[index].shown = std::move(plain);
        first = std::min(first, index);
    }
    set_off_.clear();
    const auto line_glyphs = glyphs_.begin() + static_cast<std::ptrdiff_t>(prompt_glyphs_);
    for (const SetOff& character : set_off) {
        const auto glyph = std::partition_point(
            line_glyphs, glyphs_.end(),
            [&character](const Glyph& g) { return g.begin < character.index; });
        if (glyph == glyphs_.end() || glyph->begin != character.index || glyph->is_code) continue;
        const auto index = static_cast<std::size_t>(glyph - glyphs_.begin());
        set_off_.emplace_back(index, glyph->shown);
        emphasize(*glyph, character.emphasis);
        first = std::min(first, index);
    }
    return first;
}

}  // namespace zorva
