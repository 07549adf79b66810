// SPDX-License-Identifier: MIT
#include "reference_screen.h"

#include <algorithm>

namespace zorva::testing {
namespace {

char32_t first_code_point(std::string_view glyph) {
    // glyph must not be empty. The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for 2, 3
    // or 4 bytes. For "\xe4\xb8\xad" this gives 0x04, then 0x138, then 0x4e2d.
    const auto lead = static_cast<unsigned char>(glyph[0]);
    if (lead < 0x80) return lead;
    const int length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    char32_t value = lead & (0x7f >> length);
    // The loop stops at the glyph's end, so a cut-off sequence decodes only the bytes present.
    for (int i = 1; i < length && i < static_cast<int>(glyph.size()); ++i)
        value = (value << 6) | (static_cast<unsigned char>(glyph[i]) & 0x3f);
    return value;
}

std::size_t code_point_length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
}

// Only the combining diacritical marks block counts as a mark.
bool is_mark(char32_t c) { return c >= 0x300 && c <= 0x36f; }

int width_of(std::string_view glyph) {
    const char32_t c = first_code_point(glyph);
    // CJK unified ideographs and fullwidth forms take two columns. Everything else takes one, and
    // marks are never measured alone.
    const bool wide = (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xff01 && c <= 0xff60);
    return wide ? 2 : 1;
}

}  // namespace

Glyphs glyphs_of(std::string_view text) {
    Glyphs glyphs;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = code_point_length(static_cast<unsigned char>(text[at]));
        const std::string_view code_point = text.substr(at, length);
        // A mark joins the glyph before it. A mark at the start of the text becomes a glyph of its
        // own.
        if (is_mark(first_code_point(code_point)) && !glyphs.empty()) {
            glyphs.back() += code_point;
        } else {
            glyphs.emplace_back(code_point);
        }
        at += length;
    }
    return glyphs;
}

WrappedText wrap(const std::vector<Glyphs>& lines, std::size_t cursor_glyph, int columns) {
    WrappedText wrapped;
    int column = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        wrapped.rows.emplace_back();
        column = 0;
        const bool last = line + 1 == lines.size();
        for (std::size_t glyph = 0; glyph < lines[line].size(); ++glyph) {
            const int width = width_of(lines[line][glyph]);
            // A glyph that would pass the last column starts a new row before the cursor is
            // placed. The cursor therefore lands on the row where the glyph is drawn.
            if (column + width > columns) {
                wrapped.rows.emplace_back();
                column = 0;
            }
            if (last && glyph == cursor_glyph) {
                wrapped.cursor_row = static_cast<int>(wrapped.rows.size()) - 1;
                wrapped.cursor_column = column;
            }
            wrapped.rows.back() += lines[line][glyph];
            column += width;
        }
    }
    // lines must not be empty. After the last glyph, column is that of the last line's end. For
    // example, with "> 12345678" at 10 columns, column is 10, so the cursor goes to (1, 0).
    if (cursor_glyph >= lines.back().size()) {
        // After the last glyph: on the next row when the line fills its last one.
        if (column == columns) {
            wrapped.rows.emplace_back();
            column = 0;
        }
        wrapped.cursor_row = static_cast<int>(wrapped.rows.size()) - 1;
        wrapped.cursor_column = column;
    }
    return wrapped;
}

std::string cursor_moves_back(const std::vector<Glyphs>& lines, std::size_t cursor_glyph,
                              int columns) {
    const WrappedText at_end = wrap(lines, lines.back().size(), columns);
    const WrappedText target = wrap(lines, cursor_glyph, columns);
    std::string moves;
    // The target is never below the end, so only upward moves are needed. A column difference
    // moves right or left. For example, an end at (1, 3) and a target at (0, 5) give
    // "\x1b[1A\x1b[2C".
    const int up = at_end.cursor_row - target.cursor_row;
    const int right = target.cursor_column - at_end.cursor_column;
    if (up > 0) moves += "\x1b[" + std::to_string(up) + "A";
    if (right > 0) moves += "\x1b[" + std::to_string(right) + "C";
    if (right < 0) moves += "\x1b[" + std::to_string(-right) + "D";
    return moves;
}

int prompt_row_of(const TerminalSnapshot& reference, const WrappedText& before) {
    const int computed = reference.cursor_row - before.cursor_row;
    const auto starts_prompt = [&](int row) {
        return row >= 0 && row < static_cast<int>(reference.rows.size()) &&
               reference.rows[static_cast<std::size_t>(row)].starts_with(">");
    };
    // The row computed from the test's own wrapping is kept when it shows the prompt. Otherwise
    // the nearest row at or above the cursor that starts with '>' is taken, and the search starts
    // inside the window.
    if (starts_prompt(computed)) return computed;
    for (int row = std::min(reference.cursor_row, static_cast<int>(reference.rows.size()) - 1);
         row >= 0; --row) {
        if (starts_prompt(row)) return row;
    }
    return computed;
}

TerminalSnapshot expected_screen(const TerminalSnapshot& reference, int prompt_row,
                                 const WrappedText& now) {
    // The prompt's row may be above the top, in the scrollback, when the line is taller than
    // the window; only what is on the screen is compared.
    TerminalSnapshot expected;
    expected.size = reference.size;
    // The reference's rows above the prompt are kept. Rows of now that would fall above the top
    // are skipped.
    expected.rows.assign(reference.rows.begin(), reference.rows.begin() + std::max(0, prompt_row));
    for (std::size_t row = 0; row < now.rows.size(); ++row)
        if (prompt_row + static_cast<int>(row) >= 0) expected.rows.push_back(now.rows[row]);
    expected.cursor_row = prompt_row + now.cursor_row;
    expected.cursor_column = now.cursor_column;
    const int excess = static_cast<int>(expected.rows.size()) - expected.size.rows;
    // When there are more rows than the window has, the screen scrolls up. For example, 5 rows,
    // prompt_row 3 and 3 rows of now make 6, so one row goes and the cursor row drops by 1.
    if (excess > 0) {
        expected.rows.erase(expected.rows.begin(), expected.rows.begin() + excess);
        expected.cursor_row -= excess;
    }
    expected.rows.resize(static_cast<std::size_t>(expected.size.rows));
    // On an all-blank row find_last_not_of gives npos, and npos + 1 is 0, so the row becomes
    // empty.
    for (std::string& row : expected.rows) row.erase(row.find_last_not_of(' ') + 1);
    return expected;
}

std::vector<std::string> earlier_output(const TerminalSnapshot& reference,
                                        std::vector<std::string> history, int prompt_row) {
    // The clamp keeps the count within the window: a negative prompt_row adds no rows.
    history.insert(history.end(), reference.rows.begin(),
                   reference.rows.begin() + std::clamp(prompt_row, 0, reference.size.rows));
    // A prompt above the window's top leaves rows of the line in the history.
    if (prompt_row < 0) {
        // The last -prompt_row rows of history are rows of the line that scrolled off, not output.
        // The min keeps the size from going below zero.
        history.resize(history.size() -
                       std::min(history.size(), static_cast<std::size_t>(-prompt_row)));
    }
    return history;
}

namespace {

/// `rows` joined, without the blanks that a wrap at another width may have cut off.
std::string joined_without_blanks(std::vector<std::string>::const_iterator first,
                                  std::vector<std::string>::const_iterator last) {
    std::string text;
    for (; first != last; ++first) {
        for (const char c : *first)
            if (c != ' ') text += c;
    }
    return text;
}

}  // namespace

bool shows_the_line_below(const TerminalSnapshot& shown, const std::vector<std::string>& earlier,
                          int least, const WrappedText& now, const NoteRow& note, int note_cost) {
    const int prompt_row = shown.cursor_row - now.cursor_row;
    const int line_rows = static_cast<int>(now.rows.size());
    // The cursor column must match exactly; the row only fixes where the prompt stands.
    if (shown.cursor_column != now.cursor_column) return false;
    // The note takes a row of its own under the line, when it shows.
    const bool noted = !note.text.empty() && note.row < shown.size.rows;
    const int rows_taken = noted ? std::max(line_rows, note.row + 1) : line_rows;
    // At least least - note_cost rows of earlier output must show above the prompt, unless the
    // window lacks room. For example, 5 rows, a 2-row line and least 4 give min(4, 3) = 3.
    if (prompt_row < std::min(least - note_cost, shown.size.rows - rows_taken)) return false;
    // The prompt cannot stand lower than the earlier output can fill, which also keeps the index
    // into earlier in range.
    if (prompt_row > static_cast<int>(earlier.size())) return false;
    if (note_cost > 0 && prompt_row > 0) {
        const std::string above =
            joined_without_blanks(shown.rows.begin(), shown.rows.begin() + prompt_row);
        const std::string before = joined_without_blanks(earlier.begin(), earlier.end());
        // With note_cost, the rows above the prompt need only be the end of the earlier output
        // with spaces dropped, and the row-by-row check skips them.
        if (!before.ends_with(above)) return false;
    }
    for (int row = 0; row < shown.size.rows; ++row) {
        const int in_line = row - prompt_row;
        std::string want;
        if (in_line < 0) {
            if (note_cost > 0) continue;
            // in_line -1 takes the last earlier row, -2 the one before it.
            want = earlier[earlier.size() - static_cast<std::size_t>(-in_line)];
        } else if (in_line < line_rows) {
            want = now.rows[static_cast<std::size_t>(in_line)];
            want.erase(want.find_last_not_of(' ') + 1);
        }
        // The note is checked only when the prompt's row is inside the window.
        if (noted && prompt_row >= 0 && in_line == note.row) {
            want = note.text;
            want.erase(want.find_last_not_of(' ') + 1);
        }
        if (shown.rows[static_cast<std::size_t>(row)] != want) return false;
    }
    return true;
}

std::vector<std::string> rows_of_line(const TerminalSnapshot& reference,
                                      const WrappedText& before) {
    const int prompt_row = reference.cursor_row - before.cursor_row;
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < before.rows.size(); ++row) {
        const int at = prompt_row + static_cast<int>(row);
        // Rows of the line outside the reference's window get off_screen.
        rows.push_back(at >= 0 && at < static_cast<int>(reference.rows.size())
                           ? reference.rows[static_cast<std::size_t>(at)]
                           : off_screen);
    }
    return rows;
}

}  // namespace zorva::testing
