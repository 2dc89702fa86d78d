// What an entry call of the waveform data interface adds to the member call it wraps (the
// check of the object, the guard against calls from inside, the container lock and the
// forwarding), uncontended. The peer is the member call itself, the machine's limit a bare
// lock and unlock of the same mutex; the summary prints the added time per call, which
// should stay under 100 ns.
#include <cstdio>

#include "bench_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace
{

constexpr int entryCallsPerRound = 100000;
constexpr int entryCallRounds = 30;

// A container of 20 sections, each with a sweep variable and two curves.
struct cEntryCallBench
{
    cEntryCallBench()
    {
        const auto* seconds = data.addType("time", qv3::curvePlotProperties::data_double,
                                           qv3::curvePlotDataType::unit_second);
        for (int i = 0; i < 20; ++i) {
            auto* section = data.addDataSection("s" + std::to_string(i), "");
            static_cast<void>(section->addSweepVariable(seconds, "time", 0));
            static_cast<void>(section->addVariable(seconds, "v(a)"));
            static_cast<void>(section->addVariable(seconds, "v(b)"));
        }
        static_cast<void>(wp.getWaveformParserCallbackFunctions(&table, true));
    }
    qv3::cCurvePlotDataFile data;
    qv3::cQvWaveformParserInterface wp{data};
    _qv_wp_access_functions_type table{};
};

cEntryCallBench& entryCallBench()
{
    static cEntryCallBench bench;
    return bench;
}

// The three ways, each one call on the tenth section.
int memberCall(cEntryCallBench& b)
{
    return b.wp.getSectionId(10);
}
int entryCall(cEntryCallBench& b)
{
    return b.table.get_section_identifier(b.table.wp, 10);
}
int bareLock(cEntryCallBench& b)
{
    b.data.mMutex.lock();
    b.data.mMutex.unlock();
    return 110;
}

void BM_MemberCall(benchmark::State& state)
{
    cEntryCallBench& b = entryCallBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(memberCall(b));
}
BENCHMARK(BM_MemberCall);

void BM_EntryCall(benchmark::State& state)
{
    cEntryCallBench& b = entryCallBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(entryCall(b));
}
BENCHMARK(BM_EntryCall);

void BM_BareLockUnlock(benchmark::State& state)
{
    cEntryCallBench& b = entryCallBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLock(b));
}
BENCHMARK(BM_BareLockUnlock);

// Nanoseconds per call, the best of the rounds (the ways interleaved, so that a noisy
// moment of the shared machine costs each alike).
void summarizeEntryCalls()
{
    cEntryCallBench& b = entryCallBench();
    double best[3] = {std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()};
    int (*const ways[3])(cEntryCallBench&) = {&memberCall, &entryCall, &bareLock};
    for (int round = 0; round < entryCallRounds; ++round) {
        for (int way = 0; way < 3; ++way) {
            const benchSupport::cBestWallTime timer(best[way]);
            for (int i = 0; i < entryCallsPerRound; ++i)
                benchmark::DoNotOptimize(ways[way](b));
        }
    }
    if (!benchSupport::measured(best[0]))
        return;
    const double member = best[0] / entryCallsPerRound * 1e9;
    const double entry = best[1] / entryCallsPerRound * 1e9;
    const double lock = best[2] / entryCallsPerRound * 1e9;
    std::printf("\nPer call: member %.1f ns, entry %.1f ns, bare lock and unlock %.1f ns\n", member,
                entry, lock);
    std::printf("entry / member %.2fx; added by the entry %.1f ns (limit: the lock alone "
                "%.1f ns, %.2fx of the added time); budget 100 ns: %s\n",
                entry / member, entry - member, lock, (entry - member) / lock,
                entry - member < 100.0 ? "kept" : "EXCEEDED");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    summarizeEntryCalls();
    return 0;
}
