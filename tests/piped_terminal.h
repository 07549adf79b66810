// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "real_terminal.h"
#include "temporary_directory.h"

namespace zorva::testing {

/// A real terminal showing exactly the bytes it is given: the program in it copies them from a
/// pipe to the terminal with the output processing of the pty off, as zorva's raw mode has it,
/// and nothing echoed.
class PipedTerminal {
public:
    /// Throws TerminalUnavailable when the terminal cannot be had here.
    PipedTerminal(TerminalKind kind, CellSize size);
    ~PipedTerminal();
    PipedTerminal(const PipedTerminal&) = delete;
    PipedTerminal& operator=(const PipedTerminal&) = delete;

    void write(std::string_view bytes);
    RealTerminal& terminal() { return *terminal_; }

private:
    void open_pipe();

    TemporaryDirectory directory_;
    std::unique_ptr<RealTerminal> terminal_;
    int pipe_ = -1;
};

}  // namespace zorva::testing
