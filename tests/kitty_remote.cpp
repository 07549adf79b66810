// SPDX-License-Identifier: MIT
#include "kitty_remote.h"

#include <stdexcept>

#include "unix_socket.h"

namespace zorva::testing {
namespace {

// Each request opens with this prefix and, like each answer, closes with message_end; the JSON
// body sits between them.
constexpr std::string_view request_start = "\x1bP@kitty-cmd";
constexpr std::string_view message_end = "\x1b\\";

// kitty ends each answer with message_end and keeps the connection open.
std::string receive_message(const UnixSocket& socket) {
    // Bytes are gathered until the buffer ends with message_end, so a message split over several
    // reads is joined whole; an empty read means kitty closed the connection, which throws.
    std::string text;
    while (!text.ends_with(message_end)) {
        const std::string bytes = socket.receive_some();
        if (bytes.empty()) throw std::runtime_error("kitty closed its socket");
        text += bytes;
    }
    return text;
}

// Encodes one code point as UTF-8 in one to four bytes; for example 0xE9 gives 0xC3 0xA9.
void append_utf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Reads the four hex digits at `at` and moves past them; std::stoul throws if they are not hex.
char32_t hex_unit(std::string_view json, std::size_t& at) {
    const char32_t unit = std::stoul(std::string(json.substr(at, 4)), nullptr, 16);
    at += 4;
    return unit;
}

char32_t escaped_code_point(std::string_view json, std::size_t& at) {
    const char32_t unit = hex_unit(json, at);
    if (unit < 0xd800 || unit > 0xdbff || json.substr(at, 2) != "\\u") return unit;
    at += 2;
    return 0x10000 + ((unit - 0xd800) << 10) + (hex_unit(json, at) - 0xdc00);
}

// The JSON string that starts at the quote json[at].
std::string json_string_at(std::string_view json, std::size_t at) {
    std::string text;
    // Reading stops at the closing quote or at the end of the text. Escapes not listed below, such
    // as \" and \\, add the escaped character itself.
    for (++at; at < json.size() && json[at] != '"';) {
        const char c = json[at++];
        if (c != '\\') {
            text += c;
            continue;
        }
        // json.at throws if a backslash is the last character.
        const char escape = json.at(at++);
        switch (escape) {
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'u': append_utf8(text, escaped_code_point(json, at)); break;
            default: text += escape; break;
        }
    }
    return text;
}

// When `answered` is false, no_response is true, and kitty is asked to send nothing back.
std::string request(std::string_view name, std::string_view payload, bool answered) {
    return std::string(request_start) + R"({"cmd":")" + std::string(name) +
           R"(","version":[0,26,5],"no_response":)" + (answered ? "false" : "true") +
           R"(,"payload":)" + std::string(payload) + "}" + std::string(message_end);
}

}  // namespace

// Sends the command and reads nothing, so no answer is awaited or checked.
void KittyRemote::tell(std::string_view name, std::string_view payload) const {
    const UnixSocket socket(socket_path_, "kitty");
    socket.send(request(name, payload, false));
}

std::string KittyRemote::call(std::string_view name, std::string_view payload) const {
    const UnixSocket socket(socket_path_, "kitty");
    socket.send(request(name, payload, true));
    const std::string answer = receive_message(socket);
    // The check matches the exact text "ok": true, including the space after the colon.
    if (answer.find(R"("ok": true)") == std::string::npos)
        throw std::runtime_error("kitty refused " + std::string(name) + ": " + answer);
    const std::size_t data = answer.find(R"("data": ")");
    // The offset 8 skips the field name, colon and space, so it lands on the value's opening
    // quote, which json_string_at expects. With no data field, the result is empty.
    return data == std::string::npos ? "" : json_string_at(answer, data + 8);
}

std::string base64(std::string_view bytes) {
    static constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::uint32_t group = 0;
        // The last group may hold fewer than three bytes; it is padded with zero bits and ends
        // with '='. For example, "ab" gives three digits and one '='.
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        for (std::size_t i = 0; i < 3; ++i)
            group = (group << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? digits[(group >> (18 - 6 * i)) & 0x3f] : '=';
    }
    return text;
}

}  // namespace zorva::testing
