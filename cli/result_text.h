// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/settings.h"

namespace zorva {

/// Writes into `text` what a statement's result line prints of `value`: its "%.15g" text, or
/// the user format applied to it, with thousands separators when they are asked for. The
/// storage of `text` is reused.
void make_result_text(const Settings& settings, double value, std::string& text);

}  // namespace zorva
