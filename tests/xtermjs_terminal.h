// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "real_terminal.h"

namespace zorva::testing {

/// Whether xterm.js wraps the cursor's line again when the window's width changes, as it
/// does every other soft-wrapped line: off in VS Code, on in some other embedders.
enum class CursorLineReflow { Off, On };

/// `command` on a pty whose other end is the xterm.js engine of tests/xtermjs, set up as VS
/// Code sets it up (Unicode 11 widths, 1000 rows of history, erasing the display scrolls its
/// rows into the history). A resize goes to the engine first and then to the pty, as VS Code
/// does it. Throws TerminalUnavailable without node or without tests/xtermjs's packages.
std::unique_ptr<RealTerminal> start_xtermjs(CursorLineReflow reflow,
                                            const std::vector<std::string>& command, CellSize size);

}  // namespace zorva::testing
