// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorva {

/// How a character of the line is set off from the others: by attributes every terminal has,
/// no colours, so that every colour scheme shows them.
enum class Emphasis {
    Bold,
    Underline,
};

/// One character of the line to set off: the one whose UTF-8 bytes begin at `offset`.
struct EmphasizedCharacter {
    std::size_t offset = 0;
    Emphasis emphasis = Emphasis::Bold;
    bool operator==(const EmphasizedCharacter&) const = default;
};

/// What the program has to say about the line being edited, drawn along with it: a note on
/// the row under the line, dimmed and cut at the window's edge, and characters set off.
struct LineAnnotations {
    std::string note;  // UTF-8, one row; empty for none
    std::vector<EmphasizedCharacter> emphasized;
    bool operator==(const LineAnnotations&) const = default;
};

/// Gives the annotations of `line` (UTF-8) with the cursor before its byte `cursor`. It is
/// asked once the keys that have come are applied, before the line is drawn, so it must be
/// quick, and it must change nothing that the line's evaluation would see.
using Annotator = std::function<LineAnnotations(std::string_view line, std::size_t cursor)>;

}  // namespace zorva
