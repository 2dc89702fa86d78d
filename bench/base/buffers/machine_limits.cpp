// The machine's limits that the reader and writer benchmarks measure beside themselves
// (bench/machine_limits.h), on their own: a file of the page cache read into fresh memory
// with read(2), with small pages and with huge pages asked for (madvise), the same memory
// only touched (memset), and bytes written with write(2) into a new file. Sizes in MB from
// QV_BENCH_LIMIT_MB ("100,200" by default). Counters: MB per second, page faults per MB and
// microseconds per fault (the system time a fault costs on this machine decides what a
// reader of fresh memory can reach). Run by hand:
//   taskset -c 2-7 build/bench/bench_machine_limits
#include "bench_support.h"
#include "machine_limits.h"

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::uint64_t> sizes()
{
    const char* list = std::getenv("QV_BENCH_LIMIT_MB");
    std::stringstream in(list != nullptr ? list : "100,200");
    std::vector<std::uint64_t> megabytes;
    std::string item;
    while (std::getline(in, item, ','))
        if (std::strtoull(item.c_str(), nullptr, 10) > 0)
            megabytes.push_back(std::strtoull(item.c_str(), nullptr, 10));
    return megabytes;
}

benchSupport::cBenchFolder& folder()
{
    static benchSupport::cBenchFolder instance("qv_bench_limits");
    return instance;
}

// A file of that many megabytes in the page cache (written once, read once).
const std::string& fileOf(std::uint64_t megabytes)
{
    static std::vector<std::pair<std::uint64_t, std::string>> files;
    for (const auto& [mb, path] : files)
        if (mb == megabytes)
            return path;
    const std::string path = folder().file(std::to_string(megabytes) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        std::vector<char> block(std::size_t{1} << 20);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 131);
        for (std::uint64_t i = 0; i < megabytes; ++i)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    static_cast<void>(benchLimits::freshRead(path, false));
    files.emplace_back(megabytes, path);
    return files.back().second;
}

void report(benchmark::State& state, const std::string& name, double bytes,
            const std::vector<double>& seconds, const std::vector<double>& faults)
{
    const double s = benchLimits::median(seconds);
    const double f = benchLimits::median(faults);
    state.counters["MB_per_s"] = s > 0 ? bytes / s / 1e6 : 0;
    state.counters["faults_per_MB"] = f / (bytes / 1e6);
    state.counters["us_per_fault"] = f > 0 ? s * 1e6 / f : 0;
    benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(name);
    row.bytes = bytes;
    row.seconds = s;
}

void freshRead(benchmark::State& state, std::uint64_t megabytes, bool huge)
{
    const std::string& path = fileOf(megabytes);
    std::vector<double> seconds, faults;
    for (auto _ : state) {
        const benchLimits::cRun run = benchLimits::freshRead(path, huge);
        seconds.push_back(run.seconds);
        faults.push_back(static_cast<double>(run.faults));
        state.SetIterationTime(run.seconds);
    }
    report(state,
           std::string("fresh read") + (huge ? ", huge pages " : " ") + std::to_string(megabytes) +
               " MB",
           static_cast<double>(megabytes) * 1048576.0, seconds, faults);
}

// Fresh anonymous memory only touched: the page faults without the copy.
void freshTouch(benchmark::State& state, std::uint64_t megabytes, bool huge)
{
    const std::size_t bytes = static_cast<std::size_t>(megabytes) << 20;
    std::vector<double> seconds, faults;
    for (auto _ : state) {
        const long before = benchLimits::pageFaults();
        const auto start = std::chrono::steady_clock::now();
        void* area = ::mmap(nullptr, bytes + benchLimits::hugePageBytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) {
            state.SkipWithError("no memory");
            return;
        }
        char* memory = static_cast<char*>(area);
        if (huge) {
            const auto at = reinterpret_cast<std::uintptr_t>(area);
            memory += (benchLimits::hugePageBytes - at % benchLimits::hugePageBytes) %
                      benchLimits::hugePageBytes;
            static_cast<void>(::madvise(memory, bytes, MADV_HUGEPAGE));
        }
        std::memset(memory, 1, bytes);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        faults.push_back(static_cast<double>(benchLimits::pageFaults() - before));
        ::munmap(area, bytes + benchLimits::hugePageBytes);
        seconds.push_back(s);
        state.SetIterationTime(s);
    }
    report(state,
           std::string("fresh memory touched") + (huge ? ", huge pages " : " ") +
               std::to_string(megabytes) + " MB",
           static_cast<double>(bytes), seconds, faults);
}

void writeFile(benchmark::State& state, std::uint64_t megabytes)
{
    const std::uint64_t bytes = megabytes << 20;
    std::vector<double> seconds, faults;
    for (auto _ : state) {
        const benchLimits::cRun run = benchLimits::writeBytes(folder().file("written.bin"), bytes);
        seconds.push_back(run.seconds);
        faults.push_back(static_cast<double>(run.faults));
        state.SetIterationTime(run.seconds);
    }
    report(state, "write(2) " + std::to_string(megabytes) + " MB", static_cast<double>(bytes),
           seconds, faults);
}

void registerBenchmarks()
{
    for (std::uint64_t mb : sizes()) {
        const std::string size = "/" + std::to_string(mb) + "MB";
        for (bool huge : {false, true}) {
            const std::string pages = huge ? "/huge_pages" : "/small_pages";
            benchmark::RegisterBenchmark(("BM_FreshRead" + pages + size).c_str(),
                                         [=](benchmark::State& s) { freshRead(s, mb, huge); })
                ->UseManualTime()
                ->Iterations(7)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_FreshTouch" + pages + size).c_str(),
                                         [=](benchmark::State& s) { freshTouch(s, mb, huge); })
                ->UseManualTime()
                ->Iterations(7)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("BM_Write" + size).c_str(),
                                     [=](benchmark::State& s) { writeFile(s, mb); })
            ->UseManualTime()
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond);
    }
}

void nothingToCompare() {}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_peer", nothingToCompare,
                                           registerBenchmarks);
}
