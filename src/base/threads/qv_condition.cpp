// Condition variable over a POSIX condition.
#include "base/threads/qv_condition.h"

namespace qv3
{

cQvCondition::cQvCondition()
{
    pthread_cond_init(&condition, nullptr);
}

cQvCondition::~cQvCondition()
{
    pthread_cond_destroy(&condition);
}

void cQvCondition::waitForCondition(cQvScopedLock& lock)
{
    wait(lock.lockedMutex);
}

void cQvCondition::waitForCondition(cQvScopedTryLock& lock)
{
    // Waiting on a mutex the caller does not hold is undefined for the platform.
    if (!lock.flagIsLocked)
        return;
    wait(lock.lockedMutex);
}

void cQvCondition::notifyOne()
{
    pthread_cond_signal(&condition);
}

void cQvCondition::wait(cQvMutex& mutex)
{
    pthread_cond_wait(&condition, &mutex.mutex);
    // Others may have taken and released the mutex meanwhile; it is held again now.
    mutex.flagLocked = true;
}

}  // namespace qv3
