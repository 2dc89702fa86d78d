// Module records of an SNMP crate: names, nominal values, curves and the object sub-trees
// of the crate maker's module, output, auxiliary-supply and group tables.
#include "control/drivers/snmp/snmp_module.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

#include "base/core/qv_numbers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/text/qv_string.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/snmp/snmp_group.h"
#include "control/drivers/snmp/snmp_tree.h"

namespace qv3
{

namespace
{

using snmpCrateParts::checkIsNormalOrZero;

using property_type = deviceProperty::property_type;


// Builds the objects of one table row: a working identifier whose column (and sub-column)
// changes between inserts, as the crate maker's tables are laid out.
class cRowBuilder
{
public:
    cRowBuilder(cSnmpTree& tree, std::vector<unsigned> prefix, unsigned row)
        : tree(tree), prefix(std::move(prefix)), row(row)
    {}

    void real(std::vector<unsigned> column, int type, float value)
    {
        cDeviceProperty property{property_type(type)};
        property.dataType = deviceProperty::data_float;
        property.doubleValue = static_cast<double>(value);
        put(column, property);
    }
    void integer(std::vector<unsigned> column, int type, int64_t value, int dataType)
    {
        cDeviceProperty property{property_type(type)};
        property.dataType = dataType;
        property.integerValue = value;
        put(column, property);
    }
    void bits(std::vector<unsigned> column, int type, uint64_t value)
    {
        cDeviceProperty property{property_type(type)};
        property.dataType = deviceProperty::data_bit_string;
        property.integerValue = static_cast<int64_t>(value);
        put(column, property);
    }
    void text(std::vector<unsigned> column, int type, const std::string& value)
    {
        cDeviceProperty property{property_type(type)};
        property.dataType = deviceProperty::data_text;
        property.valueText = value;
        put(column, property);
    }

private:
    void put(const std::vector<unsigned>& column, cDeviceProperty& property)
    {
        std::vector<unsigned> oid = prefix;
        oid.insert(oid.end(), column.begin(), column.end());
        oid.push_back(row);
        bool created = false;
        bool changed = false;
        tree.insert(0, oid, property, created, changed);
    }

    cSnmpTree& tree;
    std::vector<unsigned> prefix;
    unsigned row;
};

float fromBits(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// The values in which the output-table builders differ; NaN reals and -1 integers mark a
// column the builder leaves out.
struct cChannelValues
{
    int64_t groupIndex;
    uint64_t status;
    float vset;  // NaN: n + 100
    float iset;
    int64_t supervision;
    float minimumSense;
    float maximumSense;
    float maximumTerminal;
    float maximumCurrent;
    int64_t maximumTemperature;
    float configurationSense;
    float configurationTerminal;
    float configurationCurrent;
    float maximumLoadPower;
    bool currentRates;
    float currentRise;
    float currentFall;
    int64_t delayedTripTime;
    int64_t userConfig;
    int64_t senseRegulationMode;
    int64_t configurationTemperature;
};

void buildChannel(unsigned n, cSnmpTree& tree, const cChannelValues& v)
{
    cRowBuilder row(tree, {1, 3, 2, 1}, n);
    row.integer({1}, 209, n, deviceProperty::data_int_7);
    row.text({2}, 210, "U" + std::to_string(static_cast<long long>(n) - 1));
    row.integer({3}, 211, v.groupIndex, deviceProperty::data_int);
    row.bits({4}, 212, v.status);
    row.real({5}, 214, 0.22f);
    row.real({6}, 215, 0.33f);
    row.real({7}, 216, 0.00003f);
    row.integer({8}, 217, 32, deviceProperty::data_int);
    row.integer({9}, 220, 0, deviceProperty::data_int);
    row.real({10}, 221, std::isnan(v.vset) ? static_cast<float>(n + 100) : v.vset);
    row.real({12}, 223, v.iset);
    row.real({13}, 225, 55.0f);
    row.real({14}, 226, 65.0f);
    row.integer({15}, 227, v.supervision, deviceProperty::data_int);
    row.real({16}, 228, v.minimumSense);
    row.real({17}, 229, v.maximumSense);
    row.real({18}, 230, v.maximumTerminal);
    row.real({19}, 231, v.maximumCurrent);
    if (v.maximumTemperature >= 0)
        row.integer({20}, 232, v.maximumTemperature, deviceProperty::data_int);
    row.real({21}, 233, v.configurationSense);
    row.real({22}, 234, v.configurationTerminal);
    row.real({23}, 235, v.configurationCurrent);
    row.real({24}, 236, v.maximumLoadPower);
    if (v.currentRates) {
        row.real({25}, 244, v.currentRise);
        row.real({26}, 245, v.currentFall);
    }
    if (v.delayedTripTime >= 0)
        row.integer({27}, 246, v.delayedTripTime, deviceProperty::data_int);
    if (v.userConfig >= 0)
        row.integer({37}, 251, v.userConfig, deviceProperty::data_int);
    if (v.senseRegulationMode >= 0)
        row.integer({38}, 249, v.senseRegulationMode, deviceProperty::data_int);
    if (v.configurationTemperature >= 0)
        row.integer({39}, 250, v.configurationTemperature, deviceProperty::data_int);
}

struct cModuleValues
{
    std::string description;
    float supply24;
    float supply5;
    float voltageLimit;
    float currentLimit;
    float voltageRamp;
    float currentRamp;
    uint64_t status;
    uint64_t eventChannelStatus;
    float temperature;
};

void buildModule(unsigned n, cSnmpTree& tree, bool skipIndex, const cModuleValues& v)
{
    cRowBuilder row(tree, {1, 3, 6, 1}, n);
    if (!skipIndex)
        row.integer({1}, 351, n, deviceProperty::data_int_7);
    row.text({2}, 352, v.description);
    row.real({3, 1}, 354, v.supply24);
    row.real({3, 2}, 354, v.supply5);
    row.real({4}, 355, v.voltageLimit);
    row.real({5}, 356, v.currentLimit);
    row.real({6}, 357, v.voltageRamp);
    row.real({7}, 358, v.currentRamp);
    row.bits({8}, 359, v.status);
    row.bits({9}, 361, 0);
    row.bits({10}, 362, v.eventChannelStatus);
    row.integer({11}, 363, -1, deviceProperty::data_int_7);
    row.real({12, 1}, 367, v.temperature);
    row.real({12, 2}, 368, 0.0f);
    row.real({12, 3}, 369, 0.0f);
    row.real({12, 4}, 370, 0.0f);
}

}  // namespace

// ---- cSnmpModule ---------------------------------------------------------------------------

cSnmpModule::cSnmpModule()
{
    clear();
}

void cSnmpModule::clear()
{
    flagHighVoltage = false;
    statusBits = 0;
    flagEmergencyOff = false;
    vendor.clear();
    model.clear();
    serialNumber.clear();
    firmware.clear();
    statusText.clear();
    slotNumber = 0;
    outputIndices.clear();
}

const cSnmpOutputCurve* cSnmpModule::findCurve(property_type type) const
{
    for (const cSnmpOutputCurve& curve : curves) {
        if (curve.propertyType == type)
            return &curve;
    }
    return nullptr;
}

void cSnmpModule::lockAndCloseCurveSection()
{
    if (section == nullptr)
        return;
    section->lockAndCloseSection();
    section = nullptr;
}

bool cSnmpModule::getPropertyValueAsInteger(property_type type, int& value) const
{
    value = 0;
    int curveType = 0;
    switch (static_cast<int>(type)) {
    case 708:
        curveType = 70;
        break;
    case 709:
        curveType = 71;
        break;
    case 710:
        curveType = 72;
        break;
    default:
        return false;
    }
    const cSnmpOutputCurve* curve = findCurve(property_type(curveType));
    if (curve == nullptr)
        return false;
    value = curve->variableIndex;
    return true;
}

bool cSnmpModule::defineSpreadsheetRow(const cDeviceProperty& /*asked*/,
                                       std::vector<cDeviceProperty>& row) const
{
    for (cDeviceProperty& cell : row) {
        switch (static_cast<int>(cell.type)) {
        case 221:
        case 223:
        case 224:
        case 230:
        case 231:
        case 243:
            cell.flagWritable = true;
            break;
        case 225:
        case 226:
            if (!flagHighVoltage)
                cell.flagWritable = true;
            break;
        case 630:
        case 631:
            if (flagHighVoltage)
                cell.flagWritable = true;
            break;
        case 614:
            cell.flagWritable = true;
            cell.dataType = deviceProperty::data_enum_uint;
            break;
        default:
            break;
        }
    }
    return true;
}

std::string cSnmpModule::getModuleName() const
{
    if (model.empty())
        return serialNumber;
    if (serialNumber.empty())
        return model;
    return model + " - " + serialNumber;
}

std::string cSnmpModule::getUniqueModuleName() const
{
    std::string name;
    if (!model.empty())
        name += model + " - ";
    if (!serialNumber.empty())
        name += serialNumber + " - ";
    return name + "slot " + std::to_string(slotNumber);
}

bool cSnmpModule::computeVnomInom(double& nominalVoltage, double& nominalCurrent,
                                  double& third) const
{
    nominalCurrent = notANumber;
    auto fail = [&] {
        nominalVoltage = notANumber;
        third = notANumber;
        return false;
    };
    cQvString text = model;
    text.lowerCase();
    if (!text.startsWith("tmv"))
        return fail();
    std::string digits = text.substr(3);
    size_t end = 0;
    while (end < digits.size() && digits[end] >= '0' && digits[end] <= '9')
        ++end;
    digits.erase(end);
    if (digits.empty() || (digits[0] != '4' && digits[0] != '8'))
        return fail();
    third = digits[0] == '4' ? 100.0 : 50.0;
    const bool halved = digits[0] == '8';
    double voltage = 0.0;
    if (!cQvString(digits.substr(1)).toDouble(voltage))
        return fail();
    nominalVoltage = voltage;
    if (voltage == 8.0)
        nominalCurrent = 20.0;
    else if (voltage == 16.0)
        nominalCurrent = 10.0;
    else if (voltage == 30.0)
        nominalCurrent = 5.0;
    else if (voltage == 60.0)
        nominalCurrent = 2.0;
    else if (voltage == 120.0)
        nominalCurrent = 0.2;
    if (halved)
        nominalCurrent *= 0.5;
    if (!checkIsNormalOrZero(nominalCurrent))
        return fail();
    return true;
}

void cSnmpModule::getAssociatedCurvesLocked(const cDeviceProperty& asked,
                                            std::vector<vcu::cCurveDefinition>& list) const
{
    const int type = asked.type;
    for (const cSnmpOutputCurve& curve : curves) {
        const bool wanted = (type == 70 && curve.checkIsTemperature()) ||
                            ((type == 71 || type == 72) && curve.propertyType == type) ||
                            type == 76;
        if (wanted)
            list.push_back(curve);
    }
}

// ---- sub-trees -----------------------------------------------------------------------------

void cSnmpModule::createSnmpTreeRuvexQ17V4(unsigned n, cSnmpTree& tree, bool skipIndex)
{
    buildModule(n, tree, skipIndex,
                {"ruvex, Q17V4, 08, 781390, 1.22", fromBits(0x41BFFFFF), fromBits(0x409FBA75),
                 fromBits(0x42CBFFFF), fromBits(0x42CB9999), 1.0f, 50.0f, 0xEE00, 255, 33.0f});
}

void cSnmpModule::createSnmpTreeTesmarTMV8008(unsigned n, cSnmpTree& tree, bool skipIndex)
{
    buildModule(n, tree, skipIndex,
                {"TESMAR, TMV8008I, 8", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0.0f});
}

void cSnmpModule::createSnmpTreeRuvexQ17V4Channel(unsigned n, cSnmpTree& tree)
{
    buildChannel(n, tree, {0,       0x100,   std::numeric_limits<float>::quiet_NaN(),
                           0.001f,  4160,    10.0f,
                           1000.0f, 1100.0f, 0.0007f,
                           -1,      6022.0f, 6033.0f,
                           0.002f,  0.7f,    true,
                           0.0004f, 0.0006f, 520,
                           0,       -1,      -1});
}

void cSnmpModule::createSnmpTreeTesmarTMV8008Channel(unsigned n, cSnmpTree& tree)
{
    const float nan = fromBits(0xFFC00000);
    buildChannel(n, tree, {1,     0,    4.99f, 3.88f, 17680, 0.0f, 8.08f, 8.08f, 5.05f, -1, 8.01f,
                           8.02f, 5.0f, 50.0f, true,  nan,   nan,  0,     8,     -1,    -1});
}

void cSnmpModule::createSnmpTreeTesmarTQ512Channel(unsigned n, cSnmpTree& tree)
{
    buildChannel(n, tree, {1,     0,    4.99f, 3.88f, 17680, 0.0f, 8.08f, 8.08f, 5.05f, 109, 8.01f,
                           8.02f, 5.0f, 50.0f, false, 0.0f,  0.0f, -1,    -1,    0,     110});
}

void cSnmpModule::createSnmpTreeRuvexQ17V4Auxiliary(unsigned n, cSnmpTree& tree)
{
    cRowBuilder row(tree, {1, 6, 5, 1}, n);
    row.integer({1}, 441, n, deviceProperty::data_int);
    row.real({3}, 442, 1.11f);
    row.real({4}, 443, 0.0022f);
}

void cSnmpModule::createSnmpTreeTesmarTMV8008Auxiliary(unsigned n, cSnmpTree& tree)
{
    createSnmpTreeRuvexQ17V4Auxiliary(n, tree);
}

// ---- cSnmpGroup ----------------------------------------------------------------------------

cSnmpGroup::cSnmpGroup() = default;

void cSnmpGroup::clear() {}

void cSnmpGroup::createSnmpTree(unsigned n, cSnmpTree& tree)
{
    cRowBuilder row(tree, {1, 3, 4, 1}, n);
    row.integer({1}, 348, static_cast<int32_t>(n), deviceProperty::data_int_7);
    row.integer({9}, 349, -1, deviceProperty::data_int_7);
}

}  // namespace qv3
