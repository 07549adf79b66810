// SPDX-License-Identifier: MIT
#include "xtermjs_remote.h"

#include <sstream>
#include <stdexcept>

#include "unix_socket.h"

namespace zorva::testing {
namespace {

// The engine closes the connection after its answer.
std::string receive_all(const UnixSocket& socket) {
    // The loop stops at the first empty read, which is when the engine has closed the connection
    // after its answer.
    std::string text;
    for (std::string bytes = socket.receive_some(); !bytes.empty(); bytes = socket.receive_some())
        text += bytes;
    return text;
}

}  // namespace

std::vector<std::string> XtermJsRemote::call(std::string_view request) const {
    // Each call opens its own connection, as the engine takes one request for each.
    const UnixSocket socket(socket_path_, "xterm.js");
    socket.send(std::string(request) + "\n");
    std::istringstream text(receive_all(socket));
    std::vector<std::string> lines;
    // getline splits on line feeds and keeps a last line that has no feed.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // An empty answer also throws, so callers may take front() of any returned vector.
    if (lines.empty() || lines.front().starts_with("error"))
        throw std::runtime_error("xterm.js refused " + std::string(request) + ": " +
                                 (lines.empty() ? "no answer" : lines.front()));
    return lines;
}

}  // namespace zorva::testing
