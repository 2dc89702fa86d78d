// EPICS database generator: the single file and the folder of templates with "snmp.sub"
// for a scripted crate, from the crate walk to the files on disk (checks included).
//   build/bench/bench_epics_generator [--benchmark_filter=...]
//
// Crates: 10 modules of 16 channels (each form under 200 ms wanted) and 64 slots of 16
// channels; bytes_written reports the size of one run's output.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/gui/epics/plenta_epics_output.h"
#include "fake_epics_crate.h"

namespace
{

namespace epics = plentaCreateDbFileForEpicsDialog;

class cBenchFolder
{
public:
    cBenchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv_bench_epics_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~cBenchFolder()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

// Alternating high- and low-voltage modules in slots 1 to n.
qvtest::cFakeEpicsCrate makeCrate(int modules, unsigned channels)
{
    std::vector<qvtest::cFakeEpicsCrate::cSlot> slots;
    for (int m = 0; m < modules; ++m)
        slots.push_back({m + 1, m % 2 == 0, channels});
    return qvtest::cFakeEpicsCrate(slots);
}

uint64_t sizeOf(const std::string& path)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path)) {
        uint64_t total = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            total += entry.file_size();
        return total;
    }
    return std::filesystem::file_size(path, ignored);
}

void generate(benchmark::State& state, bool folderForm)
{
    cBenchFolder scratch;
    qvtest::cFakeEpicsCrate crate = makeCrate(static_cast<int>(state.range(0)), 16);
    epics::cRecordWriter writer;
    uint64_t bytes = 0;
    const std::string path = scratch.folder + (folderForm ? "/templates" : "/crate.db");
    for (auto _ : state) {
        const epics::cCrateLayout layout = epics::readCrateLayout(&crate, false, "");
        const epics::cWriteResult result =
            folderForm ? epics::writeFolderForm(writer, layout, path, std::string())
                       : epics::writeSingleFileForm(writer, layout, path, std::string());
        if (!result.flagSuccess) {
            state.SkipWithError(result.message.c_str());
            return;
        }
        bytes = sizeOf(result.path);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
}

void singleFile(benchmark::State& state)
{
    generate(state, false);
}

void folderOfTemplates(benchmark::State& state)
{
    generate(state, true);
}

BENCHMARK(singleFile)->Arg(10)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(folderOfTemplates)->Arg(10)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
