// qv3::cScanThread: the thread and state flags shared by the device-discovery scanners
// (start, interrupt, stop and join, the running/interrupted/completed flags).
#pragma once

#include <functional>

#include "base/threads/qv_mutex.h"
#include "base/threads/qv_thread.h"

namespace qv3
{

// `mutex` guards the flags (and whatever else the scanner keeps). The worker sets
// `flagCompleted` and clears `flagRunning` when it ends; getFlagCompleted joins it then.
class cScanThread : public cQvThread
{
public:
    cScanThread() = default;
    cScanThread(const cScanThread&) = delete;
    cScanThread& operator=(const cScanThread&) = delete;

    void interrupt();
    // Interrupts and asks the probe running now to stop its waits, so that the scan ends
    // without finishing the port it is at (it still reports its end).
    void interruptWithProbe();
    // Sets `flagInterrupted`, asks the active probe and the thread to stop and waits for
    // it (never cancels it; the workers wait in steps of at most 100 ms). For the derived
    // destructors and for owners that must know the thread ended.
    void stopScanThread();
    bool getFlagRunning();
    bool getFlagInterrupted();
    // True once the run ended; joins the finished thread.
    bool getFlagCompleted();

    bool flagInterrupted = false;
    bool flagCompleted = false;
    bool flagRunning = false;
    cQvMutex mutex;

protected:
    // Joins a previous run, calls `prepare` with `mutex` held, sets `flagRunning` and starts
    // the thread; false (and not running) when the thread cannot be started.
    bool startScanThread(const std::function<void()>& prepare);
    // For the worker: true when the thread is asked to stop or the scan was interrupted.
    bool checkInterrupted();
    // For the worker at its end: sets `flagCompleted` and clears `flagRunning`.
    void markCompleted();
    // For the worker: the probe running now (null after it), whose waits a stop request
    // ends; a probe registered after the stop request is asked to stop at once.
    void setActiveProbe(cQvThread* probe);

private:
    cQvThread* activeProbe = nullptr;  // guarded by `mutex`
};

}  // namespace qv3
