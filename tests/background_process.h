// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zorva::testing {

/// The full path of `name` found on PATH, or "" when it is not there; a name with a slash is
/// a path already, taken as it is when it names a program.
std::string find_on_path(const std::string& name);

/// This process's environment ("NAME=value" each) with `variables` set in it.
std::vector<std::string> environment_with(const std::vector<std::string>& variables);

/// A program left running beside the test, such as a display server or a terminal emulator,
/// in a process group of its own; it and its group are ended when the object goes.
class BackgroundProcess {
public:
    /// Starts `command` (command[0] found on PATH) in this process's environment changed by
    /// `variables` ("NAME=value"), its output into `log_path`. A `passed_fd` of 0 or more is
    /// given to the program as descriptor 3. Throws when it cannot start.
    BackgroundProcess(const std::vector<std::string>& command,
                      const std::vector<std::string>& variables, const std::string& log_path,
                      int passed_fd = -1);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    /// Whether it has not ended yet.
    bool running();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

}  // namespace zorva::testing
