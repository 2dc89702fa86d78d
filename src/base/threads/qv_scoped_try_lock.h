// Tries once to take a cQvMutex and, when it got it, holds it until destruction.
// Base library.
#pragma once

#include "base/threads/qv_mutex.h"

namespace qv3
{

// Callers test flagIsLocked and skip their work when it is false.
class cQvScopedTryLock
{
public:
    explicit cQvScopedTryLock(cQvMutex& mutex) : lockedMutex(mutex), flagIsLocked(mutex.tryLock())
    {}
    ~cQvScopedTryLock()
    {
        if (flagIsLocked)
            lockedMutex.unlock();
    }
    cQvScopedTryLock(const cQvScopedTryLock&) = delete;
    cQvScopedTryLock& operator=(const cQvScopedTryLock&) = delete;

    cQvMutex& lockedMutex;
    bool flagIsLocked;
};

}  // namespace qv3
