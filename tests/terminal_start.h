// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zorva::testing {

/// Waits for a terminal that has just been launched to answer: tries `reach` every 20 ms
/// until it returns without throwing std::runtime_error, as long as `running` says the
/// terminal's process still runs and for at most 15 s. Throws TerminalUnavailable with the
/// text of the terminal's log at `log_path` when it never answers.
void await_start(std::string_view name, const std::string& log_path,
                 const std::function<bool()>& running, const std::function<void()>& reach);

}  // namespace zorva::testing
