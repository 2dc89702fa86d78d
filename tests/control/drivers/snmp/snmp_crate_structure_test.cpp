// The SNMP crate's structure from its object tree: modules and outputs in each controller
// layout, names from descriptions, live-data sections, variables, units and gap points, a
// rebuild over the same tree, section names another device already uses, and look-ups.
#include <gtest/gtest.h>

#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_file.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/snmp/snmp_group.h"
#include "control/live_data/vcu_curve_data.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_structure_test
{

using qv3::cDeviceProperty;
using qv3::cQvWpDataSection;
using qv3::cSnmpModule;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
namespace dp = qv3::deviceProperty;

namespace
{

const char* const sysDescr = "TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )";

void setDescription(cSnmpTesmarCrate& crate, const std::string& text)
{
    cDeviceProperty description(dp::type_system_description, text);
    bool created = false;
    bool changed = false;
    crate.systemTree.insert(0, {1, 0}, description, created, changed);
    crate.systemTree.completeTree(dp::property_type(193), true);
}

void putInteger(cSnmpTesmarCrate& crate, std::vector<unsigned> oid, int value)
{
    crate.snmpTree.insert(dp::type_integer_value, oid, value);
}

void putReal(cSnmpTesmarCrate& crate, std::vector<unsigned> oid, float value)
{
    crate.snmpTree.insert(dp::type_real_value, oid, value);
}

void putText(cSnmpTesmarCrate& crate, std::vector<unsigned> oid, const std::string& text)
{
    cDeviceProperty property(dp::type_text_value, text);
    bool created = false;
    bool changed = false;
    crate.snmpTree.insert(0, oid, property, created, changed);
}

void rebuild(cSnmpTesmarCrate& crate)
{
    qv3::cQvScopedLock lock(crate.deviceMutex);
    crate.completeSnmpTree();
    crate.computeStructureFromTree();
}

std::vector<std::string> variableNames(qv3::cVcuCurveData& owner, cQvWpDataSection* section)
{
    qv3::cQvScopedLock lock(owner.plugin.mutex());
    std::vector<std::string> names;
    for (const auto& variable : section->variables())
        names.push_back(variable.name);
    return names;
}

std::vector<double> yValues(qv3::cVcuCurveData& owner, cQvWpDataSection* section, unsigned index)
{
    qv3::cQvScopedLock lock(owner.plugin.mutex());
    const auto& column = section->variables()[index].yData;
    return std::vector<double>(column.data.get(), column.data.get() + column.count());
}

std::vector<double> xValues(qv3::cVcuCurveData& owner, cQvWpDataSection* section, unsigned index)
{
    qv3::cQvScopedLock lock(owner.plugin.mutex());
    const auto& column = section->variables()[index].xData;
    return std::vector<double>(column.data.get(), column.data.get() + column.count());
}

// A module-table crate: the modules given by builder and slot, `outputs` outputs each.
struct cModuleSpec
{
    bool highVoltage;
    unsigned slot;
    unsigned outputs;
};

void buildModuleTableCrate(cSnmpTesmarCrate& crate, const std::vector<cModuleSpec>& specs)
{
    setDescription(crate, sysDescr);
    putInteger(crate, {1, 3, 5, 0}, static_cast<int>(specs.size()));
    for (const cModuleSpec& spec : specs) {
        if (spec.highVoltage)
            cSnmpModule::createSnmpTreeRuvexQ17V4(spec.slot, crate.snmpTree, false);
        else
            cSnmpModule::createSnmpTreeTesmarTMV8008(spec.slot, crate.snmpTree, false);
        for (unsigned p = 0; p < spec.outputs; ++p) {
            const unsigned row = spec.slot * 100 + p - 99;
            if (spec.highVoltage)
                cSnmpModule::createSnmpTreeRuvexQ17V4Channel(row, crate.snmpTree);
            else
                cSnmpModule::createSnmpTreeTesmarTMV8008Channel(row, crate.snmpTree);
        }
    }
}

}  // namespace

// One low-voltage module in slot 1: its record, its outputs with nominal values, its
// section with one shared time axis, the curve variables and their units, the gap points
// and the crate's own section.
TEST(SnmpCrateStructure, LowVoltageModuleWithLiveData)
{
    qv3::cVcuCurveData owner;
    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate(&owner, &callBack);
    qvtest::cTestClock clock;
    clock.attach(crate);
    buildModuleTableCrate(crate, {{false, 1, 2}});
    const unsigned structureBefore = crate.structureUpdateIndex;
    rebuild(crate);

    ASSERT_EQ(crate.modules.size(), 1u);
    const cSnmpTesmarCrate::cModule& module = crate.modules[0];
    EXPECT_FALSE(module.flagHighVoltage);
    EXPECT_EQ(module.vendor, "TESMAR");
    EXPECT_EQ(module.model, "TMV8008I");
    EXPECT_EQ(module.serialNumber, "");
    EXPECT_EQ(module.firmware, "");
    EXPECT_EQ(module.slotNumber, 1u);
    EXPECT_EQ(module.outputIndices, (std::vector<unsigned>{1, 2}));
    ASSERT_EQ(crate.outputs.size(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        const cSnmpTesmarCrate::cOutput& output = crate.outputs[i];
        EXPECT_EQ(output.outputIndex, static_cast<int>(i + 1));
        EXPECT_EQ(output.modulePosition, 0);
        EXPECT_TRUE(output.flagPresent);
        EXPECT_FALSE(output.flagHighVoltage);
        EXPECT_EQ(output.nominalVoltage, 8.0);
        EXPECT_EQ(output.nominalCurrent, 10.0);
        EXPECT_EQ(output.curves.size(), 5u);
    }
    EXPECT_EQ(crate.structureUpdateIndex, structureBefore + 1);

    ASSERT_NE(module.section, nullptr);
    EXPECT_EQ(module.section->name, "TMV8008I - slot 1");
    EXPECT_FALSE(module.section->flagOwnXBuffers);
    EXPECT_EQ(
        variableNames(owner, module.section),
        (std::vector<std::string>{"time", "Vterm[0]", "Vmeas[0]", "Imeas[0]", "Temp[0]", "Pterm[0]",
                                  "Vterm[1]", "Vmeas[1]", "Imeas[1]", "Temp[1]", "Pterm[1]"}));
    const std::vector<int> types = {85, 86, 87, 88, 89};
    const std::vector<qv_wp_unit_type> units = {qv_wp_unit_volt, qv_wp_unit_volt, qv_wp_unit_ampere,
                                                qv_wp_unit_degree_centigrade, qv_wp_unit_watt};
    for (unsigned i = 0; i < 2; ++i) {
        for (unsigned k = 0; k < 5; ++k) {
            const qv3::cSnmpOutputCurve& curve = crate.outputs[i].curves[k];
            EXPECT_EQ(curve.propertyType, types[k]);
            EXPECT_EQ(curve.section, module.section);
            EXPECT_EQ(curve.variableIndex, static_cast<int>(1 + 5 * i + k));
            EXPECT_EQ(module.section->variables()[curve.variableIndex].yUnit, units[k]);
            EXPECT_EQ(module.section->variables()[curve.variableIndex].xUnit,
                      qv_wp_unit_time_stamp);
        }
        EXPECT_EQ(crate.outputs[i].curves[0].oid, (std::vector<unsigned>{1, 3, 2, 1, 6, i + 1}));
        EXPECT_EQ(crate.outputs[i].curves[3].oid, (std::vector<unsigned>{1, 3, 2, 1, 8, i + 1}));
        EXPECT_TRUE(crate.outputs[i].curves[4].oid.empty());
    }
    // Gap: two NaN points at t0 - 1 and t0 in every variable, the time axis with them.
    const double t0 = (static_cast<double>(clock.milliseconds.load()) - 1.0) * 0.001 - 1.0;
    EXPECT_EQ(yValues(owner, module.section, 0), (std::vector<double>{t0 - 1.0, t0}));
    for (unsigned v = 1; v < 11; ++v) {
        const std::vector<double> gap = yValues(owner, module.section, v);
        ASSERT_EQ(gap.size(), 2u);
        EXPECT_TRUE(std::isnan(gap[0]) && std::isnan(gap[1]));
    }

    ASSERT_NE(crate.crateSection, nullptr);
    EXPECT_EQ(crate.crateSection->name, sysDescr);
    EXPECT_TRUE(crate.crateSection->flagOwnXBuffers);
    EXPECT_EQ(variableNames(owner, crate.crateSection),
              (std::vector<std::string>{"Pterm", "Paux"}));
    EXPECT_EQ(crate.curvePterm.propertyType, 90);
    EXPECT_EQ(crate.curvePterm.variableIndex, 0);
    EXPECT_EQ(crate.curvePaux.propertyType, 91);
    EXPECT_EQ(crate.curvePaux.variableIndex, 1);
    EXPECT_EQ(crate.crateSection->variables()[1].yUnit, qv_wp_unit_watt);
    EXPECT_EQ(xValues(owner, crate.crateSection, 0), (std::vector<double>{t0 - 1.0, t0}));
    EXPECT_EQ(xValues(owner, crate.crateSection, 1), (std::vector<double>{t0 - 1.0, t0}));
    EXPECT_EQ(crate.crateName, "TESMAR TMC");
    EXPECT_EQ(
        qvtest::deviceMessages(callBack),
        (std::vector<std::string>{std::string("235 s1: SNMP system description: ") + sysDescr}));
}

// A high-voltage module: the description's fields, curves of the high-voltage kinds and
// the module's own curves in the order temperature, 24 V, 5 V.
TEST(SnmpCrateStructure, HighVoltageModuleCurves)
{
    qv3::cVcuCurveData owner;
    cSnmpTesmarCrate crate(&owner, nullptr);
    buildModuleTableCrate(crate, {{true, 2, 1}});
    rebuild(crate);
    ASSERT_EQ(crate.modules.size(), 1u);
    const cSnmpTesmarCrate::cModule& module = crate.modules[0];
    EXPECT_TRUE(module.flagHighVoltage);
    EXPECT_EQ(module.vendor, "ruvex");
    EXPECT_EQ(module.model, "Q17V4");
    EXPECT_EQ(module.serialNumber, "781390");
    EXPECT_EQ(module.firmware, "1.22");
    EXPECT_EQ(module.slotNumber, 2u);
    EXPECT_EQ(module.section->name, "Q17V4 - 781390 - slot 2");
    ASSERT_EQ(crate.outputs.size(), 1u);
    EXPECT_EQ(crate.outputs[0].outputIndex, 101);
    EXPECT_TRUE(std::isnan(crate.outputs[0].nominalVoltage));
    EXPECT_EQ(variableNames(owner, module.section),
              (std::vector<std::string>{"time", "Vmeas[0]", "Imeas[0]", "Pterm[0]", "Temp",
                                        "24V Supply", "5V Supply"}));
    ASSERT_EQ(module.curves.size(), 3u);
    EXPECT_EQ(module.curves[0].propertyType, 70);
    EXPECT_EQ(module.curves[1].propertyType, 72);
    EXPECT_EQ(module.curves[2].propertyType, 71);
    EXPECT_EQ(module.curves[1].oid, (std::vector<unsigned>{1, 3, 6, 1, 3, 1, 2}));
    EXPECT_EQ(crate.outputs[0].curves[0].propertyType, 84);
    EXPECT_EQ(crate.outputs[0].curves[0].oid, (std::vector<unsigned>{1, 3, 2, 1, 6, 101}));
}

// Module descriptions: maker word in any case, fields by position, other texts as model.
TEST(SnmpCrateStructure, DescriptionTexts)
{
    struct cCase
    {
        const char* description;
        const char* vendor;
        const char* model;
        const char* serial;
        const char* firmware;
        bool highVoltage;
    };
    const cCase cases[] = {
        {"ruvex, Q17V4, 08, 781390, 1.22", "ruvex", "Q17V4", "781390", "1.22", true},
        {"TESMAR, TMV8008I, 8", "TESMAR", "TMV8008I", "", "", false},
        {"Tesmar, TMV4016, 4, 5551, 9.9", "Tesmar", "TMV4016", "5551", "", false},
        {"RUVEX,Q17V4", "RUVEX", "Q17V4", "", "", true},
        {"Acme Ruvex-compatible, X1", "", "Acme Ruvex-compatible, X1", "", "", true},
        {"Other, Y2, 1, 2, 3", "", "Other, Y2, 1, 2, 3", "", "", false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.description);
        cSnmpTesmarCrate crate(nullptr, nullptr);
        setDescription(crate, sysDescr);
        putInteger(crate, {1, 3, 5, 0}, 1);
        putInteger(crate, {1, 3, 6, 1, 1, 1}, 1);
        putText(crate, {1, 3, 6, 1, 2, 1}, c.description);
        rebuild(crate);
        ASSERT_EQ(crate.modules.size(), 1u);
        EXPECT_EQ(crate.modules[0].vendor, c.vendor);
        EXPECT_EQ(crate.modules[0].model, c.model);
        EXPECT_EQ(crate.modules[0].serialNumber, c.serial);
        EXPECT_EQ(crate.modules[0].firmware, c.firmware);
        EXPECT_EQ(crate.modules[0].flagHighVoltage, c.highVoltage);
    }
}

// Outputs of a slot end at the first row without an index object in a module-table crate;
// an RC88 crate counts such a row when it holds a status object, with its row number.
TEST(SnmpCrateStructure, OutputRowsByLayout)
{
    for (bool rc88 : {false, true}) {
        SCOPED_TRACE(rc88);
        cSnmpTesmarCrate crate(nullptr, nullptr);
        setDescription(crate, sysDescr);
        if (rc88) {
            crate.flagRC88Controller = true;
        } else {
            putInteger(crate, {1, 3, 5, 0}, 1);
            putInteger(crate, {1, 3, 6, 1, 1, 1}, 1);
        }
        putText(crate, {1, 3, 6, 1, 2, 1}, "TESMAR, TMV8008I, 8");
        for (unsigned row : {1u, 2u, 3u, 4u, 5u}) {
            if (row != 3)
                putInteger(crate, {1, 3, 2, 1, 1, row}, static_cast<int>(row));
            putInteger(crate, {1, 3, 2, 1, 4, row}, 0);
        }
        rebuild(crate);
        ASSERT_EQ(crate.modules.size(), 1u);
        EXPECT_EQ(crate.modules[0].slotNumber, 1u);
        const std::vector<unsigned> expected =
            rc88 ? std::vector<unsigned>{1, 2, 3, 4, 5} : std::vector<unsigned>{1, 2};
        EXPECT_EQ(crate.modules[0].outputIndices, expected);
    }
}

// Module counts and slots in the RC88 and old layouts; the old layout tells the kind from
// the first output's configured maximum terminal voltage.
TEST(SnmpCrateStructure, OldAndRc88Layouts)
{
    struct cCase
    {
        float maximum;
        bool high;
    };
    for (const cCase& c :
         {cCase{130.0f, false}, cCase{130.5f, true}, cCase{NAN, false}, cCase{INFINITY, false}}) {
        SCOPED_TRACE(c.maximum);
        cSnmpTesmarCrate crate(nullptr, nullptr);
        setDescription(crate, sysDescr);
        // Slots 2 and 4 occupied (first rows 101 and 301), detected by the old-layout test.
        for (unsigned row : {101u, 102u, 301u}) {
            putInteger(crate, {1, 3, 2, 1, 1, row}, static_cast<int>(row));
            putInteger(crate, {1, 3, 2, 1, 4, row}, 0);
        }
        putReal(crate, {1, 3, 2, 1, 22, 101}, c.maximum);
        rebuild(crate);
        EXPECT_TRUE(crate.flagOldController);
        ASSERT_EQ(crate.modules.size(), 2u);
        EXPECT_EQ(crate.modules[0].slotNumber, 2u);
        EXPECT_EQ(crate.modules[1].slotNumber, 4u);
        EXPECT_EQ(crate.modules[0].outputIndices, (std::vector<unsigned>{101, 102}));
        EXPECT_EQ(crate.modules[1].outputIndices, (std::vector<unsigned>{301}));
        EXPECT_EQ(crate.modules[0].flagHighVoltage, c.high);
        EXPECT_EQ(crate.modules[0].vendor, c.high ? "ruvex" : "TESMAR");
        EXPECT_EQ(crate.modules[0].model, c.high ? "HV module" : "TMV");
        EXPECT_FALSE(crate.modules[1].flagHighVoltage);
    }

    cSnmpTesmarCrate crate(nullptr, nullptr);
    setDescription(crate, sysDescr);
    crate.flagTestOldController = false;
    for (unsigned row : {3u, 7u})
        putText(crate, {1, 3, 6, 1, 2, row}, "TESMAR, TMV8008I, 8");
    putInteger(crate, {1, 3, 2, 1, 4, 601}, 0);
    putInteger(crate, {1, 3, 2, 1, 4, 602}, 0);
    rebuild(crate);
    EXPECT_TRUE(crate.flagRC88Controller);
    ASSERT_EQ(crate.modules.size(), 2u);
    EXPECT_EQ(crate.modules[0].slotNumber, 3u);
    EXPECT_TRUE(crate.modules[0].outputIndices.empty());
    EXPECT_EQ(crate.modules[1].slotNumber, 7u);
    EXPECT_EQ(crate.modules[1].outputIndices, (std::vector<unsigned>{601, 602}));
    EXPECT_EQ(crate.modules[1].model, "TMV8008I");
}

// The counting operations look at 64 slots or descriptions and 2000 status rows at most.
TEST(SnmpCrateStructure, CountingLimits)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    for (unsigned row = 1; row <= 70; ++row)
        putText(crate, {1, 3, 6, 1, 2, row}, "x");
    for (unsigned slot = 0; slot < 70; ++slot)
        putInteger(crate, {1, 3, 2, 1, 4, slot * 100 + 1}, 0);
    putInteger(crate, {1, 3, 2, 1, 4, 2000}, 0);
    putInteger(crate, {1, 3, 2, 1, 4, 2001}, 0);
    crate.completeSnmpTree();
    EXPECT_EQ(crate.getModuleNumberForRC88(), 64);
    EXPECT_EQ(crate.getModuleNumberForOldController(), 64);
    EXPECT_EQ(crate.getModuleOutputsForRC88(), 21);  // rows 1, 101, ..., 1901 and 2000
}

// A TMH supply: one module whose outputs are the rows of slot 1, named by their count.
TEST(SnmpCrateStructure, TmhSupplyNames)
{
    for (auto [count, name] : {std::pair{12u, "TQ512"}, std::pair{8u, "TQ508"},
                               std::pair{6u, "TQ506"}, std::pair{10u, "TQ512"}}) {
        cSnmpTesmarCrate crate(nullptr, nullptr);
        setDescription(crate, "TESMAR Crate (4192013, TMH 2.1.3636.0, TMH-BL 1.50)");
        crate.flagTmhController = true;
        for (unsigned row = 1; row <= count; ++row)
            cSnmpModule::createSnmpTreeTesmarTQ512Channel(row, crate.snmpTree);
        rebuild(crate);
        ASSERT_EQ(crate.modules.size(), 1u);
        EXPECT_EQ(crate.modules[0].model, name);
        EXPECT_EQ(crate.modules[0].slotNumber, 0u);
        EXPECT_EQ(crate.outputs.size(), count);
        EXPECT_EQ(crate.outputs.front().outputIndex, 1);
    }
}

// A crate reporting 0 modules still binds its own section; a module count beyond what can
// be searched makes no more than the searchable default records.
TEST(SnmpCrateStructure, ModuleCountsWithoutModules)
{
    qv3::cVcuCurveData owner;
    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate(&owner, &callBack);
    setDescription(crate, sysDescr);
    putInteger(crate, {1, 3, 5, 0}, 0);
    rebuild(crate);
    EXPECT_TRUE(crate.modules.empty());
    EXPECT_TRUE(crate.outputs.empty());
    ASSERT_NE(crate.crateSection, nullptr);
    EXPECT_EQ(variableNames(owner, crate.crateSection),
              (std::vector<std::string>{"Pterm", "Paux"}));
    EXPECT_EQ(qvtest::deviceMessages(callBack).size(), 1u);

    cSnmpTesmarCrate huge(nullptr, nullptr);
    setDescription(huge, sysDescr);
    putInteger(huge, {1, 3, 5, 0}, 2000000000);
    putInteger(huge, {1, 3, 6, 1, 1, 1}, 1);
    rebuild(huge);
    EXPECT_EQ(huge.modules.size(), 1000u);
    EXPECT_EQ(huge.modules[0].slotNumber, 1u);
    EXPECT_EQ(huge.modules[1].slotNumber, 0u);
}

// A rebuild over the same tree keeps every section and variable and the buffered values of
// modules and crate; module variables get one more gap, the crate curves none.
TEST(SnmpCrateStructure, RebuildKeepsHistory)
{
    qv3::cVcuCurveData owner;
    cSnmpTesmarCrate crate(&owner, nullptr);
    qvtest::cTestClock clock;
    clock.attach(crate);
    buildModuleTableCrate(crate, {{false, 1, 1}, {true, 2, 1}});
    rebuild(crate);
    cQvWpDataSection* low = crate.modules[0].section;
    cQvWpDataSection* high = crate.modules[1].section;
    cQvWpDataSection* crateSection = crate.crateSection;
    const std::vector<std::string> lowNames = variableNames(owner, low);
    low->lockAndPushData(1, 5.0, 1.5);
    crateSection->lockAndPushData(0, 5.0, 42.0);
    const unsigned structure = crate.structureUpdateIndex;

    clock.advance(10000);
    rebuild(crate);
    EXPECT_EQ(crate.structureUpdateIndex, structure + 1);
    EXPECT_EQ(crate.modules[0].section, low);
    EXPECT_EQ(crate.modules[1].section, high);
    EXPECT_EQ(crate.crateSection, crateSection);
    EXPECT_EQ(variableNames(owner, low), lowNames);
    const std::vector<double> kept = yValues(owner, low, 1);
    ASSERT_EQ(kept.size(), 5u);  // gap, the pushed point, gap
    EXPECT_EQ(kept[2], 1.5);
    EXPECT_TRUE(std::isnan(kept[3]) && std::isnan(kept[4]));
    EXPECT_EQ(yValues(owner, low, 0).size(), 5u);
    EXPECT_EQ(yValues(owner, crateSection, 0).size(), 3u);  // first gap and the point
    EXPECT_EQ(yValues(owner, crateSection, 0)[2], 42.0);
    EXPECT_EQ(crate.outputs[0].curves[0].variableIndex, 1);
}

// Section names another device already uses get the crate's address and port; sections
// the crate bound itself are found again.
TEST(SnmpCrateStructure, SectionNamesOfOtherDevices)
{
    qv3::cVcuCurveData owner;
    cQvWpDataSection* foreignModule = owner.plugin.lockAndFindOrPushSection("TMV8008I - slot 1");
    cQvWpDataSection* foreignCrate = owner.plugin.lockAndFindOrPushSection(sysDescr);
    cSnmpTesmarCrate crate(&owner, nullptr);
    crate.ipAddress = qv3::cIpAddress("127.0.0.1");
    crate.port = 1161;
    crate.community = "secret";
    buildModuleTableCrate(crate, {{false, 1, 1}});
    rebuild(crate);
    ASSERT_NE(crate.modules[0].section, nullptr);
    EXPECT_NE(crate.modules[0].section, foreignModule);
    EXPECT_EQ(crate.modules[0].section->name, "TMV8008I - slot 1 - 127.0.0.1:1161");
    EXPECT_NE(crate.crateSection, foreignCrate);
    EXPECT_EQ(crate.crateSection->name, std::string(sysDescr) + " - 127.0.0.1:1161");
    EXPECT_TRUE(variableNames(owner, foreignModule).empty());

    cQvWpDataSection* own = crate.modules[0].section;
    rebuild(crate);
    EXPECT_EQ(crate.modules[0].section, own);

    // A second crate of the same kind elsewhere gets sections of its own.
    cSnmpTesmarCrate second(&owner, nullptr);
    second.ipAddress = qv3::cIpAddress("127.0.0.2");
    second.port = 161;
    buildModuleTableCrate(second, {{false, 1, 1}});
    rebuild(second);
    EXPECT_EQ(second.modules[0].section->name, "TMV8008I - slot 1 - 127.0.0.2:161");
    EXPECT_NE(second.modules[0].section, own);
}

// Without a live-data owner nothing is bound, while modules, outputs and counters are.
TEST(SnmpCrateStructure, WithoutLiveData)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildModuleTableCrate(crate, {{true, 1, 2}});
    rebuild(crate);
    ASSERT_EQ(crate.modules.size(), 1u);
    EXPECT_EQ(crate.modules[0].section, nullptr);
    EXPECT_TRUE(crate.modules[0].curves.empty());
    ASSERT_EQ(crate.outputs.size(), 2u);
    EXPECT_TRUE(crate.outputs[0].curves.empty());
    EXPECT_EQ(crate.crateSection, nullptr);
}

// Look-ups between output index, module position and slot.
TEST(SnmpCrateStructure, LookUps)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildModuleTableCrate(crate, {{false, 1, 2}, {true, 3, 3}});
    rebuild(crate);
    ASSERT_EQ(crate.modules.size(), 2u);
    EXPECT_EQ(crate.findModuleIndexForOutput(2), 0);
    EXPECT_EQ(crate.findModuleIndexForOutput(203), 1);
    EXPECT_EQ(crate.findModuleIndexForOutput(3), -1);
    EXPECT_EQ(crate.findOutputIndexInModule(203), 2);
    EXPECT_EQ(crate.findOutputIndexInModule(201), 0);
    EXPECT_EQ(crate.findOutputIndexInModule(99), -1);
    EXPECT_EQ(crate.findSlotId(1), 3);
    EXPECT_EQ(crate.findSlotId(2), -1);
    ASSERT_NE(crate.findChannelFromChannelIndex(202), nullptr);
    EXPECT_EQ(crate.findChannelFromChannelIndex(202)->modulePosition, 1);
    EXPECT_EQ(crate.findChannelFromChannelIndex(4), nullptr);
    const cSnmpTesmarCrate& constant = crate;
    EXPECT_EQ(constant.findChannelFromChannelIndex(1), &crate.outputs[0]);
}

}  // namespace snmp_crate_structure_test
