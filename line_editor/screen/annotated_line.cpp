// SPDX-License-Identifier: MIT
#include "line_editor/screen/annotated_line.h"

#include <algorithm>
#include <string>

#include "line_editor/text/utf8.h"

namespace zorva {
namespace {

// The sequence that turns on the attribute; a value outside the enum gets an empty one.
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

// Each code point's entry in `starts` is the byte count so far, so `starts` rises strictly and has
// one entry per index of `line`: U"aé" gives three bytes and starts {0, 1}.
EncodedLine encoded(std::u32string_view line) {
    EncodedLine encoded;
    encoded.starts.reserve(line.size());
    for (const char32_t c : line) {
        encoded.starts.push_back(encoded.bytes.size());
        append_utf8(c, encoded.bytes);
    }
    return encoded;
}

}  // namespace

void emphasize(Glyph& glyph, Emphasis emphasis) {
    // The closing "\x1b[m" resets every attribute, not only the one turned on.
    glyph.shown = std::string(start_of(emphasis)) + glyph.shown + "\x1b[m";
}

ShownAnnotations annotate(const Annotator& annotator, std::u32string_view line, std::size_t cursor,
                          int columns) {
    const EncodedLine encoded_line = encoded(line);
    // A cursor at or past the line's end stands after its last byte.
    const std::size_t byte_cursor =
        cursor < line.size() ? encoded_line.starts[cursor] : encoded_line.bytes.size();
    const LineAnnotations annotations = annotator(encoded_line.bytes, byte_cursor);
    ShownAnnotations shown{glyphs_of(decode_utf8(annotations.note), columns), {}};
    for (const EmphasizedCharacter& character : annotations.emphasized) {
        // An offset within a character's bytes names none.
        const auto start = std::lower_bound(encoded_line.starts.begin(), encoded_line.starts.end(),
                                            character.offset);
        // lower_bound gives the first start not below the offset: with starts {0, 1} for U"aé",
        // offset 2 falls inside é and finds the end, so it is skipped.
        if (start == encoded_line.starts.end() || *start != character.offset) continue;
        // The index kept is the code point's index in `line`, not its byte offset.
        shown.set_off.push_back(
            {static_cast<std::size_t>(start - encoded_line.starts.begin()), character.emphasis});
    }
    return shown;
}

}  // namespace zorva
