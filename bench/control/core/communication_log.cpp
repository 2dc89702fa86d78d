// Communication log: how many lines per second four device threads get into one log file
// (each line flushed), and what a device writer costs while no file is open (it must
// return before formatting anything: well under 100 ns).
//   build/bench/bench_communication_log [--benchmark_filter=...]
//
// The threaded case reports lines_per_second over all threads (at least 50,000 wanted).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "control/core/device.h"
#include "control/live_data/vcu_curve_data.h"

namespace
{

// A log file in a folder of its own, removed at the end.
class cLogFolder
{
public:
    cLogFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv_bench_log_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~cLogFolder()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string file() const { return folder + "/log.txt"; }

private:
    std::string folder;
};

cLogFolder logFolder;
qv3::cVcuCurveData owner;

// A CAN frame text as the drivers write it, through the prefixed device writer.
void BM_LogLinesFromFourThreads(benchmark::State& state)
{
    if (state.thread_index() == 0) {
        if (!owner.openCommunicationLog(logFolder.file()) && !owner.checkCommunicationLogIsOpen())
            state.SkipWithError("cannot open the log file");
    }
    qv3::cDevice device(&owner, nullptr);
    const std::string prefix = "socket-can:can" + std::to_string(state.thread_index());
    const std::string frame = "601#2B0020010000C842\r\n";
    for (auto _ : state)
        device.writeMessageToCommunicationLog(frame, true, prefix);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (state.thread_index() == 0)
        static_cast<void>(owner.openCommunicationLog(""));  // closes it; the answer is not needed
}
BENCHMARK(BM_LogLinesFromFourThreads)->Threads(4)->UseRealTime();

// No file open: the writer must not format the line (nor ask the driver for its name).
void BM_WriterWithoutOpenLog(benchmark::State& state)
{
    qv3::cVcuCurveData closed;
    qv3::cDevice device(&closed, nullptr);
    const std::string message = "READ:VOLT? (@1)\r\n";
    for (auto _ : state)
        device.writeMessageToCommunicationLog(message, true);
}
BENCHMARK(BM_WriterWithoutOpenLog);

}  // namespace

BENCHMARK_MAIN();
