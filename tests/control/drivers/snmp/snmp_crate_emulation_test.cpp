// The emulated SNMP crate in process: its object tree for each kind and switch state, the
// build with its counters and records, the community levels and the request handler for
// GET, GETNEXT and the SET phases, and software emergency offs kept over a rebuild.
#include <gtest/gtest.h>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "base/threads/qv_scoped_lock.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_emulation_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
using qvtest::cSnmpAnswer;
namespace dp = qv3::deviceProperty;
namespace crate_ns = qv3::snmpTesmarCrate;

namespace
{

constexpr int GET = 160;
constexpr int GETNEXT = 161;
const std::string systemGroup = ".1.3.6.1.2.1.1";

// Collects the handler's messages.
class cLines : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned /*level*/, const std::string& text) override
    {
        lines.push_back(text);
    }
    std::vector<std::string> lines;
};

std::vector<unsigned> ids(std::initializer_list<unsigned> list)
{
    return list;
}

class SnmpCrateEmulation : public testing::Test
{
protected:
    SnmpCrateEmulation() { logger.setLoggerCallBack(&lines); }
    ~SnmpCrateEmulation() override { logger.setLoggerCallBack(nullptr); }

    void build(cSnmpTesmarCrate& crate, unsigned kind, std::vector<vcu::vcu_agent_slot_type> slots,
               bool on = true)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.flagMainSwitch = on;
        crate.createAgent(static_cast<vcu::vcu_agent_crate_type>(kind), slots);
    }
    static bool has(const cSnmpTesmarCrate& crate, const std::vector<unsigned>& oid)
    {
        return crate.snmpTree.reach(oid) != nullptr;
    }
    static int64_t integerAt(const cSnmpTesmarCrate& crate, const std::vector<unsigned>& oid)
    {
        const qv3::cSnmpTree* node = crate.snmpTree.reach(oid);
        return node == nullptr ? -999 : node->property.integerValue;
    }
    static std::string textAt(const cSnmpTesmarCrate& crate, const std::vector<unsigned>& oid)
    {
        const qv3::cSnmpTree* node = crate.snmpTree.reach(oid);
        return node == nullptr ? "(none)" : std::string(node->property.valueText);
    }
    // The handler on one binding; `answer` receives the answered name and value.
    bool handle(cSnmpTesmarCrate& crate, int mode, cSnmpAnswer& binding,
                const std::string& community, std::string* answer = nullptr)
    {
        const bool result =
            crate.snmpDeviceVirtualHandleRequest(mode, binding.get(), community, logger);
        if (answer != nullptr) {
            char text[512];
            snprint_variable(text, sizeof(text), binding.get()->name, binding.get()->name_length,
                             binding.get());
            *answer = text;
        }
        return result;
    }
    // A SET binding through all phases as the agent library runs them: reserve 1, reserve
    // 2, action, commit, free; false at the first refusal.
    bool set(cSnmpTesmarCrate& crate, cSnmpAnswer& binding, const std::string& community)
    {
        for (int mode : {0, 1, 2, 3}) {
            if (!crate.snmpDeviceVirtualHandleRequest(mode, binding.get(), community, logger)) {
                static_cast<void>(
                    crate.snmpDeviceVirtualHandleRequest(4, binding.get(), community, logger));
                return false;
            }
        }
        return crate.snmpDeviceVirtualHandleRequest(4, binding.get(), community, logger);
    }

    qv3::cVcuCurveData* owner = nullptr;
    cRecordingCallBack callBack;
    cLines lines;
    qv3::cQvLogger logger;
};

}  // namespace

// The crate-level objects by kind: which exist, their values and the last identifier.
TEST_F(SnmpCrateEmulation, CrateLevelObjectsByKind)
{
    struct cCase
    {
        unsigned kind;
        std::vector<vcu::vcu_agent_slot_type> slots;
        bool on;
        bool outputCount, moduleCount, htmlPort, bitRate, auxiliaries;
        int64_t outputs, modules, groups, fanSpeed;
        std::string serial, address, mac;
        std::vector<unsigned> last;
    };
    const std::string mac = "02:54:4d:52:10:01";
    const std::vector<cCase> cases = {
        {0,
         {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008},
         true,
         true,
         true,
         true,
         true,
         true,
         16,
         2,
         6,
         1344,
         "4688040",
         "10.1.2.3",
         mac,
         ids({1, 7, 6, 0})},
        {0,
         {},
         true,
         true,
         true,
         true,
         true,
         true,
         0,
         0,
         6,
         1344,
         "4688040",
         "10.1.2.3",
         mac,
         ids({1, 7, 6, 0})},
        {2,
         {vcu::agent_slot_tmv8008},
         true,
         false,
         false,
         true,
         true,
         true,
         0,
         0,
         6,
         1344,
         "4688040",
         "10.1.2.3",
         mac,
         ids({1, 7, 6, 0})},
        {3,
         {},
         false,
         true,
         false,
         false,
         false,
         false,
         0,
         0,
         3,
         -999,
         "4688040",
         "10.1.2.3",
         mac,
         ids({1, 6, 3, 0})},
        {4,
         {vcu::agent_slot_tmv8008, vcu::agent_slot_empty, vcu::agent_slot_q17v4},
         true,
         true,
         false,
         false,
         true,
         false,
         16,
         0,
         6,
         1600,
         "4492029",
         "192.168.20.41",
         "02:54:4d:52:0e:2f",
         ids({1, 7, 6, 0})},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.on ? " on" : " off"));
        cSnmpTesmarCrate crate(owner, &callBack);
        crate.ipAddress = qv3::cIpAddress("10.1.2.3");
        build(crate, c.kind, c.slots, c.on);
        EXPECT_EQ(integerAt(crate, {1, 1, 1, 0}), c.on ? 1 : 0);
        EXPECT_EQ(integerAt(crate, {1, 1, 2, 0}), c.on ? 128 : 0);
        EXPECT_EQ(has(crate, {1, 3, 1, 0}), c.outputCount);
        if (c.outputCount) {
            EXPECT_EQ(integerAt(crate, {1, 3, 1, 0}), c.outputs);
        }
        EXPECT_EQ(has(crate, {1, 3, 5, 0}), c.moduleCount);
        if (c.moduleCount) {
            EXPECT_EQ(integerAt(crate, {1, 3, 5, 0}), c.modules);
        }
        EXPECT_EQ(integerAt(crate, {1, 3, 3, 0}), c.groups);
        EXPECT_EQ(has(crate, {1, 5, 1, 3, 0}), c.htmlPort);
        EXPECT_EQ(has(crate, {1, 5, 2, 1, 0}), c.bitRate);
        EXPECT_EQ(has(crate, {1, 5, 2, 3, 0}), c.bitRate);
        EXPECT_EQ(has(crate, {1, 6, 5, 1, 3, 8}), c.auxiliaries);
        EXPECT_EQ(integerAt(crate, {1, 7, 6, 0}), c.fanSpeed);
        EXPECT_EQ(textAt(crate, {1, 6, 2, 0}), c.serial);
        EXPECT_EQ(textAt(crate, {1, 5, 1, 11, 0}), c.address);
        EXPECT_EQ(textAt(crate, {1, 5, 1, 12, 0}), c.address);
        EXPECT_EQ(textAt(crate, {1, 5, 1, 13, 0}), c.mac);
        EXPECT_EQ(textAt(crate, {1, 5, 1, 1, 1, 2, 2}), "grevlin");
        EXPECT_EQ(crate.agentLastOid, c.last);
        // Ok after the build, until the status computation finds the crate off.
        if (c.on) {
            EXPECT_EQ(crate.deviceStatus, dp::status_ok);
        }
    }
}

// Channels and modules of the slots: numbering k * 100 + c, auxiliary entries except for
// kind 4, module sub-trees only where the kind has a module table; the twelve channels of
// kind 3 whatever the switch; the records read back from the tree.
TEST_F(SnmpCrateEmulation, SlotsChannelsAndRecords)
{
    {
        cSnmpTesmarCrate crate(owner, &callBack);
        build(crate, 0, {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008});
        EXPECT_TRUE(has(crate, {1, 3, 2, 1, 1, 8}));
        EXPECT_TRUE(has(crate, {1, 3, 2, 1, 1, 108}));
        EXPECT_FALSE(has(crate, {1, 3, 2, 1, 1, 9}));
        EXPECT_TRUE(has(crate, {1, 3, 6, 1, 2, 2}));
        ASSERT_EQ(crate.modules.size(), 2u);
        EXPECT_TRUE(crate.modules[0].flagHighVoltage);
        EXPECT_FALSE(crate.modules[1].flagHighVoltage);
        EXPECT_EQ(crate.modules[1].outputIndices.front(), 101u);
        EXPECT_EQ(crate.outputs.size(), 16u);
        EXPECT_EQ(crate.numberOfOutputs, 16u);
        // The slot list is kept as given: a rebuild lays the modules out alike.
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.createAgent(crate.agentCrateType);
        EXPECT_TRUE(crate.modules[0].flagHighVoltage);
        EXPECT_EQ(crate.agentSlotTypes.front(), vcu::agent_slot_q17v4);
    }
    {
        cSnmpTesmarCrate crate(owner, &callBack);
        build(crate, 4, {vcu::agent_slot_tmv8008, vcu::agent_slot_empty, vcu::agent_slot_q17v4});
        EXPECT_TRUE(has(crate, {1, 3, 2, 1, 1, 8}));
        EXPECT_TRUE(has(crate, {1, 3, 2, 1, 1, 208}));
        EXPECT_FALSE(has(crate, {1, 3, 2, 1, 1, 108}));
        EXPECT_FALSE(has(crate, {1, 3, 6}));
        EXPECT_FALSE(has(crate, {1, 6, 5}));
    }
    for (bool on : {true, false}) {
        cSnmpTesmarCrate crate(owner, &callBack);
        build(crate, 3, {}, on);
        EXPECT_TRUE(has(crate, {1, 3, 2, 1, 1, 12}));
        EXPECT_FALSE(has(crate, {1, 3, 2, 1, 1, 13}));
        EXPECT_EQ(crate.outputs.size(), 12u);
        EXPECT_TRUE(crate.flagTmhController);
    }
    {
        cSnmpTesmarCrate crate(owner, &callBack);
        build(crate, 0, {vcu::agent_slot_q17v4_32}, false);
        EXPECT_FALSE(has(crate, {1, 3, 2}));
        EXPECT_FALSE(has(crate, {1, 3, 6}));
        EXPECT_TRUE(crate.outputs.empty());
        build(crate, 0, {vcu::agent_slot_q17v4_32}, true);
        EXPECT_TRUE(has(crate, {1, 3, 2, 1, 1, 32}));
        EXPECT_EQ(crate.outputs.size(), 32u);
    }
}

TEST_F(SnmpCrateEmulation, AccessRightsAreExactAndOrdered)
{
    cSnmpTesmarCrate crate(owner, &callBack);
    EXPECT_EQ(crate.getAccessRight("wenkor"), crate_ns::access_read);
    EXPECT_EQ(crate.getAccessRight("grevlin"), crate_ns::access_write);
    EXPECT_EQ(crate.getAccessRight("vemba"), crate_ns::access_administrator);
    EXPECT_EQ(crate.getAccessRight("tolb"), crate_ns::access_highest);
    EXPECT_EQ(crate.getAccessRight("WENKOR"), crate_ns::access_none);
    EXPECT_EQ(crate.getAccessRight("wenkor "), crate_ns::access_none);
    EXPECT_EQ(crate.getAccessRight(""), crate_ns::access_none);
    // A text given to two levels answers the lower one.
    crate.communityHighest = "wenkor";
    EXPECT_EQ(crate.getAccessRight("wenkor"), crate_ns::access_read);
}

// GET and GETNEXT: system table, crate objects, the range and base checks, the FAILED line
// only for lookups inside the range, community texts by level, BIT STRING for kind 2.
TEST_F(SnmpCrateEmulation, GetAndGetNext)
{
    cSnmpTesmarCrate crate(owner, &callBack);
    build(crate, 0, {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008});
    std::string answer;
    {
        cSnmpAnswer binding;
        binding.null(systemGroup + ".1.0");
        EXPECT_TRUE(handle(crate, GET, binding, "wenkor", &answer));
        EXPECT_NE(answer.find("TESMAR TMC (4688040"), std::string::npos) << answer;
        EXPECT_FALSE(handle(crate, GET, binding, "nobody"));
    }
    {
        cSnmpAnswer binding;
        binding.null(systemGroup + ".7.0");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(handle(crate, GETNEXT, binding, "wenkor"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    {
        cSnmpAnswer binding;
        binding.null(".1.1.1.0");
        EXPECT_TRUE(handle(crate, GET, binding, "wenkor", &answer));
        EXPECT_EQ(binding.get()->type, ASN_INTEGER);
        EXPECT_EQ(*binding.get()->val.integer, 1);
        EXPECT_NE(answer.find("88213.1.1.1.0"), std::string::npos) << answer;
    }
    {
        cSnmpAnswer binding;
        binding.null(".1.1.1.0");
        EXPECT_TRUE(handle(crate, GETNEXT, binding, "wenkor", &answer));
        EXPECT_NE(answer.find("88213.1.1.2.0"), std::string::npos) << answer;
    }
    {
        testing::internal::CaptureStdout();
        cSnmpAnswer beyond;
        beyond.null(".1.9.0");
        EXPECT_FALSE(handle(crate, GET, beyond, "wenkor"));
        cSnmpAnswer missing;
        missing.null(".1.3.2.1.99.1");
        EXPECT_FALSE(handle(crate, GET, missing, "wenkor"));
        cSnmpAnswer bulk;
        bulk.null(".1.1.1.0");
        EXPECT_FALSE(handle(crate, 165, bulk, "wenkor"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "request FAILED : .1.3.2.1.99.1\nrequest FAILED : .1.1.1.0\n");
    }
    // GETNEXT from an identifier that names no object answers its successor.
    {
        cSnmpAnswer binding;
        binding.null(".1.3.2.1.9.8.5");
        EXPECT_TRUE(handle(crate, GETNEXT, binding, "wenkor", &answer));
        EXPECT_NE(answer.find("88213.1.3.2.1.9.101"), std::string::npos) << answer;
    }
    // Community objects: empty below the highest level, the tree keeps them.
    for (const std::string community : {"wenkor", "grevlin", "vemba", "tolb"}) {
        cSnmpAnswer binding;
        binding.null(".1.5.1.1.1.2.2");
        ASSERT_TRUE(handle(crate, GET, binding, community));
        const std::string value(reinterpret_cast<const char*>(binding.get()->val.string),
                                binding.get()->val_len);
        EXPECT_EQ(value, community == "tolb" ? "grevlin" : "") << community;
    }
    EXPECT_EQ(textAt(crate, {1, 5, 1, 1, 1, 2, 2}), "grevlin");
    EXPECT_TRUE(lines.lines.empty());
}

TEST_F(SnmpCrateEmulation, StatusWordsAreBitStringsOnlyForKind2)
{
    for (unsigned kind : {2u, 0u}) {
        cSnmpTesmarCrate crate(owner, &callBack);
        build(crate, kind, {vcu::agent_slot_tmv8008});
        cSnmpAnswer binding;
        binding.null(".1.3.2.1.4.1");
        ASSERT_TRUE(handle(crate, GET, binding, "wenkor")) << kind;
        EXPECT_EQ(binding.get()->type, kind == 2 ? ASN_BIT_STR : ASN_OCTET_STR) << kind;
    }
}

// SET: levels, the checks of the first phase, the commit, a main-switch write that
// rebuilds the crate and its counters.
TEST_F(SnmpCrateEmulation, SetPhasesAndMainSwitch)
{
    cSnmpTesmarCrate crate(owner, &callBack);
    build(crate, 0, {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008});
    {
        cSnmpAnswer binding;
        binding.integer(".1.1.1.0", 0);
        for (int mode : {0, 1, 2, 3})
            EXPECT_FALSE(
                crate.snmpDeviceVirtualHandleRequest(mode, binding.get(), "wenkor", logger));
        EXPECT_EQ(integerAt(crate, {1, 1, 1, 0}), 1);
    }
    {
        // Reserve 1 refuses what the commit could not do; nothing is written.
        cSnmpAnswer text;
        text.text(".1.1.4.0", "x");
        EXPECT_FALSE(set(crate, text, "grevlin"));
        cSnmpAnswer inner;
        inner.integer(".1.3.2.1.10", 1);
        EXPECT_FALSE(set(crate, inner, "grevlin"));
        cSnmpAnswer missing;
        missing.integer(".1.3.2.1.10.99", 1);
        EXPECT_FALSE(set(crate, missing, "grevlin"));
        cSnmpAnswer readOnly;
        readOnly.real(".1.3.2.1.5.1", 2.0f);
        EXPECT_FALSE(set(crate, readOnly, "grevlin"));
        EXPECT_TRUE(lines.lines.empty());
    }
    {
        cSnmpAnswer vset;
        vset.real(".1.3.2.1.10.1", 42.5f);
        EXPECT_TRUE(set(crate, vset, "vemba"));
        cDeviceProperty found;
        ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::type_vset, 1, 0, found));
        EXPECT_DOUBLE_EQ(found.doubleValue, 42.5);
        // An integer fits a real object.
        cSnmpAnswer whole;
        whole.integer(".1.3.2.1.10.2", 7);
        EXPECT_TRUE(set(crate, whole, "grevlin"));
        ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::type_vset, 2, 0, found));
        EXPECT_DOUBLE_EQ(found.doubleValue, 7.0);
    }
    lines.lines.clear();
    const unsigned structure = crate.structureUpdateIndex;
    const unsigned values = crate.crateValueUpdateIndex;
    cSnmpAnswer off;
    off.integer(".1.1.1.0", 0);
    EXPECT_TRUE(set(crate, off, "grevlin"));
    EXPECT_EQ(lines.lines, std::vector<std::string>{"writing to .1.1.1.0"});
    EXPECT_EQ(crate.structureUpdateIndex, structure + 3);
    EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);
    EXPECT_FALSE(crate.flagMainSwitch);
    EXPECT_FALSE(has(crate, {1, 3, 2}));
    EXPECT_FALSE(has(crate, {1, 3, 6}));
    EXPECT_EQ(integerAt(crate, {1, 3, 1, 0}), 0);
    EXPECT_EQ(integerAt(crate, {1, 1, 2, 0}), 0);
    EXPECT_TRUE(crate.outputs.empty());
    // Undo has nothing to take back: nothing is applied before the commit.
    EXPECT_TRUE(crate.snmpDeviceVirtualHandleRequest(5, off.get(), "grevlin", logger));

    cSnmpTesmarCrate tmh(owner, &callBack);
    build(tmh, 3, {});
    cSnmpAnswer tmhOff;
    tmhOff.integer(".1.1.1.0", 0);
    EXPECT_TRUE(set(tmh, tmhOff, "tolb"));
    EXPECT_EQ(tmh.outputs.size(), 12u);
    EXPECT_EQ(integerAt(tmh, {1, 3, 1, 0}), 0);
}

// A software emergency off of a low-voltage output survives every rebuild of the
// structure (main-switch rebuilds and full reads); high-voltage outputs never carry one.
TEST_F(SnmpCrateEmulation, EmergencyOffFlagsSurviveRebuilds)
{
    cSnmpTesmarCrate crate(owner, &callBack);
    build(crate, 0, {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008});
    qv3::cQvScopedLock lock(crate.deviceMutex);
    crate.findChannelFromChannelIndex(103)->flagEmergencyOff = true;
    crate.modules[1].flagEmergencyOff = true;
    crate.createAgent(crate.agentCrateType);
    ASSERT_NE(crate.findChannelFromChannelIndex(103), nullptr);
    EXPECT_TRUE(crate.findChannelFromChannelIndex(103)->flagEmergencyOff);
    EXPECT_FALSE(crate.findChannelFromChannelIndex(104)->flagEmergencyOff);
    EXPECT_TRUE(crate.modules[1].flagEmergencyOff);
    EXPECT_FALSE(crate.modules[0].flagEmergencyOff);
    crate.computeStructureFromTree();
    EXPECT_TRUE(crate.findChannelFromChannelIndex(103)->flagEmergencyOff);
    EXPECT_TRUE(crate.modules[1].flagEmergencyOff);
}

}  // namespace snmp_crate_emulation_test
