// SPDX-License-Identifier: MIT
// The note under the line being typed, on the costliest lines of a given length: it is
// computed at every redraw of the prompt, so its bound on the line's length is set from these.

#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cli/line_preview.h"
#include "cli/matching_brackets.h"
#include "cli/settings.h"
#include "engine/constants.h"
#include "engine/named_values.h"

namespace {

using namespace zorva;

struct Shape {
    const char* label;
    std::string first;     // begins the line
    std::string repeated;  // repeated until the line is as long as asked
    std::string last;      // ends it
    // Nests each repetition in brackets closed at the end, with the cursor just inside the
    // outermost, where the part around it is nearly the whole line.
    bool nested = false;
};

// Each shape puts as much work as it can into each byte of the line.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> table = {
        {"sum", "1", "+1", ""},
        {"factorials", "0", "+170!", ""},
        {"nested brackets", "", "(", "1", true},
        {"nested sums", "", "1+(", "1", true},
        {"closed brackets", "", "((1))+", "1"},
        {"functions", "", "sqrt(", "2", true},
        {"trigonometry", "0", "+asin.5", ""},
        {"powers", "2", "^1.1", ""},
        {"undefined names", "x", "+x", ""},
        {"long names", "", "a", ""},
        {"statements", "1", ";1", ""},
        {"definitions", "", "a=1;", "a"},
        {"spaced digits", "1", " 1", ""},
        {"divisions by zero", "0", "/0", ""},
        {"part around the cursor", "(1", "+1", ")"},
    };
    return table;
}

std::string line_of(const Shape& shape, std::size_t length) {
    std::string line = shape.first;
    std::size_t repetitions = 0;
    const std::size_t closing = shape.nested ? 1 : 0;
    while (line.size() + (repetitions + 1) * closing + shape.repeated.size() + shape.last.size() <=
           length) {
        line += shape.repeated;
        ++repetitions;
    }
    return line + shape.last + std::string(repetitions * closing, ')');
}

void preview(benchmark::State& state, const Settings& settings) {
    const Shape& shape = shapes()[static_cast<std::size_t>(state.range(0))];
    const std::string line = line_of(shape, static_cast<std::size_t>(state.range(1)));
    NamedValues names;
    define_constants(names);
    LinePreview preview(settings, names);
    // Inside the outermost brackets when there are any, after the whole line otherwise.
    const std::size_t cursor = line.back() == ')' ? line.size() - 1 : line.size();
    for (auto _ : state) benchmark::DoNotOptimize(preview.note(line, cursor));
    state.SetLabel(shape.label);
}

void BM_Note(benchmark::State& state) { preview(state, Settings{}); }

// Every option that adds work to a statement or its result.
void BM_NoteWithEveryOption(benchmark::State& state) {
    Settings settings;
    settings.evaluation.precision = 3;
    settings.evaluation.round_digits = 2;
    settings.evaluation.degrees = true;
    settings.format = "%.3f";
    settings.thousands = true;
    preview(state, settings);
}

void each_shape(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t shape = 0; shape < static_cast<std::int64_t>(shapes().size()); ++shape) {
        // Longer lines have no note, and cost nothing.
        const auto longest = static_cast<std::int64_t>(LinePreview::longest_line);
        for (const std::int64_t length : {std::int64_t{100}, longest}) {
            benchmark->Args({shape, length});
        }
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

// The partner of a bracket at the far end of the line: the longest scan there is.
void BM_MatchingBrackets(benchmark::State& state) {
    const std::string line = "(" + std::string(static_cast<std::size_t>(state.range(0)), '1') + ")";
    for (auto _ : state) benchmark::DoNotOptimize(matching_brackets(line, 0));
}

BENCHMARK(BM_Note)->Apply(each_shape);
BENCHMARK(BM_MatchingBrackets)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoteWithEveryOption)->Apply(each_shape);

}  // namespace
