// The split of a single-curve walk over the processors: chunks claimed one at a time by
// as many threads as the work pays for.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "base/threads/qv_parallel_work.h"
#include "wave_parser/curve_operations/post_process_curve_description_user_single_curve_impl.h"

namespace qv3::singleCurveKernels
{

namespace
{

// Work (as one thread would take it) per thread of a split: four times the cost of a
// thread start on a busy machine. With less, a further thread would mostly add its start
// to the time of the walk.
constexpr std::chrono::nanoseconds singleCurveWorkPerHelper = std::chrono::microseconds(200);

struct cSingleCurveChunkWalk
{
    std::uint64_t count = 0;
    std::uint64_t chunkPoints = pointsPerChunk;
    std::uint64_t chunks = 0;
    std::chrono::nanoseconds chunkTime{0};
    const std::function<void(std::uint64_t, std::uint64_t)>* part = nullptr;
    std::atomic<std::uint64_t> next{0};

    // Chunk 0 is the first pointsPerChunk points, the others chunkPoints each after it.
    void walkChunk(std::uint64_t chunk) const
    {
        const std::uint64_t first =
            chunk == 0 ? 0 : std::min(count, pointsPerChunk + (chunk - 1) * chunkPoints);
        const std::uint64_t last =
            std::min(count, chunk == 0 ? pointsPerChunk : first + chunkPoints);
        (*part)(first, last);
    }
};

// Claims chunks until none is left.
void walkSingleCurveChunks(cSingleCurveChunkWalk& walk)
{
    for (;;) {
        const std::uint64_t chunk = walk.next.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= walk.chunks)
            break;
        walk.walkChunk(chunk);
    }
}

}  // namespace

void runInChunks(std::uint64_t count, const std::function<void(std::uint64_t, std::uint64_t)>& part)
{
    cSingleCurveChunkWalk walk;
    walk.count = count;
    walk.part = &part;
    if (count == 0)
        return;
    // The first chunk on the calling thread, timed: the cost of this operation per chunk.
    walk.chunks = 1;
    walk.next.store(1, std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    walk.walkChunk(0);
    walk.chunkTime = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - start);
    if (count <= pointsPerChunk)
        return;
    // The threads the rest pays for, and about four chunks per thread of it: long runs of
    // neighbouring points per claim (a thread that streams through its own memory keeps
    // the prefetchers busy), yet a late thread leaves its share to the others.
    const std::uint64_t rest = count - pointsPerChunk;
    const std::uint64_t restChunks = (rest + pointsPerChunk - 1) / pointsPerChunk;
    const auto work = walk.chunkTime * static_cast<std::int64_t>(restChunks);
    const std::uint64_t paying = 1 + static_cast<std::uint64_t>(work / singleCurveWorkPerHelper);
    const std::uint64_t threads =
        std::min<std::uint64_t>({availableProcessors(), paying, restChunks});
    const std::uint64_t perChunk = (rest + 4 * threads - 1) / (4 * threads);
    walk.chunkPoints =
        std::max(pointsPerChunk, (perChunk + pointsPerChunk - 1) / pointsPerChunk * pointsPerChunk);
    walk.chunks = 1 + (rest + walk.chunkPoints - 1) / walk.chunkPoints;
    if (threads == 1) {
        walkSingleCurveChunks(walk);
        return;
    }
    runInParallel(static_cast<unsigned>(threads),
                  [&walk](unsigned) { walkSingleCurveChunks(walk); });
}

}  // namespace qv3::singleCurveKernels
