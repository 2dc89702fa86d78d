// Holds a cQvMutex from construction to destruction. Base library.
#pragma once

#include "base/threads/qv_mutex.h"

namespace qv3
{

class cQvScopedLock
{
public:
    explicit cQvScopedLock(cQvMutex& mutex) : lockedMutex(mutex) { lockedMutex.lock(); }
    ~cQvScopedLock() { lockedMutex.unlock(); }
    cQvScopedLock(const cQvScopedLock&) = delete;
    cQvScopedLock& operator=(const cQvScopedLock&) = delete;

    cQvMutex& lockedMutex;
};

}  // namespace qv3
