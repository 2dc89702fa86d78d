// Identification of the instrument on a serial line (SCPI, older modules on plain and
// byte-echoing lines, the amplifier) over a socat pseudo-terminal served by the serial
// bridge; the crate information a serial device shows; the device list making drivers of
// found serial devices.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/drivers/serial/serial_device.h"
#include "control/actions/vcu_action_type.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"

namespace serial_identification_test
{

using qv3::cQvString;
using qv3::cSerialDevice;
using qvtest::cSerialLineRig;

namespace
{

// Scripts an older module: "#" answers its identity; "LB1" and "D2" are accepted or
// refused with "????".
void scriptOlderModule(cSerialLineRig& rig, bool knowsLb1, bool hasSecondChannel)
{
    ASSERT_TRUE(rig.ok("answer # 484377;3.14;2000V;6mA\\r\\n"));
    ASSERT_TRUE(rig.ok(std::string("answer LB1 ") + (knowsLb1 ? "1" : "????") + "\\r\\n"));
    ASSERT_TRUE(rig.ok(std::string("answer D2 ") + (hasSecondChannel ? "0" : "????") + "\\r\\n"));
}

size_t countRequests(cSerialLineRig& rig, const std::string& request)
{
    size_t count = 0;
    for (const std::string& seen : rig.requests())
        count += seen == request ? 1 : 0;
    return count;
}

struct cProbe
{
    explicit cProbe(cSerialLineRig& rig) : device(nullptr, &callBack)
    {
        device.setTimeSource(qvtest::scaledClock(10));
        opened = device.openSerial(rig.getPortPath());
    }
    ~cProbe() { device.closeFileDesciptor(); }

    qvtest::cRecordingCallBack callBack;
    cSerialDevice device;
    bool opened = false;
};

}  // namespace

// "#" identifies an older module; "LB1" tells the KX4 family from the KX3, "D2" two
// channels from one. The SCPI probe is skipped when the option is off.
TEST(SerialIdentification, OlderModulesOnAPlainLine)
{
    struct cCase
    {
        bool knowsLb1;
        bool hasSecondChannel;
        unsigned type;
        const char* name;
    };
    const cCase cases[] = {
        {true, true, 19, "Ruvex KX4"},
        {true, false, 21, "Ruvex KX4"},
        {false, true, 20, "Ruvex KX3"},
        {false, false, 22, "Ruvex KX3"},
    };
    for (const cCase& c : cases) {
        cSerialLineRig rig({"plain", 0, "line"});
        ASSERT_TRUE(rig.checkIsReady());
        scriptOlderModule(rig, c.knowsLb1, c.hasSecondChannel);
        cProbe probe(rig);
        ASSERT_TRUE(probe.opened);
        probe.device.setFlagOptionScpiIsAvailable(false);
        EXPECT_EQ(probe.device.getModuleType(), c.type);
        EXPECT_EQ(probe.device.interfaceType.load(), c.type);
        EXPECT_EQ(probe.device.deviceName, c.name);
        EXPECT_EQ(probe.device.serialNumber, "484377");
        EXPECT_EQ(probe.device.firmwareRelease, "3.14");
        EXPECT_DOUBLE_EQ(probe.device.nominalVoltage, 2000.0);
        EXPECT_DOUBLE_EQ(probe.device.nominalCurrent, 0.006);
        EXPECT_EQ(probe.device.deviceStatus, qv3::deviceProperty::status_ok);
        EXPECT_EQ(rig.requests(), (std::vector<std::string>{"#", "LB1", "D2"}));
    }
}

// The same families on a line that echoes every byte: types 42 to 45; a first "#"
// answered with an error is asked once more.
TEST(SerialIdentification, OlderModulesOnAByteEchoingLine)
{
    struct cCase
    {
        bool knowsLb1;
        bool hasSecondChannel;
        unsigned type;
    };
    const cCase cases[] = {
        {true, true, 42}, {true, false, 43}, {false, true, 44}, {false, false, 45}};
    for (const cCase& c : cases) {
        cSerialLineRig rig({"plain", 0, "byte"});
        ASSERT_TRUE(rig.checkIsReady());
        scriptOlderModule(rig, c.knowsLb1, c.hasSecondChannel);
        ASSERT_TRUE(rig.ok("answeronce # ????\\r\\n"));
        cProbe probe(rig);
        ASSERT_TRUE(probe.opened);
        cQvString answer;
        EXPECT_EQ(probe.device.getKx4ModuleTypeMirroredCommunication(answer), c.type);
        EXPECT_EQ(probe.device.interfaceType.load(), c.type);
        EXPECT_EQ(probe.device.nominalVoltage, 2000.0);
        EXPECT_EQ(countRequests(rig, "#"), 2u);
    }
}

// A silent first "#" is not asked again; the probe then keeps the previous type.
TEST(SerialIdentification, SilentEchoingLineIsAskedOnce)
{
    cSerialLineRig rig({"plain", 0, "byte"});
    ASSERT_TRUE(rig.checkIsReady());
    ASSERT_TRUE(rig.ok("dropecho 1"));
    cProbe probe(rig);
    ASSERT_TRUE(probe.opened);
    probe.device.interfaceType = 19;
    cQvString answer;
    EXPECT_EQ(probe.device.getKx4ModuleTypeMirroredCommunication(answer), vcu::interface_none);
    EXPECT_EQ(probe.device.interfaceType.load(), 19u);
    // One exchange failed (its first byte never came back); none was tried again.
    EXPECT_EQ(probe.device.lineErrorCount, 1u);
}

// Answers that are not an older module's identity give 10 and change nothing.
TEST(SerialIdentification, MalformedOlderModuleAnswers)
{
    for (const char* identity : {"484377;3.14;2000V", "484377;3.14;2000;6mA", "x;3.14;2000V;6mA",
                                 "484377;3.14;2000V;6mV"}) {
        cSerialLineRig rig({"plain", 0, "line"});
        ASSERT_TRUE(rig.checkIsReady());
        ASSERT_TRUE(rig.ok(std::string("answer # ") + identity + "\\r\\n"));
        cProbe probe(rig);
        ASSERT_TRUE(probe.opened);
        probe.device.interfaceType = 21;
        cQvString answer;
        EXPECT_EQ(probe.device.getKx4ModuleType(answer), vcu::interface_none) << identity;
        EXPECT_EQ(probe.device.interfaceType.load(), 21u) << identity;
        EXPECT_EQ(probe.device.deviceName, "Serial Device");
        EXPECT_TRUE(std::isnan(probe.device.nominalVoltage));
    }
}

// "*IDN?" of the firm's module: type 23 with its model, serial number and firmware.
TEST(SerialIdentification, ScpiModule)
{
    cSerialLineRig rig({"plain", 0, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    ASSERT_TRUE(rig.ok("answer *IDN? Ruvex\\sGmbH,KS2\\s62\\s718,930020,1.11\\r\\n"));
    ASSERT_TRUE(rig.ok("answer :READ:FIRM:NAME? KS2fw\\r\\n"));
    ASSERT_TRUE(rig.ok("answer :READ:FIRM:REL? 2.05\\r\\n"));
    cProbe probe(rig);
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.device.getModuleType(), vcu::interface_serial_ks2);
    EXPECT_EQ(probe.device.deviceName, "Ruvex KS2");
    EXPECT_EQ(probe.device.deviceType, "KS2 62 718");
    EXPECT_EQ(probe.device.serialNumber, "930020");
    EXPECT_EQ(probe.device.firmwareRelease, "KS2fw 2.05");
    EXPECT_EQ(probe.device.deviceStatus, qv3::deviceProperty::status_ok);
    // The answer is logged as a debug crate message.
    bool logged = false;
    for (const cVcuAction& action : probe.callBack.take()) {
        logged = logged || (action.commandId == vcu::action_log_crate_message &&
                            action.stringArguments.front() ==
                                "Received Id String \"Ruvex GmbH,KS2 62 718,930020,1.11\".");
    }
    EXPECT_TRUE(logged);
}

// Without firmware answers the release of "*IDN?" stays; a module of the firm in another
// instruction set is switched to Mcb and asked again; another maker is not switched.
TEST(SerialIdentification, ScpiModuleInstructionSets)
{
    {
        cSerialLineRig rig({"plain", 0, "line"});
        ASSERT_TRUE(rig.checkIsReady());
        ASSERT_TRUE(rig.ok("answeronce *IDN? Ruvex\\sGmbH,KS2\\r\\n"));
        ASSERT_TRUE(rig.ok("answer *IDN? ruvex\\sgmbh,KS2\\s62,930020,1.11\\r\\n"));
        ASSERT_TRUE(rig.ok("answer *INSTR? DEFAULT\\r\\n"));
        ASSERT_TRUE(rig.ok("answer *INSTR,MCB \\r\\n"));
        ASSERT_TRUE(rig.ok("silence :READ:FIRM:NAME?"));
        ASSERT_TRUE(rig.ok("answer :READ:FIRM:REL? 9\\r\\n"));
        cProbe probe(rig);
        ASSERT_TRUE(probe.opened);
        cQvString answer;
        EXPECT_EQ(probe.device.getScpiModuleType(answer), vcu::interface_serial_ks2);
        EXPECT_EQ(probe.device.firmwareRelease, "1.11");
        const std::vector<std::string> requests = rig.requests();
        ASSERT_GE(requests.size(), 4u);
        EXPECT_EQ((std::vector<std::string>(requests.begin(), requests.begin() + 4)),
                  (std::vector<std::string>{"*IDN?", "*INSTR?", "*INSTR,MCB", "*IDN?"}));
    }
    {
        cSerialLineRig rig({"plain", 0, "line"});
        ASSERT_TRUE(rig.checkIsReady());
        ASSERT_TRUE(rig.ok("answer *IDN? Other\\sInc,PS1,1,2\\r\\n"));
        cProbe probe(rig);
        ASSERT_TRUE(probe.opened);
        probe.device.interfaceType = 20;
        cQvString answer;
        EXPECT_EQ(probe.device.getScpiModuleType(answer), vcu::interface_none);
        EXPECT_EQ(probe.device.interfaceType.load(), 20u);
        EXPECT_EQ(rig.requests(), std::vector<std::string>{"*IDN?"});
    }
}

// The discovery probe of an amplifier port: "ID" at 115200 baud identifies the emulated
// amplifier, whose maker word is not repeated in the name.
TEST(SerialIdentification, AmplifierDiscovery)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    cSerialDevice device(nullptr, nullptr);
    device.setTimeSource(qvtest::scaledClock(10));
    const int descriptor = ::open(rig.getPortPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GT(descriptor, 0);
    EXPECT_EQ(device.getModuleType(descriptor, vcu::interface_serial_kt24),
              vcu::interface_serial_kt24);
    EXPECT_EQ(device.deviceName, "Brantel KT24U");
    EXPECT_EQ(device.deviceType, "1.0");
    EXPECT_EQ(device.deviceStatus, qv3::deviceProperty::status_ok);
    EXPECT_EQ(device.fileDescriptor, descriptor);
    EXPECT_EQ(rig.requests(), std::vector<std::string>{"$YID"});
    device.closeFileDesciptor();
    EXPECT_EQ(device.fileDescriptor, 0);

    cSerialDevice closed(nullptr, nullptr);
    EXPECT_EQ(closed.getModuleType(-1, vcu::interface_serial_kt24), vcu::interface_none);
}

// Amplifier identities: model and version are needed; the maker word is dropped; a failed
// probe keeps the type and identity found before.
TEST(SerialIdentification, AmplifierAnswers)
{
    struct cCase
    {
        const char* payload;
        bool identified;
        const char* name;
        const char* type;
    };
    const cCase cases[] = {
        {"KT24U 1.0", true, "Brantel KT24U", "1.0"},
        {"Brantel KT24U 1.0", true, "Brantel KT24U", "1.0"},
        {"KT24U  2.1 extra", true, "Brantel KT24U", "2.1"},
        {"KT24U", false, "", ""},
        {"Brantel KT24U", false, "", ""},
        {"", false, "", ""},
    };
    for (const cCase& c : cases) {
        cSerialLineRig rig;
        ASSERT_TRUE(rig.checkIsReady());
        ASSERT_TRUE(rig.ok("answer $YID " +
                           cSerialLineRig::escape(std::string("$0Y") + c.payload + "\r\n")));
        cProbe probe(rig);
        ASSERT_TRUE(probe.opened);
        probe.device.interfaceType = 151;
        probe.device.deviceName = "Brantel KT24U";
        probe.device.deviceType = "0.9";
        cQvString answer;
        EXPECT_EQ(probe.device.getBrantelModuleType(answer),
                  c.identified ? vcu::interface_serial_kt24 : vcu::interface_none)
            << c.payload;
        EXPECT_EQ(probe.device.interfaceType.load(), 151u);
        EXPECT_EQ(probe.device.deviceName, "Brantel KT24U");
        EXPECT_EQ(probe.device.deviceType, c.identified ? c.type : "0.9") << c.payload;
    }
}

// ---- crate information ------------------------------------------------------------------------

TEST(SerialCrate, ToolTipRowsAndValues)
{
    qvtest::cRecordingCallBack callBack;
    cSerialDevice device(nullptr, &callBack);
    device.portName = "/dev/ttyUSB0";
    device.interfaceType = 19;
    device.deviceStatus = qv3::deviceProperty::status_ok;
    qv3::cDataTreeOptions options;
    options.flagShowNames = true;
    options.flagShowStatus = true;
    const qv3::cDeviceProperty item(qv3::deviceProperty::type_crate);
    // Never identified, not connected.
    EXPECT_EQ(device.generateCrateToolTip(item, options),
              "Name: Serial Device\nStatus: Connecting\nConnection: serial:/dev/ttyUSB0");
    options.flagShowNames = false;
    options.flagShowStatus = false;
    EXPECT_EQ(device.generateCrateToolTip(item, options), "Connection: serial:/dev/ttyUSB0");

    device.deviceName = "Ruvex KX4";
    device.serialNumber = "484377";
    device.firmwareRelease = "3.14";
    device.flagConnected = true;
    options.flagShowStatus = true;
    EXPECT_EQ(device.generateCrateToolTip(item, options),
              "Serial Number: 484377\nFirmware: 3.14\nStatus: Ok\nConnection: serial:/dev/ttyUSB0");

    std::vector<qv3::cDeviceProperty> rows;
    device.addCrateInformation(rows);
    std::vector<std::pair<std::string, std::string>> shown;
    for (const qv3::cDeviceProperty& row : rows) {
        EXPECT_EQ(row.type, qv3::deviceProperty::type_text_value);
        EXPECT_EQ(row.dataType, qv3::deviceProperty::data_text);
        shown.emplace_back(row.name, row.valueText);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"Name", "Ruvex KX4"},
                         {"Serial Number", "484377"},
                         {"Firmware", "3.14"},
                         {"Status", "Ok"},
                         {"Connection", "serial:/dev/ttyUSB0"}}));

    struct cCase
    {
        int type;
        bool known;
        std::string name;
    };
    const cCase cases[] = {
        {29, true, "serial:/dev/ttyUSB0"},
        {38, true, "Ruvex KX4 - 484377"},
        {101, true, "Ruvex KX4 - 484377"},
        {352, true, "Ruvex KX4 - 484377"},
        {106, true, ""},
        {435, true, ""},
        {221, false, ""},
    };
    for (const cCase& c : cases) {
        qv3::cDeviceProperty property;
        property.type = qv3::deviceProperty::property_type(c.type);
        EXPECT_EQ(device.updateDataImpl(property), c.known) << c.type;
        EXPECT_EQ(property.name, c.name) << c.type;
        if (c.type == 106) {
            EXPECT_EQ(property.integerValue, 19);
        }
        if (c.type == 435) {
            EXPECT_EQ(property.valueText, "484377");
        }
        if (c.type == 29) {
            EXPECT_EQ(property.status, qv3::deviceProperty::status_ok);
        }
    }
    // Without serial number the port names the module; without both the name alone.
    device.serialNumber.clear();
    EXPECT_EQ(device.getModuleNameText(), "Ruvex KX4 - /dev/ttyUSB0");
    device.portName.clear();
    EXPECT_EQ(device.getModuleNameText(), "Ruvex KX4");
    cSerialDevice empty(nullptr, nullptr);
    qv3::cDeviceProperty type(qv3::deviceProperty::type_interface_type);
    EXPECT_TRUE(empty.updateDataImpl(type));
    EXPECT_EQ(type.integerValue, 10);
}

TEST(SerialCrate, EmulatedIdentities)
{
    struct cCase
    {
        unsigned type;
        const char* serial;
        const char* firmware;
        const char* deviceType;
        double voltage;
        double current;
        const char* name;
    };
    const cCase cases[] = {
        {151, "930020", "1.11", "KS2 62 718", NAN, NAN, "Brantel KT24U"},
        {23, "930020", "1.11", "KS2 62 718", NAN, NAN, "Ruvex KS2"},
        {19, "484377", "3.14", "", 2000, 0.006, "Ruvex KX4"},
        {28, "484377", "3.14", "", 2000, 0.012, "Ruvex KX3"},
        {34, "484377", "3.14", "", 2000, 0.012, "Ruvex KX3"},
        {44, "484377", "3.14", "", 2000, 0.006, ""},
    };
    for (const cCase& c : cases) {
        cSerialDevice device(nullptr, nullptr);
        device.initializeForAgent(c.type);
        EXPECT_EQ(device.interfaceType.load(), c.type);
        EXPECT_EQ(device.deviceStatus, qv3::deviceProperty::status_ok);
        EXPECT_EQ(device.serialNumber, c.serial);
        EXPECT_EQ(device.firmwareRelease, c.firmware);
        EXPECT_EQ(device.deviceType, c.deviceType);
        EXPECT_EQ(device.deviceName, c.name) << c.type;
        EXPECT_EQ(std::isnan(device.nominalVoltage), std::isnan(c.voltage));
        if (!std::isnan(c.voltage)) {
            EXPECT_DOUBLE_EQ(device.nominalVoltage, c.voltage);
            EXPECT_DOUBLE_EQ(device.nominalCurrent, c.current);
        }
        std::string answer;
        device.serialDeviceVirtualHandleAgentRequest("#", answer, true);
        EXPECT_EQ(answer, "????");
    }
}

// ---- the device list ------------------------------------------------------------------------------

// A found serial device becomes the driver of its type with its identity, but without
// the probe's port; a type without a serial driver gives a plain serial device.
TEST(SerialDeviceList, FoundSerialDevicesBecomeDrivers)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    qv3::cVcuMainData list;
    qv3::serialDevice::registerDeviceFactories(list);
    qvtest::cRecordingCallBack callBack;
    list.setCallBackPtr(&callBack);

    cSerialDevice found(nullptr, nullptr);
    ASSERT_TRUE(found.openSerial(rig.getPortPath()));
    found.interfaceType = vcu::interface_serial_kt24;
    found.deviceName = "Brantel KT24U";
    found.deviceType = "1.0";
    found.deviceStatus = qv3::deviceProperty::status_ok;
    cSerialDevice* amplifier = list.appendFoundDevice(found);
    ASSERT_NE(dynamic_cast<qv3::cBrantelKt24Device*>(amplifier), nullptr);
    EXPECT_EQ(list.foundDevices.back(), amplifier);
    EXPECT_EQ(amplifier->deviceId, 11u);
    EXPECT_EQ(amplifier->interfaceType.load(), 151u);
    EXPECT_EQ(amplifier->deviceName, "Brantel KT24U");
    EXPECT_EQ(amplifier->deviceType, "1.0");
    EXPECT_EQ(amplifier->portName, rig.getPortPath());
    EXPECT_EQ(amplifier->fileDescriptor, 0);
    EXPECT_EQ(amplifier->curveData, &list.curveData);
    EXPECT_EQ(amplifier->callBack, &callBack);
    found.closeFileDesciptor();

    found.interfaceType = 19;
    std::unique_ptr<cSerialDevice> plain(list.createNewDevice(found));
    EXPECT_EQ(dynamic_cast<qv3::cBrantelKt24Device*>(plain.get()), nullptr);
    EXPECT_EQ(plain->interfaceType.load(), 19u);
    EXPECT_EQ(plain->deviceId, 12u);
    EXPECT_TRUE(plain->deviceVirtualCheckCanBeRemoved());

    std::unique_ptr<qv3::cDevice> built(list.createNewDevice(vcu::interface_serial_kt24));
    EXPECT_NE(dynamic_cast<qv3::cBrantelKt24Device*>(built.get()), nullptr);
    EXPECT_EQ(built->interfaceType.load(), 151u);
}

}  // namespace serial_identification_test
