// SPDX-License-Identifier: MIT
#include "cli/interactive.h"

#include <unistd.h>

#include "cli/completion_words.h"
#include "cli/line_preview.h"
#include "cli/matching_brackets.h"
#include "cli/options.h"
#include "cli/plain_number.h"
#include "cli/prompt_annotations.h"
#include "line_editor/line_editor.h"

namespace zorva {

void run_interactive_mode(const Settings& settings, StatementRunner& runner,
                          const NamedValues& names, Output& out) {
    // Declared before the editor, which holds on to it.
    LinePreview preview(settings, names);
    out.write("Running ");
    out.write(version_line);
    out.write("\nType 'exit' to exit the program.\n");
    LineEditor editor(STDIN_FILENO, STDOUT_FILENO, [&out] {
        out.flush();
        return !out.failed();
    });
    editor.set_completion_words([&names] { return completion_words(names); });
    // The result as the calculator reads it back, not as a user format or separators print it;
    // piped lines, with no prompt to insert it at or to annotate, are spared the work.
    if (editor.edits_at_prompt()) {
        runner.on_result([&editor](double value) { editor.add_result(plain_number_text(value)); });
        editor.set_annotator(
            [&preview](std::string_view line, std::size_t cursor) {
                return prompt_annotations(preview, line, cursor);
            },
            longest_bracketed_line);
    }
    while (std::optional<std::string> line = editor.read_line("> ")) {
        if (*line == exit_line) break;
        editor.add_history(*line);
        runner.run_statements(*line);
    }
    runner.on_result({});
    out.write("Bye...\n");
}

}  // namespace zorva
