// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/process/output.h"
#include "cli/settings.h"
#include "engine/evaluator.h"
#include "engine/named_values.h"

namespace zorva {

/// Evaluates lines of statements and prints each statement's result, trace and warnings.
class StatementRunner {
public:
    StatementRunner(const Settings& settings, NamedValues& names, Output& out);

    /// Cuts `line` into statements at ';' (empty pieces are skipped) and runs each in turn;
    /// stops at the first statement after the output has failed.
    void run_statements(std::string_view line);

    /// Gives `observer` the value of each statement that prints a result, as it is printed.
    void on_result(std::function<void(double)> observer) { on_result_ = std::move(observer); }

private:
    void run_statement(std::string_view statement);

    const Settings& settings_;
    NamedValues& names_;
    Output& out_;
    Evaluator evaluator_;
    StatementLists lists_;
    std::string result_text_;
    std::function<void(double)> on_result_;
};

}  // namespace zorva
