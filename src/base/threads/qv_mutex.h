// Named, non-recursive mutex over a POSIX mutex. Base library.
#pragma once

#include <pthread.h>

#include <string>

namespace qv3
{

// A thread must not lock a mutex that it already holds. Operation names across the
// program say who takes the lock: ...Locked expects it held, lockAnd... takes it,
// tryLockAnd... gives up when it is busy.
class cQvMutex
{
public:
    cQvMutex();
    explicit cQvMutex(const std::string& name);
    // A copy is a fresh, unlocked mutex with an empty name.
    cQvMutex(const cQvMutex& other);
    // Assignment keeps this mutex, its name and its state: locks are never shared.
    cQvMutex& operator=(const cQvMutex& other);
    // The mutex must not be held.
    ~cQvMutex();

    void lock();
    void unlock();
    // One attempt without blocking; true when obtained.
    [[nodiscard]] bool tryLock();
    // Sets the name and creates the mutex again; only for a mutex nobody holds or waits on.
    void initMutex(const std::string& name);

    std::string mutexName;
    // True while held through this object; written only while the mutex is held.
    bool flagLocked = false;
    pthread_mutex_t mutex;
};

}  // namespace qv3
