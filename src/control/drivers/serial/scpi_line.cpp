// The SCPI lines' clock, waits and reading-thread control.
#include "control/drivers/serial/scpi_line.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_thread.h"
#include "control/core/device.h"

namespace qv3
{

namespace scpiLine
{

uint64_t monotonicMilliseconds()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

bool startReading(const cThreadParts& parts)
{
    {
        cQvScopedLock lock(parts.device.deviceMutex);
        if (parts.thread.threadState.load() == qvThread::state_running && !parts.flagStopThread)
            return true;
    }
    // A stopped run ends within a wait slice: wait for it, then run again.
    parts.thread.joinThread();
    {
        cQvScopedLock lock(parts.device.deviceMutex);
        parts.flagStopThread = false;
    }
    parts.device.lockAndLogCrateMessage(1, "Monitoring starts.");
    return parts.thread.createThread();
}

void requestStop(const cThreadParts& parts)
{
    {
        cQvScopedLock lock(parts.device.deviceMutex);
        parts.flagStopThread = true;
    }
    parts.thread.requestThreadStop();
}

bool checkCanBeRemoved(const cThreadParts& parts)
{
    if (parts.thread.threadState.load() != qvThread::state_running)
        return parts.thread.tryJoinThread(0);
    requestStop(parts);
    return parts.thread.tryJoinThread(100);
}

void stopAndJoin(const cThreadParts& parts)
{
    requestStop(parts);
    parts.thread.joinThread();
}

bool checkStopRequested(const cThreadParts& parts)
{
    if (parts.thread.checkThreadStopRequested())
        return true;
    cQvScopedLock lock(parts.device.deviceMutex);
    return parts.flagStopThread;
}

bool waitMilliseconds(const timeSource& clock, unsigned milliseconds,
                      const std::function<bool()>& stopped)
{
    const auto now = [&clock] { return clock ? clock() : monotonicMilliseconds(); };
    uint64_t start = now();
    for (;;) {
        if (stopped())
            return false;
        const uint64_t current = now();
        // A clock that went back: count again from where it is now.
        if (current < start)
            start = current;
        const uint64_t elapsed = current - start;
        if (elapsed >= milliseconds)
            return true;
        const uint64_t left = milliseconds - elapsed;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint64_t>(left, 10)));
    }
}

}  // namespace scpiLine

}  // namespace qv3
