// Value iterators of the waveform data interface: value-by-value reads through the access
// table (container lock included) against the member read they wrap and against the
// machine's limit, a plain sum over the same doubles; single-point writes at two sizes
// (their time per point stays the same when writes are linear); whole-array getters, whose
// time does not grow with the curve (no copy). Budget: 20 million values per second read.
#include <cstdio>
#include <limits>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace
{

namespace codes = qv3::curvePlotProperties;

constexpr std::uint64_t iteratorBenchValues = 2000000;
constexpr int iteratorBenchRounds = 5;

// A section "tran" with a double sweep variable and a double curve of n values, and a
// user-defined section with an empty parameterized double curve.
struct cIteratorBench
{
    explicit cIteratorBench(std::uint64_t n)
    {
        const auto* seconds =
            data.addType("time", codes::data_double, qv3::curvePlotDataType::unit_second);
        const auto* volts =
            data.addType("v", codes::data_double, qv3::curvePlotDataType::unit_volt);
        auto* section = data.addDataSection("tran", "");
        auto& sweep = section->mSweepVariables[section->addSweepVariable(seconds, "time", 0)];
        auto& curve = section->mVariables[section->addVariable(volts, "v")];
        sweep.allowGrowth = true;
        curve.allowGrowth = true;
        for (std::uint64_t i = 0; i < n; ++i) {
            sweep.pushBackValue(1e-9 * static_cast<double>(i));
            curve.pushBackValue(static_cast<double>(i % 1000));
        }
        id = static_cast<int>(section->mSectionId);
        auto* user = data.addDataSection("user", "", qv3::fileDbSupport::db_user_defined);
        userId = static_cast<int>(user->mSectionId);
        const auto* pairs =
            data.addType("p", codes::data_parameterized_double, qv3::curvePlotDataType::unit_volt);
        static_cast<void>(user->addVariable(pairs, "p"));
        static_cast<void>(wp.getWaveformParserCallbackFunctions(&table, false));
    }
    qv3::cCurvePlotDataFile data;
    qv3::cQvWaveformParserInterface wp{data};
    _qv_wp_access_functions_type table{};
    int id = 0;
    int userId = 0;
};

cIteratorBench& iteratorBench()
{
    static cIteratorBench bench(iteratorBenchValues);
    return bench;
}

double readThroughTable(cIteratorBench& b)
{
    void* handle = b.table.curve_value_iterator_define(b.table.wp, b.id, 1);
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    double sum = 0;
    while (b.table.curve_value_iterator_read_next(b.table.wp, handle, nullptr, &x, &y) == 0)
        sum += y.real_value + x.real_value;
    static_cast<void>(b.table.curve_value_iterator_release(b.table.wp, handle));
    return sum;
}

double readThroughMember(cIteratorBench& b)
{
    void* handle = b.wp.curveValueIteratorDefine(b.id, 1);
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    double sum = 0;
    while (b.wp.curveValueIteratorReadNext(handle, nullptr, &x, &y) == 0)
        sum += y.real_value + x.real_value;
    static_cast<void>(b.wp.curveValueIteratorRelease(handle));
    return sum;
}

double plainSum(cIteratorBench& b)
{
    const auto& section = *b.data.findSectionFromId(static_cast<std::uint32_t>(b.id));
    const double* x = section.mSweepVariables[0].doubleValues();
    const double* y = section.mVariables[0].doubleValues();
    double sum = 0;
    for (std::uint64_t i = 0; i < iteratorBenchValues; ++i)
        sum += y[i] + x[i];
    return sum;
}

// n single-point appends through the access table into a fresh user curve.
void writePoints(std::uint64_t n)
{
    cIteratorBench b(0);
    void* handle = b.table.curve_value_iterator_define(b.table.wp, b.userId, 0);
    b.data.findSectionFromId(static_cast<std::uint32_t>(b.userId))->mVariables[0].allowGrowth =
        true;
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    x.data_type = qv_wp_data_double;
    y.data_type = qv_wp_data_double;
    int position = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        x.real_value = static_cast<double>(i);
        y.real_value = -x.real_value;
        static_cast<void>(
            b.table.curve_value_iterator_write_next(b.table.wp, handle, &position, &x, &y));
    }
    static_cast<void>(b.table.curve_value_iterator_release(b.table.wp, handle));
}

void BM_IteratorReadThroughTable(benchmark::State& state)
{
    cIteratorBench& b = iteratorBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(readThroughTable(b));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(iteratorBenchValues));
}
BENCHMARK(BM_IteratorReadThroughTable)->Unit(benchmark::kMillisecond);

void BM_IteratorWrites(benchmark::State& state)
{
    for (auto _ : state)
        writePoints(static_cast<std::uint64_t>(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IteratorWrites)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void summarizeIterators()
{
    cIteratorBench& b = iteratorBench();
    double best[3] = {std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()};
    double (*const ways[3])(cIteratorBench&) = {&readThroughTable, &readThroughMember, &plainSum};
    for (int round = 0; round < iteratorBenchRounds; ++round) {
        for (int way = 0; way < 3; ++way) {
            const benchSupport::cBestWallTime timer(best[way]);
            benchmark::DoNotOptimize(ways[way](b));
        }
    }
    double writes[2] = {std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity()};
    const std::uint64_t sizes[2] = {1000000, 10000000};
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 2; ++k) {
            const benchSupport::cBestWallTime timer(writes[k]);
            writePoints(sizes[k]);
        }
    }
    // Whole arrays: the same pointer as the curve's values, at any size.
    int type = 0;
    std::int64_t size = 0;
    const double* array = b.wp.curveValueGetCurveDataDouble(b.id, 1, &type, &size);
    const bool noCopy = array == b.data.findSectionFromId(static_cast<std::uint32_t>(b.id))
                                     ->mVariables[0]
                                     .doubleValues() &&
                        size == static_cast<std::int64_t>(8 * iteratorBenchValues);
    if (!benchSupport::measured(best[0]))
        return;
    const double n = static_cast<double>(iteratorBenchValues);
    const double table = n / best[0] / 1e6;
    const double member = n / best[1] / 1e6;
    const double limit = n / best[2] / 1e6;
    std::printf("\nReads: access table %.1f M values/s, member %.1f M values/s, plain sum (the "
                "machine's limit) %.0f M values/s\n",
                table, member, limit);
    std::printf("table / member %.2fx, table / limit %.4fx; budget 20 M values/s: %s\n",
                table / member, table / limit, table >= 20.0 ? "kept" : "MISSED");
    const double perPointSmall = writes[0] / 1e6 * 1e9;
    const double perPointLarge = writes[1] / 1e7 * 1e9;
    std::printf("Writes: %.1f ns per point for 10^6, %.1f ns for 10^7 (ratio %.2fx; linear "
                "when near 1)\n",
                perPointSmall, perPointLarge, perPointLarge / perPointSmall);
    std::printf("Whole-array getter hands out the curve's own buffer: %s\n", noCopy ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    summarizeIterators();
    return 0;
}
