// SPDX-License-Identifier: MIT
#include "cli/line_preview.h"

#include "cli/diagnostics.h"
#include "cli/matching_brackets.h"
#include "cli/result_text.h"
#include "cli/statements.h"

namespace zorva {
namespace {

constexpr std::string_view blanks = " \t";
// Between the pieces of a note, so that each reads apart from the others.
constexpr std::string_view separator = "   ";

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(blanks) + 1 - begin);
}

class RandFinder final : public TokenSink {
public:
    void take_token(std::string_view /*text*/, TokenKind kind) override {
        found = found || kind == Rand;
    }
    bool found = false;
};

}  // namespace

LinePreview::LinePreview(const Settings& settings, const NamedValues& names)
    : settings_(settings),
      names_(names),
      evaluator_(settings.evaluation, line_names_),
      part_evaluator_(settings.evaluation, part_names_) {}

std::string LinePreview::note(std::string_view line, std::size_t cursor) {
    if (line.size() > longest_line || trimmed(line).empty() || calls_rand(line)) return {};
    const std::optional<std::string_view> part = bracketed_part_around(line, cursor);
    std::optional<double> part_value;
    std::optional<double> value;
    line_names_ = names_;
    std::string_view rest = line;
    while (const std::optional<std::string_view> statement = next_statement(rest)) {
        // The part is evaluated with the names as the statement that holds it finds them.
        if (part && part->data() >= statement->data() &&
            part->data() <= statement->data() + statement->size()) {
            part_value = evaluate_part(*part);
        }
        value = evaluator_.evaluate(*statement);
    }
    if (!value) return {};

    std::string note;
    make_result_text(settings_, *value, note);
    if (note == trimmed(line)) return {};
    const std::string warning =
        first_warning_in_brief(evaluator_.name_operands(), evaluator_.status(), line_names_);
    if (!warning.empty()) note.append(separator).append(warning);
    if (part_value) {
        make_result_text(settings_, *part_value, value_text_);
        note.append(separator).append("(..) = ").append(value_text_);
    }
    return note;
}

// Tokenized as the evaluator would tokenize each statement, so that "ra nd" counts and
// "random" does not.
bool LinePreview::calls_rand(std::string_view line) {
    RandFinder finder;
    std::string_view rest = line;
    while (const std::optional<std::string_view> statement = next_statement(rest)) {
        tokenizer_.run(*statement, finder);
        if (finder.found) return true;
    }
    return false;
}

std::optional<double> LinePreview::evaluate_part(std::string_view part) {
    if (trimmed(part).empty()) return std::nullopt;
    // Only an Assign writes a name, and '=' is always one. A part with one is evaluated on
    // names of its own, so that it defines nothing for the statement around it.
    if (part.find('=') == std::string_view::npos) return evaluator_.evaluate(part);
    part_names_ = line_names_;
    return part_evaluator_.evaluate(part);
}

}  // namespace zorva
