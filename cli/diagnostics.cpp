// SPDX-License-Identifier: MIT
#include "cli/diagnostics.h"

#include "engine/number_text.h"

namespace zorva {

bool is_valid_token(const Token& token, const NamedValues& names) {
    return token.kind != Operand || names.named_value_exists(token.text) ||
           is_numeric_text(token.text);
}

void print_trace(const StatementLists& lists, const NamedValues& names, Output& out) {
    out.write("Tokens > ");
    for (const Token& token : lists.tokens) {
        out.write('\'');
        out.write(token.text);
        out.write(is_valid_token(token, names) ? "' " : "'? ");
    }
    out.write("\nPosfix > ");
    for (const Token& token : lists.postfix) {
        out.write(token.text);
        out.write(' ');
    }
    out.write("\nResult > ");
}

namespace {

enum class WarningKind {
    InvalidToken,
    DivisionByZero,
    InvalidTrig,
    ParenMismatch,
    InvalidAssignmentTo,
    InvalidAssignment,
};

struct Warning {
    WarningKind kind;
    std::string_view subject;  // the token or the assigned text; empty for the others
};

// A warning reads `before`, its subject, then `after`: in full after a result line, and in
// short where the line being typed is previewed.
struct WarningForm {
    std::string_view before;
    std::string_view after;
};

struct WarningForms {
    WarningForm full;
    WarningForm brief;
};

WarningForms warning_forms(WarningKind kind) {
    switch (kind) {
        case WarningKind::InvalidToken:
            return {{"\nWarning: Invalid token '", "'"}, {"warning: invalid token '", "'"}};
        case WarningKind::DivisionByZero:
            return {{"\nWarning: Division by zero/undefined.", ""},
                    {"warning: division by zero", ""}};
        case WarningKind::InvalidTrig:
            return {{"\nWarning: Invalid trigonometric value.", ""},
                    {"warning: invalid trigonometric value", ""}};
        case WarningKind::ParenMismatch:
            return {{"\nWarning: Invalid number of parenthesis.", ""},
                    {"warning: unbalanced parentheses", ""}};
        case WarningKind::InvalidAssignmentTo:
            return {{"\nWarning: Invalid assignment to '", "'."},
                    {"warning: invalid assignment to '", "'"}};
        case WarningKind::InvalidAssignment:
            return {{"\nWarning: Invalid assignment.", ""}, {"warning: invalid assignment", ""}};
    }
    return {};
}

// Hands `each` the warnings of the statement evaluated last, in the order they are reported,
// until it returns false. The one walk for both forms, so their orders cannot disagree.
template <typename Each>
void walk_warnings(const std::vector<std::string_view>& name_operands, const EvalStatus& status,
                   const NamedValues& names, Each each) {
    // Judged now, after the evaluation, so a name the statement itself defined is valid.
    for (const std::string_view text : name_operands) {
        if (names.named_value_exists(text)) continue;
        if (!each(Warning{WarningKind::InvalidToken, text})) return;
    }
    if (status.division_by_zero && !each(Warning{WarningKind::DivisionByZero, {}})) return;
    if (status.invalid_trig && !each(Warning{WarningKind::InvalidTrig, {}})) return;
    if (status.paren_mismatch && !each(Warning{WarningKind::ParenMismatch, {}})) return;
    if (!status.invalid_assignment) return;
    if (status.invalid_assignment_left) {
        each(Warning{WarningKind::InvalidAssignmentTo, *status.invalid_assignment_left});
    } else {
        each(Warning{WarningKind::InvalidAssignment, {}});
    }
}

}  // namespace

void report_warnings(const std::vector<std::string_view>& name_operands, const EvalStatus& status,
                     const NamedValues& names, Output& out) {
    bool warned = false;
    walk_warnings(name_operands, status, names, [&](const Warning& warning) {
        const WarningForm form = warning_forms(warning.kind).full;
        out.write(form.before);
        out.write(warning.subject);
        out.write(form.after);
        warned = true;
        return true;
    });
    if (warned) out.write("\nResult may not be correct!\n");
}

std::string first_warning_in_brief(const std::vector<std::string_view>& name_operands,
                                   const EvalStatus& status, const NamedValues& names) {
    std::string text;
    walk_warnings(name_operands, status, names, [&text](const Warning& warning) {
        const WarningForm form = warning_forms(warning.kind).brief;
        text.append(form.before).append(warning.subject).append(form.after);
        return false;
    });
    return text;
}

}  // namespace zorva
