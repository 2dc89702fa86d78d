// What the pages get from an SNMP crate: property and flag rows, data trees and value
// reads, badges, tool tips, menus, hardware types and spreadsheet rows, asked of emulated
// crates in process and of a crate the SNMP manager filled from the emulated agent, and
// asked from a second thread while the worker rebuilds the crate.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/ruvex_common.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "../../support/snmp_crate_reading.h"
#include "../../support/snmp_crate_server.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_pages_test
{

using qv3::cDataTreeOptions;
using qv3::cDeviceProperty;
using qv3::cSnmpTesmarCrate;
using qv3::device::cDeviceMenuEntry;
using qv3::device::cDeviceMenuOptions;
namespace dp = qv3::deviceProperty;
using list = std::vector<std::string>;
using slots = std::vector<vcu::vcu_agent_slot_type>;

namespace
{

constexpr int crateId = 7;
const slots hvAndLv = {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008};
const slots hv32 = {vcu::agent_slot_q17v4_32};

// An emulated crate of `kind` with `slotKinds`, as the pages of a crate that answered see
// it: device id 7, connected, community "s3cret".
std::unique_ptr<cSnmpTesmarCrate> makeCrate(unsigned kind, const slots& slotKinds)
{
    auto crate = std::make_unique<cSnmpTesmarCrate>(nullptr, nullptr);
    qv3::cQvScopedLock lock(crate->deviceMutex);
    crate->createAgent(static_cast<vcu::vcu_agent_crate_type>(kind), slotKinds);
    crate->deviceId = crateId;
    crate->interfaceType = 13;
    crate->ipAddress = qv3::cIpAddress("127.0.0.9");
    crate->port = 1161;
    crate->community = "s3cret";
    crate->flagConnected = true;
    return crate;
}

cDeviceProperty asked(int type, int module = -1, int channel = -1)
{
    cDeviceProperty property{dp::property_type(type)};
    property.deviceId = crateId;
    property.moduleIndex = module;
    property.channelIndex = channel;
    return property;
}

// "type@sub-index" (the sub-index only when set).
std::string brief(const cDeviceProperty& row)
{
    std::string text = std::to_string(row.type);
    if (row.bitIndex >= 0)
        text += "@" + std::to_string(row.bitIndex);
    return text;
}

list briefs(const std::vector<cDeviceProperty>& rows)
{
    list texts;
    for (const cDeviceProperty& row : rows)
        texts.push_back(brief(row));
    return texts;
}

std::vector<cDeviceProperty> rowsOf(cSnmpTesmarCrate& crate, const cDeviceProperty& item,
                                    const cDataTreeOptions& options, bool* result = nullptr)
{
    std::vector<cDeviceProperty> rows(2);  // emptied by the call
    const bool answered = crate.deviceVirtualGenerateDataTree(item, rows, options);
    if (result != nullptr)
        *result = answered;
    return rows;
}

// Badges as "type:status" ("0:30:Connecting" when the badge carries a text).
list badges(cSnmpTesmarCrate& crate, const cDeviceProperty& item)
{
    std::vector<cDeviceProperty> found;
    crate.deviceVirtualGenerateStatusFlags(item, found, cDataTreeOptions());
    list texts;
    for (const cDeviceProperty& badge : found) {
        EXPECT_EQ(badge.deviceId, -1);
        EXPECT_EQ(badge.moduleIndex, -1);
        EXPECT_EQ(badge.channelIndex, -1);
        texts.push_back(std::to_string(badge.type) + ":" + std::to_string(badge.status) +
                        (badge.valueText.empty() ? "" : ":" + badge.valueText));
    }
    return texts;
}

// Menu entries as "type caption [flags]": e enabled, c checked, k check item; a sub-menu
// lists its entries in braces.
std::string describeMenu(const cDeviceMenuEntry& menu)
{
    std::string text;
    for (const cDeviceMenuEntry& entry : menu.subEntries) {
        if (!text.empty())
            text += " | ";
        text += std::to_string(entry.propertyType) + " " + entry.caption + " [" +
                (entry.flagEnabled ? "e" : "") + (entry.flagChecked ? "c" : "") +
                (entry.flagCheckable ? "k" : "") + "]";
        if (!entry.subEntries.empty())
            text += " {" + describeMenu(entry) + "}";
    }
    return text;
}

// The BITS word with the listed BITS bits set.
uint64_t bitsWord(const std::vector<unsigned>& bits)
{
    unsigned word = 0;
    for (unsigned bit : bits)
        cSnmpTesmarCrate::setBit(word, bit);
    return word;
}

// Sets the integer value of the object of `type` in `row` (the first one for row 0).
void setObject(cSnmpTesmarCrate& crate, int type, unsigned row, uint64_t value)
{
    qv3::cQvScopedLock lock(crate.deviceMutex);
    cDeviceProperty object;
    const bool found = row == 0
                           ? crate.snmpTree.find(dp::property_type(type), object)
                           : crate.snmpTree.findVectorImpl(dp::property_type(type), row, 0, object);
    ASSERT_TRUE(found) << type << " " << row;
    cDeviceProperty value_{dp::property_type(type)};
    value_.dataType = dp::data_uint64;
    value_.integerValue = static_cast<int64_t>(value);
    ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, object.oidSuffix, value_));
}

// Takes every object of `type` out of the crate's tree.
void removeObjects(cSnmpTesmarCrate& crate, int type)
{
    qv3::cQvScopedLock lock(crate.deviceMutex);
    cDeviceProperty object;
    while (crate.snmpTree.find(dp::property_type(type), object)) {
        qv3::cSnmpTree* parent = &crate.snmpTree;
        for (size_t i = 0; i + 1 < object.oidSuffix.size(); ++i)
            parent = &parent->children.at(object.oidSuffix[i]);
        parent->children.erase(object.oidSuffix.back());
        object = cDeviceProperty();
    }
    crate.invalidateSnmpTreeIndex();
}

cDataTreeOptions extended()
{
    cDataTreeOptions options;
    options.flagShowReservedBits = true;
    return options;
}

}  // namespace

// ---- property rows ---------------------------------------------------------------------------

// The crate's control and status flags: one "ON" row (15 reserved more in the extended
// view), reserved bits 6 and 7 always and 14 and 15 only extended; nothing without objects.
TEST(SnmpCratePages, CrateControlAndStatusRows)
{
    auto crate = makeCrate(0, hvAndLv);
    const cDataTreeOptions normal;
    std::vector<cDeviceProperty> rows = rowsOf(*crate, asked(30), normal);
    ASSERT_EQ(briefs(rows), list{"389@0"});
    EXPECT_EQ(rows[0].dataType, dp::data_flag_int);
    EXPECT_FALSE(rows[0].flagWritable);
    EXPECT_EQ(rows[0].deviceId, crateId);
    EXPECT_TRUE(rows[0].getBoolValue());  // the emulated crate is on
    EXPECT_FALSE(rows[0].oidSuffix.empty());
    EXPECT_EQ(briefs(rowsOf(*crate, asked(30), extended())),
              (list{"389@0", "1@6", "1@5", "1@4", "1@3", "1@2", "1@1", "1@0", "1@15", "1@14",
                    "1@13", "1@12", "1@11", "1@10", "1@9", "1@8"}));

    const list status = {"390@7", "391@6",  "392@5",  "393@4",  "394@3",  "395@2",  "1@1",
                         "1@0",   "398@15", "399@14", "400@13", "401@12", "402@11", "403@10"};
    rows = rowsOf(*crate, asked(31, 4, 9), normal);
    EXPECT_EQ(briefs(rows), status);
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(row.moduleIndex, -1);
        EXPECT_EQ(row.channelIndex, -1);
        EXPECT_EQ(row.dataType, dp::data_flag_bit_string);
    }
    EXPECT_TRUE(rows[0].getBoolValue());
    EXPECT_FALSE(rows[1].getBoolValue());
    list statusExtended = status;
    statusExtended.insert(statusExtended.end(), {"1@9", "1@8"});
    EXPECT_EQ(briefs(rowsOf(*crate, asked(31), extended())), statusExtended);

    removeObjects(*crate, 382);
    removeObjects(*crate, 383);
    bool result = false;
    EXPECT_TRUE(rowsOf(*crate, asked(30), extended(), &result).empty());
    EXPECT_TRUE(result);
    EXPECT_TRUE(rowsOf(*crate, asked(31), extended(), &result).empty());
    EXPECT_TRUE(result);
}

// Module status lists: the high-voltage ones refuse a low-voltage module and the other way
// round; the low-voltage list shows its emergency-off flag as 346 between bits 13 and 15.
TEST(SnmpCratePages, ModuleStatusRows)
{
    auto crate = makeCrate(0, hvAndLv);  // module 0 high voltage, module 1 low voltage
    const cDataTreeOptions normal;
    struct cCase
    {
        int type, module;
        bool extendedView;
        list rows;
    };
    const std::vector<cCase> cases = {
        {52,
         0,
         false,
         {"307@7", "308@5", "309@4", "310@3", "467@2", "312@1", "313@15", "314@14", "315@13",
          "316@12", "317@11", "318@10", "319@9", "320@8"}},
        {52,
         0,
         true,
         {"307@7", "1@6", "308@5", "309@4", "310@3", "467@2", "312@1", "1@0", "313@15", "314@14",
          "315@13", "316@12", "317@11", "318@10", "319@9", "320@8"}},
        {55, 0, false, {"464@7", "465@5", "466@3", "467@2", "468@1", "469@13", "470@10", "472@9"}},
        {55,
         0,
         true,
         {"464@7", "1@6", "465@5", "1@4", "466@3", "467@2", "468@1", "1@0", "1@15", "1@14",
          "469@13", "1@12", "1@11", "470@10", "472@9", "1@8"}},
        {53,
         1,
         false,
         {"334@7", "335@6", "336@5", "337@4", "338@3", "339@2", "340@1", "341@0", "342@14",
          "343@13", "344@12", "345@11", "1@10", "346@0", "1@8"}},
        {53,
         1,
         true,
         {"334@7", "335@6", "336@5", "337@4", "338@3", "339@2", "340@1", "341@0", "1@15", "342@14",
          "343@13", "344@12", "345@11", "1@10", "346@0", "1@8"}},
        {52, 1, true, {}},
        {55, 1, true, {}},
        {53, 0, true, {}},
        {52, 2, true, {}},
        {53, 2, true, {}},
        {53, -1, true, {}},
    };
    for (const cCase& c : cases) {
        bool result = false;
        const std::vector<cDeviceProperty> rows =
            rowsOf(*crate, asked(c.type, c.module), c.extendedView ? extended() : normal, &result);
        EXPECT_TRUE(result);
        EXPECT_EQ(briefs(rows), c.rows) << c.type << " " << c.module << " " << c.extendedView;
        for (const cDeviceProperty& row : rows) {
            EXPECT_EQ(row.moduleIndex, c.module);
            EXPECT_EQ(row.channelIndex, -1);
            EXPECT_FALSE(row.flagWritable);
        }
    }

    // The emergency-off row reads the module's flag; its word is a type-333 word.
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->modules[1].flagEmergencyOff = true;
        crate->modules[1].statusBits = static_cast<unsigned>(bitsWord({0, 11}));
    }
    const std::vector<cDeviceProperty> rows = rowsOf(*crate, asked(53, 1), normal);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[13].type, 346);
    EXPECT_EQ(rows[13].dataType, dp::data_flag_uint64);
    EXPECT_TRUE(rows[13].getBoolValue());
    EXPECT_TRUE(rows[0].getBoolValue());    // 334 "On"
    EXPECT_TRUE(rows[10].getBoolValue());   // 344 "Ramping Up"
    EXPECT_FALSE(rows[11].getBoolValue());  // 345 "Ramping Down"
}

// Channel control: five switch rows on the switch object (16 with the reserved fillers of
// the extended view); channel status by voltage class, the low-voltage emergency off
// coming from the output record.
TEST(SnmpCratePages, ChannelControlAndStatusRows)
{
    auto crate = makeCrate(0, hvAndLv);
    const cDataTreeOptions normal;
    std::vector<cDeviceProperty> rows = rowsOf(*crate, asked(45, 0, 3), normal);
    EXPECT_EQ(briefs(rows), (list{"482@0", "483@1", "484@2", "485@3", "486@10"}));
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(row.dataType, dp::data_enum_int);
        EXPECT_FALSE(row.flagWritable);
        EXPECT_EQ(row.channelIndex, 3);
        EXPECT_EQ(row.moduleIndex, 0);
    }
    rows = rowsOf(*crate, asked(45, 0, 3), extended());
    ASSERT_EQ(rows.size(), 16u);
    for (size_t i = 5; i < rows.size(); ++i) {
        EXPECT_EQ(brief(rows[i]), "1@0");
        EXPECT_EQ(rows[i].dataType, dp::data_enum_int);
    }
    EXPECT_TRUE(rowsOf(*crate, asked(45, 0, 999), extended()).empty());

    const list highVoltage = {"269@7",  "277@6", "306@3", "282@2",  "288@13", "290@12", "291@11",
                              "292@10", "294@9", "295@8", "296@23", "297@22", "303@21", "305@20"};
    EXPECT_EQ(briefs(rowsOf(*crate, asked(47, 0, 3), normal)), highVoltage);
    EXPECT_EQ(rowsOf(*crate, asked(47, 0, 3), extended()).size(), 24u);
    const list lowVoltage = {"269@7", "278@6",  "279@5",  "280@4",  "281@3",  "283@2", "284@1",
                             "285@0", "286@14", "287@13", "290@12", "291@11", "1@10",  "293@0",
                             "1@8",   "1@23",   "1@22",   "1@21",   "1@20"};
    EXPECT_EQ(briefs(rowsOf(*crate, asked(47, 1, 102), normal)), lowVoltage);
    rows = rowsOf(*crate, asked(47, 1, 102), extended());
    EXPECT_EQ(rows.size(), 24u);

    // Emergency off: the low-voltage row follows the output record, whatever bit 14 says;
    // the high-voltage row follows bit 14.
    setObject(*crate, 212, 102, bitsWord({0, 14}));
    setObject(*crate, 212, 3, bitsWord({14}));
    auto emergencyRow = [&](int module, int channel, int type) {
        for (const cDeviceProperty& row : rowsOf(*crate, asked(47, module, channel), normal)) {
            if (row.type == type)
                return row;
        }
        ADD_FAILURE() << "no row " << type;
        return cDeviceProperty();
    };
    cDeviceProperty row = emergencyRow(1, 102, 293);
    EXPECT_FALSE(row.getBoolValue());
    EXPECT_EQ(row.dataType, dp::data_flag_uint64);
    EXPECT_TRUE(emergencyRow(0, 3, 294).getBoolValue());
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->findChannelFromChannelIndex(102)->flagEmergencyOff = true;
    }
    setObject(*crate, 212, 102, 0);
    EXPECT_TRUE(emergencyRow(1, 102, 293).getBoolValue());
    EXPECT_TRUE(rowsOf(*crate, asked(47, 1, 999), normal).empty());
}

// The property lists of the crate, of a module and of a channel, by kind and voltage
// class; an asked row's address is kept, the channel values keep the tree's indices.
TEST(SnmpCratePages, PropertyLists)
{
    auto crate = makeCrate(0, hvAndLv);
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        cSnmpTesmarCrate::cOutput& output = *crate->findChannelFromChannelIndex(2);
        output.nominalVoltage = 4000.0;
        output.nominalCurrent = 0.003;
        output.hardwareVoltageLimit = 3600.0;
        output.hardwareCurrentLimit = 0.0027;
    }
    const cDataTreeOptions normal;
    std::vector<cDeviceProperty> rows = rowsOf(*crate, asked(58, 3, 3), normal);
    EXPECT_EQ(briefs(rows), (list{"449", "435", "196", "437", "422", "423"}));
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(row.moduleIndex, -1);
        EXPECT_EQ(row.deviceId, crateId);
        EXPECT_FALSE(row.oidSuffix.empty());
    }
    EXPECT_EQ(rows[1].valueText, "4688040");
    EXPECT_FALSE(rows[1].flagWritable);

    rows = rowsOf(*crate, asked(59, 0), normal);
    EXPECT_EQ(briefs(rows),
              (list{"564", "567", "565", "352", "355", "356", "357", "358", "367", "365", "366"}));
    EXPECT_EQ(rows[0].valueText, "781390");
    EXPECT_EQ(rows[1].valueText, "Q17V4");
    EXPECT_EQ(rows[0].deviceId, -1);
    EXPECT_EQ(rows[3].moduleIndex, 0);
    EXPECT_EQ(rows[3].deviceId, crateId);
    EXPECT_EQ(briefs(rowsOf(*crate, asked(59, 1), normal)), (list{"353", "352"}));
    EXPECT_TRUE(rowsOf(*crate, asked(59, 5), normal).empty());

    // High-voltage output: record values, the trip time and the two action fields only.
    rows = rowsOf(*crate, asked(60, 0, 2), normal);
    EXPECT_EQ(briefs(rows), (list{"628", "629", "626", "627", "246", "258@6", "261@12"}));
    EXPECT_DOUBLE_EQ(rows[0].doubleValue, 4000.0);
    EXPECT_DOUBLE_EQ(rows[3].doubleValue, 0.0027);
    EXPECT_EQ(rows[0].unit, dp::unit_V);
    EXPECT_FALSE(rows[2].flagWritable);
    EXPECT_TRUE(rows[4].flagWritable);
    EXPECT_EQ(rows[5].dataType, dp::data_two_bits_int);
    EXPECT_TRUE(rows[5].flagWritable);
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(row.moduleIndex, 0);
        EXPECT_EQ(row.channelIndex, 2);
    }

    // Low-voltage output of a crate with the user-configuration object.
    rows = rowsOf(*crate, asked(60, 1, 101), normal);
    EXPECT_EQ(briefs(rows),
              (list{"628",    "629",   "217",   "211",    "263@0", "92",    "264@1", "265@3",
                    "93",     "228",   "254@0", "233",    "229",   "255@2", "94",    "234",
                    "230",    "256@4", "95",    "235",    "231",   "257@6", "96",    "236",
                    "260@10", "99",    "259@8", "262@14", "266@4", "267@5", "268@6"}));
    EXPECT_EQ(rows[4].dataType, dp::data_one_bit);
    EXPECT_EQ(rows[6].dataType, dp::data_two_bits_int);
    EXPECT_EQ(rows[5].expanderIndex, 1);
    EXPECT_EQ(rows[20].unit, dp::unit_A);  // 231 with the low-voltage unit
    EXPECT_FALSE(rows[2].flagWritable);    // 217
    EXPECT_TRUE(rows[3].flagWritable);     // 211

    // Without the user-configuration object and without TMH controller: no sense rows.
    removeObjects(*crate, 251);
    const list withoutSense = briefs(rowsOf(*crate, asked(60, 1, 101), normal));
    EXPECT_EQ(withoutSense,
              (list{"628", "629",   "217", "211", "93",     "228",   "254@0", "233",
                    "229", "255@2", "94",  "234", "230",    "256@4", "95",    "235",
                    "231", "257@6", "96",  "236", "260@10", "99",    "259@8", "262@14"}));
    EXPECT_TRUE(rowsOf(*crate, asked(60, 1, 999), normal).empty());

    // The TMH supply: no nominal rows, the sense regulation mode as an enumeration and the
    // temperature supervision.
    auto supply = makeCrate(3, {});
    rows = rowsOf(*supply, asked(60, 0, 1), normal);
    EXPECT_EQ(briefs(rows),
              (list{"217", "211",    "249", "93",    "228", "254@0", "233", "229",   "255@2",
                    "94",  "234",    "230", "256@4", "95",  "235",   "231", "257@6", "96",
                    "236", "260@10", "98",  "250",   "232", "259@8", "99",  "262@14"}));
    EXPECT_EQ(rows[2].dataType, dp::data_enum_int);
    EXPECT_TRUE(rows[2].flagWritable);

    // Channel values: in order, each object as the tree holds it with the device id set.
    rows = rowsOf(*crate, asked(44, 0, 2), normal);
    EXPECT_EQ(briefs(rows),
              (list{"221", "215", "230", "234", "223", "216", "231", "235", "214", "233"}));
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(row.deviceId, crateId);
        EXPECT_EQ(row.moduleIndex, -1);
        EXPECT_EQ(row.channelIndex, -1);
        EXPECT_EQ(row.oidSuffix.back(), 2u);
    }
}

// ---- trees -----------------------------------------------------------------------------------

// The crate, module and channel trees: the "No active modules" row, modules winning over
// channels, channel names from the name object or "U" and the output index minus 1, module
// channels named by position with the output index kept, and the dispatch results.
TEST(SnmpCratePages, Trees)
{
    cDataTreeOptions options;
    options.flagShowModules = true;
    options.flagShowChannels = true;
    options.flagExpandModules = true;

    auto empty = makeCrate(0, {});
    for (int type : {29, 37}) {
        bool result = false;
        const std::vector<cDeviceProperty> rows = rowsOf(*empty, asked(type), options, &result);
        EXPECT_TRUE(result);
        ASSERT_EQ(rows.size(), 1u) << type;
        EXPECT_EQ(rows[0].type, dp::type_text_value);
        EXPECT_EQ(rows[0].name, "No active modules");
        EXPECT_EQ(rows[0].valueText, "No active modules");
        EXPECT_EQ(rows[0].status, dp::status_error);
        EXPECT_EQ(rows[0].moduleIndex, -1);
    }

    auto crate = makeCrate(0, hvAndLv);
    std::vector<cDeviceProperty> rows = rowsOf(*crate, asked(29), options);
    ASSERT_EQ(briefs(rows), (list{"38", "38"}));
    EXPECT_EQ(rows[0].name, "Q17V4 - 781390");
    EXPECT_EQ(rows[1].name, "TMV8008I");
    EXPECT_EQ(rows[1].moduleIndex, 1);
    EXPECT_EQ(rows[1].deviceId, crateId);
    EXPECT_EQ(rows[1].expanderIndex, 1);
    options.flagGroupModules = true;
    options.flagShowCrateInformation = true;
    rows = rowsOf(*crate, asked(29), options);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].name, "Name");
    EXPECT_EQ(rows[5].type, 37);
    EXPECT_EQ(rows[5].expanderIndex, 1);

    // Channels at crate level, named from their name objects or, without one, "U" and the
    // output index minus 1.
    cDataTreeOptions channels;
    channels.flagShowChannels = true;
    channels.flagExpandChannels = true;
    removeObjects(*crate, 210);
    rows = rowsOf(*crate, asked(29), channels);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0].name, "Channel U0");
    EXPECT_EQ(rows[8].name, "Channel U100");
    EXPECT_EQ(rows[8].channelIndex, 101);
    EXPECT_EQ(rows[8].moduleIndex, -1);
    EXPECT_TRUE(rows[8].oidSuffix.empty());
    channels.flagGroupChannels = true;
    EXPECT_EQ(briefs(rowsOf(*crate, asked(29), channels)), list{"40"});
    rows = rowsOf(*crate, asked(40), channels);
    EXPECT_EQ(rows[0].name, "U0");
    EXPECT_EQ(rows[0].status, dp::status_switched_off);  // the emulated outputs are off

    auto named = makeCrate(0, hvAndLv);
    {
        qv3::cQvScopedLock lock(named->deviceMutex);
        cDeviceProperty text(dp::property_type(210), "Anode");
        ASSERT_TRUE(named->snmpTree.writeVector(dp::property_type(210), 2, text));
    }
    rows = rowsOf(*named, asked(40), channels);
    EXPECT_EQ(rows[1].name, "Anode");
    EXPECT_EQ(rows[1].oidSuffix.back(), 2u);
    EXPECT_TRUE(rowsOf(*named, asked(40), cDataTreeOptions()).empty());

    // Module channels by position, channel index = output index.
    cDataTreeOptions moduleChannels;
    bool result = false;
    EXPECT_TRUE(rowsOf(*crate, asked(38, 1), moduleChannels, &result).empty());
    EXPECT_TRUE(result);
    moduleChannels.flagShowModuleChannels = true;
    rows = rowsOf(*crate, asked(38, 1), moduleChannels);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[2].name, "Channel 2");
    EXPECT_EQ(rows[2].channelIndex, 103);
    EXPECT_EQ(rows[2].moduleIndex, 1);
    EXPECT_EQ(rows[2].expanderIndex, -1);
    EXPECT_EQ(rowsOf(*crate, asked(39, 1), cDataTreeOptions()).size(), 8u);
    EXPECT_TRUE(rowsOf(*crate, asked(38, 5), moduleChannels, &result).empty());
    EXPECT_TRUE(result);

    // A channel's groups and what opening them gives.
    cDataTreeOptions groups;
    groups.flagShowChannelValues = true;
    groups.flagShowChannelFlags = true;
    rows = rowsOf(*crate, asked(41, 1, 103), groups);
    EXPECT_EQ(briefs(rows), (list{"44", "45", "46", "48", "49"}));
    EXPECT_EQ(rows[4].channelIndex, 103);
    EXPECT_EQ(rows[4].expanderIndex, 1);
    struct cOpen
    {
        int type;
        bool result;
    };
    for (const cOpen& open : {cOpen{46, false}, cOpen{49, false}, cOpen{48, true}, cOpen{54, true},
                              cOpen{56, true}, cOpen{3, false}}) {
        EXPECT_TRUE(rowsOf(*crate, asked(open.type, 1, 103), groups, &result).empty());
        EXPECT_EQ(result, open.result) << open.type;
    }
    EXPECT_TRUE(rowsOf(*crate, asked(83), groups, &result).empty());
    EXPECT_FALSE(result);  // monitoring not asked for
}

// Live-curve rows: a module gets its "Module Monitoring" row only for a module curve or an
// output temperature curve, not for power curves alone.
TEST(SnmpCratePages, MonitoringRows)
{
    auto crate = makeCrate(0, hvAndLv);
    cDataTreeOptions options;
    options.flagShowMonitoring = true;
    options.flagShowModuleChannels = true;
    auto curve = [](int type, int variable) {
        qv3::cSnmpOutputCurve record;
        record.propertyType = dp::property_type(type);
        record.variableIndex = variable;
        return record;
    };
    auto monitoringRows = [&](int module) {
        list found;
        for (const cDeviceProperty& row : rowsOf(*crate, asked(38, module), options)) {
            if (row.type == 76)
                found.push_back(row.name);
        }
        return found;
    };
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->findChannelFromChannelIndex(101)->curves.push_back(curve(89, 4));
    }
    EXPECT_EQ(monitoringRows(1), list{});
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->findChannelFromChannelIndex(102)->curves.push_back(curve(88, 5));
        crate->modules[0].curves.push_back(curve(70, 6));
    }
    EXPECT_EQ(monitoringRows(1), list{"Module Monitoring"});
    EXPECT_EQ(monitoringRows(0), list{"Module Monitoring"});

    std::vector<cDeviceProperty> rows = rowsOf(*crate, asked(76, 1), options);
    list names;
    for (const cDeviceProperty& row : rows)
        names.push_back(brief(row) + " " + row.name + " " + std::to_string(row.integerValue) +
                        " c" + std::to_string(row.channelIndex) + " s" +
                        std::to_string(row.status));
    EXPECT_EQ(names, (list{"82 Temp[0-7] 0 c-1 s23", "81 Pterm[0-7] 0 c-1 s23",
                           "89 Pterm[0] 4 c101 s23", "88 Temp[1] 5 c102 s23"}));
    rows = rowsOf(*crate, asked(76, 0), options);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(brief(rows[0]) + " " + std::string(rows[0].name), "70 Temp");
    options.flagShowMonitoring = false;
    bool result = true;
    EXPECT_TRUE(rowsOf(*crate, asked(76, 1), options, &result).empty());
    EXPECT_FALSE(result);
}

// ---- value reads -----------------------------------------------------------------------------

// Reads of record values, objects, names and the crate, through both forms of the update.
TEST(SnmpCratePages, ValueReads)
{
    auto crate = makeCrate(0, hvAndLv);
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->findChannelFromChannelIndex(101)->nominalCurrent = 10.0;
        crate->findChannelFromChannelIndex(101)->loadPower = std::nan("");
        crate->findChannelFromChannelIndex(102)->terminalPower = 2.5;
    }
    // Nominal current of a low-voltage output: amperes through the one-property read,
    // the unit of the type (mA) through the vector form.
    cDeviceProperty property = asked(629, 1, 101);
    property.flagRefresh = true;
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_FALSE(property.flagRefresh);
    EXPECT_DOUBLE_EQ(property.doubleValue, 10.0);
    EXPECT_EQ(property.unit, dp::unit_A);
    EXPECT_EQ(property.dataType, dp::data_double);
    EXPECT_EQ(property.channelIndex, 101);
    EXPECT_FALSE(property.flagWritable);
    std::vector<cDeviceProperty> vector = {asked(629, 1, 101), asked(219, 1, 102)};
    EXPECT_TRUE(crate->deviceVirtualUpdateData(vector));
    EXPECT_EQ(vector[0].unit, dp::unit_mA);
    EXPECT_DOUBLE_EQ(vector[1].doubleValue, 2.5);
    EXPECT_EQ(vector[1].unit, dp::unit_W);

    // A load power that is no number: the read fails and clears the property.
    property = asked(218, 1, 101);
    EXPECT_FALSE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.type, dp::type_none);
    EXPECT_EQ(property.channelIndex, -1);
    vector.push_back(asked(218, 1, 101));
    EXPECT_FALSE(crate->deviceVirtualUpdateData(vector));
    EXPECT_DOUBLE_EQ(vector[1].doubleValue, 2.5);  // the failed element stops nothing

    // High-voltage module: "Vterm" is refused, "Vmeas" reads the "Vterm" object.
    property = asked(215, 0, 2);
    EXPECT_FALSE(crate->deviceVirtualUpdateData(property));
    property = asked(214, 0, 2);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.type, 214);
    EXPECT_FLOAT_EQ(static_cast<float>(property.doubleValue), 0.33f);
    EXPECT_EQ(property.oidSuffix, (std::vector<uint32_t>{1, 3, 2, 1, 6, 2}));
    EXPECT_EQ(property.channelIndex, 2);
    // Read again by its identifier.
    property.doubleValue = 0;
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_FLOAT_EQ(static_cast<float>(property.doubleValue), 0.33f);
    property = asked(214, 1, 102);  // a low-voltage module measures at the sense lines
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_FLOAT_EQ(static_cast<float>(property.doubleValue), 0.22f);

    // On/Off reads the status word as its bit 0.
    setObject(*crate, 212, 1, bitsWord({0}));
    property = asked(614, 0, 1);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.type, 614);
    EXPECT_EQ(property.bitIndex, 7);
    EXPECT_EQ(property.dataType, dp::data_flag_bit_string);
    EXPECT_TRUE(property.flagWritable);
    EXPECT_TRUE(property.getBoolValue());

    // Maximum current of a low-voltage output in amperes.
    property = asked(231, 1, 101);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.unit, dp::unit_A);

    struct cText
    {
        int type, module, channel;
        bool result;
        std::string value;
    };
    const std::vector<cText> texts = {
        {436, 0, -1, true, "4688040 - slot 0"},
        {436, 1, -1, true, "4688040 - slot 1"},
        {436, 2, -1, false, ""},
        {435, 0, -1, true, "781390"},
        {435, 1, -1, false, ""},
        {20, -1, -1, true, "127.0.0.9:1161"},
        {19, -1, -1, true, "s3cret"},
    };
    for (const cText& c : texts) {
        property = asked(c.type, c.module, c.channel);
        EXPECT_EQ(crate->deviceVirtualUpdateData(property), c.result) << c.type;
        EXPECT_EQ(property.valueText, c.value) << c.type;
    }
    auto supply = makeCrate(3, {});  // its module sits in slot 0
    property = asked(436, 0);
    ASSERT_TRUE(supply->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.valueText, "4688040");

    struct cInteger
    {
        int type, module, channel;
        bool result;
        int64_t value;
    };
    const std::vector<cInteger> integers = {
        {105, -1, 3, true, 0},  {105, -1, 107, true, 1}, {105, -1, 999, true, 0xffffffffll},
        {106, 0, -1, true, 25}, {106, 1, -1, true, 24},  {106, 2, -1, false, 0},
        {103, 1, -1, true, 2},  {346, 1, -1, true, 0},   {346, 2, -1, false, 0},
        {47, 1, 101, false, 0}, {700, -1, -1, false, 0},
    };
    for (const cInteger& c : integers) {
        property = asked(c.type, c.module, c.channel);
        EXPECT_EQ(crate->deviceVirtualUpdateData(property), c.result) << c.type;
        if (c.result) {
            EXPECT_EQ(property.integerValue, c.value) << c.type;
        }
    }

    // The crate row, the main switch, a module and a channel name.
    property = asked(29);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.name, "TESMAR TMC - 4688040");
    EXPECT_EQ(property.status, dp::status_ok);
    property = asked(104);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.type, 382);
    EXPECT_EQ(property.integerValue, 1);
    EXPECT_EQ(property.oidSuffix, (std::vector<uint32_t>{1, 1, 1, 0}));
    property = asked(38, 0);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.name, "Q17V4 - 781390 - slot 0");
    property = asked(41, 1, 103);
    ASSERT_TRUE(crate->deviceVirtualUpdateData(property));
    EXPECT_EQ(property.name, "Channel 2");

    // The crate's own rows read back by their identifiers (the up time from the system
    // group, the serial number from the crate's subtree).
    for (const cDeviceProperty& row : rowsOf(*crate, asked(58), cDataTreeOptions())) {
        cDeviceProperty copy = row;
        copy.valueText.clear();
        copy.integerValue = -5;
        EXPECT_TRUE(crate->deviceVirtualUpdateData(copy)) << row.type;
        EXPECT_EQ(copy.valueText, row.valueText) << row.type;
        EXPECT_EQ(copy.integerValue, row.integerValue) << row.type;
    }

    // A crate that never answered: "Connecting" and its connection without the community.
    cSnmpTesmarCrate silent(nullptr, nullptr);
    silent.interfaceType = 13;
    silent.ipAddress = qv3::cIpAddress("127.0.0.9");
    silent.port = 1161;
    silent.community = "s3cret";
    property = asked(29);
    ASSERT_TRUE(silent.deviceVirtualUpdateData(property));
    EXPECT_EQ(property.name, "snmp://127.0.0.9:1161");
    EXPECT_EQ(property.status, dp::status_connecting);
}

// Summaries of a module and of all channels, chosen by the module count the crate reports.
TEST(SnmpCratePages, SummaryReads)
{
    auto crate = makeCrate(0, hvAndLv);
    auto read = [&](int type, int module, int dataType) {
        cDeviceProperty property = asked(type, module);
        property.dataType = dataType;
        const bool result = crate->deviceVirtualUpdateData(property);
        return std::to_string(result) + " " + std::to_string(property.dataType) + " " +
               property.getValueAsString(false, false);
    };
    // "result data-type shown value"; currents show in mA, the unit of their type.
    EXPECT_EQ(read(231, 0, dp::data_double), "1 2 0.7");
    EXPECT_EQ(read(231, 1, dp::data_double), "1 2 5050");
    EXPECT_EQ(read(231, -1, dp::data_double), "1 2 0.0007 .. 5.05");
    EXPECT_EQ(read(246, 0, dp::data_int_7), "1 6 520");
    EXPECT_EQ(read(103, 1, dp::data_uint), "1 4 2");
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->numberOfModules = 1;  // module 1 lies beyond what the crate reports
    }
    EXPECT_EQ(read(231, 1, dp::data_double), "1 2 0.0007 .. 5.05");
    EXPECT_EQ(read(103, 1, dp::data_uint).substr(0, 1), "0");
}

// ---- badges, tool tips, menus ----------------------------------------------------------------

TEST(SnmpCratePages, CrateBadges)
{
    auto crate = makeCrate(0, hvAndLv);
    EXPECT_EQ(badges(*crate, asked(29)), list{"390:8"});
    setObject(*crate, 383, 0, bitsWord({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(badges(*crate, asked(29)),
              (list{"391:30", "392:30", "393:30", "394:30", "395:30", "398:30", "400:30", "401:30",
                    "402:30", "403:30", "482:33", "399:31"}));
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->flagConnected = false;
    }
    EXPECT_EQ(badges(*crate, asked(29)), list{"0:30:Connecting"});
    // A silent crate's status cells and module and output rows show no stale state.
    {
        cDeviceProperty status = asked(491, 0, 5);
        EXPECT_TRUE(crate->deviceVirtualUpdateData(status));
        EXPECT_EQ(status.integerValue, dp::status_connecting);
        EXPECT_EQ(status.valueText, "Connecting");
        EXPECT_FALSE(status.flagWritable);
        for (cDeviceProperty row : {asked(38, 0), asked(101, 1), asked(41, 0, 5)}) {
            EXPECT_TRUE(crate->deviceVirtualUpdateData(row)) << row.type;
            EXPECT_EQ(row.status, dp::status_connecting) << row.type;
        }
        cDeviceProperty missing = asked(491, 0, 9999);
        EXPECT_FALSE(crate->deviceVirtualUpdateData(missing));
    }
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->flagConnected = true;
        crate->deviceStatus = dp::status_connecting;
    }
    EXPECT_EQ(badges(*crate, asked(29)), list{"0:30:Connecting"});
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->deviceStatus = dp::status_ok;
    }
    removeObjects(*crate, 383);
    EXPECT_EQ(badges(*crate, asked(29)), list{});
    std::vector<cDeviceProperty> kept(1);
    crate->deviceVirtualGenerateStatusFlags(asked(29), kept, cDataTreeOptions());
    EXPECT_EQ(kept.size(), 1u);  // not emptied
}

// The high-voltage module badge table: bits set while all is well, event bits only where
// the status bit gives none.
TEST(SnmpCratePages, HighVoltageModuleBadges)
{
    auto crate = makeCrate(0, hvAndLv);
    struct cCase
    {
        std::vector<unsigned> status, event;
        list shown;
    };
    const std::vector<cCase> cases = {
        {{8, 9, 10, 12, 13, 14}, {}, {}},
        {{}, {}, {"319:30", "318:30", "317:30", "315:30", "313:30", "314:31"}},
        {{8, 9, 10, 12, 13, 14},
         {0, 4, 5, 10, 13, 14},
         {"464:30", "466:30", "472:30", "470:30", "467:30", "469:30"}},
        {{4, 8, 9, 12}, {4, 10, 13, 14}, {"310:30", "319:30", "318:30", "315:30"}},
        {{0, 2, 3, 6, 8, 9, 10, 11, 12, 13, 14, 15},
         {},
         {"316:30", "309:8", "320:32", "307:32", "308:31", "312:31"}},
    };
    for (const cCase& c : cases) {
        setObject(*crate, 359, 1, bitsWord(c.status));
        setObject(*crate, 361, 1, bitsWord(c.event));
        EXPECT_EQ(badges(*crate, asked(38, 0)), c.shown);
    }
    EXPECT_EQ(badges(*crate, asked(38, 7)), list{});
    // The older controller has no module status objects: no badges.
    auto old = makeCrate(4, hvAndLv);
    EXPECT_EQ(badges(*old, asked(38, 0)), list{});
}

TEST(SnmpCratePages, LowVoltageModuleAndChannelBadges)
{
    auto crate = makeCrate(0, hvAndLv);
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->modules[1].statusBits =
            static_cast<unsigned>(bitsWord({1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
        crate->modules[1].flagEmergencyOff = true;
    }
    EXPECT_EQ(badges(*crate, asked(38, 1)),
              (list{"335:30", "336:30", "337:30", "338:30", "339:30", "340:30", "341:30", "346:30",
                    "482:33", "342:31", "344:31", "345:31", "343:32"}));
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->modules[1].statusBits = static_cast<unsigned>(bitsWord({0}));
        crate->modules[1].flagEmergencyOff = false;
    }
    EXPECT_EQ(badges(*crate, asked(38, 1)), list{"334:8"});

    const uint64_t all =
        bitsWord({0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    setObject(*crate, 212, 2, all);
    setObject(*crate, 212, 102, all);
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->findChannelFromChannelIndex(103)->flagEmergencyOff = true;
    }
    const list tail = {"303:30", "305:30", "269:8", "286:31", "290:31", "291:31"};
    list highVoltage = {"277:30", "279:30", "280:30", "306:30",
                        "282:30", "284:30", "285:30", "294:30"};
    highVoltage.insert(highVoltage.end(), tail.begin(), tail.end());
    highVoltage.insert(highVoltage.end(), {"288:32", "292:32", "295:32", "296:32", "297:32"});
    EXPECT_EQ(badges(*crate, asked(41, 0, 2)), highVoltage);
    list lowVoltage = {"277:30", "279:30", "280:30", "281:30", "283:30", "284:30", "285:30"};
    lowVoltage.insert(lowVoltage.end(), tail.begin(), tail.end());
    lowVoltage.insert(lowVoltage.end(), {"287:32", "292:32", "295:32", "296:32", "297:32"});
    EXPECT_EQ(badges(*crate, asked(41, 1, 102)), lowVoltage);  // bit 14 ignored
    // The low-voltage emergency off comes from the output record; no status object: "OFF".
    EXPECT_EQ(badges(*crate, asked(41, 1, 103)), (list{"293:30", "482:33"}));
    EXPECT_EQ(badges(*crate, asked(41, -1, 999)), list{"482:33"});
    EXPECT_EQ(badges(*crate, asked(23)), list{});
}

TEST(SnmpCratePages, ToolTips)
{
    auto crate = makeCrate(0, hvAndLv);
    cDataTreeOptions options;
    options.flagShowNames = true;
    EXPECT_EQ(crate->deviceVirtualGenerateToolTip(asked(38, 0), options),
              "Name: Q17V4\nSlot: 0\nSerial Number: 781390\nFirmware: 1.22\nStatus: " +
                  crate->computeModuleStatusAsString(0));
    EXPECT_EQ(crate->deviceVirtualGenerateToolTip(asked(38, 1), cDataTreeOptions()),
              "Slot: 1\nStatus: " + crate->computeModuleStatusAsString(1));
    EXPECT_EQ(crate->deviceVirtualGenerateToolTip(asked(38, 2), options), "");
    auto supply = makeCrate(3, {});  // slot 0: no "Slot: " line
    EXPECT_EQ(
        supply->deviceVirtualGenerateToolTip(asked(38, 0), cDataTreeOptions()).rfind("Status: ", 0),
        0u);

    const std::string channel = crate->deviceVirtualGenerateToolTip(asked(41, 1, 104), options);
    EXPECT_EQ(channel.rfind("Name: Channel 3\nModule: TMV8008I\nStatus: ", 0), 0u) << channel;
    EXPECT_EQ(channel.find('\n', channel.rfind("Status: ")), std::string::npos);
    // A channel no module lists: at most the status line.
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        crate->modules[1].outputIndices.pop_back();  // output 108 no longer listed
    }
    EXPECT_EQ(crate->deviceVirtualGenerateToolTip(asked(41, -1, 108), options).rfind("Status: ", 0),
              0u);
    EXPECT_EQ(crate->deviceVirtualGenerateToolTip(asked(41, -1, 999), options), "");
    EXPECT_EQ(crate->deviceVirtualGenerateToolTip(asked(44, 1, 104), options), "");
    const std::string crateTip = crate->deviceVirtualGenerateToolTip(asked(29), options);
    EXPECT_NE(crateTip.find("Connection: snmp://127.0.0.9:1161"), std::string::npos);
}

TEST(SnmpCratePages, Menus)
{
    auto crate = makeCrate(0, hvAndLv);  // switched on
    cDeviceMenuOptions compact;
    compact.flagCompactMenu = true;
    cDeviceMenuEntry menu;
    menu.pushEntry(dp::property_type(5), "stale", true, false, false);
    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(29), menu, compact));
    const std::string highVoltage =
        "175 High Voltage Modules [e] {150 Enable Fine Adjust [e] | 151 Disable Fine Adjust [e] | "
        "152 Enable Kill [e] | 153 Disable Kill [e]}";
    const std::string profile =
        "174 Save And Restore Profile [e] {176 Save Profile [e] | 177 Restore Profile [e]}";
    EXPECT_EQ(describeMenu(menu), "142 Switch Crate Off [ek] | 143 Clear Events [e] | "
                                  "160 Emergency Off [e] | 161 Clear Emergency [e] | " +
                                      highVoltage + " | " + profile);
    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(29), menu, cDeviceMenuOptions()));
    EXPECT_EQ(describeMenu(menu),
              "141 Switch Crate On [ck] | 142 Switch Crate Off [ek] | 143 Clear Events [e] | "
              "158 Switch All Channels On [e] | 159 Switch All Channels Off [e] | "
              "160 Emergency Off [e] | 161 Clear Emergency [e] | " +
                  highVoltage +
                  " | 147 SNMP Walk (Debug) [e] | "
                  "149 Generate .db files for EPICS snmp device driver [e]");

    struct cSwitch
    {
        int64_t mainSwitch;
        bool compactMenu;
        std::string entries;
    };
    for (const cSwitch& c :
         {cSwitch{0, false, "141 Switch Crate On [ek] | 142 Switch Crate Off [ck]"},
          cSwitch{0, true, "141 Switch Crate On [ek]"},
          cSwitch{-1, true, "141 Switch Crate On [ek] | 142 Switch Crate Off [ek]"},
          cSwitch{-1, false, "141 Switch Crate On [ek] | 142 Switch Crate Off [ek]"}}) {
        setObject(*crate, 382, 0, static_cast<uint64_t>(c.mainSwitch));
        cDeviceMenuOptions options;
        options.flagCompactMenu = c.compactMenu;
        ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(29), menu, options));
        EXPECT_EQ(describeMenu(menu).substr(0, c.entries.size() + 3), c.entries + " | ")
            << c.mainSwitch << c.compactMenu;
    }

    // Fine adjust and kill only with a high-voltage module.
    auto supply = makeCrate(3, {});
    ASSERT_TRUE(supply->deviceVirtualGetDeviceMenu(asked(29), menu, compact));
    EXPECT_NE(describeMenu(menu).find("{150 Enable Fine Adjust [] | 151 Disable Fine Adjust [] | "
                                      "152 Enable Kill [] | 153 Disable Kill []}"),
              std::string::npos);

    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(38, 9), menu, compact));
    EXPECT_EQ(describeMenu(menu), "132 Clear Events [e] | 160 Emergency Off [e] | "
                                  "161 Clear Emergency [e] | " +
                                      profile);
    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(38, 0), menu, cDeviceMenuOptions()));
    EXPECT_EQ(describeMenu(menu), "132 Clear Events [e] | 158 Switch All Channels On [e] | "
                                  "159 Switch All Channels Off [e] | 160 Emergency Off [e] | "
                                  "161 Clear Emergency [e]");
    const std::string channelTail =
        "111 Clear Events [e] | 109 Emergency Off [e] | 110 Clear Emergency [e]";
    setObject(*crate, 212, 1, bitsWord({0}));
    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(41, 0, 1), menu, compact));
    EXPECT_EQ(describeMenu(menu),
              "107 Switch Channel On [eck] | 108 Switch Channel Off [ek] | " + channelTail);
    setObject(*crate, 212, 1, 0);
    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(41, 0, 1), menu, compact));
    EXPECT_EQ(describeMenu(menu),
              "107 Switch Channel On [ek] | 108 Switch Channel Off [eck] | " + channelTail);
    ASSERT_TRUE(crate->deviceVirtualGetDeviceMenu(asked(41, -1, 999), menu, compact));
    EXPECT_EQ(describeMenu(menu), channelTail);
    EXPECT_FALSE(crate->deviceVirtualGetDeviceMenu(asked(44, 0, 1), menu, compact));
    EXPECT_TRUE(menu.subEntries.empty());
}

// Hardware types and spreadsheet rows by row kind and crate.
TEST(SnmpCratePages, HardwareTypeAndSpreadsheetRows)
{
    auto crate = makeCrate(0, hvAndLv);
    auto supply = makeCrate(3, {});
    auto empty = makeCrate(0, {});
    struct cCase
    {
        cSnmpTesmarCrate* crate;
        int type, module;
        unsigned hardware;
    };
    for (const cCase& c :
         {cCase{crate.get(), 29, -1, 2}, cCase{crate.get(), 23, -1, 2},
          cCase{supply.get(), 29, -1, 1}, cCase{empty.get(), 29, -1, 1},
          cCase{crate.get(), 38, 0, 2}, cCase{crate.get(), 41, 1, 1}, cCase{crate.get(), 41, 2, 0},
          cCase{crate.get(), 38, -1, 0}, cCase{crate.get(), 44, 0, 0}}) {
        EXPECT_EQ(c.crate->deviceVirtualGetHardwareType(asked(c.type, c.module)), c.hardware)
            << c.type << " " << c.module;
    }

    auto row = [] {
        std::vector<cDeviceProperty> cells;
        for (int type : {221, 225, 630, 614, 216}) {
            cDeviceProperty cell{dp::property_type(type)};
            cell.flagWritable = false;
            cells.push_back(cell);
        }
        return cells;
    };
    auto writable = [](const std::vector<cDeviceProperty>& cells) {
        std::string marks;
        for (const cDeviceProperty& cell : cells)
            marks += cell.flagWritable ? 'w' : '-';
        return marks;
    };
    std::vector<cDeviceProperty> cells = row();
    EXPECT_TRUE(crate->deviceVirtualDefineSpreadsheetRow(asked(38, 0), cells));
    EXPECT_EQ(writable(cells), "w-ww-");
    cells = row();
    EXPECT_TRUE(crate->deviceVirtualDefineSpreadsheetRow(asked(38, 1), cells));
    EXPECT_EQ(writable(cells), "ww-w-");
    cells = row();
    EXPECT_TRUE(crate->deviceVirtualDefineSpreadsheetRow(asked(29), cells));
    EXPECT_EQ(writable(cells), "wwww-");
    cells = row();
    EXPECT_FALSE(crate->deviceVirtualDefineSpreadsheetRow(asked(38, 2), cells));
    EXPECT_FALSE(crate->deviceVirtualDefineSpreadsheetRow(asked(41, 0, 1), cells));
    EXPECT_EQ(writable(cells), "-----");

    std::vector<std::string> texts;
    std::vector<bool> flags;
    crate->deviceVirtualGetEnumValues(asked(614, 0, 1), texts, flags);
    std::vector<std::string> shared;
    std::vector<bool> sharedFlags;
    qv3::cRuvexCommon::getEnumValues(asked(614, 0, 1), shared, sharedFlags);
    EXPECT_FALSE(texts.empty());
    EXPECT_EQ(texts, shared);
    EXPECT_EQ(flags, sharedFlags);
}

// No row, tool tip, badge or menu of any kind shows the community; only a read of type 19
// hands it over.
TEST(SnmpCratePages, CommunityOnlyThroughItsOwnRead)
{
    for (unsigned kind : {0u, 2u, 3u, 4u}) {
        for (const slots& slotKinds : {hvAndLv, hv32}) {
            auto crate = makeCrate(kind, slotKinds);
            {
                qv3::cQvScopedLock lock(crate->deviceMutex);
                crate->crateName.clear();
            }
            cDataTreeOptions options;
            options.flagShowModules = true;
            options.flagShowCrateInformation = true;
            options.flagShowNames = true;
            options.flagShowReservedBits = true;
            options.flagShowModuleChannels = true;
            std::vector<cDeviceProperty> items = {asked(29), asked(23)};
            for (int type : {30, 31, 58})
                items.push_back(asked(type));
            for (size_t m = 0; m < crate->modules.size(); ++m) {
                for (int type : {38, 52, 53, 55, 59, 101})
                    items.push_back(asked(type, static_cast<int>(m)));
                for (unsigned c : crate->modules[m].outputIndices)
                    for (int type : {41, 44, 45, 47, 60, 100, 491, 614})
                        items.push_back(asked(type, static_cast<int>(m), static_cast<int>(c)));
            }
            std::vector<std::string> shown;
            for (const cDeviceProperty& item : items) {
                for (const cDeviceProperty& row : rowsOf(*crate, item, options)) {
                    shown.push_back(row.name);
                    shown.push_back(row.valueText);
                }
                for (const cDeviceProperty& badge : [&] {
                         std::vector<cDeviceProperty> found;
                         crate->deviceVirtualGenerateStatusFlags(item, found, options);
                         return found;
                     }())
                    shown.push_back(badge.valueText);
                shown.push_back(crate->deviceVirtualGenerateToolTip(item, options));
                cDeviceMenuEntry menu;
                static_cast<void>(
                    crate->deviceVirtualGetDeviceMenu(item, menu, cDeviceMenuOptions()));
                shown.push_back(describeMenu(menu));
                cDeviceProperty read = item;
                static_cast<void>(crate->deviceVirtualUpdateData(read));
                shown.push_back(read.name);
                shown.push_back(read.valueText);
            }
            for (const std::string& text : shown)
                EXPECT_EQ(text.find("s3cret"), std::string::npos) << kind << ": " << text;
            cDeviceProperty community = asked(19);
            ASSERT_TRUE(crate->deviceVirtualUpdateData(community));
            EXPECT_EQ(community.valueText, "s3cret");
        }
    }
}

// ---- a crate read by the SNMP manager ------------------------------------------------------

// The crate the manager filled from the emulated agent shows what the emulated crate
// itself shows: module rows and names, channel rows, flag rows, badges and the EPICS reads.
TEST(SnmpCratePages, CrateReadByTheManager)
{
    qvtest::cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    qv3::cSnmpManager manager;
    cSnmpTesmarCrate crate(nullptr, nullptr);
    crate.deviceId = crateId;
    crate.interfaceType = 13;
    crate.ipAddress = qv3::cIpAddress("127.0.0.1");
    crate.port = server.getPort();
    crate.community = qvtest::cCrateAgentServer::readCommunity;
    ASSERT_TRUE(qvtest::readCrateUntilNormal(manager, crate, 4));
    auto emulated = makeCrate(0, hvAndLv);

    cDataTreeOptions options;
    options.flagShowModules = true;
    options.flagShowModuleChannels = true;
    options.flagShowReservedBits = true;
    auto shownRows = [&](cSnmpTesmarCrate& c, const cDeviceProperty& item) {
        list texts;
        for (const cDeviceProperty& row : rowsOf(c, item, options))
            texts.push_back(brief(row) + " " + row.name + " " +
                            (row.checkIsFlag() ? std::string() : std::string(row.valueText)) +
                            " s" + std::to_string(row.status) + " m" +
                            std::to_string(row.moduleIndex) + " c" +
                            std::to_string(row.channelIndex) +
                            (row.checkIsFlag() ? (row.getBoolValue() ? " 1" : " 0") : ""));
        return texts;
    };
    std::vector<cDeviceProperty> items = {asked(29), asked(31), asked(30)};
    for (int m : {0, 1}) {
        for (int type : {38, 52, 53, 55})
            items.push_back(asked(type, m));
        for (int c : {m == 0 ? 3 : 103})
            for (int type : {41, 45, 47})
                items.push_back(asked(type, m, c));
    }
    for (const cDeviceProperty& item : items) {
        const list read = shownRows(crate, item);
        EXPECT_EQ(read, shownRows(*emulated, item)) << item.type << " " << item.moduleIndex;
        EXPECT_EQ(badges(crate, item), badges(*emulated, item)) << item.type;
        EXPECT_EQ(crate.deviceVirtualGetHardwareType(item),
                  emulated->deviceVirtualGetHardwareType(item));
    }
    ASSERT_EQ(shownRows(crate, asked(29)).size(), 2u);

    // What the EPICS generator reads.
    struct cRead
    {
        int type, module;
        std::string text;
        int64_t integer;
    };
    for (const cRead& r :
         {cRead{19, -1, "wenkor", 0},
          cRead{20, -1, "127.0.0.1:" + std::to_string(server.getPort()), 0}, cRead{103, 0, "", 1},
          cRead{103, 1, "", 2}, cRead{106, 0, "", 25}, cRead{106, 1, "", 24}}) {
        cDeviceProperty property = asked(r.type, r.module);
        property.dataType = dp::data_uint;
        ASSERT_TRUE(crate.deviceVirtualUpdateData(property)) << r.type;
        EXPECT_EQ(property.valueText, r.text) << r.type;
        EXPECT_EQ(property.integerValue, r.integer) << r.type;
    }
    cDeviceProperty name = asked(29);
    ASSERT_TRUE(crate.deviceVirtualUpdateData(name));
    EXPECT_EQ(name.name, "TESMAR TMC - 4688040");
    cDeviceProperty module = asked(106, 2);
    EXPECT_FALSE(crate.deviceVirtualUpdateData(module));
}

// ---- threads ---------------------------------------------------------------------------------

// The GUI thread reads rows, badges, hardware types and spreadsheet rows while the worker
// rebuilds the crate's structure again and again: every answer belongs to one of the two
// structures (run under the address and the thread sanitizer as well).
TEST(SnmpCratePages, ReadersWhileTheWorkerRebuilds)
{
    auto crate = makeCrate(0, hvAndLv);
    // Both loops are bounded; each runs until the other has done enough to overlap.
    std::atomic<unsigned> rounds{0};
    std::atomic<bool> readerDone{false};
    std::thread worker([&] {
        for (unsigned round = 0; round < 100000 && !readerDone; ++round) {
            qv3::cQvScopedLock lock(crate->deviceMutex);
            crate->createAgent(vcu::agent_crate_tmc, round % 2 == 0 ? hv32 : hvAndLv);
            rounds = round + 1;
        }
    });
    cDataTreeOptions options;
    options.flagShowModules = true;
    options.flagShowModuleChannels = true;
    options.flagShowChannelFlags = true;
    auto readOnce = [&] {
        const std::vector<cDeviceProperty> modules = rowsOf(*crate, asked(29), options);
        ASSERT_TRUE(modules.size() == 1 || modules.size() == 2) << modules.size();
        const std::vector<cDeviceProperty> channels = rowsOf(*crate, asked(38, 0), options);
        ASSERT_TRUE(channels.size() == 8 || channels.size() == 32) << channels.size();
        for (size_t k = 0; k < channels.size(); ++k)
            ASSERT_EQ(channels[k].channelIndex, static_cast<int>(k + 1));
        const unsigned hardware = crate->deviceVirtualGetHardwareType(asked(38, 1));
        ASSERT_TRUE(hardware == 0 || hardware == 1) << hardware;
        ASSERT_EQ(crate->deviceVirtualGetHardwareType(asked(29)), 2u);
        std::vector<cDeviceProperty> cells(3, cDeviceProperty(dp::property_type(225)));
        ASSERT_TRUE(crate->deviceVirtualDefineSpreadsheetRow(asked(29), cells));
        std::vector<cDeviceProperty> badgeList;
        crate->deviceVirtualGenerateStatusFlags(asked(41, 0, 5), badgeList, options);
        ASSERT_FALSE(badgeList.empty());
        std::vector<cDeviceProperty> values = {asked(214, 0, 5), asked(491, 0, 5),
                                               asked(105, -1, 5)};
        static_cast<void>(crate->deviceVirtualUpdateData(values));
        ASSERT_EQ(values[2].integerValue, 0);
        const std::string tip = crate->deviceVirtualGenerateToolTip(asked(41, 0, 5), options);
        ASSERT_NE(tip.find("Status: "), std::string::npos);
    };
    unsigned reads = 0;
    while ((reads < 300 || rounds < 100) && reads < 1000000 && !HasFatalFailure()) {
        readOnce();
        ++reads;
    }
    readerDone = true;
    worker.join();
    EXPECT_GE(rounds.load(), 100u);
}

}  // namespace snmp_crate_pages_test
