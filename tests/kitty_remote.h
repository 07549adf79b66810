// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace zorva::testing {

/// Commands to a running kitty through the socket of its --listen-on, in kitty's remote
/// control protocol: one JSON request and one JSON answer for each.
class KittyRemote {
public:
    explicit KittyRemote(std::string socket_path) : socket_path_(std::move(socket_path)) {}

    /// Sends command `name` with `payload` (a JSON object) and returns the answer's "data"
    /// string, "" when it has none. Throws when kitty does not answer within a few seconds
    /// or answers with an error.
    std::string call(std::string_view name, std::string_view payload) const;
    /// Sends command `name` with `payload` and wants no answer, as for send-text, which
    /// kitty never answers.
    void tell(std::string_view name, std::string_view payload) const;

private:
    std::string socket_path_;
};

/// `bytes` in base64, as kitty's send-text takes them.
std::string base64(std::string_view bytes);

}  // namespace zorva::testing
