// SPDX-License-Identifier: MIT
#include "cli/runner.h"

#include "cli/diagnostics.h"
#include "cli/result_text.h"
#include "cli/statements.h"

namespace zorva {

StatementRunner::StatementRunner(const Settings& settings, NamedValues& names, Output& out)
    : settings_(settings), names_(names), out_(out), evaluator_(settings.evaluation, names) {}

void StatementRunner::run_statements(std::string_view line) {
    bool first = true;
    // Once the output is lost, further results would be computed for nobody.
    while (!out_.failed()) {
        const std::optional<std::string_view> statement = next_statement(line);
        if (!statement) break;
        // In verbose mode an empty line separates the outputs of two statements.
        if (!first && settings_.verbose) out_.write('\n');
        first = false;
        run_statement(*statement);
    }
}

void StatementRunner::run_statement(std::string_view statement) {
    const bool verbose = settings_.verbose;
    if (verbose) {
        lists_.tokens.clear();
        lists_.postfix.clear();
    }
    const std::optional<double> value = evaluator_.evaluate(statement, verbose ? &lists_ : nullptr);

    if (value) make_result_text(settings_, *value, result_text_);
    if (verbose) print_trace(lists_, names_, out_);
    if (value) {
        out_.write(result_text_);
        out_.write('\n');
        if (on_result_) on_result_(*value);
    } else if (verbose) {
        out_.write("(definition)\n");
    }
    report_warnings(evaluator_.name_operands(), evaluator_.status(), names_, out_);
}

}  // namespace zorva
