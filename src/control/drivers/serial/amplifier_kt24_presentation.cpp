// What the amplifier shows the pages: its crate tree and configuration list, values,
// tool tip, status flags, summary flags, menu and live curves.
#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/records/ruvex_common.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

namespace
{

using namespace amplifierKt24;


struct cCurve
{
    const char* name;
    qv_wp_unit_type unit;
    int curveClass;
};

// The live curves, in the order of measuredValues.
const cCurve curves[valueCount] = {
    {"V(HV+)", qv_wp_unit_volt, 214},
    {"V(HV-)", qv_wp_unit_volt, 214},
    {"I(HV+)", qv_wp_unit_ampere, 216},
    {"I(HV-)", qv_wp_unit_ampere, 216},
    {"V(dc/dc)", qv_wp_unit_volt, 214},
    {"V(5V)", qv_wp_unit_volt, 214},
    {"V(+15V)", qv_wp_unit_volt, 214},
    {"V(-15V)", qv_wp_unit_volt, 214},
    {"V(in_analog)", qv_wp_unit_volt, 214},
    {"V(in_digital)", qv_wp_unit_volt, 214},
    {"Temp(HV+)", qv_wp_unit_degree_centigrade, 70},
    {"Temp(HV-)", qv_wp_unit_degree_centigrade, 70},
    {"Temp(dc/dc)", qv_wp_unit_degree_centigrade, 70},
    {"V(out)", qv_wp_unit_volt, 214},
    {"I(out)", qv_wp_unit_ampere, 216},
};

// The real rows of the configuration list: property type and value index.
struct cRealRow
{
    int type;
    unsigned index;
};

const cRealRow realRows[] = {
    {689, value_hv_plus_voltage},      {690, value_hv_minus_voltage},
    {691, value_hv_plus_current},      {692, value_hv_minus_current},
    {693, value_dcdc_voltage},         {694, value_5v_supply},
    {695, value_minus_15v_supply},     {696, value_plus_15v_supply},
    {697, value_analog_setpoint},      {698, value_output_current},
    {699, value_output_voltage},       {671, value_temperature_hv_plus},
    {672, value_temperature_hv_minus}, {673, value_temperature_dcdc},
};

constexpr int typeStatusWord = 212;
constexpr int typeFirstStatusBit = 674;
constexpr int typeLastStatusBit = 686;
constexpr int typeInputs = 687;
constexpr int typeOutputs = 688;
constexpr int statusBitCount = 13;

cDeviceProperty statusFlag(const char* text, deviceProperty::device_status_type status)
{
    cDeviceProperty flag;
    flag.name = text;
    flag.status = status;
    return flag;
}

}  // namespace

namespace amplifierKt24
{

const char* getCurveName(unsigned index)
{
    return index < valueCount ? curves[index].name : "";
}

deviceProperty::property_type getCurveClass(unsigned index)
{
    return index < valueCount ? deviceProperty::property_type(curves[index].curveClass)
                              : deviceProperty::type_none;
}

}  // namespace amplifierKt24

// ---- values ---------------------------------------------------------------------------------

bool cBrantelKt24Device::updateDataImpl(cDeviceProperty& property) const
{
    property.flagRefresh = false;
    const int type = property.type;
    switch (type) {
    case deviceProperty::type_crate:
    case deviceProperty::type_module:
    case deviceProperty::type_interface_type:
    case 435:
        return cSerialDevice::updateDataImpl(property);
    case typeInputs:
    case typeOutputs:
        property.dataType = deviceProperty::data_uint;
        property.integerValue =
            static_cast<uint32_t>(type == typeInputs ? generalPurposeInput : generalPurposeOutput);
        return true;
    default:
        break;
    }
    if (type == typeStatusWord || (type >= typeFirstStatusBit && type <= typeLastStatusBit)) {
        static_cast<void>(property.setIntegerValue(
            static_cast<int>(static_cast<uint32_t>(statusWord))));  // every data type takes it
        return true;
    }
    for (const cRealRow& row : realRows) {
        if (row.type == type) {
            property.dataType = deviceProperty::data_double;
            property.doubleValue = measuredValues[row.index];
            return true;
        }
    }
    property.dataType = deviceProperty::data_none;
    return false;
}

deviceProperty::device_status_type cBrantelKt24Device::computeModuleStatus() const
{
    return computeStatusFromWord(statusWord);
}

bool cBrantelKt24Device::deviceVirtualUpdateData(cDeviceProperty& property)
{
    cQvScopedLock lock(deviceMutex);
    return updateDataImpl(property);
}

bool cBrantelKt24Device::deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties)
{
    cQvScopedLock lock(deviceMutex);
    bool all = true;
    for (cDeviceProperty& property : properties)
        all = updateDataImpl(property) && all;
    return all;
}

// ---- trees ----------------------------------------------------------------------------------

bool cBrantelKt24Device::generateCrateTree(const cDeviceProperty& /*request*/,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& options) const
{
    if (options.flagShowCrateInformation)
        addCrateInformation(rows);
    return true;
}

bool cBrantelKt24Device::generateCrateConfiguration(const cDeviceProperty& request,
                                                    std::vector<cDeviceProperty>& rows,
                                                    const cDataTreeOptions& options) const
{
    auto newRow = [&](int type) {
        cDeviceProperty row;
        row.type = deviceProperty::property_type(type);
        row.deviceId = request.deviceId;
        row.moduleIndex = -1;
        row.channelIndex = -1;
        row.defineUnit();
        row.flagWritable = false;
        row.flagEnabled = true;
        static_cast<void>(updateDataImpl(row));  // every row type is known here
        return row;
    };
    rows.push_back(newRow(typeInputs));
    rows.push_back(newRow(typeOutputs));
    for (const cRealRow& row : realRows)
        rows.push_back(newRow(row.type));
    if (options.flagShowStatusWords) {
        cDeviceProperty word = newRow(typeStatusWord);
        word.dataType = deviceProperty::data_uint64;
        static_cast<void>(
            word.setIntegerValue(static_cast<int>(static_cast<uint32_t>(statusWord))));
        word.unit = deviceProperty::unit_none;
        word.expanderIndex = 1;
        rows.push_back(word);
        for (int bit = 0; bit < statusBitCount; ++bit) {
            cDeviceProperty flag = word;
            flag.type = deviceProperty::property_type(typeFirstStatusBit + bit);
            flag.bitIndex = bit;
            flag.dataType = deviceProperty::data_flag_uint64;
            flag.expanderIndex = -1;
            rows.push_back(flag);
        }
    }
    return true;
}

bool cBrantelKt24Device::deviceVirtualGenerateDataTree(const cDeviceProperty& request,
                                                       std::vector<cDeviceProperty>& rows,
                                                       const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    rows.clear();
    if (request.type == deviceProperty::type_crate)
        return generateCrateTree(request, rows, options);
    if (request.type == deviceProperty::type_crate_properties)
        return generateCrateConfiguration(request, rows, options);
    return false;
}

std::string cBrantelKt24Device::deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                                             const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    if (item.type != deviceProperty::type_crate)
        return std::string();
    return generateCrateToolTip(item, options);
}

bool cBrantelKt24Device::deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& /*item*/,
                                                           std::vector<cDeviceProperty>& /*row*/)
{
    return false;
}

// ---- flags and menus --------------------------------------------------------------------------

void cBrantelKt24Device::deviceVirtualGenerateStatusFlags(const cDeviceProperty& /*item*/,
                                                          std::vector<cDeviceProperty>& flags,
                                                          const cDataTreeOptions& /*options*/)
{
    bool connected = false;
    deviceProperty::device_status_type status = deviceProperty::status_undefined;
    uint32_t word = 0;
    {
        cQvScopedLock lock(deviceMutex);
        connected = flagConnected;
        status = deviceStatus;
        word = static_cast<uint32_t>(statusWord);
    }
    if (!connected || status == deviceProperty::status_connecting) {
        flags.push_back(statusFlag("Connecting", deviceProperty::status_connecting));
        return;
    }
    flags.push_back(statusFlag("Connected", deviceProperty::status_ok));
    const auto bit = [word](unsigned n) { return (word >> n) & 1u; };
    bool error = false;
    const std::pair<unsigned, const char*> errorBits[] = {
        {0, "AUX Power Failure"}, {12, "HV- Error"}, {11, "HV+ Error"},
        {3, "Overtemperature"},   {2, "Overload"},
    };
    for (const auto& [n, text] : errorBits) {
        if (bit(n)) {
            flags.push_back(statusFlag(text, deviceProperty::status_flag_error));
            error = true;
        }
    }
    if (bit(1)) {
        flags.push_back(statusFlag("Interlock Open", deviceProperty::status_flag_error));
        return;
    }
    if (error)
        return;
    flags.push_back(bit(7) ? statusFlag("HV On", deviceProperty::status_ok)
                           : statusFlag("HV Off", deviceProperty::status_flag_off));
    if (bit(4))
        flags.push_back(statusFlag("Shutdown", deviceProperty::status_flag_warning));
    if (bit(5))
        flags.push_back(statusFlag("Shutdown Reset", deviceProperty::status_flag_warning));
    if (bit(6))
        flags.push_back(
            statusFlag("Shutdown Deactivated", deviceProperty::status_flag_information));
    if (bit(8))
        flags.push_back(statusFlag("HV Switch Active", deviceProperty::status_flag_information));
    flags.push_back(bit(9) ? statusFlag("Analog Setpoint", deviceProperty::status_flag_information)
                           : statusFlag("Setpoint Disabled", deviceProperty::status_flag_warning));
}

bool cBrantelKt24Device::deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                                     device::cDeviceFlags& flags)
{
    if (item.type != deviceProperty::type_crate)
        return false;
    cQvScopedLock lock(deviceMutex);
    flags = deviceFlags;
    flags.flagSwitchOn = true;
    flags.flagSwitchOff = true;
    flags.flagClearEvents = true;
    flags.flagEmergencyOff = true;
    flags.flagClearEmergency = true;
    flags.flagShowStatusFlags = true;
    flags.flagShowSettings = true;
    return true;
}

void cBrantelKt24Device::deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                                    std::vector<std::string>& texts,
                                                    std::vector<bool>& enabled)
{
    texts.clear();
    enabled.clear();
    cDeviceProperty property;
    property.type = type;
    cRuvexCommon::getEnumValues(property, texts, enabled);
}

bool cBrantelKt24Device::deviceVirtualGetDeviceMenu(const cDeviceProperty& item,
                                                    device::cDeviceMenuEntry& menu,
                                                    const device::cDeviceMenuOptions& options)
{
    menu.subEntries.clear();
    if (item.type != deviceProperty::type_crate || !options.flagCompactMenu)
        return false;
    const std::pair<int, const char*> entries[] = {
        {172, "Shutdown request"},         {143, "Shutdown reset"},
        {108, "Disable HV and amplifier"}, {107, "Enable HV and amplifier"},
        {167, "Swich setpoint off"},       {166, "Switch setpoint on"},
        {111, "Reset shutdown"},
    };
    for (const auto& [type, caption] : entries)
        menu.pushEntry(deviceProperty::property_type(type), caption, true, false, false);
    return true;
}

// ---- live curves ------------------------------------------------------------------------------

void cBrantelKt24Device::createCurves()
{
    cQvScopedLock lock(deviceMutex);
    if (dataSection != nullptr || curveData == nullptr)
        return;
    const double now = static_cast<double>(getTimeMs()) / 1000.0 - 1.0;
    const unsigned bufferSize = openCurveSectionLocked(true);
    for (unsigned i = 0; i < valueCount; ++i)
        curveRows[i] = addCurveVariableLocked(curves[i].name, curves[i].unit, bufferSize, now);
}

void cBrantelKt24Device::deviceVirtualGetAssociatedCurves(const cDeviceProperty& item,
                                                          std::vector<vcu::cCurveDefinition>& list)
{
    list.clear();
    if (item.type != deviceProperty::type_system && item.type != deviceProperty::type_crate &&
        item.type != deviceProperty::type_channel) {
        return;
    }
    cQvScopedLock lock(deviceMutex);
    for (unsigned i = 0; i < valueCount; ++i) {
        if (curveRows[i] >= serialDevice::firstInvalidCurveRow)
            continue;
        vcu::cCurveDefinition curve;
        curve.propertyType = getCurveClass(i);
        curve.section = dataSection;
        curve.variableIndex = static_cast<int>(curveRows[i]);
        list.push_back(curve);
    }
}

}  // namespace qv3
