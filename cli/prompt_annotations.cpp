// SPDX-License-Identifier: MIT
#include "cli/prompt_annotations.h"

#include <string>
#include <utility>

#include "cli/matching_brackets.h"

namespace zorva {

LineAnnotations prompt_annotations(LinePreview& preview, std::string_view line,
                                   std::size_t cursor) {
    // The line "exit" gets no note, since Enter ends the mode on it; its brackets are still
    // matched at the cursor.
    std::string note = line == exit_line ? std::string() : preview.note(line, cursor);
    return LineAnnotations{std::move(note), matching_brackets(line, cursor)};
}

}  // namespace zorva
