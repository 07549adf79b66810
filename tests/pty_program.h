// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "real_terminal.h"

namespace zorva::testing {

/// A program on a pseudo-terminal of its own, started as a terminal emulator starts its shell:
/// the leader of a new session whose controlling terminal is the pty. The test keeps the
/// controller, to hand to an emulator and to change the window's size; the program and its
/// process group end when the object goes.
class PtyProgram {
public:
    /// Opens a pty with a window `size` cells large. Throws when it cannot.
    explicit PtyProgram(CellSize size);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    /// The controller's descriptor, which the object keeps open.
    int controller() const { return controller_; }
    /// Starts `command` (command[0] found on PATH) on the pty, in this process's environment
    /// changed by `variables`; once, after the emulator holds the controller, so that the
    /// program's first requests have an answer. Throws when it cannot start.
    void start(const std::vector<std::string>& command, const std::vector<std::string>& variables);
    /// Sets the window's size; the kernel tells the program with SIGWINCH.
    void resize(CellSize size) const;
    /// The window's size as the program reads it.
    CellSize size() const;

private:
    void end_program() const;

    int controller_ = -1;
    int terminal_ = -1;
    pid_t pid_ = -1;
};

}  // namespace zorva::testing
