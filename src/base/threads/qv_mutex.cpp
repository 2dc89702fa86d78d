// Named, non-recursive mutex.
#include "base/threads/qv_mutex.h"

namespace qv3
{

cQvMutex::cQvMutex()
{
    pthread_mutex_init(&mutex, nullptr);
}

cQvMutex::cQvMutex(const std::string& name) : mutexName(name)
{
    pthread_mutex_init(&mutex, nullptr);
}

cQvMutex::cQvMutex(const cQvMutex& /*other*/)
{
    pthread_mutex_init(&mutex, nullptr);
}

cQvMutex& cQvMutex::operator=(const cQvMutex& /*other*/)
{
    return *this;
}

cQvMutex::~cQvMutex()
{
    pthread_mutex_destroy(&mutex);
}

void cQvMutex::lock()
{
    pthread_mutex_lock(&mutex);
    flagLocked = true;
}

void cQvMutex::unlock()
{
    flagLocked = false;
    pthread_mutex_unlock(&mutex);
}

bool cQvMutex::tryLock()
{
    if (pthread_mutex_trylock(&mutex) != 0)
        return false;
    flagLocked = true;
    return true;
}

void cQvMutex::initMutex(const std::string& name)
{
    mutexName = name;
    flagLocked = false;
    pthread_mutex_destroy(&mutex);
    pthread_mutex_init(&mutex, nullptr);
}

}  // namespace qv3
