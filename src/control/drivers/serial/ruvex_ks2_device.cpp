// The KS2 driver's records: construction, the channel-list suffix, the per-step failure
// counters, stored writes and the parsers of the SCPI answers.
#include "control/drivers/serial/ruvex_ks2_device.h"

#include <cmath>
#include <functional>

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

namespace ruvexKs2Device
{

std::string formatNumber(double value)
{
    return cQvString(value);
}

}  // namespace ruvexKs2Device

namespace
{

// Stores a real when it differs (NaN differs from everything).
void storeReal(double& stored, double value, bool& changed)
{
    if (value != stored || std::isnan(value) || std::isnan(stored)) {
        stored = value;
        changed = true;
    }
}

template <class Integer>
void storeInteger(Integer& stored, Integer value, bool& changed)
{
    if (value != stored) {
        stored = value;
        changed = true;
    }
}

// A real field: the suffix taken off (a trailing letter in either case, or an ending),
// then the whole rest a number ("." or "," as decimal mark).
bool convertReal(const cQvString& field, char trailingLetter, const char* ending, double& value)
{
    cQvString text(field);
    if (trailingLetter != 0)
        text.removeLastLowerCase(trailingLetter);
    if (ending != nullptr)
        text.removeEnd(ending);
    return text.toDoubleCommaSep(value);
}

// An unsigned field (decimal, or hexadecimal after "#"; no sign): its low 32 bits.
bool convertWord(const cQvString& field, const char* ending, uint32_t& value)
{
    cQvString text(field);
    if (ending != nullptr)
        text.removeEnd(ending);
    unsigned long long converted = 0;
    if (!text.toUnsignedInt(converted))
        return false;
    value = static_cast<uint32_t>(converted);
    return true;
}

}  // namespace

cRuvexKs2Device::cRuvexKs2Device(cVcuCurveData* curveDataOwner, cVcuVirtual* callBackReceiver)
    : cSerialDevice(curveDataOwner, callBackReceiver)
{
    initThread("ks2 module");
    module.interfaceType = cRuvexCommon::interface_type_scpi_serial;
    channels.resize(2);
}

cRuvexKs2Device::~cRuvexKs2Device()
{
    stopAndJoinThread();
}

// ---- data -------------------------------------------------------------------------------------

std::string cRuvexKs2Device::getAllChannelString() const
{
    if (channels.size() < 2)
        return std::string();
    return " (@0-" + std::to_string(channels.size() - 1) + ")";
}

void cRuvexKs2Device::logAllChannelMessage(unsigned severity, const std::string& text)
{
    lockAndLogAllChannelMessage(static_cast<unsigned>(channels.size()), ~0u,
                                static_cast<int>(severity), text);
}

bool cRuvexKs2Device::checkQueryFunctionalityIsAvailable(unsigned step) const
{
    return step >= queryFailureCounts.size() ||
           queryFailureCounts[step] < ruvexKs2Device::failuresToSkip;
}

void cRuvexKs2Device::querySucceeded(unsigned step)
{
    if (step >= queryFailureCounts.size())
        queryFailureCounts.resize(step + 1, 0);
    queryFailureCounts[step] = 0;
}

void cRuvexKs2Device::queryFailed(unsigned step)
{
    if (step >= queryFailureCounts.size())
        queryFailureCounts.resize(step + 1, 0);
    if (queryFailureCounts[step] < 0xFFFFFFFFu)
        ++queryFailureCounts[step];
}

bool cRuvexKs2Device::writeDataImpl(const cDeviceProperty& property)
{
    if (property.type == deviceProperty::type_clear_crate_events)
        return false;
    bool changed = false;
    const unsigned channel = static_cast<unsigned>(property.channelIndex);
    if (channel < channels.size()) {
        static_cast<void>(channels[channel].writeDataImpl(property, changed));  // as told
        return changed;
    }
    static_cast<void>(module.writeDataImpl(property, changed));  // `changed` tells
    if (changed)
        deviceStatus =
            static_cast<deviceProperty::device_status_type>(module.computeModuleStatus());
    return changed;
}

// ---- parsers ------------------------------------------------------------------------------------

namespace
{

using channelReal = double cRuvexChannel::*;
using channelWord = uint32_t cRuvexChannel::*;
using channelInteger = int32_t cRuvexChannel::*;

// Walks the fields and the channels together; `store` converts and stores one field.
// False, nothing changed, when the counts differ.
bool walkChannels(std::vector<ruvexKs2Device::cChannel>& channels,
                  const std::vector<cQvString>& fields,
                  const std::function<void(ruvexKs2Device::cChannel&, const cQvString&)>& store)
{
    if (fields.size() != channels.size())
        return false;
    for (size_t i = 0; i < fields.size(); ++i)
        store(channels[i], fields[i]);
    return true;
}

bool parseRealList(std::vector<ruvexKs2Device::cChannel>& channels,
                   const std::vector<cQvString>& fields, char letter, channelReal member,
                   bool& changed)
{
    return walkChannels(channels, fields,
                        [&](ruvexKs2Device::cChannel& channel, const cQvString& field) {
                            double value = 0.0;
                            if (convertReal(field, letter, nullptr, value))
                                storeReal(channel.*member, value, changed);
                        });
}

bool parseWordList(std::vector<ruvexKs2Device::cChannel>& channels,
                   const std::vector<cQvString>& fields, channelWord member, bool& changed)
{
    return walkChannels(channels, fields,
                        [&](ruvexKs2Device::cChannel& channel, const cQvString& field) {
                            uint32_t value = 0;
                            if (convertWord(field, nullptr, value))
                                storeInteger(channel.*member, value, changed);
                        });
}

bool parseIntegerList(std::vector<ruvexKs2Device::cChannel>& channels,
                      const std::vector<cQvString>& fields, const char* ending,
                      channelInteger member, bool& changed)
{
    return walkChannels(channels, fields,
                        [&](ruvexKs2Device::cChannel& channel, const cQvString& field) {
                            uint32_t value = 0;
                            if (convertWord(field, ending, value))
                                storeInteger(channel.*member, static_cast<int32_t>(value), changed);
                        });
}

}  // namespace

bool cRuvexKs2Device::setChannelNominalVoltage(const std::vector<cQvString>& fields, bool& changed)
{
    double last = std::nan("");
    bool converted = false;
    const bool shaped = walkChannels(
        channels, fields, [&](ruvexKs2Device::cChannel& channel, const cQvString& field) {
            double value = 0.0;
            if (!convertReal(field, 'v', nullptr, value))
                return;
            storeReal(channel.nominalVoltage, value, changed);
            last = value;
            converted = true;
        });
    if (converted)
        storeReal(module.nominalVoltage, last, changed);
    return shaped;
}

bool cRuvexKs2Device::setChannelNominalCurrent(const std::vector<cQvString>& fields, bool& changed)
{
    double last = std::nan("");
    bool converted = false;
    const bool shaped = walkChannels(
        channels, fields, [&](ruvexKs2Device::cChannel& channel, const cQvString& field) {
            double value = 0.0;
            if (!convertReal(field, 'a', nullptr, value))
                return;
            storeReal(channel.nominalCurrent, value, changed);
            last = value;
            converted = true;
        });
    if (converted)
        storeReal(module.nominalCurrent, last, changed);
    return shaped;
}

bool cRuvexKs2Device::setChannelLimitVoltage(const std::vector<cQvString>& fields, bool& changed)
{
    return parseRealList(channels, fields, 'v', &cRuvexChannel::voltageBound, changed);
}

bool cRuvexKs2Device::setChannelLimitCurrent(const std::vector<cQvString>& fields, bool& changed)
{
    return parseRealList(channels, fields, 'a', &cRuvexChannel::currentBound, changed);
}

bool cRuvexKs2Device::setChannelVoltage(const std::vector<cQvString>& fields, bool& changed)
{
    return parseRealList(channels, fields, 'v', &cRuvexChannel::setVoltage, changed);
}

bool cRuvexKs2Device::setChannelCurrent(const std::vector<cQvString>& fields, bool& changed)
{
    return parseRealList(channels, fields, 'a', &cRuvexChannel::setCurrent, changed);
}

bool cRuvexKs2Device::storeMeasuredLocked(const std::vector<cQvString>& fields, bool voltage,
                                          bool& changed, std::vector<double>& readings)
{
    readings.assign(channels.size(), std::nan(""));
    if (fields.size() != channels.size())
        return false;
    for (size_t i = 0; i < fields.size(); ++i) {
        double value = 0.0;
        if (!convertReal(fields[i], voltage ? 'v' : 'a', nullptr, value))
            continue;
        storeReal(voltage ? channels[i].measuredVoltage : channels[i].measuredCurrent, value,
                  changed);
        readings[i] = value;
    }
    return true;
}

bool cRuvexKs2Device::setChannelMeasuredVoltage(const std::vector<cQvString>& fields, bool& changed)
{
    cQvScopedLock lock(deviceMutex);
    std::vector<double> readings;
    return storeMeasuredLocked(fields, true, changed, readings);
}

bool cRuvexKs2Device::setChannelMeasuredCurrent(const std::vector<cQvString>& fields, bool& changed)
{
    cQvScopedLock lock(deviceMutex);
    std::vector<double> readings;
    return storeMeasuredLocked(fields, false, changed, readings);
}

bool cRuvexKs2Device::setChannelVctCoefficient(const std::vector<cQvString>& fields, bool& changed)
{
    return parseRealList(channels, fields, 'v', &cRuvexChannel::vctCoefficient, changed);
}

bool cRuvexKs2Device::setChannelTripTime(const std::vector<cQvString>& fields, bool& changed)
{
    return parseIntegerList(channels, fields, "ms", &cRuvexChannel::tripTime, changed);
}

bool cRuvexKs2Device::setChannelTripAction(const std::vector<cQvString>& fields, bool& changed)
{
    return parseIntegerList(channels, fields, nullptr, &cRuvexChannel::tripAction, changed);
}

bool cRuvexKs2Device::setChannelInhibitAction(const std::vector<cQvString>& fields, bool& changed)
{
    return parseIntegerList(channels, fields, nullptr, &cRuvexChannel::externalInhibitAction,
                            changed);
}

bool cRuvexKs2Device::setChannelStatusFlags(const std::vector<cQvString>& fields, bool& changed)
{
    return parseWordList(channels, fields, &cRuvexChannel::statusWord, changed);
}

bool cRuvexKs2Device::setChannelControlFlags(const std::vector<cQvString>& fields, bool& changed)
{
    return parseWordList(channels, fields, &cRuvexChannel::controlWord, changed);
}

bool cRuvexKs2Device::setChannelEventStatusFlags(const std::vector<cQvString>& fields,
                                                 bool& changed)
{
    return parseWordList(channels, fields, &cRuvexChannel::eventStatusWord, changed);
}

bool cRuvexKs2Device::setChannelEventMask(const std::vector<cQvString>& fields, bool& changed)
{
    return parseWordList(channels, fields, &cRuvexChannel::eventMask, changed);
}

bool cRuvexKs2Device::setModuleRamp(const std::vector<cQvString>& fields, bool& changed)
{
    // Field 1 the voltage ramp, field 2 the current ramp, in % of the nominal value per s.
    const auto apply = [&](const cQvString& field, bool voltage) {
        double percent = 0.0;
        if (!convertReal(field, 0, "%/s", percent))
            return;
        for (ruvexKs2Device::cChannel& channel : channels) {
            const double nominal = voltage ? channel.nominalVoltage : channel.nominalCurrent;
            const double speed = nominal == 0.0 ? percent : percent * nominal * 0.01;
            storeReal(voltage ? channel.voltageRampSpeed : channel.currentRampSpeed, speed,
                      changed);
        }
        storeReal(voltage ? module.voltageRampSpeed : module.currentRampSpeed, percent, changed);
    };
    if (!fields.empty())
        apply(fields[0], true);
    if (fields.size() >= 2)
        apply(fields[1], false);
    return fields.size() >= 2;
}

bool cRuvexKs2Device::setModuleTemperature(const std::vector<cQvString>& fields, bool& changed)
{
    double value = 0.0;
    if (!fields.empty() && convertReal(fields[0], 'c', nullptr, value))
        storeReal(module.temperature, value, changed);
    if (fields.size() >= 2 && convertReal(fields[1], 'v', nullptr, value))
        storeReal(module.supply24V, value, changed);
    if (fields.size() >= 3 && convertReal(fields[2], 'v', nullptr, value))
        storeReal(module.supply5V, value, changed);
    return fields.size() >= 3;
}

bool cRuvexKs2Device::setModuleFlags(const std::vector<cQvString>& fields, bool& changed)
{
    if (fields.size() < 4)
        return false;
    uint32_t* words[] = {&module.controlWord, &module.statusWord, &module.eventStatusWord,
                         &module.eventMask};
    for (size_t i = 0; i < 4; ++i) {
        uint32_t value = 0;
        if (convertWord(fields[i], nullptr, value))
            storeInteger(*words[i], value, changed);
    }
    const auto status =
        static_cast<deviceProperty::device_status_type>(module.computeModuleStatus());
    if (status != deviceStatus)
        deviceStatus = status;
    return true;
}

}  // namespace qv3
