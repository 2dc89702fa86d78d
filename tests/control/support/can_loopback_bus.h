// Test tool: an in-process CAN bus under the CAN driver, whose writes reach emulated
// modules (agents) and whose reads return their replies, and the driver built over it.
// Kept for the CAN driver tests.
#pragma once

#include "control/drivers/can/can_bus_device.h"
#include "control/drivers/can/mcb_device.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace qvtest
{

// A bus device without adapter. A frame written is recorded and handed to every attached
// agent (canDeviceVirtualHandleAgentRequest); their replies, and the log-on frames of
// tick(), wait to be read in order. A read takes everything waiting (nothing blocks). The
// bus counts as SocketCAN for the interface type after a log-on. Thread-safe; the agents
// are called under the bus's own lock, so one agent serves one bus at a time.
class cLoopbackCanBusDevice : public qv3::cCanBusDevice
{
public:
    static constexpr qv3::canBusDevice::bus_kind kBusKind = qv3::canBusDevice::bus_socket_can;

    cLoopbackCanBusDevice(qv3::cVcuCurveData* curveData, cVcuVirtual* callBack)
        : qv3::cCanBusDevice(curveData, callBack)
    {}
    ~cLoopbackCanBusDevice() override { stopAndJoinReadingThread(); }

    bool openCanBus() override;
    void closeCanBus() override;
    bool checkCanBusIsOpen() const override { return open.load(); }
    bool writeCanFrame(const qv3::cCanFrame& frame) override;
    bool readCanFrames(std::vector<qv3::cCanFrame>& frames) override;

    // Agents answer in the order attached; they must outlive their use by the bus.
    void attachAgent(qv3::cCanBusDevice& agent);
    // Runs every agent's periodic handler once; its frames wait to be read.
    void tick();
    // A frame from another node, waiting to be read.
    void inject(const qv3::cCanFrame& frame);
    // Frames written by the driver, in order; take() also forgets them.
    std::vector<qv3::cCanFrame> written() const;
    std::vector<qv3::cCanFrame> takeWritten();
    // The errors the agents reported for the frames written, in order (0 for none).
    std::vector<int> agentErrors() const;

    // The bus opens only while this is set (the default).
    std::atomic<bool> opens{true};
    // While set, what the agents answer is lost (a silent bus).
    std::atomic<bool> dropReplies{false};
    // While set, every write is refused by the "adapter" (still recorded).
    std::atomic<bool> failWrites{false};
    std::atomic<int> openings{0};
    std::atomic<int> closings{0};

private:
    mutable std::mutex mutex;
    std::atomic<bool> open{false};
    std::vector<qv3::cCanBusDevice*> agents;
    std::deque<qv3::cCanFrame> incoming;
    std::vector<qv3::cCanFrame> writtenFrames;
    std::vector<int> errors;
};

using cLoopbackDriver = qv3::cRuvexMcbDevice<cLoopbackCanBusDevice>;

// A clock for the drivers' time sources, moved by the test (milliseconds since the epoch).
struct cManualClock
{
    std::atomic<uint64_t> now{1'700'000'000'000ULL};
    void advance(uint64_t milliseconds) { now += milliseconds; }
    qv3::cRuvexMcbDevice<cLoopbackCanBusDevice>::timeSource source()
    {
        return [this] { return now.load(); };
    }
};

}  // namespace qvtest

extern template class qv3::cRuvexMcbDevice<qvtest::cLoopbackCanBusDevice>;
