// SPDX-License-Identifier: MIT
#include "unix_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace zorva::testing {

// Throws before opening a socket when the path cannot fit with its terminating zero, since the
// copy takes path.size() + 1 bytes; a path of sizeof sun_path - 1 characters is the longest
// accepted.
UnixSocket::UnixSocket(const std::string& path, std::string peer) : peer_(std::move(peer)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd_ < 0 ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The destructor does not run for an object whose constructor throws.
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("cannot reach " + peer_ + " at " + path);
    }
}

UnixSocket::~UnixSocket() { ::close(fd_); }

void UnixSocket::send(std::string_view bytes) const {
    // No SIGPIPE when the peer has gone: that is a failed test, not a killed test program.
    while (!bytes.empty()) {
        // A send can take fewer bytes than offered, so the loop sends the rest; a return of zero
        // or an error both count as the peer having gone.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error(peer_ + " closed its socket");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string UnixSocket::receive_some() const {
    pollfd ready{fd_, POLLIN, 0};
    // Waits at most 5000 ms; both a timeout and a failed poll throw.
    if (::poll(&ready, 1, 5000) <= 0) throw std::runtime_error(peer_ + " did not answer");
    char buffer[65536];
    // At most 65536 bytes per call, so a longer reply arrives over several calls; a read of zero
    // bytes returns "" to mean the peer closed.
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0) throw std::runtime_error(peer_ + "'s socket failed");
    return {buffer, static_cast<std::size_t>(n)};
}

std::string hexadecimal(std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // Taken as unsigned so that bytes above 0x7F index the digits rather than going negative;
        // the high nibble comes first, so 0xA7 gives "a7".
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

}  // namespace zorva::testing
