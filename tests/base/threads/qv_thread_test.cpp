// Worker-thread base and the job launcher: start, restart, joins with time-out,
// cancellation and the lifetime of runs.
#include "base/threads/qv_thread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "base/threads/qv_mutex.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_thread_launcher.h"

namespace qv_thread_test
{

namespace
{

using qv3::cQvThread;

// Polls until `done` holds; gives up after 10 s so that a fault fails instead of hanging.
template <class Predicate>
bool waitUntil(Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

enum class runMode
{
    finish,
    waitForRelease,
    waitForStop,
    blockForever,
    throwStd,
    restartSelf,
    tryJoinSelf
};

// What the runs of a test thread did; it lives outside the thread object so that it
// can be read after the object is gone.
struct cRunRecord
{
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};
    std::atomic<bool> returnedNormally{false};
    std::atomic<bool> leftRun{false};  // set while leaving executeThread by any road
    std::atomic<int> restartResult{-1};
    std::atomic<int> selfJoinResult{-1};
    std::atomic<int32_t> stateSeenInRun{-1};
    pthread_t runThread{};
};

class cScriptedThread : public cQvThread
{
public:
    cScriptedThread(runMode mode, cRunRecord& record) : mode(mode), record(record) {}
    cScriptedThread(const cScriptedThread& other) = default;

    const std::string& name() const { return threadName; }

    // Reads its members once at the start: the destructor tests end a run after the
    // derived part of the object has gone.
    void executeThread() override
    {
        cRunRecord& run = record;
        const runMode what = mode;
        struct cLeaveMark
        {
            std::atomic<bool>& left;
            ~cLeaveMark() { left = true; }
        } leaveMark{run.leftRun};
        run.runThread = pthread_self();
        run.stateSeenInRun = threadState.load();
        ++run.runs;
        switch (what) {
        case runMode::finish:
            break;
        case runMode::waitForRelease:
            while (!run.release)
                usleep(500);
            break;
        case runMode::waitForStop:
            while (!checkThreadStopRequested())
                usleep(500);
            break;
        case runMode::blockForever:
            for (;;)
                pause();
        case runMode::throwStd:
            throw std::runtime_error("run failed");
        case runMode::restartSelf:
            run.restartResult = createThread() ? 1 : 0;
            run.stateSeenInRun = threadState.load();
            break;
        case runMode::tryJoinSelf:
            run.selfJoinResult = tryJoinThread(10) ? 1 : 0;
            break;
        }
        run.returnedNormally = true;
    }

    runMode mode;
    cRunRecord& record;
};

// A run reads 1 until executeThread returns, then 3; a join gives 4 and the object
// can be started again.
TEST(QvThread, RunsJoinsAndRunsAgain)
{
    cRunRecord record;
    cScriptedThread thread(runMode::waitForRelease, record);
    EXPECT_EQ(thread.threadState, 0);
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
    EXPECT_EQ(thread.threadState, 1);
    EXPECT_EQ(record.stateSeenInRun, 1);
    EXPECT_TRUE(pthread_equal(thread.getThreadId(), record.runThread));
    record.release = true;
    ASSERT_TRUE(waitUntil([&] { return thread.threadState == 3; }));
    thread.joinThread();
    EXPECT_EQ(thread.threadState, 4);

    record.release = false;
    ASSERT_TRUE(thread.createThread());
    EXPECT_EQ(thread.threadState, 1);
    record.release = true;
    thread.joinThread();
    EXPECT_EQ(thread.threadState, 4);
    EXPECT_EQ(record.runs, 2);
}

// A finished, unjoined run is joined by the next start, which then runs again.
TEST(QvThread, StartAfterFinishedRunJoinsFirst)
{
    cRunRecord record;
    cScriptedThread thread(runMode::finish, record);
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return thread.threadState == 3; }));
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return thread.threadState == 3; }));
    EXPECT_EQ(record.runs, 2);
    thread.joinThread();
    EXPECT_EQ(thread.threadState, 4);
}

// Starting an object whose run is still going fails at once instead of waiting.
TEST(QvThread, StartWhileRunningFails)
{
    cRunRecord record;
    cScriptedThread thread(runMode::waitForRelease, record);
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
    EXPECT_FALSE(thread.createThread());
    EXPECT_FALSE(thread.createThreadDetached());
    EXPECT_EQ(thread.threadState, 1);
    record.release = true;
    thread.joinThread();
    EXPECT_EQ(record.runs, 1);
    EXPECT_EQ(thread.threadState, 4);
}

// A run that starts its own object again gets false and keeps state 1.
TEST(QvThread, StartFromOwnRunFails)
{
    cRunRecord record;
    cScriptedThread thread(runMode::restartSelf, record);
    ASSERT_TRUE(thread.createThread());
    thread.joinThread();
    EXPECT_EQ(record.restartResult, 0);
    EXPECT_EQ(record.stateSeenInRun, 1);
    EXPECT_EQ(record.runs, 1);
    EXPECT_EQ(thread.threadState, 4);
}

// A std::exception escaping the run ends it like a return.
TEST(QvThread, ExceptionEndsRunAsFinished)
{
    cRunRecord record;
    cScriptedThread thread(runMode::throwStd, record);
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return thread.threadState == 3; }));
    EXPECT_FALSE(record.returnedNormally);
    EXPECT_TRUE(record.leftRun);
    thread.joinThread();
    EXPECT_EQ(thread.threadState, 4);
}

// The joins with a time-out end the run one way or the other and never return while
// it still executes: a run that polls the stop request ends by itself, any other is
// cancelled and waited for.
TEST(QvThread, TimedJoinsStopOrCancelAndWait)
{
    enum class call
    {
        join,
        joinOrInterrupt,
        interrupt
    };
    struct cCase
    {
        const char* what;
        runMode mode;
        bool waitForFinish;  // let the run finish before the call (state 3)
        call operation;
        unsigned int milliseconds;
        int32_t expectedState;
        bool expectedNormalReturn;
    };
    const cCase cases[] = {
        {"stop request ends polling run", runMode::waitForStop, false, call::join, 10000, 4, true},
        {"stop request, joinOrInterrupt", runMode::waitForStop, false, call::joinOrInterrupt, 10000,
         4, true},
        {"blocked run cancelled after time-out", runMode::blockForever, false, call::join, 30, 5,
         false},
        {"zero time-out cancels at once", runMode::blockForever, false, call::join, 0, 5, false},
        {"joinOrInterrupt cancels blocked run", runMode::blockForever, false, call::joinOrInterrupt,
         20, 5, false},
        {"interrupt cancels blocked run", runMode::blockForever, false, call::interrupt, 0, 5,
         false},
        {"finished run joined by zero time-out", runMode::finish, true, call::join, 0, 4, true},
        {"finished run joined by joinOrInterrupt", runMode::finish, true, call::joinOrInterrupt, 0,
         4, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cRunRecord record;
        cScriptedThread thread(c.mode, record);
        ASSERT_TRUE(thread.createThread());
        ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
        if (c.waitForFinish) {
            ASSERT_TRUE(waitUntil([&] { return thread.threadState == 3; }));
        }
        switch (c.operation) {
        case call::join:
            thread.joinThread(c.milliseconds);
            break;
        case call::joinOrInterrupt:
            thread.joinOrInterruptThread(c.milliseconds);
            break;
        case call::interrupt:
            thread.interruptThread(true);
            break;
        }
        EXPECT_TRUE(record.leftRun) << "returned while the run may still execute";
        EXPECT_EQ(thread.threadState, c.expectedState);
        EXPECT_EQ(record.returnedNormally, c.expectedNormalReturn);
    }
}

// The join that never cancels: it neither asks the run to stop nor cancels it. A run that
// polls the stop request is joined once the owner asked it to stop; a blocked run keeps
// running after the wait and is joined once released.
TEST(QvThread, TryJoinWaitsWithoutStoppingOrCancelling)
{
    {
        SCOPED_TRACE("polling run");
        cRunRecord record;
        cScriptedThread thread(runMode::waitForStop, record);
        ASSERT_TRUE(thread.createThread());
        ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
        EXPECT_FALSE(thread.tryJoinThread(20));
        EXPECT_FALSE(thread.checkThreadStopRequested());
        EXPECT_EQ(thread.threadState, 1);
        thread.requestThreadStop();
        EXPECT_TRUE(thread.tryJoinThread(10000));
        EXPECT_EQ(thread.threadState, 4);
        EXPECT_TRUE(record.returnedNormally);
    }
    {
        SCOPED_TRACE("blocked run");
        cRunRecord record;
        cScriptedThread thread(runMode::waitForRelease, record);
        ASSERT_TRUE(thread.createThread());
        ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
        EXPECT_FALSE(thread.tryJoinThread(30));
        EXPECT_FALSE(thread.tryJoinThread(0));
        EXPECT_EQ(thread.threadState, 1);
        EXPECT_FALSE(record.leftRun);
        record.release = true;
        EXPECT_TRUE(thread.tryJoinThread(10000));
        EXPECT_EQ(thread.threadState, 4);
        EXPECT_TRUE(record.returnedNormally);
    }
    {
        SCOPED_TRACE("finished run, no wait");
        cRunRecord record;
        cScriptedThread thread(runMode::finish, record);
        ASSERT_TRUE(thread.createThread());
        ASSERT_TRUE(waitUntil([&] { return thread.threadState == 3; }));
        EXPECT_TRUE(thread.tryJoinThread(0));
        EXPECT_EQ(thread.threadState, 4);
        EXPECT_TRUE(thread.tryJoinThread(0)) << "no run left";
    }
    {
        SCOPED_TRACE("from the run itself");
        cRunRecord record;
        cScriptedThread thread(runMode::tryJoinSelf, record);
        ASSERT_TRUE(thread.createThread());
        thread.joinThread();
        EXPECT_EQ(record.selfJoinResult, 0);
        EXPECT_EQ(thread.threadState, 4);
    }
}

// Joins and interrupts leave objects alone that have no run to join (states 0, 4, 5).
TEST(QvThread, JoinsDoNothingWithoutRun)
{
    struct cCase
    {
        const char* what;
        int32_t state;
    };
    const cCase cases[] = {{"never started", 0}, {"joined", 4}, {"cancelled", 5}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cRunRecord record;
        cScriptedThread thread(c.state == 5 ? runMode::blockForever : runMode::finish, record);
        if (c.state != 0) {
            ASSERT_TRUE(thread.createThread());
            ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
            if (c.state == 5) {
                thread.interruptThread();
            } else {
                thread.joinThread();
            }
        }
        ASSERT_EQ(thread.threadState, c.state);
        thread.joinThread();
        EXPECT_TRUE(thread.tryJoinThread(10));
        thread.joinThread(10);
        thread.joinOrInterruptThread(10);
        thread.interruptThread();
        EXPECT_EQ(thread.threadState, c.state);
        EXPECT_EQ(record.runs, c.state == 0 ? 0 : 1);
    }
}

// Cancellation unwinds the run, so a scoped lock it held is released.
TEST(QvThread, CancelledRunReleasesScopedLock)
{
    struct cLockingThread : cQvThread
    {
        qv3::cQvMutex& mutex;
        std::atomic<bool>& holding;
        cLockingThread(qv3::cQvMutex& m, std::atomic<bool>& h) : mutex(m), holding(h) {}
        void executeThread() override
        {
            qv3::cQvScopedLock lock(mutex);
            holding = true;
            for (;;)
                pause();
        }
    };
    qv3::cQvMutex mutex("device");
    std::atomic<bool> holding{false};
    cLockingThread thread(mutex, holding);
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
    EXPECT_FALSE(mutex.tryLock());
    thread.joinOrInterruptThread(10);
    EXPECT_EQ(thread.threadState, 5);
    ASSERT_TRUE(mutex.tryLock());
    mutex.unlock();
}

// Destroying an object whose run still counts as running cancels the run and waits
// for it, so nothing runs on after the object is gone.
TEST(QvThread, DestructorEndsRunningThread)
{
    cRunRecord record;
    auto thread = std::make_unique<cScriptedThread>(runMode::blockForever, record);
    ASSERT_TRUE(thread->createThread());
    ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
    thread.reset();
    EXPECT_TRUE(record.leftRun);
    EXPECT_FALSE(record.returnedNormally);
}

// A detached run is not tracked by the state, yet the destructor asks it to stop and
// waits until it has left the object.
TEST(QvThread, DetachedRunOutlivesNoObject)
{
    cRunRecord record;
    auto thread = std::make_unique<cScriptedThread>(runMode::waitForStop, record);
    ASSERT_TRUE(thread->createThreadDetached());
    EXPECT_EQ(thread->threadState, 0);
    ASSERT_TRUE(waitUntil([&] { return record.runs == 1; }));
    EXPECT_EQ(record.stateSeenInRun, 0);
    thread->joinThread(10);
    thread->interruptThread();
    EXPECT_EQ(thread->threadState, 0);
    EXPECT_FALSE(record.leftRun);
    thread.reset();
    EXPECT_TRUE(record.returnedNormally);
}

// A run may destroy its own object as its last act, detached or joinable, without the
// object being touched afterwards or the destructor waiting for its own run.
TEST(QvThread, RunMayDestroyItsObject)
{
    struct cSelfDeletingThread : cQvThread
    {
        std::atomic<int>& done;
        explicit cSelfDeletingThread(std::atomic<int>& d) : done(d) {}
        void executeThread() override
        {
            std::atomic<int>& counter = done;
            delete this;
            ++counter;
        }
    };
    std::atomic<int> done{0};
    ASSERT_TRUE((new cSelfDeletingThread(done))->createThreadDetached());
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));
    ASSERT_TRUE((new cSelfDeletingThread(done))->createThread());
    ASSERT_TRUE(waitUntil([&] { return done == 2; }));
}

// A copy has the name, state 0 and no thread of its own.
TEST(QvThread, CopyTakesNameOnly)
{
    cRunRecord record;
    cScriptedThread original(runMode::waitForRelease, record);
    original.initThread("reader");
    ASSERT_TRUE(original.createThread());
    cScriptedThread copy(original);
    EXPECT_EQ(copy.name(), "reader");
    EXPECT_EQ(copy.threadState, 0);
    record.release = true;
    original.joinThread();
    EXPECT_EQ(original.threadState, 4);
    EXPECT_EQ(copy.threadState, 0);
    EXPECT_EQ(record.runs, 1);
}

struct cJobOwner
{
    std::atomic<int> jobsRun{0};
    std::atomic<unsigned int> lastJob{0};
    void executeThread(unsigned int job)
    {
        lastJob = job;
        ++jobsRun;
    }
};

// The launcher runs the owner's job with the number given; without an owner it runs nothing.
TEST(QvThreadLauncher, RunsOwnersNumberedJob)
{
    cJobOwner owner;
    qv3::cQvThreadLauncher<cJobOwner> launcher("saver");
    EXPECT_EQ(launcher.owner, nullptr);
    EXPECT_EQ(launcher.job, 0u);
    ASSERT_TRUE(launcher.createThread());
    launcher.joinThread();
    EXPECT_EQ(owner.jobsRun, 0);
    EXPECT_EQ(launcher.threadState, 4);

    launcher.owner = &owner;
    launcher.job = 12;
    ASSERT_TRUE(launcher.createThread());
    launcher.joinThread();
    EXPECT_EQ(owner.jobsRun, 1);
    EXPECT_EQ(owner.lastJob, 12u);
}

}  // namespace

}  // namespace qv_thread_test
