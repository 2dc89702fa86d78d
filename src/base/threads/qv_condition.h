// Condition variable used with the holders of a cQvMutex. Base library.
#pragma once

#include <pthread.h>

#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_scoped_try_lock.h"

namespace qv3
{

// Waits have no time-out and may wake spuriously: callers test their own condition
// in a loop. A wait is a cancellation point; a cancelled waiter holds the mutex again
// and its holder releases it while unwinding.
class cQvCondition
{
public:
    cQvCondition();
    ~cQvCondition();
    cQvCondition(const cQvCondition&) = delete;
    cQvCondition& operator=(const cQvCondition&) = delete;

    // Releases the holder's mutex while waiting and holds it again on return.
    void waitForCondition(cQvScopedLock& lock);
    // The same with a try holder, which must have obtained its mutex (otherwise the
    // call returns at once).
    void waitForCondition(cQvScopedTryLock& lock);
    // Wakes one waiting thread.
    void notifyOne();

private:
    void wait(cQvMutex& mutex);

    pthread_cond_t condition;
};

}  // namespace qv3
