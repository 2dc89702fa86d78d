// Work split into parts that run at the same time, each on a thread of its own, joined
// before the call returns (base library).
#pragma once

#include <cstdint>
#include <functional>

namespace qv3
{

// The processors this process may run on (its affinity), at least 1.
unsigned availableProcessors();

// Runs work(0), ..., work(parts - 1) at the same time: part 0 on the calling thread, every
// other part on a thread started for it. Returns when every part has returned. A part
// whose thread cannot be started runs on the calling thread after part 0. An exception
// that leaves a part is thrown again here, after every part has ended (the first one by
// part number).
void runInParallel(unsigned parts, const std::function<void(unsigned)>& work);

// Splits [0, count) into parts of at least `least` items (at most one per processor) and
// runs work(part, first, last) for each as runInParallel does; a single part runs on the
// calling thread alone. Returns the number of parts (0 for no items).
unsigned runOverRanges(std::uint64_t count, std::uint64_t least,
                       const std::function<void(unsigned, std::uint64_t, std::uint64_t)>& work);

}  // namespace qv3
