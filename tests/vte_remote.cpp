// SPDX-License-Identifier: MIT
#include "vte_remote.h"

#include <stdexcept>

namespace zorva::testing {

// socket_'s name for the driver goes into its error messages, and received_ starts empty, so the
// first next_line reads from the socket.
VteRemote::VteRemote(const std::string& socket_path) : socket_(socket_path, "the VTE driver") {}

std::vector<std::string> VteRemote::call(std::string_view line) {
    std::string request(line);
    request += '\n';
    socket_.send(request);
    // The head line is "ok N", where N counts the answer lines that follow it; any other head
    // throws with that head in the message.
    const std::string head = next_line();
    if (!head.starts_with("ok "))
        throw std::runtime_error("the VTE driver refused " + request + ": " + head);
    // For the head "ok 3", substr(3) is "3", so three more lines are read in order.
    std::vector<std::string> lines(std::stoul(head.substr(3)));
    for (std::string& answer : lines) answer = next_line();
    return lines;
}

std::string VteRemote::next_line() {
    for (;;) {
        // received_ keeps what arrived past the last line feed, because one receive_some may carry
        // several lines or part of one.
        const std::size_t end = received_.find('\n');
        if (end != std::string::npos) {
            std::string line = received_.substr(0, end);
            received_.erase(0, end + 1);
            return line;
        }
        const std::string bytes = socket_.receive_some();
        // An empty read means the driver closed its end.
        if (bytes.empty()) throw std::runtime_error("the VTE driver closed its socket");
        received_ += bytes;
    }
}

}  // namespace zorva::testing
