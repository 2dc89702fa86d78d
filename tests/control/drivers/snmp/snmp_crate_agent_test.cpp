// The SNMP crate read by the real SNMP manager from the table agent, directly and through
// the fault proxy: full reads and normal passes, layouts found under versions 1 and 2c,
// status changes from rewritten tables, full reads requested by the crate, connection
// errors, and replies that are late, lost or duplicated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/live_data/vcu_curve_data.h"
#include "snmp_crate_test_support.h"
#include "../../support/snmp_crate_reading.h"
#include "../../support/snmp_table_agent.h"
#include "../../support/snmp_test_agent.h"

namespace snmp_crate_agent_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpManager;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
using qvtest::cSnmpCrateTable;
using qvtest::cSnmpFaultProxy;
using qvtest::cSnmpTableAgent;
namespace dp = qv3::deviceProperty;

namespace
{

constexpr int GET = 0xA0;
constexpr int GETBULK = 0xA5;
const std::string base = ".1.3.6.1.4.1.88213";

class SnmpCrateAgent : public testing::Test
{
protected:
    static void SetUpTestSuite() { qvtest::prepareSnmpClientEnvironment(); }

    void SetUp() override
    {
        manager.timeoutMicroseconds = 1000000;
        manager.readRetries = 1;
    }

    // A crate at the port, interface type `type`, with the table agent's community.
    void connect(cSnmpTesmarCrate& crate, uint16_t port, unsigned type)
    {
        crate.deviceId = 11;
        crate.interfaceType = type;
        crate.ipAddress = qv3::cIpAddress("127.0.0.1");
        crate.port = port;
        crate.community = cSnmpTableAgent::community;
        clock.attach(crate);
    }
    // Passes until the crate is in normal mode (the system group, then the full read);
    // false when that takes more than a few passes.
    bool readUntilNormal(cSnmpTesmarCrate& crate)
    {
        return qvtest::readCrateUntilNormal(manager, crate, 4);
    }
    static double value(cSnmpTesmarCrate& crate, int type, unsigned row)
    {
        cDeviceProperty found;
        if (!crate.snmpTree.findVectorImpl(dp::property_type(type), row, 0, found))
            return NAN;
        return found.checkIsReal() ? found.doubleValue : static_cast<double>(found.integerValue);
    }
    static std::vector<std::string> messagesOf(cRecordingCallBack& callBack,
                                               const std::string& head)
    {
        return select(qvtest::deviceMessages(callBack), head);
    }
    static std::vector<std::string> select(const std::vector<std::string>& all,
                                           const std::string& head)
    {
        std::vector<std::string> chosen;
        for (const std::string& line : all) {
            if (line.rfind(head, 0) == 0)
                chosen.push_back(line);
        }
        return chosen;
    }

    cSnmpManager manager;
    qv3::cVcuCurveData owner;
    cRecordingCallBack callBack;
    qvtest::cTestClock clock;
};

// Time-outs of the manager, set entry by entry as the manager asks the crate for them: a
// request that must be answered gets a generous one (a loaded machine delays the answer,
// which must not count as lost), the one whose answer the proxy withholds a short one (the
// pass ends soon after).
class cLossAwareCrate : public cSnmpTesmarCrate
{
public:
    static constexpr long answeredTimeout = 10000000;
    static constexpr long silenceTimeout = 200000;

    cLossAwareCrate(qv3::cVcuCurveData* owner, cRecordingCallBack* callBack, cSnmpManager& manager)
        : cSnmpTesmarCrate(owner, callBack), manager(manager)
    {}
    bool deviceVirtualGetUpdateInformationSnmp(bool flag, unsigned& index, unsigned& count,
                                               std::string& oid) override
    {
        const bool more =
            cSnmpTesmarCrate::deviceVirtualGetUpdateInformationSnmp(flag, index, count, oid);
        manager.timeoutMicroseconds = more && oid == lostEntry ? silenceTimeout : answeredTimeout;
        return more;
    }

    std::string lostEntry;  // the entry whose answer is withheld; empty: none

private:
    cSnmpManager& manager;
};

}  // namespace

// A crate of eight low-voltage outputs found through the probe type: system group, full
// read, structure, derived values, then normal passes that feed the live curves.
TEST_F(SnmpCrateAgent, LowVoltageCrateFullReadAndPasses)
{
    cSnmpCrateTable table = cSnmpCrateTable::withOutputs(8);
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady()) << agent.readLog();
    cSnmpTesmarCrate crate(&owner, &callBack);
    connect(crate, agent.getPort(), 11);
    ASSERT_TRUE(readUntilNormal(crate)) << agent.readLog();

    EXPECT_EQ(crate.interfaceType.load(), 13u);
    EXPECT_EQ(crate.updateState, 2u);
    EXPECT_TRUE(crate.flagCrateOn);
    EXPECT_EQ(crate.deviceStatus, dp::status_ok);
    EXPECT_EQ(crate.numberOfOutputs, 8u);
    EXPECT_EQ(crate.numberOfModules, 1u);
    EXPECT_FALSE(crate.flagTestRC88Controller || crate.flagTestOldController);
    EXPECT_EQ(crate.crateName, "TESMAR TMC");
    EXPECT_EQ(crate.crateSerialNumber, "4688040");
    ASSERT_EQ(crate.modules.size(), 1u);
    EXPECT_EQ(crate.modules[0].model, "TMV8008I");
    EXPECT_EQ(crate.modules[0].section->name, "TMV8008I - slot 1");
    ASSERT_EQ(crate.outputs.size(), 8u);
    EXPECT_EQ(crate.outputs[7].outputIndex, 8);
    EXPECT_EQ(crate.outputs[0].nominalVoltage, 8.0);
    EXPECT_EQ(crate.outputs[0].status, dp::status_switched_on);

    // A normal pass: powers and curve points.
    ASSERT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
    EXPECT_EQ(crate.outputs[0].loadPower, 10.0);
    EXPECT_DOUBLE_EQ(crate.outputs[0].terminalPower, 10.5);
    {
        qv3::cQvScopedLock lock(owner.plugin.mutex());
        const auto& pterm = crate.modules[0].section->variables()[5];
        EXPECT_EQ(pterm.name, "Pterm[0]");
        ASSERT_EQ(pterm.yData.count(), 3u);  // the gap and one point
        EXPECT_DOUBLE_EQ(pterm.yData.data[2], 10.5);
        const auto& total = crate.crateSection->variables()[0];
        ASSERT_EQ(total.yData.count(), 3u);
        EXPECT_DOUBLE_EQ(total.yData.data[2], 8 * 10.5);
        const auto& auxiliary = crate.crateSection->variables()[1];
        EXPECT_DOUBLE_EQ(auxiliary.yData.data[2], 8 * 1.5 * 2.0);
    }
    EXPECT_EQ(messagesOf(callBack, "235 s2"), std::vector<std::string>{});
}

// Rewritten status words: "80 00" is switched on, "80 10" ramping up with exactly one
// message for the output; a high-voltage module word reports its state.
TEST_F(SnmpCrateAgent, StatusChangesFromTheTable)
{
    cSnmpCrateTable table(cSnmpCrateTable::layout::normal, {{true, 2}});
    table.set(".1.3.2.1.4.2", "x 00 00");
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady()) << agent.readLog();
    cSnmpTesmarCrate crate(&owner, &callBack);
    connect(crate, agent.getPort(), 16);
    ASSERT_TRUE(readUntilNormal(crate));
    EXPECT_EQ(crate.outputs[0].status, dp::status_switched_on);
    EXPECT_EQ(crate.outputs[1].status, dp::status_switched_off);
    EXPECT_EQ(crate.computeModuleStatusAsString(0), "Ok");
    callBack.take();

    table.set(".1.3.2.1.4.1", "x 80 10");
    ASSERT_TRUE(agent.setTable(table.text()));
    ASSERT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
    EXPECT_EQ(crate.outputs[0].status, dp::status_ramping_up);
    EXPECT_EQ(messagesOf(callBack, "237"),
              std::vector<std::string>{"237 m0 c1 s1: Status changed to \"Ramping Up\"."});

    // The module loses its "temperature good" bit.
    table.set(".1.3.6.1.8.1", "x 00 EC");
    ASSERT_TRUE(agent.setTable(table.text()));
    ASSERT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
    EXPECT_EQ(
        messagesOf(callBack, "236"),
        std::vector<std::string>{"236 m0 s1: Module status changed to \"Temperature High\"."});
    EXPECT_EQ(crate.computeModuleStatus(0), dp::status_max_temperature_exceeded);
    EXPECT_DOUBLE_EQ(crate.outputs[0].hardwareVoltageLimit, 2400.0);  // 80 % of 3000 V
}

// Crates without outputs (read under version 1) and of 160 outputs: their structure, and a
// normal pass that asks for exactly the plan's objects.
TEST_F(SnmpCrateAgent, CrateSizes)
{
    struct cCase
    {
        unsigned outputs;
        unsigned type;
        unsigned modules;
    };
    for (const cCase& c : {cCase{0, 15, 0}, cCase{160, 16, 5}}) {
        SCOPED_TRACE(c.outputs);
        cSnmpCrateTable table = cSnmpCrateTable::withOutputs(c.outputs);
        cSnmpTableAgent agent(table.text());
        ASSERT_TRUE(agent.checkIsReady());
        cSnmpFaultProxy proxy(agent.getPort());
        ASSERT_TRUE(proxy.checkIsReady());
        qv3::cVcuCurveData curves;
        cSnmpTesmarCrate crate(&curves, nullptr);
        connect(crate, proxy.getPort(), c.type);
        ASSERT_TRUE(readUntilNormal(crate));
        EXPECT_EQ(crate.modules.size(), c.modules);
        EXPECT_EQ(crate.outputs.size(), c.outputs);
        EXPECT_EQ(crate.numberOfOutputs, c.outputs);
        ASSERT_NE(crate.crateSection, nullptr);

        const size_t before = proxy.getRequests().size();
        ASSERT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
        const std::vector<qvtest::cSnmpSeenRequest> requests = proxy.getRequests();
        size_t outputColumns = 0;
        for (size_t i = before; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].version, c.type == 15 ? 0 : 1);
            if (requests[i].oids.front().rfind(base + ".1.3.2.1.", 0) == 0)
                ++outputColumns;
        }
        // 23 output columns of 160 objects each, in chunks of 50.
        EXPECT_EQ(outputColumns, c.outputs == 0 ? 0u : 23u * 4u);
    }
}

// A changed output count during a normal pass restarts the pass as a full read from
// entry 0, which then learns the new output.
TEST_F(SnmpCrateAgent, ChangedOutputCountRestartsThePass)
{
    cSnmpCrateTable table = cSnmpCrateTable::withOutputs(8);
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    cSnmpFaultProxy proxy(agent.getPort());
    ASSERT_TRUE(proxy.checkIsReady());
    cSnmpTesmarCrate crate(&owner, &callBack);
    connect(crate, proxy.getPort(), 16);
    ASSERT_TRUE(readUntilNormal(crate));
    const unsigned structure = crate.structureUpdateIndex;

    table.slots[0].outputs = 9;
    ASSERT_TRUE(agent.setTable(table.text()));
    const size_t before = proxy.getRequests().size();
    ASSERT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
    const std::vector<qvtest::cSnmpSeenRequest> requests = proxy.getRequests();
    std::vector<size_t> starts;
    for (size_t i = before; i < requests.size(); ++i) {
        if (requests[i].pduType == GETBULK &&
            requests[i].oids == std::vector<std::string>{base + ".1.1"})
            starts.push_back(i - before);
    }
    // Entry 0, entry 1 (the count), then entry 0 again.
    EXPECT_EQ(starts, (std::vector<size_t>{0, 2}));
    EXPECT_EQ(requests[before + 1].pduType, GET);
    EXPECT_EQ(crate.updateState, 2u);
    EXPECT_EQ(crate.outputs.size(), 9u);
    EXPECT_GT(crate.structureUpdateIndex, structure);
}

// An RC88 crate (no counts, no output index column) is found through the failed count
// entries under version 1 (noSuchName) and version 2c (the exception bindings).
TEST_F(SnmpCrateAgent, Rc88LayoutUnderBothVersions)
{
    cSnmpCrateTable table(cSnmpCrateTable::layout::rc88, {{false, 8}, {true, 2}});
    // The output count answered with an exception binding (v2c), as noSuchName under v1;
    // the module count is simply missing.
    table.set(".1.3.1.0", "e nosuchinstance");
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    for (unsigned type : {15u, 16u}) {
        SCOPED_TRACE(type);
        qv3::cVcuCurveData curves;
        cSnmpTesmarCrate crate(&curves, nullptr);
        connect(crate, agent.getPort(), type);
        ASSERT_TRUE(readUntilNormal(crate));
        EXPECT_TRUE(crate.flagRC88Controller);
        EXPECT_FALSE(crate.flagOldController);
        EXPECT_EQ(crate.numberOfModules, 2u);
        EXPECT_EQ(crate.numberOfOutputs, 10u);
        ASSERT_EQ(crate.modules.size(), 2u);
        EXPECT_EQ(crate.modules[0].slotNumber, 1u);
        EXPECT_EQ(crate.modules[1].slotNumber, 2u);
        EXPECT_EQ(crate.modules[1].outputIndices, (std::vector<unsigned>{101, 102}));
        EXPECT_TRUE(crate.modules[1].flagHighVoltage);
        ASSERT_EQ(crate.outputs.size(), 10u);
        EXPECT_EQ(crate.outputs[7].outputIndex, 8);
        EXPECT_EQ(crate.outputs[0].status, dp::status_switched_on);
    }
}

// An old TMC controller: the firmware keeps only the old-controller test, the missing
// module count turns it into the old layout, modules come from the output rows.
TEST_F(SnmpCrateAgent, OldControllerFromFirmware)
{
    cSnmpCrateTable table(cSnmpCrateTable::layout::oldController, {{true, 3}, {false, 2}});
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    cSnmpTesmarCrate crate(&owner, nullptr);
    connect(crate, agent.getPort(), 16);
    ASSERT_TRUE(readUntilNormal(crate));
    EXPECT_EQ(crate.crateFirmware, "TMC 2.1.1496.0");
    EXPECT_TRUE(crate.flagOldController);
    EXPECT_FALSE(crate.flagRC88Controller || crate.flagTestRC88Controller);
    ASSERT_EQ(crate.modules.size(), 2u);
    EXPECT_EQ(crate.modules[0].model, "HV module");
    EXPECT_EQ(crate.modules[1].model, "TMV");
    EXPECT_EQ(crate.outputs.size(), 5u);
}

// A TMH supply: one module named by its output count, the TMH columns read.
TEST_F(SnmpCrateAgent, TmhSupply)
{
    cSnmpCrateTable table(cSnmpCrateTable::layout::tmh, {{false, 12}});
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    cSnmpTesmarCrate crate(&owner, nullptr);
    connect(crate, agent.getPort(), 16);
    ASSERT_TRUE(readUntilNormal(crate));
    EXPECT_TRUE(crate.flagTmhController);
    ASSERT_EQ(crate.modules.size(), 1u);
    EXPECT_EQ(crate.modules[0].model, "TQ512");
    EXPECT_EQ(crate.outputs.size(), 12u);
    EXPECT_EQ(value(crate, 250, 12), 110.0);
}

// 320 outputs in ten modules: the walks are read in chunks and every output is found.
TEST_F(SnmpCrateAgent, LargeCrate)
{
    cSnmpCrateTable table = cSnmpCrateTable::withOutputs(320);
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    cSnmpTesmarCrate crate(&owner, nullptr);
    connect(crate, agent.getPort(), 16);
    ASSERT_TRUE(readUntilNormal(crate));
    ASSERT_EQ(crate.modules.size(), 10u);
    ASSERT_EQ(crate.outputs.size(), 320u);
    EXPECT_EQ(crate.modules[9].outputIndices.back(), 932u);
    for (const auto& output : crate.outputs)
        EXPECT_EQ(output.status, dp::status_switched_on) << output.outputIndex;
    EXPECT_EQ(value(crate, 234, 932), 3000.0);
}

// A reply that never comes: the exact message, state 6, the has-answered flag cleared and
// the crate-value counter raised once; nothing of the lost answer is stored; the crate
// comes back through a full read. Only the lost request has the short time-out.
TEST_F(SnmpCrateAgent, LostAndLateReplies)
{
    cSnmpCrateTable table = cSnmpCrateTable::withOutputs(8);
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    cSnmpFaultProxy proxy(agent.getPort());
    ASSERT_TRUE(proxy.checkIsReady());
    cLossAwareCrate crate(&owner, &callBack, manager);
    connect(crate, proxy.getPort(), 16);
    manager.timeoutMicroseconds = cLossAwareCrate::answeredTimeout;
    manager.readRetries = 0;
    ASSERT_TRUE(readUntilNormal(crate));
    callBack.take();

    // drop: the reply never comes; delay: it comes ahead of the reply to the next request,
    // which is then the system-group read of a crate that has not answered.
    for (cSnmpFaultProxy::fault kind :
         {cSnmpFaultProxy::fault::drop, cSnmpFaultProxy::fault::delay}) {
        SCOPED_TRACE(static_cast<int>(kind));
        table.set(".1.3.1.0", "i 12");
        ASSERT_TRUE(agent.setTable(table.text()));
        // The agent answers every request: the second reply of the pass answers entry 1,
        // the output count.
        proxy.setFault(kind, static_cast<unsigned>(proxy.getRequests().size()) + 2);
        crate.lostEntry = base + ".1.3.1.0";
        const unsigned values = crate.crateValueUpdateIndex;
        EXPECT_FALSE(manager.readUpdateDeviceProperties(&crate, false));
        crate.lostEntry.clear();
        manager.timeoutMicroseconds = cLossAwareCrate::answeredTimeout;
        EXPECT_EQ(crate.updateState, 6u);
        EXPECT_FALSE(crate.flagConnected);
        EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);
        EXPECT_EQ(value(crate, 202, 0), 8.0);
        EXPECT_EQ(messagesOf(callBack, "235"),
                  std::vector<std::string>{"235 s2: A timeout occurred when reading oid \"" + base +
                                           ".1.3.1.0\" from connection \"127.0.0.1:" +
                                           std::to_string(proxy.getPort()) + "\"."});
        proxy.setFault(cSnmpFaultProxy::fault::none);
        // Live curves of the silent crate get no stale values.
        crate.updateCurveValues();
        {
            qv3::cQvScopedLock lock(owner.plugin.mutex());
            const auto& vterm = crate.modules[0].section->variables()[1];
            EXPECT_TRUE(std::isnan(vterm.yData.data[vterm.yData.newestIndex()]));
        }
        // The next pass reads the system group again; a late answer to the lost request
        // is not taken for its answer.
        EXPECT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
        EXPECT_TRUE(crate.flagConnected);
        EXPECT_EQ(value(crate, 202, 0), 8.0);
        table.set(".1.3.1.0", "i 8");
        ASSERT_TRUE(agent.setTable(table.text()));
        ASSERT_TRUE(readUntilNormal(crate));
        EXPECT_EQ(crate.updateState, 2u);
        callBack.take();
        clock.advance(1000);
    }
}

// Every reply duplicated, with a copy of the previous reply sent ahead of the next one:
// the stored values are those of the table read now, never an older one.
TEST_F(SnmpCrateAgent, DuplicatedRepliesStoreNoStaleValue)
{
    cSnmpCrateTable table = cSnmpCrateTable::withOutputs(8);
    cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    cSnmpFaultProxy proxy(agent.getPort());
    ASSERT_TRUE(proxy.checkIsReady());
    cSnmpTesmarCrate crate(&owner, &callBack);
    connect(crate, proxy.getPort(), 16);
    ASSERT_TRUE(readUntilNormal(crate));
    EXPECT_EQ(value(crate, 221, 1), 5.0);

    for (unsigned row = 1; row <= 8; ++row)
        table.set(".1.3.2.1.10." + std::to_string(row), "F " + std::to_string(6 + row));
    table.set(".1.3.2.1.4.3", "x 80 10");
    ASSERT_TRUE(agent.setTable(table.text()));
    proxy.setFault(cSnmpFaultProxy::fault::duplicate, 0);
    callBack.take();
    ASSERT_TRUE(manager.readUpdateDeviceProperties(&crate, false));
    for (unsigned row = 1; row <= 8; ++row)
        EXPECT_EQ(value(crate, 221, row), 6.0 + row) << row;
    EXPECT_EQ(value(crate, 223, 1), 3.0);
    EXPECT_EQ(crate.updateState, 2u);
    const std::vector<std::string> messages = qvtest::deviceMessages(callBack);
    EXPECT_EQ(select(messages, "237"),
              std::vector<std::string>{"237 m0 c3 s1: Status changed to \"Ramping Up\"."});
    EXPECT_EQ(select(messages, "235"), std::vector<std::string>{});
}

}  // namespace snmp_crate_agent_test
