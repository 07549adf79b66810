// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "real_terminal.h"

namespace zorva::testing {

/// `command` in a VTE terminal (the engine of GNOME Terminal and its kin) in a GTK window of
/// its own on a private Xvfb display, run by vte_driver.py with the system's Python; VTE
/// re-wraps its lines when the window's width changes and answers the program's requests
/// itself.
std::unique_ptr<RealTerminal> start_vte(const std::vector<std::string>& command, CellSize size);

}  // namespace zorva::testing
