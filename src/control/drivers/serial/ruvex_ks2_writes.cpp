// The KS2 driver's write queue, the commands built from write requests, the echoed write
// and the timer hook that feeds simulated values.
#include <cmath>
#include <random>

#include "base/time/date_and_time.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/drivers/serial/scpi_device.h"

namespace qv3
{

namespace
{

using ruvexKs2Device::formatNumber;

// Where the success message of a request goes.
enum class target
{
    channel,  // the request's channel
    all,      // one message per channel of the module
    crate,
};

// How the request's value enters the command and the message.
enum class argument
{
    none,
    real,   // volts or amperes as given
    milli,  // amperes; the message shows milliamperes
    integer,
    rampVoltage,  // V/s into % of the nominal voltage
    rampCurrent,  // A/s into % of the nominal current
    onOff,        // "ENABLE" / "DISABLE"
};

// Commands by request type. The message is built as prefix, value and suffix; `offText`
// replaces the prefix for a false switch. `channels`: 1 one channel, 2 all channels, 0 no
// channel list.
struct cWriteCommand
{
    int type;
    const char* command;  // a blank before the value is part of it
    argument kind;
    int channels;
    const char* message;
    const char* suffix;
    const char* offCommand;
    const char* offMessage;
    target to;
    int step;
    bool stepOnFailure;
};

const cWriteCommand writeCommands[] = {
    // one channel
    {107, ":VOLT ON", argument::none, 1, "Switched on.", "", nullptr, nullptr, target::channel, 14,
     false},
    {108, ":VOLT OFF", argument::none, 1, "Switched off.", "", nullptr, nullptr, target::channel, 7,
     false},
    {109, ":VOLT EMCY OFF", argument::none, 1, "Emergency off.", "", nullptr, nullptr,
     target::channel, 7, false},
    {110, ":VOLT EMCY CLR", argument::none, 1, "Emergency cleared.", "", nullptr, nullptr,
     target::channel, 7, false},
    {111, ":EVENT CLEAR", argument::none, 1, "Events were cleared.", "", nullptr, nullptr,
     target::channel, 14, false},
    {221, ":VOLT ", argument::real, 1, "Output voltage set to ", " V.", nullptr, nullptr,
     target::channel, 15, false},
    {223, ":CURR ", argument::milli, 1, "Output current set to ", " mA.", nullptr, nullptr,
     target::channel, 16, false},
    {246, ":CONF:TRIP:TIME ", argument::integer, 1, "Trip time set to ", " ms.", nullptr, nullptr,
     target::channel, 9, false},
    {620, ":CONF:TRIP:ACT ", argument::integer, 1, "Trip action set to ", ".", nullptr, nullptr,
     target::channel, 10, false},
    {261, ":CONF:INH:ACT ", argument::integer, 1, "External inhibit action set to ", ".", nullptr,
     nullptr, target::channel, 11, false},
    {630, ":VOLT:BOU ", argument::real, 1, "Voltage bound set to ", " V.", nullptr, nullptr,
     target::channel, 15, false},
    {631, ":CURR:BOU ", argument::milli, 1, "Current bound set to ", " mA.", nullptr, nullptr,
     target::channel, 16, false},
    // all channels
    {154, ":VOLT ", argument::real, 2, "Output voltage set to ", " V.", nullptr, nullptr,
     target::all, 15, false},
    {155, ":VOLT:BOU ", argument::real, 2, "Voltage bound set to ", " V.", nullptr, nullptr,
     target::all, 14, false},
    {156, ":CURR ", argument::milli, 2, "Output current set to ", " mA.", nullptr, nullptr,
     target::all, 16, false},
    {157, ":CURR:BOU ", argument::milli, 2, "Current bound set to ", " mA.", nullptr, nullptr,
     target::all, 16, false},
    {158, ":VOLT ON", argument::none, 2, "Switched on.", "", nullptr, nullptr, target::all, 7,
     false},
    {159, ":VOLT OFF", argument::none, 2, "Switched off.", "", nullptr, nullptr, target::all, 7,
     false},
    {160, ":VOLT EMCY OFF", argument::none, 2, "Emergency off.", "", nullptr, nullptr, target::all,
     7, false},
    {161, ":VOLT EMCY CLR", argument::none, 2, "Emergency cleared.", "", nullptr, nullptr,
     target::all, 7, false},
    {162, ":EVENT CLEAR", argument::none, 2, "Events were cleared.", "", nullptr, nullptr,
     target::all, 14, false},
    {163, ":CONF:TRIP:TIME ", argument::integer, 2, "Trip time set to ", " ms.", nullptr, nullptr,
     target::all, 9, false},
    {164, ":CONF:TRIP:ACT ", argument::integer, 2, "Trip action set to ", ".", nullptr, nullptr,
     target::all, 10, false},
    {165, ":CONF:INH:ACT ", argument::integer, 2, "External inhibit action set to ", ".", nullptr,
     nullptr, target::all, 11, false},
    // the module
    {143, "*CLS", argument::none, 0, "All module events cleared.", "", nullptr, nullptr,
     target::crate, 7, false},
    {144, "*RST", argument::none, 0, "Module reset.", "", nullptr, nullptr, target::crate, 0,
     false},
    {224, ":CONF:RAMP:VOLT ", argument::rampVoltage, 0, "Voltage ramp speed set to ", " % of Vnom.",
     nullptr, nullptr, target::channel, 5, false},
    {243, ":CONF:RAMP:CURR ", argument::rampCurrent, 0, "Current ramp speed set to ", " % of Inom.",
     nullptr, nullptr, target::channel, 5, false},
    {554, ":CONF:ADJ ENABLE", argument::onOff, 0, "Fine adjustment enabled.", "",
     ":CONF:ADJ DISABLE", "Fine adjustment disabled.", target::crate, 12, true},
    {555, ":CONF:KILL ENABLE", argument::onOff, 0, "Kill enabled.", "", ":CONF:KILL DISABLE",
     "Kill disabled.", target::crate, 12, true},
};

// Channel types and their module-wide counterparts.
const std::pair<int, int> allChannelsTypes[] = {
    {111, 162}, {221, 154}, {223, 156}, {246, 163}, {261, 165}, {620, 164}, {630, 155}, {631, 157},
};

// The real value of a request (an integral one converted); NaN when it holds none.
double realValueOf(const cDeviceProperty& property)
{
    if (property.checkIsReal())
        return property.doubleValue;
    int value = 0;
    if (property.getValueAsInteger(value))
        return static_cast<double>(value);
    return std::nan("");
}

std::string typeName(const cDeviceProperty& property)
{
    std::string name = cDeviceProperty::getTypeAsString(property.type);
    if (name.empty())
        name = "property type " + std::to_string(static_cast<int>(property.type));
    return name;
}

}  // namespace

// ---- queue ------------------------------------------------------------------------------------

bool cRuvexKs2Device::deviceVirtualWriteData(const cDeviceProperty& property,
                                             const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    writeQueue.push_back(property);
    setFlagWritingDataLocked(true);
    return true;
}

bool cRuvexKs2Device::deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                             const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    writeQueue.insert(writeQueue.end(), properties.begin(), properties.end());
    if (!writeQueue.empty())
        setFlagWritingDataLocked(true);
    return true;
}

bool cRuvexKs2Device::deviceVirtualWriteDataAllCrateChannels(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    for (const cDeviceProperty& property : properties) {
        writeQueue.push_back(property);
        for (const auto& [channelType, allType] : allChannelsTypes) {
            if (property.type == channelType)
                writeQueue.back().type = deviceProperty::property_type(allType);
        }
    }
    if (!writeQueue.empty())
        setFlagWritingDataLocked(true);
    return true;
}

bool cRuvexKs2Device::deviceVirtualStartReadingOfData()
{
    return cSerialDevice::deviceVirtualStartReadingOfData();
}

// ---- sending ----------------------------------------------------------------------------------

bool cRuvexKs2Device::write(const std::string& command, unsigned channel)
{
    const std::string line = ruvexScpiDevice::withLineEnd(command);
    // Input nobody asked for (a late answer) is not the echo of this command.
    for (int i = 0; i < 16; ++i) {
        std::string stale;
        if (readFromFd(stale) <= 0)
            break;
        writeMessageToCommunicationLog(stale, false);
    }
    bool done = false;
    if (writeCmd(line)) {
        cQvString echo;
        done = readSerialImpl(echo, 1) && echo == line;
    }
    if (done) {
        lineErrorCount = 0;
        return true;
    }
    countFailedExchange();
    lockAndLogChannelMessage(~0u, channel, 3, "Writing failed.");
    return false;
}

void cRuvexKs2Device::executeWrite(const cDeviceProperty& request, unsigned& pollStep)
{
    const cWriteCommand* found = nullptr;
    for (const cWriteCommand& known : writeCommands) {
        if (known.type == request.type) {
            found = &known;
            break;
        }
    }
    if (found == nullptr) {
        // Event-mask bits and every other type without a command of this family.
        lockAndLogCrateMessage(3, "Ignored writing of " + typeName(request) +
                                      ": the module has no command for it.");
        return;
    }
    const cWriteCommand& entry = *found;
    unsigned channelCount = 0;
    {
        cQvScopedLock lock(deviceMutex);
        channelCount = static_cast<unsigned>(channels.size());
    }
    const unsigned channel = static_cast<unsigned>(request.channelIndex);
    if (entry.channels == 1 && channel >= channelCount) {
        lockAndLogCrateMessage(3, "Ignored writing of " + typeName(request) + " to channel " +
                                      std::to_string(request.channelIndex) +
                                      ": the module has no such channel.");
        return;
    }
    if (entry.channels == 2 && channelCount == 0) {
        lockAndLogCrateMessage(3, "Ignored writing of " + typeName(request) +
                                      ": the module has reported no channels.");
        return;
    }

    std::string command = entry.command;
    std::string message = entry.message;
    switch (entry.kind) {
    case argument::none:
        break;
    case argument::real:
    case argument::milli: {
        const double value = realValueOf(request);
        if (std::isnan(value)) {
            lockAndLogCrateMessage(3, "Ignored writing of " + typeName(request) +
                                          ": the value is not a number.");
            return;
        }
        command += formatNumber(value);
        message +=
            formatNumber(entry.kind == argument::milli ? value * 1000.0 : value) + entry.suffix;
        break;
    }
    case argument::integer: {
        int value = 0;
        if (!request.getValueAsInteger(value)) {
            lockAndLogCrateMessage(3, "Ignored writing of " + typeName(request) +
                                          ": the value is not a number.");
            return;
        }
        command += std::to_string(value);
        message += std::to_string(value) + entry.suffix;
        break;
    }
    case argument::rampVoltage:
    case argument::rampCurrent: {
        const bool voltage = entry.kind == argument::rampVoltage;
        double nominal = 0.0;
        {
            cQvScopedLock lock(deviceMutex);
            nominal = voltage ? module.nominalVoltage : module.nominalCurrent;
        }
        const double value = realValueOf(request);
        // The module takes one ramp for all channels, in % of its nominal value.
        if (nominal == 0.0)
            return;
        if (std::isnan(nominal) || std::isnan(value)) {
            lockAndLogCrateMessage(3, "Ignored writing of " + typeName(request) +
                                          (std::isnan(value)
                                               ? std::string(": the value is not a number.")
                                               : std::string(": the nominal value of the "
                                                             "module is not known yet.")));
            return;
        }
        const double percent = value / nominal * 100.0;
        command += formatNumber(percent);
        message += formatNumber(percent) + entry.suffix;
        break;
    }
    case argument::onOff:
        if (!request.getBoolValue()) {
            command = entry.offCommand;
            message = entry.offMessage;
        }
        break;
    }
    if (entry.channels == 1)
        command += ",(@" + std::to_string(channel) + ")";
    else if (entry.channels == 2)
        command += ",(@0-" + std::to_string(channelCount - 1) + ")";

    const bool done = write(command, channel);
    if (done) {
        switch (entry.to) {
        case target::channel:
            lockAndLogChannelMessage(~0u, channel, 1, message);
            break;
        case target::all:
            logAllChannelMessage(1, message);
            break;
        case target::crate:
            lockAndLogCrateMessage(1, message);
            break;
        }
    }
    if (done || entry.stepOnFailure)
        pollStep = static_cast<unsigned>(entry.step);
}

// ---- timer ------------------------------------------------------------------------------------

void cRuvexKs2Device::deviceVirtualUpdateTimerEvent()
{
    cQvScopedLock lock(deviceMutex);
    if (curveData == nullptr)
        return;
    const uint64_t now = get_time_stamp_ms_precision();
    std::mt19937_64 generator(now);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const double time = static_cast<double>(now) / 1000.0;
    module.temperature = 30.0 + 10.0 * uniform(generator);
    const uint32_t row = static_cast<uint32_t>(temperatureCurveRow);
    if (dataSection != nullptr && row < 10000)
        dataSection->lockAndPushData(row, time, module.temperature);
    for (ruvexKs2Device::cChannel& channel : channels) {
        for (const vcu::cCurveDefinition& curve : channel.curves) {
            const double value = uniform(generator);
            cDeviceProperty property(curve.propertyType, value);
            bool changed = false;
            static_cast<void>(channel.writeDataImpl(property, changed));  // 215 and 216 take it
            if (curve.section != nullptr && curve.variableIndex >= 0)
                curve.section->lockAndPushData(static_cast<unsigned>(curve.variableIndex), time,
                                               value);
        }
    }
    ++crateValueUpdateIndex;
}

void cRuvexKs2Device::deviceVirtualLogOut()
{
    // Called while the device leaves its thread, just before its section is closed: the
    // curve links would point into a section that may be gone.
    for (ruvexKs2Device::cChannel& channel : channels)
        channel.curves.clear();
    temperatureCurveRow = -1;
}

}  // namespace qv3
