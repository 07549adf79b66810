// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "real_terminal.h"
#include "vt_screen.h"

namespace zorva::testing {

/// `command` on a pseudo-terminal whose screen is the model of the test support, in `mode`:
/// the real-terminal scenarios run on it as on tmux and kitty.
std::unique_ptr<RealTerminal> start_model(ResizeMode mode, const std::vector<std::string>& command,
                                          CellSize size);

}  // namespace zorva::testing
