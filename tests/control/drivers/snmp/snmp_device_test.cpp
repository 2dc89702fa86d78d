// The SNMP device base: identifier order and BITS numbering, binding conversion, the crate
// identity from the system group, answer handling and identification, tool tip and rows
// without community, and the emulated agent's system table.
#include <gtest/gtest.h>

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_device.h"
#include "../../support/device_test_support.h"

namespace snmp_device_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpDevice;
namespace dp = qv3::deviceProperty;

namespace
{

struct cFreeBindings
{
    void operator()(netsnmp_variable_list* list) const { snmp_free_varbind(list); }
};
using cBindings = std::unique_ptr<netsnmp_variable_list, cFreeBindings>;

std::vector<oid> parseOid(const std::string& text)
{
    std::vector<oid> result;
    size_t position = 0;
    while (position < text.size()) {
        if (text[position] == '.') {
            ++position;
            continue;
        }
        size_t used = 0;
        result.push_back(std::stoul(text.substr(position), &used));
        position += used;
    }
    return result;
}

// Appends one binding of the given type and raw value to a list.
void add(netsnmp_variable_list*& list, const std::string& name, u_char type, const void* value,
         size_t length)
{
    const std::vector<oid> parsed = parseOid(name);
    snmp_varlist_add_variable(&list, parsed.data(), parsed.size(), type, value, length);
}

void addText(netsnmp_variable_list*& list, const std::string& name, const std::string& text)
{
    add(list, name, ASN_OCTET_STR, text.data(), text.size());
}

void addObjectId(netsnmp_variable_list*& list, const std::string& name, const std::string& value)
{
    const std::vector<oid> parsed = parseOid(value);
    add(list, name, ASN_OBJECT_ID, parsed.data(), parsed.size() * sizeof(oid));
}

// A device with an address, a community and a recording call-back.
struct cDeviceUnderTest
{
    cDeviceUnderTest() : device(nullptr, &callBack)
    {
        device.ipAddress = qv3::cIpAddress("10.0.0.5");
        device.port = 1161;
        device.community = "s3cret-community";
        device.interfaceType = 13;
    }
    std::vector<std::string> crateMessages()
    {
        std::vector<std::string> texts;
        for (const cVcuAction& action : callBack.take()) {
            if (action.commandId == 235)
                texts.push_back(action.getStringArgument(0));
        }
        return texts;
    }

    qvtest::cRecordingCallBack callBack;
    cSnmpDevice device;
};

}  // namespace

// Identifiers compare sub-identifier by sub-identifier as unsigned numbers; a proper
// prefix is the smaller.
TEST(SnmpDevice, IdentifierOrder)
{
    cSnmpDevice device(nullptr, nullptr);
    struct cCase
    {
        std::vector<unsigned> a;
        std::vector<unsigned> b;
        bool leq;
        bool eq;
    };
    const cCase cases[] = {
        {{1, 3, 6}, {1, 3, 6, 1}, true, false},
        {{1, 3, 6}, {1, 3, 6}, true, true},
        {{1, 3, 6, 1}, {1, 3, 6}, false, false},
        {{1, 3, 4294967295u}, {1, 3, 7}, false, false},
        {{1, 3, 7}, {1, 3, 4294967295u}, true, false},
        {{}, {1}, true, false},
        {{1}, {}, false, false},
        {{}, {}, true, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
        EXPECT_EQ(device.verifyOidLeq(c.a, c.b), c.leq);
        EXPECT_EQ(device.verifyOidEq(c.a, c.b), c.eq);
        const std::vector<unsigned long> rawA(c.a.begin(), c.a.end());
        const std::vector<unsigned long> rawB(c.b.begin(), c.b.end());
        EXPECT_EQ(device.verifyOidLeq(rawA.data(), static_cast<unsigned>(rawA.size()), c.b), c.leq);
        EXPECT_EQ(device.verifyOidLeq(c.a, rawB.data(), static_cast<unsigned>(rawB.size())), c.leq);
        EXPECT_EQ(device.verifyOidEq(rawA.data(), static_cast<unsigned>(rawA.size()), c.b), c.eq);
    }
    const unsigned long raw[] = {1, 3, 6, 1, 2};
    EXPECT_EQ(device.generateTmpOidVector(raw, 5, 3), (std::vector<unsigned>{1, 2}));
    EXPECT_TRUE(device.generateTmpOidVector(raw, 5, 5).empty());
    std::vector<unsigned> base = {9};
    cSnmpDevice::createTesmarBaseOid(base);
    EXPECT_EQ(base, (std::vector<unsigned>{1, 3, 6, 1, 4, 1, 88213}));
}

// BITS values number their bits from the most significant bit of the first octet.
TEST(SnmpDevice, BitsNumbering)
{
    const std::pair<unsigned, unsigned> positions[] = {
        {0, 7},   {7, 0},   {8, 15},  {15, 8}, {16, 23}, {24, 31},
        {31, 24}, {32, 39}, {39, 32}, {40, 8}, {45, 13},
    };
    for (const auto& [bit, position] : positions)
        EXPECT_EQ(cSnmpDevice::hexStringBitConversion(bit), position) << bit;
    EXPECT_TRUE(cSnmpDevice::checkBitIsSet(0x00000080u, 0));
    EXPECT_TRUE(cSnmpDevice::checkBitIsSet(0x00000001u, 7));
    EXPECT_TRUE(cSnmpDevice::checkBitIsSet(0x00008000u, 8));
    EXPECT_FALSE(cSnmpDevice::checkBitIsSet(0x00000001u, 0));
    EXPECT_TRUE(cSnmpDevice::checkBitIsSet(0x00000080u, 32)) << "bits 32 to 39 wrap onto 7 to 0";
    unsigned word = 0;
    cSnmpDevice::setBit(word, 0);
    cSnmpDevice::setBit(word, 31);
    cSnmpDevice::setBit(word, 39);
    EXPECT_EQ(word, 0x01000081u);
}

// Every binding type the crate reads, and the ones it leaves alone.
TEST(SnmpDevice, BindingToProperty)
{
    cSnmpDevice device(nullptr, nullptr);
    struct cCase
    {
        const char* what;
        u_char type;
        std::string value;  // raw value bytes
        bool converted;
        int propertyType;
        int dataType;
        int64_t integer;
        const char* text;
        double real;
    };
    auto bytesOf = [](const auto& value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    const long minusOne = -1;
    const long large = 2147483647;
    const u_long gauge = 4000000000ul;
    const u_long ticks = 123456;
    const float real = 2.5f;
    struct counter64 counter
    {};
    counter.high = 1;
    counter.low = 2;
    struct counter64 negative
    {};
    negative.high = 0xffffffffu;
    negative.low = 0xfffffffeu;
    const oid objectId[] = {1, 3, 6, 1, 4, 1, 88213, 1, 1, 1, 0};
    const cCase cases[] = {
        {"INTEGER -1 keeps its sign", ASN_INTEGER, bytesOf(minusOne), true, 6, 7, -1, "", 0},
        {"INTEGER max", ASN_INTEGER, bytesOf(large), true, 6, 7, 2147483647, "", 0},
        {"Gauge32", ASN_GAUGE, bytesOf(gauge), true, 6, 5, 4000000000ll, "", 0},
        {"Counter32", ASN_COUNTER, bytesOf(gauge), true, 6, 5, 4000000000ll, "", 0},
        {"Counter64", ASN_COUNTER64, bytesOf(counter), true, 6, 5, 0x100000002ll, "", 0},
        {"Opaque I64", ASN_OPAQUE_I64, bytesOf(negative), true, 6, 7, -2, "", 0},
        {"text with zero tail", ASN_OCTET_STR, std::string("abc\0\0", 5), true, 3, 10, 0x636261,
         "abc", 0},
        {"8-byte text", ASN_OCTET_STR, "abcdefgh", true, 3, 10, 0, "abcdefgh", 0},
        {"bit string", ASN_BIT_STR, std::string("\x80\x01", 2), true, 4, 10, 0x0180, "\x80\x01", 0},
        {"object identifier", ASN_OBJECT_ID,
         std::string(reinterpret_cast<const char*>(objectId), sizeof(objectId)), true, 3, 10, 0,
         ".1.3.6.1.4.1.88213.1.1.1.0", 0},
        {"address", ASN_IPADDRESS, std::string("\xc0\xa8\x01\x02", 4), true, 3, 10, 0,
         "192.168.1.2", 0},
        {"time ticks", ASN_TIMETICKS, bytesOf(ticks), true, 8, 5, 123456, "", 0},
        {"float", ASN_OPAQUE_FLOAT, bytesOf(real), true, 10, 1, 0, "", 2.5},
        {"NULL", ASN_NULL, "", false, 0, 0, 0, "", 0},
        {"no such object", SNMP_NOSUCHOBJECT, "", false, 0, 0, 0, "", 0},
        {"end of view", SNMP_ENDOFMIBVIEW, "", false, 0, 0, 0, "", 0},
        {"Opaque", ASN_OPAQUE, "xy", false, 0, 0, 0, "", 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        netsnmp_variable_list* list = nullptr;
        add(list, ".1.3.6.1.2.1.1.1.0", c.type, c.value.empty() ? nullptr : c.value.data(),
            c.value.size());
        cBindings owner(list);
        ASSERT_NE(list, nullptr);
        cDeviceProperty property(dp::type_vset, 9.0);
        property.moduleIndex = 3;
        property.oidSuffix = {7};
        ASSERT_EQ(device.convertToProperty(property, list), c.converted);
        if (!c.converted) {
            EXPECT_EQ(property.type, dp::type_vset) << "unchanged";
            EXPECT_EQ(property.doubleValue, 9.0);
            continue;
        }
        EXPECT_EQ(property.type, dp::property_type(c.propertyType));
        EXPECT_EQ(property.dataType, c.dataType);
        EXPECT_EQ(property.integerValue, c.integer);
        EXPECT_EQ(property.valueText, c.text);
        EXPECT_EQ(property.doubleValue, c.real);
        EXPECT_EQ(property.moduleIndex, -1) << "a fresh property";
        EXPECT_TRUE(property.oidSuffix.empty());
    }
}

// Name, serial number, firmware and controller family from the system description.
TEST(SnmpDevice, CrateIdentityFromDescription)
{
    struct cCase
    {
        const char* description;
        bool force;
        bool result;
        const char* name;
        const char* serial;
        const char* firmware;
        bool tmh;
    };
    const cCase cases[] = {
        {"TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )", false, true,
         "TESMAR TMC", "4688040", "TMC 2.1.2212.0", false},
        {"TESMAR Crate (4192013, TMH 2.1.3636.0, TMH-BL 1.50)", false, false, "old", "", "", true},
        {"TESMAR Crate (4192013, TMH 2.1.3636.0, TMH-BL 1.50)", true, true, "TESMAR Crate",
         "4192013", "TMH 2.1.3636.0", true},
        {"XY (123, FW 1.0)", false, false, "old", "", "", false},
        {"XY (123, FW 1.0)", true, true, "XY", "123", "FW 1.0", false},
        {"CRATE WITH TMH INSIDE", true, true, "CRATE WITH TMH INSIDE", "", "", true},
        {"crate (1, tmc and tmh, x, y)", false, true, "crate", "1", "tmc and tmh", false},
        {"Linux apalis 5.4.0 #1 SMP", false, false, "old", "", "", false},
        {"Linux apalis 5.4.0 #1 SMP", true, true, "Linux Apalis", "", "", false},
        {"", true, true, "old", "", "", false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.description) + (c.force ? " forced" : ""));
        cSnmpDevice device(nullptr, nullptr);
        device.crateName = "old";
        device.flagTmhController = !c.tmh;
        if (*c.description != '\0') {
            cDeviceProperty description(dp::type_system_description, c.description);
            bool created = false, changed = false;
            device.systemTree.insert(0, {1, 0}, description, created, changed);
        }
        EXPECT_EQ(device.extractTesmarCrateInformation(c.force), c.result);
        EXPECT_EQ(device.crateName, c.name);
        EXPECT_EQ(device.crateSerialNumber, c.serial);
        EXPECT_EQ(device.crateFirmware, c.firmware);
        EXPECT_EQ(device.flagTmhController, c.tmh);
    }

    cSnmpDevice device(nullptr, nullptr);
    device.ipAddress = qv3::cIpAddress("10.0.0.5");
    static_cast<void>(device.updateCrateName());
    EXPECT_EQ(device.crateName, "10.0.0.5");
    cSnmpDevice withPort(nullptr, nullptr);
    withPort.ipAddress = qv3::cIpAddress("10.0.0.5");
    withPort.port = 1161;
    static_cast<void>(withPort.updateCrateName());
    EXPECT_EQ(withPort.crateName, "10.0.0.5:1161");
    cSnmpDevice noAddress(nullptr, nullptr);
    static_cast<void>(noAddress.updateCrateName());
    EXPECT_EQ(noAddress.crateName, "");
}

// An answer of the system group: stored, counted, its description logged once (again only
// when it changes), and identification by the system object identifier's sub-identifiers.
TEST(SnmpDevice, SystemAnswerIdentifiesCrate)
{
    struct cCase
    {
        const char* objectId;
        int status;
        unsigned typeBefore;
        unsigned typeAfter;
    };
    const cCase cases[] = {
        {".1.3.6.1.4.1.88213.1.1.1.0", 9, 13, 16}, {".1.3.6.1.4.1.88213", 9, 12, 15},
        {".1.3.6.1.4.1.8072.3.2.10", 9, 11, 16},   {".1.3.6.1.4.1.882130", 10, 13, 13},
        {".1.3.6.1.4.1.8072.3.2", 10, 13, 13},     {".1.3.6.1.4.1.99", 10, 12, 12},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.objectId);
        cDeviceUnderTest test;
        test.device.interfaceType = c.typeBefore;
        netsnmp_variable_list* list = nullptr;
        addText(list, ".1.3.6.1.2.1.1.1.0", "TESMAR TMC (1, FW 2, x, y)");
        addObjectId(list, ".1.3.6.1.2.1.1.2.0", c.objectId);
        cBindings owner(list);
        unsigned taken = 99;
        std::string nextOid = "x";
        EXPECT_TRUE(test.device.deviceVirtualWriteSnmpData(list, taken, nextOid));
        EXPECT_EQ(taken, 2u);
        EXPECT_EQ(nextOid, "");
        EXPECT_EQ(test.device.deviceStatus, c.status);
        EXPECT_EQ(test.device.interfaceType.load(), c.typeAfter);
        EXPECT_TRUE(test.device.flagConnected);
        EXPECT_EQ(test.device.structureUpdateIndex, 2u);
        EXPECT_EQ(test.device.crateValueUpdateIndex, 1u);
        EXPECT_EQ(test.device.crateName, "TESMAR TMC");
        EXPECT_EQ(test.crateMessages(),
                  std::vector<std::string>{"SNMP system description: TESMAR TMC (1, FW 2, x, y)"});
        cDeviceProperty stored;
        ASSERT_TRUE(test.device.systemTree.find(dp::type_system_object_id, stored));
        EXPECT_EQ(stored.valueText, c.objectId);
        EXPECT_EQ(stored.oidSuffix, (std::vector<uint32_t>{2, 0}));

        // The same answer again changes nothing; a new value counts as a value change.
        EXPECT_TRUE(test.device.deviceVirtualWriteSnmpData(list, taken, nextOid));
        EXPECT_EQ(test.device.crateValueUpdateIndex, 1u);
        netsnmp_variable_list* update = nullptr;
        addText(update, ".1.3.6.1.2.1.1.5.0", "renamed");
        cBindings updateOwner(update);
        EXPECT_TRUE(test.device.deviceVirtualWriteSnmpData(update, taken, nextOid));
        EXPECT_EQ(test.device.structureUpdateIndex, 3u) << "a new object is a structure change";
        EXPECT_TRUE(test.crateMessages().empty()) << "the description is logged once";
        // Another description (another device at the address) is logged again.
        netsnmp_variable_list* other = nullptr;
        addText(other, ".1.3.6.1.2.1.1.1.0", "TESMAR TMC (2, FW 3, x, y)");
        cBindings otherOwner(other);
        EXPECT_TRUE(test.device.deviceVirtualWriteSnmpData(other, taken, nextOid));
        EXPECT_EQ(test.crateMessages(),
                  std::vector<std::string>{"SNMP system description: TESMAR TMC (2, FW 3, x, y)"});
    }
}

// Objects outside the system group make the answer false; one of the crate maker's
// identifies the device; an interrupted device ignores answers.
TEST(SnmpDevice, OtherAnswers)
{
    cDeviceUnderTest test;
    netsnmp_variable_list* list = nullptr;
    const long value = 5;
    add(list, ".1.3.6.1.4.1.88213.1.1.1.0", ASN_INTEGER, &value, sizeof(value));
    add(list, ".1.3.6", ASN_INTEGER, &value, sizeof(value));
    cBindings owner(list);
    unsigned taken = 0;
    std::string nextOid;
    EXPECT_FALSE(test.device.deviceVirtualWriteSnmpData(list, taken, nextOid));
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(test.device.deviceStatus, dp::status_identified);
    EXPECT_EQ(test.device.interfaceType.load(), 16u);
    EXPECT_TRUE(test.device.systemTree.children.empty());

    cDeviceUnderTest gauge;
    netsnmp_variable_list* system = nullptr;
    const u_long services = 72;
    add(system, ".1.3.6.1.2.1.1.7.0", ASN_GAUGE, &services, sizeof(services));
    add(system, ".1.3.6.1.2.1.1.8.0", ASN_NULL, nullptr, 0);
    cBindings systemOwner(system);
    EXPECT_FALSE(gauge.device.deviceVirtualWriteSnmpData(system, taken, nextOid))
        << "the NULL binding is not converted";
    unsigned stored = 0;
    EXPECT_TRUE(gauge.device.systemTree.find(dp::type_system_services, stored));
    EXPECT_EQ(stored, 72u) << "Gauge32 is read, not dropped";
    EXPECT_EQ(gauge.device.deviceStatus, dp::status_unknown_device);

    cDeviceUnderTest interrupted;
    {
        qv3::cQvScopedLock lock(interrupted.device.deviceMutex);
        interrupted.device.flagInterruptThread = true;
    }
    EXPECT_TRUE(interrupted.device.lockAndGetFlagInterruptThread());
    taken = 7;
    EXPECT_FALSE(interrupted.device.deviceVirtualWriteSnmpData(system, taken, nextOid));
    EXPECT_EQ(taken, 7u);
    EXPECT_FALSE(interrupted.device.flagConnected);
    EXPECT_TRUE(interrupted.device.systemTree.children.empty());

    // A connection error shows the device as connecting again, once.
    test.device.deviceVirtualConnectionError();
    EXPECT_FALSE(test.device.flagConnected);
    const unsigned counter = test.device.crateValueUpdateIndex;
    test.device.deviceVirtualConnectionError();
    EXPECT_EQ(test.device.crateValueUpdateIndex, counter);
}

// The tool tip, rows and device item show the crate; no text carries the community.
TEST(SnmpDevice, ToolTipRowsAndItemWithoutCommunity)
{
    cDeviceUnderTest test;
    cDeviceProperty crate(dp::type_crate);
    qv3::cDataTreeOptions options;
    options.flagShowNames = true;
    EXPECT_EQ(test.device.deviceVirtualGenerateToolTip(crate, options),
              "Name: \nStatus:Connecting\nConnection: snmp://10.0.0.5:1161");

    netsnmp_variable_list* list = nullptr;
    addText(list, ".1.3.6.1.2.1.1.1.0",
            "TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )");
    addObjectId(list, ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.4.1.88213.1.1.1.0");
    cBindings owner(list);
    unsigned taken = 0;
    std::string nextOid;
    ASSERT_TRUE(test.device.deviceVirtualWriteSnmpData(list, taken, nextOid));
    const std::string tip = test.device.deviceVirtualGenerateToolTip(crate, options);
    EXPECT_EQ(tip, "Name: TESMAR TMC\nSerial Number: 4688040\nFirmware: TMC 2.1.2212.0\n"
                   "Status:Identified\nConnection: snmp://10.0.0.5:1161");
    options.flagShowNames = false;
    EXPECT_EQ(test.device.deviceVirtualGenerateToolTip(crate, options).rfind("Serial", 0), 0u);
    EXPECT_EQ(test.device.deviceVirtualGenerateToolTip(cDeviceProperty(dp::type_vset), options),
              "");

    std::vector<cDeviceProperty> rows(3);
    ASSERT_TRUE(test.device.deviceVirtualGenerateDataTree(crate, rows, options));
    std::vector<std::string> shown;
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(row.type, dp::type_text_value);
        EXPECT_EQ(row.dataType, dp::data_text);
        shown.push_back(row.name + "=" + row.valueText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Name=TESMAR TMC", "Serial Number=4688040",
                                               "Firmware=TMC 2.1.2212.0", "Status=Identified",
                                               "Connection=snmp://10.0.0.5:1161"}));
    EXPECT_FALSE(
        test.device.deviceVirtualGenerateDataTree(cDeviceProperty(dp::type_vset), rows, options));
    EXPECT_TRUE(rows.empty());

    cDeviceProperty item(dp::type_crate);
    item.flagRefresh = true;
    ASSERT_TRUE(test.device.deviceVirtualUpdateData(item));
    EXPECT_FALSE(item.flagRefresh);
    EXPECT_EQ(item.name, "TESMAR TMC - 4688040");
    EXPECT_EQ(item.status, dp::status_identified);

    for (const std::string& message : test.crateMessages())
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    EXPECT_EQ(tip.find("s3cret"), std::string::npos);
}

// The emulated agent's system table answers GET and GETNEXT within its range only.
TEST(SnmpDevice, AgentSystemTable)
{
    cSnmpDevice device(nullptr, nullptr);
    cDeviceProperty description(dp::type_system_description, "crate");
    cDeviceProperty services(dp::type_system_services, 72);
    services.dataType = dp::data_int;
    bool created = false, changed = false;
    device.systemTree.insert(0, {1, 0}, description, created, changed);
    device.systemTree.insert(0, {7, 0}, services, created, changed);
    device.systemTree.completeTree(dp::property_type(193), true);
    qv3::cQvLogger logger;

    struct cCase
    {
        int mode;
        const char* oid;
        bool answered;
        const char* answerOid;
        u_char type;
    };
    const cCase cases[] = {
        {161, ".1", true, ".1.3.6.1.2.1.1.1.0", ASN_OCTET_STR},
        {161, ".1.3.6.1.2.1.1", true, ".1.3.6.1.2.1.1.1.0", ASN_OCTET_STR},
        {161, ".1.3.6.1.2.1.1.1.0", true, ".1.3.6.1.2.1.1.7.0", ASN_INTEGER},
        {160, ".1.3.6.1.2.1.1.7.0", true, ".1.3.6.1.2.1.1.7.0", ASN_INTEGER},
        {161, ".1.3.6.1.2.1.1.7.0", false, "", 0},
        {160, ".1.3.6.1.2.1.1", false, "", 0},
        {160, ".1.3.6.1.2.1.1.4.0", false, "", 0},
        {160, ".1.3.6.1.4.1.88213.1.0", false, "", 0},
        {162, ".1.3.6.1.2.1.1.1.0", false, "", 0},
        {160, ".1.3.6.1.2.1.2.1.0", false, "", 0},
    };
    for (bool withRange : {false, true}) {
        device.agentLastSystemOid =
            withRange ? std::vector<unsigned>{7, 0} : std::vector<unsigned>{};
        for (const cCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.mode) + " " + c.oid);
            netsnmp_variable_list* list = nullptr;
            add(list, c.oid, ASN_NULL, nullptr, 0);
            cBindings owner(list);
            const bool answered = withRange && c.answered;
            EXPECT_EQ(device.snmpDeviceVirtualHandleRequest(c.mode, list, "public", logger),
                      answered);
            if (!answered)
                continue;
            const std::vector<oid> expected = parseOid(c.answerOid);
            EXPECT_EQ(std::vector<oid>(list->name, list->name + list->name_length), expected);
            EXPECT_EQ(list->type, c.type);
        }
    }
}

}  // namespace snmp_device_test
