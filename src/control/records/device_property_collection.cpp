// qv3::cDevicePropertyCollection: property sets of the module kinds, value access, read
// plan bookkeeping and live-data curves of one module.
#include "control/records/device_property_collection.h"

#include "base/core/qv_numbers.h"

#include <cmath>
#include <limits>

#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

using namespace deviceProperty;

namespace
{


enum class valueKind
{
    integer,
    real,
    text
};

// One property of a kind's set with its emulated starting value. Reals are kept as the
// emulated module answers them: single precision.
struct cStartingValue
{
    int type;
    valueKind kind;
    double value;  // integers and reals
};

// Module level of every kind; the firmware name (567) and the description (568) are
// added per kind.
constexpr cStartingValue moduleValues[] = {
    {359, valueKind::integer, 0x7709},      // "Status"
    {551, valueKind::integer, 0x1800},      // "Module Control"
    {361, valueKind::integer, 0x0040},      // "Event Status"
    {473, valueKind::integer, 0x0400},      // "Module Event Mask"
    {569, valueKind::integer, 34},          // "Values Changed Counter"
    {357, valueKind::real, 1.0},            // "Voltage Ramp Speed"
    {358, valueKind::real, 1.0},            // "Current Ramp Speed"
    {355, valueKind::real, 105.0},          // "Hardware Voltage Limit"
    {356, valueKind::real, 95.0},           // "Hardware Current Limit"
    {559, valueKind::real, 24.001},         // "Module Supply Voltage 24V"
    {558, valueKind::real, 5.001},          // "Module Supply Voltage 5V"
    {556, valueKind::real, 35.005},         // "Module Temperature"
    {557, valueKind::real, 11.11},          // "Error Detection Threshold"
    {564, valueKind::integer, 1105200623},  // "Serial Number"
    {565, valueKind::integer, 0x00060506},  // "Firmware Release"
    {566, valueKind::integer, 250},         // "CAN Bit Rate"
    {561, valueKind::integer, 50},          // "ADC Sample Rate"
    {562, valueKind::integer, 64},          // "ADC Filter Size"
};

constexpr cStartingValue channelValues[] = {
    {212, valueKind::integer, 152},     // "Status"
    {220, valueKind::integer, 8},       // "Switch"
    {504, valueKind::integer, 0x0080},  // "Channel Event"
    {520, valueKind::integer, 0},       // "Channel Event Mask"
    {621, valueKind::integer, 0},       // "Delayed Trip Time"
    {620, valueKind::integer, 4},       // "Delayed Trip Action"
    {622, valueKind::integer, 4},       // "External Inhibit Action"
    {221, valueKind::real, 100.0},      // "Vset"
    {223, valueKind::real, 1e-8},       // "Iset"
    {214, valueKind::real, 1900.0},     // "Vmeas"
    {216, valueKind::real, 1.9e-8},     // "Imeas"
    {630, valueKind::real, 2000.0},     // "Vbound"
    {631, valueKind::real, 0.0019},     // "Ibound"
    {628, valueKind::real, 2000.0},     // "Nominal Voltage"
    {629, valueKind::real, 1.9e-8},     // "Nominal Current"
    {617, valueKind::real, 1.234},      // "VCT Coefficient"
    {618, valueKind::real, 1.9e-8},     // "External Temperature"
    {619, valueKind::real, 4.321},      // "External Resistor Value"
    {211, valueKind::integer, 2},       // "Group Index"
};

// Added to the channels of the KR2 family.
constexpr cStartingValue kr2ChannelValues[] = {
    {623, valueKind::integer, 0},   // "Output Mode Index"
    {624, valueKind::integer, 1},   // "Output Polarity"
    {626, valueKind::real, 4.321},  // "Hardware Voltage Limit"
    {627, valueKind::real, 4.321},  // "Hardware Current Limit"
    {632, valueKind::real, 2000},   // "Vmode[0]"
    {633, valueKind::real, 4000},   // "Vmode[1]"
    {634, valueKind::real, 6000},   // "Vmode[2]"
    {648, valueKind::real, 0.004},  // "Imode[0]"
    {649, valueKind::real, 0.003},  // "Imode[1]"
    {650, valueKind::real, 0.002},  // "Imode[2]"
};

// Order code of the emulated module (15 characters: three description frames).
constexpr const char* emulatedDescription = "KE5-16N-205-HVF";

const char* firmwareName(int moduleKind)
{
    switch (moduleKind) {
    case cDevicePropertyCollection::kind_kr2:
        return "Q23V4";
    case cDevicePropertyCollection::kind_one_byte_commands:
        return "KM7";
    default:
        return "Q17W4";
    }
}

cDeviceProperty makeValue(const cStartingValue& entry, bool emulated)
{
    const property_type type = property_type(entry.type);
    if (entry.kind == valueKind::real)
        return cDeviceProperty(type, emulated ? double(float(entry.value)) : notANumber);
    return cDeviceProperty(type, emulated ? static_cast<int>(entry.value) : 0);
}

constexpr unsigned kr2Channels = 4;
constexpr unsigned emulatedChannels = 16;

// Bits of a channel status word (212).
constexpr int64_t channelOnBit = 1 << 3;
constexpr int64_t channelRampingBit = 1 << 4;

// Live curves of a module: the kind that names the curve, the value it records, its unit.
struct cLiveCurveKind
{
    int kind;
    property_type type;
    qv_wp_unit_type unit;
};

constexpr cLiveCurveKind moduleLiveCurveKinds[] = {
    {708, type_module_temperature, qv_wp_unit_degree_centigrade},
    {709, type_module_supply_5v, qv_wp_unit_volt},
    {710, type_module_supply_24v, qv_wp_unit_volt},
};

constexpr cLiveCurveKind channelLiveCurveKinds[] = {
    {716, type_vmeas, qv_wp_unit_volt},
    {719, type_imeas, qv_wp_unit_ampere},
};

vcu::cCurveDefinition bindCurveLocked(cQvWpDataSection& section, const std::string& name,
                                      const cLiveCurveKind& curveKind, unsigned bufferSize)
{
    const unsigned index = section.findOrPushVariableLocked(name, bufferSize);
    cQvWpDataVariable& variable = section.variables()[index];
    variable.xUnit = qv_wp_unit_time_stamp;
    variable.yUnit = curveKind.unit;
    vcu::cCurveDefinition curve;
    curve.propertyType = curveKind.type;
    curve.section = &section;
    curve.variableIndex = static_cast<int>(index);
    return curve;
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void cDevicePropertyCollection::initModule(int interfaceType, bool emulated)
{
    if (interfaceType == kind_one_byte_commands)
        moduleKind = kind_one_byte_commands;
    else if (interfaceType >= 46 && interfaceType <= 49)
        moduleKind = kind_kr2;
    else
        moduleKind = kind_two_byte_commands;

    initProperties(moduleKind, emulated, false);
    channels.clear();
    if (emulated) {
        channels.resize(moduleKind == kind_kr2 ? kr2Channels : emulatedChannels);
        for (cDevicePropertyCollection& channel : channels)
            channel.initProperties(moduleKind, true, true);
    }

    slotFailureCounts.clear();
    resetPollingState();
    flagReadPerChannel = false;
    measurementChannelCounter = 0;
    channelCounter = 0;
    measurementPollIntervalMs = 150;
}

void cDevicePropertyCollection::initProperties(int kind, bool emulated, bool channel)
{
    if (channel) {
        for (const cStartingValue& entry : channelValues)
            insertProperty(makeValue(entry, emulated));
        if (kind == kind_kr2)
            for (const cStartingValue& entry : kr2ChannelValues)
                insertProperty(makeValue(entry, emulated));
        return;
    }
    for (const cStartingValue& entry : moduleValues)
        insertProperty(makeValue(entry, emulated));
    insertProperty(cDeviceProperty(type_firmware, emulated ? firmwareName(kind) : ""));
    insertProperty(cDeviceProperty(type_description, emulated ? emulatedDescription : ""));
}

void cDevicePropertyCollection::resetPollingState()
{
    planPosition = 0;
    planSubPosition = 0;
    planTimeMs = 0;
    lastRequestTimeMs = 0;
    flagPlanPending = false;
    pendingPlanEntries.clear();
}

// ---- properties ---------------------------------------------------------------------------

void cDevicePropertyCollection::insertProperty(const cDeviceProperty& property)
{
    cDeviceProperty stored(property);
    stored.defineUnit();
    stored.setReadWriteFromType();
    properties.insert_or_assign(stored.type, std::move(stored));
}

const cDeviceProperty* cDevicePropertyCollection::findProperty(property_type type) const
{
    const auto found = properties.find(type);
    return found == properties.end() ? nullptr : &found->second;
}

cDeviceProperty* cDevicePropertyCollection::findProperty(property_type type)
{
    const auto found = properties.find(type);
    return found == properties.end() ? nullptr : &found->second;
}

bool cDevicePropertyCollection::createPropertyIntegerValue(property_type type, int value)
{
    cDeviceProperty* property = findProperty(type);
    if (!property) {
        insertProperty(cDeviceProperty(type, value));
        return true;
    }
    int stored = 0;
    if (!property->getValueAsInteger(stored) || stored == value)
        return false;
    return property->setIntegerValue(value);
}

bool cDevicePropertyCollection::createPropertyDoubleValue(property_type type, double value)
{
    cDeviceProperty* property = findProperty(type);
    if (!property) {
        insertProperty(cDeviceProperty(type, value));
        return true;
    }
    const bool holdsReal = property->dataType == data_float || property->dataType == data_double;
    // NaN never compares equal, so a stored or given NaN always counts as a change.
    if (holdsReal && property->doubleValue == value)
        return false;
    if (!holdsReal)
        property->dataType = data_double;
    property->doubleValue = value;
    return true;
}

bool cDevicePropertyCollection::createPropertyStringValue(property_type type,
                                                          const std::string& text)
{
    cDeviceProperty* property = findProperty(type);
    if (!property) {
        insertProperty(cDeviceProperty(type, text));
        return true;
    }
    if (property->dataType == data_text && property->valueText == text)
        return false;
    property->dataType = data_text;
    property->valueText = text;
    return true;
}

bool cDevicePropertyCollection::createSubPropertyIntegerValue(unsigned channel, property_type type,
                                                              int value)
{
    if (channel >= channels.size())
        return false;
    return channels[channel].createPropertyIntegerValue(type, value);
}

bool cDevicePropertyCollection::createSubPropertyDoubleValue(unsigned channel, property_type type,
                                                             double value)
{
    if (channel >= channels.size())
        return false;
    return channels[channel].createPropertyDoubleValue(type, value);
}

bool cDevicePropertyCollection::getPropertyValueAsInteger(property_type type, int& value) const
{
    const cDeviceProperty* property = findProperty(type);
    return property && property->getValueAsInteger(value);
}

bool cDevicePropertyCollection::getPropertyValueAsFloat(property_type type, float& value) const
{
    const cDeviceProperty* property = findProperty(type);
    if (!property)
        return false;
    if (property->checkIsReal()) {
        value = static_cast<float>(property->doubleValue);
        return true;
    }
    int integer = 0;
    if (!property->getValueAsInteger(integer))
        return false;
    value = static_cast<float>(integer);
    return true;
}

bool cDevicePropertyCollection::getPropertyValueAsString(property_type type,
                                                         std::string& text) const
{
    const cDeviceProperty* property = findProperty(type);
    if (!property)
        return false;
    text = property->getValueAsString(false, true);
    return true;
}

void cDevicePropertyCollection::setPropertyIsAvailable(unsigned slot, bool available)
{
    if (available) {
        if (slot < slotFailureCounts.size())
            slotFailureCounts[slot] = 0;
        return;
    }
    if (slot >= slotFailureCounts.size())
        slotFailureCounts.resize(std::size_t(slot) + 1, 0);
    slotFailureCounts[slot] = slotSwitchedOffCount;
}

// ---- module kind and channel texts ------------------------------------------------------

bool cDevicePropertyCollection::checkIsMcsModule() const
{
    return moduleKind == kind_one_byte_commands || moduleKind == kind_one_byte_commands_b;
}

std::string cDevicePropertyCollection::convertOutputModeToString(unsigned mode) const
{
    if (mode > 15)
        return {};
    std::string text;
    const cDeviceProperty* voltage = findProperty(property_type(632 + mode));
    if (voltage && voltage->checkIsReal())
        text = cQvString(voltage->doubleValue) + " V";
    const cDeviceProperty* current = findProperty(property_type(648 + mode));
    if (current && current->checkIsReal()) {
        if (!text.empty())
            text += " / ";
        text += cQvString(current->doubleValue * 1000.0) + " mA";
    }
    return text;
}

bool cDevicePropertyCollection::checkIsSwitchedOn() const
{
    const cDeviceProperty* status = findProperty(type_channel_status);
    return status && (status->integerValue & channelOnBit) != 0;
}

bool cDevicePropertyCollection::checkIsRampingDown() const
{
    const cDeviceProperty* status = findProperty(type_channel_status);
    if (!status || (status->integerValue & channelRampingBit) == 0)
        return false;
    if ((status->integerValue & channelOnBit) == 0)
        return true;
    const cDeviceProperty* measured = findProperty(type_vmeas);
    const cDeviceProperty* set = findProperty(type_vset);
    return measured && set && std::fabs(measured->doubleValue) > std::fabs(set->doubleValue);
}

bool cDevicePropertyCollection::checkAllChannelsSwitchedOff() const
{
    for (const cDevicePropertyCollection& channel : channels)
        if (channel.checkIsSwitchedOn())
            return false;
    return true;
}

bool cDevicePropertyCollection::checkSomeChannelsRampingDown() const
{
    for (const cDevicePropertyCollection& channel : channels)
        if (channel.checkIsRampingDown())
            return true;
    return false;
}

// ---- live-data curves -----------------------------------------------------------------------

std::string cDevicePropertyCollection::getCurveName(int kind, unsigned first, unsigned last)
{
    switch (kind) {
    case 708:
        return "Temp";
    case 709:
        return "5V Supply";
    case 710:
        return "24V Supply";
    case 711:
        return "-24V Supply";
    case 712:
        return "15V Supply";
    case 714:
        return "-5V Supply";
    case 722:
        return "Pterm";
    case 723:
        return "Paux";
    default:
        break;
    }
    const char* prefix = nullptr;
    switch (kind) {
    case 716:
    case 718:
        prefix = "Vmeas[";
        break;
    case 717:
        prefix = "Vterm[";
        break;
    case 719:
        prefix = "Imeas[";
        break;
    case 720:
        prefix = "Temp[";
        break;
    case 721:
        prefix = "Pterm[";
        break;
    default:
        return "curve";
    }
    std::string name = prefix + std::to_string(first);
    if (first < last)
        name += "-" + std::to_string(last);
    return name + "]";
}

std::string cDevicePropertyCollection::getCurveSectionName(unsigned moduleIndex) const
{
    int address = 0;
    std::string name = "Module ";
    if (getPropertyValueAsInteger(type_can_device_id, address))
        name += std::to_string(address);
    else
        name += std::to_string(moduleIndex);
    const cDeviceProperty* serial = findProperty(type_serial_number);
    unsigned serialNumber = 0;
    if (serial && serial->getValueAsInteger(serialNumber) && serialNumber != 0)
        name += " - " + std::to_string(serialNumber);
    return name;
}

bool cDevicePropertyCollection::createModuleCurves(cVcuCurveData* owner, unsigned moduleIndex)
{
    if (!owner)
        return false;
    cQvWpDataPlugin& plugin = owner->plugin;
    if (!curveSection)
        curveSection = plugin.lockAndFindOrPushSection(getCurveSectionName(moduleIndex));

    curves.clear();
    for (cDevicePropertyCollection& channel : channels)
        channel.curves.clear();

    cQvWpProducerLock lock(plugin);
    const unsigned bufferSize = plugin.globalBufferSize;
    for (const cLiveCurveKind& curveKind : moduleLiveCurveKinds)
        curves.push_back(bindCurveLocked(*curveSection, getCurveName(curveKind.kind, 0, 0),
                                         curveKind, bufferSize));
    for (unsigned i = 0; i < channels.size(); ++i)
        for (const cLiveCurveKind& curveKind : channelLiveCurveKinds)
            channels[i].curves.push_back(bindCurveLocked(
                *curveSection, getCurveName(curveKind.kind, i, i), curveKind, bufferSize));
    return true;
}

void cDevicePropertyCollection::closeModuleCurves()
{
    if (curveSection)
        curveSection->lockAndCloseSection();
    curveSection = nullptr;
    curves.clear();
    for (cDevicePropertyCollection& channel : channels)
        channel.curves.clear();
}

}  // namespace qv3
