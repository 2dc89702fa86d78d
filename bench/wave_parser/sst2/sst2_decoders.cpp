// The SST2 block decoders over 10^7 values each, through the mapped and the stream reader:
// values per second (items) and megabytes of encoded input per second (bytes). The blocks
// are written by the test-side encoder into a temporary file; data tables are Huffman codes
// of the block's own bytes, as a design file would hold them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "parsers/base/bit_wise_parser.h"
#include "sst2_test_encoder.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace
{

using qv3::cBitWiseParser;
using qv3::cQvBinFile;
using qv3::cQvMemoryFile;
using qv3::SST2FileData::cSectionData;
using qvtest::sst2::cBooks;
using qvtest::sst2::cCodeBook;
using qvtest::sst2::cEncoder;

constexpr std::uint64_t value_count = 10'000'000;
constexpr std::uint32_t logic_width = 16;

// Huffman code lengths of the byte histogram, at most 16 bits (frequencies are flattened
// until they fit).
cCodeBook huffmanBook(std::vector<std::uint64_t> counts)
{
    for (;;) {
        using cNode = std::pair<std::uint64_t, int>;
        std::priority_queue<cNode, std::vector<cNode>, std::greater<>> queue;
        std::vector<int> parent(512, -1);
        int next = 256;
        for (int v = 0; v < 256; ++v)
            queue.push({counts[v] + 1, v});
        while (queue.size() > 1) {
            const cNode a = queue.top();
            queue.pop();
            const cNode b = queue.top();
            queue.pop();
            parent[a.second] = next;
            parent[b.second] = next;
            queue.push({a.first + b.first, next++});
        }
        std::vector<std::pair<std::uint32_t, unsigned>> lengths;
        unsigned longest = 0;
        for (int v = 0; v < 256; ++v) {
            unsigned depth = 0;
            for (int n = v; parent[n] >= 0; n = parent[n])
                ++depth;
            lengths.push_back({static_cast<std::uint32_t>(v), depth});
            longest = std::max(longest, depth);
        }
        if (longest <= 16) {
            std::stable_sort(lengths.begin(), lengths.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
            return cCodeBook::canonical(lengths);
        }
        for (std::uint64_t& c : counts)
            c = c / 2 + 1;
    }
}

// A block in a file of its own, the section whose tables it was written with and what the
// decoder call needs besides.
struct cDataset
{
    std::string path;
    std::uint64_t bytes = 0;
    cSectionData section;
};

// Writes a block file into the benchmark's own temporary folder (removed at exit).
std::string writeBlockFile(const std::string& name, const std::string& contents)
{
    static const benchSupport::cBenchFolder folder("qv_bench_sst2");
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return path;
}

// Steps of a simulator's time axis: mostly small, now and then a long one.
std::vector<std::uint64_t> timeSteps(std::uint64_t n, std::mt19937_64& random)
{
    std::vector<std::uint64_t> steps(n);
    for (std::uint64_t& s : steps)
        s = random() % 5 == 0 ? 16 + random() % 4000 : 1 + random() % 15;
    return steps;
}

// Value bytes, most significant first, each value size bytes.
template <typename Make>
std::vector<std::uint8_t> valueBytes(std::uint64_t n, unsigned size, Make&& make)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(n * size);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t v = make(i);
        for (unsigned k = size; k-- > 0;)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    }
    return bytes;
}

cCodeBook bookOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint64_t> counts(256, 0);
    for (std::uint8_t b : bytes)
        ++counts[b];
    return huffmanBook(counts);
}

// The blocks: an incidence vector (kinds "incidences", "running" and the first part of
// "doubles2", "sweep", "logic2"), values of 8 bytes ("doubles3", "doubles2"), sweep steps
// of 2 bytes ("sweep"), 4-byte integers with repeats ("ints"), logic vectors of 16 states
// ("logic2", "logic3", the latter with repeats).
const cDataset& dataset(const std::string& name)
{
    static std::map<std::string, std::unique_ptr<cDataset>> sets;
    std::unique_ptr<cDataset>& set = sets[name];
    if (set)
        return *set;
    set = std::make_unique<cDataset>();
    std::mt19937_64 random(1);
    cBooks books;
    const bool incidences = name == "incidences" || name == "running" || name == "doubles2" ||
                            name == "sweep" || name == "logic2";
    const std::vector<std::uint64_t> steps =
        incidences ? timeSteps(value_count, random) : std::vector<std::uint64_t>{};
    std::vector<std::uint8_t> bytes;
    unsigned size = 8;
    std::vector<bool> repeats;
    if (name == "doubles3" || name == "doubles2") {
        bytes = valueBytes(value_count, 8, [&](std::uint64_t i) {
            return qvtest::sst2::bitsOf(std::sin(1e-4 * static_cast<double>(i)) +
                                        1e-3 * static_cast<double>(random() % 1000));
        });
    } else if (name == "sweep") {
        size = 2;
        bytes = valueBytes(value_count, 2, [&](std::uint64_t) { return random() % 600; });
    } else if (name == "ints") {
        size = 4;
        std::uint64_t level = 0;
        bytes = valueBytes(value_count, 4, [&](std::uint64_t) {
            level += random() % 64;
            return level & 0xFFFFFFFF;
        });
    } else if (name == "logic2" || name == "logic3") {
        size = 4;
        bytes = valueBytes(value_count, 4, [&](std::uint64_t) {
            return random() % 8 == 0 ? random() : 0x0000FFFF;
        });
    }
    if (!bytes.empty())
        books.data = bookOf(bytes);
    set->section = qvtest::sst2::standardSection(books);

    cEncoder e(books);
    if (incidences) {
        for (std::uint64_t s : steps)
            e.step(s);
    }
    if (name == "sweep")
        e.newSize(2);
    for (std::uint64_t i = 0; !bytes.empty() && i < value_count; ++i) {
        // Integers and the repeating logic block repeat one value in ten.
        if ((name == "ints" || name == "logic3") && i > 0 && random() % 10 == 0) {
            e.repeatValues(0, 1);
            continue;
        }
        e.prefix(24);
        for (unsigned k = 0; k < size; ++k)
            e.byte(bytes[i * size + k]);
    }
    const std::string contents = e.out.str() + std::string(64, '\0');
    set->bytes = contents.size();
    set->path = writeBlockFile(name, contents);
    return *set;
}

template <class Source>
using cCall = std::function<bool(const cSectionData&, cBitWiseParser<Source>&)>;

template <class Source>
void run(benchmark::State& state, const std::string& name, const cCall<Source>& call)
{
    const cDataset& set = dataset(name);
    cBitWiseParser<Source> parser;
    if (!parser.openFile(set.path)) {
        state.SkipWithError("cannot open the block file");
        return;
    }
    // Warm-up: pages mapped or cached, lookups built.
    parser.setStreamPosition(0);
    if (!call(set.section, parser)) {
        state.SkipWithError("decoding failed");
        return;
    }
    for (auto _ : state) {
        parser.setStreamPosition(0);
        benchmark::DoNotOptimize(call(set.section, parser));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * value_count));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
}

std::vector<std::uint64_t>& words()
{
    static std::vector<std::uint64_t> w(value_count);
    return w;
}
std::vector<std::uint64_t>& moreWords()
{
    static std::vector<std::uint64_t> w(value_count);
    return w;
}
std::vector<char>& chars()
{
    static std::vector<char> c(value_count * logic_width);
    return c;
}

template <class Source>
void registerDecoders(const std::string& source)
{
    using P = cBitWiseParser<Source>;
    const std::pair<std::string, std::pair<std::string, cCall<Source>>> decoders[] = {
        {"loadIncidencesVector",
         {"incidences",
          [](const cSectionData& s, P& p) {
              return s.loadIncidencesVector(p, value_count, words().data());
          }}},
        {"loadLogicValuesType1",
         {"running",
          [](const cSectionData& s, P& p) {
              std::uint64_t running = 0;
              return s.loadLogicValuesType1(p, reinterpret_cast<char*>(words().data()), 8,
                                            value_count, 0, running);
          }}},
        {"loadDoubleValuesType3",
         {"doubles3",
          [](const cSectionData& s, P& p) {
              return s.loadDoubleValuesType3(p, words().data(), value_count, 0);
          }}},
        {"loadDoubleValuesType2Std",
         {"doubles2",
          [](const cSectionData& s, P& p) {
              return s.loadDoubleValuesType2Std(p, words().data(), value_count, moreWords().data(),
                                                0);
          }}},
        {"loadLogicValuesType2Sweep",
         {"sweep",
          [](const cSectionData& s, P& p) {
              return s.loadLogicValuesType2Sweep(p, reinterpret_cast<char*>(words().data()), 8,
                                                 value_count, 0, nullptr, 0, value_count);
          }}},
        {"loadInt32ValuesType3",
         {"ints",
          [](const cSectionData& s, P& p) {
              return s.loadInt32ValuesType3(p, reinterpret_cast<char*>(words().data()), 4,
                                            value_count, 0);
          }}},
        {"loadLogicValuesType2Std",
         {"logic2",
          [](const cSectionData& s, P& p) {
              return s.loadLogicValuesType2Std(p, chars().data(), logic_width, value_count,
                                               moreWords().data(), 0);
          }}},
        {"loadLogicValuesType3",
         {"logic3",
          [](const cSectionData& s, P& p) {
              return s.loadLogicValuesType3(p, chars().data(), logic_width, value_count, 0);
          }}},
    };
    for (const auto& [decoder, use] : decoders) {
        const std::string data = use.first;
        const cCall<Source> call = use.second;
        benchmark::RegisterBenchmark(
            (decoder + "/" + source).c_str(),
            [data, call](benchmark::State& state) { run<Source>(state, data, call); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    registerDecoders<cQvMemoryFile>("mapped");
    registerDecoders<cQvBinFile>("stream");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
