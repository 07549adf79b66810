// SPDX-License-Identifier: MIT
#include "line_editor/prompted_glyphs.h"

#include <algorithm>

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
    append_glyphs(line, begin, columns, glyphs_);
    return made_whole ? 0 : first_made;
}

}  // namespace zorva
