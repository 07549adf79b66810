// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "unix_socket.h"

namespace zorva::testing {

/// The line protocol of vte_driver.py, the program that runs a VTE terminal for the tests, on
/// the Unix socket it listens on: one request line, and an answer of lines for each.
class VteRemote {
public:
    /// Connects to the driver listening on `socket_path`. Throws when it does not listen.
    explicit VteRemote(const std::string& socket_path);

    /// Sends the request `line` (without its line feed) and returns the lines of the answer.
    /// Throws when the driver does not answer within a few seconds or answers with an error.
    std::vector<std::string> call(std::string_view line);

private:
    std::string next_line();

    UnixSocket socket_;
    std::string received_;  // what came after the last line taken
};

}  // namespace zorva::testing
