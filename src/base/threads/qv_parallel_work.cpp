// Work split into parts on threads of their own.
#include "base/threads/qv_parallel_work.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace qv3
{

unsigned availableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware != 0 ? hardware : 1;
}

void runInParallel(unsigned parts, const std::function<void(unsigned)>& work)
{
    if (parts == 0)
        return;
    std::vector<std::exception_ptr> failures(parts);
    auto run = [&](unsigned part) {
        try {
            work(part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<unsigned> notStarted;
    threads.reserve(parts - 1);
    for (unsigned part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(run, part);
        } catch (const std::system_error&) {
            notStarted.push_back(part);
        }
    }
    run(0);
    for (unsigned part : notStarted)
        run(part);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

unsigned runOverRanges(std::uint64_t count, std::uint64_t least,
                       const std::function<void(unsigned, std::uint64_t, std::uint64_t)>& work)
{
    if (count == 0)
        return 0;
    const std::uint64_t most =
        std::max<std::uint64_t>(count / std::max<std::uint64_t>(least, 1), 1);
    const auto parts = static_cast<unsigned>(std::min<std::uint64_t>(most, availableProcessors()));
    if (parts == 1) {
        work(0, 0, count);
        return 1;
    }
    runInParallel(parts, [&](unsigned part) {
        const std::uint64_t first = count / parts * part;
        const std::uint64_t last = part + 1 == parts ? count : count / parts * (part + 1);
        work(part, first, last);
    });
    return parts;
}

}  // namespace qv3
