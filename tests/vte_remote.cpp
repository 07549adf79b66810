// SPDX-License-Identifier: MIT
#include "vte_remote.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace zorva::testing {

VteRemote::VteRemote(const std::string& socket_path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd_ < 0 || socket_path.size() >= sizeof address.sun_path) {
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("no socket for " + socket_path);
    }
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        throw std::runtime_error("the VTE driver does not listen at " + socket_path);
    }
}

VteRemote::~VteRemote() { ::close(fd_); }

std::vector<std::string> VteRemote::call(std::string_view line) {
    std::string request(line);
    request += '\n';
    for (std::string_view rest = request; !rest.empty();) {
        const ssize_t n = ::send(fd_, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("the VTE driver closed its socket");
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    const std::string head = next_line();
    if (!head.starts_with("ok "))
        throw std::runtime_error("the VTE driver refused " + request + ": " + head);
    std::vector<std::string> lines(std::stoul(head.substr(3)));
    for (std::string& answer : lines) answer = next_line();
    return lines;
}

std::string VteRemote::next_line() {
    for (;;) {
        const std::size_t end = received_.find('\n');
        if (end != std::string::npos) {
            std::string line = received_.substr(0, end);
            received_.erase(0, end + 1);
            return line;
        }
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0) throw std::runtime_error("the VTE driver did not answer");
        char buffer[65536];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) throw std::runtime_error("the VTE driver closed its socket");
        received_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string hexadecimal(std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

}  // namespace zorva::testing
