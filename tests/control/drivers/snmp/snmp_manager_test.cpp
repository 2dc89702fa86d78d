// The SNMP manager against Debian's snmpd on a loopback port, directly and through a
// fault-injecting proxy: system-group reads and version detection, plan passes with their
// GETBULK chunking, messages, one-SET writes, walk dumps compared with snmpwalk, and
// replies that are late, duplicated, reordered, truncated or from the wrong port.
#include <gtest/gtest.h>

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "base/system/execute_wrapper_launcher.h"
#include "../../support/can_gateway_emulator.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/drivers/snmp/snmp_pdu.h"
#include "../../support/device_test_support.h"
#include "../../support/snmp_test_agent.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace snmp_manager_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpManager;
using qvtest::cSnmpFaultProxy;
using qvtest::cSnmpSeenRequest;
using qvtest::cSnmpTestAgent;
namespace dp = qv3::deviceProperty;

namespace
{

constexpr int GET = 0xA0;
constexpr int GETNEXT = 0xA1;
constexpr int SET = 0xA3;
constexpr int GETBULK = 0xA5;
const char* const sysName = ".1.3.6.1.2.1.1.5.0";
const char* const sysLocation = ".1.3.6.1.2.1.1.6.0";

// Messages of the device's crate-message log as "severity:text".
std::vector<std::string> crateMessages(qvtest::cRecordingCallBack& callBack)
{
    std::vector<std::string> texts;
    for (const cVcuAction& action : callBack.take()) {
        if (action.commandId == 235)
            texts.push_back(std::to_string(action.getIntArgument(1)) + ":" +
                            action.getStringArgument(0));
    }
    return texts;
}

// Answers an update plan from a table and records every answer, failure, connection error
// and write report; takes every object of an answer and continues after the last one.
class cRecordingDevice : public qv3::cSnmpDevice
{
public:
    struct cEntry
    {
        std::string oid;
        unsigned count;
    };

    explicit cRecordingDevice(cVcuVirtual* callBack) : qv3::cSnmpDevice(nullptr, callBack) {}

    bool deviceVirtualGetUpdateInformationSnmp(bool /*flag*/, unsigned& index, unsigned& count,
                                               std::string& oid) override
    {
        if (index >= plan.size())
            return false;
        oid = plan[index].oid;
        count = plan[index].count;
        return true;
    }
    bool deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                    std::string& nextOid) override
    {
        std::vector<std::string> oids;
        for (const variable_list* v = bindings; v != nullptr; v = v->next_variable) {
            oids.push_back(
                cSnmpManager::oidToString(v->name, static_cast<unsigned>(v->name_length)));
            if (v->type == ASN_INTEGER)
                integers.push_back(*v->val.integer);
        }
        answers.push_back(oids);
        taken = static_cast<unsigned>(oids.size());
        nextOid = oids.empty() ? std::string() : oids.back();
        if (storeSystemGroup) {
            unsigned ignoredTaken = 0;
            std::string ignoredNext;
            static_cast<void>(
                qv3::cSnmpDevice::deviceVirtualWriteSnmpData(bindings, ignoredTaken, ignoredNext));
        }
        return true;
    }
    void deviceVirtualGetUpdateInformationFailedSnmp(unsigned index,
                                                     const std::string& oid) override
    {
        failures.push_back(std::to_string(index) + " " + oid);
    }
    void deviceVirtualConnectionError() override { ++connectionErrors; }
    bool deviceVirtualAppendPropertyForSnmpWriteOperation(qv3::cSnmpPdu& pdu,
                                                          const cDeviceProperty& property) override
    {
        variable_list* binding = pdu.addVariable();
        if (binding == nullptr)
            return false;
        std::vector<unsigned> base;
        createTesmarBaseOid(base);
        return convertProperty(binding, property, base, false);
    }
    void
    deviceVirtualGenerateLogMessagesAfterWritingSnmp(const std::vector<cDeviceProperty>& properties,
                                                     bool success) override
    {
        writeReports.push_back(std::to_string(properties.size()) + (success ? " ok" : " failed"));
    }

    std::vector<cEntry> plan;
    bool storeSystemGroup = false;
    std::vector<std::vector<std::string>> answers;
    std::vector<long> integers;
    std::vector<std::string> failures;
    unsigned connectionErrors = 0;
    std::vector<std::string> writeReports;
};

// The request kinds and max-repetitions fields the proxy saw.
std::vector<std::string> describe(const std::vector<cSnmpSeenRequest>& requests)
{
    std::vector<std::string> texts;
    for (const cSnmpSeenRequest& r : requests) {
        std::string text = r.pduType == GET       ? "GET"
                           : r.pduType == GETNEXT ? "GETNEXT"
                           : r.pduType == SET     ? "SET"
                           : r.pduType == GETBULK ? "GETBULK " + std::to_string(r.maxRepetitions)
                                                  : "other";
        texts.push_back("v" + std::to_string(r.version) + " " + text);
    }
    return texts;
}

// The objects of the switch and of the object that refuses writes, relative to the crate
// maker's enterprise node.
cDeviceProperty switchProperty(int value)
{
    cDeviceProperty property(dp::type_integer_value, value);
    property.oidSuffix = {1, 2, 1, 0};
    return property;
}

cDeviceProperty readOnlyProperty()
{
    cDeviceProperty property(dp::type_integer_value, 3);
    property.oidSuffix = {1, 2, 2, 0};
    return property;
}

std::vector<std::string> listFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Time ticks move between two walks: compare them by their form only.
std::string maskTimeTicks(const std::string& dump)
{
    static const std::regex ticks(R"(Timeticks: \(\d+\) [0-9a-z ,:.]+)");
    return std::regex_replace(dump, ticks, "Timeticks: (N)");
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

class SnmpManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qvtest::prepareSnmpClientEnvironment(); }

    void SetUp() override
    {
        ASSERT_TRUE(agent.checkIsReady()) << agent.readLog();
        ASSERT_TRUE(proxy.checkIsReady());
        // Answers from the crate subtree start a script per request, which takes long on a
        // loaded machine: requests that must be answered get a generous time-out, and the
        // cases that expect none shorten it around the request (expectSilence).
        manager.timeoutMicroseconds = answeredTimeout;
        manager.readRetries = 1;
    }

    // Shortened from the program's 1 s so that a request left unanswered ends quickly.
    void expectSilence() { manager.timeoutMicroseconds = 300000; }
    void expectAnswers() { manager.timeoutMicroseconds = answeredTimeout; }

    static constexpr long answeredTimeout = 10000000;

    // A device talking to the agent through the proxy (or directly).
    void connect(cRecordingDevice& target, unsigned type, const char* community,
                 bool throughProxy = true)
    {
        target.ipAddress = qv3::cIpAddress("127.0.0.1");
        target.port = throughProxy ? proxy.getPort() : agent.getPort();
        target.community = community;
        target.interfaceType = type;
    }

    cSnmpTestAgent agent;
    cSnmpFaultProxy proxy{agent.getPort()};
    cSnmpManager manager;
    qvtest::cRecordingCallBack callBack;
    cRecordingDevice device{&callBack};
};

}  // namespace

// The system group read by version: type 11 settles on the version that answered, and a
// crate's system object identifier moves it on to the identified types.
TEST_F(SnmpManagerTest, GenericReadSettlesVersion)
{
    struct cCase
    {
        unsigned type;
        bool onlyVersionOne;  // the proxy drops v2c requests
        bool identify;        // the device stores and identifies
        bool result;
        unsigned typeAfter;
        std::vector<std::string> requests;
    };
    const std::vector<std::string> sixGets(6, "v0 GET");
    std::vector<std::string> bulkThenGets = {"v1 GETBULK 10", "v1 GETBULK 10"};
    bulkThenGets.insert(bulkThenGets.end(), sixGets.begin(), sixGets.end());
    // Version 1 answered: version 2c is asked once more.
    bulkThenGets.insert(bulkThenGets.end(), {"v1 GETBULK 10", "v1 GETBULK 10"});
    const cCase cases[] = {
        {11, false, false, true, 13, {"v1 GETBULK 10"}},
        {11, true, false, true, 12, bulkThenGets},
        {11, false, true, true, 16, {"v1 GETBULK 10"}},
        {11, true, true, true, 15, bulkThenGets},
        {12, false, false, true, 12, sixGets},
        {16, false, false, true, 16, {"v1 GETBULK 10"}},
        {13, true, false, false, 13, {"v1 GETBULK 10", "v1 GETBULK 10"}},
        {14, false, false, false, 14, {}},
        {17, false, false, false, 17, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.onlyVersionOne ? " v1 only" : "") +
                     (c.identify ? " identifying" : ""));
        cSnmpFaultProxy caseProxy(agent.getPort());
        caseProxy.setFault(c.onlyVersionOne ? cSnmpFaultProxy::fault::dropV2c
                                            : cSnmpFaultProxy::fault::none);
        qvtest::cRecordingCallBack caseCallBack;
        cRecordingDevice target(&caseCallBack);
        connect(target, c.type, cSnmpTestAgent::readCommunity);
        target.port = caseProxy.getPort();
        target.storeSystemGroup = c.identify;
        if (c.onlyVersionOne)
            expectSilence();
        else
            expectAnswers();
        EXPECT_EQ(manager.readGenericDeviceProperties(&target), c.result);
        EXPECT_EQ(target.interfaceType.load(), c.typeAfter);
        EXPECT_EQ(describe(caseProxy.getRequests()), c.requests);
        if (c.identify) {
            EXPECT_EQ(target.deviceStatus, dp::status_identified);
            EXPECT_EQ(target.crateName, "TESMAR TMC");
            EXPECT_EQ(target.getSysDescr(), cSnmpTestAgent::sysDescr);
        }
    }
    EXPECT_FALSE(manager.readGenericDeviceProperties(nullptr));

    // A crate that came up while the version-1 reads ran (its first GETBULK went
    // unanswered) speaks 2c: it is read with GETBULK from then on, not one GETNEXT per
    // object, and the time-out of its first request is its only message.
    for (bool identify : {false, true}) {
        SCOPED_TRACE(identify ? "identifying" : "storing nothing");
        cSnmpFaultProxy caseProxy(agent.getPort());
        caseProxy.setFault(cSnmpFaultProxy::fault::drop, 1);
        qvtest::cRecordingCallBack caseCallBack;
        cRecordingDevice target(&caseCallBack);
        connect(target, 11, cSnmpTestAgent::readCommunity);
        target.port = caseProxy.getPort();
        target.storeSystemGroup = identify;
        manager.readRetries = 0;
        expectSilence();
        EXPECT_TRUE(manager.readGenericDeviceProperties(&target));
        manager.readRetries = 1;
        EXPECT_EQ(target.interfaceType.load(), identify ? 16u : 13u);
        std::vector<std::string> expected = {"v1 GETBULK 10"};
        expected.insert(expected.end(), sixGets.begin(), sixGets.end());
        expected.push_back("v1 GETBULK 10");
        EXPECT_EQ(describe(caseProxy.getRequests()), expected);
        const std::string peer = "127.0.0.1:" + std::to_string(caseProxy.getPort());
        std::vector<std::string> messages = crateMessages(caseCallBack);
        std::vector<std::string> expectedMessages = {
            "2:A timeout occurred when reading oid \".1.3.6.1.2.1.1\" from connection \"" + peer +
                "\".",
            "1:Connection \"" + peer + "\" answers again."};
        if (identify)
            expectedMessages.push_back(std::string("1:SNMP system description: ") +
                                       cSnmpTestAgent::sysDescr);
        std::sort(messages.begin(), messages.end());
        std::sort(expectedMessages.begin(), expectedMessages.end());
        EXPECT_EQ(messages, expectedMessages);
    }
}

// A read that gets no answer names the object and the peer, never the community; a
// device that stays silent is reported once, and again after it answered; nothing goes to
// standard error.
TEST_F(SnmpManagerTest, TimeoutMessage)
{
    testing::internal::CaptureStderr();
    proxy.setFault(cSnmpFaultProxy::fault::dropV2c);
    connect(device, 13, cSnmpTestAgent::readCommunity);
    const std::string peer = "127.0.0.1:" + std::to_string(proxy.getPort());
    const std::vector<std::string> timeout = {
        "2:A timeout occurred when reading oid \".1.3.6.1.2.1.1\" from connection \"" + peer +
        "\"."};
    expectSilence();
    EXPECT_FALSE(manager.readGenericDeviceProperties(&device));
    EXPECT_EQ(crateMessages(callBack), timeout);
    EXPECT_FALSE(manager.readGenericDeviceProperties(&device));
    EXPECT_TRUE(crateMessages(callBack).empty()) << "still silent: nothing new to say";

    proxy.setFault(cSnmpFaultProxy::fault::none);
    expectAnswers();
    EXPECT_TRUE(manager.readGenericDeviceProperties(&device));
    EXPECT_EQ(crateMessages(callBack),
              std::vector<std::string>{"1:Connection \"" + peer + "\" answers again."});
    EXPECT_TRUE(manager.readGenericDeviceProperties(&device));
    EXPECT_TRUE(crateMessages(callBack).empty());

    proxy.setFault(cSnmpFaultProxy::fault::dropV2c);
    expectSilence();
    EXPECT_FALSE(manager.readGenericDeviceProperties(&device));
    EXPECT_EQ(crateMessages(callBack), timeout) << "silent again";

    // No session (an address that is none): false without a message and without traffic.
    const size_t sent = proxy.getRequests().size();
    device.ipAddress = qv3::cIpAddress("udp:/tmp/x");
    EXPECT_FALSE(manager.readGenericDeviceProperties(&device));
    EXPECT_TRUE(crateMessages(callBack).empty());
    EXPECT_EQ(proxy.getRequests().size(), sent);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Plan passes: chunks of at most 50 repetitions under v2c, GETNEXT under v1, skipped and
// missing entries, and the repetitions restored afterwards.
TEST_F(SnmpManagerTest, PlanPassChunking)
{
    struct cCase
    {
        const char* what;
        unsigned type;
        std::vector<cRecordingDevice::cEntry> plan;
        bool result;
        std::vector<std::string> requests;
        std::vector<size_t> answerSizes;
    };
    const cCase cases[] = {
        {"count 120",
         13,
         {{".1.3.6.1.2.1", 120}},
         true,
         {"v1 GETBULK 50", "v1 GETBULK 50", "v1 GETBULK 20"},
         {50, 50, 20}},
        {"count 30", 13, {{".1.3.6.1.2.1", 30}}, true, {"v1 GETBULK 30"}, {30}},
        {"count 50", 13, {{".1.3.6.1.2.1", 50}}, true, {"v1 GETBULK 50"}, {50}},
        {"count 51", 13, {{".1.3.6.1.2.1", 51}}, true, {"v1 GETBULK 50", "v1 GETBULK 1"}, {50, 1}},
        {"v1 count 3",
         12,
         {{".1.3.6.1.2.1", 3}},
         true,
         {"v0 GETNEXT", "v0 GETNEXT", "v0 GETNEXT"},
         {1, 1, 1}},
        {"GET and a skipped entry", 13, {{"", 0}, {sysName, 0}}, true, {"v1 GET"}, {1}},
        {"no entry", 13, {}, false, {}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cSnmpFaultProxy caseProxy(agent.getPort());
        cRecordingDevice target(nullptr);
        connect(target, c.type, cSnmpTestAgent::fullCommunity);
        target.port = caseProxy.getPort();
        target.flagConnected = true;
        target.plan = c.plan;
        EXPECT_EQ(manager.readUpdateDeviceProperties(&target, true), c.result);
        EXPECT_EQ(describe(caseProxy.getRequests()), c.requests);
        std::vector<size_t> sizes;
        for (const auto& answer : target.answers)
            sizes.push_back(answer.size());
        EXPECT_EQ(sizes, c.answerSizes);
        EXPECT_EQ(manager.maxRepetitions, 10u);
        EXPECT_EQ(target.connectionErrors, 0u);
    }
    // Each chunk continues after the last object of the one before.
    cRecordingDevice target(nullptr);
    connect(target, 13, cSnmpTestAgent::fullCommunity);
    target.flagConnected = true;
    target.plan = {{".1.3.6.1.2.1", 120}};
    ASSERT_TRUE(manager.readUpdateDeviceProperties(&target, false));
    std::vector<std::string> walked;
    for (const auto& answer : target.answers)
        walked.insert(walked.end(), answer.begin(), answer.end());
    ASSERT_EQ(walked.size(), 120u);
    EXPECT_EQ(walked.front(), ".1.3.6.1.2.1.1.1.0");
    std::vector<oid> previous;
    for (const std::string& text : walked) {
        oid name[MAX_OID_LEN];
        size_t length = MAX_OID_LEN;
        ASSERT_NE(snmp_parse_oid(text.c_str(), name, &length), nullptr) << text;
        if (!previous.empty()) {
            EXPECT_LT(snmp_oid_compare(previous.data(), previous.size(), name, length), 0) << text;
        }
        previous.assign(name, name + length);
    }
}

// A missing object fails its entry under both versions (noSuchName, or the v2c exception)
// and the pass goes on; no answer ends the pass as a connection error.
TEST_F(SnmpManagerTest, PlanPassFailures)
{
    const std::string missing = ".1.3.6.1.4.1.88213.9.9.0";
    for (unsigned type : {12u, 13u}) {
        SCOPED_TRACE(type);
        qvtest::cRecordingCallBack caseCallBack;
        cRecordingDevice target(&caseCallBack);
        connect(target, type, cSnmpTestAgent::readCommunity, false);
        target.flagConnected = true;
        target.plan = {{missing, 0}, {sysName, 0}};
        EXPECT_TRUE(manager.readUpdateDeviceProperties(&target, true));
        EXPECT_EQ(target.failures, std::vector<std::string>{"0 " + missing});
        EXPECT_EQ(target.answers, std::vector<std::vector<std::string>>{{sysName}})
            << "the exception is not handed on as an answer";
        EXPECT_EQ(target.connectionErrors, 0u);
        // The library's reason goes with the message, not to standard error.
        const std::string reason = type == 12
                                       ? "(noSuchName) There is no such variable name in this MIB."
                                       : "no such object.";
        EXPECT_EQ(crateMessages(caseCallBack),
                  std::vector<std::string>{
                      "2:An error occurred in transmission when reading oid \"" + missing +
                      "\" from connection \"127.0.0.1:" + std::to_string(agent.getPort()) +
                      "\". Reason: " + reason});
        // The last entry decides the result.
        target.plan = {{sysName, 0}, {missing, 0}};
        EXPECT_FALSE(manager.readUpdateDeviceProperties(&target, true));
    }

    proxy.setFault(cSnmpFaultProxy::fault::dropV2c);
    connect(device, 13, cSnmpTestAgent::readCommunity);
    device.flagConnected = true;
    device.plan = {{sysName, 0}, {sysLocation, 0}};
    expectSilence();
    EXPECT_FALSE(manager.readUpdateDeviceProperties(&device, true));
    expectAnswers();
    EXPECT_EQ(device.connectionErrors, 1u);
    EXPECT_EQ(describe(proxy.getRequests()), (std::vector<std::string>{"v1 GET", "v1 GET"}))
        << "one GET and its retransmission; the pass ends there";

    // A device that never answered gets the system-group read instead of its plan.
    cSnmpFaultProxy fresh(agent.getPort());
    cRecordingDevice silent(nullptr);
    connect(silent, 13, cSnmpTestAgent::readCommunity);
    silent.port = fresh.getPort();
    silent.plan = {{sysName, 0}};
    EXPECT_TRUE(manager.readUpdateDeviceProperties(&silent, true));
    EXPECT_EQ(describe(fresh.getRequests()), std::vector<std::string>{"v1 GETBULK 10"});
}

// One SET per write, never retransmitted; only an answer without error status succeeds.
TEST_F(SnmpManagerTest, Writes)
{
    struct cCase
    {
        const char* what;
        unsigned type;
        const char* community;
        std::vector<cDeviceProperty> properties;
        bool result;
        std::vector<std::string> messages;
        std::vector<std::string> reports;
        size_t requests;
        const char* switchState;
    };
    const cCase cases[] = {
        {"nothing to write",
         13,
         cSnmpTestAgent::writeCommunity,
         {},
         true,
         {"5:Nothing to write to device."},
         {},
         0,
         "0"},
        {"switch on",
         13,
         cSnmpTestAgent::writeCommunity,
         {switchProperty(1)},
         true,
         {},
         {"1 ok"},
         1,
         "1"},
        {"switch on under v1",
         12,
         cSnmpTestAgent::writeCommunity,
         {switchProperty(1)},
         true,
         {},
         {"1 ok"},
         1,
         "1"},
        {"refused object",
         13,
         cSnmpTestAgent::writeCommunity,
         {readOnlyProperty()},
         false,
         {"2:Writing failed due to write protection."},
         {},
         1,
         "0"},
        {"refused object under v1",
         12,
         cSnmpTestAgent::writeCommunity,
         {readOnlyProperty()},
         false,
         {"3:The device refused the write. Reason: (noSuchName) There is no such variable name "
          "in this MIB. Failed object: .1.3.6.1.4.1.88213.1.2.2.0."},
         {"1 failed"},
         1,
         "0"},
        {"read-only community",
         13,
         cSnmpTestAgent::readCommunity,
         {switchProperty(1)},
         false,
         {"3:The device refused the write. Reason: noAccess. Failed object: "
          ".1.3.6.1.4.1.88213.1.2.1.0."},
         {"1 failed"},
         1,
         "0"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cSnmpTestAgent caseAgent;
        ASSERT_TRUE(caseAgent.checkIsReady()) << caseAgent.readLog();
        cSnmpFaultProxy caseProxy(caseAgent.getPort());
        qvtest::cRecordingCallBack caseCallBack;
        cRecordingDevice target(&caseCallBack);
        connect(target, c.type, c.community);
        target.port = caseProxy.getPort();
        EXPECT_EQ(manager.writeDeviceProperties(&target, c.properties), c.result);
        EXPECT_EQ(crateMessages(caseCallBack), c.messages);
        EXPECT_EQ(target.writeReports, c.reports);
        EXPECT_EQ(caseProxy.getRequests().size(), c.requests);
        EXPECT_EQ(caseAgent.readSwitchState(), c.switchState);
        if (c.result && c.requests == 1) {
            // The answer's bindings were handed back to the device.
            EXPECT_EQ(target.answers,
                      std::vector<std::vector<std::string>>{{".1.3.6.1.4.1.88213.1.2.1.0"}});
            EXPECT_EQ(target.integers, std::vector<long>{1});
        }
    }
}

// A SET whose answer is lost is not sent again: the agent may have carried it out.
TEST_F(SnmpManagerTest, LostWriteAnswerIsNotRetransmitted)
{
    proxy.setFault(cSnmpFaultProxy::fault::drop, 1);
    connect(device, 13, cSnmpTestAgent::writeCommunity);
    manager.readRetries = 3;
    expectSilence();
    EXPECT_FALSE(manager.writeDeviceProperties(&device, {switchProperty(1)}));
    expectAnswers();
    EXPECT_EQ(describe(proxy.getRequests()), std::vector<std::string>{"v1 SET"});
    EXPECT_EQ(crateMessages(callBack),
              std::vector<std::string>{"2:A timeout occurred when writing to device."});
    // The agent carries the SET out in its own time: the time-out may come first.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (agent.readSwitchState() != "1" && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(agent.readSwitchState(), "1");
    EXPECT_TRUE(device.writeReports.empty());

    // Read back: another object first, since snmpd repeats an identical pass call's answer.
    device.flagConnected = true;
    device.plan = {{".1.3.6.1.4.1.88213.1.1.1.0", 0}, {".1.3.6.1.4.1.88213.1.2.1.0", 0}};
    EXPECT_TRUE(manager.readUpdateDeviceProperties(&device, false));
    EXPECT_EQ(device.integers, (std::vector<long>{-1, 1}));
}

// A request built within a capacity stops at the first property that does not fit.
TEST_F(SnmpManagerTest, WriteWithinCapacity)
{
    connect(device, 13, cSnmpTestAgent::writeCommunity);
    unsigned overflow = 0;
    EXPECT_TRUE(
        manager.writeImpl(1, device, {readOnlyProperty(), switchProperty(1)}, 1, 1, overflow));
    EXPECT_EQ(overflow, 0u) << "the first property was passed over, the second fitted";
    EXPECT_TRUE(
        manager.writeImpl(1, device, {switchProperty(0), readOnlyProperty()}, 1, 0, overflow));
    EXPECT_EQ(overflow, 1u);
    const std::vector<cSnmpSeenRequest> requests = proxy.getRequests();
    ASSERT_EQ(requests.size(), 2u);
    for (const cSnmpSeenRequest& request : requests)
        EXPECT_EQ(request.oids, std::vector<std::string>{".1.3.6.1.4.1.88213.1.2.1.0"});
    EXPECT_EQ(device.writeReports, (std::vector<std::string>{"2 ok", "2 ok"}));
    EXPECT_EQ(agent.readSwitchState(), "0");
}

// Closing: nothing is sent any more.
TEST_F(SnmpManagerTest, ClosingStopsEverything)
{
    connect(device, 13, cSnmpTestAgent::writeCommunity);
    EXPECT_FALSE(manager.checkIsClosing());
    manager.closeExecutionQueue();
    EXPECT_TRUE(manager.checkIsClosing());
    EXPECT_FALSE(manager.readGenericDeviceProperties(&device));
    EXPECT_FALSE(manager.writeDeviceProperties(&device, {switchProperty(1)}));
    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment homeSetting("HOME", home.path());
    std::string fileName = "old";
    EXPECT_FALSE(manager.performSnmpWalk(&device, fileName));
    EXPECT_EQ(fileName, "");
    EXPECT_TRUE(proxy.getRequests().empty());
    EXPECT_EQ(listFolder(home / ".Ostrel"), std::vector<std::string>{});
}

// The walk dump equals snmpwalk's output on the same agent, line for line.
TEST_F(SnmpManagerTest, WalkDumpEqualsSnmpwalk)
{
    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment homeSetting("HOME", home.path());
    connect(device, 13, cSnmpTestAgent::readCommunity, false);
    std::string fileName;
    ASSERT_TRUE(manager.performSnmpWalk(&device, fileName));
    EXPECT_EQ(fileName, home.path() + "/.Ostrel/qv_snmp_walk_1.txt");
    struct stat status
    {};
    ASSERT_EQ(::stat(fileName.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "it may hold community objects";

    qv3::cExecuteWrapperLauncher walk;
    walk.timeoutSeconds = 60;
    ASSERT_EQ(walk.launch("snmpwalk -v2c -c " + std::string(cSnmpTestAgent::readCommunity) +
                          " 127.0.0.1:" + std::to_string(agent.getPort()) + " .1"),
              0);
    ASSERT_EQ(walk.waitForCompletion(), 0);
    const std::vector<std::string> expected = lines(maskTimeTicks(walk.output));
    const std::vector<std::string> dumped = lines(maskTimeTicks(qvtest::readWholeFile(fileName)));
    EXPECT_EQ(dumped, expected);
    ASSERT_GT(dumped.size(), 40u);
    EXPECT_NE(dumped.back().find("No more variables left in this MIB View"), std::string::npos);
    EXPECT_NE(qvtest::readWholeFile(fileName).find("Gauge32: 4000000000"), std::string::npos);

    // Under v1 the end of the tree is the end of the walk, not an error.
    connect(device, 12, cSnmpTestAgent::readCommunity, false);
    std::string second;
    ASSERT_TRUE(manager.performSnmpWalk(&device, second));
    EXPECT_EQ(second, home.path() + "/.Ostrel/qv_snmp_walk_2.txt");
    const std::vector<std::string> v1 = lines(maskTimeTicks(qvtest::readWholeFile(second)));
    ASSERT_EQ(v1.size() + 1, expected.size());
    EXPECT_TRUE(std::equal(v1.begin(), v1.end(), expected.begin()));

    // The object limit ends a walk normally.
    manager.walkObjectLimit = 5;
    std::string third;
    ASSERT_TRUE(manager.performSnmpWalk(&device, third));
    EXPECT_EQ(lines(qvtest::readWholeFile(third)).size(), 5u);
}

// A dead agent leaves no file; an error after good answers keeps the partial dump; an
// existing name, link or not, is never written through.
TEST_F(SnmpManagerTest, WalkFailures)
{
    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment homeSetting("HOME", home.path());
    const std::string folder = home.makeDirectory(".Ostrel");
    const std::string victim = home.writeFile("victim.txt", "keep me");
    ASSERT_EQ(::symlink(victim.c_str(), (folder + "/qv_snmp_walk_1.txt").c_str()), 0);

    cRecordingDevice dead(nullptr);
    connect(dead, 13, cSnmpTestAgent::readCommunity);
    dead.port = qvtest::findFreeUdpPort("127.0.0.1");
    std::string fileName = "old";
    expectSilence();
    EXPECT_FALSE(manager.performSnmpWalk(&dead, fileName));
    EXPECT_EQ(fileName, "");
    EXPECT_EQ(listFolder(folder), std::vector<std::string>{"qv_snmp_walk_1.txt"});

    manager.readRetries = 0;
    proxy.setFault(cSnmpFaultProxy::fault::drop, 4);
    connect(device, 13, cSnmpTestAgent::readCommunity);
    EXPECT_FALSE(manager.performSnmpWalk(&device, fileName));
    EXPECT_EQ(fileName, folder + "/qv_snmp_walk_2.txt");
    const std::vector<std::string> partial = lines(qvtest::readWholeFile(fileName));
    ASSERT_EQ(partial.size(), 4u);
    EXPECT_EQ(partial.back(),
              "Timeout: No response from 127.0.0.1:" + std::to_string(proxy.getPort()) + ".");
    EXPECT_EQ(qvtest::readWholeFile(victim), "keep me");
    EXPECT_FALSE(manager.performSnmpWalk(nullptr, fileName));
}

// Replies that are late, lost, doubled, reordered, cut or from another port: each read
// takes its own answer or none, and nothing else reaches the device.
TEST_F(SnmpManagerTest, FaultyReplies)
{
    using fault = cSnmpFaultProxy::fault;
    struct cCase
    {
        const char* what;
        fault kind;
        unsigned nth;
        int retries;
        bool first;
        bool second;
        std::vector<std::vector<std::string>> answers;
    };
    const cCase cases[] = {
        {"delayed past the time-out", fault::delay, 1, 0, false, true, {{sysLocation}}},
        {"lost, retransmitted", fault::drop, 1, 1, true, true, {{sysName}, {sysLocation}}},
        {"lost, no retry", fault::drop, 1, 0, false, true, {{sysLocation}}},
        {"duplicated", fault::duplicate, 0, 1, true, true, {{sysName}, {sysLocation}}},
        {"reordered", fault::reorder, 1, 1, true, true, {{sysName}, {sysLocation}}},
        {"truncated", fault::truncate, 0, 1, false, false, {}},
        {"from another port", fault::otherPort, 0, 1, false, false, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cSnmpFaultProxy caseProxy(agent.getPort());
        caseProxy.setFault(c.kind, c.nth);
        cRecordingDevice target(nullptr);
        connect(target, 13, cSnmpTestAgent::readCommunity);
        target.port = caseProxy.getPort();
        // A delayed reply arrives while the next request waits.
        manager.timeoutMicroseconds = 200000;
        manager.readRetries = c.retries;
        bool noAnswer = false;
        unsigned taken = 0;
        std::string nextOid;
        EXPECT_EQ(manager.readImpl(1, GET, target, sysName, noAnswer, taken, nextOid), c.first);
        EXPECT_EQ(noAnswer, !c.first);
        EXPECT_EQ(manager.readImpl(1, GET, target, sysLocation, noAnswer, taken, nextOid),
                  c.second);
        EXPECT_EQ(target.answers, c.answers);
    }
}

// What the library logs itself reaches the receiver the program names (held until there is
// one), a repeated line once; standard error gets nothing.
TEST(SnmpManager, LibraryMessagesGoToTheReceiver)
{
    struct cReceiver : qv3::cQvLoggerCallBack
    {
        void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
        {
            lines.push_back(std::to_string(level) + ":" + text);
        }
        std::vector<std::string> lines;
    } receiver, earlier;
    cSnmpManager manager;  // the library initialised, its log handler installed
    // Lines held from before this test go elsewhere.
    cSnmpManager::setLibraryLogReceiver(&earlier);
    cSnmpManager::detachLibraryLogReceiver(&earlier);
    testing::internal::CaptureStderr();
    snmp_log(LOG_ERR, "first held line\n");
    cSnmpManager::setLibraryLogReceiver(&receiver);
    snmp_log(LOG_WARNING, "a warning\n");
    snmp_log(LOG_WARNING, "a warning\n");
    snmp_log(LOG_NOTICE, "a notice\n");
    cSnmpManager::detachLibraryLogReceiver(nullptr);  // not the receiver: it stays
    snmp_log(LOG_ERR, "an error\n");
    cSnmpManager::detachLibraryLogReceiver(&receiver);
    snmp_log(LOG_ERR, "after detaching\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(receiver.lines, (std::vector<std::string>{
                                  "3:SNMP library: first held line", "5:SNMP library: a warning",
                                  "1:SNMP library: a notice", "3:SNMP library: an error"}));
}

// Identifier texts are cut at 128 components; versions follow the interface type.
TEST(SnmpManager, OidTextsAndVersions)
{
    unsigned int many[200];
    unsigned long wide[3] = {1, 3, 4294967295ul};
    for (unsigned i = 0; i < 200; ++i)
        many[i] = i;
    const std::string text = cSnmpManager::oidToString(many, 200);
    EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 128);
    EXPECT_EQ(text.substr(text.size() - 4), ".127");
    EXPECT_EQ(cSnmpManager::oidToString(many, 0), "");
    EXPECT_EQ(cSnmpManager::oidToString(wide, 3), ".1.3.4294967295");

    EXPECT_EQ(cSnmpManager::getSnmpVersion(nullptr), 1);
    for (unsigned type = 10; type <= 60; ++type) {
        qv3::cDevice device(nullptr, nullptr);
        device.interfaceType = type;
        const bool versionOne = type == 12 || type == 15 || (type >= 50 && type <= 53);
        EXPECT_EQ(cSnmpManager::getSnmpVersion(&device), versionOne ? 0 : 1) << type;
    }
}

// The SET under construction passes over bindings an earlier request carried and refuses
// those beyond its capacity.
TEST(SnmpManager, RequestCapacityAndSkip)
{
    netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_SET);
    ASSERT_NE(request, nullptr);
    unsigned remaining = 2;
    unsigned skip = 1;
    unsigned overflow = 0;
    qv3::cSnmpPdu pdu(request, &remaining, &skip, &overflow);
    EXPECT_EQ(pdu.addVariable(), nullptr);
    EXPECT_EQ(skip, 0u);
    EXPECT_EQ(overflow, 0u);
    variable_list* first = pdu.addVariable();
    variable_list* second = pdu.addVariable();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(request->variables, first);
    EXPECT_EQ(first->next_variable, second);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(pdu.addVariable(), nullptr);
    EXPECT_EQ(overflow, 1u);
    snmp_free_pdu(request);
}

}  // namespace snmp_manager_test
