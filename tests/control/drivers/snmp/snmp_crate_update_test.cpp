// The SNMP crate's update cycle in process: the update plan by state and layout, answers
// and their reactions, full reads requested and restarted, layout detection from failed
// entries and the firmware, connection errors and the stop of reading.
#include <gtest/gtest.h>

#include <map>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_update_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpModule;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
using qvtest::cSnmpAnswer;
namespace dp = qv3::deviceProperty;

namespace
{

const std::string base = ".1.3.6.1.4.1.88213";

struct cEntry
{
    std::string oid;
    unsigned count;
    bool operator==(const cEntry& other) const { return oid == other.oid && count == other.count; }
};

// The plan entries 0 to 42 in the crate's present state (normal mode).
std::vector<cEntry> plan(cSnmpTesmarCrate& crate)
{
    std::vector<cEntry> entries;
    for (unsigned index = 0; index < 43; ++index) {
        unsigned at = index;
        unsigned count = 99;
        std::string oid = "unchanged";
        EXPECT_TRUE(crate.deviceVirtualGetUpdateInformationSnmp(false, at, count, oid));
        EXPECT_EQ(at, index);
        entries.push_back({oid, count});
    }
    return entries;
}

// Indices whose entry is empty.
std::vector<unsigned> emptyEntries(const std::vector<cEntry>& entries)
{
    std::vector<unsigned> indices;
    for (unsigned i = 0; i < entries.size(); ++i) {
        if (entries[i].oid.empty())
            indices.push_back(i);
    }
    return indices;
}

void putInteger(cSnmpTesmarCrate& crate, std::vector<unsigned> oid, int value)
{
    crate.snmpTree.insert(dp::type_integer_value, oid, value);
}

void putDescription(cSnmpTesmarCrate& crate, const std::string& text)
{
    cDeviceProperty description(dp::type_system_description, text);
    bool created = false;
    bool changed = false;
    crate.systemTree.insert(0, {1, 0}, description, created, changed);
}

// A crate in normal mode: one low-voltage module of two outputs in slot 1 and one
// high-voltage module of one output in slot 2, the crate on.
void buildNormalCrate(cSnmpTesmarCrate& crate)
{
    putInteger(crate, {1, 1, 1, 0}, 1);
    putInteger(crate, {1, 3, 1, 0}, 3);
    putInteger(crate, {1, 3, 5, 0}, 2);
    cSnmpModule::createSnmpTreeTesmarTMV8008(1, crate.snmpTree, false);
    cSnmpModule::createSnmpTreeRuvexQ17V4(2, crate.snmpTree, false);
    cSnmpModule::createSnmpTreeTesmarTMV8008Channel(1, crate.snmpTree);
    cSnmpModule::createSnmpTreeTesmarTMV8008Channel(2, crate.snmpTree);
    cSnmpModule::createSnmpTreeRuvexQ17V4Channel(101, crate.snmpTree);
    qv3::cQvScopedLock lock(crate.deviceMutex);
    crate.completeSnmpTree();
    crate.computeStructureFromTree();
    crate.computeCrateStatus();
    crate.updateState = 2;
    crate.flagConnected = true;
}

}  // namespace

// The first plan call of a new crate answers entry 0 whatever index it is given.
TEST(SnmpCrateUpdate, FirstPlanCallStartsAFullRead)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    unsigned index = 17;
    unsigned count = 5;
    std::string oid;
    EXPECT_TRUE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    EXPECT_EQ(oid, ".1.3.6.1.4.1.88213.1.1");
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(crate.updateState, 1u);
    EXPECT_FALSE(crate.checkUpdateStatusIsInNormalMode());
}

// The whole plan of a crate with 8 outputs and 2 modules, and the entries each layout and
// state leaves empty; entry 40 reads the whole system group while the description is
// unknown.
TEST(SnmpCrateUpdate, PlanByLayout)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    putDescription(crate, "TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )");
    crate.updateState = 2;
    crate.flagCrateOn = true;
    crate.numberOfOutputs = 8;
    crate.numberOfModules = 2;
    crate.flagTestRC88Controller = false;
    crate.flagTestOldController = false;
    const std::vector<std::string> relative = {".1.1",
                                               ".1.3.1.0",
                                               ".1.6.2.0",
                                               ".1.3.4.1.9",
                                               ".1.7.6.0",
                                               ".1.3.5.0",
                                               ".1.3.6.1",
                                               ".1.3.2.1.1",
                                               ".1.3.2.1.3",
                                               ".1.3.2.1.4",
                                               ".1.3.2.1.6",
                                               ".1.3.2.1.5",
                                               ".1.3.2.1.7",
                                               ".1.3.2.1.8",
                                               ".1.6.5.1.3",
                                               ".1.6.5.1.4",
                                               ".1.3.2.1.9",
                                               ".1.3.2.1.10",
                                               ".1.3.2.1.12",
                                               ".1.3.2.1.15",
                                               ".1.3.2.1.22",
                                               ".1.3.2.1.21",
                                               ".1.3.2.1.23",
                                               ".1.3.2.1.18",
                                               ".1.3.2.1.19",
                                               ".1.3.2.1.27",
                                               ".1.3.2.1.16",
                                               ".1.3.2.1.17",
                                               ".1.3.2.1.24",
                                               "",
                                               "",
                                               "",
                                               ".1.3.6.1.4",
                                               ".1.3.6.1.5",
                                               ".1.3.6.1.6",
                                               ".1.3.6.1.7",
                                               ".1.3.2.1.13",
                                               ".1.3.2.1.14",
                                               ".1.6.3.0",
                                               ".1.3.2.1.37",
                                               "",
                                               ".1.5.1.12.0",
                                               ".1.5.1.11.0"};
    const std::map<unsigned, unsigned> counts = {{0, 3},  {3, 3},  {6, 32}, {14, 8}, {15, 8},
                                                 {32, 2}, {33, 2}, {34, 2}, {35, 2}};
    std::vector<cEntry> expected;
    for (unsigned i = 0; i < 43; ++i) {
        unsigned count = 0;
        if (counts.count(i))
            count = counts.at(i);
        else if (relative[i].rfind(".1.3.2.1.", 0) == 0)
            count = 8;
        expected.push_back({relative[i].empty() ? "" : base + relative[i], count});
    }
    expected[40] = {".1.3.6.1.2.1.1.3.0", 0};
    EXPECT_EQ(plan(crate), expected);

    struct cCase
    {
        const char* name;
        unsigned outputs, modules;
        bool on, tmh, rc88, old, testRc88;
        std::vector<unsigned> empty;
        std::map<unsigned, unsigned> counts;
    };
    const cCase cases[] = {
        {"no outputs",
         0,
         2,
         true,
         false,
         false,
         false,
         false,
         {7,  8,  9,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21,
          22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 36, 37, 39},
         {{6, 32}}},
        {"RC88 with 10 outputs",
         10,
         0,
         true,
         false,
         true,
         false,
         true,
         {1, 5, 7, 8, 29, 30, 31, 32, 33, 34, 35},
         {{9, 42}, {6, 16}, {10, 10}}},
        {"RC88 without outputs",
         0,
         0,
         true,
         false,
         true,
         false,
         true,
         {1,  5,  7,  8,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23,
          24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39},
         {{9, 32}}},
        {"TMH",
         12,
         1,
         true,
         true,
         false,
         false,
         false,
         {4, 5, 6, 14, 15, 25, 39},
         {{29, 12}, {30, 12}, {31, 12}, {32, 1}}},
        {"crate off", 8, 2, false, false, false, false, false, {6, 29, 30, 31}, {}},
        {"on without modules, RC88 test armed",
         8,
         0,
         true,
         false,
         false,
         false,
         true,
         {29, 30, 31, 32, 33, 34, 35},
         {{6, 16}}},
        {"old controller",
         8,
         2,
         true,
         false,
         false,
         true,
         false,
         {5, 6, 14, 15, 29, 30, 31, 32, 33, 34, 35, 39},
         {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        crate.numberOfOutputs = c.outputs;
        crate.numberOfModules = c.modules;
        crate.flagCrateOn = c.on;
        crate.flagTmhController = c.tmh;
        crate.flagRC88Controller = c.rc88;
        crate.flagOldController = c.old;
        crate.flagTestRC88Controller = c.testRc88;
        const std::vector<cEntry> entries = plan(crate);
        EXPECT_EQ(emptyEntries(entries), c.empty);
        for (const auto& [index, count] : c.counts)
            EXPECT_EQ(entries[index].count, count) << index;
        EXPECT_EQ(entries[40].oid, ".1.3.6.1.2.1.1.3.0");
    }

    // A crate whose first answers came late or in part does not know its description yet.
    crate.systemTree.children.clear();
    EXPECT_EQ(plan(crate)[40], (cEntry{".1.3.6.1.2.1.1", 7}));
}

// Past the last entry: a full read ends (structure built, both counters raised, normal
// mode by the crate's switch); a normal pass just ends.
TEST(SnmpCrateUpdate, EndOfPass)
{
    for (int on : {1, 0}) {
        cSnmpTesmarCrate crate(nullptr, nullptr);
        putInteger(crate, {1, 1, 1, 0}, on);
        crate.updateState = 1;
        const unsigned structure = crate.structureUpdateIndex;
        const unsigned values = crate.crateValueUpdateIndex;
        unsigned index = 43;
        unsigned count = 7;
        std::string oid = "x";
        EXPECT_FALSE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
        EXPECT_EQ(index, 0u);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(crate.updateState, on ? 2u : 3u);
        EXPECT_TRUE(crate.checkUpdateStatusIsInNormalMode());
        // One raise for the end of the read, one by the rebuild of the structure.
        EXPECT_EQ(crate.structureUpdateIndex, structure + 2);
        EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);
        EXPECT_EQ(crate.flagCrateOn, on == 1);

        index = 43;
        EXPECT_FALSE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
        EXPECT_EQ(index, 0u);
        EXPECT_EQ(crate.updateState, on ? 2u : 3u);
        EXPECT_EQ(crate.structureUpdateIndex, structure + 2);
    }
}

// A changed output count asks for a full read, which the next plan call of the same pass
// starts from entry 0; a pass restarts at most once.
TEST(SnmpCrateUpdate, FullReadRequestedAndRestartedOnce)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildNormalCrate(crate);
    cSnmpAnswer same;
    same.integer(".1.3.1.0", 3);
    EXPECT_TRUE(qvtest::storeAnswer(crate, same));
    EXPECT_EQ(crate.updateState, 2u);

    cSnmpAnswer changed;
    changed.integer(".1.3.1.0", 4);
    EXPECT_TRUE(qvtest::storeAnswer(crate, changed));
    EXPECT_EQ(crate.updateState, 4u);
    unsigned index = 17;
    unsigned count = 0;
    std::string oid;
    EXPECT_TRUE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(oid, base + ".1.1");
    EXPECT_EQ(crate.updateState, 5u);

    // A second request within the same pass ends the pass instead; the next pass starts
    // with the full read.
    crate.updateState = 4;
    index = 9;
    EXPECT_FALSE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(crate.updateState, 4u);
    index = 0;
    EXPECT_TRUE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    EXPECT_EQ(oid, base + ".1.1");
    EXPECT_EQ(crate.updateState, 5u);
    // That start does not count as a restart: one restart is still allowed.
    crate.updateState = 4;
    index = 12;
    EXPECT_TRUE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    EXPECT_EQ(crate.updateState, 5u);

    // The main switch and the module count ask for a full read as well, in normal mode.
    for (auto [object, value] : {std::pair{".1.1.1.0", 0}, std::pair{".1.3.5.0", 5}}) {
        cSnmpTesmarCrate other(nullptr, nullptr);
        buildNormalCrate(other);
        cSnmpAnswer answer;
        answer.integer(object, value);
        EXPECT_TRUE(qvtest::storeAnswer(other, answer));
        EXPECT_EQ(other.updateState, 4u) << object;
    }
}

// An RC88 crate whose answers bring new output rows counts its outputs again at once and,
// when the count changed, asks for a full read.
TEST(SnmpCrateUpdate, Rc88RecountOfOutputs)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    crate.flagRC88Controller = true;
    crate.flagTestOldController = false;
    cDeviceProperty description(dp::type_text_value, "TESMAR, TMV8008I, 8");
    bool created = false;
    bool changed = false;
    crate.snmpTree.insert(0, {1, 3, 6, 1, 2, 1}, description, created, changed);
    putInteger(crate, {1, 1, 1, 0}, 1);
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.completeSnmpTree();
        crate.computeStructureFromTree();
    }
    crate.updateState = 2;
    EXPECT_TRUE(crate.outputs.empty());
    cSnmpAnswer answer;
    answer.bytes(".1.3.2.1.4.1", {0x80, 0x00}).bytes(".1.3.2.1.4.2", {0x00, 0x00});
    EXPECT_TRUE(qvtest::storeAnswer(crate, answer));
    ASSERT_EQ(crate.outputs.size(), 2u);
    EXPECT_EQ(crate.modules[0].outputIndices, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(crate.updateState, 4u);
    EXPECT_EQ(crate.outputs[0].status, dp::status_switched_on);

    // The same rows again: typed nodes, no recount, no new request.
    crate.updateState = 2;
    cSnmpAnswer again;
    again.bytes(".1.3.2.1.4.1", {0x80, 0x00}).bytes(".1.3.2.1.4.2", {0x00, 0x00});
    EXPECT_TRUE(qvtest::storeAnswer(crate, again));
    EXPECT_EQ(crate.updateState, 2u);
}

// Output status words arriving by answer: the states, one message per change, the status
// read flag, and power and curves with the switches that follow.
TEST(SnmpCrateUpdate, StatusAndSwitchAnswers)
{
    qv3::cVcuCurveData owner;
    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate(&owner, &callBack);
    qvtest::cTestClock clock;
    clock.attach(crate);
    buildNormalCrate(crate);
    callBack.take();

    cSnmpAnswer on;
    on.bytes(".1.3.2.1.4.1", {0x80, 0x00});
    EXPECT_TRUE(qvtest::storeAnswer(crate, on));
    EXPECT_EQ(crate.outputs[0].status, dp::status_switched_on);
    EXPECT_TRUE(crate.flagOutputStatusRead);
    EXPECT_EQ(qvtest::deviceMessages(callBack),
              (std::vector<std::string>{"237 m0 c1 s1: Status changed to \"Switched On\".",
                                        "236 m0 s1: Module status changed to \"Switched On\"."}));

    cSnmpAnswer ramping;
    ramping.bytes(".1.3.2.1.4.1", {0x80, 0x10});
    EXPECT_TRUE(qvtest::storeAnswer(crate, ramping));
    EXPECT_EQ(crate.outputs[0].status, dp::status_ramping_up);
    EXPECT_EQ(qvtest::deviceMessages(callBack),
              (std::vector<std::string>{"237 m0 c1 s1: Status changed to \"Ramping Up\".",
                                        "236 m0 s1: Module status changed to \"Ramping Up\"."}));

    // The switch column completes the cycle: powers computed, curves pushed.
    crate.flagCycleIsComplete = false;
    cSnmpAnswer switches;
    switches.integer(".1.3.2.1.9.1", 1).integer(".1.3.2.1.9.2", 0);
    EXPECT_TRUE(qvtest::storeAnswer(crate, switches));
    EXPECT_FALSE(crate.flagOutputStatusRead);
    EXPECT_TRUE(crate.flagCycleIsComplete);
    EXPECT_DOUBLE_EQ(crate.outputs[0].terminalPower, double(0.33f) * double(0.00003f));
    // Switches again without a status in between: nothing more.
    crate.flagCycleIsComplete = false;
    cSnmpAnswer more;
    more.integer(".1.3.2.1.9.1", 1);
    EXPECT_TRUE(qvtest::storeAnswer(crate, more));
    EXPECT_FALSE(crate.flagCycleIsComplete);
}

// The crate-value counter tells the pages to fetch and redraw: it moves when a value they
// show changed. The current of a switched-off low-voltage output is set back to 0 after
// every answer, so a reading that jitters around it moves nothing; a set value or the
// current of a high-voltage output does.
TEST(SnmpCrateUpdate, ValueCounterFollowsShownValues)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildNormalCrate(crate);
    ASSERT_GE(crate.outputs.size(), 3u);
    ASSERT_FALSE(crate.outputs[0].flagHighVoltage);
    ASSERT_FALSE(crate.outputs[0].flagOn);
    ASSERT_TRUE(crate.outputs[2].flagHighVoltage);
    struct cCase
    {
        const char* what;
        const char* oid;
        float value;
        bool moves;
    };
    const cCase cases[] = {
        // The built crate's reading becomes 0: a change the pages see.
        {"current of the switched-off output", ".1.3.2.1.7.1", 0.25f, true},
        {"its current jitters", ".1.3.2.1.7.1", 0.5f, false},
        {"its terminal voltage", ".1.3.2.1.6.1", 0.33f, false},
        {"its set voltage", ".1.3.2.1.10.1", 4.5f, true},
        {"the same set voltage", ".1.3.2.1.10.1", 4.5f, false},
        {"current of the high-voltage output", ".1.3.2.1.7.101", 1e-3f, true},
        {"the same current", ".1.3.2.1.7.101", 1e-3f, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cSnmpAnswer answer;
        answer.real(c.oid, c.value);
        const unsigned before = crate.crateValueUpdateIndex;
        EXPECT_TRUE(qvtest::storeAnswer(crate, answer));
        EXPECT_EQ(crate.crateValueUpdateIndex != before, c.moves);
    }
    const qv3::cSnmpTree* current = crate.snmpTree.reach({1, 3, 2, 1, 7, 1});
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->property.doubleValue, 0.0) << "shown as 0";
}

// Answers: counts and the last identifier whatever was stored; bindings outside both
// prefixes or without a conversion fail the answer while the others are stored; untyped
// objects are typed by completing the tree.
TEST(SnmpCrateUpdate, StoringAnswers)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    cSnmpAnswer answer;
    answer.integer(".1.3.1.0", 12).text(".1.3.6.1.2.1.1.5.0", "crate1").integer(".1.3.6.1.9.9", 1);
    unsigned taken = 0;
    std::string nextOid;
    const unsigned values = crate.crateValueUpdateIndex;
    EXPECT_FALSE(crate.deviceVirtualWriteSnmpData(answer.get(), taken, nextOid));
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(nextOid, ".1.3.6.1.9.9");
    EXPECT_TRUE(crate.flagConnected);
    cDeviceProperty outputs;
    ASSERT_TRUE(crate.snmpTree.find(dp::type_number_of_outputs, outputs));
    EXPECT_EQ(outputs.integerValue, 12);
    cDeviceProperty name;
    ASSERT_TRUE(crate.systemTree.find(dp::type_system_name, name));
    EXPECT_EQ(name.valueText, "crate1");
    EXPECT_GT(crate.crateValueUpdateIndex, values);

    cSnmpAnswer nothing;
    nothing.null(".1.3.2.1.9.1");
    EXPECT_FALSE(crate.deviceVirtualWriteSnmpData(nothing.get(), taken, nextOid));
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(nextOid, ".1.3.6.1.4.1.88213.1.3.2.1.9.1");

    EXPECT_TRUE(crate.deviceVirtualWriteSnmpData(nullptr, taken, nextOid));
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(nextOid, "");
}

// Layout detection: failed entries turn the armed test into its layout; the firmware test
// keeps one of the two tests.
TEST(SnmpCrateUpdate, LayoutDetection)
{
    struct cFailure
    {
        bool testRc88, testOld;
        unsigned entry;
        bool rc88, old, testRc88After, testOldAfter;
    };
    const cFailure failures[] = {
        {true, true, 7, true, false, true, false},     {true, true, 1, true, false, true, false},
        {true, false, 5, true, false, true, false},    {true, true, 5, false, false, true, true},
        {false, true, 6, false, true, false, true},    {true, true, 6, false, true, false, true},
        {false, true, 5, false, true, false, true},    {true, true, 3, false, false, true, true},
        {false, false, 7, false, false, false, false},
    };
    for (const cFailure& f : failures) {
        SCOPED_TRACE(testing::Message() << f.testRc88 << f.testOld << " entry " << f.entry);
        cSnmpTesmarCrate crate(nullptr, nullptr);
        crate.flagTestRC88Controller = f.testRc88;
        crate.flagTestOldController = f.testOld;
        crate.deviceVirtualGetUpdateInformationFailedSnmp(f.entry, "");
        EXPECT_EQ(crate.flagRC88Controller, f.rc88);
        EXPECT_EQ(crate.flagOldController, f.old);
        EXPECT_EQ(crate.flagTestRC88Controller, f.testRc88After);
        EXPECT_EQ(crate.flagTestOldController, f.testOldAfter);
    }

    struct cFirmware
    {
        const char* description;
        bool testOld, testRc88;
    };
    const cFirmware firmwares[] = {
        {"TESMAR TMC (4492029, TMC 2.1.1496.0, TMCslave 1.06, TMC-BL 1.50 )", true, false},
        {"tesmar tmc (4492029, TMC 2.1.1496.0, x, y)", true, false},
        {"TESMAR TMC (4492029, TMC 2.1.1497.0, TMCslave 1.06, TMC-BL 1.50 )", false, true},
        {"TESMAR TMC (4492029, TMC 3.0.0.0, TMCslave 1.06, TMC-BL 1.50 )", false, true},
        {"TESMAR TMC (4492029, TMC 2.1.1496, TMCslave 1.06, TMC-BL 1.50 )", false, true},
        {"TESMAR Crate (4492029, TMX 2.1.1496.0, TMCslave 1.06, TMC-BL 1.50 )", false, true},
        {"TESMAR TMC (4492029, TMC2.1.1496.0, TMCslave 1.06, TMC-BL 1.50 )", false, true},
    };
    for (const cFirmware& f : firmwares) {
        SCOPED_TRACE(f.description);
        cSnmpTesmarCrate crate(nullptr, nullptr);
        cSnmpAnswer answer;
        answer.text(".1.3.6.1.2.1.1.1.0", f.description);
        static_cast<void>(qvtest::storeAnswer(crate, answer));
        EXPECT_EQ(crate.flagTestOldController, f.testOld);
        EXPECT_EQ(crate.flagTestRC88Controller, f.testRc88);
        // The test runs once: a later change of the description changes nothing.
        cSnmpAnswer later;
        later.text(".1.3.6.1.2.1.1.1.0",
                   "TESMAR TMC (4492029, TMC 2.1.1496.0, TMCslave 1.06, TMC-BL 1.50 )");
        static_cast<void>(qvtest::storeAnswer(crate, later));
        EXPECT_EQ(crate.flagTestOldController, f.testOld);
        EXPECT_EQ(crate.flagTestRC88Controller, f.testRc88);
    }
}

// A connection error: state 6, the has-answered flag cleared and the crate-value counter
// raised once; the next pass is a full read.
TEST(SnmpCrateUpdate, ConnectionError)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildNormalCrate(crate);
    const unsigned values = crate.crateValueUpdateIndex;
    crate.deviceVirtualConnectionError();
    EXPECT_EQ(crate.updateState, 6u);
    EXPECT_FALSE(crate.flagConnected);
    EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);
    crate.deviceVirtualConnectionError();
    EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);
    unsigned index = 0;
    unsigned count = 0;
    std::string oid;
    EXPECT_TRUE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    EXPECT_EQ(crate.updateState, 7u);
}

// A crate switched off drops every stored object; the next read brings them back.
TEST(SnmpCrateUpdate, CrateSwitchedOffDropsItsObjects)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildNormalCrate(crate);
    ASSERT_TRUE(crate.flagCrateOn);
    cSnmpAnswer off;
    off.integer(".1.1.1.0", 0);
    EXPECT_TRUE(qvtest::storeAnswer(crate, off));
    EXPECT_FALSE(crate.flagCrateOn);
    EXPECT_TRUE(crate.snmpTree.children.empty());
    EXPECT_EQ(crate.updateState, 4u);
    EXPECT_EQ(crate.deviceStatus, dp::status_switched_off);
}

// After the stop the plan is over at once, and an answer stores nothing and releases the
// live data.
TEST(SnmpCrateUpdate, StopReading)
{
    qv3::cVcuCurveData owner;
    cSnmpTesmarCrate crate(&owner, nullptr);
    buildNormalCrate(crate);
    qv3::cQvWpDataSection* moduleSection = crate.modules[0].section;
    qv3::cQvWpDataSection* crateSection = crate.crateSection;
    ASSERT_NE(moduleSection, nullptr);
    EXPECT_TRUE(crate.deviceVirtualStopReadingOfData());
    unsigned index = 3;
    unsigned count = 0;
    std::string oid;
    EXPECT_FALSE(crate.deviceVirtualGetUpdateInformationSnmp(false, index, count, oid));
    cSnmpAnswer answer;
    answer.integer(".1.3.1.0", 9);
    EXPECT_FALSE(qvtest::storeAnswer(crate, answer));
    cDeviceProperty outputs;
    ASSERT_TRUE(crate.snmpTree.find(dp::type_number_of_outputs, outputs));
    EXPECT_EQ(outputs.integerValue, 3);
    EXPECT_TRUE(moduleSection->flagClosed);
    EXPECT_TRUE(crateSection->flagClosed);
    EXPECT_EQ(crate.modules[0].section, nullptr);
    EXPECT_EQ(crate.crateSection, nullptr);
    EXPECT_EQ(crate.outputs[0].curves[0].section, nullptr);
    EXPECT_EQ(crate.curveData, nullptr);
}

// A crate destroyed without a stop closes its sections, so none stays in the live file.
TEST(SnmpCrateUpdate, DestroyedCrateClosesItsSections)
{
    qv3::cVcuCurveData owner;
    qv3::cQvWpDataSection* moduleSection = nullptr;
    qv3::cQvWpDataSection* crateSection = nullptr;
    {
        cSnmpTesmarCrate crate(&owner, nullptr);
        buildNormalCrate(crate);
        moduleSection = crate.modules[1].section;
        crateSection = crate.crateSection;
    }
    EXPECT_TRUE(moduleSection->flagClosed);
    EXPECT_TRUE(crateSection->flagClosed);
}

}  // namespace snmp_crate_update_test
