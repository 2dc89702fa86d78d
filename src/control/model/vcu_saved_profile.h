// cVcuSavedProfile: a snapshot of module and channel settings (set values, trip currents,
// ramp speeds, auto-start) read from the devices, kept in the GUI model and stored in a
// profile file (entry type 102); control application model.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/core/device_interface_type.h"

namespace qv3
{
class cDataBaseSerializer;
class cDevice;
class cDeviceProperty;
}  // namespace qv3

namespace vcuSavedProfile
{

// Setting codes of the records; stored in profile files: never renumber.
enum setting_code : uint32_t
{
    setting_vset = 11,                 // channel, real: Vset (221)
    setting_iset = 12,                 // channel, real: Iset (223)
    setting_trip_current_ma = 13,      // channel, real: trip current, mA range (252)
    setting_trip_current_ua = 14,      // channel, real: trip current, uA range (253)
    setting_auto_start = 15,           // channel, integer: enable auto-start (496)
    setting_voltage_ramp = 16,         // channel, real: voltage ramp speed (224)
    setting_voltage_rise = 17,         // channel, real: voltage rise rate (225)
    setting_voltage_fall = 18,         // channel, real: voltage fall rate (226)
    setting_module_voltage_ramp = 19,  // module, real: voltage ramp speed (357)
    setting_module_current_ramp = 20,  // module, real: current ramp speed (358)
};

using realSettings = std::vector<std::pair<uint32_t, double>>;
using integerSettings = std::vector<std::pair<uint32_t, uint32_t>>;

// The settings of one channel. A plain value record.
class cChannelProfile
{
public:
    // Fills the record from the channel of `channel` (its device id, module and channel
    // index); false when the device does not answer Vset. The record is cleared first.
    bool generate(qv3::cDevice& device, const qv3::cDeviceProperty& channel,
                  vcu::device_interface_type interfaceType);
    // The setting at index (real settings first, then integer settings) as the property
    // to write, whose address the caller has set; type 0 when the code is not written for
    // that interface type. False past the end.
    bool convertToProperty(unsigned index, qv3::cDeviceProperty& property,
                           vcu::device_interface_type interfaceType) const;
    // Whether the setting at index belongs to a chosen group; false past the end.
    bool checkTypeMatches(unsigned index, bool voltages, bool currents, bool flagsAndMasks,
                          bool rampSpeeds) const;
    // Sets the groups this record holds; never clears a flag.
    void getFlagsForRestoreDialog(bool& voltages, bool& currents, bool& flagsAndMasks,
                                  bool& rampSpeeds) const;

    void serializedeserialize(qv3::cDataBaseSerializer& s);
    void serialize(qv3::cDataBaseSerializer& s);
    // Throws the serializer's exceptions (a wrong tag, a count beyond the bytes left).
    void deserialize(qv3::cDataBaseSerializer& s);
    static uint32_t getDbType() { return 104; }
    // Bytes of the smallest stored record (two empty pair lists).
    static constexpr uint64_t minimumSerializedSize = 56;

    realSettings realValues;
    integerSettings integerValues;
};

// The settings of one module and its channels, in the device's channel order.
class cModuleProfile
{
public:
    // Fills the record from the module; false when the module name, its serial, its
    // interface type, its channel list or the Vset of a channel cannot be read. The
    // record is cleared first.
    bool generate(qv3::cDevice& device, unsigned deviceId, unsigned module);
    // The display text of the stored interface type.
    std::string getDeviceType() const;
    bool convertToProperty(unsigned index, qv3::cDeviceProperty& property,
                           vcu::device_interface_type interfaceType) const;
    bool checkTypeMatches(unsigned index, bool voltages, bool currents, bool flagsAndMasks,
                          bool rampSpeeds) const;
    // Sets the groups of the module and its channels; never clears a flag.
    void getFlagsForRestoreDialog(bool& voltages, bool& currents, bool& flagsAndMasks,
                                  bool& rampSpeeds) const;

    void serializedeserialize(qv3::cDataBaseSerializer& s);
    void serialize(qv3::cDataBaseSerializer& s);
    void deserialize(qv3::cDataBaseSerializer& s);
    static uint32_t getDbType() { return 103; }
    // Bytes of the smallest stored record (empty texts and lists).
    static constexpr uint64_t minimumSerializedSize = 116;

    std::string name;
    std::string serial;
    uint32_t interfaceType = vcu::interface_none;
    realSettings realValues;
    integerSettings integerValues;
    std::vector<cChannelProfile> channels;
};

// Asks the device for the channels of the module (only rows of channel level, type 41,
// in the device's order); false when the device refuses the request.
bool listModuleChannels(qv3::cDevice& device, unsigned deviceId, unsigned module,
                        std::vector<qv3::cDeviceProperty>& channels);

}  // namespace vcuSavedProfile

// Owned by the GUI model; GUI thread only. A plain value class.
class cVcuSavedProfile
{
public:
    void clear() { modules.clear(); }
    // Generates the module's record and appends it; false (nothing appended) when the
    // generation fails.
    bool appendModule(qv3::cDevice& device, unsigned deviceId, unsigned module);
    void getFlagsForRestoreDialog(bool& voltages, bool& currents, bool& flagsAndMasks,
                                  bool& rampSpeeds) const;

    // Writes the profile into a new file in the same folder and renames it over `path`,
    // so a failed save leaves an existing file as it was. False (with the reason in
    // `error`) when the folder cannot be made, the file cannot be written or indexed, or
    // the rename fails; nothing is thrown.
    bool saveToFile(const std::string& path, std::string* error = nullptr);
    // Reads the first record of entry type 102. False, the profile unchanged, when the file
    // cannot be opened, holds no such record, or the record does not parse completely.
    bool loadFromFile(const std::string& path);

    void serializedeserialize(qv3::cDataBaseSerializer& s);
    void serialize(qv3::cDataBaseSerializer& s);
    void deserialize(qv3::cDataBaseSerializer& s);
    static uint32_t getDbType() { return 102; }

    std::vector<vcuSavedProfile::cModuleProfile> modules;
};
