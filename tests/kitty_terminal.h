// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "real_terminal.h"

namespace zorva::testing {

/// `command` in a kitty of its own on a private Xvfb display, driven through kitty's remote
/// control socket; kitty re-wraps soft-wrapped rows when the window's width changes.
std::unique_ptr<RealTerminal> start_kitty(const std::vector<std::string>& command, CellSize size);

}  // namespace zorva::testing
