// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "real_terminal.h"

namespace zorva::testing {

/// `command` in a detached session of a tmux server of its own, which re-wraps soft-wrapped
/// rows when the window's width changes.
std::unique_ptr<RealTerminal> start_tmux(const std::vector<std::string>& command, CellSize size);

}  // namespace zorva::testing
