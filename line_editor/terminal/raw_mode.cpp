// SPDX-License-Identifier: MIT
#include "line_editor/terminal/raw_mode.h"

namespace zorva {

RawMode::RawMode(int terminal) : terminal_(terminal) {
    if (::tcgetattr(terminal_, &original_) == 0) enter();
}

RawMode::~RawMode() { leave(); }

void RawMode::enter() {
    termios raw = original_;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSADRAIN, not TCSAFLUSH: keys typed ahead while the last line was evaluated stay.
    active_ = ::tcsetattr(terminal_, TCSADRAIN, &raw) == 0;
}

void RawMode::leave() {
    if (active_) ::tcsetattr(terminal_, TCSADRAIN, &original_);
    active_ = false;
}

}  // namespace zorva
