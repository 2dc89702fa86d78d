// The worker queue of the control application with fake SNMP operations: request
// numbers, the idle-only condition, emptying, result codes, order, removal waiting for a
// running request, the idle call-back, direct writes and closing.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "control/core/device.h"
#include "control/model/vcu_execution_queue.h"
#include "control/actions/vcu_virtual.h"

namespace vcu_execution_queue_test
{

namespace
{

using namespace std::chrono_literals;
constexpr auto waitLimit = 20s;  // generous: a fault, never a timing

// Records every call-back (number and action) and lets a test wait for a count.
class cRequester : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    void vcuVirtualCallBackFromThread(unsigned number, cVcuAction& action) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        numbers.push_back(number);
        actions.push_back(action);
        changed.notify_all();
    }
    bool waitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, waitLimit, [&] { return actions.size() >= count; });
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return actions.size();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<unsigned> numbers;
    std::vector<cVcuAction> actions;
};

// Answers from switches; a read of the latched device blocks until the test opens the
// latch (bounded, so a faulty test cannot hang the suite).
class cFakeSnmp : public vcuExecutionQueue::cSnmpOperations
{
public:
    bool readGenericDeviceProperties(qv3::cDevice* device) override
    {
        record("generic", device);
        return succeed;
    }
    bool readUpdateDeviceProperties(qv3::cDevice* device, bool full) override
    {
        record(full ? "update full" : "update", device);
        if (device == latched) {
            std::unique_lock<std::mutex> lock(mutex);
            inLatch = true;
            changed.notify_all();
            changed.wait_for(lock, waitLimit, [this] { return latchOpen; });
            inLatch = false;
        }
        return succeed;
    }
    bool writeDeviceProperties(qv3::cDevice* device,
                               const std::vector<qv3::cDeviceProperty>& properties) override
    {
        record("write " + std::to_string(properties.size()), device);
        return succeed;
    }
    bool performSnmpWalk(qv3::cDevice* device, std::string& fileName) override
    {
        record("walk", device);
        fileName = succeed ? "/tmp/walk.txt" : "";
        return succeed;
    }
    void closeExecutionQueue() override { record("close", nullptr); }

    void record(const std::string& what, qv3::cDevice* device)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(what);
        devices.push_back(device);
    }
    bool waitInLatch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, waitLimit, [this] { return inLatch; });
    }
    void openLatch()
    {
        std::lock_guard<std::mutex> lock(mutex);
        latchOpen = true;
        changed.notify_all();
    }
    std::vector<std::string> takeCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        devices.clear();
        return std::exchange(calls, {});
    }

    bool succeed = true;
    qv3::cDevice* latched = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    bool inLatch = false;
    bool latchOpen = false;
    std::vector<std::string> calls;
    std::vector<qv3::cDevice*> devices;
};

class VcuExecutionQueue : public ::testing::Test
{
protected:
    void SetUp() override { queue.setSnmpOperations(&snmp); }
    // The queue goes first: it closes through the fake.
    void TearDown() override { queue.closeExecutionQueue(); }

    cVcuAction request(uint32_t code, qv3::cDevice* device)
    {
        cVcuAction action(code);
        action.device = device;
        return action;
    }

    cFakeSnmp snmp;
    cVcuExecutionQueue queue;
    cRequester requester;
    qv3::cDevice first{nullptr, nullptr};
    qv3::cDevice second{nullptr, nullptr};
};

// Each request code, its work on the manager and the result code; failures map to their
// own codes.
TEST_F(VcuExecutionQueue, ResultCodesAndWorkByRequest)
{
    struct cCase
    {
        uint32_t code;
        size_t properties;
        bool succeed;
        const char* work;  // "" when the manager is not asked
        uint32_t result;
    };
    const cCase cases[] = {
        {362, 0, true, "", 255},
        {366, 0, true, "walk", 295},
        {366, 0, false, "walk", 294},
        {367, 2, false, "write 2", 265},
        {367, 0, true, "", 265},
        {368, 1, true, "", 265},
        {370, 1, true, "", 265},
        {372, 1, true, "", 265},
        {389, 0, true, "generic", 395},
        {389, 0, false, "generic", 394},
        {390, 0, true, "update full", 392},
        {390, 0, false, "update full", 393},
        {391, 0, true, "update", 392},
        {391, 0, false, "update", 393},
        {301, 0, true, "", 301},
    };
    size_t answered = 0;
    for (const cCase& c : cases) {
        snmp.succeed = c.succeed;
        cVcuAction action = request(c.code, &first);
        action.properties.resize(c.properties);
        ASSERT_TRUE(queue.queueSnmpRequest(&requester, action, false));
        ASSERT_TRUE(requester.waitFor(++answered)) << c.code;
        const cVcuAction& result = requester.actions.back();
        EXPECT_EQ(result.commandId, c.result) << c.code;
        EXPECT_EQ(result.device, &first);
        const std::vector<std::string> calls = snmp.takeCalls();
        if (std::string(c.work).empty())
            EXPECT_TRUE(calls.empty()) << c.code;
        else
            EXPECT_EQ(calls, std::vector<std::string>{c.work}) << c.code;
        if (c.result == 295) {
            EXPECT_EQ(std::string(result.getStringReturnValue(0)), "/tmp/walk.txt");
        }
    }
}

// Numbers from 1; idle-only and emptying requests as the queue decides while one
// request runs (latched) and others wait.
TEST_F(VcuExecutionQueue, NumbersIdleOnlyAndEmptying)
{
    snmp.latched = &first;
    unsigned number = 99;
    ASSERT_TRUE(queue.queueSnmpRequestImpl(&requester, request(390, &first), number, false));
    EXPECT_EQ(number, 1u);
    ASSERT_TRUE(snmp.waitInLatch());
    // Running but nothing waiting: idle-only is accepted.
    ASSERT_TRUE(queue.queueSnmpRequestImpl(&requester, request(390, &second), number, true));
    EXPECT_EQ(number, 2u);
    // One waits now: refused, number 0, counter unchanged.
    EXPECT_FALSE(queue.queueSnmpRequestImpl(&requester, request(390, &second), number, true));
    EXPECT_EQ(number, 0u);
    ASSERT_TRUE(queue.queueSnmpRequestImpl(&requester, request(389, &second), number, false));
    EXPECT_EQ(number, 3u);
    EXPECT_EQ(queue.getNumberOfQueuedRequests(), 2u);
    // Emptying uses a number up, answers false and leaves the running request alone; the
    // devices of the dropped requests are no longer marked as being read or written, so
    // that polling takes them up again.
    first.lockAndSetFlagReadingData(true);
    second.lockAndSetFlagReadingData(true);
    second.lockAndSetFlagWritingData(true);
    EXPECT_FALSE(queue.queueSnmpRequestImpl(nullptr, cVcuAction(363), number, false));
    EXPECT_EQ(number, 4u);
    EXPECT_EQ(queue.getNumberOfQueuedRequests(), 0u);
    EXPECT_TRUE(first.lockAndGetFlagReadingData());
    EXPECT_FALSE(second.lockAndGetFlagReadingData());
    EXPECT_TRUE(second.lockAndGetFlagDataHasBeenReadBack());
    ASSERT_TRUE(queue.queueSnmpRequestImpl(&requester, request(391, &second), number, false));
    EXPECT_EQ(number, 5u);
    snmp.openLatch();
    ASSERT_TRUE(requester.waitFor(2));
    EXPECT_EQ(requester.numbers, (std::vector<unsigned>{1, 5}));
    EXPECT_EQ(requester.actions[0].commandId, 392u);
    EXPECT_EQ(requester.actions[1].device, &second);
}

// Many requests of two requesters: each answered once, in queue order, with its number.
TEST_F(VcuExecutionQueue, RequestsAnsweredInOrder)
{
    cRequester other;
    std::vector<unsigned> mine;
    std::vector<unsigned> theirs;
    for (int i = 0; i < 200; ++i) {
        unsigned number = 0;
        cRequester& who = i % 3 == 0 ? other : requester;
        ASSERT_TRUE(queue.queueSnmpRequestImpl(&who, request(391, &first), number, false));
        (i % 3 == 0 ? theirs : mine).push_back(number);
    }
    ASSERT_TRUE(requester.waitFor(mine.size()));
    ASSERT_TRUE(other.waitFor(theirs.size()));
    EXPECT_EQ(requester.numbers, mine);
    EXPECT_EQ(other.numbers, theirs);
}

// Removal drops the requester's waiting requests and returns only after its running
// request has been answered; nothing comes afterwards.
TEST_F(VcuExecutionQueue, RemovalWaitsForTheRunningRequest)
{
    cRequester other;
    snmp.latched = &first;
    ASSERT_TRUE(queue.queueSnmpRequest(&requester, request(390, &first), false));
    ASSERT_TRUE(snmp.waitInLatch());
    ASSERT_TRUE(queue.queueSnmpRequest(&requester, request(391, &second), false));
    ASSERT_TRUE(queue.queueSnmpRequest(&other, request(391, &second), false));
    std::future<void> removal =
        std::async(std::launch::async, [&] { queue.removeAllSnmpRequests(&requester); });
    // Still running: the removal must not have returned.
    EXPECT_EQ(removal.wait_for(100ms), std::future_status::timeout);
    EXPECT_EQ(requester.count(), 0u);
    snmp.openLatch();
    ASSERT_EQ(removal.wait_for(waitLimit), std::future_status::ready);
    EXPECT_EQ(requester.count(), 1u);
    ASSERT_TRUE(other.waitFor(1));
    // The other requester's request ran after the removal: the removed one never does.
    EXPECT_EQ(requester.count(), 1u);
    EXPECT_EQ(requester.actions[0].commandId, 392u);
}

// The idle call-back comes once each time the queue runs empty, with number 0 and its own
// copy of the action; the idle worker then sleeps until a request comes.
TEST_F(VcuExecutionQueue, IdleCallBackOncePerIdlePeriod)
{
    cVcuAction idle(396);
    idle.setIntArgument(7, 0);
    queue.setMainCallbackObject(&requester, idle);
    snmp.latched = &first;
    cRequester marker;
    ASSERT_TRUE(queue.queueSnmpRequest(&marker, request(391, &first), false));
    ASSERT_TRUE(snmp.waitInLatch());
    // The worker may have found the queue empty once before it took the request.
    const size_t before = requester.count();
    ASSERT_LE(before, 1u);
    // Two more wait behind the running one: the three make one busy period.
    ASSERT_TRUE(queue.queueSnmpRequest(&marker, request(391, &second), false));
    ASSERT_TRUE(queue.queueSnmpRequest(&marker, request(391, &second), false));
    snmp.openLatch();
    ASSERT_TRUE(marker.waitFor(3));
    ASSERT_TRUE(requester.waitFor(before + 1));
    ASSERT_TRUE(queue.queueSnmpRequest(&marker, request(391, &second), false));
    ASSERT_TRUE(marker.waitFor(4));
    ASSERT_TRUE(requester.waitFor(before + 2));
    // One call per idle period, however long the worker stays idle.
    ASSERT_TRUE(queue.queueSnmpRequest(&marker, request(362, &second), false));
    ASSERT_TRUE(marker.waitFor(5));
    ASSERT_TRUE(requester.waitFor(before + 3));
    {
        std::lock_guard<std::mutex> lock(requester.mutex);
        EXPECT_EQ(requester.actions.size(), before + 3);
        for (size_t i = 0; i < requester.actions.size(); ++i) {
            EXPECT_EQ(requester.numbers[i], 0u);
            EXPECT_EQ(requester.actions[i].commandId, 396u);
            EXPECT_EQ(requester.actions[i].getIntArgument(0), 7);
        }
    }
    // A new idle requester hears of the idle worker at once.
    cRequester other;
    queue.setMainCallbackObject(&other, idle);
    ASSERT_TRUE(other.waitFor(1));

    // Removing the requester ends its idle call-backs too.
    queue.removeAllSnmpRequests(&other);
    const size_t seen = other.count();
    ASSERT_TRUE(queue.queueSnmpRequest(nullptr, request(391, &first), false));
    ASSERT_TRUE(queue.queueSnmpRequest(&marker, request(391, &first), false));
    ASSERT_TRUE(marker.waitFor(6));
    EXPECT_EQ(other.count(), seen);
}

// A direct write waits for the request being run: the manager serves one thread.
TEST_F(VcuExecutionQueue, DirectWriteWaitsForTheRunningRequest)
{
    snmp.latched = &first;
    ASSERT_TRUE(queue.queueSnmpRequest(&requester, request(390, &first), false));
    ASSERT_TRUE(snmp.waitInLatch());
    std::future<bool> write = std::async(std::launch::async, [&] {
        return queue.writeDeviceData(&second, std::vector<qv3::cDeviceProperty>(3));
    });
    EXPECT_EQ(write.wait_for(100ms), std::future_status::timeout);
    snmp.openLatch();
    ASSERT_EQ(write.wait_for(waitLimit), std::future_status::ready);
    EXPECT_TRUE(write.get());
    EXPECT_EQ(snmp.takeCalls(), (std::vector<std::string>{"update full", "write 3"}));
}

// Closing tells the manager, lets the running request finish with its call-back, drops
// the waiting ones and refuses later requests; a second close returns at once.
TEST_F(VcuExecutionQueue, CloseDropsWaitingAndRefusesLater)
{
    snmp.latched = &first;
    ASSERT_TRUE(queue.queueSnmpRequest(&requester, request(390, &first), false));
    ASSERT_TRUE(snmp.waitInLatch());
    ASSERT_TRUE(queue.queueSnmpRequest(&requester, request(391, &second), false));
    std::future<void> closing =
        std::async(std::launch::async, [&] { queue.closeExecutionQueue(); });
    EXPECT_EQ(closing.wait_for(100ms), std::future_status::timeout);
    snmp.openLatch();
    ASSERT_EQ(closing.wait_for(waitLimit), std::future_status::ready);
    EXPECT_TRUE(queue.checkIsClosed());
    EXPECT_EQ(requester.count(), 1u);
    unsigned number = 9;
    EXPECT_FALSE(queue.queueSnmpRequestImpl(&requester, request(391, &first), number, false));
    EXPECT_EQ(number, 0u);
    const std::vector<std::string> calls = snmp.takeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"update full", "close"}));
    queue.closeExecutionQueue();
}

TEST(VcuExecutionQueueUnstarted, CloseReturnsAtOnce)
{
    cFakeSnmp snmp;
    cVcuExecutionQueue queue;
    queue.setSnmpOperations(&snmp);
    queue.closeExecutionQueue();
    EXPECT_TRUE(queue.checkIsClosed());
    EXPECT_FALSE(queue.queueSnmpRequest(nullptr, cVcuAction(391), false));
}

}  // namespace

}  // namespace vcu_execution_queue_test
