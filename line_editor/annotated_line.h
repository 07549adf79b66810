// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "line_editor/glyphs.h"
#include "line_editor/line_annotations.h"

namespace zorva {

/// Asks `annotator` about `line` with the cursor before `line[cursor]`, sets off the
/// characters it names among `line_glyphs` (the line's glyphs), and gives the note's glyphs
/// at `columns`.
std::vector<Glyph> annotate(const Annotator& annotator, std::u32string_view line,
                            std::size_t cursor, std::span<Glyph> line_glyphs, int columns);

/// `glyph` set off by `emphasis`: its bytes between the attribute's sequence and the one that
/// ends it. A code is left as it is, since it may be cut where a row ends.
void emphasize(Glyph& glyph, Emphasis emphasis);

}  // namespace zorva
