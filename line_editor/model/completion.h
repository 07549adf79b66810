// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorva {

/// Where the word that Tab completes begins, for a cursor before `line[cursor]`: the run of
/// ASCII letters, digits and '_' that ends at the cursor, less the digits it begins with, since
/// a name does not begin with a digit ("2*sq" completes "sq"). At the cursor when there is none.
std::size_t completion_start(std::u32string_view line, std::size_t cursor);

/// The words among `words` (UTF-8) that begin with `word`, exactly, case counting: sorted, each
/// once.
std::vector<std::u32string> completions_of(std::u32string_view word,
                                           const std::vector<std::string>& words);

/// The longest start that every one of `words` has; empty when there are none.
std::u32string_view common_start(const std::vector<std::u32string>& words);

}  // namespace zorva
