// Thread and flags shared by the device-discovery scanners.

#include "control/discovery/scan_thread.h"

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

void cScanThread::interrupt()
{
    cQvScopedLock lock(mutex);
    flagInterrupted = true;
}

void cScanThread::interruptWithProbe()
{
    cQvScopedLock lock(mutex);
    flagInterrupted = true;
    if (activeProbe != nullptr)
        activeProbe->requestThreadStop();
}

bool cScanThread::getFlagRunning()
{
    cQvScopedLock lock(mutex);
    return flagRunning;
}

bool cScanThread::getFlagInterrupted()
{
    cQvScopedLock lock(mutex);
    return flagInterrupted;
}

bool cScanThread::getFlagCompleted()
{
    bool completed = false;
    {
        cQvScopedLock lock(mutex);
        completed = flagCompleted;
    }
    if (completed)
        joinThread();
    return completed;
}

bool cScanThread::startScanThread(const std::function<void()>& prepare)
{
    joinThread();
    {
        cQvScopedLock lock(mutex);
        if (prepare)
            prepare();
        flagRunning = true;
    }
    if (createThread())
        return true;
    cQvScopedLock lock(mutex);
    flagRunning = false;
    return false;
}

void cScanThread::stopScanThread()
{
    interruptWithProbe();
    requestThreadStop();
    joinThread();
}

void cScanThread::setActiveProbe(cQvThread* probe)
{
    cQvScopedLock lock(mutex);
    activeProbe = probe;
    if (probe != nullptr && checkThreadStopRequested())
        probe->requestThreadStop();
}

bool cScanThread::checkInterrupted()
{
    if (checkThreadStopRequested())
        return true;
    cQvScopedLock lock(mutex);
    return flagInterrupted;
}

void cScanThread::markCompleted()
{
    cQvScopedLock lock(mutex);
    flagCompleted = true;
    flagRunning = false;
}

}  // namespace qv3
