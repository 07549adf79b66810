// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace zorva::testing {

/// A connection to a program listening on a Unix socket, closed when the object goes. What
/// goes over it is the caller's protocol.
class UnixSocket {
public:
    /// Connects to the socket at `path`. `peer` names the program listening there in the
    /// messages of what this throws. Throws when nothing listens there.
    UnixSocket(const std::string& path, std::string peer);
    ~UnixSocket();
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

    /// Sends all of `bytes`. Throws when the peer has closed its end.
    void send(std::string_view bytes) const;
    /// The bytes that came next, "" when the peer has closed the connection. Throws when
    /// nothing comes within 5 s.
    std::string receive_some() const;

private:
    int fd_ = -1;
    std::string peer_;
};

/// `bytes` in hexadecimal, as the drivers' line protocols carry typed and pasted bytes.
std::string hexadecimal(std::string_view bytes);

}  // namespace zorva::testing
