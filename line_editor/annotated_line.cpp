// SPDX-License-Identifier: MIT
#include "line_editor/annotated_line.h"

#include <algorithm>
#include <string>

#include "line_editor/utf8.h"

namespace zorva {
namespace {

std::string_view start_of(Emphasis emphasis) {
    switch (emphasis) {
        case Emphasis::Bold: return "\x1b[1m";
        case Emphasis::Underline: return "\x1b[4m";
    }
    return {};
}

/// The line's bytes, and where each of its code points begins among them.
struct EncodedLine {
    std::string bytes;
    std::vector<std::size_t> starts;
};

EncodedLine encoded(std::u32string_view line) {
    EncodedLine encoded;
    encoded.starts.reserve(line.size());
    for (const char32_t c : line) {
        encoded.starts.push_back(encoded.bytes.size());
        append_utf8(c, encoded.bytes);
    }
    return encoded;
}

/// The glyph among `glyphs` that begins with the code point whose bytes begin at `offset`;
/// none for an offset within a code point or a glyph.
Glyph* glyph_at(const EncodedLine& line, std::size_t offset, std::span<Glyph> glyphs) {
    const auto start = std::lower_bound(line.starts.begin(), line.starts.end(), offset);
    if (start == line.starts.end() || *start != offset) return nullptr;
    const auto index = static_cast<std::size_t>(start - line.starts.begin());
    const auto glyph = std::lower_bound(glyphs.begin(), glyphs.end(), index,
                                        [](const Glyph& g, std::size_t i) { return g.begin < i; });
    if (glyph == glyphs.end() || glyph->begin != index) return nullptr;
    return &*glyph;
}

}  // namespace

void emphasize(Glyph& glyph, Emphasis emphasis) {
    if (glyph.is_code) return;
    glyph.shown = std::string(start_of(emphasis)) + glyph.shown + "\x1b[m";
}

std::vector<Glyph> annotate(const Annotator& annotator, std::u32string_view line,
                            std::size_t cursor, std::span<Glyph> line_glyphs, int columns) {
    const EncodedLine encoded_line = encoded(line);
    const std::size_t byte_cursor =
        cursor < line.size() ? encoded_line.starts[cursor] : encoded_line.bytes.size();
    const LineAnnotations annotations = annotator(encoded_line.bytes, byte_cursor);
    for (const EmphasizedCharacter& character : annotations.emphasized) {
        if (Glyph* glyph = glyph_at(encoded_line, character.offset, line_glyphs)) {
            emphasize(*glyph, character.emphasis);
        }
    }
    return glyphs_of(decode_utf8(annotations.note), columns);
}

}  // namespace zorva
