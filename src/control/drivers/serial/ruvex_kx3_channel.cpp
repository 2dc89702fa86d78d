// One channel of an older serial module: its status rule, the record's writes and reads
// as device properties, its rows for the pages, its live curves and the initial values of
// an emulated channel.
#include <cmath>
#include <limits>

#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/ruvex_kx3_values.h"
#include "base/core/qv_numbers.h"

namespace qv3
{

namespace ruvexKx3SerialDevice
{

namespace
{


void storeDouble(double& field, double value, bool& changed)
{
    if (differs(field, value)) {
        field = value;
        changed = true;
    }
}

// The value of a property as an integer (reals truncated; NaN gives 0).
int64_t integerValue(const cDeviceProperty& property)
{
    if (property.dataType >= deviceProperty::data_float &&
        property.dataType <= deviceProperty::data_real_text) {
        const double value = property.doubleValue;
        if (!std::isfinite(value))
            return 0;
        return static_cast<int64_t>(value);
    }
    return property.integerValue;
}

cDeviceProperty channelRow(const cDeviceProperty& item, int type)
{
    cDeviceProperty row;
    row.type = deviceProperty::property_type(type);
    row.deviceId = item.deviceId;
    row.channelIndex = item.channelIndex;
    return row;
}

cDeviceProperty flagRow(const cDeviceProperty& item, int type, int dataType, uint64_t word, int bit,
                        bool writable)
{
    cDeviceProperty row = channelRow(item, type);
    row.dataType = dataType;
    row.integerValue = static_cast<int64_t>(word);
    row.bitIndex = bit;
    row.flagWritable = writable;
    return row;
}

cDeviceProperty integerRow(const cDeviceProperty& item, int type, int64_t value)
{
    cDeviceProperty row = channelRow(item, type);
    row.dataType = deviceProperty::data_uint64;
    row.integerValue = value;
    row.flagWritable = false;
    return row;
}

cDeviceProperty realRow(const cDeviceProperty& item, int type, double value, bool writable)
{
    cDeviceProperty row = channelRow(item, type);
    row.dataType = deviceProperty::data_double;
    row.doubleValue = value;
    row.flagWritable = writable;
    row.defineUnit();
    return row;
}

const char* statusWordOfFlag(int type)
{
    switch (type) {
    case 290:
        return "L2H";
    case 291:
        return "H2L";
    default:
        return "TRP";
    }
}

}  // namespace

cModuleLayout getModuleLayout(unsigned interfaceType)
{
    switch (interfaceType) {
    case 19:
    case 40:
    case 42:
        return {2, true};
    case 21:
    case 43:
        return {1, true};
    case 20:
    case 44:
    case 500:
        return {2, false};
    case 22:
    case 45:
        return {1, false};
    default:
        if (interfaceType >= 28 && interfaceType <= 33)
            return {2, false};
        if (interfaceType >= 34 && interfaceType <= 39)
            return {1, false};
        return {0, false};
    }
}

cChannel::cChannel()
{
    clear();
}

void cChannel::clear()
{
    statusByte = 0;
    measuredVoltage = notANumber;
    measuredCurrent = notANumber;
    voltageLimit = notANumber;
    currentLimit = notANumber;
    setVoltage = notANumber;
    rampSpeed = 3;
    tripCurrent = notANumber;
    tripCurrentLowRange = notANumber;
    softwareTripCurrent = 0.0;
    autoStartRegister = 0;
    statusText.clear();
    flagRampingUp = false;
    flagRampingDown = false;
    flagCurrentTrip = false;
    statusSeverity = 1;
    eventError = false;
    eventCurrentTrip = false;
    eventInhibit = false;
    eventSoftwareTrip = false;
    flagSoftwareTripHandled = false;
    flagTwoCurrentRanges = false;
}

void cChannel::initializeForAgent(unsigned interfaceType)
{
    measuredVoltage = 100.0;
    measuredCurrent = 1e-05;
    voltageLimit = 2000.0;
    currentLimit = 0.006;
    setVoltage = 500.0;
    rampSpeed = 50;
    tripCurrent = 0.0005;
    tripCurrentLowRange = 5e-06;
    softwareTripCurrent = 0.0;
    statusByte = 0;
    autoStartRegister = 0;
    statusText = "ON";
    flagRampingUp = false;
    flagRampingDown = false;
    flagCurrentTrip = false;
    statusSeverity = 1;
    flagTwoCurrentRanges = cDevice::checkIsKx4Interface(interfaceType);
    // The KX3 models 28 to 39 and the KX4 model 40 have limits of their own.
    switch (interfaceType) {
    case 28:
    case 34:
        voltageLimit = 2100.0;
        currentLimit = 0.012;
        break;
    case 29:
    case 35:
        voltageLimit = 2100.0;
        currentLimit = 0.003;
        break;
    case 30:
    case 36:
        voltageLimit = 2100.0;
        currentLimit = 0.0004;
        break;
    case 31:
    case 37:
        voltageLimit = 2100.0;
        currentLimit = 0.0024;
        break;
    case 32:
    case 38:
        voltageLimit = 2100.0;
        currentLimit = 0.00017;
        break;
    case 33:
    case 39:
        voltageLimit = 2100.0;
        currentLimit = 1.9e-05;
        break;
    case 40:
        voltageLimit = 3100.0;
        currentLimit = 0.001;
        break;
    default:
        break;
    }
}

// ---- status ---------------------------------------------------------------------------------

deviceProperty::device_status_type cChannel::getChannelStatus(bool connected)
{
    statusSeverity = 1;
    deviceProperty::device_status_type status;
    if (statusText == "L2H") {
        status = deviceProperty::status_ramping_up;
    } else if (statusText == "H2L") {
        status = deviceProperty::status_ramping_down;
    } else if (statusText == "TRP") {
        eventCurrentTrip = true;
        statusSeverity = 2;
        status = deviceProperty::status_current_trip;
    } else {
        status = (eventCurrentTrip || eventError || eventInhibit || eventSoftwareTrip)
                     ? deviceProperty::status_event_occurred
                     : deviceProperty::status_switched_on;
        if (statusByte & statusBitSwitchedOff)
            status = deviceProperty::status_switched_off;
        else if (statusByte & statusBitManualMode)
            status = deviceProperty::status_manual_mode;
    }
    if (statusByte & statusBitQualityNotGuaranteed) {
        status = deviceProperty::status_error;
        statusSeverity = 2;
    }
    if (statusByte & statusBitLimitExceeded) {
        eventError = true;
        status = deviceProperty::status_error;
        statusSeverity = 2;
    }
    if (statusByte & statusBitExternalInhibit) {
        eventInhibit = true;
        status = deviceProperty::status_external_inhibit;
        statusSeverity = 2;
    }
    if (!connected) {
        status = deviceProperty::status_connecting;
        statusSeverity = 2;
    }
    return status;
}

std::string cChannel::getChannelStatusAsString(bool connected)
{
    return cDeviceProperty::getStatusTypeAsString(getChannelStatus(connected));
}

bool cChannel::checkMeasurementsRequired(bool connected)
{
    return !(connected && getChannelStatus(connected) == deviceProperty::status_switched_off);
}

void cChannel::setStringChannelStatus(const std::string& text)
{
    statusText = text;
    flagRampingUp = text == "L2H";
    flagRampingDown = text == "H2L";
    flagCurrentTrip = text == "TRP";
}

// ---- record writes and reads -------------------------------------------------------------

bool cChannel::writeDataImpl(const cDeviceProperty& property, bool& changed)
{
    const int type = property.type;
    switch (type) {
    case 111:
    case 132:
    case 143:
        eventError = false;
        eventCurrentTrip = false;
        eventInhibit = false;
        eventSoftwareTrip = false;
        flagSoftwareTripHandled = false;
        changed = true;
        return true;
    case 214:
        storeDouble(measuredVoltage, realValue(property), changed);
        return true;
    case 216:
        storeDouble(measuredCurrent, realValue(property), changed);
        return true;
    case 221:
        storeDouble(setVoltage, realValue(property), changed);
        return true;
    case 615:
        storeDouble(softwareTripCurrent, realValue(property), changed);
        return true;
    case 626:
        storeDouble(voltageLimit, realValue(property), changed);
        return true;
    case 627:
        storeDouble(currentLimit, realValue(property), changed);
        return true;
    case 223:
    case 252:
        storeDouble(tripCurrent, realValue(property), changed);
        return true;
    case 253:
        storeDouble(tripCurrentLowRange, realValue(property), changed);
        return true;
    case 224: {
        const double value = realValue(property);
        if (value >= 2.0 && value <= 255.0) {
            const auto speed = static_cast<uint8_t>(value);
            if (speed != rampSpeed) {
                rampSpeed = speed;
                changed = true;
            }
        }
        return true;
    }
    case 270:
    case 271:
    case 272:
    case 275:
    case 276:
    case 277:
    case 292: {
        const auto byte = static_cast<uint8_t>(integerValue(property));
        if (byte != statusByte) {
            statusByte = byte;
            changed = true;
        }
        return true;
    }
    case 290:
    case 291:
    case 299: {
        bool& flag = type == 290 ? flagRampingUp : type == 291 ? flagRampingDown : flagCurrentTrip;
        const bool value = integerValue(property) != 0;
        if (value != flag) {
            flag = value;
            statusText = "ON";
            if (value) {
                statusText = statusWordOfFlag(type);
                flagRampingUp = type == 290;
                flagRampingDown = type == 291;
                flagCurrentTrip = type == 299;
            }
            changed = true;
        }
        return true;
    }
    case 496:
    case 497:
    case 498:
    case 499: {
        const auto value = static_cast<uint8_t>(integerValue(property));
        if (value != autoStartRegister) {
            autoStartRegister = value;
            changed = true;
        }
        return true;
    }
    case 505:
    case 506:
    case 507: {
        bool& event = type == 505 ? eventCurrentTrip : type == 506 ? eventInhibit : eventError;
        const bool value = integerValue(property) != 0;
        if (value != event) {
            event = value;
            changed = true;
        }
        return true;
    }
    default:
        return false;
    }
}

bool cChannel::updateDataImpl(cDeviceProperty& property, double nominalVoltage,
                              double nominalCurrent, bool connected)
{
    const int type = property.type;
    const auto setReal = [&property](double value, int writable) {
        property.dataType = deviceProperty::data_double;
        property.doubleValue = value;
        if (writable >= 0)
            property.flagWritable = writable != 0;
        property.defineUnit();
    };
    switch (type) {
    case 214:
        setReal(measuredVoltage, -1);
        return true;
    case 216:
        setReal(measuredCurrent, -1);
        return true;
    case 221:
        setReal(setVoltage, 1);
        return true;
    case 224:
        setReal(rampSpeed, 1);
        return true;
    case 615:
        setReal(softwareTripCurrent, 1);
        return true;
    case 223:
        if (flagTwoCurrentRanges)
            break;
        setReal(tripCurrent, 1);
        return true;
    case 252:
    case 253:
        if (!flagTwoCurrentRanges)
            break;
        setReal(type == 252 ? tripCurrent : tripCurrentLowRange, 1);
        return true;
    case 626:
        setReal(voltageLimit, 0);
        return true;
    case 627:
        setReal(currentLimit, 0);
        return true;
    case 628:
        setReal(nominalVoltage, 0);
        return true;
    case 629:
        setReal(nominalCurrent, 0);
        return true;
    case 270:
    case 271:
    case 272:
    case 275:
    case 276:
    case 277:
    case 292:
        property.integerValue = statusByte;
        property.defineUnit();
        return true;
    case 496:
    case 497:
    case 498:
    case 499:
        property.integerValue = autoStartRegister;
        property.defineUnit();
        return true;
    case 290:
    case 291:
    case 299: {
        const bool set = statusText == statusWordOfFlag(type);
        bool& flag = type == 290 ? flagRampingUp : type == 291 ? flagRampingDown : flagCurrentTrip;
        flag = set;
        if (set) {
            flagRampingUp = type == 290;
            flagRampingDown = type == 291;
            flagCurrentTrip = type == 299;
        }
        property.integerValue = set ? 1 : 0;
        property.defineUnit();
        return true;
    }
    case 491: {
        const deviceProperty::device_status_type status = getChannelStatus(connected);
        property.dataType = deviceProperty::data_text;
        property.valueText = cDeviceProperty::getStatusTypeAsString(status);
        property.integerValue = status;
        property.status = status;
        property.flagWritable = false;
        property.defineUnit();
        return true;
    }
    case 505:
    case 506:
    case 507: {
        const bool event = type == 505 ? eventCurrentTrip : type == 506 ? eventInhibit : eventError;
        property.dataType = deviceProperty::data_uint;
        property.integerValue = event ? 1 : 0;
        property.flagWritable = false;
        property.defineUnit();
        return true;
    }
    default:
        break;
    }
    property.dataType = deviceProperty::data_none;
    return false;
}

// ---- live curves ----------------------------------------------------------------------------

void cChannel::appendCurveValue(cVcuCurveData* /*curveData*/, deviceProperty::property_type type,
                                double x, double y)
{
    for (const vcu::cCurveDefinition& curve : curves) {
        if (curve.propertyType == type && curve.section != nullptr && curve.variableIndex >= 0)
            curve.section->lockAndPushData(static_cast<unsigned>(curve.variableIndex), x, y);
    }
}

void cChannel::addChannelCurves(std::vector<vcu::cCurveDefinition>& list) const
{
    list.insert(list.end(), curves.begin(), curves.end());
}

// ---- rows -----------------------------------------------------------------------------------

bool cChannel::generateChannelStatus(const cDeviceProperty& item,
                                     std::vector<cDeviceProperty>& rows,
                                     const cDataTreeOptions& options) const
{
    constexpr int flag = deviceProperty::data_flag_uint64;
    rows.push_back(flagRow(item, 270, flag, statusByte, 3, false));
    rows.push_back(flagRow(item, 277, flag, statusByte, 5, false));
    rows.push_back(flagRow(item, 271, flag, statusByte, 7, false));
    rows.push_back(flagRow(item, 276, flag, statusByte, 6, false));
    rows.push_back(integerRow(item, 290, flagRampingUp ? 1 : 0));
    rows.push_back(integerRow(item, 291, flagRampingDown ? 1 : 0));
    rows.push_back(integerRow(item, 299, flagCurrentTrip ? 1 : 0));
    rows.push_back(flagRow(item, 292, flag, statusByte, 4, false));
    rows.push_back(flagRow(item, 272, flag, statusByte, 2, false));
    rows.push_back(flagRow(item, 275, flag, statusByte, 1, false));
    if (options.flagShowReservedBits) {
        while (rows.size() < 16)
            rows.push_back(
                flagRow(item, deviceProperty::type_reserved, flag, statusByte, 16, false));
    }
    return true;
}

bool cChannel::generateChannelControl(const cDeviceProperty& item,
                                      std::vector<cDeviceProperty>& rows) const
{
    constexpr int flag = deviceProperty::data_flag_uint64;
    rows.push_back(flagRow(item, 496, flag, autoStartRegister, 3, false));
    rows.push_back(flagRow(item, 497, flag, autoStartRegister, 2, false));
    rows.push_back(flagRow(item, 498, flag, autoStartRegister, 1, false));
    rows.push_back(flagRow(item, 499, flag, autoStartRegister, 0, false));
    return true;
}

bool cChannel::generateChannelEventStatus(const cDeviceProperty& item,
                                          std::vector<cDeviceProperty>& rows) const
{
    rows.push_back(integerRow(item, 506, eventInhibit ? 1 : 0));
    rows.push_back(integerRow(item, 507, eventError ? 1 : 0));
    rows.push_back(integerRow(item, 505, eventCurrentTrip ? 1 : 0));
    return true;
}

bool cChannel::generateChannelConfiguration(const cDeviceProperty& item,
                                            std::vector<cDeviceProperty>& rows,
                                            const cDataTreeOptions& options, double nominalVoltage,
                                            double nominalCurrent) const
{
    if (options.flagShowCrateInformation) {
        rows.push_back(realRow(item, 628, nominalVoltage, false));
        rows.push_back(realRow(item, 629, nominalCurrent, false));
    }
    rows.push_back(realRow(item, 626, voltageLimit, false));
    rows.push_back(realRow(item, 627, currentLimit, false));
    if (options.flagShowChannelValues) {
        rows.push_back(realRow(item, 224, rampSpeed, true));
        if (flagTwoCurrentRanges) {
            rows.push_back(realRow(item, 252, tripCurrent, true));
            rows.push_back(realRow(item, 253, tripCurrentLowRange, true));
        } else {
            rows.push_back(realRow(item, 223, tripCurrent, true));
        }
    }
    if (options.flagExpandChannels)
        rows.push_back(groupHeader(deviceProperty::type_channel_control_flags));
    constexpr int flag = deviceProperty::data_flag_int;
    rows.push_back(flagRow(item, 496, flag, autoStartRegister, 3, true));
    rows.push_back(flagRow(item, 497, flag, autoStartRegister, 2, true));
    rows.push_back(flagRow(item, 498, flag, autoStartRegister, 1, true));
    rows.push_back(flagRow(item, 499, flag, autoStartRegister, 0, true));
    return true;
}

}  // namespace ruvexKx3SerialDevice

}  // namespace qv3
