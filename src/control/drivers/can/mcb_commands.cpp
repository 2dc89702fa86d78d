// The command primitives of the power-supply CAN driver.
#include "control/drivers/can/mcb_commands.h"

#include <cmath>

#include "control/records/connection_data.h"

namespace qv3::mcbCommands
{

using namespace deviceProperty;

namespace
{

constexpr unsigned short cmd_output_mode = 0x4140;
constexpr unsigned short cmd_output_polarity = 0x4141;
constexpr unsigned short cmd_module_control = 0x1001;
constexpr unsigned short cmd_crate_supplies = 0x2002;
constexpr unsigned crate_supply_replies = 10;

// The mantissa byte and power of ten of one value; false when it has no such form.
bool packMcsFloat(double value, int fixedPower, unsigned& mantissa, int& power)
{
    if (!std::isfinite(value))
        return false;
    const double magnitude = std::fabs(value);
    const double fixed = std::round(magnitude / std::pow(10.0, fixedPower));
    if (fixed <= 255.0 &&
        std::fabs(fixed * std::pow(10.0, fixedPower) - magnitude) <= 1e-9 * magnitude) {
        mantissa = static_cast<unsigned>(fixed);
        power = fixedPower;
        return true;
    }
    // The smallest power whose rounded mantissa fits: start near log10(value / 255) and
    // step to the exact boundary (the rounding decides it).
    int candidate = static_cast<int>(std::floor(std::log10(magnitude / 255.0))) - 1;
    if (candidate < -128)
        candidate = -128;
    for (; candidate <= 127; ++candidate) {
        const double rounded = std::round(magnitude / std::pow(10.0, candidate));
        if (rounded <= 255.0) {
            mantissa = static_cast<unsigned>(rounded);
            power = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

void countRequest(cCommandSink& sink, cDevicePropertyCollection& module, unsigned replies,
                  unsigned command)
{
    module.outstandingRequests += replies;
    module.lastCommand = command;
    module.lastRequestTimeMs = sink.commandSinkGetTimeMs();
}

unsigned getExpectedReplies(unsigned short command)
{
    return command == cmd_crate_supplies ? crate_supply_replies : 1u;
}

void sendMcbReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                        unsigned short cmd)
{
    cRuvexMcbCanFrame frame;
    frame.createMcbReadCommand(address, cmd);
    sink.commandSinkSendFrame(frame);
    countRequest(sink, module, getExpectedReplies(cmd), cmd);
}

void sendMcbChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                               unsigned short cmd, unsigned char channel)
{
    cRuvexMcbCanFrame frame;
    frame.createMcbChannelReadCommand(address, cmd, channel);
    sink.commandSinkSendFrame(frame);
    countRequest(sink, module, 1, cmd);
}

void sendMcbMultiChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module,
                                    int address, unsigned short cmd, bool& more)
{
    const unsigned count = static_cast<unsigned>(module.channels.size());
    if (count == 0)
        return;
    if (!module.flagReadPerChannel) {
        cRuvexMcbCanFrame frame;
        frame.createMcbMultiChannelReadCommand(address, cmd);
        sink.commandSinkSendFrame(frame);
        countRequest(sink, module, count, cmd);
        return;
    }
    unsigned& counter =
        (cmd == 0x6102 || cmd == 0x6103) ? module.measurementChannelCounter : module.channelCounter;
    if (counter >= count)
        counter = 0;
    sendMcbChannelReadCommand(sink, module, address, static_cast<unsigned short>(cmd & 0xDFFF),
                              static_cast<unsigned char>(counter & 0xFF));
    ++counter;
    more = counter != count;
}

void sendMcsReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                        unsigned char cmd, bool option)
{
    cRuvexMcbCanFrame frame;
    frame.createMcsReadCommand(address, cmd, option);
    sink.commandSinkSendFrame(frame);
    countRequest(sink, module, 1, cmd);
}

void sendMcsChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                               unsigned char cmd, unsigned char channel, bool option)
{
    cRuvexMcbCanFrame frame;
    frame.createMcsChannelReadCommand(address, cmd, channel, option);  // cmd now as sent
    sink.commandSinkSendFrame(frame);
    countRequest(sink, module, 1, cmd);
}

void sendMcsMultiChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module,
                                    int address, unsigned char cmd, bool& more, bool option)
{
    const unsigned count = static_cast<unsigned>(module.channels.size());
    if (count == 0)
        return;
    if (module.channelCounter >= count)
        module.channelCounter = 0;
    sendMcsChannelReadCommand(sink, module, address, cmd,
                              static_cast<unsigned char>(module.channelCounter & 0xFF), option);
    ++module.channelCounter;
    more = module.channelCounter != count;
}

bool setChannelMode(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                    unsigned moduleIndex, unsigned channel, int mode)
{
    // The channel goes out as one byte: one beyond the channel count would reach another
    // channel (257 would write channel 1).
    if (channel >= module.channels.size() || mode < 0 || mode > 15 || module.checkIsMcsModule())
        return false;
    cRuvexMcbCanFrame frame;
    frame.createMcbChannelWriteCommand(address, cmd_output_mode,
                                       static_cast<unsigned char>(channel),
                                       static_cast<unsigned char>(mode + 1));
    sink.commandSinkSendFrame(frame);
    sendMcbChannelReadCommand(sink, module, address, cmd_output_mode,
                              static_cast<unsigned char>(channel));
    sink.commandSinkLogChannelMessage(
        moduleIndex, channel, 1,
        "Output mode set to " +
            module.channels[channel].convertOutputModeToString(static_cast<unsigned>(mode)) + ".");
    return true;
}

bool setChannelPolarity(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                        unsigned moduleIndex, unsigned channel, int polarity)
{
    if (channel >= module.channels.size() || polarity < 0 || polarity > 1 ||
        module.checkIsMcsModule())
        return false;
    const unsigned char value = polarity == 0 ? 0xFF : 0x01;
    cRuvexMcbCanFrame frame;
    frame.createMcbChannelWriteCommand(address, cmd_output_polarity,
                                       static_cast<unsigned char>(channel), value);
    sink.commandSinkSendFrame(frame);
    sendMcbChannelReadCommand(sink, module, address, cmd_output_polarity,
                              static_cast<unsigned char>(channel));
    sink.commandSinkLogChannelMessage(moduleIndex, channel, 1,
                                      value == 0x01 ? "Output polarity set to positive."
                                                    : "Output polarity set to negative.");
    return true;
}

bool writeModuleControlFlag(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                            unsigned bit, bool on)
{
    int stored = 0;
    if (module.checkIsMcsModule() ||
        !module.getPropertyValueAsInteger(type_module_control_word, stored))
        return false;
    const uint32_t mask = uint32_t(1) << (bit % 32);
    uint32_t word = static_cast<uint32_t>(stored) & 0xFFFF;
    word = on ? (word | mask) : (word & ~mask);
    cRuvexMcbCanFrame frame;
    frame.createMcbCommandUi16(address, cmd_module_control, static_cast<unsigned short>(word));
    sink.commandSinkSendFrame(frame);
    sendMcbReadCommand(sink, module, address, cmd_module_control);
    return true;
}

void resetCanLine(cCommandSink& sink)
{
    cRuvexMcbCanFrame frame;
    for (const unsigned char command : {0xC8, 0xCC, 0xC4}) {
        frame.createMcsNmtCommand(0, command);
        sink.commandSinkSendFrame(frame);
    }
    frame.createMcsNmtCommandUi16(0, 0xF8, 1);
    sink.commandSinkSendFrame(frame);
}

void logOutModules(cCommandSink& sink, const std::vector<cDevicePropertyCollection>& modules)
{
    for (const cDevicePropertyCollection& module : modules) {
        int address = 0;
        if (!module.getPropertyValueAsInteger(type_can_device_id, address))
            continue;
        cRuvexMcbCanFrame frame;
        frame.createMcsCommandUi8(address, 0xD8, 0x00);
        sink.commandSinkSendFrame(frame);
    }
}

bool createMcsFloats(double first, double second, unsigned& packed)
{
    unsigned firstMantissa = 0;
    unsigned secondMantissa = 0;
    int firstPower = 0;
    int secondPower = 0;
    if (!packMcsFloat(first, 3, firstMantissa, firstPower) ||
        !packMcsFloat(second, -3, secondMantissa, secondPower))
        return false;
    packed = (firstMantissa << 24) | ((static_cast<unsigned>(firstPower) & 0xFF) << 16) |
             (secondMantissa << 8) | (static_cast<unsigned>(secondPower) & 0xFF);
    return true;
}

void enableOrDisableItemsDependingOnFirmwareVersion(cDevicePropertyCollection& module,
                                                    const std::string& firmwareName, double release)
{
    bool a[12] = {};
    cConnectionData::checkAvailabilityOfOptions(firmwareName, release, a[0], a[1], a[2], a[3], a[4],
                                                a[5], a[6], a[7], a[8], a[9], a[10], a[11]);
    const auto off = [&module](std::initializer_list<unsigned> slots) {
        for (const unsigned slot : slots)
            module.setPropertyIsAvailable(slot, false);
    };
    if (!a[0])
        off({2});
    if (!a[1]) {
        for (unsigned slot = 5; slot <= 36; ++slot)
            module.setPropertyIsAvailable(slot, false);
        off({50, 51});
    }
    if (!a[2])
        off({53, 54});
    if (!a[3])
        off({55});
    if (!a[4])
        off({61, 80, 62});
    if (!a[5])
        off({63});
    if (!a[6])
        off({71});
    if (!a[7])
        off({76});
    if (!a[8] && !a[9])
        off({46, 45});
    if (firmwareName == "Q25V4")
        module.measurementPollIntervalMs = 250;
    else if (firmwareName == "Q17W4" || firmwareName == "Q23V4")
        module.measurementPollIntervalMs = 150;
}

}  // namespace qv3::mcbCommands
