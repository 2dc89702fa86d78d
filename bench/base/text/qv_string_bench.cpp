// Throughput of cQvString::toDouble and the splitters on a few MB of generated text,
// next to strtod and std::from_chars on the same data. Run by hand:
//   build/bench/bench_qv_string
#include "base/text/qv_string.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using qv3::cQvString;

namespace
{

constexpr int rows = 50000;
constexpr int columns = 8;

// Numbers as a waveform export writes them: %.17g and %.6e, eight per line.
const std::vector<cQvString>& numberTexts()
{
    static const std::vector<cQvString> texts = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> value(-1e3, 1e3);
        std::vector<cQvString> result;
        result.reserve(rows * columns);
        char buffer[40];
        for (int i = 0; i < rows * columns; ++i) {
            std::snprintf(buffer, sizeof(buffer), (i % 2) ? "%.6e" : "%.17g", value(random));
            result.emplace_back(buffer);
        }
        return result;
    }();
    return texts;
}

size_t totalBytes(const std::vector<cQvString>& texts)
{
    size_t bytes = 0;
    for (const cQvString& text : texts)
        bytes += text.size();
    return bytes;
}

// The same numbers as one CSV text (about 8 MB).
const cQvString& csvText()
{
    static const cQvString text = [] {
        cQvString result;
        const auto& numbers = numberTexts();
        for (size_t i = 0; i < numbers.size(); ++i) {
            result += numbers[i];
            result += ((i + 1) % columns == 0) ? "\n" : ", ";
        }
        return result;
    }();
    return text;
}

void BM_ToDouble_QvString(benchmark::State& state)
{
    const auto& texts = numberTexts();
    for (auto _ : state) {
        double sum = 0.0;
        for (const cQvString& text : texts) {
            double value = 0.0;
            sum += text.toDouble(value) ? value : 0.0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(texts)));
}
BENCHMARK(BM_ToDouble_QvString);

void BM_ToDouble_Strtod(benchmark::State& state)
{
    const auto& texts = numberTexts();
    for (auto _ : state) {
        double sum = 0.0;
        for (const cQvString& text : texts) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str() + text.size())
                sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(texts)));
}
BENCHMARK(BM_ToDouble_Strtod);

void BM_ToDouble_FromChars(benchmark::State& state)
{
    const auto& texts = numberTexts();
    for (auto _ : state) {
        double sum = 0.0;
        for (const cQvString& text : texts) {
            double value = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(texts)));
}
BENCHMARK(BM_ToDouble_FromChars);

void BM_ToInt64_QvString(benchmark::State& state)
{
    std::vector<cQvString> texts;
    for (int i = 0; i < rows * columns; ++i)
        texts.emplace_back(std::to_string(i * 7919LL - 1000000LL));
    for (auto _ : state) {
        long long sum = 0;
        for (const cQvString& text : texts) {
            long long value = 0;
            sum += text.toInt64(value) ? value : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(texts)));
}
BENCHMARK(BM_ToInt64_QvString);

void BM_ToInt64_Strtoll(benchmark::State& state)
{
    std::vector<cQvString> texts;
    for (int i = 0; i < rows * columns; ++i)
        texts.emplace_back(std::to_string(i * 7919LL - 1000000LL));
    for (auto _ : state) {
        long long sum = 0;
        for (const cQvString& text : texts)
            sum += std::strtoll(text.c_str(), nullptr, 10);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(texts)));
}
BENCHMARK(BM_ToInt64_Strtoll);

// Lines, then fields at one separator, then numbers: how a table is read.
void BM_SplitAndToDouble(benchmark::State& state)
{
    const cQvString& text = csvText();
    std::vector<cQvString> lines;
    std::vector<cQvString> fields;
    for (auto _ : state) {
        double sum = 0.0;
        text.splitString(lines, '\n', false);
        for (const cQvString& line : lines) {
            line.splitString(fields, ',', true);
            for (const cQvString& field : fields) {
                double value = 0.0;
                sum += field.toDouble(value) ? value : 0.0;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitAndToDouble);

// The C library's way through the same text: strtod walking the buffer.
void BM_StrtodWalk(benchmark::State& state)
{
    const cQvString& text = csvText();
    for (auto _ : state) {
        double sum = 0.0;
        const char* position = text.c_str();
        const char* const end = position + text.size();
        while (position < end) {
            char* stop = nullptr;
            sum += std::strtod(position, &stop);
            if (stop == position)
                ++position;
            else
                position = stop;
            while (position < end && (*position == ',' || *position == ' ' || *position == '\n'))
                ++position;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrtodWalk);

template <typename Split>
void runSplitter(benchmark::State& state, Split split)
{
    const cQvString& text = csvText();
    std::vector<cQvString> tokens;
    for (auto _ : state) {
        split(text, tokens);
        benchmark::DoNotOptimize(tokens.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["tokens"] = static_cast<double>(tokens.size());
}

void BM_SplitString(benchmark::State& state)
{
    runSplitter(state, [](const cQvString& text, std::vector<cQvString>& tokens) {
        text.splitString(tokens, ',', false);
    });
}
BENCHMARK(BM_SplitString);

void BM_SplitStringTrimmed(benchmark::State& state)
{
    runSplitter(state, [](const cQvString& text, std::vector<cQvString>& tokens) {
        text.splitString(tokens, ',', true);
    });
}
BENCHMARK(BM_SplitStringTrimmed);

void BM_SplitStringIsAnyOf(benchmark::State& state)
{
    runSplitter(state, [](const cQvString& text, std::vector<cQvString>& tokens) {
        text.splitStringIsAnyOf(tokens, ",\n");
    });
}
BENCHMARK(BM_SplitStringIsAnyOf);

void BM_SplitStringToWords(benchmark::State& state)
{
    runSplitter(state, [](const cQvString& text, std::vector<cQvString>& tokens) {
        text.splitStringToWords(tokens);
    });
}
BENCHMARK(BM_SplitStringToWords);

void BM_SplitStringWithQuotes(benchmark::State& state)
{
    runSplitter(state, [](const cQvString& text, std::vector<cQvString>& tokens) {
        text.splitStringWithQuotes(tokens);
    });
}
BENCHMARK(BM_SplitStringWithQuotes);

}  // namespace

BENCHMARK_MAIN();
