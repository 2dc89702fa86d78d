// Fixtures of the device-core tests: a call-back that records every action it gets, a
// device that answers names from tables, and a device with a reading thread whose pass
// blocks until the test lets it go.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_thread.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"

namespace qvtest
{

// Keeps a copy of every action and request number, from any thread.
class cRecordingCallBack : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        vcuVirtualCallBackFromThread(~0u, action);
        return true;
    }
    void vcuVirtualCallBackFromThread(unsigned requestNumber, cVcuAction& action) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        requestNumbers.push_back(requestNumber);
        actions.push_back(action);
    }
    std::vector<cVcuAction> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        requestNumbers.clear();
        return std::exchange(actions, {});
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return actions.size();
    }

    std::mutex mutex;
    std::vector<cVcuAction> actions;
    std::vector<unsigned> requestNumbers;
};

// Answers the name look-ups from its tables (under the device mutex, as drivers do) and
// counts the stop requests and log-outs it gets.
class cNamedDevice : public qv3::cDevice
{
public:
    cNamedDevice(qv3::cVcuCurveData* curveData, cVcuVirtual* callBack)
        : qv3::cDevice(curveData, callBack)
    {}

    bool deviceVirtualUpdateData(qv3::cDeviceProperty& property) override
    {
        qv3::cQvScopedLock lock(deviceMutex);
        ++updateRequests;
        if (property.deviceId != static_cast<int>(deviceId))
            return false;
        switch (property.type) {
        case qv3::deviceProperty::type_crate:
            if (!hasName)
                return false;
            property.name = deviceName;
            return true;
        case qv3::deviceProperty::type_module_slot: {
            // A driver that leaves a text behind although it answers false.
            property.name = untouchedSlotText;
            const auto found = slotNames.find(property.moduleIndex);
            if (found == slotNames.end())
                return false;
            property.name = found->second;
            return true;
        }
        case qv3::deviceProperty::type_channel_name: {
            const auto found = channelNames.find({property.moduleIndex, property.channelIndex});
            if (found == channelNames.end())
                return false;
            property.name = found->second;
            return true;
        }
        default:
            return false;
        }
    }
    bool deviceVirtualStopReadingOfData() override
    {
        ++stopRequests;
        return true;
    }
    void deviceVirtualLogOut() override { ++logOuts; }

    bool hasName = true;
    std::string deviceName = "Crate";
    std::string untouchedSlotText;
    std::map<int, std::string> slotNames;
    std::map<std::pair<int, int>, std::string> channelNames;
    std::atomic<int> updateRequests{0};
    std::atomic<int> stopRequests{0};
    std::atomic<int> logOuts{0};
};

// What a threaded device did; outlives the device.
struct cThreadRecord
{
    std::mutex mutex;
    std::condition_variable changed;
    bool gateOpen = false;  // lets a blocked pass return
    bool inPass = false;    // the thread waits inside a pass
    int removalChecks = 0;  // deviceVirtualCheckCanBeRemoved calls
    int removalAnswersFalse = 0;
    bool destroyed = false;
    int32_t stateAtDestruction = -1;  // thread state after the destructor's join
    bool leftThread = false;

    void openGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
        changed.notify_all();
    }
    // Waits until `done` holds; false after 10 s (a fault, not a timing).
    template <class Predicate>
    bool waitFor(Predicate done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    }
};

// A device with a reading thread following the device-thread rule: a stop flag under
// the device mutex plus the thread's stop request, checks for removal with
// tryJoinThread(100), and a destructor that stops and joins. Each pass blocks in a
// bounded wait (10 s at most) until the test opens the gate.
class cThreadedDevice : public qv3::cDevice, public qv3::cQvThread
{
public:
    cThreadedDevice(qv3::cVcuCurveData* curveData, cVcuVirtual* callBack, cThreadRecord& record)
        : qv3::cDevice(curveData, callBack), record(record)
    {}
    ~cThreadedDevice() override
    {
        stop();
        joinThread();
        std::lock_guard<std::mutex> lock(record.mutex);
        record.destroyed = true;
        record.stateAtDestruction = threadState.load();
        record.changed.notify_all();
    }

    void executeThread() override
    {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(record.mutex);
                record.inPass = true;
                record.changed.notify_all();
                record.changed.wait_for(lock, std::chrono::seconds(10),
                                        [this] { return record.gateOpen; });
                record.inPass = false;
            }
            {
                qv3::cQvScopedLock lock(deviceMutex);
                if (flagStop)
                    break;
            }
        }
        lockAndLeaveThread();
        std::lock_guard<std::mutex> lock(record.mutex);
        record.leftThread = true;
    }
    bool deviceVirtualStartReadingOfData() override
    {
        {
            qv3::cQvScopedLock lock(deviceMutex);
            flagStop = false;
        }
        return createThread();
    }
    bool deviceVirtualStopReadingOfData() override
    {
        stop();
        return true;
    }
    bool deviceVirtualCheckCanBeRemoved() override
    {
        stop();
        const bool ended = tryJoinThread(100);
        std::lock_guard<std::mutex> lock(record.mutex);
        ++record.removalChecks;
        if (!ended)
            ++record.removalAnswersFalse;
        record.changed.notify_all();
        return ended;
    }

private:
    void stop()
    {
        {
            qv3::cQvScopedLock lock(deviceMutex);
            flagStop = true;
        }
        requestThreadStop();
    }

    cThreadRecord& record;
    bool flagStop = false;  // guarded by deviceMutex
};

}  // namespace qvtest
