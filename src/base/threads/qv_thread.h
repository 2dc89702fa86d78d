// Base of every worker thread: one POSIX thread per object running executeThread(),
// with start, join, join with a time-out and cancellation. Base library.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace qv3
{

class cQvThread;

}  // namespace qv3

// Start routines handed to pthread_create; each receives the thread object.
void* qv_create_thread_start_routine(void* object);
void* qv_create_thread_detached_start_routine(void* object);

namespace qv3
{

// Values of cQvThread::threadState.
namespace qvThread
{
enum thread_state : int32_t
{
    state_new = 0,        // not started, or started detached
    state_running = 1,    // a joinable run has not yet returned from executeThread
    state_unused = 2,     // never set; forbids a start like any unknown value
    state_finished = 3,   // executeThread returned; not joined yet
    state_joined = 4,     // the finished run was joined
    state_cancelled = 5,  // the run was cancelled (and has been joined)
};
}  // namespace qvThread

class cQvThread
{
public:
    cQvThread();
    explicit cQvThread(const std::string& name);
    // Copies the name only: the copy has state 0 and no thread.
    cQvThread(const cQvThread& other);
    cQvThread& operator=(const cQvThread&) = delete;
    // A run that still counts as running is asked to stop, cancelled and joined; a
    // detached run is asked to stop and waited for. The derived part is already gone
    // at this point, so owners stop and join their thread in their own destructor.
    // A run may also destroy its own object as its last act (a fire-and-forget job);
    // the object is then never touched again.
    virtual ~cQvThread();

    // Sets the name and state 0; only for an object whose thread does not run.
    void initThread(const std::string& name);

    // The work of the thread. It should poll checkThreadStopRequested() (or a stop
    // flag of its owner) so that a join with a time-out can end it without cancelling.
    virtual void executeThread() = 0;

    // Starts executeThread in a new joinable thread. A finished, unjoined run is joined
    // first. False when a run is still going (state 1: it is never waited for here,
    // so a call from the thread itself cannot dead-lock), when a join failed, or when
    // the platform refuses the thread; the state is then left as it was.
    [[nodiscard]] bool createThread();
    // Starts executeThread in a detached thread that the state does not track (it
    // stays 0). False while a joinable run is going or when the platform refuses.
    [[nodiscard]] bool createThreadDetached();

    // In state 1 or 3: waits without limit for the run to end and joins it (state 4).
    void joinThread();
    // In state 1 or 3: raises the stop request, waits up to `milliseconds` for the run
    // to end, joins a finished run (state 4) and otherwise cancels the run and waits
    // for it to unwind (state 5). Never returns while the run may still execute, so a
    // run that neither polls the stop request nor reaches a cancellation point blocks
    // the caller. Called from the thread itself it does nothing.
    void joinThread(unsigned int milliseconds);
    // Waits up to `milliseconds` for the run to end without asking it to stop and
    // without cancelling it. A finished run is joined (state 4) and the answer is true;
    // true as well when no run is going (states 0, 4, 5). A run still going stays
    // running (state 1) and the answer is false; false also from the thread itself.
    // Device threads are ended with requestThreadStop() (and their driver's stop flag)
    // followed by this or by joinThread(), never by a cancelling join.
    [[nodiscard]] bool tryJoinThread(unsigned int milliseconds);
    // joinThread(milliseconds); then cancels and joins a run that still counts as
    // running or finished.
    void joinOrInterruptThread(unsigned int milliseconds);
    // In state 1 or 3: raises the stop request, cancels the run and joins it (state 5,
    // or 4 when it had already returned).
    void interruptThread(bool flag = false);

    // Handle of the thread last started by createThread; zero before the first start.
    pthread_t getThreadId() const;

    // Stop request read by executeThread; cleared by every start.
    void requestThreadStop();
    bool checkThreadStopRequested() const;

    // Read directly by owners and subclasses (values in qvThread::thread_state).
    std::atomic<int32_t> threadState{qvThread::state_new};

protected:
    std::string threadName;

private:
    friend void* ::qv_create_thread_start_routine(void* object);
    friend void* ::qv_create_thread_detached_start_routine(void* object);

    bool checkIsOwnThread() const;
    // Cancels the run and joins it; the state changes only when both succeed.
    void cancelAndJoin();
    void markRunFinished();
    void markDetachedRunFinished();

    pthread_t threadHandle{};
    std::atomic<bool> threadStopRequested{false};
    // Guards the hand-over between a run that ends and an owner that waits for it.
    std::mutex endMutex;
    std::condition_variable endCondition;
    int detachedRuns = 0;  // guarded by endMutex
};

}  // namespace qv3
