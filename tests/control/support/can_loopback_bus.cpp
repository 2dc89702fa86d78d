// Test tool: the in-process CAN bus and the driver built over it.
#include "can_loopback_bus.h"

#include "control/drivers/can/mcb_device_impl.h"

#include <utility>

template class qv3::cRuvexMcbDevice<qvtest::cLoopbackCanBusDevice>;

namespace qvtest
{

bool cLoopbackCanBusDevice::openCanBus()
{
    ++openings;
    open = opens.load();
    return open.load();
}

void cLoopbackCanBusDevice::closeCanBus()
{
    ++closings;
    open = false;
}

bool cLoopbackCanBusDevice::writeCanFrame(const qv3::cCanFrame& frame)
{
    std::lock_guard<std::mutex> lock(mutex);
    writtenFrames.push_back(frame);
    qv3::cRuvexMcbCanFrame request;
    request.init(frame.identifier, frame.length, frame.data);
    int reported = 0;
    for (qv3::cCanBusDevice* agent : agents) {
        std::vector<qv3::cRuvexMcbCanFrame> replies;
        vcu::can_communication_error_type error = vcu::can_error_none;
        static_cast<void>(agent->canDeviceVirtualHandleAgentRequest(request, replies, error));
        if (error != vcu::can_error_none && reported == 0)
            reported = error;
        if (!dropReplies.load())
            incoming.insert(incoming.end(), replies.begin(), replies.end());
    }
    errors.push_back(reported);
    return open.load() && !failWrites.load();
}

bool cLoopbackCanBusDevice::readCanFrames(std::vector<qv3::cCanFrame>& frames)
{
    frames.clear();
    std::lock_guard<std::mutex> lock(mutex);
    frames.assign(incoming.begin(), incoming.end());
    incoming.clear();
    return !frames.empty();
}

void cLoopbackCanBusDevice::attachAgent(qv3::cCanBusDevice& agent)
{
    std::lock_guard<std::mutex> lock(mutex);
    agents.push_back(&agent);
}

void cLoopbackCanBusDevice::tick()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (qv3::cCanBusDevice* agent : agents) {
        std::vector<qv3::cRuvexMcbCanFrame> frames;
        vcu::can_communication_error_type error = vcu::can_error_none;
        static_cast<void>(agent->canDeviceVirtualHandleAgentRequest(frames, error));
        if (!dropReplies.load())
            incoming.insert(incoming.end(), frames.begin(), frames.end());
    }
}

void cLoopbackCanBusDevice::inject(const qv3::cCanFrame& frame)
{
    std::lock_guard<std::mutex> lock(mutex);
    incoming.push_back(frame);
}

std::vector<qv3::cCanFrame> cLoopbackCanBusDevice::written() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return writtenFrames;
}

std::vector<qv3::cCanFrame> cLoopbackCanBusDevice::takeWritten()
{
    std::lock_guard<std::mutex> lock(mutex);
    errors.clear();
    return std::exchange(writtenFrames, {});
}

std::vector<int> cLoopbackCanBusDevice::agentErrors() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return errors;
}

}  // namespace qvtest
