// The range a written value may take, and the texts that refuse one.
#include "control/model/vcu_write_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "control/actions/vcu_action.h"
#include "control/core/device.h"
#include "control/device_list/vcu_main_data.h"
#include "control/records/device_property.h"

namespace vcuWriteRange
{

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

// The types a channel reports its bounds in, per bounded set value: the device's own
// maximum and limit first, the nominal value when it reports neither.
struct cBoundSources
{
    int setType;
    int reported[2];
    int nominal;
};

constexpr cBoundSources boundSources[] = {
    {qv3::deviceProperty::type_vset,
     {qv3::deviceProperty::type_configuration_maximum_terminal_voltage,
      qv3::deviceProperty::type_vlim},
     qv3::deviceProperty::type_vnom},
    {qv3::deviceProperty::type_iset,
     {qv3::deviceProperty::type_configuration_maximum_current, qv3::deviceProperty::type_ilim},
     qv3::deviceProperty::type_inom},
};

const cBoundSources* sourcesOf(int type)
{
    for (const cBoundSources& sources : boundSources) {
        if (sources.setType == type)
            return &sources;
    }
    return nullptr;
}

bool checkAddressesChannel(const cDeviceProperty& item)
{
    return item.channelIndex >= 0 && item.channelIndex <= 99999;
}

// The value of type the channel reports: finite and not 0 (0 and NaN stand for unknown).
bool readBound(qv3::cDevice& device, const cDeviceProperty& item, int type, double& value)
{
    cDeviceProperty probe;
    probe.clear();
    probe.type = static_cast<property_type>(type);
    probe.deviceId = item.deviceId;
    probe.moduleIndex = item.moduleIndex;
    probe.channelIndex = item.channelIndex;
    if (!device.deviceVirtualUpdateData(probe) || !probe.checkIsReal())
        return false;
    if (!std::isfinite(probe.doubleValue) || probe.doubleValue == 0.0)
        return false;
    value = probe.doubleValue;
    return true;
}

void narrowToChannel(qv3::cDevice& device, const cDeviceProperty& item,
                     const cBoundSources& sources, cRange& range)
{
    if (!checkAddressesChannel(item))
        return;
    double bound = std::numeric_limits<double>::quiet_NaN();
    int boundType = 0;
    const auto consider = [&](int type) {
        double value = 0.0;
        if (readBound(device, item, type, value) &&
            (std::isnan(bound) || std::fabs(value) < std::fabs(bound))) {
            bound = value;
            boundType = type;
        }
    };
    for (int type : sources.reported)
        consider(type);
    if (std::isnan(bound))
        consider(sources.nominal);
    if (std::isnan(bound))
        return;
    ++range.channels;
    const double low = std::min(0.0, bound);
    const double high = std::max(0.0, bound);
    if (high < range.high) {
        range.high = high;
        range.boundType = boundType;
    }
    if (low > range.low) {
        range.low = low;
        if (range.boundType == 0)
            range.boundType = boundType;
    }
}

// Locale-independent, six significant digits: "8.02", "99999", "3.40282e+38".
std::string formatNumber(double value)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

// The property with the unit its value is shown in: its own, else its type's.
cDeviceProperty shownForm(const cDeviceProperty& property)
{
    cDeviceProperty shown = property;
    if (shown.unit == qv3::deviceProperty::unit_none)
        shown.defineUnit();
    return shown;
}

std::string valueText(const cDeviceProperty& shown, double value)
{
    return formatNumber(value / cDeviceProperty::getNormFactor(shown.unit)) +
           cDeviceProperty::getUnitAsString(shown.unit, false);
}

// At most 40 bytes of what was typed, cut before a UTF-8 sequence that would not fit.
std::string shortened(const std::string& typed)
{
    constexpr size_t most = 40;
    if (typed.size() <= most)
        return typed;
    size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80)
        --end;
    return typed.substr(0, end) + "...";
}

std::string nameOf(const cDeviceProperty& property)
{
    return cDeviceProperty::getTypeAsShortString(static_cast<int>(property.type));
}

// "0 to 8.02 V, what the channel accepts (its Configuration Maximum Terminal Voltage)".
std::string scopeText(const cDeviceProperty& shown, const cRange& range)
{
    const double factor = cDeviceProperty::getNormFactor(shown.unit);
    const double low = range.low / factor;
    const double high = range.high / factor;
    // Double precision in a small unit has no finite bounds to show.
    std::string text = std::isfinite(low) && std::isfinite(high)
                           ? formatNumber(low) + " to " + formatNumber(high) +
                                 cDeviceProperty::getUnitAsString(shown.unit, false)
                           : std::string("any finite value");
    if (range.boundType == 0)
        return text + ", the range of its type";
    const std::string source = cDeviceProperty::getTypeAsString(range.boundType);
    if (range.channels == 1)
        return text + ", what the channel accepts (its " + source + ")";
    return text + ", what all " + std::to_string(range.channels) +
           " channels it reaches accept (the tightest " + source + " among them)";
}

}  // namespace

reach reachOfCode(uint32_t code, bool& everyDevice)
{
    everyDevice = code == 223 || code == 224 || code == 225;
    switch (code) {
    case 228:
        return reach::moduleChannels;
    case 223:
    case 226:
        return reach::crateChannels;
    case 224:
        return reach::crateModules;
    default:
        return reach::items;
    }
}

bool cRange::checkContains(double value) const
{
    if (!std::isfinite(value))
        return false;
    constexpr double slack = 1e-6;
    return value >= low - std::fabs(low) * slack && value <= high + std::fabs(high) * slack;
}

bool checkIsChecked(const cDeviceProperty& property)
{
    return property.checkIsReal();
}

cRange rangeOfDataType(int dataType)
{
    cRange range;
    const double limit = dataType == qv3::deviceProperty::data_float
                             ? static_cast<double>(std::numeric_limits<float>::max())
                             : std::numeric_limits<double>::max();
    range.low = -limit;
    range.high = limit;
    return range;
}

void narrowToDevice(qv3::cDevice& device, const cDeviceProperty& property, reach kind,
                    cRange& range)
{
    const cBoundSources* sources = sourcesOf(static_cast<int>(property.type));
    if (sources == nullptr)
        return;
    const std::vector<cDeviceProperty> request{property};
    std::vector<cDeviceProperty> reached;
    switch (kind) {
    case reach::items:
        // A value without an object of its own names its channel by the position among its
        // module's channels, as a device writes it; the device reads the channel by the
        // index it lists there (an SNMP crate: the output index).
        if (property.oidSuffix.empty() && checkAddressesChannel(property)) {
            std::vector<cDeviceProperty> channels;
            device.deviceVirtualExtendDataToAllModuleChannels(request, channels);
            const auto position = static_cast<size_t>(property.channelIndex);
            if (position < channels.size())
                reached.push_back(channels[position]);
            else if (!channels.empty())
                return;  // no channel at that position: nothing is written there
        }
        break;
    case reach::moduleChannels:
        device.deviceVirtualExtendDataToAllModuleChannels(request, reached);
        break;
    case reach::crateChannels:
        device.deviceVirtualExtendDataToAllCrateChannels(request, reached);
        break;
    case reach::crateModules:
        device.deviceVirtualExtendDataToAllCrateModules(request, reached);
        break;
    }
    // A device that does not expand requests gets them as they are (its driver checks).
    if (reached.empty())
        reached = request;
    for (const cDeviceProperty& item : reached)
        narrowToChannel(device, item, *sources, range);
}

bool findRange(qv3::cVcuMainData& devices, const cDeviceProperty& property, reach kind,
               bool everyDevice, cRange& range)
{
    if (!checkIsChecked(property))
        return false;
    range = rangeOfDataType(property.dataType);
    if (everyDevice) {
        // A copy: asking a device may not change the list, but nothing here relies on it.
        const std::vector<qv3::cDevice*> list = devices.managedDevices;
        for (qv3::cDevice* device : list) {
            if (device == nullptr)
                continue;
            cDeviceProperty copy = property;
            copy.deviceId = static_cast<int>(device->deviceId);
            narrowToDevice(*device, copy, kind, range);
        }
    } else if (property.deviceId >= 0) {
        if (qv3::cDevice* device = devices.findCrate(static_cast<unsigned>(property.deviceId)))
            narrowToDevice(*device, property, kind, range);
    }
    return true;
}

std::string outsideText(const cDeviceProperty& property, const cRange& range)
{
    const cDeviceProperty shown = shownForm(property);
    return nameOf(property) + " " + valueText(shown, property.doubleValue) + " is outside " +
           scopeText(shown, range) + ". Nothing was written.";
}

std::string notANumberText(const cDeviceProperty& property, const std::string& typed,
                           const cRange* range)
{
    std::string text = nameOf(property) + " \"" + shortened(typed) + "\" is not a number";
    if (range != nullptr)
        text += "; it takes " + scopeText(shownForm(property), *range);
    return text + ". Nothing was written.";
}

std::string findRefusal(qv3::cVcuMainData& devices, const cVcuAction& action, reach kind,
                        bool everyDevice)
{
    for (const cDeviceProperty& property : action.properties) {
        cRange range;
        if (findRange(devices, property, kind, everyDevice, range) &&
            !range.checkContains(property.doubleValue))
            return outsideText(property, range);
    }
    return std::string();
}

}  // namespace vcuWriteRange
