// SPDX-License-Identifier: MIT
#include "terminal_start.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "real_terminal.h"

namespace zorva::testing {
namespace {

// Reads the whole file as it is; the text is empty when the file cannot be opened, so the error
// message still comes out without the log.
std::string text_of(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

void await_start(std::string_view name, const std::string& log_path,
                 const std::function<bool()>& running, const std::function<void()>& reach) {
    // The deadline is fixed once, before the first try, so the 15 s covers every attempt,
    // including the time spent inside `reach` itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        try {
            // Only std::runtime_error counts as "not up yet"; any other exception leaves
            // await_start at once.
            reach();
            return;
        } catch (const std::runtime_error&) {
            // What the terminal printed is the best clue to why it did not come up.
            if (!running() || std::chrono::steady_clock::now() > deadline)
                throw TerminalUnavailable(std::string(name) +
                                          " did not start: " + text_of(log_path));
            // `running` is asked before the deadline, so a terminal whose process has ended stops
            // the wait without using up the 15 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

}  // namespace zorva::testing
