// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace zorva {

/// Writes all of `text` to the descriptor `fd`, going on after an interrupted write; gives up
/// silently on an error, as the terminal may be gone.
void write_all(int fd, std::string_view text);

}  // namespace zorva
