// The communication log and its owner: line format on a clock the test sets, escapes,
// switching and reopening files, the owner's two driver options; SNMP variable bindings
// built from properties, read back by Net-SNMP's own printer, and written into the log.
#include <gtest/gtest.h>

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <time.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/core/device.h"
#include "control/live_data/vcu_curve_data.h"
#include "../support/device_test_support.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace communication_log_test
{

using qv3::cDevice;
using qv3::cDeviceProperty;
namespace deviceProperty = qv3::deviceProperty;

namespace
{

// 1970-01-01 12:00:05 UTC in milliseconds.
constexpr uint64_t noonAndFiveSeconds = (12 * 3600 + 5) * 1000ull;

// Local time is UTC while a test runs.
class cUtc
{
public:
    cUtc() : zone("TZ", std::string("UTC")) { tzset(); }
    ~cUtc() { tzset(); }

private:
    qvtest::cScopedEnvironment zone;
};

std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> result;
    std::string contents = qvtest::readWholeFile(path);
    size_t start = 0;
    for (size_t end; (end = contents.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(contents.substr(start, end - start));
    if (start < contents.size())
        result.push_back(contents.substr(start) + "<no line end>");
    return result;
}

struct cBindingDeleter
{
    void operator()(netsnmp_variable_list* binding) const { snmp_free_var(binding); }
};
using cBinding = std::unique_ptr<netsnmp_variable_list, cBindingDeleter>;

// A freshly added binding: everything zero but its name (.1.3.6), which the printer needs.
cBinding newBinding()
{
    cBinding binding(SNMP_MALLOC_TYPEDEF(netsnmp_variable_list));
    const oid name[] = {1, 3, 6};
    snmp_set_var_objid(binding.get(), name, 3);
    return binding;
}

// An object identifier text of `count` sub-identifiers.
std::string dottedIdentifier(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ".1";
    return text;
}

// What Net-SNMP itself prints for the binding's value, identifiers as numbers: once another
// test of the process has initialised the library with its MIBs it would print them by name.
std::string printed(const netsnmp_variable_list& binding)
{
    const int format = netsnmp_ds_get_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT);
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT,
                       NETSNMP_OID_OUTPUT_NUMERIC);
    char text[1024];
    const int length =
        snprint_value(text, sizeof text, binding.name, binding.name_length, &binding);
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT, format);
    if (length < 0)
        return "<too long>";
    return text;
}

cDeviceProperty textProperty(deviceProperty::property_type type, const std::string& value)
{
    cDeviceProperty property(type, value);
    return property;
}

cDeviceProperty integerProperty(int dataType, int64_t value)
{
    cDeviceProperty property(deviceProperty::type_vset);
    property.dataType = dataType;
    property.integerValue = value;
    return property;
}

}  // namespace

// "HH:MM:SS.mmm - " in local time from the time source, the text, a line end; only while a
// file is open.
TEST(CommunicationLog, LineFormatOnASetClock)
{
    cUtc utc;
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    uint64_t now = noonAndFiveSeconds + 7;
    owner.setTimeSource([&now] { return now; });
    owner.writeMessageToCommunicationLog("dropped: no file yet");
    const std::string path = folder / "log.txt";
    ASSERT_TRUE(owner.openCommunicationLog(path));
    EXPECT_TRUE(owner.checkCommunicationLogIsOpen());
    EXPECT_EQ(owner.getCommunicationLogPath(), path);
    for (uint64_t milliseconds : {7, 45, 999, 0}) {
        now = noonAndFiveSeconds + milliseconds;
        owner.writeMessageToCommunicationLog("t" + std::to_string(milliseconds));
    }
    EXPECT_EQ(lines(path), (std::vector<std::string>{"12:00:05.007 - t7", "12:00:05.045 - t45",
                                                     "12:00:05.999 - t999", "12:00:05.000 - t0"}));
}

// The two options the GUI model copies in for the serial drivers, with their defaults.
TEST(CommunicationLog, CurveDataOptions)
{
    qv3::cVcuCurveData owner;
    EXPECT_TRUE(owner.lockAndGetFlagOptimizeFrequentMeasurements());
    EXPECT_FALSE(owner.lockAndGetFlagShowIsoftColumns());
    owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    owner.lockAndSetFlagShowIsoftColumns(true);
    EXPECT_FALSE(owner.lockAndGetFlagOptimizeFrequentMeasurements());
    EXPECT_TRUE(owner.lockAndGetFlagShowIsoftColumns());
    qv3::cQvScopedLock lock(owner.plugin.mutex());
    EXPECT_TRUE(owner.getFlagShowIsoftColumnsLocked());
}

// Device writers: the device name or the given prefix, " writing " or " reading ", the
// message with carriage returns and line feeds escaped; nothing without a curve-data owner
// or after the thread left.
TEST(CommunicationLog, DeviceWritersAndEscapes)
{
    cUtc utc;
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    owner.setTimeSource([] { return noonAndFiveSeconds; });
    const std::string path = folder / "log.txt";
    ASSERT_TRUE(owner.openCommunicationLog(path));

    qvtest::cNamedDevice device(&owner, nullptr);
    device.deviceName = "A";
    device.writeMessageToCommunicationLog("*IDN?\n", true);
    device.writeMessageToCommunicationLog("A\r\nB", false);
    device.writeMessageToCommunicationLog("123#0102", true, "socket-can:can0");
    device.writeMessageToCommunicationLog("", false, "");

    qvtest::cNamedDevice orphan(nullptr, nullptr);
    orphan.writeMessageToCommunicationLog("never", true);
    orphan.writeMessageToCommunicationLog("never", true, "x");
    device.lockAndLeaveThread();
    device.writeMessageToCommunicationLog("never", true);

    EXPECT_EQ(lines(path), (std::vector<std::string>{
                               "12:00:05.000 - A writing *IDN?\\n",
                               "12:00:05.000 - A reading A\\r\\nB",
                               "12:00:05.000 - socket-can:can0 writing 123#0102",
                               "12:00:05.000 -  reading ",
                           }));
}

// Opening: the same path again changes nothing; another path starts an empty file; the
// empty path closes the log; a file that cannot be opened answers false and keeps no
// path, so the same path is tried again.
TEST(CommunicationLog, SwitchingFiles)
{
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    const std::string first = folder.writeFile("first.txt", "old contents\n");
    ASSERT_TRUE(owner.openCommunicationLog(first));
    EXPECT_EQ(qvtest::readWholeFile(first), "") << "an existing file is emptied";
    owner.writeMessageToCommunicationLog("one");
    EXPECT_FALSE(owner.openCommunicationLog(first));
    owner.writeMessageToCommunicationLog("two");
    EXPECT_EQ(lines(first).size(), 2u) << "the same path neither closes nor empties the file";

    const std::string second = folder / "second.txt";
    ASSERT_TRUE(owner.openCommunicationLog(second));
    owner.writeMessageToCommunicationLog("three");
    EXPECT_EQ(lines(first).size(), 2u);
    EXPECT_EQ(lines(second).size(), 1u);

    EXPECT_TRUE(owner.openCommunicationLog(""));
    EXPECT_FALSE(owner.checkCommunicationLogIsOpen());
    owner.writeMessageToCommunicationLog("dropped");
    EXPECT_EQ(lines(second).size(), 1u);
    EXPECT_FALSE(owner.openCommunicationLog("")) << "already closed";

    const std::string missing = folder / "later/log.txt";
    EXPECT_FALSE(owner.openCommunicationLog(missing));
    EXPECT_EQ(owner.getCommunicationLogPath(), "");
    EXPECT_FALSE(owner.checkCommunicationLogIsOpen());
    EXPECT_FALSE(owner.openCommunicationLog(missing)) << "tried again, still failing";
    folder.makeDirectory("later");
    ASSERT_TRUE(owner.openCommunicationLog(missing));
    owner.writeMessageToCommunicationLog("now");
    EXPECT_EQ(lines(missing).size(), 1u);
}

// Properties become bindings of the right ASN.1 type and value, as Net-SNMP reads them.
TEST(CommunicationLog, PropertiesToBindings)
{
    struct cCase
    {
        const char* what;
        cDeviceProperty property;
        bool bitsAsBitString;
        const char* printed;  // nullptr: not converted
    };
    cDeviceProperty real(deviceProperty::type_vset, 1.5);
    cDeviceProperty up(deviceProperty::type_system_up_time);
    up.integerValue = 12345;
    const std::string fortyParts = [] {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += (i == 0 ? "" : " ") + std::string("7f");
        return text;
    }();
    const std::string longText(50, 'x');
    const cCase cases[] = {
        {"real as Opaque float", real, false, "Opaque: Float: 1.500000"},
        {"negative INTEGER", integerProperty(deviceProperty::data_int, -5), false, "INTEGER: -5"},
        {"INTEGER of the low 32 bits", integerProperty(deviceProperty::data_enum_int, 0x100000007),
         false, "INTEGER: 7"},
        {"Counter64 above 2^32", integerProperty(deviceProperty::data_uint64, 4294967301), false,
         "Counter64: 4294967301"},
        {"Counter64 of an enumeration", integerProperty(deviceProperty::data_enum_uint, 3), false,
         "Counter64: 3"},
        {"text", textProperty(deviceProperty::type_vset, "hello"), false, "STRING: \"hello\""},
        {"text beyond the value buffer", textProperty(deviceProperty::type_vset, longText), false,
         nullptr},  // checked below
        {"bit set 0", integerProperty(deviceProperty::data_bit_string, 0), false,
         "Hex-STRING: 00 "},
        {"bit set 0x0100", integerProperty(deviceProperty::data_bit_string, 0x100), false,
         "Hex-STRING: 00 01 "},
        {"bit set as BITS", integerProperty(deviceProperty::data_bit_string, 0x100), true,
         "BITS: 00 01 15 "},
        {"up time", up, false, "Timeticks: (12345) 0:02:03.45"},
        {"IP address", textProperty(deviceProperty::type_static_ip_address, "10.0.0.1"), false,
         "IpAddress: 10.0.0.1"},
        {"IP address, bad part skipped",
         textProperty(deviceProperty::type_dynamic_ip_address, "192.x.168.1.2"), false,
         "IpAddress: 192.168.1.2"},
        {"MAC address", textProperty(deviceProperty::type_mac_address, "00:1a:FF"), false,
         "Hex-STRING: 00 1A FF "},
        {"receive bytes", textProperty(deviceProperty::type_receive, "01 02 zz  03"), false,
         "Hex-STRING: 01 02 03 "},
        {"object identifier of 11",
         textProperty(deviceProperty::type_system_object_id, ".1.3.6.1.4.1.2.3.4.5.6"), false,
         "OID: .1.3.6.1.4.1.2.3.4.5.6"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cBinding binding = newBinding();
        cDevice device(nullptr, nullptr);
        ASSERT_TRUE(device.convertProperty(binding.get(), c.property, c.bitsAsBitString));
        if (c.printed != nullptr)
            EXPECT_EQ(printed(*binding), c.printed);
        else
            EXPECT_EQ(printed(*binding), "STRING: \"" + longText + "\"");
    }

    // No SNMP form, or a list too long for the binding: false, the binding as it was.
    cDeviceProperty fortyBytes = textProperty(deviceProperty::type_transmit, fortyParts);
    const cDeviceProperty refused[] = {
        integerProperty(deviceProperty::data_time_ticks, 1),
        integerProperty(deviceProperty::data_two_bits_26, 1),
        integerProperty(deviceProperty::data_none, 1),
        textProperty(deviceProperty::type_transmit, fortyParts + " 01"),
        textProperty(deviceProperty::type_static_ip_address, "1.2.3.4.5"),
        textProperty(deviceProperty::type_system_object_id, dottedIdentifier(129)),
    };
    cDevice device(nullptr, nullptr);
    for (const cDeviceProperty& property : refused) {
        cBinding binding = newBinding();
        int value = 41;
        ASSERT_EQ(snmp_set_var_typed_value(binding.get(), ASN_INTEGER, &value, sizeof value), 0);
        EXPECT_FALSE(device.convertProperty(binding.get(), property, false));
        EXPECT_EQ(printed(*binding), "INTEGER: 41");
    }
    cBinding binding = newBinding();
    EXPECT_TRUE(device.convertProperty(binding.get(), fortyBytes, false));
    EXPECT_EQ(binding->val_len, 40u);
    EXPECT_TRUE(device.convertProperty(
        binding.get(), textProperty(deviceProperty::type_system_object_id, dottedIdentifier(128)),
        false));
    EXPECT_EQ(binding->val_len, 128 * sizeof(oid));
}

// Names: the base identifier followed by the property's suffix, up to 128 sub-identifiers.
TEST(CommunicationLog, BindingNames)
{
    cDevice device(nullptr, nullptr);
    EXPECT_EQ(device.convertOidToString({1, 3, 6}), ".1.3.6");
    EXPECT_EQ(device.convertOidToString({}), "");

    cDeviceProperty property = integerProperty(deviceProperty::data_int, 9);
    property.oidSuffix = {2, 1, 0};
    cBinding binding = newBinding();
    ASSERT_TRUE(
        device.convertProperty(binding.get(), property, {1, 3, 6, 1, 4, 1, 4000000000u}, false));
    EXPECT_EQ(std::vector<oid>(binding->name, binding->name + binding->name_length),
              (std::vector<oid>{1, 3, 6, 1, 4, 1, 4000000000u, 2, 1, 0}));
    EXPECT_EQ(printed(*binding), "INTEGER: 9");

    std::vector<unsigned> base(125, 1);
    EXPECT_TRUE(device.convertProperty(binding.get(), property, base, false));
    EXPECT_EQ(binding->name_length, 128u);
    base.push_back(2);
    EXPECT_FALSE(device.convertProperty(binding.get(), property, base, false));
    EXPECT_EQ(binding->name_length, 128u) << "the name stays as it was";
}

// Bindings in the log: the identifier, the display name and the value by ASN.1 type, read
// from what Net-SNMP stores; a community's value never reaches the file.
TEST(CommunicationLog, BindingsInTheLog)
{
    cUtc utc;
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    owner.setTimeSource([] { return noonAndFiveSeconds; });
    const std::string path = folder / "log.txt";
    ASSERT_TRUE(owner.openCommunicationLog(path));
    cDevice device(&owner, nullptr);

    struct cCase
    {
        cDeviceProperty property;
        const char* value;  // what follows ") "
    };
    cDeviceProperty real(deviceProperty::type_vset, 12.5);
    cDeviceProperty up(deviceProperty::type_system_up_time);
    up.integerValue = 4294967295;
    cDeviceProperty community(deviceProperty::type_snmp_community_name, std::string("guru"));
    const cCase cases[] = {
        {real, " == 12.5"},
        {integerProperty(deviceProperty::data_int, -7), " == -7"},
        {up, " == -1"},  // TimeTicks are written as INTEGER
        {integerProperty(deviceProperty::data_uint64, 4294967301), " == 4294967301"},
        {textProperty(deviceProperty::type_vset, "abc"), " == \"abc\""},
        {textProperty(deviceProperty::type_vset, "a\"b"), " == \"a\"b\""},
        {textProperty(deviceProperty::type_mac_address, "ff:01"), " == 511"},
        {textProperty(deviceProperty::type_mac_address, "80:81:82:83:84:85:86:87"),
         " == \"\x80\x81\x82\x83\x84\x85\x86\x87\""},
        {textProperty(deviceProperty::type_static_ip_address, "10.0.0.1"), "10.0.0.1"},
        {textProperty(deviceProperty::type_system_object_id, "1.3.6"), ""},
        {community, " == (hidden)"},
    };
    std::vector<std::string> expected;
    for (const cCase& c : cases) {
        cBinding binding = newBinding();
        ASSERT_TRUE(
            device.convertProperty(binding.get(), c.property, {1, 3, 6, 1, 2, 1, 1, 3}, false));
        device.writeMessageToCommunicationLog(binding.get(), true, "crate", c.property);
        expected.push_back("12:00:05.000 - crate writing .1.3.6.1.2.1.1.3 (" +
                           cDeviceProperty::getTypeAsString(c.property.type) + ") " + c.value);
    }
    device.writeMessageToCommunicationLog(nullptr, false, "crate", real);
    cBinding received = newBinding();
    ASSERT_TRUE(device.convertProperty(received.get(), real, {1, 2}, false));
    device.writeMessageToCommunicationLog(received.get(), false, "crate", real);
    expected.push_back("12:00:05.000 - crate reading .1.2 (" +
                       cDeviceProperty::getTypeAsString(real.type) + ")  == 12.5");
    EXPECT_EQ(lines(path), expected);
    EXPECT_EQ(qvtest::readWholeFile(path).find("guru"), std::string::npos);
}

}  // namespace communication_log_test
