// The main controller's write path and device management over a recording owner and
// scripted devices: the question before a write (confirmation, access password, commands
// that need none), routing to the worker queue or the driver, one device's own properties
// per device, writes to every device, adding a found crate and removing all devices with
// a running file logger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/gui/model_glue/vcu_device_requests.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "settings/data_base_serializer.h"

namespace device_requests_test
{

namespace
{

using qv3::cDeviceProperty;

// A device that records what the write path and the removals ask of it.
class cScriptedDevice : public qv3::cDevice
{
public:
    cScriptedDevice(unsigned id, unsigned type, const std::string& deviceName)
        : cDevice(nullptr, nullptr), name(deviceName)
    {
        deviceId = id;
        interfaceType = type;
        ipAddress = qv3::cIpAddress("127.0.0.1");
        port = 16161;
        community = "grevlin";
    }
    bool deviceVirtualUpdateData(cDeviceProperty& property) override
    {
        property.name = name;
        // Every channel reports the nominal voltage, when one is set.
        if (property.type == 628 && nominalVoltage != 0.0 && property.channelIndex >= 0) {
            property.dataType = qv3::deviceProperty::data_double;
            property.doubleValue = nominalVoltage;
        }
        return true;
    }
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const qv3::device::cWriteDataOptions&) override
    {
        driverWrites.push_back(properties);
        return true;
    }
    void deviceVirtualExtendDataToAllCrateChannels(const std::vector<cDeviceProperty>& request,
                                                   std::vector<cDeviceProperty>& extended) override
    {
        // Two channels per crate: the request's properties once per channel.
        for (int channel = 0; channel < 2; ++channel) {
            for (cDeviceProperty property : request) {
                property.channelIndex = channel;
                extended.push_back(property);
            }
        }
    }
    bool deviceVirtualStopReadingOfData() override
    {
        ++stops;
        return true;
    }

    std::string name;
    double nominalVoltage = 0.0;
    std::vector<std::vector<cDeviceProperty>> driverWrites;
    unsigned stops = 0;
};

// The controller's side: dialogs answered as the test says, requests and broadcasts kept.
class cRecordingOwner : public vcuDeviceRequests::cOwner
{
public:
    explicit cRecordingOwner(cVcuGuiMainData& data) : model(data) {}

    void deviceRequestsShowPasswordDialog(const std::string& message) override
    {
        passwordQuestions.push_back(message);
        vcuDeviceRequests::answerPasswordQuestion(model, typedPassword);
    }
    void deviceRequestsShowConfirmDialog(const cVcuAction& action) override
    {
        confirmations.push_back(action.commandId);
        model.flagAccessGranted = confirmAnswer;
    }
    bool deviceRequestsQueue(const cVcuAction& action) override
    {
        queued.push_back(action);
        return true;
    }
    void deviceRequestsBroadcast(cVcuAction& action) override { broadcasts.push_back(action); }
    void deviceRequestsStatusMessage(int level, const std::string& text,
                                     const std::string& detail) override
    {
        status.push_back(std::to_string(level) + " " + text + (detail.empty() ? "" : " | ") +
                         detail);
    }
    void deviceRequestsTriggerUpdate() override { ++updates; }

    std::vector<uint32_t> broadcastCodes() const
    {
        std::vector<uint32_t> codes;
        for (const cVcuAction& action : broadcasts)
            codes.push_back(action.commandId);
        return codes;
    }

    cVcuGuiMainData& model;
    std::string typedPassword;
    bool confirmAnswer = true;
    std::vector<std::string> passwordQuestions;
    std::vector<uint32_t> confirmations;
    std::vector<cVcuAction> queued;
    std::vector<cVcuAction> broadcasts;
    std::vector<std::string> status;
    unsigned updates = 0;
};

class DeviceRequests : public ::testing::Test
{
protected:
    DeviceRequests() : owner(model), requests(model, owner) {}

    cScriptedDevice* addManaged(unsigned type, const std::string& name)
    {
        auto* device = new cScriptedDevice(model.nextDeviceId++, type, name);
        model.managedDevices.push_back(device);
        return device;
    }
    static cDeviceProperty property(int type, const qv3::cDevice* device, double value = 1.0)
    {
        cDeviceProperty p;
        p.clear();
        p.type = static_cast<qv3::deviceProperty::property_type>(type);
        p.deviceId = device != nullptr ? static_cast<int>(device->deviceId) : 999;
        p.moduleIndex = 0;
        p.channelIndex = 3;
        p.dataType = qv3::deviceProperty::data_double;
        p.doubleValue = value;
        return p;
    }
    static cVcuAction action(uint32_t code, const std::vector<cDeviceProperty>& properties)
    {
        cVcuAction a(code);
        a.properties = properties;
        return a;
    }

    cVcuGuiMainData model;
    cRecordingOwner owner;
    cVcuDeviceRequests requests;
};

// The question, case by case: what is asked and whether the write goes on.
TEST_F(DeviceRequests, AsksTheQuestionThePropertiesCallFor)
{
    ASSERT_TRUE(model.accessPassword.setPassword("Sesame 1"));
    cScriptedDevice* crate = addManaged(vcu::interface_snmp_v2c, "Crate");
    struct cCase
    {
        const char* name;
        bool confirmOption;
        std::vector<int> types;
        std::string typed;
        bool confirmAnswer;
        unsigned passwordQuestions;
        unsigned confirmations;
        bool writes;
    };
    const std::vector<cCase> cases = {
        {"plain value, option on, Ok", true, {221}, "", true, 0, 1, true},
        {"plain value, option on, Cancel", true, {221}, "", false, 0, 1, false},
        {"plain value, option off", false, {221}, "", false, 0, 0, true},
        {"walk alone: no question", true, {147}, "", false, 0, 0, true},
        {"both commands: no question", true, {147, 149}, "", false, 0, 0, true},
        // A walk beside a value must not carry the value through unasked.
        {"walk beside a value: asked", true, {147, 221}, "", false, 0, 1, false},
        {"protected, option off: password", false, {423}, "Sesame 1", false, 1, 0, true},
        {"protected with the right password: no confirmation",
         true,
         {449},
         "Sesame 1",
         false,
         1,
         0,
         true},
        {"protected, blank around the password", true, {449}, " Sesame 1", true, 1, 0, false},
        {"protected, other letter case", true, {449}, "sesame 1", true, 1, 0, false},
        {"protected beside a walk: password", false, {147, 423}, "wrong", true, 1, 0, false},
        {"no properties, option on: confirmation", true, {}, "", true, 0, 1, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        owner.passwordQuestions.clear();
        owner.confirmations.clear();
        owner.queued.clear();
        owner.status.clear();
        model.flagConfirmWrites = c.confirmOption;
        owner.typedPassword = c.typed;
        owner.confirmAnswer = c.confirmAnswer;
        std::vector<cDeviceProperty> properties;
        for (int type : c.types)
            properties.push_back(property(type, crate));
        cVcuAction write = action(222, properties);
        EXPECT_FALSE(requests.writeDeviceData(write, false));
        EXPECT_EQ(owner.passwordQuestions.size(), c.passwordQuestions);
        EXPECT_EQ(owner.confirmations.size(), c.confirmations);
        EXPECT_EQ(!owner.queued.empty(), c.writes && !c.types.empty());
        if (c.passwordQuestions > 0) {
            EXPECT_EQ(owner.passwordQuestions[0], "This value is protected.\nPlease enter the "
                                                  "required password\nto write to the device.");
            EXPECT_EQ(owner.status, c.writes ? std::vector<std::string>{}
                                             : std::vector<std::string>{"2 Bad Password."});
        }
    }
}

// Without a password set, a protected write is refused at once with a way to set one.
TEST_F(DeviceRequests, RefusesProtectedWritesWhileNoPasswordIsSet)
{
    cScriptedDevice* crate = addManaged(vcu::interface_snmp_v2c, "Crate");
    model.flagConfirmWrites = false;
    owner.typedPassword = "";
    cVcuAction write = action(222, {property(449, crate, 3000)});
    EXPECT_FALSE(requests.writeDeviceData(write, false));
    EXPECT_TRUE(owner.passwordQuestions.empty());
    EXPECT_TRUE(owner.queued.empty());
    ASSERT_EQ(owner.status.size(), 1u);
    EXPECT_EQ(owner.status[0].rfind("2 Bad Password. | ", 0), 0u) << owner.status[0];
    EXPECT_NE(owner.status[0].find("qv_control_config --set-password"), std::string::npos);
    ASSERT_EQ(owner.broadcasts.size(), 1u);
    EXPECT_EQ(owner.broadcasts[0].commandId, 78u);
    EXPECT_EQ(owner.broadcasts[0].getIntArgument(0), 2);
}

// A value outside what the channels it reaches accept is refused before the question, for
// one channel, a crate and every device, SNMP crate and driver alike: the range in the
// status line and the message log, nothing asked or written. A value within goes on.
TEST_F(DeviceRequests, RefusesValuesOutsideTheRangeBeforeAsking)
{
    const auto singlePrecision = [](cDeviceProperty p) {
        p.dataType = qv3::deviceProperty::data_float;
        return p;
    };
    model.flagConfirmWrites = true;
    cScriptedDevice* crate = addManaged(vcu::interface_snmp_v2c, "Crate");
    cScriptedDevice* gateway = addManaged(vcu::interface_network_can, "Gateway");
    crate->nominalVoltage = 8.0;
    gateway->nominalVoltage = 30.0;
    const std::string crateRefusal =
        "Vset 99999 V is outside 0 to 8 V, what the channel accepts (its Nominal Voltage). "
        "Nothing was written.";
    struct cCase
    {
        uint32_t code;
        cDeviceProperty written;
        std::string refusal;  // empty: written
    };
    const cCase cases[] = {
        {222, property(221, crate, 99999), crateRefusal},
        {222, property(221, gateway, 31),
         "Vset 31 V is outside 0 to 30 V, what the channel "
         "accepts (its Nominal Voltage). Nothing was written."},
        {226, property(221, crate, 9),
         "Vset 9 V is outside 0 to 8 V, what all 2 channels it "
         "reaches accept (the tightest Nominal Voltage among "
         "them). Nothing was written."},
        {223, property(221, nullptr, 20),
         "Vset 20 V is outside 0 to 8 V, what all 4 channels it "
         "reaches accept (the tightest Nominal Voltage among "
         "them). Nothing was written."},
        {222, singlePrecision(property(223, crate, 1e39)),
         "Iset 1e+42 mA is outside -3.40282e+41 to 3.40282e+41 mA, the range of its type. "
         "Nothing was written."},
        {222, property(221, crate, 8), ""},
        {222, property(221, gateway, 30), ""},
        {226, property(221, crate, 0), ""},
        {223, property(221, nullptr, 7.5), ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.written.doubleValue));
        owner.confirmations.clear();
        owner.queued.clear();
        owner.status.clear();
        owner.broadcasts.clear();
        gateway->driverWrites.clear();
        cVcuAction write = action(c.code, {c.written});
        if (c.code == 222)
            EXPECT_FALSE(requests.writeDeviceData(write, false));
        else if (c.code == 226)
            EXPECT_FALSE(requests.writeDeviceDataAllCrateChannels(write, false));
        else
            EXPECT_FALSE(requests.writeDeviceDataAllDeviceChannels(write, false));
        if (c.refusal.empty()) {
            EXPECT_EQ(owner.confirmations.size(), 1u);
            // (The gateway takes no all-channel writes of its own: the crate's request.)
            EXPECT_EQ(owner.queued.size() + gateway->driverWrites.size(), 1u);
            EXPECT_TRUE(owner.status.empty());
            continue;
        }
        EXPECT_TRUE(owner.confirmations.empty());
        EXPECT_TRUE(owner.queued.empty());
        EXPECT_TRUE(gateway->driverWrites.empty());
        EXPECT_EQ(owner.status, std::vector<std::string>{"2 " + c.refusal});
        ASSERT_EQ(owner.broadcasts.size(), 1u);
        EXPECT_EQ(owner.broadcasts[0].commandId, 78u);
        EXPECT_EQ(owner.broadcasts[0].getIntArgument(0), 2);
        EXPECT_EQ(owner.broadcasts[0].getStringArgument(0), c.refusal);
    }
}

// SNMP crates through the worker with their writing flag set, drivers through their write
// queue, each device with its own properties; unknown ids and other kinds get nothing.
TEST_F(DeviceRequests, RoutesEachDeviceItsOwnProperties)
{
    model.flagConfirmWrites = false;
    cScriptedDevice* first = addManaged(vcu::interface_snmp_v2c, "First");
    cScriptedDevice* second = addManaged(vcu::interface_snmp_v2c, "Second");
    cScriptedDevice* gateway = addManaged(vcu::interface_network_can, "Gateway");
    cScriptedDevice* plain = addManaged(10, "Plain");
    cVcuAction write =
        action(222, {property(221, nullptr, 1), property(221, second, 2), property(223, first, 3),
                     property(221, gateway, 4), property(221, second, 5), property(221, plain, 6)});
    EXPECT_FALSE(requests.writeDeviceData(write, false));
    ASSERT_EQ(owner.queued.size(), 2u);
    const auto values = [](const cVcuAction& a) {
        std::vector<double> v;
        for (const cDeviceProperty& p : a.properties)
            v.push_back(p.doubleValue);
        return v;
    };
    EXPECT_EQ(owner.queued[0].commandId, 367u);
    EXPECT_EQ(owner.queued[0].device, second);
    EXPECT_EQ(values(owner.queued[0]), (std::vector<double>{2, 5}));
    EXPECT_EQ(owner.queued[1].device, first);
    EXPECT_EQ(values(owner.queued[1]), (std::vector<double>{3}));
    EXPECT_FALSE(first->lockAndGetFlagDataHasBeenReadBack());
    ASSERT_EQ(gateway->driverWrites.size(), 1u);
    ASSERT_EQ(gateway->driverWrites[0].size(), 1u);
    EXPECT_EQ(gateway->driverWrites[0][0].doubleValue, 4);
    EXPECT_TRUE(plain->driverWrites.empty());

    // A crate-wide write: the crate extends the request into one 367 of its own.
    owner.queued.clear();
    cVcuAction crateWide = action(226, {property(221, first, 7)});
    EXPECT_FALSE(requests.writeDeviceDataAllCrateChannels(crateWide, false));
    ASSERT_EQ(owner.queued.size(), 1u);
    EXPECT_EQ(owner.queued[0].commandId, 367u);
    EXPECT_EQ(owner.queued[0].device, first);
    EXPECT_EQ(owner.queued[0].properties.size(), 2u);
}

// Writes to every device: asked once; one request per SNMP device with every property
// re-addressed to it.
TEST_F(DeviceRequests, WritesToEveryDeviceAskOnceAndReaddress)
{
    cScriptedDevice* first = addManaged(vcu::interface_snmp_v2c, "First");
    cScriptedDevice* second = addManaged(vcu::interface_snmp_v2c, "Second");
    model.flagConfirmWrites = true;
    cVcuAction everywhere = action(225, {property(221, nullptr, 12.5), property(223, nullptr, 1)});
    EXPECT_FALSE(requests.writeDeviceDataAllDeviceCrates(everywhere, false));
    EXPECT_EQ(owner.confirmations, (std::vector<uint32_t>{225}));
    ASSERT_EQ(owner.queued.size(), 2u);
    const cScriptedDevice* devices[] = {first, second};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(owner.queued[i].commandId, 367u);
        EXPECT_EQ(owner.queued[i].device, devices[i]);
        ASSERT_EQ(owner.queued[i].properties.size(), 2u);
        for (const cDeviceProperty& p : owner.queued[i].properties)
            EXPECT_EQ(p.deviceId, static_cast<int>(devices[i]->deviceId));
    }
    // Channels of every device: each crate extends the request.
    owner.queued.clear();
    owner.confirmations.clear();
    cVcuAction channels = action(223, {property(221, nullptr, 5)});
    EXPECT_FALSE(requests.writeDeviceDataAllDeviceChannels(channels, false));
    EXPECT_EQ(owner.confirmations.size(), 1u);
    ASSERT_EQ(owner.queued.size(), 2u);
    EXPECT_EQ(owner.queued[1].properties.size(), 2u);
    // A refusal writes nowhere; no managed device: asked, nothing written.
    owner.queued.clear();
    owner.confirmAnswer = false;
    EXPECT_FALSE(requests.writeDeviceDataAllDeviceCrates(everywhere, false));
    EXPECT_TRUE(owner.queued.empty());
}

// A found crate becomes a managed copy: 302 with the copy's id, its standard read with
// the reading flag set, then "Connecting to" with the connection but not the community.
TEST_F(DeviceRequests, AddingAFoundCrateStartsItsManagedCopy)
{
    auto* found = new cScriptedDevice(model.nextDeviceId++, vcu::interface_snmp_v2c, "Found");
    model.foundDevices.push_back(found);
    ASSERT_TRUE(requests.addControlledDevice(found->deviceId));
    ASSERT_EQ(model.managedDevices.size(), 1u);
    qv3::cDevice* copy = model.managedDevices[0];
    EXPECT_NE(copy->deviceId, found->deviceId);
    EXPECT_EQ(owner.broadcastCodes(), (std::vector<uint32_t>{302, 78}));
    EXPECT_EQ(owner.broadcasts[0].getIntArgument(0), static_cast<int64_t>(copy->deviceId));
    ASSERT_EQ(owner.queued.size(), 1u);
    EXPECT_EQ(owner.queued[0].commandId, 389u);
    EXPECT_EQ(owner.queued[0].device, copy);
    EXPECT_TRUE(copy->lockAndGetFlagReadingData());
    const std::string text = owner.broadcasts[1].getStringArgument(0);
    EXPECT_EQ(text, "Connecting to snmp://127.0.0.1:16161.");
    EXPECT_EQ(text.find("grevlin"), std::string::npos);
    // The same connection again: nothing.
    EXPECT_FALSE(requests.addControlledDevice(found->deviceId));
    EXPECT_FALSE(requests.addControlledDevice(4242));
    EXPECT_EQ(model.managedDevices.size(), 1u);
}

// Remove all with one device logging to its file: it stays and is named; the others go,
// each with 359; the queue is emptied; the saved list then names the vetoing one only.
TEST_F(DeviceRequests, RemoveAllKeepsAVetoingDeviceAndSavesTheList)
{
    cScriptedDevice* logging = addManaged(vcu::interface_snmp_v2c, "Logging crate");
    cScriptedDevice* other = addManaged(vcu::interface_snmp_v2c, "Other crate");
    other->port = 16162;
    cScriptedDevice* gateway = addManaged(vcu::interface_network_can, "Gateway");
    logging->lockAndSetFlagVetoClosingOfDevice(true);
    model.flagConfirmWrites = false;
    model.flagDeviceListChanged = false;
    cVcuAction removeAll(278);
    ASSERT_TRUE(requests.removeAllDevices(removeAll));
    EXPECT_EQ(owner.status, std::vector<std::string>{
                                "2 The file logger is still active for device Logging crate"});
    std::vector<uint32_t> queuedCodes;
    for (const cVcuAction& a : owner.queued)
        queuedCodes.push_back(a.commandId);
    EXPECT_EQ(queuedCodes, (std::vector<uint32_t>{362, 363}));
    EXPECT_EQ(owner.queued[0].getIntArgument(0), static_cast<int64_t>(other->deviceId));
    EXPECT_EQ(owner.broadcastCodes(), (std::vector<uint32_t>{78, 359, 359}));
    EXPECT_EQ(owner.broadcasts[0].getStringArgument(0), "Closed all connections.");
    EXPECT_EQ(owner.broadcasts[1].getIntArgument(0), static_cast<int64_t>(other->deviceId));
    EXPECT_EQ(owner.broadcasts[2].getIntArgument(0), static_cast<int64_t>(gateway->deviceId));
    EXPECT_EQ(logging->stops, 0u);
    EXPECT_GT(other->stops, 0u);
    EXPECT_EQ(model.managedDevices, (std::vector<qv3::cDevice*>{logging}));
    EXPECT_TRUE(model.flagDeviceListChanged);

    ASSERT_TRUE(model.serializeDeviceConfiguration());
    cVcuGuiMainData restored;
    restored.qv3::cVcuMainData::deserialize(model.writeSerializer);
    ASSERT_EQ(restored.restoreDevices.size(), 1u);
    EXPECT_EQ(restored.restoreDevices[0].getConnectionAsShownString(), "snmp://127.0.0.1:16161");

    // Only vetoing devices left: nothing goes, nothing is said.
    owner.broadcasts.clear();
    owner.queued.clear();
    model.flagDeviceListChanged = false;
    EXPECT_FALSE(requests.removeAllDevices(removeAll));
    EXPECT_FALSE(requests.removeManagedDevices(removeAll));
    EXPECT_TRUE(owner.broadcasts.empty());
    EXPECT_TRUE(owner.queued.empty());
    EXPECT_FALSE(model.flagDeviceListChanged);
}

// One device: the confirmation first; 359 also for an unknown id; a crate's ordered delete.
TEST_F(DeviceRequests, RemovesOneDeviceAfterTheConfirmation)
{
    cScriptedDevice* crate = addManaged(vcu::interface_snmp_v2c, "Crate");
    model.flagConfirmWrites = true;
    cVcuAction remove(277);
    remove.setIntArgument(crate->deviceId, 0);
    owner.confirmAnswer = false;
    EXPECT_FALSE(requests.removeControlledDevice(remove));
    EXPECT_EQ(model.managedDevices.size(), 1u);
    owner.confirmAnswer = true;
    EXPECT_TRUE(requests.removeControlledDevice(remove));
    EXPECT_TRUE(model.managedDevices.empty());
    EXPECT_EQ(owner.broadcastCodes(), (std::vector<uint32_t>{359}));
    ASSERT_EQ(owner.queued.size(), 1u);
    EXPECT_EQ(owner.queued[0].commandId, 362u);
    EXPECT_GT(crate->stops, 0u);
    cVcuAction unknown(277);
    unknown.setIntArgument(4242, 0);
    EXPECT_FALSE(requests.removeControlledDevice(unknown));
    EXPECT_EQ(owner.broadcastCodes(), (std::vector<uint32_t>{359, 359}));
}

}  // namespace

}  // namespace device_requests_test
