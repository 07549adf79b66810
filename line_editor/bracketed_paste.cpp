// SPDX-License-Identifier: MIT
#include "line_editor/bracketed_paste.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "line_editor/terminal_signals.h"

namespace zorva {
namespace {

void write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

BracketedPaste::BracketedPaste(int terminal) : terminal_(terminal) { enter(); }

BracketedPaste::~BracketedPaste() { leave(); }

// The signals know of the mode for as long as it may be on: a signal that comes between the
// note and the write turns it off once more than needed, which does no harm.
void BracketedPaste::enter() {
    TerminalSignals::note_bracketed_paste(terminal_, true);
    write_all(terminal_, "\x1b[?2004h");
    active_ = true;
}

void BracketedPaste::leave() {
    if (!active_) return;
    write_all(terminal_, "\x1b[?2004l");
    TerminalSignals::note_bracketed_paste(terminal_, false);
    active_ = false;
}

}  // namespace zorva
