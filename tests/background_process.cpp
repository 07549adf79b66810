// SPDX-License-Identifier: MIT
#include "background_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "process.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX asks for it

namespace zorva::testing {

std::vector<std::string> environment_with(const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // The name keeps its '=', so "PATH=" replaces PATH but not PATHS; an entry with no '='
        // gives npos + 1 == 0, an empty name that any variable starts with.
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& variable : variables) replaced |= variable.starts_with(name);
        if (!replaced) environment.push_back(text);
    }
    // The given variables go after the kept entries, in their order.
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

std::string find_on_path(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    // With no PATH set, only /usr/bin and /bin are searched.
    std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        std::string candidate = directory + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& command,
                                     const std::vector<std::string>& variables,
                                     const std::string& log_path, int passed_fd) {
    const std::string program = find_on_path(command.at(0));
    if (program.empty()) throw std::runtime_error(command.at(0) + " is not installed");
    std::vector<std::string> words(command);
    std::vector<std::string> environment = environment_with(variables);
    std::vector<char*> argv = pointers_to(words);
    std::vector<char*> envp = pointers_to(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order in the child: stdin from /dev/null, stdout onto the log in append
    // mode, then stderr duplicated from stdout, so both streams share the log.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_path.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Descriptor 3 is set after the standard three, whatever number passed_fd has here.
    if (passed_fd >= 0) posix_spawn_file_actions_adddup2(&actions, passed_fd, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group id of 0 makes the child lead a group numbered by its own pid, which is what
    // kill(-pid_, ...) in the destructor reaches.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    // With the full set, every signal starts at its default action in the child, so an ignored
    // SIGTERM is not inherited.
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    const int failed =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    // Both objects are destroyed before a failure is thrown.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns an error number instead of setting errno, so only its value is tested.
    if (failed != 0) throw std::runtime_error("cannot start " + program);
}

bool BackgroundProcess::running() {
    // WNOHANG reaps the child once it has exited; ended_ keeps the pid from being waited on again
    // after that.
    if (!ended_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_) ended_ = true;
    return !ended_;
}

BackgroundProcess::~BackgroundProcess() {
    // The group goes too: what the program started must not outlive the test.
    ::kill(-pid_, SIGTERM);
    // SIGTERM gets up to two seconds, checked every 10 ms; SIGKILL then goes to the whole group
    // regardless, reaching any process left in it after the program itself ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(-pid_, SIGKILL);
    // A blocking wait reaps a program that was still alive before SIGKILL.
    if (running()) ::waitpid(pid_, nullptr, 0);
}

}  // namespace zorva::testing
