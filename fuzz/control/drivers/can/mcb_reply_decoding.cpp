// Fuzz target: a run of CAN frames from the bus decoded by the CAN driver's reading side
// (updateDeviceDataLocked: log-ons, replies of every value form, description parts,
// channel counts) with the request bookkeeping and its time-outs. Each frame takes two
// bytes of identifier (11 bits), a length byte (0 to 15: lengths above 8 must be refused
// without reading past the data) and up to 8 data bytes. Modules, channels, texts and
// outstanding counts must stay within their bounds.
#include "control/drivers/can/mcb_device.h"
#include "control/drivers/can/mcb_reading_pass.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv3;
    // The PEAK basic kind never opens a bus: whatever the driver answers goes nowhere.
    cRuvexMcbDevice<cPeakBasicCanBusDevice> driver(nullptr, nullptr);
    uint64_t now = 1'000'000;
    driver.setTimeSource([&now] { return now; });

    std::size_t at = 0;
    while (at + 3 <= size) {
        cRuvexMcbCanFrame frame;
        frame.clear();
        frame.identifier = ((uint32_t(data[at]) << 8) | data[at + 1]) & 0x7FF;
        frame.length = data[at + 2] & 0x0F;
        at += 3;
        const std::size_t count = std::min<std::size_t>({frame.length, 8, size - at});
        std::memcpy(frame.data, data + at, count);
        at += count;

        static_cast<void>(driver.updateDeviceDataLocked(frame));
        // Every module asks for something now and then, so that replies count.
        for (cDevicePropertyCollection& module : driver.modules()) {
            int address = 0;
            if (module.outstandingRequests == 0 &&
                module.getPropertyValueAsInteger(deviceProperty::type_can_device_id, address)) {
                bool more = false;
                if (frame.length > 1 && (frame.data[1] & 1))
                    driver.sendMcbMultiChannelReadCommand(module, address, 0x6100, more);
                else
                    driver.sendMcbReadCommand(
                        module, address, frame.length > 1 && frame.data[1] & 2 ? 0x1209 : 0x2002);
            }
        }
        now += 40;
        mcbReadingPass::checkReplyTimeOuts(driver.modules(), now);

        if (driver.modules().size() > 64)
            std::abort();
        for (const cDevicePropertyCollection& module : driver.modules()) {
            if (module.channels.size() > 64 || module.outstandingRequests > 64)
                std::abort();
            std::string text;
            if (module.getPropertyValueAsString(deviceProperty::type_description, text) &&
                text.size() > 80)
                std::abort();
            if (module.getPropertyValueAsString(deviceProperty::type_firmware, text) &&
                text.size() > 6)
                std::abort();
        }
    }
    return 0;
}
