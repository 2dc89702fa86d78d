// Devices under concurrent use: eight threads sending messages and log lines through
// their own and a shared device, and devices with a reading thread that the device list
// removes, deletes and destroys only once the thread has ended (never cancelled). Run it
// in the sanitizer builds too (QV_SANITIZE, QV_SANITIZE_THREAD).
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/threads/qv_thread.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "../support/device_test_support.h"
#include "support/temporary_directory.h"

namespace device_threads_test
{

using qv3::cVcuMainData;
using qvtest::cThreadedDevice;
using qvtest::cThreadRecord;

namespace
{

constexpr int threadCount = 8;
constexpr int messagesPerThread = 1500;

}  // namespace

// Every message and every log line arrives whole and in each thread's order, while the
// threads share one device (its mutex, its interface type) and the log.
TEST(DeviceThreads, EightThreadsSendMessagesAndLogLines)
{
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "log.txt";
    qv3::cVcuCurveData owner;
    ASSERT_TRUE(owner.openCommunicationLog(path));
    qvtest::cRecordingCallBack callBack;
    qvtest::cNamedDevice shared(&owner, &callBack);
    shared.deviceId = 100;
    shared.deviceName = "shared";
    shared.interfaceType = 311;
    std::vector<std::unique_ptr<qvtest::cNamedDevice>> own;
    for (int t = 0; t < threadCount; ++t) {
        own.push_back(std::make_unique<qvtest::cNamedDevice>(&owner, &callBack));
        own.back()->deviceId = static_cast<unsigned>(t);
    }

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            qvtest::cNamedDevice& mine = *own[t];
            for (int i = 0; i < messagesPerThread; ++i) {
                const std::string tag = std::to_string(t) + ":" + std::to_string(i);
                mine.lockAndLogChannelMessage(static_cast<unsigned>(t), static_cast<unsigned>(i), 1,
                                              tag);
                shared.lockAndLogModuleMessage(static_cast<unsigned>(t), 2, tag);
                shared.tryLockAndLogCrateMessage(3, tag);  // may be dropped when busy
                mine.writeMessageToCommunicationLog(tag + "\r\n", true, "own");
                shared.writeMessageToCommunicationLog(tag, false);
                // The interface type is changed by a device's own thread while others read it.
                if (t == 0)
                    shared.setCanBusBaudRate(i % 2 == 0 ? 125000 : 250000);
                EXPECT_TRUE(shared.checkIsSerialCanInterface());
                if (t == 1 && i % 100 == 0)
                    owner.lockAndSetFlagShowIsoftColumns(i % 200 == 0);
                static_cast<void>(owner.lockAndGetFlagShowIsoftColumns());
            }
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();

    // Messages: per device and thread, all present and in order.
    std::map<int, int> nextChannel;
    std::map<int, int> nextModule;
    int crateMessages = 0;
    for (const cVcuAction& action : callBack.take()) {
        if (action.commandId == 237) {
            const int t = static_cast<int>(action.intArguments[0]);
            EXPECT_EQ(action.intArguments[2], nextChannel[t]++);
        } else if (action.commandId == 236) {
            EXPECT_EQ(action.intArguments[0], 100);
            const int t = static_cast<int>(action.intArguments[1]);
            EXPECT_EQ(action.stringArguments[0],
                      std::to_string(t) + ":" + std::to_string(nextModule[t]++));
        } else {
            EXPECT_EQ(action.commandId, 235u);
            ++crateMessages;
        }
    }
    for (int t = 0; t < threadCount; ++t) {
        EXPECT_EQ(nextChannel[t], messagesPerThread);
        EXPECT_EQ(nextModule[t], messagesPerThread);
    }
    EXPECT_LE(crateMessages, threadCount * messagesPerThread);

    // Log lines: whole, well formed and in each thread's order.
    const std::regex form(
        R"(\d\d:\d\d:\d\d\.\d\d\d - (own writing (\d+):(\d+)\\r\\n|shared reading (\d+):(\d+)))");
    std::map<std::pair<bool, int>, int> nextLine;
    int lineCount = 0;
    const std::string contents = qvtest::readWholeFile(path);
    size_t start = 0;
    for (size_t end; (end = contents.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = contents.substr(start, end - start);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, form)) << line;
        const bool writing = match[2].matched;
        const int t = std::stoi(match[writing ? 2 : 4].str());
        const int i = std::stoi(match[writing ? 3 : 5].str());
        EXPECT_EQ(i, nextLine[std::make_pair(writing, t)]++) << line;
        ++lineCount;
    }
    EXPECT_EQ(start, contents.size()) << "the file ends with a whole line";
    EXPECT_EQ(lineCount, 2 * threadCount * messagesPerThread);
}

// A device whose thread is inside a blocking pass cannot be removed yet: the check stops
// it and answers false without cancelling; once the pass returns it answers true.
TEST(DeviceThreads, CheckCanBeRemovedWaitsWithoutCancelling)
{
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cThreadRecord record;
    {
        cThreadedDevice device(&owner, &callBack, record);
        ASSERT_TRUE(device.deviceVirtualStartReadingOfData());
        ASSERT_TRUE(record.waitFor([&] { return record.inPass; }));
        EXPECT_FALSE(device.deviceVirtualCheckCanBeRemoved());
        EXPECT_EQ(device.threadState.load(), qv3::qvThread::state_running);
        EXPECT_TRUE(device.checkThreadStopRequested());
        record.openGate();
        bool removable = false;
        for (int attempt = 0; attempt < 100 && !removable; ++attempt)
            removable = device.deviceVirtualCheckCanBeRemoved();
        EXPECT_TRUE(removable);
        EXPECT_EQ(device.threadState.load(), qv3::qvThread::state_joined);
        EXPECT_TRUE(record.leftThread);
        EXPECT_EQ(device.callBack, nullptr) << "the thread left through lockAndLeaveThread";
    }
    EXPECT_EQ(record.stateAtDestruction, qv3::qvThread::state_joined);
}

// deleteDevice leaves a device whose thread still runs among the removed devices and
// destroys it once the thread has ended.
TEST(DeviceThreads, DeleteDeviceWaitsForTheThread)
{
    cThreadRecord record;
    cVcuMainData list;
    auto* device = new cThreadedDevice(&list.curveData, nullptr, record);
    device->deviceId = 40;
    list.managedDevices.push_back(device);
    ASSERT_TRUE(device->deviceVirtualStartReadingOfData());
    ASSERT_TRUE(record.waitFor([&] { return record.inPass; }));
    ASSERT_TRUE(list.removeDevice(40));
    EXPECT_FALSE(list.deleteDevice(40));
    EXPECT_EQ(list.obsoleteDevices.size(), 1u);
    EXPECT_EQ(device->threadState.load(), qv3::qvThread::state_running);
    record.openGate();
    bool deleted = false;
    for (int attempt = 0; attempt < 100 && !deleted; ++attempt)
        deleted = list.deleteDevice(40);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(list.obsoleteDevices.empty());
    EXPECT_TRUE(record.destroyed);
    EXPECT_EQ(record.stateAtDestruction, qv3::qvThread::state_joined);
}

// deleteAllDevices and the list's destructor ask until every thread has ended: the
// devices are destroyed with joined threads, never cancelled ones.
TEST(DeviceThreads, DeleteAllAndDestructionWaitForThreads)
{
    for (bool byDestructor : {false, true}) {
        SCOPED_TRACE(byDestructor ? "destructor" : "deleteAllDevices");
        cThreadRecord managedRecord;
        cThreadRecord removedRecord;
        // Opens both gates once each device has refused removal at least once.
        std::thread opener([&] {
            for (cThreadRecord* record : {&managedRecord, &removedRecord}) {
                if (record->waitFor([&] { return record->removalAnswersFalse > 0; }))
                    record->openGate();
            }
        });
        {
            auto list = std::make_unique<cVcuMainData>();
            auto* managed = new cThreadedDevice(&list->curveData, nullptr, managedRecord);
            auto* removed = new cThreadedDevice(&list->curveData, nullptr, removedRecord);
            list->managedDevices.push_back(managed);
            list->obsoleteDevices.push_back(removed);
            ASSERT_TRUE(managed->deviceVirtualStartReadingOfData());
            ASSERT_TRUE(removed->deviceVirtualStartReadingOfData());
            ASSERT_TRUE(managedRecord.waitFor([&] { return managedRecord.inPass; }));
            ASSERT_TRUE(removedRecord.waitFor([&] { return removedRecord.inPass; }));
            if (!byDestructor) {
                EXPECT_TRUE(list->deleteAllDevices());
                EXPECT_TRUE(list->managedDevices.empty());
                EXPECT_TRUE(list->obsoleteDevices.empty());
            }
        }
        opener.join();
        for (cThreadRecord* record : {&managedRecord, &removedRecord}) {
            EXPECT_TRUE(record->destroyed);
            EXPECT_GE(record->removalAnswersFalse, 1);
            EXPECT_EQ(record->stateAtDestruction, qv3::qvThread::state_joined);
        }
    }
}

}  // namespace device_threads_test
