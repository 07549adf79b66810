// SPDX-License-Identifier: MIT
#include "pty_program.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "background_process.h"
#include "process.h"

namespace zorva::testing {
namespace {

// Each count is narrowed to the unsigned short that winsize stores, so a count above 65535 wraps.
winsize winsize_of(CellSize size) {
    winsize window{};
    window.ws_col = static_cast<unsigned short>(size.columns);
    window.ws_row = static_cast<unsigned short>(size.rows);
    return window;
}

// Runs in a forked copy of a process that may have threads, so it makes only
// async-signal-safe calls. Signals get their default actions back, as a terminal gives them.
[[noreturn]] void exec_on(int terminal, const char* path, char* const* argv, char* const* envp) {
    ::setsid();
    ::ioctl(terminal, TIOCSCTTY, 0);
    // An ignored signal stays ignored across execve, so each listed one is set to SIG_DFL
    // explicitly.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (const int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH})
        ::sigaction(signal, &defaults, nullptr);
    // The blocked-signal mask also survives execve, so the program starts with none blocked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    // When the terminal already is descriptor 0, 1 or 2, closing it would close a standard stream
    // just set up.
    if (terminal > STDERR_FILENO) ::close(terminal);
    ::execve(path, argv, envp);
    ::_exit(127);
}

}  // namespace

PtyProgram::PtyProgram(CellSize size) {
    winsize window = winsize_of(size);
    if (::openpty(&controller_, &terminal_, nullptr, nullptr, &window) != 0)
        throw std::runtime_error("openpty failed");
    // Only the emulator that is handed the controller may hold it besides this object, and
    // only the program the terminal side, or neither would hear the other go.
    ::fcntl(controller_, F_SETFD, FD_CLOEXEC);
    ::fcntl(terminal_, F_SETFD, FD_CLOEXEC);
}

void PtyProgram::start(const std::vector<std::string>& command,
                       const std::vector<std::string>& variables) {
    // The path, argv and envp are all built before fork, because the child may not allocate; an
    // empty command throws std::out_of_range from at().
    const std::string path = find_on_path(command.at(0));
    if (path.empty()) throw std::runtime_error(command.at(0) + " is not installed");
    std::vector<std::string> words(command);
    std::vector<std::string> environment = environment_with(variables);
    std::vector<char*> argv = pointers_to(words);
    std::vector<char*> envp = pointers_to(environment);
    pid_ = ::fork();
    if (pid_ == 0) exec_on(terminal_, path.c_str(), argv.data(), envp.data());
    ::close(terminal_);
    terminal_ = -1;
    if (pid_ < 0) throw std::runtime_error("fork failed");
}

PtyProgram::~PtyProgram() {
    if (terminal_ >= 0) ::close(terminal_);
    if (pid_ > 0) end_program();
    ::close(controller_);
}

// The program leads its own session, so its process group id equals pid_ and -pid_ reaches the
// whole group. It gets SIGTERM and up to two seconds, polled every 10 ms, to end.
void PtyProgram::end_program() const {
    ::kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        ended = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(-pid_, SIGKILL);
    if (!ended) ::waitpid(pid_, nullptr, 0);
}

void PtyProgram::resize(CellSize size) const {
    const winsize window = winsize_of(size);
    if (::ioctl(controller_, TIOCSWINSZ, &window) != 0)
        throw std::runtime_error("cannot set the pty's size");
}

CellSize PtyProgram::size() const {
    winsize window{};
    // On failure a value-initialized CellSize is returned rather than throwing.
    if (::ioctl(controller_, TIOCGWINSZ, &window) != 0) return {};
    return {window.ws_col, window.ws_row};
}

}  // namespace zorva::testing
