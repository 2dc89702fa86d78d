// The SNMP crate's writes in process: the bindings each command and value property puts
// into one SET request (an emulated crate with a low-voltage module in slot 1 and a
// high-voltage module in slot 2 supplies the tree), the software emergency off of
// low-voltage channels, field words merged into the current word, a full request, and the
// messages after the answer.
#include <gtest/gtest.h>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_pdu.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_write_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
namespace dp = qv3::deviceProperty;

namespace
{

constexpr int crateWide = 100000 + 1;

// One SET request under construction and its bindings as "relative-identifier=value".
class cRequest
{
public:
    explicit cRequest(unsigned capacity = 1000) : remaining(capacity) {}
    ~cRequest() { snmp_free_pdu(pdu); }
    cRequest(const cRequest&) = delete;
    cRequest& operator=(const cRequest&) = delete;

    std::vector<std::string> bindings() const
    {
        std::vector<std::string> list;
        for (const variable_list* binding = pdu->variables; binding != nullptr;
             binding = binding->next_variable) {
            std::string text;
            for (size_t i = 7; i < binding->name_length; ++i)
                text += "." + std::to_string(binding->name[i]);
            text += "=";
            if (binding->type == ASN_INTEGER) {
                text += std::to_string(*binding->val.integer);
            } else if (binding->type == ASN_OPAQUE_FLOAT) {
                char number[32];
                std::snprintf(number, sizeof(number), "%g", *binding->val.floatVal);
                text += number;
            } else {
                text += "type" + std::to_string(binding->type);
            }
            list.push_back(text);
        }
        return list;
    }

    snmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_SET);
    unsigned remaining;
    unsigned skip = 0;
    unsigned overflow = 0;
    qv3::cSnmpPdu request{pdu, &remaining, &skip, &overflow};
};

cDeviceProperty command(int type, int module, int channel, int64_t value = 0)
{
    cDeviceProperty property{dp::property_type(type)};
    property.moduleIndex = module;
    property.channelIndex = channel;
    property.dataType = dp::data_int;
    property.integerValue = value;
    return property;
}

class SnmpCrateWrite : public testing::Test
{
protected:
    SnmpCrateWrite() : crate(nullptr, &callBack)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.createAgent(vcu::agent_crate_tmc, {vcu::agent_slot_tmv8008, vcu::agent_slot_q17v4});
        callBack.take();
    }

    // The bindings of one property, and its result.
    std::vector<std::string> append(const cDeviceProperty& property, bool* result = nullptr)
    {
        cRequest request;
        const bool appended =
            crate.deviceVirtualAppendPropertyForSnmpWriteOperation(request.request, property);
        if (result != nullptr)
            *result = appended;
        return request.bindings();
    }
    bool outputFlag(unsigned outputIndex)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        return crate.findChannelFromChannelIndex(outputIndex)->flagEmergencyOff;
    }
    bool moduleFlag(unsigned position)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        return crate.modules[position].flagEmergencyOff;
    }
    void setStatusWord(unsigned outputIndex, int64_t word)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        cDeviceProperty status;
        ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::type_channel_status, outputIndex, 0, status));
        status.integerValue = word;
        ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, status.oidSuffix, status));
    }
    std::vector<std::string> messages() { return qvtest::deviceMessages(callBack); }

    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate;
};

}  // namespace

TEST_F(SnmpCrateWrite, PropertyWithPathIsAppendedUnchanged)
{
    cDeviceProperty property = command(dp::type_switch_on, 0, 3);
    property.oidSuffix = {1, 3, 2, 1, 10, 2};
    property.dataType = dp::data_double;
    property.doubleValue = 12.5;
    bool result = false;
    EXPECT_EQ(append(property, &result), std::vector<std::string>{".1.3.2.1.10.2=12.5"});
    EXPECT_TRUE(result);
    // A data type without SNMP form: no binding at all (not an empty one), false.
    property.dataType = dp::data_none;
    EXPECT_TRUE(append(property, &result).empty());
    EXPECT_FALSE(result);
}

// Commands without identifier, one table row each: binding list and result.
TEST_F(SnmpCrateWrite, CommandBindings)
{
    setStatusWord(2, 0x80);  // channel 2 on: bit 0 in SNMP numbering
    struct cCase
    {
        const char* name;
        cDeviceProperty property;
        std::vector<std::string> bindings;
        bool result;
    };
    using list = std::vector<std::string>;
    const std::vector<cCase> cases = {
        {"crate on by value", command(104, crateWide, -1, 1), list{".1.1.1.0=1"}, true},
        {"main switch by value", command(382, crateWide, -1, 0), list{".1.1.1.0=0"}, true},
        {"switch crate off", command(142, crateWide, -1), list{".1.1.1.0=0"}, true},
        {"channel on", command(107, 0, 3), list{".1.3.2.1.9.3=1"}, true},
        {"channel off", command(108, 1, 101), list{".1.3.2.1.9.101=0"}, true},
        {"no such output", command(107, 0, 77), list{}, false},
        {"HV emergency off", command(109, 1, 102), list{".1.3.2.1.9.102=3"}, true},
        {"HV clear emergency", command(110, 1, 102), list{".1.3.2.1.9.102=2"}, true},
        {"LV clear emergency, not flagged", command(110, 0, 4), list{}, true},
        {"HV clear events", command(111, 1, 105), list{".1.3.2.1.9.105=10"}, true},
        {"LV clear events, channel on", command(111, 0, 2), list{}, true},
        {"LV clear events, channel off", command(111, 0, 1), list{".1.3.2.1.9.1=0"}, true},
        {"fine adjust on", command(150, 1, 104), list{".1.3.4.1.9.0=7"}, true},
        {"kill off", command(153, crateWide, -1), list{".1.3.4.1.9.0=4"}, true},
        {"on/off 2", command(614, crateWide, crateWide, 2), list{}, false},
        {"module events, no module", command(132, crateWide, -1), list{}, true},
        {"value at position 0 of module 1",
         [] {
             cDeviceProperty p = command(dp::type_vset, 1, 0);
             p.dataType = dp::data_double;
             p.doubleValue = 300;
             return p;
         }(),
         list{".1.3.2.1.10.101=300"}, true},
        {"value past the module's outputs",
         [] {
             cDeviceProperty p = command(dp::type_vset, 0, 8);
             p.dataType = dp::data_double;
             p.doubleValue = 3;
             return p;
         }(),
         list{}, false},
        {"unknown type", command(9999, 0, 0), list{}, false},
    };
    for (const cCase& c : cases) {
        bool result = !c.result;
        EXPECT_EQ(append(c.property, &result), c.bindings) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(SnmpCrateWrite, ModuleAndCrateClearEvents)
{
    setStatusWord(3, 0x80);
    std::vector<std::string> expected;
    for (unsigned c = 1; c <= 8; ++c) {
        if (c != 3)
            expected.push_back(".1.3.2.1.9." + std::to_string(c) + "=0");
    }
    expected.push_back(".1.3.6.1.11.1=1");
    EXPECT_EQ(append(command(132, 0, -1)), expected);

    const std::vector<std::string> all = append(command(143, crateWide, -1));
    ASSERT_EQ(all.size(), expected.size() + 9);
    EXPECT_EQ(all[7], ".1.3.6.1.11.1=1");
    EXPECT_EQ(all[8], ".1.3.2.1.9.101=10");
    EXPECT_EQ(all.back(), ".1.3.6.1.11.2=1");
}

// Emergency off of a low-voltage channel: switch := 0, flags once the SET was answered
// without error; switch-on refused while flagged; clear emergency sends nothing.
TEST_F(SnmpCrateWrite, LowVoltageEmergencyOff)
{
    const cDeviceProperty off = command(109, 0, 3);
    bool result = false;
    EXPECT_EQ(append(off, &result), std::vector<std::string>{".1.3.2.1.9.3=0"});
    EXPECT_TRUE(result);
    EXPECT_FALSE(outputFlag(3));

    // An answer with an error: no flags, one failure message.
    crate.deviceVirtualGenerateLogMessagesAfterWritingSnmp({off}, false);
    EXPECT_FALSE(outputFlag(3));
    EXPECT_FALSE(moduleFlag(0));
    EXPECT_EQ(messages(), std::vector<std::string>{"237 m0 c3 s2: Writing to device failed."});

    const unsigned values = crate.crateValueUpdateIndex;
    crate.deviceVirtualGenerateLogMessagesAfterWritingSnmp({off, command(109, 0, 5)}, true);
    EXPECT_TRUE(outputFlag(3));
    EXPECT_TRUE(outputFlag(5));
    EXPECT_FALSE(outputFlag(4));
    EXPECT_TRUE(moduleFlag(0));
    EXPECT_GT(crate.crateValueUpdateIndex, values);
    EXPECT_EQ(messages(), (std::vector<std::string>{"237 m0 c3 s1: Emergency off.",
                                                    "237 m0 c5 s1: Emergency off."}));

    EXPECT_TRUE(append(command(107, 0, 3), &result).empty());
    EXPECT_FALSE(result);
    // Crate-wide switch-on passes the flagged outputs over.
    const std::vector<std::string> allOn = append(command(158, crateWide, crateWide), &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(allOn.size(), 14u);
    EXPECT_EQ(std::count(allOn.begin(), allOn.end(), ".1.3.2.1.9.3=1"), 0);
    // Switching off still reaches it.
    EXPECT_EQ(append(command(108, 0, 3)), std::vector<std::string>{".1.3.2.1.9.3=0"});

    EXPECT_TRUE(append(command(110, 0, 3), &result).empty());
    EXPECT_TRUE(result);
    EXPECT_FALSE(outputFlag(3));
    EXPECT_TRUE(moduleFlag(0));  // output 5 is still flagged
    EXPECT_TRUE(append(command(110, 0, 5)).empty());
    EXPECT_FALSE(moduleFlag(0));
    EXPECT_EQ(append(command(107, 0, 3)), std::vector<std::string>{".1.3.2.1.9.3=1"});
}

TEST_F(SnmpCrateWrite, EmergencyOffAndClearForModulesAndCrate)
{
    const std::vector<std::string> all = append(command(160, crateWide, -1));
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all.front(), ".1.3.2.1.9.1=0");
    EXPECT_EQ(all.back(), ".1.3.2.1.9.108=3");
    EXPECT_FALSE(outputFlag(1));
    crate.deviceVirtualGenerateLogMessagesAfterWritingSnmp({command(160, crateWide, -1)}, true);
    EXPECT_TRUE(outputFlag(1));
    EXPECT_TRUE(outputFlag(8));
    EXPECT_FALSE(outputFlag(101));
    EXPECT_TRUE(moduleFlag(0));
    EXPECT_FALSE(moduleFlag(1));
    EXPECT_EQ(messages().size(), 16u);

    // Clear for module 1 (high voltage): switch := 2 there, low-voltage flags kept.
    std::vector<std::string> clear = append(command(161, 1, -1));
    EXPECT_EQ(clear.size(), 8u);
    EXPECT_EQ(clear.front(), ".1.3.2.1.9.101=2");
    EXPECT_TRUE(outputFlag(1));
    clear = append(command(161, 0, -1));
    EXPECT_TRUE(clear.empty());
    EXPECT_FALSE(outputFlag(1));
    EXPECT_FALSE(moduleFlag(0));
}

// A request that runs full: the loop stops, the bindings so far stay, the result stays.
TEST_F(SnmpCrateWrite, FullRequestStopsTheLoop)
{
    cRequest request(3);
    EXPECT_TRUE(crate.deviceVirtualAppendPropertyForSnmpWriteOperation(
        request.request, command(159, crateWide, crateWide)));
    EXPECT_EQ(request.bindings().size(), 3u);
    EXPECT_EQ(request.overflow, 1u);
}

// Two field edits of the supervision word queued from the same old copy both land: each
// is merged into the word the crate holds when its binding is built.
TEST_F(SnmpCrateWrite, FieldEditsMergeIntoTheCurrentWord)
{
    cDeviceProperty word;
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::type_supervision_behavior, 4, 0, word));
        word.integerValue = 0;
        ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, word.oidSuffix, word));
    }
    const std::string path = ".1.3.2.1.15.4";
    auto field = [&](int bit, int64_t value) {
        cDeviceProperty edit = word;
        edit.moduleIndex = 0;
        edit.channelIndex = 4;
        edit.dataType = dp::data_two_bits_int;
        edit.bitIndex = bit;
        edit.integerValue = value << bit;  // the old word (0) with the field changed
        return edit;
    };
    EXPECT_EQ(append(field(0, 2)), std::vector<std::string>{path + "=2"});
    // The answer of the first write is stored as the manager does.
    qvtest::cSnmpAnswer answer;
    answer.integer(path, 2);
    ASSERT_TRUE(qvtest::storeAnswer(crate, answer));
    EXPECT_EQ(append(field(4, 1)), std::vector<std::string>{path + "=18"});
}

TEST_F(SnmpCrateWrite, MessagesAfterTheWrite)
{
    cDeviceProperty vset = command(dp::type_vset, 0, 2);
    vset.dataType = dp::data_double;
    vset.doubleValue = 12;
    crate.deviceVirtualGenerateLogMessagesAfterWritingSnmp(
        {command(159, crateWide, crateWide), command(104, crateWide, -1, 1),
         command(150, crateWide, -1), command(132, 1, -1), vset},
        true);
    std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 16u + 1 + 1 + 8 + 1 + 1);
    EXPECT_EQ(lines[0], "237 m0 c1 s1: Switched channel off.");
    EXPECT_EQ(lines[15], "237 m1 c108 s1: Switched channel off.");
    EXPECT_EQ(lines[16], "235 s1: Switched crate on.");
    EXPECT_EQ(lines[17], "236 m1 s1: Fine adjust enabled.");  // high-voltage modules only
    EXPECT_EQ(lines[18], "237 m1 c101 s1: Cleared events.");
    EXPECT_EQ(lines[26], "236 m1 s1: Cleared events.");
    EXPECT_EQ(lines[27].rfind("237 m0 c2 s1: Successfully wrote \"", 0), 0u) << lines[27];
    EXPECT_NE(lines[27].find(" = 12\" to device."), std::string::npos) << lines[27];

    // Failure: one message per property at severity 2, group commands included.
    crate.deviceVirtualGenerateLogMessagesAfterWritingSnmp(
        {command(159, crateWide, crateWide), command(104, crateWide, -1, 0), command(111, 1, 101),
         command(143, crateWide, -1)},
        false);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"235 s2: Writing to device failed.",
                                        "235 s2: Failed to switch crate off.",
                                        "237 m1 c101 s2: Failed to clear channel events.",
                                        "235 s2: Failed to clear crate events."}));

    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.flagInterruptThread = true;
    }
    crate.deviceVirtualGenerateLogMessagesAfterWritingSnmp({command(107, 0, 1)}, true);
    EXPECT_TRUE(messages().empty());
}

}  // namespace snmp_crate_write_test
