// The machine's own limits, measured in the same run as the reader or writer beside them,
// so that a loaded or slow machine compares like with like: reading a file into freshly
// allocated memory with read(2) (small pages, or huge pages asked for with madvise), and
// writing a number of bytes with write(2) into a new file of the page cache. Also the
// peak resident memory of the process and its page-fault counters, and a reader's times
// beside its limits as the ratio report takes them.
#pragma once

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"

namespace benchLimits
{

// One timed run: its wall seconds and the page faults it took (minor and major); seconds 0
// when it failed.
struct cRun
{
    double seconds = 0;
    long faults = 0;
    std::uint64_t bytes = 0;
};

inline long pageFaults()
{
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

constexpr std::size_t hugePageBytes = std::size_t{2} << 20;

// Reads the whole file with read(2) into anonymous memory mapped for the purpose (on a
// huge-page boundary and advised MADV_HUGEPAGE with hugePages), as a reader that only
// copies the file into fresh memory would; the memory is given back untimed.
inline cRun freshRead(const std::string& path, bool hugePages)
{
    cRun run;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return run;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        return run;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    const long faults = pageFaults();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t mapped = size + hugePageBytes;
    void* area =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    bool ok = area != MAP_FAILED;
    char* memory = static_cast<char*>(area);
    if (ok && hugePages) {
        const auto at = reinterpret_cast<std::uintptr_t>(area);
        memory += (hugePageBytes - at % hugePageBytes) % hugePageBytes;
        static_cast<void>(::madvise(memory, size / hugePageBytes * hugePageBytes, MADV_HUGEPAGE));
    }
    std::size_t done = 0;
    while (ok && done < size) {
        const ssize_t n = ::read(fd, memory + done, std::min<std::size_t>(size - done, 16u << 20));
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.faults = pageFaults() - faults;
    if (area != MAP_FAILED)
        ::munmap(area, mapped);
    ::close(fd);
    if (ok) {
        run.seconds = seconds;
        run.bytes = size;
    }
    return run;
}

// Writes `bytes` bytes with write(2), a mebibyte at a time, into a new file at path,
// closes it and removes it (untimed), as a writer that had its bytes ready would.
inline cRun writeBytes(const std::string& path, std::uint64_t bytes)
{
    cRun run;
    static const std::vector<char> block = [] {
        std::vector<char> b(std::size_t{1} << 20);
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<char>('0' + i % 10);
        return b;
    }();
    const long faults = pageFaults();
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::uint64_t done = 0;
    while (ok && done < bytes) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(bytes - done, block.size()));
        ok = ::write(fd, block.data(), n) == static_cast<ssize_t>(n);
        done += n;
    }
    ok = fd >= 0 && ::close(fd) == 0 && ok;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.faults = pageFaults() - faults;
    ::unlink(path.c_str());
    if (ok) {
        run.seconds = seconds;
        run.bytes = bytes;
    }
    return run;
}

// The peak resident memory of the process starts again from the current one (Linux), after
// the allocator gave its free memory back: otherwise memory freed by an earlier run but kept
// by the allocator would count as this run's.
inline void resetPeakMemory()
{
    ::malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The peak resident memory since the last reset, in bytes (VmHWM).
inline double peakMemoryBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// The median of the values; 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// A reader's wall seconds per read beside the machine's limits for its file (the file read
// into fresh memory with small and with huge pages after each read), and its peak memory.
struct cReadTimes
{
    std::vector<double> own, fresh, freshHuge;
    double peakBytes = 0;

    void measureLimits(const std::string& path)
    {
        fresh.push_back(freshRead(path, false).seconds);
        freshHuge.push_back(freshRead(path, true).seconds);
    }
    // The ratio report's row `name`: the medians against the limits, and the peak memory.
    void report(const std::string& name, double bytes) const
    {
        benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(name);
        row.bytes = bytes;
        row.seconds = median(own);
        row.limits = {{"fresh read", median(fresh)}, {"fresh read, huge pages", median(freshHuge)}};
        row.peakBytes = peakBytes;
    }
};

}  // namespace benchLimits
