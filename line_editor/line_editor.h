// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_editor/screen/line_annotations.h"
#include "line_editor/terminal/line_reader.h"

namespace zorva {

/// Lines typed by a person. When input and output are a terminal, each line is edited at a
/// prompt (emacs keys, arrows, the history of this run's last 100 lines and a search back
/// through it, a kill ring, undo, Tab completion of the words that the program gives, its
/// results to insert), drawn with plain ECMA-48 sequences on any terminal type; on a terminal
/// of type "dumb" the prompt is written and the terminal's own line input serves. Otherwise
/// lines are read as they come, with no prompt and no escape sequences. Either way a line
/// holds exactly the bytes typed.
class LineEditor {
public:
    /// `before_wait` runs before each wait for input, to flush what the program has printed;
    /// it returns false once that output is lost, and then no more lines are read.
    LineEditor(int input, int output, std::function<bool()> before_wait);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    /// The next line without its line break, read after showing `prompt` on a terminal; none
    /// at the end of the input, or when the user ends it with Ctrl-D or Ctrl-C.
    std::optional<std::string> read_line(std::string_view prompt);

    /// Keeps `line` for recall with Up and Down (nothing to recall without a terminal).
    void add_history(std::string_view line);

    /// Whether lines are edited at a prompt: input and output are a terminal, not of type "dumb".
    bool edits_at_prompt() const { return prompt_ != nullptr; }

    /// Where Tab finds the words it completes (UTF-8): `words` is asked at each Tab, for the
    /// words as they are then.
    void set_completion_words(std::function<std::vector<std::string>()> words);

    /// Keeps `text` as the newest result, for Alt-. to insert (nothing to insert without a
    /// terminal).
    void add_result(std::string_view text);

    /// Where the notes and emphases drawn with the line come from (none on a terminal of type
    /// "dumb" or without a terminal). They are shown until Alt-p hides them, and it shows them
    /// again. A line of more than `longest_line` characters is not annotated, and costs nothing
    /// more for that.
    void set_annotator(Annotator annotator, std::size_t longest_line);

private:
    class Prompt;

    int output_;
    bool dumb_ = false;
    std::function<bool()> before_wait_;
    std::unique_ptr<Prompt> prompt_;
    LineReader lines_;
};

}  // namespace zorva
