// SPDX-License-Identifier: MIT
#pragma once

#include "cli/process/output.h"
#include "cli/runner.h"
#include "cli/settings.h"
#include "engine/named_values.h"

namespace zorva {

/// The interactive mode: the banner, then one line after another through `runner` until the
/// line "exit" or the end of the input, then "Bye...". At a prompt Tab completes the names of
/// the token table and of `names`, Alt-. inserts the results printed, and the line being typed
/// is annotated with its result as `settings` print it and with the partners of the brackets
/// at the cursor.
void run_interactive_mode(const Settings& settings, StatementRunner& runner,
                          const NamedValues& names, Output& out);

}  // namespace zorva
