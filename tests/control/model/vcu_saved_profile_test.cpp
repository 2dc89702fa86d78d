// The saved profile: generation from a scripted device per interface type, the record read
// back with SQLite and an independent reader of its tags, damaged records that must not
// load (nor change the profile), the groups and conversions, and a save that cannot
// replace its target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/model/vcu_saved_profile.h"
#include "support/raw_data_base.h"
#include "support/temporary_directory.h"

namespace vcu_saved_profile_test
{

namespace
{

using qv3::cDeviceProperty;

qv3::deviceProperty::property_type T(int type)
{
    return static_cast<qv3::deviceProperty::property_type>(type);
}

// Modules with channels whose property values the test scripts; unanswered types are
// refused. A data-tree request of type 38 lists a value row and the module's channels,
// one of type 40 every channel of the device.
class cProfileDevice : public qv3::cDevice
{
public:
    struct cModule
    {
        std::string name;
        std::string serial;
        bool serialIsId = false;  // answers 436 instead of 435
        unsigned interfaceType = 27;
        std::map<int, double> values;  // module-level property type -> value
        std::vector<int> channelIndices;
        std::map<int, std::map<int, double>> channelValues;  // channel -> type -> value
    };

    cProfileDevice() : qv3::cDevice(nullptr, nullptr) { deviceId = 11; }

    bool deviceVirtualUpdateData(cDeviceProperty& property) override
    {
        const auto module = modules.find(property.moduleIndex);
        if (module == modules.end())
            return false;
        const cModule& m = module->second;
        const int type = static_cast<int>(property.type);
        if (property.channelIndex < 0) {
            switch (type) {
            case 38:
                property.name = m.name;
                return true;
            case 435:
            case 436:
                if ((type == 436) != m.serialIsId)
                    return false;
                property.valueText = m.serial;
                return true;
            case 106:
                property.integerValue = m.interfaceType;
                return true;
            default: {
                const auto value = m.values.find(type);
                if (value == m.values.end())
                    return false;
                property.doubleValue = value->second;
                return true;
            }
            }
        }
        // As an SNMP crate does: a reading leaves the object's path (channel, type), and a
        // property with a path is answered from that object, whatever its type.
        int channelIndex = property.channelIndex;
        int objectType = type;
        if (property.oidSuffix.size() == 2) {
            channelIndex = static_cast<int>(property.oidSuffix[0]);
            objectType = static_cast<int>(property.oidSuffix[1]);
        }
        const auto channel = m.channelValues.find(channelIndex);
        if (channel == m.channelValues.end())
            return false;
        const auto value = channel->second.find(objectType);
        if (value == channel->second.end())
            return false;
        property.doubleValue = value->second;
        property.integerValue = static_cast<int64_t>(value->second);
        property.oidSuffix = {static_cast<unsigned>(channelIndex),
                              static_cast<unsigned>(objectType)};
        return true;
    }
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& request,
                                       std::vector<cDeviceProperty>& rows,
                                       const qv3::cDataTreeOptions& options) override
    {
        requests.push_back(static_cast<int>(request.type));
        if (refuseTree)
            return false;
        for (const auto& [index, m] : modules) {
            if (static_cast<int>(request.type) == 38 &&
                (index != request.moduleIndex || !options.flagShowModuleChannels))
                continue;
            cDeviceProperty values(T(44));
            values.moduleIndex = index;
            rows.push_back(values);
            for (int channel : m.channelIndices) {
                cDeviceProperty row(T(41));
                row.deviceId = request.deviceId;
                row.moduleIndex = index;
                row.channelIndex = channel;
                rows.push_back(row);
            }
        }
        return true;
    }

    std::map<int, cModule> modules;
    std::vector<int> requests;
    bool refuseTree = false;
};

// Every reading a channel of any interface type may take.
std::map<int, double> allChannelValues(double base)
{
    return {{221, base},     {223, base + 0.5}, {252, base + 1}, {253, base + 2},
            {224, base + 3}, {225, base + 4},   {226, base + 5}, {496, 1}};
}

cProfileDevice::cModule makeModule(unsigned interfaceType, const std::string& serial,
                                   std::vector<int> channels, double base)
{
    cProfileDevice::cModule m;
    m.name = "Module " + serial;
    m.serial = serial;
    m.interfaceType = interfaceType;
    m.values = {{357, 7.5}, {358, 8.5}};
    m.channelIndices = channels;
    for (int channel : channels)
        m.channelValues[channel] = allChannelValues(base + channel * 10);
    return m;
}

std::string describe(const vcuSavedProfile::realSettings& reals,
                     const vcuSavedProfile::integerSettings& integers)
{
    std::string text;
    for (const auto& [code, value] : reals) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%u=%g ", code, value);
        text += buffer;
    }
    text += "|";
    for (const auto& [code, value] : integers)
        text += " " + std::to_string(code) + "=" + std::to_string(value);
    return text;
}

std::string runReader(const std::string& blobPath, const std::string& extra = {})
{
    const std::string command = "/usr/bin/python3 " QV_CONTROL_TEST_TOOLS_DIR
                                "/profile_record_reader.py '" +
                                blobPath + "' " + extra + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    std::string output;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

class SavedProfile : public ::testing::Test
{
protected:
    // The profile record's blob: the one row of "perm_data" that is not the index.
    std::string recordBytes(const std::string& path)
    {
        qvtest::cRawDataBase raw(path);
        std::string bytes;
        for (int64_t id : raw.getIds("perm_data")) {
            if (id != 2 && id != 4) {
                EXPECT_TRUE(raw.getBlob("perm_data", id, bytes));
            }
        }
        return bytes;
    }
    int64_t recordId(const std::string& path)
    {
        qvtest::cRawDataBase raw(path);
        for (int64_t id : raw.getIds("perm_data")) {
            if (id != 2 && id != 4)
                return id;
        }
        return -1;
    }
    cVcuSavedProfile twoModules()
    {
        device.modules[0] = makeModule(27, "SN-27", {0, 1}, 100);
        device.modules[3] = makeModule(19, "SN-19", {0}, 200);
        cVcuSavedProfile profile;
        EXPECT_TRUE(profile.appendModule(device, 11, 0));
        EXPECT_TRUE(profile.appendModule(device, 11, 3));
        return profile;
    }

    qvtest::cTemporaryDirectory dir;
    cProfileDevice device;
};

// What each interface type stores per channel, in order; module ramps only for type 27;
// the module's own channels only (the slot's tree, not the device's channel list).
TEST_F(SavedProfile, GenerationPerInterfaceType)
{
    struct
    {
        unsigned type;
        std::string channel;
        std::string module;
    } cases[] = {
        {27, "11=100 12=100.5 11=100 |", "19=7.5 20=8.5 |"},
        {19, "11=100 13=101 14=102 16=103 | 15=1", "|"},
        {24, "11=100 12=100.5 17=104 18=105 |", "|"},
        {40, "11=100 |", "|"},
        {41, "11=100 |", "|"},
        {30, "11=100 12=100.5 16=103 | 15=1", "|"},
        {99, "11=100 |", "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        device.modules.clear();
        device.modules[2] = makeModule(c.type, "S", {0, 4}, 100);
        device.modules[2].channelValues[4] = allChannelValues(100);
        device.modules[5] = makeModule(c.type, "other", {0, 1, 2}, 500);
        device.requests.clear();
        vcuSavedProfile::cModuleProfile record;
        ASSERT_TRUE(record.generate(device, 11, 2));
        EXPECT_EQ(record.name, "Module S");
        EXPECT_EQ(record.serial, "S");
        EXPECT_EQ(record.interfaceType, c.type);
        EXPECT_EQ(describe(record.realValues, record.integerValues), c.module);
        ASSERT_EQ(record.channels.size(), 2u);
        for (const auto& channel : record.channels)
            EXPECT_EQ(describe(channel.realValues, channel.integerValues), c.channel);
        EXPECT_EQ(device.requests, std::vector<int>{38});
    }
}

// The readings that must succeed; a failure leaves the profile as it was.
TEST_F(SavedProfile, GenerationFailuresLeaveTheProfile)
{
    cVcuSavedProfile profile = twoModules();
    const std::vector<vcuSavedProfile::cModuleProfile> before = profile.modules;
    device.modules[3].serialIsId = true;  // the serial comes from 436 then
    ASSERT_TRUE(profile.appendModule(device, 11, 3));
    EXPECT_EQ(profile.modules.back().serial, "SN-19");
    profile.modules.pop_back();
    EXPECT_FALSE(profile.appendModule(device, 11, 9));  // no such module
    device.modules[3].channelValues[0].erase(221);      // a channel without Vset
    EXPECT_FALSE(profile.appendModule(device, 11, 3));
    device.refuseTree = true;
    EXPECT_FALSE(profile.appendModule(device, 11, 0));
    EXPECT_EQ(profile.modules.size(), before.size());
}

// The file holds one record of entry type 102 whose bytes an independent reader parses to
// the values generated; loading gives the same profile back.
TEST_F(SavedProfile, SavedFileReadsBackIndependently)
{
    cVcuSavedProfile profile = twoModules();
    const std::string path = dir / "sub/folder/profile.db";
    std::string reason;
    ASSERT_TRUE(profile.saveToFile(path, &reason)) << reason;
    const std::string bytes = recordBytes(path);
    ASSERT_FALSE(bytes.empty());
    const std::string blob = dir / "blob.bin";
    dir.writeFile("blob.bin", bytes);
    EXPECT_EQ(runReader(blob), "module Module SN-27|SN-27|27|19=7.5 20=8.5|\n"
                               "channel 11=100.0 12=100.5 11=100.0|\n"
                               "channel 11=110.0 12=110.5 11=110.0|\n"
                               "module Module SN-19|SN-19|19||\n"
                               "channel 11=200.0 13=201.0 14=202.0 16=203.0|15=1\n");
    // Nothing left beside the file.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "sub/folder")) {
        static_cast<void>(entry);
        ++files;
    }
    EXPECT_EQ(files, 1u);

    cVcuSavedProfile loaded;
    ASSERT_TRUE(loaded.loadFromFile(path));
    ASSERT_EQ(loaded.modules.size(), 2u);
    EXPECT_EQ(loaded.modules[1].serial, "SN-19");
    EXPECT_EQ(describe(loaded.modules[1].channels[0].realValues,
                       loaded.modules[1].channels[0].integerValues),
              "11=200 13=201 14=202 16=203 | 15=1");

    // Saving again replaces the file: still one record.
    ASSERT_TRUE(profile.saveToFile(path));
    qvtest::cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data").size(), 2u);  // the record and the index
}

// Truncated records, every tag replaced, huge counts and NaN values do not load, and the
// profile keeps what it held.
TEST_F(SavedProfile, DamagedRecordsDoNotLoad)
{
    cVcuSavedProfile profile = twoModules();
    const std::string path = dir / "profile.db";
    ASSERT_TRUE(profile.saveToFile(path));
    const std::string good = recordBytes(path);
    const int64_t id = recordId(path);
    dir.writeFile("blob.bin", good);
    const std::string tagLine = runReader(dir / "blob.bin", "--tags");
    const size_t at = tagLine.find("tags ");
    ASSERT_NE(at, std::string::npos) << tagLine;
    std::vector<size_t> tags;
    {
        std::istringstream in(tagLine.substr(at + 5));
        size_t position = 0;
        while (in >> position)
            tags.push_back(position);
    }
    ASSERT_GT(tags.size(), 40u);

    cVcuSavedProfile target;
    target.modules.resize(1);
    target.modules[0].name = "kept";
    // One writer for all the cases; no sync needed for a scratch file.
    qvtest::cRawDataBase raw(path, true);
    raw.execute("PRAGMA synchronous=OFF");
    const auto expectRefused = [&](const std::string& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        raw.putBlob("perm_data", id, bytes);
        EXPECT_FALSE(target.loadFromFile(path));
        ASSERT_EQ(target.modules.size(), 1u);
        EXPECT_EQ(target.modules[0].name, "kept");
    };
    for (size_t length = 0; length < good.size(); ++length)
        expectRefused(good.substr(0, length), "truncated to " + std::to_string(length));
    for (size_t position : tags) {
        std::string bytes = good;
        const uint32_t other = 77;
        std::memcpy(&bytes[position], &other, 4);
        expectRefused(bytes, "tag at " + std::to_string(position));
    }
    // Counts of 10^9: the module count (after tag 12 and the count's tag 19) and the first
    // real list's count of the first channel record.
    const uint64_t huge = 1000000000ull;
    std::string bytes = good;
    std::memcpy(&bytes[8], &huge, 8);
    expectRefused(bytes, "module count");
    // A NaN and an infinite value where Vset of the first channel is stored.
    const std::string pattern("\x15\x00\x00\x00", 4);
    double vset = 100;
    const size_t value = good.find(pattern + std::string(reinterpret_cast<char*>(&vset), 8));
    ASSERT_NE(value, std::string::npos);
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        bytes = good;
        std::memcpy(&bytes[value + 4], &bad, 8);
        expectRefused(bytes, "value " + std::to_string(bad));
    }
    // A file that is not a profile database at all, and a missing one.
    dir.writeFile("text.db", "not a database");
    EXPECT_FALSE(target.loadFromFile(dir / "text.db"));
    EXPECT_FALSE(target.loadFromFile(dir / "missing.db"));
    EXPECT_EQ(target.modules[0].name, "kept");
    // The good record still loads.
    raw.putBlob("perm_data", id, good);
    EXPECT_TRUE(target.loadFromFile(path));
    EXPECT_EQ(target.modules.size(), 2u);
}

// An empty profile saves and loads; a save whose rename fails reports why and leaves the
// target and the folder as they were.
TEST_F(SavedProfile, EmptyProfileAndFailedSave)
{
    cVcuSavedProfile empty;
    ASSERT_TRUE(empty.saveToFile(dir / "empty.db"));
    cVcuSavedProfile loaded = twoModules();
    ASSERT_TRUE(loaded.loadFromFile(dir / "empty.db"));
    EXPECT_TRUE(loaded.modules.empty());
    bool flags[4] = {true, true, true, true};
    loaded.getFlagsForRestoreDialog(flags[0], flags[1], flags[2], flags[3]);
    EXPECT_EQ(std::vector<bool>(flags, flags + 4), std::vector<bool>(4, false));

    dir.makeDirectory("taken");
    dir.writeFile("taken/inside.txt", "x");
    std::string reason;
    EXPECT_FALSE(twoModules().saveToFile(dir / "taken", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        static_cast<void>(entry);
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // empty.db and the folder
}

// Groups, conversions and group matching of the records.
TEST_F(SavedProfile, GroupsAndConversions)
{
    cVcuSavedProfile profile = twoModules();
    bool voltages = false;
    bool currents = false;
    bool flagsAndMasks = false;
    bool ramps = false;
    profile.getFlagsForRestoreDialog(voltages, currents, flagsAndMasks, ramps);
    EXPECT_TRUE(voltages && currents && flagsAndMasks && ramps);

    const vcuSavedProfile::cChannelProfile& channel = profile.modules[1].channels[0];
    std::vector<int> types;
    cDeviceProperty property;
    for (unsigned k = 0; channel.convertToProperty(k, property, vcu::device_interface_type(19));
         ++k) {
        types.push_back(static_cast<int>(property.type));
        if (k < 4) {
            EXPECT_EQ(property.dataType, qv3::deviceProperty::data_double);
        }
    }
    EXPECT_EQ(types, (std::vector<int>{221, 252, 253, 224, 496}));
    // Interface type 0 converts Vset only.
    types.clear();
    for (unsigned k = 0; channel.convertToProperty(k, property, vcu::device_interface_type(0)); ++k)
        types.push_back(static_cast<int>(property.type));
    EXPECT_EQ(types, (std::vector<int>{221, 0, 0, 0, 0}));
    // Group selection: only currents.
    std::vector<bool> matches;
    for (unsigned k = 0; k < 6; ++k)
        matches.push_back(channel.checkTypeMatches(k, false, true, false, false));
    EXPECT_EQ(matches, (std::vector<bool>{false, true, true, false, false, false}));
    const vcuSavedProfile::cModuleProfile& module = profile.modules[0];
    types.clear();
    for (unsigned k = 0; module.convertToProperty(k, property, vcu::device_interface_type(27)); ++k)
        types.push_back(static_cast<int>(property.type));
    EXPECT_EQ(types, (std::vector<int>{357, 358}));
    EXPECT_TRUE(module.checkTypeMatches(1, false, false, false, true));
    EXPECT_FALSE(module.checkTypeMatches(1, true, true, true, false));
}

}  // namespace

}  // namespace vcu_saved_profile_test
