// Fuzz target: a run of CAN frames from the bus for the emulated power-supply module (the
// CAN driver's agent) and for the driver's log-on handling. Each frame takes two bytes of
// identifier (11 bits), a length byte (0 to 15: lengths above 8 must be refused or ignored
// without reading past the data) and up to 8 data bytes. Every answer must be a frame of
// at most 8 bytes from the agent's address with a known error code.
#include "control/drivers/can/mcb_device.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv3;
    cRuvexMcbDevice<cPeakBasicCanBusDevice> agent(nullptr, nullptr);
    cRuvexMcbDevice<cPeakBasicCanBusDevice> host(nullptr, nullptr);
    uint64_t now = 1'000'000;
    agent.setTimeSource([&now] { return now; });
    host.setTimeSource([&now] { return now; });
    agent.createAgent(vcu::vcu_agent_device_type(size > 0 ? data[0] % 30 : 0), 1);

    std::size_t at = 1;
    while (at + 3 <= size) {
        cRuvexMcbCanFrame frame;
        frame.clear();
        frame.identifier = ((uint32_t(data[at]) << 8) | data[at + 1]) & 0x7FF;
        frame.length = data[at + 2] & 0x0F;
        at += 3;
        const std::size_t count = std::min<std::size_t>({frame.length, 8, size - at});
        std::memcpy(frame.data, data + at, count);
        at += count;

        std::vector<cRuvexMcbCanFrame> replies;
        vcu::can_communication_error_type error = vcu::can_error_none;
        static_cast<void>(agent.canDeviceVirtualHandleAgentRequest(frame, replies, error));
        now += 700;
        static_cast<void>(agent.canDeviceVirtualHandleAgentRequest(replies, error));
        const int code = error;
        if (code != 0 && (code < 2 || code > 5))
            std::abort();
        for (const cRuvexMcbCanFrame& reply : replies)
            if (reply.length > 8)
                std::abort();
        if (frame.length > 0 && frame.data[0] == 0xD8) {
            const bool accepted = host.handleDeviceLogOn(frame);
            if (accepted != (frame.length == 3) || host.modules().size() > 64)
                std::abort();
        }
    }
    return 0;
}
