// SPDX-License-Identifier: MIT
// The prompt on real terminal emulators, tmux, kitty and VTE, through resizes that they answer by
// wrapping the rows again; and on the test support's model of a screen, in both its ways. What
// zorva's window must show is not written down here: the same terminal shows it, running a
// program that writes the same output once and never redraws, in a window resized the same
// way; the rows above the prompt are taken from there, and the prompt's line is wrapped at the
// window's width below them.
#include "real_terminal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/line_preview.h"
#include "line_editor/screen/screen_layout.h"
#include "line_editor/text/utf8.h"
#include "process.h"
#include "prompt_session.h"
#include "reference_screen.h"

namespace zorva::testing {
namespace {

using std::chrono::milliseconds;

/// A session at the prompt: lines entered first, a line typed with the cursor moved left in
/// it, the window resized step by step, then text typed at the cursor and the line entered.
struct Scenario {
    std::string name{};
    std::string line{};
    int lefts = 0;
    std::vector<CellSize> resizes{};
    std::vector<std::string> entered_before{};
    std::string typed_after{};
    bool entered_after = false;
    std::vector<std::string> rows_that_stay{};  // must be on zorva's screen at every step
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

/// How zorva's terminal reaches it: directly, or through a link that delays every byte and
/// every window change.
enum class Link { Direct, Slow };

void PrintTo(Link link, std::ostream* out) {
    *out << (link == Link::Slow ? "slow link" : "direct");
}

constexpr CellSize start_size{30, 8};
const std::vector<CellSize> back_and_forth{{20, 8}, {14, 8}, {40, 8}, {6, 8}, {30, 8}};
const std::string two_rows = "1111111111+2222222222+3333333333+4444444444";
const std::string slow_link_delay_ms = "300";
// From a window change to zorva's redraw on the screen behind the slow link: the change, the
// position request, its answer and the redraw each cross it once.
constexpr std::chrono::milliseconds redraw_round_trip{1500};

const std::vector<Scenario> scenarios{
    {.name = "OneRowAtTheEnd", .line = "12+34+56", .resizes = back_and_forth},
    {.name = "OneRowInTheMiddle", .line = "12+34+56", .lefts = 3, .resizes = back_and_forth},
    {.name = "TwoRowsAtTheEnd", .line = two_rows, .resizes = back_and_forth},
    {.name = "TwoRowsInTheMiddle", .line = two_rows, .lefts = 20, .resizes = back_and_forth},
    {.name = "WideCharacters",
     .line = "12+\uff13\uff14\uff15\uff16\uff17\uff18\uff19\uff10\uff11\uff12\uff13\uff14"
             "\uff15\uff16+7",
     .lefts = 5,
     .resizes = back_and_forth},
    {.name = "CombiningMarks",
     .line = "1111111111+e\u0301e\u0301e\u0301+2222222222+33333",
     .lefts = 9,
     .resizes = back_and_forth},
    {.name = "TypingAfterResizes",
     .line = "1111111111+2222222222+3333333333",
     .lefts = 5,
     .resizes = back_and_forth,
     .typed_after = "+99"},
    {.name = "EnterAfterResizes",
     .line = two_rows,
     .lefts = 12,
     .resizes = {{20, 8}, {40, 8}, {14, 8}},
     .entered_before = {"1+2"},
     .entered_after = true},
    {.name = "TwoRowLineNarrowed", .line = two_rows, .resizes = {{20, 8}}},
    {.name = "EarlierLinesStayWhenNarrowed",
     .line = "3*4",
     .resizes = {{20, 8}},
     .entered_before = {"1+2"},
     .rows_that_stay = {"Running ZORVA v4.0.0", "> 1+2", "3"}},
    {.name = "EightColumnsAndBack", .line = two_rows, .resizes = {{8, 8}, {30, 8}}},
    // Down to a window of one row (or the smallest the terminal makes), where not even the
    // cursor's row of the line fits whole, and back: the whole line must come back.
    {.name = "TinyAndBack", .line = two_rows, .lefts = 20, .resizes = {{2, 1}, {30, 8}}},
};

/// Whether the preview is shown under the line, or hidden by Alt-p before the line is typed.
enum class Preview { Shown, Hidden };

void PrintTo(Preview preview, std::ostream* out) {
    *out << (preview == Preview::Hidden ? "preview hidden" : "preview shown");
}

/// A scenario that fails today on one terminal, and what that terminal does that zorva's
/// redraw does not follow yet. The test skips it, with the reason; an entry goes when the
/// renderer follows the terminal.
struct KnownFailure {
    std::string_view scenario;
    TerminalKind terminal;
    Preview preview;
    std::string_view reason;
};

// ZORVA_RUN_KNOWN_FAILURES=1 in the environment runs them all the same, to see which still
// fail.
const std::vector<KnownFailure> known_failures{};

/// The known failure of `scenario` on `terminal`, or null, as when all are to run.
const KnownFailure* known_failure(const Scenario& scenario, TerminalKind terminal,
                                  Preview preview) {
    if (std::getenv("ZORVA_RUN_KNOWN_FAILURES") != nullptr) return nullptr;
    for (const KnownFailure& known : known_failures) {
        if (known.scenario == scenario.name && known.terminal == terminal &&
            known.preview == preview)
            return &known;
    }
    return nullptr;
}

std::vector<std::string> output_lines(const std::string& line) {
    std::istringstream out(run_zorva({line}).out);
    std::vector<std::string> lines;
    for (std::string text; std::getline(out, text);) lines.push_back(text);
    return lines;
}

/// What zorva has written above the prompt of the line being typed: the banner, and each
/// line entered before with its result.
std::string earlier_output(const Scenario& scenario) {
    std::string text = "Running ZORVA v4.0.0\r\nType 'exit' to exit the program.\r\n";
    for (const std::string& line : scenario.entered_before) {
        text += "> " + line + "\r\n";
        for (const std::string& result : output_lines(line)) text += result + "\r\n";
    }
    return text;
}

/// The preview that zorva shows under `line` (the prompt's glyphs first) with the cursor before
/// its glyph `cursor`.
std::string preview_of(const Glyphs& line, std::size_t cursor) {
    std::string text;
    std::size_t byte_cursor = 0;
    for (std::size_t glyph = 2; glyph < line.size(); ++glyph) {
        if (glyph == cursor) byte_cursor = text.size();
        text += line[glyph];
    }
    if (cursor >= line.size()) byte_cursor = text.size();
    const Settings settings;
    const NamedValues names;
    LinePreview preview(settings, names);
    return preview.note(text, byte_cursor);
}

/// Where the note under `line` (the prompt's glyphs first) goes at `columns`, and what it shows.
NoteRow note_under(const Glyphs& line, const std::string& note, int columns) {
    std::string text;
    for (const std::string& glyph : line) text += glyph;
    const std::vector<Glyph> glyphs = zorva::glyphs_of(decode_utf8(text), columns);
    NoteRow row{lay_out(glyphs, columns).last_row() + 1,
                note_as_shown(zorva::glyphs_of(decode_utf8(note), columns), columns)};
    for (const Glyph& glyph : zorva::glyphs_of(decode_utf8(row.text), columns))
        row.cells += glyph.width;
    return row;
}

std::string slow_link_path() {
#ifdef ZORVA_SLOW_LINK
    return ZORVA_SLOW_LINK;
#else
    return "";
#endif
}

using ScenarioOn = std::tuple<Scenario, TerminalKind, Link, Preview>;

class RealTerminalTest : public ::testing::TestWithParam<ScenarioOn> {
protected:
    void SetUp() override {
        std::tie(scenario_, kind_, link_, preview_) = GetParam();
        if (const KnownFailure* known = known_failure(scenario_, kind_, preview_))
            GTEST_SKIP() << "fails on " << terminal_name(kind_) << ": " << known->reason;
        if (link_ == Link::Slow &&
            (slow_link_path().empty() || !std::filesystem::exists(slow_link_path())))
            GTEST_SKIP() << "zorva_slow_link is not built";
        line_ = glyphs_of("> " + scenario_.line);
        cursor_ = line_.size() - static_cast<std::size_t>(scenario_.lefts);
        // kitty does not keep a cursor on its cell when it wraps a line again: from an earlier
        // row of the line it lands on the last. So there the reference's cursor stays at the
        // end, where it marks the line all the same.
        reference_cursor_ = kind_ == TerminalKind::Kitty ? line_.size() : cursor_;
        try {
            reference_ = RealTerminal::start(kind_, reference_command(), start_size);
            zorva_ = RealTerminal::start(kind_, zorva_command(), start_size);
        } catch (const TerminalUnavailable& why) {
            GTEST_SKIP() << terminal_name(kind_) << ": " << why.what();
        }
    }

    std::vector<std::string> reference_command() const {
        const std::string text = earlier_output(scenario_) + "> " + scenario_.line +
                                 cursor_moves_back({line_}, reference_cursor_, start_size.columns);
        return {"env", "LANG=C.UTF-8", "sh", "-c", "printf '%s' \"$1\"; exec sleep 1000", "sh",
                text};
    }
    std::vector<std::string> zorva_command() const {
        std::vector<std::string> command{"env", "LANG=C.UTF-8"};
        if (kind_ == TerminalKind::Tmux) command.emplace_back("TERM=xterm-256color");
        if (link_ == Link::Slow) {
            command.push_back(slow_link_path());
            command.push_back(slow_link_delay_ms);
        }
        command.emplace_back(zorva_binary());
        return command;
    }

    milliseconds quiet() const { return milliseconds(link_ == Link::Slow ? 800 : 50); }
    std::chrono::seconds patience() const {
        return std::chrono::seconds(link_ == Link::Slow ? 12 : 3);
    }

    /// zorva's screen once `right` holds for it, or the last one when it never does. Behind a
    /// slow link the terminal's own rewrapping may look right before zorva's redraw arrives,
    /// so there it must still hold once a redraw has had time to come.
    template <typename Right>
    TerminalSnapshot zorva_screen(Right right) {
        const auto deadline = std::chrono::steady_clock::now() + patience();
        TerminalSnapshot shown = zorva_->settled(quiet());
        for (;;) {
            while (!right(shown) && std::chrono::steady_clock::now() < deadline)
                shown = zorva_->settled(quiet());
            if (link_ == Link::Direct || std::chrono::steady_clock::now() >= deadline) return shown;
            std::this_thread::sleep_for(redraw_round_trip);
            shown = zorva_->settled(quiet());
            if (right(shown)) return shown;
        }
    }

    /// Waits until zorva shows its prompt with the cursor after it, so that what is typed
    /// next reaches the line editor and not the terminal's own echo before it starts.
    void wait_for_prompt() {
        const auto deadline = std::chrono::steady_clock::now() + patience() * 2;
        for (;;) {
            const TerminalSnapshot shown = zorva_->settled(quiet());
            const auto row = static_cast<std::size_t>(shown.cursor_row);
            if (row < shown.rows.size() && shown.rows[row] == ">" && shown.cursor_column == 2)
                return;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no prompt from zorva\n"
                                                                  << describe(shown);
        }
    }

    /// Compares zorva's screen with the reference's, `now` standing for the prompt's line and
    /// `note` for the note under it.
    void check(const std::string& step, const std::vector<Glyphs>& now_lines,
               std::size_t now_cursor, const std::string& note = {}) {
        const TerminalSnapshot reference = reference_->settled();
        const int columns = reference.size.columns;
        const WrappedText before = wrap({line_}, reference_cursor_, columns);
        if (!resized_) {
            // As written, before any resize, the terminal wraps the line as the test does.
            const std::vector<std::string> shown_rows = rows_of_line(reference, before);
            std::vector<std::string> own_rows = before.rows;
            for (std::size_t row = 0; row < own_rows.size(); ++row) {
                own_rows[row].erase(own_rows[row].find_last_not_of(' ') + 1);
                if (shown_rows[row] == off_screen) own_rows[row] = off_screen;
            }
            ASSERT_EQ(shown_rows, own_rows) << step << ": the reference wraps the line otherwise\n"
                                            << describe(reference);
        }
        const int prompt_row = prompt_row_of(reference, before);
        const WrappedText now = wrap(now_lines, now_cursor, columns);
        const std::vector<std::string> earlier =
            earlier_output(reference, reference_->history(), prompt_row);
        // A terminal that keeps its rows does not take back those that left its top to make
        // room for the line at a narrower width; nor does xterm.js as VS Code has it, which
        // never wraps the cursor's rows again, so that they stay as tall as they were drawn
        // and the rows above them stay in the history. A program that never redraws keeps
        // them only because its line was cut.
        const bool keeps_line_rows =
            kind_ == TerminalKind::KeepingModel || kind_ == TerminalKind::XtermJs;
        const int least = keeps_line_rows ? std::min(prompt_row, room_for_line_) : prompt_row;
        const NoteRow note_row = note_under(now_lines.back(), note, columns);
        const bool noted = !note_row.text.empty() && note_row.row < reference.size.rows;
        const int rows_taken = static_cast<int>(now.rows.size()) + (noted ? 1 : 0);
        room_for_line_ = std::min(room_for_line_, reference.size.rows - rows_taken);
        // xterm.js with reflowCursorLine can lose a row of the output above a line that never
        // redraws: widened, it takes the cursor up by the rows the line lost, and the line
        // covers the row above. There the output as written, wrapped at the width, is right too.
        const std::vector<std::string> written =
            kind_ == TerminalKind::XtermJsReflowCursor ? earlier_as_written(columns) : earlier;
        const auto right = [&](const TerminalSnapshot& screen) {
            return shows_the_line_below(screen, earlier, least, now, note_row, note_cost_) ||
                   shows_the_line_below(screen, written, least, now, note_row, note_cost_);
        };
        const TerminalSnapshot shown = zorva_screen(right);
        note_cells_shown_ = noted ? note_row.cells : 0;
        EXPECT_TRUE(right(shown)) << step
                                  << ": zorva's screen, then the reference's with the line\n"
                                  << describe(shown)
                                  << describe(expected_screen(reference, prompt_row, now));
        for (const std::string& row : scenario_.rows_that_stay)
            EXPECT_NE(std::find(shown.rows.begin(), shown.rows.end(), row), shown.rows.end())
                << step << ": \"" << row << "\" is gone\n"
                << describe(shown);
    }

    /// The output above the prompt as zorva wrote it, each line wrapped at `columns`.
    std::vector<std::string> earlier_as_written(int columns) const {
        std::vector<Glyphs> lines;
        std::istringstream text(earlier_output(scenario_));
        for (std::string line; std::getline(text, line);) {
            if (line.ends_with('\r')) line.pop_back();
            lines.push_back(glyphs_of(line));
        }
        std::vector<std::string> rows = wrap(lines, 0, columns).rows;
        for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
        return rows;
    }

    void check_line(const std::string& step, const Glyphs& line, std::size_t cursor) {
        check(step, {line}, cursor,
              preview_ == Preview::Hidden ? std::string() : preview_of(line, cursor));
    }

    Scenario scenario_;
    TerminalKind kind_ = TerminalKind::Tmux;
    Link link_ = Link::Direct;
    Preview preview_ = Preview::Shown;
    Glyphs line_;
    std::size_t cursor_ = 0;
    std::size_t reference_cursor_ = 0;
    bool resized_ = false;
    int note_cells_shown_ = 0;     // at the last step
    int note_cost_ = 0;            // rows that the notes rewrapped at resizes may have pushed up
    int room_for_line_ = INT_MAX;  // the fewest rows left above the line at any step
    std::unique_ptr<RealTerminal> reference_;
    std::unique_ptr<RealTerminal> zorva_;
};

/// `size`, or the smallest window that `terminal` makes when that is larger: kitty makes none
/// under two rows or two columns, and stays as it was when asked for one.
CellSize size_on(TerminalKind terminal, CellSize size) {
    if (terminal != TerminalKind::Kitty) return size;
    return {std::max(size.columns, 2), std::max(size.rows, 2)};
}

std::string size_text(CellSize size) {
    return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

TEST_P(RealTerminalTest, ThePromptStaysRightThroughResizes) {
    ASSERT_NO_FATAL_FAILURE(wait_for_prompt());
    for (const std::string& line : scenario_.entered_before) {
        zorva_->type(line + "\r");
        ASSERT_NO_FATAL_FAILURE(wait_for_prompt());
    }
    std::string keys = preview_ == Preview::Hidden ? "\x1bp" + scenario_.line : scenario_.line;
    for (int i = 0; i < scenario_.lefts; ++i) keys += "\x1b[D";
    zorva_->type(keys);
    check_line("as typed at " + size_text(start_size), line_, cursor_);
    for (const CellSize asked : scenario_.resizes) {
        const CellSize size = size_on(kind_, asked);
        reference_->resize(size);
        zorva_->resize(size);
        resized_ = true;
        // The note under the line is wrapped again with it, and its rows push others up.
        note_cost_ += (note_cells_shown_ + size.columns - 1) / size.columns;
        check_line("resized to " + size_text(size), line_, cursor_);
    }
    Glyphs line = line_;
    std::size_t cursor = cursor_;
    if (!scenario_.typed_after.empty()) {
        zorva_->type(scenario_.typed_after);
        const Glyphs typed = glyphs_of(scenario_.typed_after);
        line.insert(line.begin() + static_cast<std::ptrdiff_t>(cursor), typed.begin(), typed.end());
        cursor += typed.size();
        check_line("typed " + scenario_.typed_after + " after the resizes", line, cursor);
    }
    if (scenario_.entered_after) {
        zorva_->type("\r");
        std::vector<Glyphs> lines{line};
        const std::string text = scenario_.line;
        for (const std::string& result : output_lines(text)) lines.push_back(glyphs_of(result));
        lines.push_back(glyphs_of("> "));
        check("entered after the resizes", lines, 2);
    }
}

std::string test_name(const ::testing::TestParamInfo<ScenarioOn>& info) {
    const auto& [scenario, kind, link, preview] = info.param;
    return scenario.name + "_" + std::string(terminal_name(kind)) +
           (preview == Preview::Hidden ? "_preview_hidden" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Direct, RealTerminalTest,
    ::testing::Combine(::testing::ValuesIn(scenarios),
                       ::testing::Values(TerminalKind::Tmux, TerminalKind::Kitty, TerminalKind::Vte,
                                         TerminalKind::XtermJs, TerminalKind::XtermJsReflowCursor,
                                         TerminalKind::RewrappingModel, TerminalKind::KeepingModel),
                       ::testing::Values(Link::Direct),
                       ::testing::Values(Preview::Shown, Preview::Hidden)),
    test_name);

// The same through a link that delays every byte and window change, as a remote login does:
// zorva must still end on the right screen once everything has arrived.
// Each resize there takes a few round trips, so a few scenarios stand for the rest.
std::vector<Scenario> slow_link_scenarios() {
    std::vector<Scenario> chosen;
    for (const Scenario& scenario : scenarios) {
        for (const char* name : {"TwoRowsInTheMiddle", "TypingAfterResizes", "EnterAfterResizes",
                                 "EarlierLinesStayWhenNarrowed"}) {
            if (scenario.name == name) chosen.push_back(scenario);
        }
    }
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(
    SlowLink, RealTerminalTest,
    ::testing::Combine(::testing::ValuesIn(slow_link_scenarios()),
                       ::testing::Values(TerminalKind::Tmux, TerminalKind::Kitty, TerminalKind::Vte,
                                         TerminalKind::XtermJs, TerminalKind::XtermJsReflowCursor),
                       ::testing::Values(Link::Slow),
                       ::testing::Values(Preview::Shown, Preview::Hidden)),
    test_name);

// A paste of lines on a real terminal: each line is evaluated at its prompt, and the text after
// the last line break stays at the prompt as it was pasted, a control byte included. tmux marks
// the paste only when zorva has asked for it; unmarked, the Ctrl-A would move the cursor.
class RealTerminalPasteTest : public ::testing::TestWithParam<TerminalKind> {};

/// The prompt's row after the paste, and the cursor's column there. VTE pastes a control
/// character as its picture (U+2401 for Ctrl-A), which zorva keeps as it is; the others send
/// the byte, which zorva shows as ^A.
std::pair<std::string, int> pasted_at_prompt(TerminalKind kind) {
    switch (kind) {
        case TerminalKind::Vte: return {"> 7\u2401", 4};
        case TerminalKind::Tmux:
        case TerminalKind::Kitty:
        case TerminalKind::XtermJs:
        case TerminalKind::XtermJsReflowCursor:
        case TerminalKind::RewrappingModel:
        case TerminalKind::KeepingModel: return {"> 7^A", 5};
    }
    return {};
}

TEST_P(RealTerminalPasteTest, PastedLinesAreEvaluatedEachAtItsPrompt) {
    const CellSize size{60, 10};
    std::unique_ptr<RealTerminal> zorva;
    try {
        zorva = RealTerminal::start(GetParam(), {"env", "LANG=C.UTF-8", zorva_binary()}, size);
    } catch (const TerminalUnavailable& why) {
        GTEST_SKIP() << terminal_name(GetParam()) << ": " << why.what();
    }
    const std::pair<std::string, int> pasted = pasted_at_prompt(GetParam());
    const int column = pasted.second;
    const std::vector<std::string> rows = {"Running ZORVA v4.0.0",
                                           "Type 'exit' to exit the program.",
                                           "> 1+1",
                                           "2",
                                           "> 2*3",
                                           "6",
                                           pasted.first};
    const auto shows_the_paste = [&rows, column](const TerminalSnapshot& shown) {
        return std::equal(rows.begin(), rows.end(), shown.rows.begin()) && shown.cursor_row == 6 &&
               shown.cursor_column == column;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    TerminalSnapshot shown = zorva->settled();
    while (shown.rows.size() < 3 || shown.rows[2] != ">") {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no prompt\n" << describe(shown);
        shown = zorva->settled();
    }
    zorva->paste("1+1\n2*3\n7\x01");
    while (!shows_the_paste(shown) && std::chrono::steady_clock::now() < deadline)
        shown = zorva->settled();
    EXPECT_TRUE(shows_the_paste(shown)) << describe(shown);
}

INSTANTIATE_TEST_SUITE_P(Direct, RealTerminalPasteTest,
                         ::testing::Values(TerminalKind::Tmux, TerminalKind::Kitty,
                                           TerminalKind::Vte, TerminalKind::XtermJs,
                                           TerminalKind::XtermJsReflowCursor),
                         [](const ::testing::TestParamInfo<TerminalKind>& info) {
                             return std::string(terminal_name(info.param));
                         });

// The preview on a real terminal: under the line at the window's bottom
// (the screen scrolls for it), through a resize, after Ctrl-L, and none under a line taller
// than the window.
class RealTerminalPreviewTest : public ::testing::TestWithParam<TerminalKind> {
protected:
    /// Waits until the terminal shows what `right` wants; the screen shown last.
    template <typename Right>
    TerminalSnapshot wait_until(Right right) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        TerminalSnapshot shown = zorva_->settled();
        while (!right(shown) && std::chrono::steady_clock::now() < deadline)
            shown = zorva_->settled();
        return shown;
    }

    /// Whether the cursor's row and the rows under it show `rows`, the cursor in `column`.
    static bool shows_at_cursor(const TerminalSnapshot& shown, const std::vector<std::string>& rows,
                                int column) {
        const auto row = static_cast<std::size_t>(shown.cursor_row);
        if (shown.cursor_column != column || row + rows.size() > shown.rows.size()) return false;
        return std::equal(rows.begin(), rows.end(), shown.rows.begin() + static_cast<long>(row));
    }

    std::unique_ptr<RealTerminal> zorva_;
};

TEST_P(RealTerminalPreviewTest, ThePreviewRowStaysUnderTheLine) {
    try {
        zorva_ = RealTerminal::start(GetParam(), {"env", "LANG=C.UTF-8", zorva_binary()}, {40, 6});
    } catch (const TerminalUnavailable& why) {
        GTEST_SKIP() << terminal_name(GetParam()) << ": " << why.what();
    }
    TerminalSnapshot shown = wait_until([](const TerminalSnapshot& s) {
        return s.rows.size() > 2 && s.rows[2] == ">" && s.cursor_column == 2;
    });
    ASSERT_EQ(shown.cursor_row, 2) << describe(shown);
    // Down to the window's bottom row.
    zorva_->type("1\r2\r");
    shown = wait_until([](const TerminalSnapshot& s) { return s.cursor_row == 5; });
    zorva_->type("2*(3+4)");
    shown = wait_until([](const TerminalSnapshot& s) {
        return shows_at_cursor(s, {"> 2*(3+4)", "14"}, 9) && s.cursor_row == 4;
    });
    EXPECT_TRUE(shows_at_cursor(shown, {"> 2*(3+4)", "14"}, 9) && shown.cursor_row == 4)
        << "at the bottom row\n"
        << describe(shown);
    EXPECT_EQ(shown.rows[3], "2") << describe(shown);
    zorva_->resize({30, 6});
    shown = wait_until([](const TerminalSnapshot& s) {
        return shows_at_cursor(s, {"> 2*(3+4)", "14"}, 9);
    });
    EXPECT_TRUE(shows_at_cursor(shown, {"> 2*(3+4)", "14"}, 9)) << "narrowed\n" << describe(shown);
    zorva_->type("\x0c");
    shown = wait_until([](const TerminalSnapshot& s) {
        return s.cursor_row == 0 && shows_at_cursor(s, {"> 2*(3+4)", "14"}, 9);
    });
    EXPECT_TRUE(shown.cursor_row == 0 && shows_at_cursor(shown, {"> 2*(3+4)", "14"}, 9))
        << "after Ctrl-L\n"
        << describe(shown);
    // 199 characters and the prompt take 7 rows of 30: more than the window, so no note.
    std::string sum = "1";
    for (int n = 0; n < 99; ++n) sum += "+1";
    zorva_->type("\x15" + sum);
    shown = wait_until(
        [](const TerminalSnapshot& s) { return s.cursor_row == 5 && s.cursor_column == 21; });
    EXPECT_TRUE(shown.cursor_row == 5 && shown.cursor_column == 21) << describe(shown);
    EXPECT_EQ(std::count(shown.rows.begin(), shown.rows.end(), "100"), 0) << describe(shown);
    zorva_->type("\r");
    shown = wait_until([](const TerminalSnapshot& s) {
        return s.rows.size() > 5 && s.rows[4] == "100" && s.rows[5] == ">";
    });
    EXPECT_TRUE(shown.rows[4] == "100" && shown.rows[5] == ">") << "entered\n" << describe(shown);
}

INSTANTIATE_TEST_SUITE_P(Direct, RealTerminalPreviewTest,
                         ::testing::Values(TerminalKind::Tmux, TerminalKind::Kitty,
                                           TerminalKind::Vte, TerminalKind::XtermJs,
                                           TerminalKind::XtermJsReflowCursor,
                                           TerminalKind::RewrappingModel,
                                           TerminalKind::KeepingModel),
                         [](const ::testing::TestParamInfo<TerminalKind>& info) {
                             return std::string(terminal_name(info.param));
                         });

}  // namespace
}  // namespace zorva::testing
