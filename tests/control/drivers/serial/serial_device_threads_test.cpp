// The reading thread of the serial devices: removal waits a bounded time and never
// cancels, a start after a stop runs again, destruction stops and joins, and 1,000
// start, stop and remove cycles of amplifier drivers made by the device list. Run it in
// the sanitizer builds too (QV_SANITIZE, QV_SANITIZE_THREAD).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/drivers/serial/serial_device.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"

namespace serial_device_threads_test
{

using qvtest::cSerialLineRig;

namespace
{

// A serial device whose pass blocks (at most 10 s, ignoring stops) until the gate opens.
class cGatedSerialDevice : public qv3::cSerialDevice
{
public:
    cGatedSerialDevice() : qv3::cSerialDevice(nullptr, nullptr) {}
    ~cGatedSerialDevice() override { stopAndJoinThread(); }

    bool serialDeviceVirtualReadData(unsigned& first, unsigned& /*second*/) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        firstCounter = first;
        ++passes;
        inPass = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return gateOpen; });
        inPass = false;
        return true;
    }
    void openGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
        changed.notify_all();
    }
    template <class Predicate>
    bool waitFor(Predicate done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool gateOpen = false;
    bool inPass = false;
    unsigned passes = 0;
    unsigned firstCounter = 0;
};

}  // namespace

// While a pass runs on, removal answers false after its bounded wait; once the pass ends
// the run is joined, never cancelled.
TEST(SerialThreads, RemovalWaitsForTheRunAndNeverCancels)
{
    cGatedSerialDevice device;
    EXPECT_TRUE(device.deviceVirtualCheckCanBeRemoved());  // no run
    ASSERT_TRUE(device.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(device.waitFor([&] { return device.inPass; }));
    EXPECT_EQ(device.firstCounter, 10000000u);
    EXPECT_FALSE(device.deviceVirtualCheckCanBeRemoved());
    EXPECT_EQ(device.threadState.load(), qv3::qvThread::state_running);
    device.openGate();
    EXPECT_TRUE(cSerialLineRig::waitFor([&] { return device.deviceVirtualCheckCanBeRemoved(); }));
    EXPECT_EQ(device.threadState.load(), qv3::qvThread::state_joined);
    EXPECT_EQ(device.passes, 1u);
}

// A start after a stop waits for the stopped run and reads again, pass after pass.
TEST(SerialThreads, StartAfterStopRunsAgain)
{
    cGatedSerialDevice device;
    device.openGate();
    ASSERT_TRUE(device.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(device.waitFor([&] { return device.passes >= 3; }));
    EXPECT_FALSE(device.deviceVirtualStopReadingOfData());
    ASSERT_TRUE(device.deviceVirtualStartReadingOfData());
    unsigned passes = 0;
    {
        std::lock_guard<std::mutex> lock(device.mutex);
        passes = device.passes;
    }
    ASSERT_TRUE(device.waitFor([&] { return device.passes >= passes + 3; }));
    EXPECT_EQ(device.threadState.load(), qv3::qvThread::state_running);
    EXPECT_TRUE(cSerialLineRig::waitFor([&] { return device.deviceVirtualCheckCanBeRemoved(); }));
}

// Destroying a reading driver stops its thread and waits for it first.
TEST(SerialThreads, DestructionStopsAndJoins)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    auto device = std::make_unique<qv3::cBrantelKt24Device>(&owner, &callBack);
    device->setTimeSource(qvtest::scaledClock(20));
    device->portName = rig.getPortPath();
    device->interfaceType = vcu::interface_serial_kt24;
    ASSERT_TRUE(device->deviceVirtualStartReadingOfData());
    ASSERT_TRUE(rig.waitForRequests(3));
    device.reset();
    // The port was closed on the way out: the line can be opened and set up again.
    qv3::cSerialDevice probe(nullptr, nullptr);
    EXPECT_TRUE(probe.openSerial(rig.getPortPath()));
    probe.closeFileDesciptor();
}

// 1,000 cycles: the device list builds an amplifier driver, it starts reading, is removed
// and deleted once its run has ended. Every tenth cycle waits until the driver talks to
// the emulated amplifier.
TEST(SerialThreads, StartStopRemoveCycles)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    qv3::cVcuMainData list;
    qv3::serialDevice::registerDeviceFactories(list);
    list.curveData.plugin.lockAndSetGlobalBufferSize(16);  // sections of many restarts
    qvtest::cRecordingCallBack callBack;
    list.setCallBackPtr(&callBack);
    const qv3::serialDevice::timeSource clock = qvtest::scaledClock(20);
    for (int cycle = 0; cycle < 1000; ++cycle) {
        qv3::cDevice* device = list.createNewDevice(vcu::interface_serial_kt24);
        auto* amplifier = dynamic_cast<qv3::cBrantelKt24Device*>(device);
        ASSERT_NE(amplifier, nullptr);
        amplifier->setTimeSource(clock);
        amplifier->portName = rig.getPortPath();
        list.managedDevices.push_back(device);
        const size_t requests = cycle % 10 == 0 ? rig.requests().size() : 0;
        ASSERT_TRUE(device->deviceVirtualStartReadingOfData());
        if (cycle % 10 == 0) {
            ASSERT_TRUE(rig.waitForRequests(requests + 2)) << cycle;
        }
        const unsigned id = device->deviceId;
        ASSERT_TRUE(list.removeDevice(id));
        ASSERT_TRUE(cSerialLineRig::waitFor([&] { return list.deleteDevice(id); })) << cycle;
    }
    EXPECT_TRUE(list.managedDevices.empty());
    EXPECT_TRUE(list.obsoleteDevices.empty());
    list.setCallBackPtr(nullptr);
}

}  // namespace serial_device_threads_test
