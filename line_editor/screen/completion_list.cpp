// SPDX-License-Identifier: MIT
#include "line_editor/screen/completion_list.h"

#include <algorithm>

#include "line_editor/text/glyphs.h"

namespace zorva {
namespace {

// The blanks between one column's widest word and the next column.
constexpr int gap = 2;

struct ShownWord {
    std::string bytes;
    int width = 0;
};

// The word's bytes as shown and its width in cells, summed over its glyphs.
ShownWord shown(const std::u32string& word, int columns) {
    ShownWord result;
    for (const Glyph& glyph : glyphs_of(word, columns)) {
        result.bytes += glyph.shown;
        result.width += glyph.width;
    }
    return result;
}

}  // namespace

std::string completion_list(const std::vector<std::u32string>& words, int columns) {
    std::vector<ShownWord> cells;
    int widest = 0;
    for (const std::u32string& word : words) {
        cells.push_back(shown(word, columns));
        widest = std::max(widest, cells.back().width);
    }
    // The last column needs no gap after it, hence columns + gap: 80 columns and a widest word of
    // 10 give 82 / 12 = 6 columns. A word wider than the window still gets one.
    const std::size_t across =
        static_cast<std::size_t>(std::max(1, (columns + gap) / (widest + gap)));
    // Rounded up; no words give zero rows and no bytes.
    const std::size_t rows = (cells.size() + across - 1) / across;
    std::string out;
    for (std::size_t row = 0; row < rows; ++row) {
        // Down first: row 0 shows words 0, rows, 2·rows and so on.
        for (std::size_t index = row; index < cells.size(); index += rows) {
            if (index != row) {
                // The word to the left is padded out to the widest word plus the gap, so every
                // column starts aligned.
                out.append(static_cast<std::size_t>(widest + gap - cells[index - rows].width), ' ');
            }
            out += cells[index].bytes;
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace zorva
