// SPDX-License-Identifier: MIT
// zorva_slow_link DELAY_MS PROGRAM [ARGS...]
//
// Runs PROGRAM on a pseudo-terminal of its own and relays between it and this process's
// terminal as a long network route would: every byte, and every change of the window's size,
// arrives DELAY_MS after it was sent, in order. The tests see through it how the prompt fares
// when the terminal's answers come late.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

/// A descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// What the link carries: bytes, or the window's new size.
using Payload = std::variant<std::string, winsize>;

/// One direction of the link: each payload becomes due its delay after it was sent.
class DelayLine {
public:
    explicit DelayLine(std::chrono::milliseconds delay) : delay_(delay) {}

    void send(Payload payload) { pending_.push_back({Clock::now() + delay_, std::move(payload)}); }
    /// The oldest payload once it is due, or none.
    Payload* due() {
        if (pending_.empty() || pending_.front().due > Clock::now()) return nullptr;
        return &pending_.front().payload;
    }
    void pop() { pending_.pop_front(); }
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }
    /// Milliseconds until the oldest payload is due, rounded up; -1 when none is pending.
    int wait_ms() const {
        if (pending_.empty()) return -1;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(pending_.front().due - Clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

private:
    struct Piece {
        Clock::time_point due;
        Payload payload;
    };
    std::chrono::milliseconds delay_;
    std::deque<Piece> pending_;
};

// The signal pipe's writing end, for the handler.
volatile sig_atomic_t signal_pipe_input = -1;

void note_signal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (::write(signal_pipe_input, &byte, 1) < 0) {
        // A full pipe already holds enough to wake the loop.
    }
    errno = saved;
}

/// The signals the relay acts on, turned into bytes on a pipe that poll() watches.
class SignalPipe {
public:
    static constexpr std::array<int, 6> noted = {SIGWINCH, SIGCHLD, SIGHUP,
                                                 SIGTERM,  SIGINT,  SIGQUIT};

    SignalPipe() {
        std::array<int, 2> ends{};
        if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) fail("pipe");
        output_ = Descriptor(ends[0]);
        input_ = Descriptor(ends[1]);
        signal_pipe_input = ends[1];
        for (const int signal : noted) handle(signal, &note_signal);
        // A terminal that is gone shows as a failed write, not as the end of the relay.
        handle(SIGPIPE, SIG_IGN);
    }
    int fd() const { return output_.get(); }
    /// The signals that came since the last call, in order.
    std::vector<int> take() const {
        std::vector<int> signals;
        unsigned char byte = 0;
        while (::read(output_.get(), &byte, 1) == 1) signals.push_back(byte);
        return signals;
    }

private:
    static void handle(int signal, void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = SA_RESTART | (signal == SIGCHLD ? SA_NOCLDSTOP : 0);
        sigemptyset(&action.sa_mask);
        if (::sigaction(signal, &action, nullptr) != 0) fail("sigaction");
    }

    Descriptor output_;
    Descriptor input_;
};

/// This process's terminal in raw mode for its lifetime: every key passes as it is, and the
/// far end does the echoing and the line editing.
class RawMode {
public:
    explicit RawMode(int fd) {
        if (::tcgetattr(fd, &saved_) != 0) return;
        termios raw = saved_;
        raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        if (::tcsetattr(fd, TCSADRAIN, &raw) == 0) fd_ = fd;  // keys typed ahead stay
    }
    ~RawMode() {
        if (fd_ >= 0) ::tcsetattr(fd_, TCSADRAIN, &saved_);
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

private:
    int fd_ = -1;
    termios saved_{};
};

/// This process's terminal: its standard input when that is one, else its standard output.
std::optional<int> own_terminal() {
    if (::isatty(STDIN_FILENO) == 1) return STDIN_FILENO;
    if (::isatty(STDOUT_FILENO) == 1) return STDOUT_FILENO;
    return std::nullopt;
}

std::optional<winsize> window_of(std::optional<int> terminal) {
    winsize size{};
    if (!terminal || ::ioctl(*terminal, TIOCGWINSZ, &size) != 0) return std::nullopt;
    return size;
}

/// Writes all of `bytes`, waiting while the descriptor is full; false when it fails.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, -1);
        } else if (n == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

/// PROGRAM on the terminal `terminal`, as the leader of a session whose controlling terminal
/// it is, the way a remote login starts a shell.
pid_t start_program(int terminal, char** argv) {
    const pid_t pid = ::fork();
    if (pid < 0) fail("fork");
    if (pid > 0) return pid;
    ::setsid();
    ::ioctl(terminal, TIOCSCTTY, 0);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(terminal, fd);
    if (terminal > STDERR_FILENO) ::close(terminal);
    ::signal(SIGPIPE, SIG_DFL);  // ignored here, but the program expects the default
    ::execvp(argv[0], argv);
    const std::string message =
        std::string("zorva_slow_link: cannot run ") + argv[0] + ": " + std::strerror(errno) + "\n";
    write_all(STDERR_FILENO, message);
    ::_exit(127);
}

int exit_status_of(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The two directions of the link between this process's terminal and the program's.
class Relay {
public:
    Relay(Descriptor controller, pid_t program, std::optional<int> terminal,
          const SignalPipe& signals, std::chrono::milliseconds delay)
        : controller_(std::move(controller)),
          program_(program),
          terminal_(terminal),
          signals_(signals),
          to_program_(delay),
          to_terminal_(delay) {}
    ~Relay() {
        if (!status_) ::kill(program_, SIGHUP);
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    /// Relays until the program has ended and all it wrote is shown, or until this terminal
    /// hangs up; then the program's exit status.
    int run() {
        while (!finished()) step();
        return exit_status_of(*status_);
    }

private:
    bool finished() const {
        return status_ && (hung_up_ || (!screen_open_ && to_terminal_.empty()));
    }

    void step() {
        deliver_to_program();
        deliver_to_terminal();
        if (finished()) return;
        std::array<pollfd, 3> fds{{
            {signals_.fd(), POLLIN, 0},
            {keys_open_ ? STDIN_FILENO : -1, POLLIN, 0},
            {screen_open_ ? controller_.get() : -1, static_cast<short>(POLLIN | program_blocked()),
             0},
        }};
        if (::poll(fds.data(), fds.size(), wait_ms()) < 0) {
            if (errno == EINTR) return;
            fail("poll");
        }
        if (fds[0].revents != 0) take_signals();
        if (fds[1].revents != 0) read_keys();
        if (fds[2].revents != 0) read_screen();
    }

    /// POLLOUT when bytes for the program are due but its terminal took no more.
    short program_blocked() { return to_program_.due() != nullptr ? POLLOUT : 0; }

    int wait_ms() const {
        // Bytes already due for the program wait for POLLOUT, not for a time.
        const int program = to_program_.wait_ms() > 0 ? to_program_.wait_ms() : -1;
        const int terminal = to_terminal_.wait_ms();
        if (program < 0 || terminal < 0) return std::max(program, terminal);
        return std::min(program, terminal);
    }

    void take_signals() {
        for (const int signal : signals_.take()) {
            if (signal == SIGWINCH) {
                if (std::optional<winsize> size = window_of(terminal_)) to_program_.send(*size);
            } else if (signal == SIGCHLD) {
                collect_program();
            } else {
                hang_up();
            }
        }
    }

    void read_keys() {
        std::array<char, 4096> buffer{};
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n > 0) {
            to_program_.send(std::string(buffer.data(), static_cast<std::size_t>(n)));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            keys_open_ = false;
            // The end of a terminal is its hangup; piped keys just end.
            if (terminal_ == STDIN_FILENO) hang_up();
        }
    }

    /// Reads what the program wrote; false once there is nothing more to read now.
    bool read_screen() {
        std::array<char, 4096> buffer{};
        const ssize_t n = ::read(controller_.get(), buffer.data(), buffer.size());
        if (n > 0) {
            to_terminal_.send(std::string(buffer.data(), static_cast<std::size_t>(n)));
            return true;
        }
        // EIO: no process holds the program's terminal any more.
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) screen_open_ = false;
        return n < 0 && errno == EINTR;
    }

    void collect_program() {
        int status = 0;
        if (::waitpid(program_, &status, WNOHANG) != program_) return;
        status_ = status;
        // What it wrote before it ended is still on its way; the keys for it are not.
        while (screen_open_ && read_screen()) {
        }
        screen_open_ = false;
        to_program_.clear();
    }

    void deliver_to_program() {
        while (Payload* payload = to_program_.due()) {
            if (const auto* size = std::get_if<winsize>(payload)) {
                // The kernel tells the program's foreground job with SIGWINCH.
                ::ioctl(controller_.get(), TIOCSWINSZ, size);
            } else if (!write_some(std::get<std::string>(*payload))) {
                return;
            }
            to_program_.pop();
        }
    }

    /// Writes what the program's terminal takes of `bytes`, dropping it from them; true when
    /// all went.
    bool write_some(std::string& bytes) {
        const ssize_t n = ::write(controller_.get(), bytes.data(), bytes.size());
        if (n > 0) bytes.erase(0, static_cast<std::size_t>(n));
        return bytes.empty();
    }

    void deliver_to_terminal() {
        while (Payload* payload = to_terminal_.due()) {
            if (!write_all(STDOUT_FILENO, std::get<std::string>(*payload))) {
                hang_up();
                return;
            }
            to_terminal_.pop();
        }
    }

    /// The link is cut: the program gets the hangup a closed terminal gives, and is waited for.
    void hang_up() {
        hung_up_ = true;
        to_terminal_.clear();
        if (status_) return;
        // As when a login's connection drops: the program's terminal hangs up too.
        ::kill(program_, SIGHUP);
        controller_.close();
        screen_open_ = false;
        int status = 0;
        while (::waitpid(program_, &status, 0) < 0) {
            if (errno != EINTR) fail("waitpid");
        }
        status_ = status;
    }

    Descriptor controller_;
    pid_t program_;
    std::optional<int> terminal_;
    const SignalPipe& signals_;
    DelayLine to_program_;
    DelayLine to_terminal_;
    bool keys_open_ = true;
    bool screen_open_ = true;
    bool hung_up_ = false;
    std::optional<int> status_;  // as waitpid gives it, once the program has ended
};

std::optional<std::chrono::milliseconds> delay_of(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::chrono::milliseconds(value);
}

int relay(std::chrono::milliseconds delay, char** argv) {
    const SignalPipe signals;
    const std::optional<int> terminal = own_terminal();
    std::optional<winsize> size = window_of(terminal);
    int controller_fd = -1;
    int program_terminal_fd = -1;
    if (::openpty(&controller_fd, &program_terminal_fd, nullptr, nullptr,
                  size ? &*size : nullptr) != 0) {
        fail("openpty");
    }
    Descriptor controller(controller_fd);
    Descriptor program_terminal(program_terminal_fd);
    ::fcntl(controller_fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(controller_fd, F_SETFL, ::fcntl(controller_fd, F_GETFL) | O_NONBLOCK);
    const RawMode raw(STDIN_FILENO);
    const pid_t program = start_program(program_terminal_fd, argv);
    program_terminal.close();
    Relay link(std::move(controller), program, terminal, signals, delay);
    return link.run();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv, argv + argc);
    const std::optional<std::chrono::milliseconds> delay =
        words.size() >= 3 ? delay_of(words[1]) : std::nullopt;
    if (!delay) {
        std::cerr << "usage: zorva_slow_link DELAY_MS PROGRAM [ARGS...]\n";
        return 2;
    }
    try {
        return relay(*delay, argv + 2);
    } catch (const std::exception& error) {
        std::cerr << "zorva_slow_link: " << error.what() << "\n";
        return 1;
    }
}
