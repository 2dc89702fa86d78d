// Waiting for, signalling and testing child processes.
#include "base/system/execute_wrapper_process_control.h"

#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>

namespace qv3
{

namespace
{

returnCode sendSignal(long long id, int signalNumber)
{
    if (id <= 0)
        return returnCode::failed;
    return ::kill(static_cast<pid_t>(id), signalNumber) == 0 ? returnCode::ok : returnCode::failed;
}

long long waitNoHang(long long id)
{
    pid_t result;
    do {
        result = ::waitpid(static_cast<pid_t>(id), nullptr, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

returnCode cExecuteWrapperProcessControl::killProcess()
{
    if (sendSignal(processId, SIGKILL) != returnCode::ok)
        return returnCode::failed;
    reapProcess();
    return returnCode::ok;
}

returnCode cExecuteWrapperProcessControl::interruptProcess()
{
    return sendSignal(processId, SIGINT);
}

returnCode cExecuteWrapperProcessControl::processStillRunning()
{
    return sendSignal(processId, 0);
}

bool cExecuteWrapperProcessControl::checkProcessTerminated()
{
    if (processId < 0)
        return true;
    const long long result = waitNoHang(processId);
    // ECHILD: the child is not ours to wait for any more (reaped elsewhere, or children
    // are reaped automatically), so it has ended as far as this object can tell.
    if (result == processId || (result < 0 && errno == ECHILD)) {
        processId = -1;
        return true;
    }
    return false;
}

long long cExecuteWrapperProcessControl::waitForChildProcess()
{
    if (processId <= 0)
        return -1;
    const long long result = waitNoHang(processId);
    if (result == processId)
        processId = -1;
    return result;
}

returnCode cExecuteWrapperProcessControl::killProcess(long long id)
{
    return sendSignal(id, SIGKILL);
}

returnCode cExecuteWrapperProcessControl::interruptProcess(long long id)
{
    return sendSignal(id, SIGINT);
}

returnCode cExecuteWrapperProcessControl::processStillRunning(long long id)
{
    return sendSignal(id, 0);
}

bool cExecuteWrapperProcessControl::checkProcessTerminated(long long id)
{
    if (id < 0)
        return true;
    return waitNoHang(id) == id;
}

long long cExecuteWrapperProcessControl::waitForChildProcess(long long id)
{
    return waitNoHang(id);
}

long long cExecuteWrapperProcessControl::waitForChildProcessToTerminate(long long id)
{
    pid_t result;
    do {
        result = ::waitpid(static_cast<pid_t>(id), nullptr, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

std::vector<long long> cExecuteWrapperProcessControl::waitForChildProcesses()
{
    return {};
}

void cExecuteWrapperProcessControl::reapProcess()
{
    if (processId <= 0)
        return;
    waitForChildProcessToTerminate(processId);
    processId = -1;
}

}  // namespace qv3
