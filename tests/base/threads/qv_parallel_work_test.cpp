// Work split into parts on threads: every part runs once, on threads of its own, and an
// exception of a part reaches the caller after all parts have ended.
#include "base/threads/qv_parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qv3::qv_parallel_work_test
{
namespace
{

TEST(ParallelWork, EveryPartRunsOnceOnItsOwnThread)
{
    EXPECT_GE(availableProcessors(), 1u);
    for (unsigned parts : {0u, 1u, 7u}) {
        std::vector<std::atomic<int>> runs(parts);
        std::mutex lock;
        std::set<std::thread::id> threads;
        runInParallel(parts, [&](unsigned part) {
            ++runs[part];
            std::lock_guard<std::mutex> guard(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (unsigned part = 0; part < parts; ++part)
            EXPECT_EQ(runs[part], 1);
        EXPECT_EQ(threads.size(), parts);
        if (parts != 0) {
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
        }
    }
}

TEST(ParallelWork, ExceptionOfAPartAfterAllEnded)
{
    std::atomic<int> ended{0};
    try {
        runInParallel(4, [&](unsigned part) {
            if (part == 2 || part == 3) {
                ++ended;
                throw std::runtime_error(part == 2 ? "two" : "three");
            }
            ++ended;
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "two");
    }
    EXPECT_EQ(ended, 4);
}

}  // namespace
}  // namespace qv3::qv_parallel_work_test