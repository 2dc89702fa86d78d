// The emulated KS2 module: its set-up, the request line with relative commands, and the
// answers and changes of every command it knows.
#include <cmath>
#include <cstdio>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/ruvex_ks2_device.h"

namespace qv3
{

namespace
{

using ruvexKs2Device::formatNumber;

constexpr uint32_t channelOnBit = 1u << 3;
constexpr uint32_t channelEmergencyOffBit = 1u << 5;
constexpr uint32_t moduleFineAdjustmentBit = 1u << 12;
constexpr uint32_t moduleKillBit = 1u << 14;

bool convertNumber(const std::string& text, double& value)
{
    return cQvString(text).toDoubleCommaSep(value);
}

bool convertUnsigned(const std::string& text, uint32_t& value)
{
    unsigned long long converted = 0;
    if (!cQvString(text).toUint64(converted))
        return false;
    value = static_cast<uint32_t>(converted);
    return true;
}

bool checkIsChannelList(const std::string& text)
{
    return text.size() >= 4 && text.compare(0, 2, "(@") == 0 && text.back() == ')';
}

// The channels a list "(@...)" selects: items separated by ",", each a channel or a
// range "a-b" (empty parts dropped, so "3-" is channel 3). False when malformed or a
// channel is not below `count`.
bool parseChannelList(const std::string& list, size_t count, std::vector<bool>& selected)
{
    if (!checkIsChannelList(list))
        return false;
    selected.assign(count, false);
    std::vector<cQvString> items;
    cQvString(list.substr(2, list.size() - 3)).splitString(items, ',', true);
    for (const cQvString& item : items) {
        std::vector<cQvString> parts;
        item.splitString(parts, '-', true);
        cQvString::removeEmptyTokens(parts);
        if (parts.empty() || parts.size() > 2)
            return false;
        unsigned long long first = 0;
        unsigned long long last = 0;
        if (!parts[0].toUint64(first) || first >= count)
            return false;
        last = first;
        if (parts.size() == 2 && (!parts[1].toUint64(last) || last >= count))
            return false;
        for (unsigned long long channel = first; channel <= last; ++channel)
            selected[channel] = true;
    }
    return true;
}

void setBit(uint32_t& word, uint32_t bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

}  // namespace

void cRuvexKs2Device::deriveChannelRamps(bool& changed)
{
    for (ruvexKs2Device::cChannel& channel : channels) {
        const auto derive = [&](double moduleRamp, double nominal, double& stored) {
            const double value = nominal == 0.0 ? moduleRamp : moduleRamp * nominal * 0.01;
            if (value != stored || std::isnan(value) || std::isnan(stored)) {
                stored = value;
                changed = true;
            }
        };
        derive(module.voltageRampSpeed, channel.nominalVoltage, channel.voltageRampSpeed);
        derive(module.currentRampSpeed, channel.nominalCurrent, channel.currentRampSpeed);
    }
}

void cRuvexKs2Device::createAgent(vcu::vcu_agent_device_type kind)
{
    const bool sixChannels =
        kind == vcu::agent_serial_ks2 || kind == vcu::agent_serial_ks2_avoiding_timeout;
    {
        cQvScopedLock lock(deviceMutex);
        if (sixChannels)
            channels.resize(6);
    }
    initializeForAgent(kind == vcu::agent_serial_ks2_avoiding_timeout
                           ? vcu::interface_serial_ks2_avoiding_timeout
                           : vcu::interface_serial_ks2);
    {
        cQvScopedLock lock(deviceMutex);
        ++crateValueUpdateIndex;
        ++structureUpdateIndex;
    }
    createCurves();
    cQvScopedLock lock(deviceMutex);
    bool changed = false;
    deriveChannelRamps(changed);
}

void cRuvexKs2Device::serialDeviceVirtualHandleAgentRequest(const std::string& request,
                                                            std::string& answer, bool /*echo*/)
{
    std::vector<cQvString> parts;
    cQvString(request).splitString(parts, ';', true);
    std::string path;
    std::string collected;
    bool failed = false;
    for (const cQvString& part : parts) {
        if (part.empty()) {
            failed = true;
            break;
        }
        if (part[0] == '*' || part[0] == ':') {
            path = part;
        } else {
            // Relative: continues the path of the command before.
            const size_t colon = path.rfind(':');
            if (colon == std::string::npos) {
                failed = true;
                break;
            }
            path = path.substr(0, colon + 1) + part;
        }
        std::string single;
        if (!handleAgendRequestImpl(path, single)) {
            failed = true;
            break;
        }
        if (!single.empty()) {
            if (!collected.empty())
                collected += ';';
            collected += single;
        }
    }
    answer.clear();
    std::string trace = " >> request : " + request;
    if (failed) {
        trace += "   FAILURE\n";
    } else if (collected.empty()) {
        trace += " << answer  : --- \n\n";
    } else {
        answer = collected + "\r\n";
        trace += " << answer  : " + answer + "\n";
    }
    std::fwrite(trace.data(), 1, trace.size(), stdout);
    std::fflush(stdout);
}

bool cRuvexKs2Device::handleAgendRequestImpl(const std::string& command, std::string& answer)
{
    answer.clear();
    std::vector<cQvString> tokens;
    cQvString(command).splitString(tokens, ' ', true);
    cQvString::removeEmptyTokens(tokens);
    if (tokens.empty() || tokens.size() > 3)
        return false;
    const std::string word = tokens[0];
    std::string first;
    std::string second;
    std::string list;
    // The last token may carry the channel list behind a comma, or be the list itself.
    const auto takeList = [&list](const cQvString& token, std::string& argument) {
        std::vector<cQvString> pieces;
        token.splitString(pieces, ',', false);
        if (pieces.size() == 2) {
            argument = pieces[0];
            list = pieces[1];
        } else if (checkIsChannelList(token)) {
            list = token;
        } else {
            argument = token;
        }
    };
    if (tokens.size() == 2) {
        takeList(tokens[1], first);
    } else if (tokens.size() == 3) {
        first = tokens[1];
        takeList(tokens[2], second);
    }

    if (!list.empty()) {
        std::vector<bool> selected;
        if (!parseChannelList(list, channels.size(), selected))
            return false;
        bool changing = false;
        for (size_t i = 0; i < channels.size(); ++i) {
            if (!selected[i])
                continue;
            ruvexKs2Device::cChannel& channel = channels[i];
            std::string reading;
            // A numeric channel write raises the counter per channel, changed or not.
            const auto writeReal = [&](double& stored) {
                double value = 0.0;
                if (!convertNumber(first, value))
                    return;
                ++crateValueUpdateIndex;
                if (value != stored || std::isnan(value) || std::isnan(stored)) {
                    stored = value;
                    changing = true;
                }
            };
            const auto writeWord = [&](uint32_t& stored) {
                uint32_t value = 0;
                if (convertUnsigned(first, value) && value != stored) {
                    stored = value;
                    changing = true;
                }
            };
            const auto writeInteger = [&](int32_t& stored) {
                uint32_t value = 0;
                if (convertUnsigned(first, value) && static_cast<int32_t>(value) != stored) {
                    stored = static_cast<int32_t>(value);
                    changing = true;
                }
            };
            if (word == ":READ:VOLT:BOU?")
                reading = formatNumber(channel.voltageBound) + "V";
            else if (word == ":READ:VOLT:NOM?")
                reading = formatNumber(channel.nominalVoltage) + "V";
            else if (word == ":READ:CURR:BOU?")
                reading = formatNumber(channel.currentBound) + "A";
            else if (word == ":READ:CURR:NOM?")
                reading = formatNumber(channel.nominalCurrent) + "A";
            else if (word == ":READ:CHAN:EV:MASK?")
                reading = std::to_string(channel.eventMask);
            else if (word == ":READ:CHAN:CONT?")
                reading = std::to_string(channel.controlWord);
            else if (word == ":READ:VOLT?")
                reading = formatNumber(channel.setVoltage) + "V";
            else if (word == ":READ:CURR?")
                reading = formatNumber(channel.setCurrent) + "A";
            else if (word == ":MEAS:VOLT?")
                reading = formatNumber(channel.measuredVoltage) + "V";
            else if (word == ":MEAS:CURR?")
                reading = formatNumber(channel.measuredCurrent) + "A";
            else if (word == ":READ:CHAN:STAT?")
                reading = std::to_string(channel.statusWord);
            else if (word == ":READ:CHAN:EV:STAT?")
                reading = std::to_string(channel.eventStatusWord);
            else if (word == ":CONF:VCT:COEF?")
                reading = formatNumber(channel.vctCoefficient);
            else if (word == ":READ:CHAN:TEMP?")
                reading = formatNumber(channel.channelTemperature);
            else if (word == ":CONF:TRIP:TIME?")
                reading = std::to_string(channel.tripTime) + "ms";
            else if (word == ":CONF:TRIP:ACT?")
                reading = std::to_string(channel.tripAction);
            else if (word == ":CONF:INH:ACT?")
                reading = std::to_string(channel.externalInhibitAction);
            else if (word == ":VOLT:BOU")
                writeReal(channel.voltageBound);
            else if (word == ":CURR")
                writeReal(channel.setCurrent);
            else if (word == ":CURR:BOU")
                writeReal(channel.currentBound);
            else if (word == ":EVENT" && first == "CLEAR")
                channel.eventStatusWord = 0;
            else if (word == ":VOLT" && first == "ON")
                setBit(channel.controlWord, channelOnBit, true);
            else if (word == ":VOLT" && first == "OFF")
                setBit(channel.controlWord, channelOnBit, false);
            else if (word == ":VOLT" && first == "EMCY" && second == "CLR")
                setBit(channel.controlWord, channelEmergencyOffBit, false);
            else if (word == ":VOLT" && first == "EMCY" && second == "OFF")
                setBit(channel.controlWord, channelEmergencyOffBit, true);
            else if (word == ":VOLT" && first != "EMCY")
                writeReal(channel.setVoltage);
            else if (word == ":CONF:CHAN:EV:MASK")
                writeWord(channel.eventMask);
            else if (word == ":CONF:TRIP:TIME")
                writeInteger(channel.tripTime);
            else if (word == ":CONF:TRIP:ACT")
                writeInteger(channel.tripAction);
            else if (word == ":CONF:INH:ACT")
                writeInteger(channel.externalInhibitAction);
            if (!reading.empty()) {
                if (!answer.empty())
                    answer += ',';
                answer += reading;
            }
        }
        if (changing)
            ++crateValueUpdateIndex;
        return true;
    }

    // Module commands.
    const auto writeModuleWord = [&](uint32_t& stored) {
        uint32_t value = 0;
        if (convertUnsigned(first, value) && value != stored) {
            stored = value;
            ++crateValueUpdateIndex;
        }
    };
    const auto writeRamp = [&](double& stored) {
        cQvString text(first);
        text.removeEnd("%/s");
        double value = 0.0;
        if (!text.toDoubleCommaSep(value))
            return;
        bool changed = false;
        if (value != stored || std::isnan(value) || std::isnan(stored)) {
            stored = value;
            changed = true;
        }
        deriveChannelRamps(changed);
        if (changed)
            ++crateValueUpdateIndex;
    };
    if (word == "*IDN?") {
        answer = std::string(serialDevice::scpiManufacturerFullName) + "," + deviceType + "," +
                 serialNumber + "," + firmwareRelease;
    } else if (word == "*CLS") {
        module.eventStatusWord = 0;
        for (ruvexKs2Device::cChannel& channel : channels)
            channel.eventStatusWord = 0;
    } else if (word == ":CONF:EV" && first == "CLEAR") {
        module.eventStatusWord = 0;
    } else if (word == ":CONF:ADJ" && (first == "ENABLE" || first == "DISABLE")) {
        setBit(module.controlWord, moduleFineAdjustmentBit, first == "ENABLE");
    } else if (word == ":CONF:KILL" && (first == "ENABLE" || first == "DISABLE")) {
        setBit(module.controlWord, moduleKillBit, first == "ENABLE");
    } else if (word == ":CONF:AVER") {
        writeModuleWord(module.averaging);
    } else if (word == ":CONF:EV:MASK") {
        writeModuleWord(module.eventMask);
    } else if (word == ":READ:FIRM:NAME?") {
        answer = "Q25V4";
    } else if (word == ":READ:FIRM:REL?") {
        answer = firmwareRelease;
    } else if (word == ":READ:MOD:CHAN?") {
        answer = std::to_string(channels.size());
    } else if (word == ":READ:RAMP:VOLT?") {
        answer = formatNumber(module.voltageRampSpeed) + "%/s";
    } else if (word == ":READ:RAMP:CURR?") {
        answer = formatNumber(module.currentRampSpeed) + "%/s";
    } else if (word == ":READ:MOD:TEMP?") {
        answer = formatNumber(module.temperature) + "C";
    } else if (word == ":READ:MOD:SUP:P24V?") {
        answer = formatNumber(module.supply24V) + "V";
    } else if (word == ":READ:MOD:SUP:P12V?") {
        answer = "12.123V";
    } else if (word == ":READ:MOD:SUP:N12V?") {
        answer = "-12.123V";
    } else if (word == ":READ:MOD:SUP:N24V?") {
        answer = "-24.123V";
    } else if (word == ":READ:MOD:SUP:P5V?") {
        answer = formatNumber(module.supply5V) + "V";
    } else if (word == ":CONF:AVER?") {
        answer = std::to_string(module.averaging);
    } else if (word == ":READ:MOD:CONT?") {
        answer = std::to_string(module.controlWord);
    } else if (word == ":READ:MOD:STAT?") {
        answer = std::to_string(module.statusWord);
    } else if (word == ":READ:MOD:EV:STAT?") {
        answer = std::to_string(module.eventStatusWord);
    } else if (word == ":READ:MOD:EV:MASK?") {
        answer = std::to_string(module.eventMask);
    } else if (word == ":CONF:RAMP:VOLT") {
        writeRamp(module.voltageRampSpeed);
    } else if (word == ":CONF:RAMP:CURR") {
        writeRamp(module.currentRampSpeed);
    }
    return true;
}

}  // namespace qv3
