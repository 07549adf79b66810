// SPDX-License-Identifier: MIT
#pragma once

namespace zorva {

/// The terminal columns that `c` takes, the same in every locale: -1 when it is not printable
/// (controls, surrogates, the escaped bytes U+DC80..U+DCFF, unassigned code points, anything
/// above U+10FFFF), 0 when it is drawn with the character before it (combining marks,
/// variation selectors, the zero-width joiner), 1, or 2 for a wide character.
int character_width(char32_t c);

}  // namespace zorva
