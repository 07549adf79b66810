// SPDX-License-Identifier: MIT
#include "piped_terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace zorva::testing {
namespace {

std::string pipe_path(const TemporaryDirectory& directory) {
    return (directory.path() / "bytes").string();
}

}  // namespace

// The constructor makes the fifo before the terminal starts, because the shell in the terminal
// opens that path through cat as soon as it runs.
PipedTerminal::PipedTerminal(TerminalKind kind, CellSize size) : directory_("zorva-piped") {
    const std::string path = pipe_path(directory_);
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    // stty turns off the pty's output processing and echo before exec replaces the shell with cat,
    // which then copies whatever arrives on the fifo to the terminal unchanged.
    terminal_ = RealTerminal::start(
        kind, {"sh", "-c", "stty -opost -echo && exec cat \"$1\"", "sh", path}, size);
    open_pipe();
}

PipedTerminal::~PipedTerminal() {
    if (pipe_ >= 0) ::close(pipe_);
}

// The pipe opens for writing only once cat has it open for reading, which is after stty.
void PipedTerminal::open_pipe() {
    const std::string path = pipe_path(directory_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A nonblocking write-only open of a fifo fails with ENXIO while no reader has it open, so
    // this retries every 10 ms for up to 10 seconds; any other errno throws at once, and the
    // descriptor is then set back to blocking so writes wait instead of failing.
    while ((pipe_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
        if (errno != ENXIO || std::chrono::steady_clock::now() > deadline)
            throw TerminalUnavailable("the terminal never read the pipe");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) & ~O_NONBLOCK);
}

void PipedTerminal::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(pipe_, bytes.data(), bytes.size());
        // Partial writes advance the view until every byte is taken; EINTR retries, while zero or
        // any other error throws.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("the pipe to the terminal broke");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace zorva::testing
