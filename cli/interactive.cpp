// SPDX-License-Identifier: MIT
#include "cli/interactive.h"

#include <unistd.h>

#include "cli/options.h"
#include "line_editor/line_editor.h"

namespace zorva {

void run_interactive_mode(StatementRunner& runner, Output& out) {
    out.write("Running ");
    out.write(version_line);
    out.write("\nType 'exit' to exit the program.\n");
    LineEditor editor(STDIN_FILENO, STDOUT_FILENO, [&out] {
        out.flush();
        return !out.failed();
    });
    while (std::optional<std::string> line = editor.read_line("> ")) {
        if (*line == "exit") break;
        editor.add_history(*line);
        runner.run_statements(*line);
    }
    out.write("Bye...\n");
}

}  // namespace zorva
