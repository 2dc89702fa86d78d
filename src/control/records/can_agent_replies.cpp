// The reply frames with which a module collection answers as an emulated CAN module.
#include "control/records/device_property_collection.h"
#include "control/transports/mcb_can_frame.h"

namespace qv3
{

using namespace deviceProperty;

namespace
{

// What an 8-bit reply carries: the output mode index is sent counted from 1.
int ui8ReplyValue(property_type type, int value)
{
    return type == type_output_mode_index ? value + 1 : value;
}

bool checkSelected(uint64_t mask, size_t channel)
{
    return channel < 64 && ((mask >> channel) & 1u) != 0;
}

}  // namespace

bool cDevicePropertyCollection::createChannelAgentReplyMcbUi16(
    unsigned channel, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    int value = 0;
    if (channel >= channels.size() || !channels[channel].getPropertyValueAsInteger(type, value))
        return false;
    frame.createAgentReplyMcbUi16SubDev(address, command, value, channel);
    replies.push_back(frame);
    return true;
}

bool cDevicePropertyCollection::createChannelAgentReplyMcbUi8(
    unsigned channel, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    int value = 0;
    if (channel >= channels.size() || !channels[channel].getPropertyValueAsInteger(type, value))
        return false;
    frame.createAgentReplyMcbUi8SubDev(address, command, ui8ReplyValue(type, value), channel);
    replies.push_back(frame);
    return true;
}

bool cDevicePropertyCollection::createChannelAgentReplyMcbFloat(
    unsigned channel, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    float value = 0.0f;
    if (channel >= channels.size() || !channels[channel].getPropertyValueAsFloat(type, value))
        return false;
    frame.createAgentReplyMcbFloatSubDev(address, command, value, channel);
    replies.push_back(frame);
    return true;
}

bool cDevicePropertyCollection::createChannelAgentReplyMcbFloatUi8(
    unsigned channel, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    if (channel >= channels.size())
        return false;
    float value = 0.0f;
    if (channels[channel].getPropertyValueAsFloat(type, value))
        frame.createAgentReplyMcbFloatUi8SubDev(address, command, value, 0, channel);
    else
        frame.createAgentReplyMcbEmptySubDev(address, command, channel);
    replies.push_back(frame);
    return true;
}

bool cDevicePropertyCollection::createMultiChannelAgentReplyMcbUi16(
    uint64_t mask, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    bool allHeld = true;
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        if (!checkSelected(mask, channel))
            continue;
        int value = 0;
        if (!channels[channel].getPropertyValueAsInteger(type, value)) {
            value = 0;
            allHeld = false;
        }
        frame.createAgentReplyMcbUi16SubDev(address, command, value,
                                            static_cast<unsigned>(channel));
        replies.push_back(frame);
    }
    return allHeld;
}

bool cDevicePropertyCollection::createMultiChannelAgentReplyMcbUi8(
    uint64_t mask, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        if (!checkSelected(mask, channel))
            continue;
        const unsigned sub = static_cast<unsigned>(channel);
        int value = 0;
        if (channels[channel].getPropertyValueAsInteger(type, value))
            frame.createAgentReplyMcbUi8SubDev(address, command, ui8ReplyValue(type, value), sub);
        else
            frame.createAgentReplyMcbEmptySubDev(address, command, sub);
        replies.push_back(frame);
    }
    return true;
}

bool cDevicePropertyCollection::createMultiChannelAgentReplyMcbFloat(
    uint64_t mask, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        if (!checkSelected(mask, channel))
            continue;
        const unsigned sub = static_cast<unsigned>(channel);
        float value = 0.0f;
        if (channels[channel].getPropertyValueAsFloat(type, value))
            frame.createAgentReplyMcbFloatSubDev(address, command, value, sub);
        else
            frame.createAgentReplyMcbEmptySubDev(address, command, sub);
        replies.push_back(frame);
    }
    return true;
}

bool cDevicePropertyCollection::createMultiChannelAgentReplyMcbFloatUi8(
    uint64_t mask, property_type type, std::vector<cRuvexMcbCanFrame>& replies,
    cRuvexMcbCanFrame& frame, int address, unsigned short command) const
{
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        if (!checkSelected(mask, channel))
            continue;
        const unsigned sub = static_cast<unsigned>(channel);
        float value = 0.0f;
        if (channels[channel].getPropertyValueAsFloat(type, value))
            frame.createAgentReplyMcbFloatUi8SubDev(address, command, value, 0, sub);
        else
            frame.createAgentReplyMcbEmptySubDev(address, command, sub);
        replies.push_back(frame);
    }
    return true;
}

bool cDevicePropertyCollection::createAgentReplyCrateSupplyMeasurement(
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int address,
    unsigned short command) const
{
    for (unsigned sub = 0; sub < 10; ++sub) {
        property_type type = type_none;
        if (sub == 0 || sub == 6)
            type = type_module_supply_5v;
        else if (sub == 2)
            type = type_module_supply_24v;
        else if (sub == 3)
            type = type_module_supply_minus_24v;
        float value = 0.0f;
        if (type == type_none || !getPropertyValueAsFloat(type, value))
            value = 0.0f;
        frame.createAgentReplyMcbFloatSubDev(address, command, value, sub);
        replies.push_back(frame);
    }
    return true;
}

bool cDevicePropertyCollection::createAgentReplyCrateTemperatureSensor(
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int address,
    unsigned short command) const
{
    float value = 0.0f;
    if (!getPropertyValueAsFloat(type_module_temperature, value))
        return false;
    frame.createAgentReplyMcbFloatSubDev(address, command, value, 0);
    replies.push_back(frame);
    return true;
}

}  // namespace qv3
