// SPDX-License-Identifier: MIT
#pragma once

namespace zorva {

/// The terminal's bracketed paste (private mode 2004) on while this object lives: the
/// terminal then marks what is pasted, so that it is told from keys typed. Its end turns the
/// mode off again, and so does a signal that stops or ends the process meanwhile
/// (TerminalSignals), so that a shell or the next program never gets marked pastes it does
/// not expect.
class BracketedPaste {
public:
    explicit BracketedPaste(int terminal);
    ~BracketedPaste();
    BracketedPaste(const BracketedPaste&) = delete;
    BracketedPaste& operator=(const BracketedPaste&) = delete;

    /// Turns the mode on again, after a stop and continue turned it off.
    void enter();
    /// Turns the mode off until enter().
    void leave();

private:
    int terminal_;
    bool active_ = false;
};

}  // namespace zorva
