// SPDX-License-Identifier: MIT
#include "cli/interactive.h"

#include <unistd.h>

#include "cli/completion_words.h"
#include "cli/options.h"
#include "cli/plain_number.h"
#include "line_editor/line_editor.h"

namespace zorva {

void run_interactive_mode(StatementRunner& runner, const NamedValues& names, Output& out) {
    out.write("Running ");
    out.write(version_line);
    out.write("\nType 'exit' to exit the program.\n");
    LineEditor editor(STDIN_FILENO, STDOUT_FILENO, [&out] {
        out.flush();
        return !out.failed();
    });
    editor.set_completion_words([&names] { return completion_words(names); });
    // The result as the calculator reads it back, not as a user format or separators print it;
    // piped lines, with no prompt to insert it at, are spared the work.
    if (editor.edits_at_prompt()) {
        runner.on_result([&editor](double value) { editor.add_result(plain_number_text(value)); });
    }
    while (std::optional<std::string> line = editor.read_line("> ")) {
        if (*line == "exit") break;
        editor.add_history(*line);
        runner.run_statements(*line);
    }
    runner.on_result({});
    out.write("Bye...\n");
}

}  // namespace zorva
