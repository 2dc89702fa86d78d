// The command parser's cost. A command file of 100,000 mixed lines (explicitly parsed words,
// words found through the command table, option keywords, comments and a few unknown words,
// as a generated or hand-written command file holds them) is parsed line by line into one
// reused record, as the command-file runner does. Two floors over the same lines: its peer,
// the word splitter alone (no command recognised, no argument read), and the machine's limit,
// reading the bytes once. The table walk that finds the words which are not parsed
// explicitly is timed alone over the same lines' words, as a share of the whole parse.
// After the benchmarks the best times are printed with their ratios; the parse must reach
// 500,000 lines per second on one core. Run by hand:
//   taskset -c 2 build/bench/bench_viewer_command_parser [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_table.h"
#include "parsers/base/interactive_parser.h"

namespace
{

constexpr std::size_t lineCount = 100000;

struct cCommandFile
{
    std::vector<std::string> lines;
    // The command words of the lines that the parser looks up in the command table.
    std::vector<std::string> walkedWords;
};

// Lines of a command file, their numbers and names varied: N a real, I an integer, W a word.
const cCommandFile& commandFile()
{
    static const cCommandFile file = [] {
        struct cTemplate
        {
            const char* text;
            // Its word is found through the command table (or found nowhere).
            bool walked;
        };
        const cTemplate templates[] = {
            {"add_curve_to_plot run_I v(outW) \"Plot I\" 0", false},
            {"zoom \"Plot I\" N N", false},
            {"zoom \"Plot I\" I% I%", false},
            {"set_curve_style run_I v(W) \"solid line\" crosses 2 I I I", false},
            {"open_file /data/simulation/run_I.raw", false},
            {"add_plot \"Plot I\" analog 1 0", false},
            {"set_cursor \"Plot I\" N", false},
            {"highlight_curve run_I i(vW) 1", false},
            {"set_option use_white_background 1", false},
            {"set_option complex_curve_representation magnitude", false},
            {"set_option export_precision I", false},
            {"wait N", false},
            {"get_status", false},
            {"# check the W corner at N V", false},
            {"add_curve_to_plot_by_name \"Plot I\" run_I v(W) 0", true},
            {"highlight_curve_in_plot_by_index \"Plot I\" run_I I 1", true},
            {"set_x_axis_label \"Plot I\" \"time in W\"", true},
            {"colorize_curve_by_index run_I I I N N", true},
            {"add_curve_annotation_to_plot \"Plot I\" run_I v(W) arrow \"W\" N N", true},
            {"set_3d_rotation \"Plot I\" N N N", true},
            {"zoom_fit", true},
            {"show_logger_message I \"W done\"", true},
            {"define_sliding_plot_window \"Plot I\" N N", true},
            {"set_flag_is_top_window 1", true},
            {"frobnicate_W I", true},
        };
        std::mt19937 random(11);
        cCommandFile result;
        result.lines.reserve(lineCount);
        while (result.lines.size() < lineCount) {
            const cTemplate& chosen = templates[random() % std::size(templates)];
            std::string text = chosen.text;
            for (std::size_t at; (at = text.find_first_of("NIW")) != std::string::npos;) {
                std::string replacement;
                if (text[at] == 'N') {
                    char number[32];
                    std::snprintf(number, sizeof number, "%.6g",
                                  (1.0 + random() % 1000) * 1e-3 * (1 + random() % 100));
                    replacement = number;
                } else if (text[at] == 'I') {
                    replacement = std::to_string(random() % 256);
                } else {
                    replacement = std::string("n") + static_cast<char>('a' + random() % 26) +
                                  std::to_string(random() % 100);
                }
                text.replace(at, 1, replacement);
            }
            if (chosen.walked)
                result.walkedWords.push_back(text.substr(0, text.find(' ')));
            result.lines.push_back(std::move(text));
        }
        return result;
    }();
    return file;
}

const std::vector<std::string>& commandLines()
{
    return commandFile().lines;
}

// Best wall seconds per case.
enum eCase
{
    parse_case,
    split_case,
    read_case,
    walk_case,
    case_count
};
double best[case_count] = {
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

void setLinesProcessed(benchmark::State& state)
{
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(lineCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParseCommandFile(benchmark::State& state)
{
    wxZovuDiridadaCommand command;
    qv3::cQvLogger logger;
    std::size_t parsed = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[parse_case]);
        for (const std::string& line : commandLines())
            parsed += command.parseCommandString(line, logger);
    }
    benchmark::DoNotOptimize(parsed);
    setLinesProcessed(state);
}
BENCHMARK(BM_ParseCommandFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the same lines split into words only.
void BM_SplitWords(benchmark::State& state)
{
    qv3::cInteractiveParser splitter;
    std::size_t words = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[split_case]);
        for (const std::string& line : commandLines()) {
            std::string text = line;
            std::string rest;
            static_cast<void>(splitter.parse(text, rest));
            words += splitter.tokens.size();
        }
    }
    benchmark::DoNotOptimize(words);
    setLinesProcessed(state);
}
BENCHMARK(BM_SplitWords)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's limit: the bytes read once.
void BM_ReadBytes(benchmark::State& state)
{
    std::size_t found = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[read_case]);
        found += benchSupport::readBytesOnce(commandLines());
    }
    benchmark::DoNotOptimize(found);
    setLinesProcessed(state);
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table walk alone, for the command word of every line that is not parsed explicitly
// (the parse walks for exactly these lines).
void BM_TableWalk(benchmark::State& state)
{
    const std::vector<std::string>& words = commandFile().walkedWords;
    std::size_t found = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[walk_case]);
        for (const std::string& word : words)
            found += zovuDiridadaCommandTable::findCommand(word);
    }
    benchmark::DoNotOptimize(found);
    state.counters["walked_lines"] = static_cast<double>(words.size());
}
BENCHMARK(BM_TableWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const double lines = static_cast<double>(lineCount);
    if (benchSupport::measured(best[parse_case]) && benchSupport::measured(best[split_case]) &&
        benchSupport::measured(best[read_case]))
        std::printf("command file of %.0f lines: %.0f lines/s (at least 500000), %.2f of the "
                    "splitter alone (%.0f lines/s), %.4f of reading the bytes (%.0f lines/s)\n",
                    lines, lines / best[parse_case], best[split_case] / best[parse_case],
                    lines / best[split_case], best[read_case] / best[parse_case],
                    lines / best[read_case]);
    if (benchSupport::measured(best[parse_case]) && benchSupport::measured(best[walk_case]))
        std::printf("table walk for the words not parsed explicitly: %.1f %% of the parse\n",
                    100.0 * best[walk_case] / best[parse_case]);
    return 0;
}
