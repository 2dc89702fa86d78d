// The split of a single-curve walk over the processors: chunks claimed one at a time by
// the calling thread and by helper threads that start one another while enough work is
// left to pay for a start.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

#include "base/threads/qv_parallel_work.h"
#include "wave_parser/curve_operations/post_process_curve_description_user_single_curve_impl.h"

namespace qv3::singleCurveKernels
{

namespace
{

// Work left for one thread (unclaimed chunks times the time of one) from which a further
// helper is started: four times the cost of a thread start on a busy machine. Below it a
// helper would mostly add its start to the time of the walk.
constexpr std::chrono::nanoseconds singleCurveWorkPerHelper = std::chrono::microseconds(200);

struct cSingleCurveChunkWalk
{
    std::uint64_t count = 0;
    std::uint64_t chunks = 0;
    std::chrono::nanoseconds chunkTime{0};
    const std::function<void(std::uint64_t, std::uint64_t)>* part = nullptr;
    std::atomic<std::uint64_t> next{0};

    void walkChunk(std::uint64_t chunk) const
    {
        const std::uint64_t first = chunk * pointsPerChunk;
        (*part)(first, std::min(count, first + pointsPerChunk));
    }
    bool helperPays() const
    {
        const std::uint64_t claimed = next.load(std::memory_order_relaxed);
        const std::uint64_t unclaimed = claimed < chunks ? chunks - claimed : 0;
        return unclaimed >= 2 &&
               chunkTime * static_cast<std::int64_t>(unclaimed) >= singleCurveWorkPerHelper;
    }
};

// Starts the next helper (helpersLeft more at most) when it pays, claims chunks until none
// is left, then waits for the helper it started.
void walkSingleCurveChunks(cSingleCurveChunkWalk& walk, unsigned helpersLeft)
{
    std::thread helper;
    if (helpersLeft > 0 && walk.helperPays()) {
        try {
            helper = std::thread(walkSingleCurveChunks, std::ref(walk), helpersLeft - 1);
        } catch (const std::system_error&) {
            // No thread: the threads already running claim its chunks.
        }
    }
    for (;;) {
        const std::uint64_t chunk = walk.next.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= walk.chunks)
            break;
        walk.walkChunk(chunk);
    }
    if (helper.joinable())
        helper.join();
}

}  // namespace

void runInChunks(std::uint64_t count, const std::function<void(std::uint64_t, std::uint64_t)>& part)
{
    cSingleCurveChunkWalk walk;
    walk.count = count;
    walk.chunks = (count + pointsPerChunk - 1) / pointsPerChunk;
    walk.part = &part;
    if (walk.chunks == 0)
        return;
    // The first chunk on the calling thread, timed: the cost of this operation per chunk.
    walk.next.store(1, std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    walk.walkChunk(0);
    walk.chunkTime = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - start);
    const std::uint64_t threads = std::min<std::uint64_t>(availableProcessors(), walk.chunks - 1);
    walkSingleCurveChunks(walk, static_cast<unsigned>(std::max<std::uint64_t>(threads, 1) - 1));
}

}  // namespace qv3::singleCurveKernels
