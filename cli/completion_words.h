// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/named_values.h"

namespace zorva {

/// The names that Tab completes at the prompt: the functions and storage units of the token
/// table, then every name in `names` as it stands, the constants included.
std::vector<std::string> completion_words(const NamedValues& names);

}  // namespace zorva
