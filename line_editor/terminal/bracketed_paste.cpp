// SPDX-License-Identifier: MIT
#include "line_editor/terminal/bracketed_paste.h"

#include "line_editor/terminal/terminal_output.h"
#include "line_editor/terminal/terminal_signals.h"

namespace zorva {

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
