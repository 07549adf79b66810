// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_editor/screen/line_annotations.h"
#include "line_editor/text/glyphs.h"

namespace zorva {

/// The glyphs of a prompt and a line, kept from one draw to the next and made again only from
/// where the line changed, so that a key typed at the end of a long line costs what it adds.
class PromptedGlyphs {
public:
    /// Makes the glyphs those of `prompt` and `line` at `columns`, when `line` is as it was at
    /// the last update up to its character `first_change` (npos: all of it); the index of the
    /// first glyph that may have changed. A new prompt or width makes them all again.
    std::size_t update(std::u32string_view prompt, std::u32string_view line,
                       std::size_t first_change, int columns);

    /// The line's character at `index` set off by `emphasis`.
    struct SetOff {
        std::size_t index = 0;
        Emphasis emphasis = Emphasis::Bold;
    };

    /// Sets off the line's glyphs that begin with the characters `set_off` names, and those
    /// set off before are plain again; the index of the first glyph that changed (npos: none).
    std::size_t set_off(const std::vector<SetOff>& set_off);

    /// The prompt's glyphs, then the line's.
    const std::vector<Glyph>& glyphs() const { return glyphs_; }

    /// The glyph that the cursor before `line[cursor]` stands before.
    std::size_t cursor_glyph(std::size_t cursor) const {
        return glyph_at_cursor(glyphs_, prompt_glyphs_, cursor);
    }

private:
    std::u32string prompt_;
    int columns_ = 0;
    std::size_t prompt_glyphs_ = 0;  // where the line's glyphs begin
    std::size_t line_size_ = 0;      // of the line at the last update
    std::vector<Glyph> glyphs_;
    // The glyphs set off, each with what it shows plain.
    std::vector<std::pair<std::size_t, std::string>> set_off_;
};

}  // namespace zorva
