// The saved profile: generation from the devices, the groups of settings, conversion back
// into device properties, the record layout and the profile file.
#include "control/model/vcu_saved_profile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "control/records/data_tree_options.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/model/vcu_gui_main_data.h"
#include "settings/data_base_interface.h"

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

property_type T(int type)
{
    return static_cast<property_type>(type);
}

// Forgets what an earlier reading left in the working property: the object's path (an SNMP
// crate answers a property with a path from that object, whatever its type) and the values.
void forgetReading(cDeviceProperty& property)
{
    property.oidSuffix.clear();
    property.doubleValue = 0;
    property.integerValue = 0;
    property.valueText.clear();
}

// One reading of the working property: type set, the device asked.
bool read(qv3::cDevice& device, cDeviceProperty& property, int type)
{
    forgetReading(property);
    property.type = T(type);
    return device.deviceVirtualUpdateData(property);
}

void appendReal(qv3::cDevice& device, cDeviceProperty& property, int type, uint32_t code,
                vcuSavedProfile::realSettings& list)
{
    if (read(device, property, type))
        list.emplace_back(code, property.doubleValue);
}

void appendAutoStart(qv3::cDevice& device, cDeviceProperty& property,
                     vcuSavedProfile::integerSettings& list)
{
    forgetReading(property);
    property.type = T(496);
    property.dataType = qv3::deviceProperty::data_enum_uint64;
    unsigned value = 0;
    if (device.deviceVirtualUpdateData(property) && property.getValueAsInteger(value))
        list.emplace_back(vcuSavedProfile::setting_auto_start, value);
}

// Real pair lists whose values are not finite are refused: no device takes them.
void readReals(qv3::cDataBaseSerializer& s, vcuSavedProfile::realSettings& list)
{
    s.deser(list);
    for (const auto& [code, value] : list) {
        if (!std::isfinite(value))
            throw std::runtime_error("setting value is not a finite number");
    }
}

bool checkChannelCode(uint32_t code, bool isReal, bool voltages, bool currents, bool flagsAndMasks,
                      bool rampSpeeds)
{
    if (!isReal)
        return code == vcuSavedProfile::setting_auto_start && flagsAndMasks;
    switch (code) {
    case vcuSavedProfile::setting_vset:
        return voltages;
    case vcuSavedProfile::setting_iset:
    case vcuSavedProfile::setting_trip_current_ma:
    case vcuSavedProfile::setting_trip_current_ua:
        return currents;
    case vcuSavedProfile::setting_voltage_ramp:
    case vcuSavedProfile::setting_voltage_rise:
    case vcuSavedProfile::setting_voltage_fall:
        return rampSpeeds;
    default:
        return false;
    }
}

void markGroups(const vcuSavedProfile::realSettings& reals,
                const vcuSavedProfile::integerSettings& integers, bool& voltages, bool& currents,
                bool& flagsAndMasks, bool& rampSpeeds)
{
    for (const auto& [code, value] : reals) {
        switch (code) {
        case vcuSavedProfile::setting_vset:
            voltages = true;
            break;
        case vcuSavedProfile::setting_iset:
        case vcuSavedProfile::setting_trip_current_ma:
        case vcuSavedProfile::setting_trip_current_ua:
            currents = true;
            break;
        case vcuSavedProfile::setting_voltage_ramp:
        case vcuSavedProfile::setting_voltage_rise:
        case vcuSavedProfile::setting_voltage_fall:
        case vcuSavedProfile::setting_module_voltage_ramp:
        case vcuSavedProfile::setting_module_current_ramp:
            rampSpeeds = true;
            break;
        default:
            break;
        }
    }
    for (const auto& [code, value] : integers) {
        if (code == vcuSavedProfile::setting_auto_start)
            flagsAndMasks = true;
    }
}

// The data-tree request that lists the channels of one module, one channel row each.
cDeviceProperty makeModuleChannelsRequest(unsigned deviceId, unsigned module)
{
    cDeviceProperty request(T(38));
    request.deviceId = static_cast<int>(deviceId);
    request.moduleIndex = static_cast<int>(module);
    request.channelIndex = -1;
    return request;
}

std::string systemReason(int error)
{
    return std::strerror(error);
}

}  // namespace

namespace vcuSavedProfile
{

// ---- channel records ------------------------------------------------------------------------

bool cChannelProfile::generate(qv3::cDevice& device, const cDeviceProperty& channel,
                               vcu::device_interface_type interfaceType)
{
    realValues.clear();
    integerValues.clear();
    cDeviceProperty property;
    property.clear();
    property.deviceId = channel.deviceId;
    property.moduleIndex = channel.moduleIndex;
    property.channelIndex = channel.channelIndex;
    if (!read(device, property, 221))
        return false;
    realValues.emplace_back(setting_vset, property.doubleValue);
    switch (static_cast<unsigned>(interfaceType)) {
    case 19:
    case 21:
    case 42:
    case 43:
        appendReal(device, property, 252, setting_trip_current_ma, realValues);
        appendReal(device, property, 253, setting_trip_current_ua, realValues);
        appendReal(device, property, 224, setting_voltage_ramp, realValues);
        appendAutoStart(device, property, integerValues);
        break;
    case 20:
    case 22:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 44:
    case 45:
    case 500:
        appendReal(device, property, 223, setting_iset, realValues);
        appendReal(device, property, 224, setting_voltage_ramp, realValues);
        appendAutoStart(device, property, integerValues);
        break;
    case 24:
        appendReal(device, property, 223, setting_iset, realValues);
        appendReal(device, property, 225, setting_voltage_rise, realValues);
        appendReal(device, property, 226, setting_voltage_fall, realValues);
        break;
    case 27:
        appendReal(device, property, 223, setting_iset, realValues);
        appendReal(device, property, 221, setting_vset, realValues);
        break;
    default:
        break;
    }
    return true;
}

bool cChannelProfile::convertToProperty(unsigned index, cDeviceProperty& property,
                                        vcu::device_interface_type interfaceType) const
{
    property.type = qv3::deviceProperty::type_none;
    const bool typed = static_cast<unsigned>(interfaceType) != 0;
    if (index < realValues.size()) {
        const auto& [code, value] = realValues[index];
        int type = 0;
        switch (code) {
        case setting_vset:
            type = 221;
            break;
        case setting_iset:
            type = typed ? 223 : 0;
            break;
        case setting_trip_current_ma:
            type = typed ? 252 : 0;
            break;
        case setting_trip_current_ua:
            type = typed ? 253 : 0;
            break;
        case setting_voltage_ramp:
            type = typed ? 224 : 0;
            break;
        case setting_voltage_rise:
            type = typed ? 225 : 0;
            break;
        case setting_voltage_fall:
            type = typed ? 226 : 0;
            break;
        default:
            break;
        }
        if (type != 0) {
            property.type = T(type);
            property.dataType = qv3::deviceProperty::data_double;
            property.doubleValue = value;
        }
        return true;
    }
    index -= static_cast<unsigned>(realValues.size());
    if (index < integerValues.size()) {
        const auto& [code, value] = integerValues[index];
        if (code == setting_auto_start && typed) {
            property.type = T(496);
            property.dataType = qv3::deviceProperty::data_uint;
            property.integerValue = value;
        }
        return true;
    }
    return false;
}

bool cChannelProfile::checkTypeMatches(unsigned index, bool voltages, bool currents,
                                       bool flagsAndMasks, bool rampSpeeds) const
{
    if (index < realValues.size())
        return checkChannelCode(realValues[index].first, true, voltages, currents, flagsAndMasks,
                                rampSpeeds);
    index -= static_cast<unsigned>(realValues.size());
    if (index < integerValues.size())
        return checkChannelCode(integerValues[index].first, false, voltages, currents,
                                flagsAndMasks, rampSpeeds);
    return false;
}

void cChannelProfile::getFlagsForRestoreDialog(bool& voltages, bool& currents, bool& flagsAndMasks,
                                               bool& rampSpeeds) const
{
    markGroups(realValues, integerValues, voltages, currents, flagsAndMasks, rampSpeeds);
}

void cChannelProfile::serializedeserialize(qv3::cDataBaseSerializer& s)
{
    if (s.serializing) {
        s.ser(realValues);
        s.ser(integerValues);
    } else {
        readReals(s, realValues);
        s.deser(integerValues);
    }
}

void cChannelProfile::serialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = true;
    serializedeserialize(s);
}

void cChannelProfile::deserialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = false;
    serializedeserialize(s);
}

// ---- module records -------------------------------------------------------------------------

bool listModuleChannels(qv3::cDevice& device, unsigned deviceId, unsigned module,
                        std::vector<cDeviceProperty>& channels)
{
    channels.clear();
    // The default switches: the first seventeen on (the module's channels among them),
    // the last three off (no live curves, no status words).
    const qv3::cDataTreeOptions options = vcuGuiMainData::makeDefaultTreeOptions();
    std::vector<cDeviceProperty> rows;
    if (!device.deviceVirtualGenerateDataTree(makeModuleChannelsRequest(deviceId, module), rows,
                                              options))
        return false;
    // Only the module's own channels: a device may add value or curve rows around them.
    for (const cDeviceProperty& row : rows) {
        if (static_cast<int>(row.type) == 41 && row.moduleIndex == static_cast<int>(module))
            channels.push_back(row);
    }
    return true;
}

bool cModuleProfile::generate(qv3::cDevice& device, unsigned deviceId, unsigned module)
{
    *this = cModuleProfile();
    cDeviceProperty property;
    property.clear();
    property.deviceId = static_cast<int>(deviceId);
    property.moduleIndex = static_cast<int>(module);
    property.channelIndex = -1;
    if (!read(device, property, 38))
        return false;
    name = property.name;
    if (!read(device, property, 435) && !read(device, property, 436))
        return false;
    serial = property.valueText;
    forgetReading(property);
    property.type = T(106);
    property.dataType = qv3::deviceProperty::data_uint64;
    property.integerValue = interfaceType;
    if (!device.deviceVirtualUpdateData(property))
        return false;
    unsigned type = interfaceType;
    if (!property.getValueAsInteger(type))
        return false;
    interfaceType = type;
    if (interfaceType == 27) {
        appendReal(device, property, 357, setting_module_voltage_ramp, realValues);
        appendReal(device, property, 358, setting_module_current_ramp, realValues);
    }
    std::vector<cDeviceProperty> list;
    if (!listModuleChannels(device, deviceId, module, list))
        return false;
    channels.reserve(list.size());
    for (const cDeviceProperty& channel : list) {
        cChannelProfile record;
        if (!record.generate(device, channel,
                             static_cast<vcu::device_interface_type>(interfaceType)))
            return false;
        channels.push_back(std::move(record));
    }
    return true;
}

std::string cModuleProfile::getDeviceType() const
{
    return qv3::cDevice::getInterfaceTypeAsString(interfaceType);
}

bool cModuleProfile::convertToProperty(unsigned index, cDeviceProperty& property,
                                       vcu::device_interface_type type) const
{
    property.type = qv3::deviceProperty::type_none;
    if (index < realValues.size()) {
        const auto& [code, value] = realValues[index];
        if (static_cast<unsigned>(type) == 27 &&
            (code == setting_module_voltage_ramp || code == setting_module_current_ramp)) {
            property.type = T(code == setting_module_voltage_ramp ? 357 : 358);
            property.dataType = qv3::deviceProperty::data_double;
            property.doubleValue = value;
        }
        return true;
    }
    return index - realValues.size() < integerValues.size();
}

bool cModuleProfile::checkTypeMatches(unsigned index, bool, bool, bool, bool rampSpeeds) const
{
    if (index >= realValues.size())
        return false;
    const uint32_t code = realValues[index].first;
    return (code == setting_module_voltage_ramp || code == setting_module_current_ramp) &&
           rampSpeeds;
}

void cModuleProfile::getFlagsForRestoreDialog(bool& voltages, bool& currents, bool& flagsAndMasks,
                                              bool& rampSpeeds) const
{
    markGroups(realValues, integerValues, voltages, currents, flagsAndMasks, rampSpeeds);
    for (const cChannelProfile& channel : channels)
        channel.getFlagsForRestoreDialog(voltages, currents, flagsAndMasks, rampSpeeds);
}

void cModuleProfile::serializedeserialize(qv3::cDataBaseSerializer& s)
{
    if (s.serializing) {
        s.ser(name);
        s.ser(serial);
        s.ser(interfaceType);
        s.ser(realValues);
        s.ser(integerValues);
    } else {
        s.deser(name);
        s.deser(serial);
        s.deser(interfaceType);
        readReals(s, realValues);
        s.deser(integerValues);
    }
    // A damaged count is refused by the records' minimum size before anything is made.
    s.serdeservec(channels);
}

void cModuleProfile::serialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = true;
    serializedeserialize(s);
}

void cModuleProfile::deserialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = false;
    serializedeserialize(s);
}

}  // namespace vcuSavedProfile

// ---- the profile ----------------------------------------------------------------------------

bool cVcuSavedProfile::appendModule(qv3::cDevice& device, unsigned deviceId, unsigned module)
{
    vcuSavedProfile::cModuleProfile record;
    if (!record.generate(device, deviceId, module))
        return false;
    modules.push_back(std::move(record));
    return true;
}

void cVcuSavedProfile::getFlagsForRestoreDialog(bool& voltages, bool& currents, bool& flagsAndMasks,
                                                bool& rampSpeeds) const
{
    voltages = false;
    currents = false;
    flagsAndMasks = false;
    rampSpeeds = false;
    for (const vcuSavedProfile::cModuleProfile& module : modules)
        module.getFlagsForRestoreDialog(voltages, currents, flagsAndMasks, rampSpeeds);
}

void cVcuSavedProfile::serializedeserialize(qv3::cDataBaseSerializer& s)
{
    s.serdeservec(modules);
}

void cVcuSavedProfile::serialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = true;
    serializedeserialize(s);
}

void cVcuSavedProfile::deserialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = false;
    serializedeserialize(s);
}

bool cVcuSavedProfile::saveToFile(const std::string& path, std::string* error)
{
    const auto fail = [error](const std::string& reason) {
        if (error != nullptr)
            *error = reason;
        return false;
    };
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code code;
    fs::create_directories(folder, code);
    if (code)
        return fail(code.message());
    // A new file beside the target, renamed over it once complete: a failure never
    // touches the file the user had.
    std::string scratch = (folder / (target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(scratch.data());
    if (descriptor < 0)
        return fail(systemReason(errno));
    ::close(descriptor);
    bool stored = false;
    try {
        qv3::cDataBaseInterface db(scratch, qv3::sqliteDataBaseInterface::open_read_write);
        const uint64_t id = db.getNewPrimaryKey();
        db.clear();
        serialize(db);
        db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, getDbType());
        // Closing writes the index; it throws when the index cannot be committed.
        db.close();
        stored = id != 0;
    } catch (const std::exception& exception) {
        ::unlink(scratch.c_str());
        return fail(exception.what());
    }
    if (!stored) {
        ::unlink(scratch.c_str());
        return fail("no record id");
    }
    if (::rename(scratch.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        ::unlink(scratch.c_str());
        return fail(systemReason(reason));
    }
    return true;
}

bool cVcuSavedProfile::loadFromFile(const std::string& path)
{
    try {
        if (!std::filesystem::is_regular_file(path))
            return false;
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
        const qv3::cDataBaseContents contents = db.getDataBaseInterfaceContents();
        std::vector<uint64_t> ids;
        contents.getEntriesForType(getDbType(), ids);
        if (ids.empty())
            return false;
        db.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
        cVcuSavedProfile loaded;
        loaded.deserialize(db);
        modules = std::move(loaded.modules);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
