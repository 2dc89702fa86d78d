// Records of the SNMP crate: module names and nominal values, spreadsheet rows, curve
// look-ups by kind, the curve-definition classes, the object sub-trees of the crate maker's
// tables and how completing a tree types them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>

#include "control/drivers/snmp/snmp_group.h"
#include "control/drivers/snmp/snmp_module.h"
#include "control/drivers/snmp/snmp_output.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"

namespace snmp_crate_records_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpModule;
using qv3::cSnmpOutput;
using qv3::cSnmpOutputCurve;
using qv3::cSnmpTree;
namespace dp = qv3::deviceProperty;

namespace
{

cSnmpOutputCurve curveOf(int type, int variable)
{
    cSnmpOutputCurve curve;
    curve.propertyType = dp::property_type(type);
    curve.variableIndex = variable;
    return curve;
}

const cDeviceProperty* leafAt(const cSnmpTree& tree, const std::vector<unsigned>& oid)
{
    const cSnmpTree* node = &tree;
    for (unsigned key : oid) {
        const auto child = node->children.find(key);
        if (child == node->children.end())
            return nullptr;
        node = &child->second;
    }
    return node->children.empty() ? &node->property : nullptr;
}

}  // namespace

// Module names with and without model and serial number, and the unique section name.
TEST(SnmpCrateRecords, ModuleNames)
{
    struct cCase
    {
        std::string model, serial;
        unsigned slot;
        std::string name, unique;
    };
    const cCase cases[] = {
        {"TMV8008I", "", 3, "TMV8008I", "TMV8008I - slot 3"},
        {"", "123", 5, "123", "123 - slot 5"},
        {"TMV8008I", "123", 1, "TMV8008I - 123", "TMV8008I - 123 - slot 1"},
        {"TMV8008I", "12345", 3, "TMV8008I - 12345", "TMV8008I - 12345 - slot 3"},
        {"", "", 0, "", "slot 0"},
    };
    for (const cCase& c : cases) {
        cSnmpModule module;
        module.model = c.model;
        module.serialNumber = c.serial;
        module.slotNumber = c.slot;
        EXPECT_EQ(module.getModuleName(), c.name);
        EXPECT_EQ(module.getUniqueModuleName(), c.unique);
    }
}

// Nominal voltage and current of a low-voltage module from its model text.
TEST(SnmpCrateRecords, NominalValuesFromModel)
{
    struct cCase
    {
        const char* model;
        bool result;
        double voltage, current, third;
    };
    const double nan = NAN;
    const cCase cases[] = {
        {"TMV8008I", true, 8, 10, 50},     {"TMV4016", true, 16, 10, 100},
        {"tmv8060", true, 60, 1, 50},      {"TMV4120", true, 120, 0.2, 100},
        {"TMV4008", true, 8, 20, 100},     {"TMV8030x", true, 30, 2.5, 50},
        {"TMV8010", false, nan, nan, nan}, {"TMV 8008", false, nan, nan, nan},
        {"", false, nan, nan, nan},        {"TMV5008", false, nan, nan, nan},
        {"TMV8", false, nan, nan, nan},    {"Q17V4", false, nan, nan, nan},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.model);
        cSnmpModule module;
        module.model = c.model;
        double voltage = 1;
        double current = 1;
        double third = 1;
        EXPECT_EQ(module.computeVnomInom(voltage, current, third), c.result);
        for (auto [got, want] : {std::pair{voltage, c.voltage}, std::pair{current, c.current},
                                 std::pair{third, c.third}}) {
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got));
            else
                EXPECT_DOUBLE_EQ(got, want);
        }
    }
}

// The editable cells of a module's spreadsheet row depend on the voltage class.
TEST(SnmpCrateRecords, SpreadsheetRowCells)
{
    for (bool high : {false, true}) {
        SCOPED_TRACE(high);
        cSnmpModule module;
        module.flagHighVoltage = high;
        std::vector<cDeviceProperty> row;
        for (int type : {221, 223, 224, 225, 226, 230, 231, 243, 614, 630, 631, 214}) {
            cDeviceProperty cell{dp::property_type(type)};
            cell.flagWritable = false;
            cell.dataType = dp::data_int;
            row.push_back(cell);
        }
        EXPECT_TRUE(module.defineSpreadsheetRow(cDeviceProperty(), row));
        for (const cDeviceProperty& cell : row) {
            bool writable = true;
            if (cell.type == 225 || cell.type == 226)
                writable = !high;
            else if (cell.type == 630 || cell.type == 631)
                writable = high;
            else if (cell.type == 214)
                writable = false;
            EXPECT_EQ(cell.flagWritable, writable) << cell.type;
            EXPECT_EQ(cell.dataType, cell.type == 614 ? dp::data_enum_uint : dp::data_int);
        }
    }
}

// Curve classes of a curve definition by its property type.
TEST(SnmpCrateRecords, CurveDefinitionClasses)
{
    struct cCase
    {
        int type;
        bool voltage, sense, current, temperature, power;
    };
    const cCase cases[] = {
        {70, false, false, false, true, false},   {71, true, false, false, false, false},
        {75, true, false, false, false, false},   {76, false, false, false, false, false},
        {84, true, false, false, false, false},   {86, true, true, false, false, false},
        {87, false, false, true, false, false},   {88, false, false, false, true, false},
        {89, false, false, false, false, true},   {91, false, false, false, false, true},
        {92, false, false, false, false, false},  {214, true, false, false, false, false},
        {215, true, false, false, false, false},  {216, false, false, true, false, false},
        {365, true, false, false, false, false},  {366, true, false, false, false, false},
        {556, false, false, false, true, false},  {558, true, false, false, false, false},
        {559, true, false, false, false, false},  {560, true, false, false, false, false},
        {561, false, false, false, false, false}, {713, true, false, false, false, false},
        {714, false, false, false, false, false}, {715, true, false, false, false, false},
        {0, false, false, false, false, false},
    };
    for (const cCase& c : cases) {
        vcu::cCurveDefinition curve;
        curve.propertyType = dp::property_type(c.type);
        EXPECT_EQ(curve.checkIsVoltage(), c.voltage) << c.type;
        EXPECT_EQ(curve.checkIsSense(), c.sense) << c.type;
        EXPECT_EQ(curve.checkIsCurrent(), c.current) << c.type;
        EXPECT_EQ(curve.checkIsTemperature(), c.temperature) << c.type;
        EXPECT_EQ(curve.checkIsPower(), c.power) << c.type;
    }
    vcu::cCurveDefinition curve;
    EXPECT_FALSE(curve.checkIsValid());
    curve.variableIndex = 2;
    EXPECT_FALSE(curve.checkIsValid());
    qv3::cVcuCurveData owner;
    curve.section = owner.plugin.lockAndFindOrPushSection("s");
    EXPECT_TRUE(curve.checkIsValid());
    curve.variableIndex = -1;
    EXPECT_FALSE(curve.checkIsValid());
}

// Variable indices of module and output curves by curve kind; the voltage kinds belong to
// one voltage class each.
TEST(SnmpCrateRecords, CurvesByKind)
{
    cSnmpModule module;
    module.curves = {curveOf(72, 4), curveOf(70, 2), curveOf(70, 9), curveOf(71, 3)};
    struct cModuleCase
    {
        int kind;
        bool found;
        int variable;
    };
    for (const cModuleCase& c :
         {cModuleCase{708, true, 2}, cModuleCase{709, true, 3}, cModuleCase{710, true, 4},
          cModuleCase{711, false, 0}, cModuleCase{70, false, 0}}) {
        int value = -7;
        EXPECT_EQ(module.getPropertyValueAsInteger(dp::property_type(c.kind), value), c.found);
        EXPECT_EQ(value, c.variable) << c.kind;
    }
    ASSERT_NE(module.findCurve(dp::property_type(70)), nullptr);
    EXPECT_EQ(module.findCurve(dp::property_type(70))->variableIndex, 2);
    EXPECT_EQ(module.findCurve(dp::property_type(88)), nullptr);

    cSnmpOutput low;
    low.curves = {curveOf(85, 1), curveOf(86, 2), curveOf(87, 3), curveOf(88, 4), curveOf(89, 5)};
    cSnmpOutput high;
    high.flagHighVoltage = true;
    high.curves = {curveOf(84, 6), curveOf(87, 7), curveOf(89, 8)};
    struct cOutputCase
    {
        int kind;
        int low, high;  // -1: not found
    };
    const cOutputCase cases[] = {
        {716, -1, 6}, {717, 1, -1}, {718, 2, -1},  {719, 3, 7},
        {720, 4, -1}, {721, 5, 8},  {722, -1, -1},
    };
    for (const cOutputCase& c : cases) {
        for (auto [output, want] : {std::pair{&low, c.low}, std::pair{&high, c.high}}) {
            int value = -7;
            EXPECT_EQ(output->getPropertyValueAsInteger(dp::property_type(c.kind), value),
                      want >= 0)
                << c.kind;
            EXPECT_EQ(value, want >= 0 ? want : 0) << c.kind;
        }
    }

    std::vector<vcu::cCurveDefinition> curves;
    cDeviceProperty asked{dp::property_type(70)};
    module.getAssociatedCurvesLocked(asked, curves);
    EXPECT_EQ(curves.size(), 2u);
    asked.type = dp::property_type(76);
    module.getAssociatedCurvesLocked(asked, curves);
    EXPECT_EQ(curves.size(), 6u);
    asked.type = dp::property_type(77);
    module.getAssociatedCurvesLocked(asked, curves);
    EXPECT_EQ(curves.size(), 6u);
}

// Records after construction and clear; copies share the section, and clear keeps curves
// and section.
TEST(SnmpCrateRecords, StartValuesAndCopies)
{
    cSnmpOutput output;
    EXPECT_TRUE(std::isnan(output.hardwareVoltageLimit));
    EXPECT_TRUE(std::isnan(output.terminalPower));
    EXPECT_EQ(output.outputIndex, -1);
    EXPECT_EQ(output.modulePosition, -1);
    output.curves.push_back(curveOf(87, 1));
    output.outputIndex = 4;
    output.flagOn = true;
    output.loadPower = 3;
    output.clear();
    EXPECT_EQ(output.curves.size(), 1u);
    EXPECT_EQ(output.outputIndex, -1);
    EXPECT_FALSE(output.flagOn);
    EXPECT_TRUE(std::isnan(output.loadPower));

    qv3::cVcuCurveData owner;
    cSnmpModule module;
    module.section = owner.plugin.lockAndFindOrPushSection("TMV8008I - slot 1");
    module.curves.push_back(curveOf(70, 1));
    module.model = "TMV8008I";
    module.slotNumber = 2;
    module.outputIndices = {1, 2};
    {
        cSnmpModule copy = module;
        EXPECT_EQ(copy.section, module.section);
        EXPECT_EQ(copy.outputIndices, module.outputIndices);
    }
    EXPECT_FALSE(module.section->flagClosed);
    module.clear();
    EXPECT_NE(module.section, nullptr);
    EXPECT_EQ(module.curves.size(), 1u);
    EXPECT_TRUE(module.model.empty());
    EXPECT_EQ(module.slotNumber, 0u);
    EXPECT_TRUE(module.outputIndices.empty());
    qv3::cQvWpDataSection* section = module.section;
    module.lockAndCloseCurveSection();
    EXPECT_EQ(module.section, nullptr);
    EXPECT_TRUE(section->flagClosed);
}

// The module, output, auxiliary and group sub-trees: identifiers, values, data types, and
// the types and access a completed crate tree gives them.
TEST(SnmpCrateRecords, SubTreesOfTheTables)
{
    qv3::cSnmpTesmarCrate crate(nullptr, nullptr);
    cSnmpTree& tree = crate.snmpTree;
    cSnmpModule::createSnmpTreeRuvexQ17V4(2, tree, true);
    cSnmpModule::createSnmpTreeTesmarTMV8008(3, tree, false);
    cSnmpModule::createSnmpTreeRuvexQ17V4Channel(101, tree);
    cSnmpModule::createSnmpTreeTesmarTMV8008Channel(1, tree);
    cSnmpModule::createSnmpTreeTesmarTQ512Channel(201, tree);
    cSnmpModule::createSnmpTreeTesmarTMV8008Auxiliary(4, tree);
    qv3::cSnmpGroup::createSnmpTree(5, tree);
    crate.completeSnmpTree();

    struct cCase
    {
        std::vector<unsigned> oid;
        int type;
        int dataType;
        bool writable;
        double real;  // NaN: compare integer or text
        int64_t integer;
        const char* text;
    };
    const double no = NAN;
    const cCase cases[] = {
        {{1, 3, 6, 1, 2, 2}, 352, 10, false, no, 0, "ruvex, Q17V4, 08, 781390, 1.22"},
        {{1, 3, 6, 1, 3, 1, 2}, 365, 1, false, double(std::bit_cast<float>(0x41BFFFFFu)), 0, ""},
        {{1, 3, 6, 1, 3, 2, 2}, 366, 1, false, double(std::bit_cast<float>(0x409FBA75u)), 0, ""},
        {{1, 3, 6, 1, 5, 2}, 356, 1, false, double(std::bit_cast<float>(0x42CB9999u)), 0, ""},
        {{1, 3, 6, 1, 6, 2}, 357, 1, true, 1.0, 0, ""},
        {{1, 3, 6, 1, 8, 2}, 359, 16, true, no, 0xEE00, ""},
        {{1, 3, 6, 1, 10, 2}, 362, 16, true, no, 255, ""},
        {{1, 3, 6, 1, 11, 2}, 363, 7, true, no, -1, ""},
        {{1, 3, 6, 1, 12, 1, 2}, 367, 1, false, 33.0, 0, ""},
        {{1, 3, 6, 1, 1, 3}, 351, 7, false, no, 3, ""},
        {{1, 3, 6, 1, 2, 3}, 352, 10, false, no, 0, "TESMAR, TMV8008I, 8"},
        {{1, 3, 2, 1, 1, 101}, 209, 7, false, no, 101, ""},
        {{1, 3, 2, 1, 2, 101}, 210, 10, false, no, 0, "U100"},
        {{1, 3, 2, 1, 2, 1}, 210, 10, false, no, 0, "U0"},
        {{1, 3, 2, 1, 4, 101}, 212, 16, false, no, 0x100, ""},
        {{1, 3, 2, 1, 10, 101}, 221, 1, true, 201.0, 0, ""},
        {{1, 3, 2, 1, 10, 1}, 221, 1, true, double(4.99f), 0, ""},
        {{1, 3, 2, 1, 15, 1}, 227, 6, true, no, 17680, ""},
        {{1, 3, 2, 1, 22, 1}, 234, 1, false, double(8.02f), 0, ""},
        {{1, 3, 2, 1, 27, 101}, 246, 6, true, no, 520, ""},
        {{1, 3, 2, 1, 37, 1}, 251, 6, true, no, 8, ""},
        {{1, 3, 2, 1, 20, 201}, 232, 6, true, no, 109, ""},
        {{1, 3, 2, 1, 38, 201}, 249, 6, true, no, 0, ""},
        {{1, 3, 2, 1, 39, 201}, 250, 6, true, no, 110, ""},
        {{1, 6, 5, 1, 1, 4}, 441, 6, true, no, 4, ""},
        {{1, 6, 5, 1, 4, 4}, 443, 1, true, double(0.0022f), 0, ""},
        {{1, 3, 4, 1, 1, 5}, 348, 7, true, no, 5, ""},
        {{1, 3, 4, 1, 9, 5}, 349, 7, true, no, -1, ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(crate.convertOidToString(c.oid));
        const cDeviceProperty* leaf = leafAt(tree, c.oid);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->type, c.type);
        EXPECT_EQ(leaf->dataType, c.dataType);
        EXPECT_EQ(leaf->flagWritable, c.writable);
        if (!std::isnan(c.real))
            EXPECT_EQ(leaf->doubleValue, c.real);
        else if (c.dataType == 10)
            EXPECT_EQ(leaf->valueText, c.text);
        else
            EXPECT_EQ(leaf->integerValue, c.integer);
    }
    // The TMV8008 current rates are NaN with the sign bit; columns a builder leaves out.
    const cDeviceProperty* rise = leafAt(tree, {1, 3, 2, 1, 25, 1});
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<float>(rise->doubleValue)), 0xFFC00000u);
    EXPECT_EQ(leafAt(tree, {1, 3, 6, 1, 1, 2}), nullptr);  // skipIndex
    EXPECT_EQ(leafAt(tree, {1, 3, 2, 1, 25, 201}), nullptr);
    EXPECT_EQ(leafAt(tree, {1, 3, 2, 1, 20, 1}), nullptr);
    EXPECT_EQ(leafAt(tree, {1, 3, 2, 1, 38, 101}), nullptr);
    EXPECT_EQ(leafAt(tree, {1, 3, 2, 1, 11, 1}), nullptr);
    EXPECT_EQ(leafAt(tree, {1, 6, 5, 1, 2, 4}), nullptr);
}

// The device list builds crates for the SNMP interface types once they are registered.
TEST(SnmpCrateRecords, DeviceListBuildsCrates)
{
    qv3::cVcuMainData plain;
    std::unique_ptr<qv3::cDevice> before(plain.createNewDevice(13));
    EXPECT_EQ(dynamic_cast<qv3::cSnmpTesmarCrate*>(before.get()), nullptr);

    qv3::cVcuMainData list;
    qv3::snmpTesmarCrate::registerDeviceFactories(list);
    for (unsigned type = 10; type <= 18; ++type) {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        auto* crate = dynamic_cast<qv3::cSnmpTesmarCrate*>(device.get());
        EXPECT_EQ(crate != nullptr, type >= 11 && type <= 17) << type;
        EXPECT_EQ(device->interfaceType.load(), type);
        if (crate != nullptr) {
            EXPECT_EQ(crate->curveData, &list.curveData);
            EXPECT_EQ(crate->baseOidText, ".1.3.6.1.4.1.88213");
            EXPECT_TRUE(crate->deviceFlags.flagIsCrate && crate->deviceFlags.flagSwitchOff);
            EXPECT_FALSE(crate->deviceFlags.flagSwitchOn || crate->deviceFlags.flagClearEvents);
        }
    }
}

}  // namespace snmp_crate_records_test
