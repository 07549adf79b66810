// SPDX-License-Identifier: MIT
#pragma once

#include <termios.h>

namespace zorva {

/// The terminal in raw mode while this object lives: every byte reaches the editor as it is
/// typed, no echo, no signal keys (Ctrl-C and Ctrl-Z come as keys), no translation of line
/// breaks either way. Its end puts the modes back as they were.
class RawMode {
public:
    explicit RawMode(int terminal);
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    /// Takes raw mode again, after a stop and continue gave the terminal back.
    void enter();
    /// Puts the modes back until enter().
    void leave();

private:
    int terminal_;
    termios original_{};
    bool active_ = false;
};

}  // namespace zorva
