// Worker-thread base over POSIX threads.
#include "base/threads/qv_thread.h"

#include <chrono>
#include <exception>

using qv3::cQvThread;
namespace qvThread = qv3::qvThread;

namespace
{

// The object whose run executes on this thread, and whether the run destroyed it (a
// run may delete its own object); the start routines then leave the object alone.
thread_local cQvThread* ownObject = nullptr;
thread_local bool ownRunIsDetached = false;
thread_local bool ownObjectDestroyed = false;

// Runs executeThread; false when the run destroyed its own object.
bool runObject(cQvThread* thread, bool detached)
{
    ownObject = thread;
    ownRunIsDetached = detached;
    ownObjectDestroyed = false;
    try {
        thread->executeThread();
    } catch (const std::exception&) {
        // Discarded: the run simply ends. Cancellation unwinding is not a std::exception
        // and passes through, so the canceller's state is kept.
    }
    ownObject = nullptr;
    return !ownObjectDestroyed;
}

}  // namespace

void* qv_create_thread_start_routine(void* object)
{
    auto* thread = static_cast<cQvThread*>(object);
    if (runObject(thread, false))
        thread->markRunFinished();
    return nullptr;
}

void* qv_create_thread_detached_start_routine(void* object)
{
    auto* thread = static_cast<cQvThread*>(object);
    if (runObject(thread, true))
        thread->markDetachedRunFinished();
    return nullptr;
}

namespace qv3
{

cQvThread::cQvThread() = default;

cQvThread::cQvThread(const std::string& name) : threadName(name) {}

cQvThread::cQvThread(const cQvThread& other) : threadName(other.threadName) {}

cQvThread::~cQvThread()
{
    const bool destroyedByOwnRun = ownObject == this;
    if (destroyedByOwnRun)
        ownObjectDestroyed = true;
    const int32_t state = threadState.load();
    if (state == qvThread::state_running || state == qvThread::state_finished) {
        if (checkIsOwnThread()) {
            // Destroyed by its own run: nobody can join it any more.
            pthread_detach(threadHandle);
        } else {
            requestThreadStop();
            cancelAndJoin();
        }
    }
    std::unique_lock<std::mutex> guard(endMutex);
    // A detached run that destroys its own object does not wait for itself.
    if (destroyedByOwnRun && ownRunIsDetached)
        --detachedRuns;
    if (detachedRuns > 0) {
        threadStopRequested.store(true);
        endCondition.wait(guard, [this] { return detachedRuns == 0; });
    }
}

void cQvThread::initThread(const std::string& name)
{
    threadName = name;
    threadState.store(qvThread::state_new);
}

bool cQvThread::createThread()
{
    int32_t state = threadState.load();
    if (state == qvThread::state_running)
        return false;
    if (state == qvThread::state_finished) {
        if (pthread_join(threadHandle, nullptr) != 0)
            return false;
        threadState.store(qvThread::state_joined);
        state = qvThread::state_joined;
    }
    if (state != qvThread::state_new && state != qvThread::state_joined &&
        state != qvThread::state_cancelled) {
        return false;
    }
    threadStopRequested.store(false);
    // Set before the thread exists so that its final store of 3 cannot be overwritten.
    threadState.store(qvThread::state_running);
    if (pthread_create(&threadHandle, nullptr, qv_create_thread_start_routine, this) != 0) {
        threadState.store(state);
        return false;
    }
    return true;
}

bool cQvThread::createThreadDetached()
{
    int32_t state = threadState.load();
    if (state == qvThread::state_running)
        return false;
    if (state == qvThread::state_finished) {
        if (pthread_join(threadHandle, nullptr) != 0)
            return false;
    }
    threadState.store(qvThread::state_new);
    threadStopRequested.store(false);

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    {
        std::lock_guard<std::mutex> guard(endMutex);
        ++detachedRuns;
    }
    pthread_t handle;
    const bool created =
        pthread_create(&handle, &attributes, qv_create_thread_detached_start_routine, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!created) {
        std::lock_guard<std::mutex> guard(endMutex);
        --detachedRuns;
    }
    return created;
}

void cQvThread::joinThread()
{
    const int32_t state = threadState.load();
    if (state != qvThread::state_running && state != qvThread::state_finished)
        return;
    if (pthread_join(threadHandle, nullptr) == 0)
        threadState.store(qvThread::state_joined);
}

void cQvThread::joinThread(unsigned int milliseconds)
{
    int32_t state = threadState.load();
    if (state != qvThread::state_running && state != qvThread::state_finished)
        return;
    if (checkIsOwnThread())
        return;

    requestThreadStop();
    if (milliseconds != 0 && state == qvThread::state_running) {
        // Woken by the end of the run, so a run that honours the stop request is joined
        // at once instead of after the next polling step.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        std::unique_lock<std::mutex> guard(endMutex);
        endCondition.wait_until(guard, deadline,
                                [this] { return threadState.load() != qvThread::state_running; });
    }
    state = threadState.load();
    if (state == qvThread::state_finished) {
        if (pthread_join(threadHandle, nullptr) == 0)
            threadState.store(qvThread::state_joined);
    } else if (state == qvThread::state_running) {
        cancelAndJoin();
    }
}

bool cQvThread::tryJoinThread(unsigned int milliseconds)
{
    int32_t state = threadState.load();
    if (state != qvThread::state_running && state != qvThread::state_finished)
        return true;
    if (checkIsOwnThread())
        return false;
    if (state == qvThread::state_running) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        std::unique_lock<std::mutex> guard(endMutex);
        endCondition.wait_until(guard, deadline,
                                [this] { return threadState.load() != qvThread::state_running; });
    }
    state = threadState.load();
    if (state != qvThread::state_finished)
        return state != qvThread::state_running;
    // The run has left executeThread; the join only waits for its last instructions.
    if (pthread_join(threadHandle, nullptr) != 0)
        return false;
    threadState.store(qvThread::state_joined);
    return true;
}

void cQvThread::joinOrInterruptThread(unsigned int milliseconds)
{
    joinThread(milliseconds);
    const int32_t state = threadState.load();
    if (state != qvThread::state_running && state != qvThread::state_finished)
        return;
    if (checkIsOwnThread())
        return;
    cancelAndJoin();
}

void cQvThread::interruptThread(bool /*flag*/)
{
    const int32_t state = threadState.load();
    if (state != qvThread::state_running && state != qvThread::state_finished)
        return;
    if (checkIsOwnThread())
        return;
    requestThreadStop();
    cancelAndJoin();
}

pthread_t cQvThread::getThreadId() const
{
    return threadHandle;
}

void cQvThread::requestThreadStop()
{
    threadStopRequested.store(true);
}

bool cQvThread::checkThreadStopRequested() const
{
    return threadStopRequested.load();
}

bool cQvThread::checkIsOwnThread() const
{
    const int32_t state = threadState.load();
    if (state != qvThread::state_running && state != qvThread::state_finished)
        return false;
    return pthread_equal(pthread_self(), threadHandle) != 0;
}

void cQvThread::cancelAndJoin()
{
    if (pthread_cancel(threadHandle) != 0)
        return;
    // The cancelled run unwinds at its next cancellation point; only after the join is
    // it certain that it no longer touches the object or its owner's data.
    void* result = nullptr;
    if (pthread_join(threadHandle, &result) != 0)
        return;
    // A run that returned just before the request was not cancelled, only joined.
    threadState.store(result == PTHREAD_CANCELED ? qvThread::state_cancelled
                                                 : qvThread::state_joined);
}

void cQvThread::markRunFinished()
{
    std::lock_guard<std::mutex> guard(endMutex);
    threadState.store(qvThread::state_finished);
    endCondition.notify_all();
}

void cQvThread::markDetachedRunFinished()
{
    // The last access of a detached run to the object: the destructor may free it as
    // soon as the count reaches zero.
    std::lock_guard<std::mutex> guard(endMutex);
    --detachedRuns;
    endCondition.notify_all();
}

}  // namespace qv3
