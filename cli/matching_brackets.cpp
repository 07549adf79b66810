// SPDX-License-Identifier: MIT
#include "cli/matching_brackets.h"

#include <utility>

namespace zorva {
namespace {

// The '(' before `end` that no ')' before `end` closes, the innermost one, in the statement
// that `end` ends. Scanned backwards, this pairs brackets as a scan forwards would: each ')'
// with the nearest '(' before it that is still open.
std::optional<std::size_t> unclosed_open_before(std::string_view line, std::size_t end) {
    std::size_t depth = 0;
    for (std::size_t i = end; i-- > 0;) {
        const char c = line[i];
        if (c == ';') break;
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            if (depth == 0) return i;
            --depth;
        }
    }
    return std::nullopt;
}

// The ')' from `begin` on that closes a '(' standing before `begin`, in the same statement.
std::optional<std::size_t> close_from(std::string_view line, std::size_t begin) {
    std::size_t depth = 0;
    for (std::size_t i = begin; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ';') break;
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) return i;
            --depth;
        }
    }
    return std::nullopt;
}

void emphasize_bracket(std::string_view line, std::size_t position,
                       std::vector<EmphasizedCharacter>& emphasized) {
    if (line[position] != '(' && line[position] != ')') return;
    if (const std::optional<std::size_t> partner = bracket_partner(line, position)) {
        emphasized.push_back({*partner, Emphasis::Bold});
    } else {
        emphasized.push_back({position, Emphasis::Underline});
    }
}

}  // namespace

std::optional<std::size_t> bracket_partner(std::string_view line, std::size_t position) {
    if (position >= line.size()) return std::nullopt;
    if (line[position] == '(') return close_from(line, position + 1);
    if (line[position] == ')') return unclosed_open_before(line, position);
    return std::nullopt;
}

std::vector<EmphasizedCharacter> matching_brackets(std::string_view line, std::size_t cursor) {
    std::vector<EmphasizedCharacter> emphasized;
    if (cursor > line.size() || line.size() > longest_bracketed_line) return emphasized;
    if (cursor > 0) emphasize_bracket(line, cursor - 1, emphasized);
    if (cursor < line.size()) emphasize_bracket(line, cursor, emphasized);
    // The partners of two neighbouring brackets may lie in either order.
    if (emphasized.size() == 2 && emphasized[1].offset < emphasized[0].offset) {
        std::swap(emphasized[0], emphasized[1]);
    }
    return emphasized;
}

std::optional<std::string_view> bracketed_part_around(std::string_view line, std::size_t cursor) {
    if (cursor > line.size()) return std::nullopt;
    const std::optional<std::size_t> open = unclosed_open_before(line, cursor);
    if (!open) return std::nullopt;
    const std::size_t begin = *open + 1;
    std::size_t end = line.find(';', cursor);
    if (end == std::string_view::npos) end = line.size();
    // What lies between the '(' and the cursor is balanced, so the scan can start at the cursor.
    end = close_from(line, cursor).value_or(end);
    return line.substr(begin, end - begin);
}

}  // namespace zorva
