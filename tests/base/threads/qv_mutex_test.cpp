// Mutex, scoped holders, condition and thread identifier.
#include "base/threads/qv_mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/threads/qv_condition.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_scoped_try_lock.h"
#include "base/threads/qv_thread_identifier.h"

namespace qv_mutex_test
{

namespace
{

using qv3::cQvMutex;

// The locked flag follows every way of taking and releasing the mutex.
TEST(QvMutex, LockedFlagFollowsHolders)
{
    cQvMutex mutex("data");
    EXPECT_EQ(mutex.mutexName, "data");
    EXPECT_FALSE(mutex.flagLocked);
    mutex.lock();
    EXPECT_TRUE(mutex.flagLocked);
    EXPECT_FALSE(mutex.tryLock());
    mutex.unlock();
    EXPECT_FALSE(mutex.flagLocked);
    {
        qv3::cQvScopedLock lock(mutex);
        EXPECT_TRUE(mutex.flagLocked);
    }
    EXPECT_FALSE(mutex.flagLocked);
    {
        qv3::cQvScopedTryLock lock(mutex);
        EXPECT_TRUE(lock.flagIsLocked);
        EXPECT_TRUE(mutex.flagLocked);
    }
    EXPECT_FALSE(mutex.flagLocked);
    ASSERT_TRUE(mutex.tryLock());
    mutex.unlock();
}

// A copy is a fresh, unlocked mutex with an empty name; assignment shares no lock.
TEST(QvMutex, CopyIsFreshAndUnlocked)
{
    cQvMutex original("device");
    original.lock();
    cQvMutex copy(original);
    EXPECT_EQ(copy.mutexName, "");
    EXPECT_FALSE(copy.flagLocked);
    ASSERT_TRUE(copy.tryLock());
    copy.unlock();

    cQvMutex assigned("kept");
    assigned = original;
    EXPECT_EQ(assigned.mutexName, "kept");
    ASSERT_TRUE(assigned.tryLock());
    assigned.unlock();
    original.unlock();

    original.initMutex("renamed");
    EXPECT_EQ(original.mutexName, "renamed");
    ASSERT_TRUE(original.tryLock());
    original.unlock();
}

// Increments from several threads under a scoped lock are never lost.
TEST(QvMutex, ScopedLockExcludesOtherThreads)
{
    cQvMutex mutex;
    long counter = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                qv3::cQvScopedLock lock(mutex);
                ++counter;
            }
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(counter, 80000);
}

// A try holder on a mutex held elsewhere gives up at once and leaves it held.
TEST(QvMutex, TryLockGivesUpOnBusyMutex)
{
    cQvMutex mutex;
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread other([&] {
        qv3::cQvScopedLock lock(mutex);
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        qv3::cQvScopedTryLock lock(mutex);
        EXPECT_FALSE(lock.flagIsLocked);
        EXPECT_TRUE(mutex.flagLocked);  // the other thread's
    }
    EXPECT_TRUE(mutex.flagLocked);
    EXPECT_FALSE(mutex.tryLock());
    release = true;
    other.join();
    ASSERT_TRUE(mutex.tryLock());
    mutex.unlock();
}

// A command handed to another thread: the caller waits on the condition while the
// command is pending and reads the answer the other thread stored.
template <class Holder>
void handOverThroughCondition()
{
    cQvMutex mutex;
    qv3::cQvCondition condition;
    bool pending = true;
    int answer = 0;
    {
        // Taken before the worker exists, so the worker can only answer during the wait.
        Holder lock(mutex);
        std::thread worker([&] {
            qv3::cQvScopedLock workerLock(mutex);
            answer = 42;
            pending = false;
            condition.notifyOne();
        });
        while (pending)
            condition.waitForCondition(lock);
        EXPECT_EQ(answer, 42);
        EXPECT_TRUE(mutex.flagLocked);
        EXPECT_FALSE(mutex.tryLock());
        // The worker released the mutex before the wait could take it again.
        worker.join();
    }
    EXPECT_FALSE(mutex.flagLocked);
    ASSERT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(QvCondition, HandsAnswerBackThroughScopedLock)
{
    handOverThroughCondition<qv3::cQvScopedLock>();
}

TEST(QvCondition, HandsAnswerBackThroughTryLock)
{
    handOverThroughCondition<qv3::cQvScopedTryLock>();
}

// Waiting through a try holder that did not get its mutex returns at once.
TEST(QvCondition, WaitWithoutMutexReturns)
{
    cQvMutex mutex;
    qv3::cQvCondition condition;
    mutex.lock();
    {
        qv3::cQvScopedTryLock lock(mutex);
        ASSERT_FALSE(lock.flagIsLocked);
        condition.waitForCondition(lock);
    }
    EXPECT_TRUE(mutex.flagLocked);
    mutex.unlock();
}

// The identifier is true only on the thread that recorded itself last.
TEST(QvThreadIdentifier, TrueOnlyOnRecordedThread)
{
    qv3::cQvThreadIdentifier identifier;
    EXPECT_TRUE(identifier.compareThreadId());
    bool onOtherBefore = true;
    bool onOtherAfter = false;
    std::thread other([&] {
        onOtherBefore = identifier.compareThreadId();
        identifier.initializeThreadId();
        onOtherAfter = identifier.compareThreadId();
    });
    other.join();
    EXPECT_FALSE(onOtherBefore);
    EXPECT_TRUE(onOtherAfter);
    EXPECT_FALSE(identifier.compareThreadId());
    identifier.initializeThreadId();
    EXPECT_TRUE(identifier.compareThreadId());
}

}  // namespace

}  // namespace qv_mutex_test
