// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorva::testing {

/// The X display of a private Xvfb that this test process starts the first time it is asked
/// for, on a display number no other is using, and ends when the process exits: its
/// DISPLAY value, such as ":3". Throws TerminalUnavailable when Xvfb cannot start.
const std::string& private_display();

}  // namespace zorva::testing
