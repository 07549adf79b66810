// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/settings.h"
#include "engine/evaluator.h"
#include "engine/named_values.h"
#include "engine/tokenizer.h"

namespace zorva {

/// The note shown under the line being typed: what Enter would print as the line's last
/// result, its first warning in brief, and the value of the bracketed part around the cursor,
/// as in "14   (..) = 7". The line is evaluated on a copy of the named values, so that nothing
/// it defines is seen outside it, and nothing is printed.
class LinePreview {
public:
    /// The longest line previewed, in bytes. The note is computed at every redraw, so the
    /// slowest line of this length must take well under 10 ms on the slowest machine zorva
    /// runs on; on an x86-64 server core it takes about 0.3 ms (bench/preview_bench.cpp).
    static constexpr std::size_t longest_line = 2000;

    LinePreview(const Settings& settings, const NamedValues& names);
    // Both are held on to: a temporary would be gone by the first note.
    LinePreview(Settings&&, const NamedValues&) = delete;
    LinePreview(const Settings&, NamedValues&&) = delete;
    // The evaluators hold on to the copies of the names, which a copy would share.
    LinePreview(const LinePreview&) = delete;
    LinePreview& operator=(const LinePreview&) = delete;

    /// The note of `line` with the cursor before its byte `cursor`. Empty for a blank line, a
    /// line that would print itself ("5"), one whose last statement is a definition, one that
    /// calls rand (evaluating it would draw from the generator), and one over longest_line.
    std::string note(std::string_view line, std::size_t cursor);

private:
    bool calls_rand(std::string_view line);
    std::optional<double> evaluate_part(std::string_view part);

    const Settings& settings_;
    const NamedValues& names_;
    NamedValues line_names_;
    Evaluator evaluator_;
    NamedValues part_names_;
    Evaluator part_evaluator_;
    Tokenizer tokenizer_;
    std::string value_text_;  // the part's, its storage kept from line to line
};

}  // namespace zorva
