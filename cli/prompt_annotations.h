// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/line_preview.h"
#include "line_editor/screen/line_annotations.h"

namespace zorva {

/// The line that ends the interactive mode instead of being evaluated.
inline constexpr std::string_view exit_line = "exit";

/// The annotations of the line being typed at the prompt, with the cursor before its byte
/// `cursor`: the note of `preview` (none for the exit line, which Enter does not evaluate),
/// and the partners of the brackets at the cursor.
LineAnnotations prompt_annotations(LinePreview& preview, std::string_view line, std::size_t cursor);

}  // namespace zorva
