// qv3::cRuvexChannel: values, status, live-data points and rows of one channel of a
// serial power-supply module.
#include "control/records/ruvex_channel.h"

#include "control/live_data/qv_wp_data_section.h"
#include "control/records/ruvex_word_layouts.h"

namespace qv3
{

using namespace deviceProperty;

namespace
{

using ruvexWords::channelStatusLayout;
using ruvexWords::channelControlLayout;
using ruvexWords::channelEventLayout;
using ruvexWords::channelMaskLayout;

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
    if (writeWord(channelStatusLayout, statusWord, property, changed, stored) ||
        writeWord(channelControlLayout, controlWord, property, changed, stored) ||
        writeWord(channelEventLayout, eventStatusWord, property, changed, stored) ||
        writeWord(channelMaskLayout, eventMask, property, changed, stored))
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
    return readWord(channelStatusLayout, statusWord, property) ||
           readWord(channelControlLayout, controlWord, property) ||
           readWord(channelEventLayout, eventStatusWord, property) ||
           readWord(channelMaskLayout, eventMask, property);
}

int cRuvexChannel::getChannelStatus(bool loggedOn) const
{
    if (!loggedOn)
        return status_connecting;
    return getChannelStatusOfWord(statusWord, measuredVoltage > setVoltage);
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
    return appendBitRows(item, channelStatusLayout, statusWord, item.channelIndex, false, rows);
}

bool cRuvexChannel::generateChannelEventStatus(const cDeviceProperty& item,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, channelEventLayout, eventStatusWord, item.channelIndex, false, rows);
}

bool cRuvexChannel::generateChannelControl(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, channelControlLayout, controlWord, item.channelIndex, true, rows);
}

bool cRuvexChannel::generateChannelEventMask(const cDeviceProperty& item,
                                             std::vector<cDeviceProperty>& rows,
                                             const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, channelMaskLayout, eventMask, item.channelIndex, true, rows);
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
    appendBitRows(item, channelMaskLayout, eventMask, item.channelIndex, true, rows);
    return true;
}

}  // namespace qv3
