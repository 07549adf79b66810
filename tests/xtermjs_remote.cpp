// SPDX-License-Identifier: MIT
#include "xtermjs_remote.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace zorva::testing {
namespace {

class Connection {
public:
    explicit Connection(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path long");
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (fd_ < 0 ||
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot reach xterm.js at " + path);
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("xterm.js closed its socket");
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // The engine closes the connection after its answer.
    std::string receive_all() const {
        std::string text;
        for (;;) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 5000) <= 0) throw std::runtime_error("xterm.js did not answer");
            char buffer[65536];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0) throw std::runtime_error("xterm.js's socket failed");
            if (n == 0) return text;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
};

}  // namespace

std::vector<std::string> XtermJsRemote::call(std::string_view request) const {
    const Connection connection(socket_path_);
    connection.send(std::string(request) + "\n");
    std::istringstream text(connection.receive_all());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    if (lines.empty() || lines.front().starts_with("error"))
        throw std::runtime_error("xterm.js refused " + std::string(request) + ": " +
                                 (lines.empty() ? "no answer" : lines.front()));
    return lines;
}

std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

}  // namespace zorva::testing
