// The style registry over one section of 1,000 and of 10,000 curves:
// - descriptions of every curve (getCurveDescriptions; values in memory): linear in the
//   curves; peer: the same counted descriptions made directly; limit: writing their bytes;
// - one name search (findSectionsAndCurves) over 10,000 curves: at most 50 ms; limit: finding
//   the prepared names in the text;
// - listing by pattern and loading onto the clipboard, values read on demand from a file of
//   records: linear; peer: the container loading the same curves in one pass; limit: reading
//   the file with read(2); and the same loading interrupted at its first curve, which must
//   end after that curve.
// After the benchmarks the best times are printed with their ratios. Run by hand:
//   build/bench/bench_clipboard_curve_loading [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_clipboard_curve_loading --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"
#include "gui/wave_reader/zovu_diridada_widget/style_registries/data_file_curve_description.h"
#include "machine_limits.h"
#include "viewer_curve_list_bench.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace
{

enum eRegistryCase
{
    describe_small,
    describe_large,
    direct_small,
    direct_large,
    bytes_small,
    bytes_large,
    search_large,
    search_limit_large,
    load_small,
    load_large,
    bare_small,
    bare_large,
    read_small,
    read_large,
    interrupted_large,
    registry_case_count
};
double registryBest[registry_case_count];
unsigned interruptedEntries = 0;

unsigned caseOf(unsigned curves, eRegistryCase small)
{
    return curves == 1000 ? small : small + 1;
}

// Settings and a registry over a transient held in memory.
class cMemoryRegistry
{
public:
    explicit cMemoryRegistry(unsigned curves)
        : data(curves, "/nonexistent/bench_registry.raw", true), registry(settings)
    {}
    ~cMemoryRegistry() { registry.clear(); }

    viewerCurveListBench::cTransientSection data;
    wxZovuDiridadaConfiguration settings;
    wxDataFileCurveDescription registry;
};

cMemoryRegistry& memoryRegistry(unsigned curves)
{
    static cMemoryRegistry small(1000);
    static cMemoryRegistry large(10000);
    return curves == 1000 ? small : large;
}

// Interrupts from its first check on when asked to.
class cInterruptingReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned, const std::string&) override {}
    void loggerCallBackVirtualSetActionIsInterrupted(bool) override {}
    bool loggerCallBackVirtualCheckActionIsInterrupted() override { return interrupt; }
    bool interrupt = false;
};

class cSilentOwner : public wxZovuDiridadaWidgetVirtual
{
public:
    void zovuDiridadaVirtualCallBackAction(wxZovuDiridadaAction&) override {}
};

constexpr unsigned loadPoints = 16;

// A section "tran" read on demand from a file of records (record r: value r of the time axis
// and of every curve, one double each): `curves` curves "v(n<i>)" and one "i(vdd)", so that
// the pattern "v(*" lists curves rather than the whole section.
class cOnDemandRegistry
{
public:
    explicit cOnDemandRegistry(unsigned curves)
        : folder("bench_clipboard_loading"), registry(settings)
    {
        const unsigned items = curves + 2;
        path = folder.path() + "/tran_" + std::to_string(curves) + ".raw";
        std::vector<double> record(items);
        std::ofstream out(path, std::ios::binary);
        for (unsigned r = 0; r < loadPoints; ++r) {
            for (unsigned k = 0; k < items; ++k)
                record[k] = r + 0.001 * k;
            out.write(reinterpret_cast<const char*>(record.data()),
                      static_cast<std::streamsize>(record.size() * sizeof(double)));
        }
        out.close();
        section =
            container.addDataSection("tran", path, qv3::fileDbSupport::db_nutmeg_binary_double);
        const std::uint64_t stride = items * sizeof(double);
        const unsigned time = section->addSweepVariable(
            container.addType("time", qv3::curvePlotProperties::data_double,
                              qv3::curvePlotDataType::unit_second),
            "time", 0);
        locate(section->mSweepVariables[time], 0, stride);
        const qv3::cCurvePlotDataType* volt = container.addType(
            "v", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_volt);
        for (unsigned i = 0; i <= curves; ++i) {
            const unsigned index =
                section->addVariable(volt, i < curves ? "v(n" + std::to_string(i) + ")" : "i(vdd)");
            locate(section->mVariables[index], (i + 1) * sizeof(double), stride);
        }
        logger.setLoggerCallBack(&receiver);
    }
    ~cOnDemandRegistry()
    {
        settings.clipBoard.clearDragAndDrop();
        registry.clear();
    }

    // Listing and loading; the entries stay until reset().
    void list()
    {
        static_cast<void>(
            registry.initListOfCurvesOnClipboard(container, "tran", "v(*", "", logger));
    }
    void load() { registry.getCurveDescriptionsForClipboardCurves(container, owner, logger); }
    void listAndLoad()
    {
        list();
        load();
    }
    // Entries dropped and values released, so that the next run reads the file again.
    void reset()
    {
        settings.clipBoard.clearDragAndDrop();
        container.collectGarbage();
        container.closeDbFiles(true);
    }

    benchSupport::cBenchFolder folder;
    std::string path;
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    wxZovuDiridadaConfiguration settings;
    wxDataFileCurveDescription registry;
    cInterruptingReceiver receiver;
    qv3::cQvLogger logger;
    cSilentOwner owner;

private:
    static void locate(qv3::cCurvePlotVariable& item, std::uint64_t position, std::uint64_t stride)
    {
        item.setDbSize(loadPoints);
        item.addDbEntry(position, stride);
    }
};

cOnDemandRegistry& onDemandRegistry(unsigned curves)
{
    static cOnDemandRegistry small(1000);
    static cOnDemandRegistry large(10000);
    return curves == 1000 ? small : large;
}

// ---- descriptions of every curve ----------------------------------------------------------------

void BM_RegistryDescriptions(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    cMemoryRegistry& data = memoryRegistry(curves);
    std::vector<wxCurveDescription> descriptions;
    for (auto _ : state) {
        {
            const benchSupport::cBestWallTime watch(registryBest[caseOf(curves, describe_small)]);
            data.registry.getCurveDescriptions(descriptions, data.data.container,
                                               data.data.section);
        }
        benchmark::DoNotOptimize(descriptions.data());
        state.PauseTiming();
        descriptions.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegistryDescriptions)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The peer: the same counted descriptions made directly, without registry.
void BM_DirectDescriptions(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    cMemoryRegistry& data = memoryRegistry(curves);
    const wxCurveStyle style;
    std::vector<wxCurveDescription> descriptions;
    for (auto _ : state) {
        {
            const benchSupport::cBestWallTime watch(registryBest[caseOf(curves, direct_small)]);
            descriptions.reserve(curves);
            for (unsigned i = 0; i < curves; ++i)
                descriptions.emplace_back(data.data.section, i, style);
        }
        benchmark::DoNotOptimize(descriptions.data());
        state.PauseTiming();
        descriptions = std::vector<wxCurveDescription>();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DirectDescriptions)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The machine's limit: writing as many bytes as the descriptions take.
void BM_DescriptionBytes(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    const std::size_t bytes = curves * sizeof(wxCurveDescription);
    std::vector<char> source(bytes, 1);
    std::vector<char> target(bytes);
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(registryBest[caseOf(curves, bytes_small)]);
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DescriptionBytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- one name search ------------------------------------------------------------------------------

std::string searchText(cMemoryRegistry& data)
{
    return "plot " +
           data.registry.getCurveDescriptionBase(data.data.container, data.data.section, 9999)
               .getFullCurveName(false) +
           " into the page";
}

void BM_FindSectionsAndCurves(benchmark::State& state)
{
    cMemoryRegistry& data = memoryRegistry(10000);
    const std::string text = searchText(data);
    std::vector<qv3::cCurvePlotDataSection*> sections;
    std::vector<unsigned> indices;
    for (auto _ : state) {
        sections.clear();
        indices.clear();
        const benchSupport::cBestWallTime watch(registryBest[search_large]);
        data.registry.findSectionsAndCurves(text, sections, indices);
        benchmark::DoNotOptimize(indices.data());
    }
    if (indices != std::vector<unsigned>{9999})
        state.SkipWithError("the search did not find exactly curve 9999");
}
BENCHMARK(BM_FindSectionsAndCurves)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The limit: the prepared full names found in the text.
void BM_FindPreparedNames(benchmark::State& state)
{
    cMemoryRegistry& data = memoryRegistry(10000);
    const std::string text = searchText(data);
    std::vector<std::string> names;
    for (unsigned i = 0; i < 10000; ++i)
        names.push_back(
            data.registry.getCurveDescriptionBase(data.data.container, data.data.section, i)
                .getFullCurveName(false));
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(registryBest[search_limit_large]);
        unsigned found = 0;
        for (const std::string& name : names)
            found += text.find(name) != std::string::npos;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindPreparedNames)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- listing and loading onto the clipboard ------------------------------------------------------

void BM_ListAndLoadOnClipboard(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    cOnDemandRegistry& data = onDemandRegistry(curves);
    data.receiver.interrupt = false;
    for (auto _ : state) {
        {
            const benchSupport::cBestWallTime watch(registryBest[caseOf(curves, load_small)]);
            data.listAndLoad();
        }
        const std::size_t entries = data.settings.clipBoard.dragEntries.size();
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
        if (entries != curves) {
            state.SkipWithError("not every curve was loaded");
            break;
        }
    }
}
BENCHMARK(BM_ListAndLoadOnClipboard)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The peer: the container loads the same curves and the time axis in one pass.
void BM_ContainerLoadsCurves(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    cOnDemandRegistry& data = onDemandRegistry(curves);
    std::vector<unsigned> indices(curves);
    for (unsigned i = 0; i < curves; ++i)
        indices[i] = i;
    std::vector<qv3::returnCode> results;
    std::vector<qv3::returnCode> sweepResults;
    for (auto _ : state) {
        {
            const benchSupport::cBestWallTime watch(registryBest[caseOf(curves, bare_small)]);
            data.section->loadDataFromDb(&data.logger, indices, results, sweepResults);
        }
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ContainerLoadsCurves)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The machine's limit: the file read with read(2) into fresh memory.
void BM_ReadRecordFile(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    const cOnDemandRegistry& data = onDemandRegistry(curves);
    for (auto _ : state) {
        const benchLimits::cRun run = benchLimits::freshRead(data.path, false);
        if (run.seconds <= 0) {
            state.SkipWithError("the file could not be read");
            break;
        }
        double& best = registryBest[caseOf(curves, read_small)];
        best = std::min(best, run.seconds);
    }
}
BENCHMARK(BM_ReadRecordFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An interrupt asked for from the start ends the loading after its first curve (the listing,
// done before, is not timed).
void BM_InterruptedLoading(benchmark::State& state)
{
    cOnDemandRegistry& data = onDemandRegistry(10000);
    for (auto _ : state) {
        state.PauseTiming();
        data.list();
        data.receiver.interrupt = true;
        state.ResumeTiming();
        {
            const benchSupport::cBestWallTime watch(registryBest[interrupted_large]);
            data.load();
        }
        interruptedEntries = static_cast<unsigned>(data.settings.clipBoard.dragEntries.size());
        state.PauseTiming();
        data.receiver.interrupt = false;
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InterruptedLoading)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::fill(std::begin(registryBest), std::end(registryBest),
              std::numeric_limits<double>::infinity());
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const auto known = [](std::initializer_list<eRegistryCase> cases) {
        return std::all_of(cases.begin(), cases.end(),
                           [](eRegistryCase c) { return benchSupport::measured(registryBest[c]); });
    };
    const auto ms = [](eRegistryCase c) { return registryBest[c] * 1e3; };
    const auto ratio = [](eRegistryCase a, eRegistryCase b) {
        return registryBest[a] / registryBest[b];
    };
    if (known({describe_small, describe_large}))
        std::printf("descriptions of every curve: 10,000 curves %.3f ms, 1,000 curves %.3f ms: "
                    "ratio %.1f (linear: 10, at most 15)\n",
                    ms(describe_large), ms(describe_small), ratio(describe_large, describe_small));
    if (known({describe_large, direct_large, bytes_large}))
        std::printf("descriptions of 10,000 curves: %.0f ns per curve, %.2f of making them "
                    "directly, %.4f of writing their bytes\n",
                    registryBest[describe_large] * 1e9 / 10000, ratio(direct_large, describe_large),
                    ratio(bytes_large, describe_large));
    if (known({search_large, search_limit_large}))
        std::printf("name search over 10,000 curves: %.3f ms (at most 50 ms: %.2f of it), %.3f "
                    "of finding the prepared names\n",
                    ms(search_large), registryBest[search_large] / 0.05,
                    ratio(search_limit_large, search_large));
    if (known({load_small, load_large}))
        std::printf("listing by pattern and loading onto the clipboard: 10,000 curves %.3f ms, "
                    "1,000 curves %.3f ms: ratio %.1f (linear: 10, at most 15)\n",
                    ms(load_large), ms(load_small), ratio(load_large, load_small));
    if (known({load_large, bare_large, read_large}))
        std::printf("loading 10,000 curves: %.0f ns per curve, %.3f of the container's one-pass "
                    "load, %.4f of reading the file\n",
                    registryBest[load_large] * 1e9 / 10000, ratio(bare_large, load_large),
                    ratio(read_large, load_large));
    if (known({interrupted_large, load_large}))
        std::printf("loading interrupted at its first curve: %u entry, %.3f ms (%.4f of listing "
                    "and loading every curve)\n",
                    interruptedEntries, ms(interrupted_large),
                    ratio(interrupted_large, load_large));
    return 0;
}
