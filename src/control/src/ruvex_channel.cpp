// qv3::cRuvexChannel: values, status, live-data points and rows of one channel of a
// serial power-supply module.
#include "control/src/ruvex_channel.h"

#include "control/src/qv_wp_data_section.h"

namespace qv3
{

using namespace deviceProperty;

namespace
{

// Status word (212) of the SCPI serial modules.
constexpr cRuvexCommon::cBit statusBits[] = {
    {property_type(272), 0},   // "Positive Polarity"
    {property_type(273), 1},   // "Arc Detection"
    {property_type(274), 2},   // "Input Error"
    {property_type(269), 3},   // "On"
    {property_type(289), 4},   // "Ramping"
    {property_type(293), 5},   // "Emergency Off"
    {property_type(287), 6},   // "Constant Current Mode"
    {property_type(296), 7},   // "Constant Voltage Mode"
    {property_type(297), 8},   // "Low Current Measurement Range"
    {property_type(304), 9},   // "Arc Management Error"
    {property_type(298), 10},  // "Ibound Exceeded"
    {property_type(303), 11},  // "Vbound Exceeded"
    {property_type(277), 12},  // "External Inhibit Detected"
    {property_type(282), 13},  // "Current Trip Occurred"
    {property_type(305), 14},  // "Current Limit Exceeded"
    {property_type(306), 15},  // "Voltage Limit Exceeded"
};

// Control word (220).
constexpr cRuvexCommon::cBit controlBits[] = {
    {property_type(483), 3},  // "On"
    {property_type(485), 5},  // "Emergency Off"
};

// Event status word (504): the events of the status bits.
constexpr cRuvexCommon::cBit eventBits[] = {
    {property_type(518), 1},   // "Arc Detection"
    {property_type(508), 2},   // "Input Error"
    {property_type(509), 3},   // "State Changed From On To Off"
    {property_type(510), 4},   // "End Of Ramp Reached"
    {property_type(511), 5},   // "Emergency Off"
    {property_type(512), 6},   // "Constant Current Mode"
    {property_type(513), 7},   // "Constant Voltage Mode"
    {property_type(519), 9},   // "Arc Management Error"
    {property_type(514), 10},  // "Ibound Exceeded"
    {property_type(515), 11},  // "Vbound Exceeded"
    {property_type(506), 12},  // "External Inhibit Detected"
    {property_type(505), 13},  // "Current Trip Occurred"
    {property_type(516), 14},  // "Current Limit Exceeded"
    {property_type(517), 15},  // "Voltage Limit Exceeded"
};

// Event mask (520), bit for bit with the event status word.
constexpr cRuvexCommon::cBit maskBits[] = {
    {property_type(533), 1},   // "Mask Arc Detection"
    {property_type(524), 2},   // "Mask Input Error"
    {property_type(525), 3},   // "Mask On To Off"
    {property_type(526), 4},   // "Mask End Of Ramp"
    {property_type(523), 5},   // "Mask Unspecific Error" (emergency off)
    {property_type(527), 6},   // "Mask Current Control"
    {property_type(528), 7},   // "Mask Voltage Control"
    {property_type(534), 9},   // "Mask Arc Management Error"
    {property_type(529), 10},  // "Mask Current Bounds"
    {property_type(530), 11},  // "Mask Voltage Bounds"
    {property_type(522), 12},  // "Mask External Inhibit"
    {property_type(521), 13},  // "Mask Current Trip"
    {property_type(531), 14},  // "Mask Current Limit"
    {property_type(532), 15},  // "Mask Voltage Limit"
};

const cRuvexCommon::cWordLayout statusLayout{type_channel_status, statusBits};
const cRuvexCommon::cWordLayout controlLayout{type_switch, controlBits};
const cRuvexCommon::cWordLayout eventLayout{type_channel_event_word, eventBits};
const cRuvexCommon::cWordLayout maskLayout{type_channel_event_mask_word, maskBits};

constexpr std::uint32_t bit(int position)
{
    return std::uint32_t(1) << position;
}

}  // namespace

// ---- values ------------------------------------------------------------------------------------

bool cRuvexChannel::writeDataImpl(const cDeviceProperty& property, bool& changed)
{
    switch (property.type) {
    case type_vterm:
        return writeReal(measuredVoltage, property, changed);
    case type_imeas:
        return writeReal(measuredCurrent, property, changed);
    case type_vset:
        return writeReal(setVoltage, property, changed);
    case type_iset:
        return writeReal(setCurrent, property, changed);
    case type_maximum_terminal_voltage:
        return writeReal(voltageBound, property, changed);
    case type_maximum_current:
        return writeReal(currentBound, property, changed);
    case type_delayed_trip_time:
        return writeInteger(tripTime, property, changed);
    case type_delayed_trip_action:
        return writeInteger(tripAction, property, changed);
    case type_action_external_inhibit:
        return writeInteger(externalInhibitAction, property, changed);
    default:
        break;
    }
    bool stored = false;
    if (writeWord(statusLayout, statusWord, property, changed, stored) ||
        writeWord(controlLayout, controlWord, property, changed, stored) ||
        writeWord(eventLayout, eventStatusWord, property, changed, stored) ||
        writeWord(maskLayout, eventMask, property, changed, stored))
        return stored;
    return false;
}

bool cRuvexChannel::updateDataImpl(cDeviceProperty& property, bool loggedOn) const
{
    switch (property.type) {
    case type_vramp:
        readReal(voltageRampSpeed, property);
        return true;
    case type_iramp:
        readReal(currentRampSpeed, property);
        return true;
    case type_maximum_terminal_voltage:
        readReal(voltageBound, property);
        return true;
    case type_maximum_current:
        readReal(currentBound, property);
        return true;
    case type_vset:
        readReal(setVoltage, property);
        return true;
    case type_vterm:
        readReal(measuredVoltage, property);
        return true;
    case type_imeas:
        readReal(measuredCurrent, property);
        return true;
    case type_iset:
        readReal(setCurrent, property);
        return true;
    case type_vnom:
        readReal(nominalVoltage, property);
        return true;
    case type_inom:
        readReal(nominalCurrent, property);
        return true;
    case type_delayed_trip_time:
        readInteger(tripTime, property);
        return true;
    case type_delayed_trip_action:
        readInteger(tripAction, property);
        return true;
    case type_action_external_inhibit:
        readInteger(externalInhibitAction, property);
        return true;
    case type_status_badge: {
        const int status = getChannelStatus(loggedOn);
        property.dataType = data_text;
        property.valueText = cDeviceProperty::getStatusTypeAsString(status);
        property.integerValue = status;
        property.status = status;
        return true;
    }
    default:
        break;
    }
    return readWord(statusLayout, statusWord, property) ||
           readWord(controlLayout, controlWord, property) ||
           readWord(eventLayout, eventStatusWord, property) ||
           readWord(maskLayout, eventMask, property);
}

int cRuvexChannel::getChannelStatus(bool loggedOn) const
{
    const std::uint32_t w = statusWord;
    if (!loggedOn)
        return status_connecting;
    if (w & bit(12))
        return status_external_inhibit;
    if (w & bit(2))
        return status_input_error;
    if (w & bit(5))
        return status_error;
    if (w & bit(13))
        return status_current_trip;
    if (w & (bit(10) | bit(11) | bit(14) | bit(15)))
        return status_event_occurred;
    if (w & bit(4))
        return measuredVoltage > setVoltage ? status_ramping_down : status_ramping_up;
    if (w & bit(7))
        return status_constant_voltage;
    if (w & bit(6))
        return status_constant_current;
    if (w & bit(3))
        return status_switched_on;
    return status_switched_off;
}

// ---- live data ---------------------------------------------------------------------------------

void cRuvexChannel::appendCurveValue(cVcuCurveData* owner, property_type type, double x,
                                     double y) const
{
    if (!owner)
        return;
    for (const vcu::cCurveDefinition& curve : curves)
        if (curve.propertyType == type && curve.section && curve.variableIndex >= 0)
            curve.section->lockAndPushData(static_cast<unsigned>(curve.variableIndex), x, y);
}

void cRuvexChannel::addChannelCurves(std::vector<vcu::cCurveDefinition>& list) const
{
    list.insert(list.end(), curves.begin(), curves.end());
}

// ---- rows --------------------------------------------------------------------------------------

bool cRuvexChannel::generateChannelStatus(const cDeviceProperty& item,
                                          std::vector<cDeviceProperty>& rows,
                                          const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, statusLayout, statusWord, item.channelIndex, false, rows);
}

bool cRuvexChannel::generateChannelEventStatus(const cDeviceProperty& item,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, eventLayout, eventStatusWord, item.channelIndex, false, rows);
}

bool cRuvexChannel::generateChannelControl(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, controlLayout, controlWord, item.channelIndex, true, rows);
}

bool cRuvexChannel::generateChannelEventMask(const cDeviceProperty& item,
                                             std::vector<cDeviceProperty>& rows,
                                             const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, maskLayout, eventMask, item.channelIndex, true, rows);
}

bool cRuvexChannel::generateChannelConfiguration(const cDeviceProperty& item,
                                                 std::vector<cDeviceProperty>& rows,
                                                 const cDataTreeOptions& /*options*/,
                                                 bool loggedOn) const
{
    auto appendValue = [&](property_type type) {
        cDeviceProperty row = makeRow(item, type, item.channelIndex, true);
        static_cast<void>(updateDataImpl(row, loggedOn));  // every type below is offered
        row.setReadWriteFromType();
        rows.push_back(std::move(row));
    };
    rows.push_back(makeHeader(type_channel_values));
    for (property_type type : {type_vset, type_iset, type_vnom, type_inom})
        appendValue(type);
    rows.push_back(makeHeader(type_text_value, "Output Supervision"));
    for (property_type type :
         {type_delayed_trip_time, type_delayed_trip_action, type_action_external_inhibit})
        appendValue(type);
    rows.push_back(makeHeader(type_channel_event_mask, "Event Mask"));
    appendBitRows(item, maskLayout, eventMask, item.channelIndex, true, rows);
    return true;
}

}  // namespace qv3
