// SPDX-License-Identifier: MIT
#include "line_editor/text/character_width.h"

#include <algorithm>
#include <iterator>

#include "line_editor/text/character_width_table.h"

// A binary search over the ranges of code points that do not take one column, generated from
// the C library's C.UTF-8 locale by scripts/generate-character-widths, so that no locale is
// consulted at run time.

namespace zorva {
namespace {

// The binary search relies on the ranges being sorted and apart; the table is generated, but a
// hand edit that breaks this should not build.
constexpr bool ranges_are_ordered() {
    char32_t next_free = 0;  // the lowest code point that a next range may start at
    for (const auto& range : character_width_ranges) {
        if (range.first < next_free || range.first > range.last || range.last > 0x10FFFF) {
            return false;
        }
        if (range.width != -1 && range.width != 0 && range.width != 2) return false;
        next_free = range.last + 1;
    }
    return true;
}
static_assert(ranges_are_ordered());

}  // namespace

int character_width(char32_t c) {
    // Most of what is typed is printable ASCII, none of which is in the table.
    if (c >= 0x20 && c <= 0x7E) return 1;
    if (c > 0x10FFFF) return -1;
    // The first range that ends at or after c holds c, unless it starts after it.
    const auto* range = std::lower_bound(
        std::begin(character_width_ranges), std::end(character_width_ranges), c,
        [](const CharacterWidthRange& range, char32_t point) { return range.last < point; });
    if (range != std::end(character_width_ranges) && range->first <= c) return range->width;
    return 1;
}

}  // namespace zorva
