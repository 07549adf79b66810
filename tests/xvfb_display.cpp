// SPDX-License-Identifier: MIT
#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>

#include "background_process.h"
#include "real_terminal.h"

namespace zorva::testing {
namespace {

struct Display {
    // server keeps Xvfb running for as long as its Display lives.
    std::unique_ptr<BackgroundProcess> server;
    std::string name;
};

// Xvfb writes the number of the display it took, and a line feed, to the descriptor that
// -displayfd names once it accepts clients.
std::string read_display_number(int fd) {
    std::string text;
    // Reads are added together until the line feed arrives, because the number may come in pieces.
    while (!text.ends_with('\n')) {
        pollfd ready{fd, POLLIN, 0};
        char buffer[32];
        // Each wait lasts up to 10000 ms; a timeout, an error or end of file returns "", which
        // start_display turns into TerminalUnavailable.
        if (::poll(&ready, 1, 10000) <= 0) return "";
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return "";
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // This drops the line feed, so "3\n" becomes "3".
    text.pop_back();
    return text;
}

Display start_display() {
    if (find_on_path("Xvfb").empty()) throw TerminalUnavailable("Xvfb is not installed");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw TerminalUnavailable("no pipe for Xvfb");
    Display display;
    display.server = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, "/dev/null", fds[1]);
    ::close(fds[1]);
    const std::string number = read_display_number(fds[0]);
    ::close(fds[0]);
    if (number.empty()) throw TerminalUnavailable("Xvfb did not start a display");
    // A number of "3" gives the name ":3".
    display.name = ":" + number;
    return display;
}

}  // namespace

const std::string& private_display() {
    static Display display;
    // display is static, so Xvfb starts once for the process; if start_display throws, name stays
    // empty and the next call tries again.
    if (display.name.empty()) display = start_display();
    return display.name;
}

}  // namespace zorva::testing
