// Status decoding of the SNMP crate: output, module and crate words into states and
// texts, change messages, row names and status rows, summary flags and software emergency
// off.
#include <gtest/gtest.h>

#include <initializer_list>

#include "base/threads/qv_scoped_lock.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_status_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpDevice;
using qv3::cSnmpModule;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
namespace dp = qv3::deviceProperty;

namespace
{

// A status word with the crate's bits n set (bit 0 the most significant bit of the first
// octet).
unsigned word(const std::vector<unsigned>& bits)
{
    unsigned value = 0;
    for (unsigned n : bits)
        cSnmpDevice::setBit(value, n);
    return value;
}

// Stores a bit string at `oid` as the answer's octets give it.
void putBits(cSnmpTesmarCrate& crate, std::vector<unsigned> oid, unsigned value)
{
    cDeviceProperty property(dp::type_bit_string_value);
    property.dataType = dp::data_text;
    property.integerValue = value;
    bool created = false;
    bool changed = false;
    crate.snmpTree.insert(0, oid, property, created, changed);
}

void putInteger(cSnmpTesmarCrate& crate, std::vector<unsigned> oid, int value)
{
    crate.snmpTree.insert(dp::type_integer_value, oid, value);
}

// A crate with a low-voltage module in slot 1 (outputs 1 to 3) and a high-voltage module
// in slot 2 (outputs 101, 102), structure built.
void buildCrate(cSnmpTesmarCrate& crate)
{
    putInteger(crate, {1, 3, 5, 0}, 2);
    cSnmpModule::createSnmpTreeTesmarTMV8008(1, crate.snmpTree, false);
    cSnmpModule::createSnmpTreeRuvexQ17V4(2, crate.snmpTree, false);
    for (unsigned row : {1u, 2u, 3u})
        cSnmpModule::createSnmpTreeTesmarTMV8008Channel(row, crate.snmpTree);
    for (unsigned row : {101u, 102u})
        cSnmpModule::createSnmpTreeRuvexQ17V4Channel(row, crate.snmpTree);
    qv3::cQvScopedLock lock(crate.deviceMutex);
    crate.completeSnmpTree();
    crate.computeStructureFromTree();
}

void setOutputWord(cSnmpTesmarCrate& crate, unsigned row, unsigned value)
{
    putBits(crate, {1, 3, 2, 1, 4, row}, value);
    crate.completeSnmpTree();
}

}  // namespace

// The output word: the last row that holds names the state; voltage class and the
// software emergency flag change single rows.
TEST(SnmpCrateStatus, OutputWords)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    struct cCase
    {
        std::vector<unsigned> bits;
        bool high, emergency;
        int state;
        const char* text;
    };
    const cCase cases[] = {
        {{0}, false, false, 3, "Switched On"},
        {{}, false, false, 2, "Switched Off"},
        {{0, 16}, false, false, 22, "Constant Voltage Mode"},
        {{0, 16, 11}, false, false, 4, "Ramping Up"},
        {{16}, false, false, 22, "Constant Voltage Mode"},
        {{0, 12}, false, false, 5, "Ramping Down"},
        {{0, 10}, true, false, 21, "Constant Current Mode"},
        {{0, 10}, false, false, 21, "Constant Current Mode"},
        {{4, 1}, false, false, 6, "External Inhibit Detected"},
        {{4}, true, false, 6, "Voltage Limit Exceeded"},
        {{4}, false, false, 6, "Max Terminal Voltage Exceeded"},
        {{5}, true, false, 6, "Current Trip Occurred"},
        {{5}, false, false, 6, "Max Current Exceeded"},
        {{0, 9}, false, false, 6, "Timeout Occurred"},
        {{2}, false, false, 6, "Sense Voltage Below Minimum"},
        {{3, 2}, false, false, 6, "Max Sense Voltage Exceeded"},
        {{6}, false, false, 6, "Maximum Temperature Exceeded"},
        {{7}, false, false, 6, "Maximum Load Power Exceeded"},
        {{18}, false, false, 6, "Vbound Exceeded"},
        {{19, 18}, false, false, 6, "Current Limit Exceeded"},
        {{}, false, true, 6, "Emergency Off"},
        {{0, 1}, false, true, 6, "Emergency Off"},
        {{}, true, true, 2, "Switched Off"},
        {{14}, true, false, 6, "Emergency Off"},
        {{14}, false, false, 2, "Switched Off"},
        {{0, 20, 31}, false, false, 3, "Switched On"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "word " << std::hex << word(c.bits) << " high " << c.high
                                        << " emergency " << c.emergency);
        std::string text;
        EXPECT_EQ(crate.convertToChannelStatus(word(c.bits), text, c.high, c.emergency), c.state);
        EXPECT_EQ(text, c.text);
    }
    // The property forms: a value that is no integer is "Undefined".
    cDeviceProperty property{dp::property_type(212)};
    property.dataType = dp::data_bit_string;
    property.integerValue = word({0, 11});
    EXPECT_EQ(crate.convertToChannelStatus(property), 4);
    EXPECT_EQ(crate.convertToChannelStatusString(property), "Ramping Up");
    property.dataType = dp::data_text;
    std::string text;
    EXPECT_EQ(crate.convertToChannelStatus(property, text), 0);
    EXPECT_EQ(text, "Undefined");
}

// High-voltage module words: good bits whose absence is the fault, event bits, last row
// wins.
TEST(SnmpCrateStatus, HighVoltageModuleWords)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    struct cCase
    {
        std::vector<unsigned> status, event;
        int state;
        const char* text;
    };
    const cCase cases[] = {
        {{8, 10, 12, 13, 14}, {}, 8, "Ok"},
        {{8, 10, 12, 13}, {}, 15, "Temperature High"},
        {{2}, {}, 6, "Sum Error"},
        {{8, 10, 12, 13, 14}, {10}, 17, "Safety Loop Open"},
        {{8, 12, 13, 14}, {}, 17, "Safety Loop Open"},
        {{8, 10, 12, 13, 14, 3}, {}, 3, "High Voltage On"},
        {{8, 10, 12, 13, 14, 2}, {}, 31, "Live Insertion"},
        {{8, 10, 12, 13, 14, 6}, {}, 18, "Input Error"},
        {{8, 10, 12, 13, 14}, {0}, 16, "Power Supply Failure"},
        {{8, 10, 12, 13, 14, 4}, {}, 20, "Maintenance Required"},
        {{8, 10, 12, 13, 14}, {4}, 20, "Maintenance Required"},
        {{8, 10, 12, 13, 14}, {14}, 15, "Temperature High"},
        {{8, 10, 12, 13, 14}, {13}, 16, "Power Supply Failure"},
        {{8, 10, 13, 14}, {}, 6, "Module Error"},
        {{8, 10, 12, 13, 14}, {5}, 25, "Hardware Voltage Limit Exceeded"},
        {{8, 10, 12, 13, 14, 11}, {}, 6, "Event Active"},
        {{10, 12, 13, 14}, {5}, 6, "Sum Error"},
    };
    for (const cCase& c : cases) {
        unsigned status = 0;
        unsigned event = 0;
        for (unsigned n : c.status)
            cSnmpDevice::setBit(status, n);
        for (unsigned n : c.event)
            cSnmpDevice::setBit(event, n);
        std::string text;
        EXPECT_EQ(crate.convertToModuleStatusHv(status, event, text), c.state) << c.text;
        EXPECT_EQ(text, c.text);
    }
    // Only the low 32 bits of the event word count.
    std::string text;
    EXPECT_EQ(crate.convertToModuleStatusHv(word({8, 10, 12, 13, 14}), 0xffffffff00000000ull, text),
              8);
}

// Low-voltage modules decode the OR of their outputs' words and their emergency flag.
TEST(SnmpCrateStatus, LowVoltageModuleWords)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    struct cCase
    {
        std::vector<unsigned> bits;
        bool emergency;
        int state;
        const char* text;
    };
    const cCase cases[] = {
        {{}, false, 2, "Switched Off"},
        {{0}, false, 3, "Switched On"},
        {{0, 16}, false, 8, "Constant Voltage Mode"},
        {{0, 10}, false, 21, "Constant Current Mode"},
        {{0, 4}, false, 6, "Max Terminal Voltage Exceeded"},
        {{0, 14}, false, 3, "Switched On"},
        {{0}, true, 6, "Emergency Off"},
    };
    for (const cCase& c : cases) {
        cSnmpTesmarCrate::cModule module;
        module.statusBits = word(c.bits);
        module.flagEmergencyOff = c.emergency;
        std::string text;
        EXPECT_EQ(crate.convertToModuleStatusLv(module, text), c.state) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

// The crate's state, on flag and counts from its objects; a reported module count clears
// every layout flag.
TEST(SnmpCrateStatus, CrateWords)
{
    struct cCase
    {
        int mainSwitch;                // -1: absent
        std::vector<unsigned> status;  // empty with `statusPresent` false: absent
        bool statusPresent;
        int state;
        bool on;
    };
    const cCase cases[] = {
        {1, {}, false, 3, true},     {0, {}, false, 2, false}, {-1, {0}, true, 8, true},
        {-1, {0, 3}, true, 6, true}, {-1, {}, true, 2, false}, {-1, {5}, true, 6, false},
        {1, {}, true, 2, false},     {0, {0}, true, 8, true},  {-1, {}, false, 0, false},
    };
    for (const cCase& c : cases) {
        cSnmpTesmarCrate crate(nullptr, nullptr);
        crate.deviceStatus = dp::status_identified;
        // The flag is only written from an object that is there.
        crate.flagCrateOn = (c.mainSwitch >= 0 || c.statusPresent) && !c.on;
        if (c.mainSwitch >= 0)
            putInteger(crate, {1, 1, 1, 0}, c.mainSwitch);
        if (c.statusPresent)
            putBits(crate, {1, 1, 2, 0}, word(c.status));
        crate.completeSnmpTree();
        crate.computeCrateStatus();
        EXPECT_EQ(crate.deviceStatus, c.state) << c.mainSwitch << " " << c.statusPresent;
        EXPECT_EQ(crate.flagCrateOn, c.on) << c.mainSwitch << " " << c.statusPresent;
    }
    // A bit beyond the first four octets counts for the crate.
    cSnmpTesmarCrate wide(nullptr, nullptr);
    cDeviceProperty status(dp::type_bit_string_value);
    status.dataType = dp::data_text;
    status.integerValue = int64_t(0x80) | (int64_t(1) << 40);
    bool created = false;
    bool changed = false;
    wide.snmpTree.insert(0, {1, 1, 2, 0}, status, created, changed);
    wide.completeSnmpTree();
    wide.computeCrateStatus();
    EXPECT_EQ(wide.deviceStatus, dp::status_error);

    for (int modules : {0, 3}) {
        cSnmpTesmarCrate crate(nullptr, nullptr);
        crate.flagRC88Controller = true;
        crate.flagOldController = true;
        putInteger(crate, {1, 3, 5, 0}, modules);
        putInteger(crate, {1, 3, 1, 0}, 17);
        crate.completeSnmpTree();
        crate.computeCrateStatus();
        EXPECT_EQ(crate.numberOfModules, static_cast<unsigned>(modules));
        EXPECT_EQ(crate.numberOfOutputs, 17u);
        EXPECT_FALSE(crate.flagTestRC88Controller || crate.flagRC88Controller ||
                     crate.flagTestOldController || crate.flagOldController);
    }
    // Without counts: modules counted by layout, outputs by their status objects.
    cSnmpTesmarCrate counted(nullptr, nullptr);
    counted.flagTestOldController = false;
    cDeviceProperty description(dp::type_text_value, "TESMAR, TMV8008I, 8");
    counted.snmpTree.insert(0, {1, 3, 6, 1, 2, 4}, description, created, changed);
    for (unsigned row : {301u, 302u, 303u})
        putBits(counted, {1, 3, 2, 1, 4, row}, 0);
    counted.completeSnmpTree();
    counted.computeCrateStatus();
    EXPECT_EQ(counted.numberOfModules, 1u);
    EXPECT_TRUE(counted.flagRC88Controller);
    EXPECT_EQ(counted.numberOfOutputs, 3u);
}

// Change messages: none at the first decoding after a rebuild or with logging off; one per
// output whose state changed, quoting the new text; module messages when the text changed.
TEST(SnmpCrateStatus, ChangeMessages)
{
    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate(nullptr, &callBack);
    crate.deviceId = 12;
    buildCrate(crate);
    callBack.take();
    qv3::cQvScopedLock lock(crate.deviceMutex);
    // The rebuild decoded the builders' words without a message.
    EXPECT_EQ(crate.outputs[0].status, dp::status_switched_off);
    EXPECT_EQ(crate.outputs[3].status, dp::status_switched_off);

    setOutputWord(crate, 1, word({0}));
    crate.computeAllChannelsStatusLocked(true);
    EXPECT_EQ(crate.outputs[0].status, dp::status_switched_on);
    EXPECT_TRUE(crate.outputs[0].flagOn);
    EXPECT_EQ(qvtest::deviceMessages(callBack),
              (std::vector<std::string>{"237 m0 c1 s1: Status changed to \"Switched On\".",
                                        "236 m0 s1: Module status changed to \"Switched On\"."}));

    setOutputWord(crate, 1, word({0, 11}));
    crate.computeAllChannelsStatusLocked(false);
    EXPECT_EQ(crate.outputs[0].status, dp::status_ramping_up);
    EXPECT_TRUE(qvtest::deviceMessages(callBack).empty());

    // Two outputs change; the module text stays "Ramping Up".
    setOutputWord(crate, 2, word({0, 11}));
    setOutputWord(crate, 101, word({0, 4}));
    crate.computeAllChannelsStatusLocked(true);
    EXPECT_EQ(qvtest::deviceMessages(callBack),
              (std::vector<std::string>{
                  "237 m0 c2 s1: Status changed to \"Ramping Up\".",
                  "237 m1 c101 s1: Status changed to \"Voltage Limit Exceeded\"."}));
    EXPECT_EQ(crate.modules[0].statusBits, word({0, 11}));
    EXPECT_EQ(crate.modules[1].statusBits, 0u);

    // A missing status object keeps the output's state.
    crate.snmpTree.children[1].children[3].children[2].children[1].children[4].children.erase(3);
    crate.invalidateSnmpTreeIndex();
    crate.outputs[2].status = dp::status_error;
    crate.computeAllChannelsStatusLocked(true);
    EXPECT_EQ(crate.outputs[2].status, dp::status_error);
    EXPECT_TRUE(qvtest::deviceMessages(callBack).empty());
}

// Module states and texts by position; the software emergency flag of a module follows its
// outputs.
TEST(SnmpCrateStatus, ModuleStatesAndEmergency)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildCrate(crate);
    qv3::cQvScopedLock lock(crate.deviceMutex);
    // The Q17V4 builder's module word 0xEE00 has every good bit: "Ok".
    EXPECT_EQ(crate.computeModuleStatus(1), dp::status_ok);
    EXPECT_EQ(crate.computeModuleStatusAsString(1), "Ok");
    EXPECT_EQ(crate.computeModuleStatus(0), dp::status_switched_off);
    EXPECT_EQ(crate.computeModuleStatusAsString(0), "Switched Off");
    EXPECT_EQ(crate.computeModuleStatus(2), dp::status_undefined);
    EXPECT_EQ(crate.computeModuleStatusAsString(2), "Undefined");
    // Without its event word a high-voltage module is undefined.
    crate.snmpTree.children[1].children[3].children[6].children[1].children.erase(9);
    crate.invalidateSnmpTreeIndex();
    EXPECT_EQ(crate.computeModuleStatus(1), dp::status_undefined);

    crate.outputs[2].flagEmergencyOff = true;
    crate.computeFlagSoftwareEmergencyOffForModule(0);
    EXPECT_TRUE(crate.modules[0].flagEmergencyOff);
    EXPECT_EQ(crate.computeModuleStatusAsString(0), "Emergency Off");
    crate.outputs[2].flagEmergencyOff = false;
    crate.computeFlagSoftwareEmergencyOffForModule(0);
    EXPECT_FALSE(crate.modules[0].flagEmergencyOff);
    crate.computeFlagSoftwareEmergencyOffForModule(7);  // beyond the list: nothing
}

// Names and status rows of the hardware tree.
TEST(SnmpCrateStatus, RowNames)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    buildCrate(crate);
    qv3::cQvScopedLock lock(crate.deviceMutex);
    setOutputWord(crate, 102, word({0, 12}));

    cDeviceProperty row{dp::type_module};
    row.moduleIndex = 1;
    EXPECT_TRUE(crate.updateModuleName(row));
    EXPECT_EQ(row.name, "Q17V4 - 781390 - slot 1");
    EXPECT_EQ(row.status, dp::status_ok);
    row.moduleIndex = 7;
    EXPECT_FALSE(crate.updateModuleName(row));
    EXPECT_EQ(row.name, "Module 7");
    EXPECT_EQ(row.status, dp::status_error);
    crate.modules[0].slotNumber = 0;
    row.moduleIndex = 0;
    EXPECT_TRUE(crate.updateModuleName(row));
    EXPECT_EQ(row.name, "TMV8008I");

    cDeviceProperty channel{dp::type_channel};
    channel.moduleIndex = 1;
    channel.channelIndex = 102;
    EXPECT_TRUE(crate.updateModuleOutputName(channel));
    EXPECT_EQ(channel.name, "Channel 1");
    EXPECT_EQ(channel.status, dp::status_ramping_down);
    channel.channelIndex = 3;
    EXPECT_TRUE(crate.updateModuleOutputName(channel));
    EXPECT_EQ(channel.name, "Channel 2");
    channel.channelIndex = 55;
    EXPECT_TRUE(crate.updateModuleOutputName(channel));
    EXPECT_EQ(channel.name, "Channel 55");
    EXPECT_EQ(channel.status, dp::status_undefined);
    channel.moduleIndex = 2;
    channel.name = "kept";
    EXPECT_FALSE(crate.updateModuleOutputName(channel));
    EXPECT_EQ(channel.name, "kept");

    cDeviceProperty status{dp::property_type(212)};
    status.channelIndex = 102;
    EXPECT_TRUE(crate.updateStatusStringAndType(status));
    EXPECT_EQ(status.integerValue, dp::status_ramping_down);
    EXPECT_EQ(status.valueText, "Ramping Down");
    EXPECT_EQ(status.dataType, dp::data_text);
    EXPECT_FALSE(status.flagWritable);
    status.channelIndex = 55;
    EXPECT_FALSE(crate.updateStatusStringAndType(status));
    EXPECT_EQ(status.integerValue, 0);
    EXPECT_EQ(status.valueText, "");
}

// Summary flags of output, module and crate rows.
TEST(SnmpCrateStatus, RowFlags)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    crate.numberOfOutputs = 4;
    qv3::device::cDeviceFlags flags;
    cDeviceProperty channel{dp::type_channel};
    struct cCase
    {
        int channel;
        bool next, previous;
    };
    for (const cCase& c : {cCase{1, true, false}, cCase{2, true, true}, cCase{4, false, true},
                           cCase{5, false, false}, cCase{0, false, false}}) {
        channel.channelIndex = c.channel;
        flags.clear();
        EXPECT_TRUE(crate.deviceVirtualGetDeviceFlags(channel, flags));
        EXPECT_EQ(flags.flagShowNextChannel, c.next) << c.channel;
        EXPECT_EQ(flags.flagShowPreviousChannel, c.previous) << c.channel;
        EXPECT_TRUE(flags.flagIsCrate && flags.flagSwitchOn && flags.flagSwitchOff &&
                    flags.flagClearEvents && flags.flagEmergencyOff && flags.flagClearEmergency &&
                    flags.flagShowSettings);
        EXPECT_FALSE(flags.flagSwitchAllChannelsOn);
    }
    for (int type : {29, 38}) {
        flags.clear();
        EXPECT_TRUE(
            crate.deviceVirtualGetDeviceFlags(cDeviceProperty(dp::property_type(type)), flags));
        EXPECT_EQ(flags.flagSwitchOn, type == 29);
        EXPECT_EQ(flags.flagSwitchOff, type == 29);
        EXPECT_TRUE(flags.flagIsCrate && flags.flagClearEvents && flags.flagEmergencyOff &&
                    flags.flagClearEmergency && flags.flagShowSettings &&
                    flags.flagSwitchAllChannelsOn && flags.flagSwitchAllChannelsOff);
    }
    flags.clear();
    flags.flagReset = true;
    EXPECT_FALSE(crate.deviceVirtualGetDeviceFlags(cDeviceProperty(dp::type_system), flags));
    EXPECT_TRUE(flags.flagReset);
    EXPECT_FALSE(flags.flagIsCrate);
}

}  // namespace snmp_crate_status_test
