// The older serial modules' driver: construction, the number texts of the protocol, the
// polling step with its full and reduced plans, the writes and the software current trip.
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/ruvex_kx3_values.h"

#include "base/core/qv_numbers.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

using namespace ruvexKx3SerialDevice;

namespace
{

constexpr unsigned noChannel = ~0u;

// 10^exponent with exact powers for whole exponents of either sign.
double powerOfTen(int exponent)
{
    return std::pow(10.0, static_cast<double>(exponent));
}

// The value times 10^exponent, dividing by an exact power for negative exponents.
double scaleByPowerOfTen(double value, int exponent)
{
    return exponent >= 0 ? value * powerOfTen(exponent) : value / powerOfTen(-exponent);
}

// "-" or "+", a "0" when the magnitude is a single digit, and the magnitude.
std::string exponentText(int exponent)
{
    const int magnitude = exponent < 0 ? -exponent : exponent;
    std::string text = exponent < 0 ? "-" : "+";
    if (magnitude <= 9)
        text += '0';
    return text + std::to_string(magnitude);
}

// Fixed-point text with `decimals` decimals, "0"-filled on the left to `width`; written
// with "." whatever the process locale. Empty when the value does not fit the width.
std::string fixedWidthText(double value, int decimals, size_t width)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    if (text.size() > width)
        return {};
    return std::string(width - text.size(), '0') + text;
}

// The channel number of the protocol ("1" for the first channel).
std::string channelNumber(unsigned channel)
{
    return std::to_string(channel + 1);
}

std::string numberText(double value)
{
    return cQvString(value);
}

}  // namespace

// ---- construction ---------------------------------------------------------------------------

cRuvexKx3SerialDevice::cRuvexKx3SerialDevice(cVcuCurveData* curveDataOwner,
                                             cVcuVirtual* callBackReceiver)
    : cSerialDevice(curveDataOwner, callBackReceiver), channels(2)
{
    initThread("kx3 module");
    setFlagOptionScpiIsAvailable(false);
    // A device with a module of its own: the channel spreadsheet lists it through its tree.
    deviceFlags.flagIsCrate = true;
}

cRuvexKx3SerialDevice::~cRuvexKx3SerialDevice()
{
    stopAndJoinThread();
}

double cRuvexKx3SerialDevice::getTimeSeconds() const
{
    return static_cast<double>(getTimeMs()) / 1000.0;
}

// ---- number texts ---------------------------------------------------------------------------

double cRuvexKx3SerialDevice::getMaxMeasuredCurrent() const
{
    return getMaxMeasuredCurrent(currentDigits, currentExponent);
}

double cRuvexKx3SerialDevice::getMaxMeasuredCurrent(int digits, int exponent)
{
    return powerOfTen(digits + exponent);
}

std::string cRuvexKx3SerialDevice::convertToUnsignedInt(unsigned value, unsigned width)
{
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string cRuvexKx3SerialDevice::convertDoubleToString(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return "00000";
    const double magnitude = std::fabs(value);
    const int b = static_cast<int>(std::trunc(std::log10(magnitude)));
    const double mantissa = std::trunc(scaleByPowerOfTen(magnitude, 4 - b) + 0.5);
    return std::string(value < 0 ? "-" : "+") +
           std::to_string(static_cast<unsigned long long>(mantissa)) + exponentText(b - 4);
}

std::string cRuvexKx3SerialDevice::convertDoubleToString(double value, int exponent, int digits)
{
    const unsigned width = digits > 0 ? static_cast<unsigned>(digits) : 0;
    std::string mantissa(width, '0');
    // A value beyond the format, a negative one and NaN have no digits to show.
    if (value >= 0.0 && !(value > powerOfTen(exponent + digits))) {
        const double scaled = std::trunc(scaleByPowerOfTen(value, -exponent) + 0.5);
        std::string all = std::to_string(static_cast<unsigned long long>(scaled));
        if (all.size() >= width)
            mantissa = all.substr(all.size() - width);
        else
            mantissa.replace(width - all.size(), all.size(), all);
    }
    return mantissa + exponentText(exponent);
}

bool cRuvexKx3SerialDevice::writeDataImpl(const cDeviceProperty& property)
{
    bool changed = false;
    if (property.type == deviceProperty::type_clear_crate_events) {
        for (size_t i = 0; i < channels.size() && i < 2; ++i)
            static_cast<void>(channels[i].writeDataImpl(property, changed));  // always held
        return true;
    }
    if (property.channelIndex < 0 || static_cast<size_t>(property.channelIndex) >= channels.size())
        return false;
    static_cast<void>(channels[static_cast<size_t>(property.channelIndex)].writeDataImpl(
        property, changed));  // `changed` tells
    return changed;
}

// ---- exchanges ------------------------------------------------------------------------------

namespace
{

template <class Value>
bool queryReadImpl(cRuvexKx3SerialDevice& device, const std::string& command, Value& value,
                   unsigned channel, cQvString& answer)
{
    const vcu::serial_read_type code = device.query(command, answer, value);
    if (code == vcu::serial_read_ok)
        return true;
    device.flagOptimizedPollingHoldOff = false;
    if (!device.checkStopReading())
        device.lockAndLogChannelMessage(noChannel, channel, 3,
                                        "Reading from " + device.portName + " failed.");
    return false;
}

}  // namespace

bool cRuvexKx3SerialDevice::queryRead(const std::string& command, std::string& value,
                                      unsigned channel, cQvString& answer)
{
    return queryReadImpl(*this, command, value, channel, answer);
}

bool cRuvexKx3SerialDevice::queryRead(const std::string& command, double& value, unsigned channel,
                                      cQvString& answer)
{
    return queryReadImpl(*this, command, value, channel, answer);
}

bool cRuvexKx3SerialDevice::queryRead(const std::string& command, uint8_t& value, unsigned channel,
                                      cQvString& answer)
{
    return queryReadImpl(*this, command, value, channel, answer);
}

bool cRuvexKx3SerialDevice::queryRead(const std::string& command, std::string& value,
                                      unsigned channel)
{
    cQvString answer;
    return queryRead(command, value, channel, answer);
}

bool cRuvexKx3SerialDevice::queryRead(const std::string& command, double& value, unsigned channel)
{
    cQvString answer;
    return queryRead(command, value, channel, answer);
}

bool cRuvexKx3SerialDevice::queryRead(const std::string& command, uint8_t& value, unsigned channel)
{
    cQvString answer;
    return queryRead(command, value, channel, answer);
}

bool cRuvexKx3SerialDevice::queryWriteImpl(const std::string& command, cQvString& answer,
                                           vcu::serial_read_type& code)
{
    code = query(command, answer);
    return code == vcu::serial_read_ok;
}

bool cRuvexKx3SerialDevice::queryReadGetCurrentPrecision(const std::string& command, double& value,
                                                         unsigned channel)
{
    cQvString answer;
    bool converted = false;
    if (query(command, answer) == vcu::serial_read_ok) {
        // Only a number tells the format: an answer that does not convert changes nothing.
        std::string probe = answer;
        double ignored = 0.0;
        if (convertStringToDouble(probe, ignored, 0)) {
            getCurrentPrecisionFromString(answer);
            int exponent = 0;
            {
                cQvScopedLock lock(deviceMutex);
                exponent = currentExponent;
            }
            std::string text = answer;
            converted = convertStringToDouble(text, value, exponent);
        }
        if (!converted)
            markLastExchangeFailed();
    }
    if (converted)
        return true;
    flagOptimizedPollingHoldOff = false;
    if (!checkStopReading())
        lockAndLogChannelMessage(noChannel, channel, 3, "Reading from " + portName + " failed.");
    return false;
}

void cRuvexKx3SerialDevice::getCurrentPrecisionFromString(const std::string& answer)
{
    if (answer.empty())
        return;
    std::string text = answer;
    if (text[0] == '-' || text[0] == '+')
        text.erase(0, 1);
    size_t position = text.find('-');
    if (position == std::string::npos)
        position = text.find('+');
    int digits = 0;
    int exponent = 0;
    if (position != std::string::npos) {
        if (!cQvString(text.substr(position)).toInt(exponent))
            return;
        digits = static_cast<int>(position);
    } else {
        digits = static_cast<int>(text.size());
        exponent = -6;  // micro-amperes
    }
    cQvScopedLock lock(deviceMutex);
    if (currentDigits == 0 && currentExponent == 0) {
        currentDigits = digits;
        currentExponent = exponent;
        ++crateValueUpdateIndex;
    } else if ((digits != currentDigits || exponent != currentExponent) &&
               !flagCurrentFormatChanged) {
        currentDigits = digits;
        currentExponent = exponent;
        flagCurrentFormatChanged = true;
        ++crateValueUpdateIndex;
    }
}

void cRuvexKx3SerialDevice::setStringStatus(const std::string& answer, unsigned channel)
{
    const std::string prefix = "S" + channelNumber(channel) + "=";
    std::string word;
    if (answer.compare(0, prefix.size(), prefix) != 0) {
        lockAndLogChannelMessage(noChannel, channel, 7, "bad string status received !");
        word = answer;
    } else {
        word = answer.substr(prefix.size());
    }
    lockAndLogChannelMessage(noChannel, channel, 7, "string status == " + word);
    cQvScopedLock lock(deviceMutex);
    if (channel >= channels.size())
        return;
    cChannel& record = channels[channel];
    const std::string before = record.getChannelStatusAsString(flagConnected);
    if (word != record.statusText) {
        record.setStringChannelStatus(word);
        ++crateValueUpdateIndex;
    }
    const std::string after = record.getChannelStatusAsString(flagConnected);
    if (after != before) {
        logChannelMessageLocked(noChannel, channel, static_cast<unsigned>(record.statusSeverity),
                                "Status changed to \"" + after + "\".");
    }
}

void cRuvexKx3SerialDevice::resetReadCommandIndex(unsigned& pollStep, unsigned& pollChannel)
{
    pollStep = 0;
    pollChannel = 0;
    cQvScopedLock lock(deviceMutex);
    setFlagCycleIsCompleteLocked(true);
    for (cChannel& channel : channels)
        channel.flagSoftwareTripHandled = false;
}

void cRuvexKx3SerialDevice::writeFailedLogErrorMessage(vcu::serial_read_type code, unsigned channel)
{
    flagOptimizedPolling = false;
    lockAndLogChannelMessage(noChannel, channel, 3,
                             code == vcu::serial_read_umax
                                 ? "Writing failed (maximum allowed voltage exceeded)."
                                 : "Writing failed.");
}

// ---- polling --------------------------------------------------------------------------------

void cRuvexKx3SerialDevice::identifyModule()
{
    cQvString answer;
    const vcu::device_interface_type found = checkRequiresMirroredCommunication()
                                                 ? getKx4ModuleTypeMirroredCommunication(answer)
                                                 : getKx4ModuleType(answer);
    cQvScopedLock lock(deviceMutex);
    if (found == vcu::interface_none)
        return;
    flagModuleIdentified = true;
    const cModuleLayout layout = getModuleLayout(found);
    if (layout.channels > 0)
        channels.resize(layout.channels);
    flagKx4Module = layout.kx4;
    for (cChannel& channel : channels)
        channel.flagTwoCurrentRanges = layout.kx4;
    if (currentDigits == 0 && !flagCurrentFormatChanged) {
        currentDigits = 5;
        currentExponent = -9;
    }
    ++structureUpdateIndex;
    if (dataSection != nullptr && curveData != nullptr) {
        cQvWpProducerLock pluginLock(curveData->plugin);
        dataSection->name = getModuleNameText();
    }
}

bool cRuvexKx3SerialDevice::serialDeviceVirtualReadData(unsigned& pollStep, unsigned& pollChannel)
{
    const bool optimize =
        curveData == nullptr || curveData->lockAndGetFlagOptimizeFrequentMeasurements();
    const bool open = openPortForPass();
    if (checkStopReading())
        return true;
    // Identified once per driver: a device copied from a found one knows its serial
    // number but still needs the layout of its type.
    if (open && !flagModuleIdentified)
        identifyModule();

    cDeviceProperty queued;
    bool haveWrite = false;
    unsigned channelCount = 0;
    bool connected = false;
    {
        cQvScopedLock lock(deviceMutex);
        if (!writeQueue.empty()) {
            queued = writeQueue.front();
            writeQueue.pop_front();
            haveWrite = true;
        }
        channelCount = static_cast<unsigned>(channels.size());
        connected = flagConnected;
    }

    if (pollChannel >= channelCount) {
        pollChannel = 0;
        ++pollStep;
    }
    if (pollStep > lastPollStep)
        resetReadCommandIndex(pollStep, pollChannel);

    if (haveWrite) {
        pollChannel = static_cast<unsigned>(queued.channelIndex);
        executeWrite(queued, pollStep);
    } else if (optimize && flagOptimizedPolling) {
        applyReducedPlan(pollStep, pollChannel, connected);
    }

    if (!open) {
        // No line: the step could not be asked, which counts as a failed exchange (the
        // failed open was logged once by the base).
        countFailedExchange();
    } else if (pollChannel < channelCount && !checkStopReading()) {
        readStep(pollStep, pollChannel);
    }
    ++pollChannel;

    cQvScopedLock lock(deviceMutex);
    if (writeQueue.empty())
        setFlagWritingDataLocked(false);
    if (!flagStopReading) {
        const bool wasConnected = flagConnected;
        updateConnectionStateLocked();
        if (wasConnected != flagConnected) {
            flagOptimizedPolling = false;
            flagOptimizedPollingHoldOff = true;
        }
    }
    return true;
}

void cRuvexKx3SerialDevice::storeDoubleLocked(double& field, double value)
{
    if (differs(field, value)) {
        field = value;
        ++crateValueUpdateIndex;
    }
}

void cRuvexKx3SerialDevice::readStep(unsigned pollStep, unsigned channel)
{
    const std::string n = channelNumber(channel);
    switch (pollStep) {
    case 0: {
        uint8_t byte = 0;
        if (!queryRead("T" + n, byte, channel))
            return;
        cQvScopedLock lock(deviceMutex);
        cChannel& record = channels[channel];
        if (byte == record.statusByte)
            return;
        const std::string before = record.getChannelStatusAsString(flagConnected);
        record.statusByte = byte;
        ++crateValueUpdateIndex;
        const std::string after = record.getChannelStatusAsString(flagConnected);
        if (after != before) {
            logChannelMessageLocked(noChannel, channel,
                                    static_cast<unsigned>(record.statusSeverity),
                                    "Status changed to \"" + after + "\".");
        }
        return;
    }
    case 1: {
        std::string word;
        if (queryRead("S" + n, word, channel))
            setStringStatus(word, channel);
        return;
    }
    case 2:
    case 3: {
        double value = 0.0;
        if (!queryRead((pollStep == 2 ? "M" : "N") + n, value, channel))
            return;
        cQvScopedLock lock(deviceMutex);
        cChannel& record = channels[channel];
        if (pollStep == 2)
            storeDoubleLocked(record.voltageLimit, value * 0.01 * nominalVoltage);
        else
            storeDoubleLocked(record.currentLimit, value * 0.01 * nominalCurrent);
        return;
    }
    case 4:
    case 9: {
        uint8_t byte = 0;
        if (!queryRead((pollStep == 4 ? "A" : "V") + n, byte, channel))
            return;
        cQvScopedLock lock(deviceMutex);
        uint8_t& field =
            pollStep == 4 ? channels[channel].autoStartRegister : channels[channel].rampSpeed;
        if (byte != field) {
            field = byte;
            ++crateValueUpdateIndex;
        }
        return;
    }
    case 5: {
        double value = 0.0;
        if (!queryRead("D" + n, value, channel))
            return;
        cQvScopedLock lock(deviceMutex);
        storeDoubleLocked(channels[channel].setVoltage, value);
        return;
    }
    case 6: {
        double value = 0.0;
        const bool kx4 = flagKx4Module;
        const bool read = kx4 ? queryRead("LB" + n, value, channel)
                              : queryReadGetCurrentPrecision("L" + n, value, channel);
        if (!read)
            return;
        cQvScopedLock lock(deviceMutex);
        storeDoubleLocked(channels[channel].tripCurrent, value);
        return;
    }
    case 7: {
        double value = 0.0;
        cQvString raw;
        if (!queryRead("U" + n, value, channel, raw))
            return;
        const double magnitude = std::fabs(value);
        if (magnitude > 10000.0 && magnitude > 2.0 * nominalVoltage) {
            // Implausibly large: no reading of this module, and no use as an answer.
            markLastExchangeFailed();
            lockAndLogChannelMessage(noChannel, channel, 3,
                                     "Reading from " + portName + " failed (received \"" + raw +
                                         "\".");
            return;
        }
        cQvScopedLock lock(deviceMutex);
        storeDoubleLocked(channels[channel].measuredVoltage, value);
        if (curveData != nullptr)
            channels[channel].appendCurveValue(curveData, deviceProperty::type_vmeas,
                                               getTimeSeconds(), value);
        return;
    }
    case 8: {
        double value = 0.0;
        if (!queryRead("I" + n, value, channel))
            return;
        {
            cQvScopedLock lock(deviceMutex);
            storeDoubleLocked(channels[channel].measuredCurrent, value);
        }
        checkSoftwareTrip(channel);
        cQvScopedLock lock(deviceMutex);
        if (curveData != nullptr)
            channels[channel].appendCurveValue(curveData, deviceProperty::type_imeas,
                                               getTimeSeconds(), value);
        return;
    }
    case 10: {
        if (flagKx4Module) {
            double value = 0.0;
            if (queryReadGetCurrentPrecision("LS" + n, value, channel)) {
                cQvScopedLock lock(deviceMutex);
                storeDoubleLocked(channels[channel].tripCurrentLowRange, value);
            }
        }
        // End of the full cycle: the reduced plan starts unless a connection change asked
        // for one more full cycle.
        cQvScopedLock lock(deviceMutex);
        if (!flagOptimizedPolling && channel + 1 == channels.size()) {
            if (!flagOptimizedPollingHoldOff)
                flagOptimizedPolling = true;
            flagOptimizedPollingHoldOff = false;
        }
        return;
    }
    default:
        return;
    }
}

void cRuvexKx3SerialDevice::checkSoftwareTrip(unsigned channel)
{
    cQvScopedLock lock(deviceMutex);
    cChannel& record = channels[channel];
    if (!(record.softwareTripCurrent > 0.0 && record.measuredCurrent > record.softwareTripCurrent))
        return;
    record.eventSoftwareTrip = true;
    if (record.flagSoftwareTripHandled)
        return;
    record.flagSoftwareTripHandled = true;
    logChannelMessageLocked(noChannel, channel, 2,
                            "Software trip current (" +
                                numberText(record.softwareTripCurrent * 1e6) +
                                " uA) exceeded by measured current (" +
                                numberText(record.measuredCurrent * 1e6) + " uA). Ramping down.");
    cDeviceProperty confirm(deviceProperty::type_confirm_channel_voltage);
    confirm.channelIndex = static_cast<int>(channel);
    confirm.deviceId = static_cast<int>(deviceId);
    cDeviceProperty zero(deviceProperty::type_vset, 0.0);
    zero.channelIndex = static_cast<int>(channel);
    zero.deviceId = static_cast<int>(deviceId);
    writeQueue.push_front(confirm);
    writeQueue.push_front(zero);
    setFlagWritingDataLocked(true);
}

void cRuvexKx3SerialDevice::blankChannelLocked(unsigned channel, double time)
{
    cChannel& record = channels[channel];
    if (!std::isnan(record.measuredVoltage)) {
        record.measuredVoltage = notANumber;
        ++crateValueUpdateIndex;
        if (curveData != nullptr)
            record.appendCurveValue(curveData, deviceProperty::type_vmeas, time, notANumber);
    }
    if (!std::isnan(record.measuredCurrent)) {
        record.measuredCurrent = notANumber;
        ++crateValueUpdateIndex;
        if (curveData != nullptr)
            record.appendCurveValue(curveData, deviceProperty::type_imeas, time, notANumber);
    }
}

void cRuvexKx3SerialDevice::applyReducedPlan(unsigned& pollStep, unsigned& pollChannel,
                                             bool connected)
{
    bool a0 = true;
    bool a1 = true;
    size_t count = 0;
    {
        cQvScopedLock lock(deviceMutex);
        count = channels.size();
        if (count > 0)
            a0 = channels[0].checkMeasurementsRequired(connected);
        if (count > 1)
            a1 = channels[1].checkMeasurementsRequired(connected);
    }
    if (a0 != a1) {
        const unsigned other = a0 ? 1 : 0;
        if (other < count) {
            setStringStatus("", other);
            cQvScopedLock lock(deviceMutex);
            blankChannelLocked(other, getTimeSeconds());
        }
    }
    const auto goTo = [&](unsigned step, unsigned channel) {
        pollStep = step;
        pollChannel = channel;
    };
    switch (pollStep) {
    case 0:
        break;
    case 1:
        if (a0) {
            if (!a1 && pollChannel == 1)
                goTo(7, 0);
        } else if (a1 && pollChannel == 0) {
            goTo(1, 1);
        }
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        goTo(7, 0);
        if (!a0 && a1)
            pollChannel = 1;
        break;
    case 6: {
        bool knownFormat = false;
        {
            cQvScopedLock lock(deviceMutex);
            knownFormat = currentDigits != 0 || currentExponent != 0;
        }
        if (flagKx4Module || knownFormat) {
            goTo(7, 0);
            if (!a0 && a1)
                pollChannel = 1;
        }
        break;
    }
    case 7:
        if (a0) {
            if (!a1 && pollChannel == 1)
                goTo(8, 0);
        } else if (a1 && pollChannel == 0) {
            goTo(7, 1);
        }
        break;
    case 8:
        if (a0) {
            if (!a1 && pollChannel == 1)
                resetReadCommandIndex(pollStep, pollChannel);
        } else if (a1 && pollChannel == 0) {
            goTo(8, 1);
        }
        break;
    default:
        resetReadCommandIndex(pollStep, pollChannel);
        break;
    }
}

// ---- writes: the reading thread's side -------------------------------------------------------

bool cRuvexKx3SerialDevice::refuseWrite(unsigned channel, const std::string& text)
{
    lockAndLogChannelMessage(noChannel, channel, 2, text);
    return false;
}

bool cRuvexKx3SerialDevice::executeSetVoltage(double value, unsigned channel)
{
    const std::string command = "D" + channelNumber(channel) + "=";
    const bool echoing = checkRequiresMirroredCommunication();
    bool integerForm = echoing || flagIntegerSetVoltage;
    if (value == 0.0)
        value = 0.0;  // no "-0" on the wire
    std::string text = integerForm ? fixedWidthText(value, 0, 4) : fixedWidthText(value, 2, 7);
    // Nothing unsafe reaches the module: no NaN, no negative value, nothing beyond the field.
    if (!std::isfinite(value) || value < 0.0 || text.empty())
        return refuseWrite(channel, "Bad value for output voltage : " + numberText(value) + " V.");
    cQvString answer;
    vcu::serial_read_type code = vcu::serial_read_no_answer;
    bool done = queryWriteImpl(command + text, answer, code);
    if (!done && code == vcu::serial_read_error_answer && !integerForm) {
        // The module takes the set voltage as four integer digits only.
        text = fixedWidthText(value, 0, 4);
        if (text.empty())
            return refuseWrite(channel,
                               "Bad value for output voltage : " + numberText(value) + " V.");
        integerForm = true;
        done = queryWriteImpl(command + text, answer, code);
        if (done)
            flagIntegerSetVoltage = true;
    }
    if (!done) {
        writeFailedLogErrorMessage(code, channel);
        return false;
    }
    // The integer form reports what it sent, not what was asked for.
    unsigned long long sent = 0;
    const std::string shown =
        integerForm && cQvString(text).toUint64(sent) ? std::to_string(sent) : numberText(value);
    lockAndLogChannelMessage(noChannel, channel, 1, "Output voltage set to " + shown + " V.");
    return true;
}

bool cRuvexKx3SerialDevice::executeConfirm(unsigned channel)
{
    cQvString answer;
    vcu::serial_read_type code = vcu::serial_read_no_answer;
    if (!queryWriteImpl("G" + channelNumber(channel), answer, code)) {
        writeFailedLogErrorMessage(code, channel);
        return false;
    }
    setStringStatus(answer, channel);
    lockAndLogChannelMessage(noChannel, channel, 1,
                             "Voltage setting confirmed. Ramping to new output voltage.");
    return true;
}

void cRuvexKx3SerialDevice::executeWrite(const cDeviceProperty& property, unsigned& pollStep)
{
    const int type = property.type;
    const unsigned channel = static_cast<unsigned>(property.channelIndex);
    const std::string n = channelNumber(channel);
    const double value = realValue(property);
    size_t channelCount = 0;
    int digits = 0;
    int exponent = 0;
    {
        cQvScopedLock lock(deviceMutex);
        channelCount = channels.size();
        digits = currentDigits;
        exponent = currentExponent;
    }
    const bool channelCommand = type == 221 || type == 223 || type == 224 || type == 252 ||
                                type == 253 || type == 492 || (type >= 496 && type <= 499);
    if (channelCommand && channel >= channelCount) {
        refuseWrite(noChannel, "Writing refused: the module has no channel " +
                                   std::to_string(property.channelIndex + 1) + ".");
        return;
    }
    cQvString answer;
    vcu::serial_read_type code = vcu::serial_read_no_answer;
    const auto send = [&](const std::string& command, unsigned nextStep,
                          const std::string& message) {
        if (!queryWriteImpl(command, answer, code)) {
            writeFailedLogErrorMessage(code, channel);
            return;
        }
        pollStep = nextStep;
        lockAndLogChannelMessage(noChannel, channel, 1, message);
    };
    switch (type) {
    case 221:
        if (executeSetVoltage(value, channel))
            pollStep = 5;
        return;
    case 223:
    case 253: {
        const double shifted = value + powerOfTen(exponent - 1);
        // A negative value, NaN, an unknown format or a value beyond the format would
        // send digits the module reads as another current.
        if (!(value >= 0.0) || digits <= 0 || !(shifted < powerOfTen(exponent + digits))) {
            refuseWrite(channel,
                        type == 223 ? "Bad value for current : " + numberText(value * 1000) + " mA."
                                    : "Bad value for Iset in uA range : " +
                                          numberText(value * 1e6) + " uA.");
            return;
        }
        const auto m = static_cast<unsigned>(std::trunc(scaleByPowerOfTen(shifted, -exponent)));
        if (type == 223)
            send("L" + n + "=" + convertToUnsignedInt(m, static_cast<unsigned>(digits)), 6,
                 "Current set to " + numberText(value * 1000) + " mA.");
        else
            send("LS" + n + "=" + convertToUnsignedInt(m, 5), 10,
                 "Iset (uA range) set to " + numberText(value * 1e6) + " uA.");
        return;
    }
    case 224: {
        const double rounded = std::trunc(value + 0.5);
        if (!(rounded >= 2.0 && rounded <= 255.0)) {
            refuseWrite(channel,
                        "Bad value for voltage ramp speed : " + numberText(value) + " V/s.");
            return;
        }
        const auto speed = static_cast<unsigned>(rounded);
        send("V" + n + "=" + convertToUnsignedInt(speed, 3), 9,
             "Output voltage change rate set to " + std::to_string(speed) + " V/s.");
        return;
    }
    case 252: {
        const double k = value * 1e7 + 0.5;
        if (!(value >= 0.0) || !(k < 100000.0)) {
            refuseWrite(channel,
                        "Bad value for Iset in mA range : " + numberText(value * 1000) + " mA.");
            return;
        }
        send("LB" + n + "=" + convertToUnsignedInt(static_cast<unsigned>(k), 5), 6,
             "Iset (mA range) set to " + numberText(value * 1000) + " mA.");
        return;
    }
    case 492:
        static_cast<void>(executeConfirm(channel));  // reports for itself
        return;
    case 493:
        for (unsigned k = 0; k < channelCount; ++k)
            static_cast<void>(executeConfirm(k));  // each reports for itself
        return;
    case 496:
    case 497:
    case 498:
    case 499: {
        int64_t registerValue = property.integerValue;
        if (property.dataType >= deviceProperty::data_float &&
            property.dataType <= deviceProperty::data_real_text) {
            if (!std::isfinite(value) || value != std::trunc(value))
                registerValue = -1;
            else
                registerValue = static_cast<int64_t>(value);
        }
        if (registerValue < 0 || registerValue > 255) {
            refuseWrite(channel, "Bad value for the auto start register : " +
                                     std::to_string(property.integerValue) + ".");
            return;
        }
        if (type != 496) {
            cQvScopedLock lock(deviceMutex);
            const auto stored = static_cast<uint8_t>(registerValue);
            if (channels[channel].autoStartRegister != stored) {
                channels[channel].autoStartRegister = stored;
                ++crateValueUpdateIndex;
            }
        }
        const std::string message = type != 496          ? "Saved value to eeprom."
                                    : registerValue != 0 ? "Wrote auto start flag."
                                                         : "Erased auto start flag.";
        send("A" + n + "=" + convertToUnsignedInt(static_cast<unsigned>(registerValue), 2), 4,
             message);
        return;
    }
    default: {
        std::string name = cDeviceProperty::getTypeAsString(type);
        if (name.empty())
            name = "property type " + std::to_string(type);
        lockAndLogChannelMessage(noChannel, channel, 3,
                                 "Ignored writing of " + name +
                                     ": the module has no command for it.");
        return;
    }
    }
}

// ---- writes: the GUI's side -------------------------------------------------------------------

bool cRuvexKx3SerialDevice::checkChannelExistsLocked(int channelIndex) const
{
    return channelIndex >= 0 && static_cast<size_t>(channelIndex) < channels.size();
}

void cRuvexKx3SerialDevice::clearChannelEventsLocked(unsigned channel)
{
    bool changed = false;
    static_cast<void>(channels[channel].writeDataImpl(
        cDeviceProperty(deviceProperty::type_clear_channel_events), changed));  // always held
    logChannelMessageLocked(noChannel, channel, 1, "Events cleared.");
}

void cRuvexKx3SerialDevice::setSoftwareTripLocked(unsigned channel, double value)
{
    channels[channel].softwareTripCurrent = value;
    logChannelMessageLocked(noChannel, channel, 1,
                            "Software current trip set to " + numberText(value * 1e6) + " uA.");
}

bool cRuvexKx3SerialDevice::deviceVirtualWriteData(const cDeviceProperty& property,
                                                   const device::cWriteDataOptions& options)
{
    // The single write carries out event clearing and the software trip as the list does.
    return deviceVirtualWriteData(std::vector<cDeviceProperty>{property}, options);
}

bool cRuvexKx3SerialDevice::deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                                   const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    for (const cDeviceProperty& property : properties) {
        switch (static_cast<int>(property.type)) {
        case deviceProperty::type_clear_channel_events:
            if (checkChannelExistsLocked(property.channelIndex)) {
                clearChannelEventsLocked(static_cast<unsigned>(property.channelIndex));
                ++crateValueUpdateIndex;
            }
            break;
        case deviceProperty::type_clear_module_events:
        case deviceProperty::type_clear_crate_events:
            for (unsigned i = 0; i < channels.size(); ++i)
                clearChannelEventsLocked(i);
            ++crateValueUpdateIndex;
            break;
        case deviceProperty::type_isoft:
            if (checkChannelExistsLocked(property.channelIndex)) {
                setSoftwareTripLocked(static_cast<unsigned>(property.channelIndex),
                                      realValue(property));
                ++crateValueUpdateIndex;
            } else {
                logChannelMessageLocked(noChannel, noChannel, 2,
                                        "Writing refused: the module has no channel " +
                                            std::to_string(property.channelIndex + 1) + ".");
            }
            break;
        default:
            writeQueue.push_back(property);
            break;
        }
    }
    if (!writeQueue.empty())
        setFlagWritingDataLocked(true);
    return true;
}

bool cRuvexKx3SerialDevice::deviceVirtualWriteDataAllCrateChannels(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    const unsigned count = channels.size() >= 2 ? 2u : static_cast<unsigned>(channels.size());
    for (const cDeviceProperty& property : properties) {
        const int type = property.type;
        if (type >= 496 && type <= 499) {
            const bool set = property.getBoolValue();
            for (unsigned i = 0; i < count; ++i) {
                cDeviceProperty copy = property;
                copy.channelIndex = static_cast<int>(i);
                uint64_t word = channels[i].autoStartRegister;
                if (property.bitIndex >= 0 && property.bitIndex < 8) {
                    const uint64_t bit = uint64_t{1} << property.bitIndex;
                    word = set ? (word | bit) : (word & ~bit);
                }
                copy.dataType = deviceProperty::data_uint64;
                copy.integerValue = static_cast<int64_t>(word);
                copy.bitIndex = -1;
                writeQueue.push_back(copy);
            }
        } else if (type == deviceProperty::type_isoft) {
            const double value = realValue(property);
            const std::string text =
                "Software current trip set to " + numberText(value * 1e6) + " uA.";
            for (unsigned i = 0; i < count; ++i) {
                channels[i].softwareTripCurrent = value;
                logChannelMessageLocked(noChannel, i, 1, text);
            }
            ++crateValueUpdateIndex;
        } else if (type == deviceProperty::type_clear_channel_events ||
                   type == deviceProperty::type_clear_module_events ||
                   type == deviceProperty::type_clear_crate_events) {
            // Carried out at once, as the list write does.
            for (unsigned i = 0; i < channels.size(); ++i)
                clearChannelEventsLocked(i);
            ++crateValueUpdateIndex;
        } else {
            for (unsigned i = 0; i < count; ++i) {
                cDeviceProperty copy = property;
                copy.channelIndex = static_cast<int>(i);
                writeQueue.push_back(copy);
            }
        }
    }
    if (!writeQueue.empty())
        setFlagWritingDataLocked(true);
    return true;
}

bool cRuvexKx3SerialDevice::deviceVirtualWriteDataAllModuleChannels(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& options)
{
    return deviceVirtualWriteDataAllCrateChannels(properties, options);
}

bool cRuvexKx3SerialDevice::deviceVirtualWriteDataAllCrateChannels(
    const cDeviceProperty& property, const device::cWriteDataOptions& options)
{
    return deviceVirtualWriteDataAllCrateChannels(std::vector<cDeviceProperty>{property}, options);
}

bool cRuvexKx3SerialDevice::deviceVirtualWriteDataAllModuleChannels(
    const cDeviceProperty& property, const device::cWriteDataOptions& options)
{
    return deviceVirtualWriteDataAllCrateChannels(std::vector<cDeviceProperty>{property}, options);
}

bool cRuvexKx3SerialDevice::deviceVirtualStartReadingOfData()
{
    createCurves();
    return cSerialDevice::deviceVirtualStartReadingOfData();
}

void cRuvexKx3SerialDevice::deviceVirtualUpdateTimerEvent()
{
    if (curveData == nullptr)
        return;
    const uint64_t now = getTimeMs();
    const double x = static_cast<double>(now) / 1000.0;
    std::mt19937_64 generator(now);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    cQvScopedLock lock(deviceMutex);
    for (cChannel& channel : channels) {
        for (const vcu::cCurveDefinition& curve : channel.curves) {
            double y = uniform(generator);
            if (curve.checkIsVoltage())
                y *= channel.voltageLimit;
            else if (curve.checkIsCurrent())
                y *= channel.currentLimit;
            bool changed = false;
            static_cast<void>(channel.writeDataImpl(cDeviceProperty(curve.propertyType, y),
                                                    changed));  // a type it may not hold
            if (curve.checkIsValid())
                curve.section->lockAndPushData(static_cast<unsigned>(curve.variableIndex), x, y);
        }
    }
    ++crateValueUpdateIndex;
}

}  // namespace qv3
