// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorva::testing {

/// Requests to the xterm.js engine that tests/xtermjs/terminal.js runs, through its Unix
/// socket: one request line for each connection, answered by lines.
class XtermJsRemote {
public:
    explicit XtermJsRemote(std::string socket_path) : socket_path_(std::move(socket_path)) {}

    /// Sends `request` and returns the lines of the answer. Throws when the engine cannot be
    /// reached, does not answer within a few seconds, or answers with an error.
    std::vector<std::string> call(std::string_view request) const;

private:
    std::string socket_path_;
};

}  // namespace zorva::testing
