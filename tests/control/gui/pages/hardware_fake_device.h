// A scripted device for the hardware tree and settings grid tests: slots and channels it
// confirms, data trees by request type, counters, flags, menus and enumeration texts.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "../support/recording_owner.h"

namespace qvtest
{

class cHardwareDevice : public qv3::cDevice
{
public:
    cHardwareDevice(cVcuGuiMainData& model, unsigned id) : qv3::cDevice(&model.curveData, nullptr)
    {
        deviceId = id;
    }

    bool deviceVirtualUpdateData(qv3::cDeviceProperty& property) override
    {
        ++updateRequests;
        switch (property.type) {
        case 29:
            property.name = "Crate " + std::to_string(deviceId);
            property.status = crateStatus;
            return true;
        case 38:
            if (modules.count(property.moduleIndex) == 0)
                return false;
            property.name = "Slot " + std::to_string(property.moduleIndex);
            return true;
        case 41:
            if (modules.count(property.moduleIndex) == 0 || property.channelIndex < 0 ||
                property.channelIndex >= channelsPerModule)
                return false;
            property.name = "Output " + std::to_string(property.channelIndex);
            return true;
        case 104:
            property.integerValue = switchedOn;
            property.dataType = qv3::deviceProperty::data_int;
            return true;
        default:
            return true;
        }
    }
    bool deviceVirtualGenerateDataTree(const qv3::cDeviceProperty& item,
                                       std::vector<qv3::cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions& options) override
    {
        requests.push_back(item.type);
        lastOptions = options;
        if (item.type == 29) {
            for (int module : modules) {
                qv3::cDeviceProperty slot(static_cast<qv3::deviceProperty::property_type>(38));
                slot.deviceId = static_cast<int>(deviceId);
                slot.moduleIndex = module;
                slot.expanderIndex = options.flagExpandModules ? 0 : -1;
                tree.push_back(slot);
            }
            return true;
        }
        if (item.type == 38) {
            if (options.flagShowModuleChannels && modules.count(item.moduleIndex) != 0)
                appendChannels(item.moduleIndex, tree);
            return true;
        }
        if (item.type >= 58 && item.type <= 60) {
            for (qv3::cDeviceProperty row : settings) {
                if (!options.flagOption18 && checkIsMaskRow(row.type))
                    continue;
                row.deviceId = static_cast<int>(deviceId);
                tree.push_back(row);
            }
            return true;
        }
        if (item.type == 49 || item.type == 56 || item.type == 57) {
            tree = maskBits;
            return !maskBits.empty();
        }
        return false;
    }
    void deviceVirtualCheckForUpdates(unsigned& structure, unsigned& values) override
    {
        ++counterRequests;
        structure = structureCounter;
        values = valueCounter;
    }
    std::string deviceVirtualGenerateToolTip(const qv3::cDeviceProperty&,
                                             const qv3::cDataTreeOptions&) override
    {
        return "tip " + std::to_string(deviceId);
    }
    bool deviceVirtualGetDeviceFlags(const qv3::cDeviceProperty&,
                                     qv3::device::cDeviceFlags& out) override
    {
        out = flags;
        return true;
    }
    bool deviceVirtualGetDeviceMenu(const qv3::cDeviceProperty&,
                                    qv3::device::cDeviceMenuEntry& root,
                                    const qv3::device::cDeviceMenuOptions&) override
    {
        for (const auto& entry : menu.subEntries)
            root.subEntries.push_back(entry);
        return !menu.subEntries.empty();
    }
    void deviceVirtualGetEnumValues(const qv3::cDeviceProperty&, std::vector<std::string>& texts,
                                    std::vector<bool>& enabled) override
    {
        texts = enumTexts;
        enabled.assign(enumTexts.size(), true);
    }

    static bool checkIsMaskRow(int type)
    {
        return type == 362 || type == 473 || type == 570 || type == 571 || type == 572;
    }
    // The driver's read-back protocol: a write pending, then a finished read.
    void markWritePending() { lockAndSetFlagWritingData(true); }
    void markReadBack()
    {
        lockAndSetFlagWritingData(false);
        lockAndSetFlagReadingData(true);
        lockAndSetFlagReadingData(false);
    }

    std::set<int> modules{0, 1};
    int channelsPerModule = 2;
    int crateStatus = 8;
    int64_t switchedOn = 0;
    unsigned structureCounter = 0;
    unsigned valueCounter = 0;
    qv3::device::cDeviceFlags flags;
    qv3::device::cDeviceMenuEntry menu;
    std::vector<qv3::cDeviceProperty> settings;
    std::vector<qv3::cDeviceProperty> maskBits;
    std::vector<std::string> enumTexts;
    std::vector<int> requests;
    qv3::cDataTreeOptions lastOptions;
    int counterRequests = 0;
    int updateRequests = 0;

private:
    void appendChannels(int module, std::vector<qv3::cDeviceProperty>& tree) const
    {
        for (int channel = 0; channel < channelsPerModule; ++channel) {
            qv3::cDeviceProperty row(static_cast<qv3::deviceProperty::property_type>(41));
            row.deviceId = static_cast<int>(deviceId);
            row.moduleIndex = module;
            row.channelIndex = channel;
            tree.push_back(row);
        }
    }
};

}  // namespace qvtest
