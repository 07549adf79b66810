// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "line_editor/screen/line_annotations.h"
#include "line_editor/screen/prompted_glyphs.h"
#include "line_editor/text/glyphs.h"

namespace zorva {

/// What the annotator says of a line, for the screen: the note's glyphs, and the characters
/// to set off by their index in the line.
struct ShownAnnotations {
    std::vector<Glyph> note;
    std::vector<PromptedGlyphs::SetOff> set_off;
};

/// Asks `annotator` about `line` with the cursor before `line[cursor]`, for a window of
/// `columns`.
ShownAnnotations annotate(const Annotator& annotator, std::u32string_view line, std::size_t cursor,
                          int columns);

/// `glyph` set off by `emphasis`: its bytes between the attribute's sequence and the one that
/// ends it.
void emphasize(Glyph& glyph, Emphasis emphasis);

}  // namespace zorva
