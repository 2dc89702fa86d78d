// The range a written value may take: the bounds each reached channel reports (configured
// maximum and hardware limit before the nominal value), the data type's range where none
// is reported, fan-out over a module, a crate and every device, and the refusal texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "control/actions/vcu_action.h"
#include "control/core/device.h"
#include "control/device_list/vcu_main_data.h"
#include "control/model/vcu_write_range.h"

namespace vcu_write_range_test
{

namespace
{

using qv3::cDeviceProperty;
using vcuWriteRange::cRange;
using vcuWriteRange::reach;

// A crate of two modules with two channels each (channel index = 2 * module + n); it
// answers the bound types from its table and nothing else.
class cBoundedDevice : public qv3::cDevice
{
public:
    explicit cBoundedDevice(unsigned id) : cDevice(nullptr, nullptr) { deviceId = id; }

    bool deviceVirtualUpdateData(cDeviceProperty& property) override
    {
        const auto found = bounds.find({property.channelIndex, static_cast<int>(property.type)});
        if (found == bounds.end())
            return false;
        property.dataType = qv3::deviceProperty::data_float;
        property.doubleValue = found->second;
        return true;
    }
    void deviceVirtualExtendDataToAllModuleChannels(const std::vector<cDeviceProperty>& request,
                                                    std::vector<cDeviceProperty>& extended) override
    {
        for (const cDeviceProperty& property : request)
            for (int n = 0; n < 2; ++n)
                extended.push_back(
                    at(property, property.moduleIndex, 2 * property.moduleIndex + n));
    }
    void deviceVirtualExtendDataToAllCrateChannels(const std::vector<cDeviceProperty>& request,
                                                   std::vector<cDeviceProperty>& extended) override
    {
        for (const cDeviceProperty& property : request)
            for (int channel = 0; channel < 4; ++channel)
                extended.push_back(at(property, channel / 2, channel));
    }
    void deviceVirtualExtendDataToAllCrateModules(const std::vector<cDeviceProperty>& request,
                                                  std::vector<cDeviceProperty>& extended) override
    {
        for (const cDeviceProperty& property : request)
            for (int module = 0; module < 2; ++module)
                extended.push_back(at(property, module, -1));
    }
    static cDeviceProperty at(cDeviceProperty property, int module, int channel)
    {
        property.moduleIndex = module;
        property.channelIndex = channel;
        return property;
    }

    // (channel, type) -> reported value
    std::map<std::pair<int, int>, double> bounds;
};

class WriteRange : public ::testing::Test
{
protected:
    cBoundedDevice& addDevice()
    {
        auto* device = new cBoundedDevice(devices.nextDeviceId++);
        devices.managedDevices.push_back(device);
        return *device;
    }
    static cDeviceProperty value(int type, const qv3::cDevice& device, int channel, double v,
                                 int dataType = qv3::deviceProperty::data_float)
    {
        cDeviceProperty p;
        p.clear();
        p.type = static_cast<qv3::deviceProperty::property_type>(type);
        p.deviceId = static_cast<int>(device.deviceId);
        p.moduleIndex = channel < 0 ? 0 : channel / 2;
        p.channelIndex = channel;
        p.dataType = dataType;
        p.doubleValue = v;
        // A channel's value names its object, as the cells read from a device do.
        if (channel >= 0)
            p.oidSuffix = {static_cast<unsigned>(channel)};
        return p;
    }
    cRange rangeOf(const cDeviceProperty& p, reach kind = reach::items, bool every = false)
    {
        cRange range;
        EXPECT_TRUE(vcuWriteRange::findRange(devices, p, kind, every, range));
        return range;
    }

    qv3::cVcuMainData devices;
};

using bounds = std::tuple<double, double, int, unsigned>;
bounds of(const cRange& r)
{
    return {r.low, r.high, r.boundType, r.channels};
}

const double floatMax = std::numeric_limits<float>::max();

// One channel: the device's own maximum and limit (the smaller) before the nominal value;
// 0 and NaN report nothing; a negative bound reaches down from 0; nothing reported leaves
// the data type's range.
TEST_F(WriteRange, ChannelBoundsInTheirOrder)
{
    struct cCase
    {
        const char* what;
        int type;
        std::map<int, double> reported;
        bounds expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cCase cases[] = {
        {"maximum", 221, {{234, 8.02}, {628, 8}}, {0, 8.02, 234, 1}},
        {"limit below maximum", 221, {{234, 6033}, {626, 5800}, {628, 6033}}, {0, 5800, 626, 1}},
        {"nominal only", 221, {{628, 8}}, {0, 8, 628, 1}},
        {"zero and NaN report nothing", 221, {{234, 0}, {626, nan}, {628, 30}}, {0, 30, 628, 1}},
        {"negative module", 221, {{234, -3000}}, {-3000, 0, 234, 1}},
        {"current", 223, {{235, 5}, {629, 10}}, {0, 5, 235, 1}},
        {"current nominal", 223, {{629, 0.002}}, {0, 0.002, 629, 1}},
        {"voltage bounds do not bound a current", 223, {{234, 8}}, {-floatMax, floatMax, 0, 0}},
        {"nothing reported", 221, {}, {-floatMax, floatMax, 0, 0}},
        {"other types: the data type", 224, {{234, 8}}, {-floatMax, floatMax, 0, 0}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        qv3::cVcuMainData list;
        auto* device = new cBoundedDevice(list.nextDeviceId++);
        list.managedDevices.push_back(device);
        for (const auto& [type, v] : c.reported)
            device->bounds[{3, type}] = v;
        cRange range;
        ASSERT_TRUE(vcuWriteRange::findRange(list, value(c.type, *device, 3, 1.0), reach::items,
                                             false, range));
        EXPECT_EQ(of(range), c.expected);
    }
}

// The data type's range: single precision for 1, double for the others; an unreal value
// is not checked; the bounds' own rounding and values that cannot be a number.
TEST_F(WriteRange, DataTypesAndEdges)
{
    cBoundedDevice& device = addDevice();
    const double doubleMax = std::numeric_limits<double>::max();
    EXPECT_EQ(of(rangeOf(value(224, device, 1, 1.0, qv3::deviceProperty::data_double))),
              (bounds{-doubleMax, doubleMax, 0, 0}));
    cRange untouched;
    untouched.high = 7;
    EXPECT_FALSE(vcuWriteRange::findRange(devices,
                                          value(224, device, 1, 1.0, qv3::deviceProperty::data_int),
                                          reach::items, false, untouched));
    EXPECT_EQ(untouched.high, 7);

    device.bounds[{1, 235}] = static_cast<float>(0.7);
    const cRange range = rangeOf(value(223, device, 1, 0.7));
    EXPECT_TRUE(range.checkContains(0.7));  // typed as shown, the bound is 0.69999999
    EXPECT_TRUE(range.checkContains(0.0));
    EXPECT_FALSE(range.checkContains(0.7001));
    EXPECT_FALSE(range.checkContains(-0.001));
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_FALSE(rangeOf(value(224, device, 1, 0)).checkContains(bad));
    EXPECT_FALSE(rangeOf(value(224, device, 1, 0)).checkContains(1e39));  // beyond a float
}

// A fan-out is bounded by the tightest channel it reaches; modules bound nothing of their
// own; a write to every device by every managed device.
TEST_F(WriteRange, FanOutTakesTheTightestChannel)
{
    cBoundedDevice& crate = addDevice();
    // Module 0: a high-voltage pair; module 1: a low-voltage pair, one reporting nothing.
    crate.bounds[{0, 234}] = 6000;
    crate.bounds[{1, 234}] = 5000;
    crate.bounds[{2, 234}] = 8.02;
    const cDeviceProperty onModule = value(221, crate, -1, 1.0);
    EXPECT_EQ(of(rangeOf(onModule, reach::moduleChannels)), (bounds{0, 5000, 234, 2}));
    cDeviceProperty secondModule = onModule;
    secondModule.moduleIndex = 1;
    EXPECT_EQ(of(rangeOf(secondModule, reach::moduleChannels)), (bounds{0, 8.02, 234, 1}));
    EXPECT_EQ(of(rangeOf(onModule, reach::crateChannels)), (bounds{0, 8.02, 234, 3}));
    EXPECT_EQ(of(rangeOf(onModule, reach::crateModules)), (bounds{-floatMax, floatMax, 0, 0}));
    // A property addressed to a module, written as it is: no channel, no bound.
    EXPECT_EQ(of(rangeOf(onModule)), (bounds{-floatMax, floatMax, 0, 0}));
    // Without an object of its own a value names its channel by the position in its
    // module: the second channel of module 1 is channel 2; a third there is none.
    crate.bounds[{3, 234}] = 7;
    cDeviceProperty byPosition = value(221, crate, 1, 1.0);
    byPosition.moduleIndex = 1;
    byPosition.oidSuffix.clear();
    EXPECT_EQ(of(rangeOf(byPosition)), (bounds{0, 7, 234, 1}));
    byPosition.channelIndex = 2;
    EXPECT_EQ(of(rangeOf(byPosition)), (bounds{-floatMax, floatMax, 0, 0}));
    crate.bounds.erase({3, 234});

    cBoundedDevice& second = addDevice();
    second.bounds[{0, 628}] = 4;
    cDeviceProperty everywhere = value(221, crate, -1, 1.0);
    everywhere.deviceId = -1;
    EXPECT_EQ(of(rangeOf(everywhere, reach::crateChannels, true)), (bounds{0, 4, 628, 4}));
    // A property whose device is not listed keeps the data type's range.
    everywhere.deviceId = 4242;
    EXPECT_EQ(of(rangeOf(everywhere, reach::crateChannels)), (bounds{-floatMax, floatMax, 0, 0}));
}

// The codes of the write requests and their reach.
TEST_F(WriteRange, ReachOfTheWriteCodes)
{
    const std::vector<std::tuple<uint32_t, reach, bool>> cases = {
        {222, reach::items, false},          {367, reach::items, false},
        {228, reach::moduleChannels, false}, {226, reach::crateChannels, false},
        {223, reach::crateChannels, true},   {224, reach::crateModules, true},
        {225, reach::items, true},
    };
    for (const auto& [code, kind, every] : cases) {
        bool everyDevice = !every;
        EXPECT_EQ(vcuWriteRange::reachOfCode(code, everyDevice), kind) << code;
        EXPECT_EQ(everyDevice, every) << code;
    }
}

// The texts name the value, the range in the shown unit and where it comes from; the first
// value outside refuses the action.
TEST_F(WriteRange, RefusalTexts)
{
    cBoundedDevice& crate = addDevice();
    crate.bounds[{0, 234}] = 8.02f;
    crate.bounds[{1, 234}] = 8.02f;
    crate.bounds[{0, 627}] = 0.002;
    cDeviceProperty vset = value(221, crate, 0, 99999);
    vset.unit = qv3::deviceProperty::unit_V;
    EXPECT_EQ(vcuWriteRange::outsideText(vset, rangeOf(vset)),
              "Vset 99999 V is outside 0 to 8.02 V, what the channel accepts (its Configuration "
              "Maximum Terminal Voltage). Nothing was written.");
    const cRange module = rangeOf(vset, reach::moduleChannels);
    EXPECT_EQ(vcuWriteRange::notANumberText(vset, "abc", &module),
              "Vset \"abc\" is not a number; it takes 0 to 8.02 V, what all 2 channels it reaches "
              "accept (the tightest Configuration Maximum Terminal Voltage among them). Nothing "
              "was written.");
    // A current without a unit of its own shows in its type's unit (mA).
    cDeviceProperty iset = value(223, crate, 0, 0.5);
    EXPECT_EQ(vcuWriteRange::outsideText(iset, rangeOf(iset)),
              "Iset 500 mA is outside 0 to 2 mA, what the channel accepts (its Hardware Current "
              "Limit). Nothing was written.");
    cDeviceProperty ramp = value(224, crate, 0, 1e39, qv3::deviceProperty::data_float);
    EXPECT_EQ(vcuWriteRange::outsideText(ramp, rangeOf(ramp)),
              "Vramp 1e+39 V/s is outside -3.40282e+38 to 3.40282e+38 V/s, the range of its type. "
              "Nothing was written.");
    const std::string longText(60, 'x');
    EXPECT_EQ(vcuWriteRange::notANumberText(ramp, longText + "\xC3\xA9", nullptr),
              "Vramp \"" + std::string(40, 'x') + "...\" is not a number. Nothing was written.");
    EXPECT_EQ(vcuWriteRange::notANumberText(ramp, std::string(39, 'x') + "\xC3\xA9", nullptr),
              "Vramp \"" + std::string(39, 'x') + "...\" is not a number. Nothing was written.");

    cVcuAction write(222);
    write.properties = {value(221, crate, 0, 8.0), value(221, crate, 1, 9.0),
                        value(221, crate, 0, 10.0)};
    EXPECT_EQ(vcuWriteRange::findRefusal(devices, write, reach::items, false).rfind("Vset 9 ", 0),
              0u);
    write.properties.resize(1);
    EXPECT_EQ(vcuWriteRange::findRefusal(devices, write, reach::items, false), "");
}

}  // namespace

}  // namespace vcu_write_range_test
