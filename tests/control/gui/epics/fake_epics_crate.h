// A scripted network SNMP crate for the EPICS generator's tests and benchmark: it answers
// the crate and module trees and the reads the generator makes (19, 20, 29, 103, 106).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/data_tree_options.h"
#include "control/core/device.h"
#include "control/records/device_property.h"

namespace qvtest
{

class cFakeEpicsCrate : public qv3::cDevice
{
public:
    struct cSlot
    {
        int slotNumber;  // answered for 103; below 0: no answer
        bool highVoltage;
        unsigned channels;
    };

    explicit cFakeEpicsCrate(std::vector<cSlot> slotList, std::string crateName = "TMC")
        : qv3::cDevice(nullptr, nullptr), slots(std::move(slotList)), name(std::move(crateName))
    {
        interfaceType = 13;  // a crate over the network
        deviceId = 7;
    }

    bool deviceVirtualGenerateDataTree(const qv3::cDeviceProperty& item,
                                       std::vector<qv3::cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions& options) override
    {
        qv3::cQvScopedLock lock(deviceMutex);
        tree.clear();
        askedOptions.push_back(options);
        if (item.type == qv3::deviceProperty::property_type(29)) {
            if (slots.empty()) {
                qv3::cDeviceProperty none{qv3::deviceProperty::property_type(3)};
                none.name = "No active modules";
                tree.push_back(none);
            }
            for (size_t m = 0; m < slots.size(); ++m) {
                qv3::cDeviceProperty module{qv3::deviceProperty::property_type(38)};
                module.deviceId = static_cast<int>(deviceId);
                module.moduleIndex = static_cast<int>(m);
                tree.push_back(module);
            }
            return true;
        }
        if (item.type == qv3::deviceProperty::property_type(38)) {
            if (item.moduleIndex < 0 || static_cast<size_t>(item.moduleIndex) >= slots.size())
                return true;
            for (unsigned c = 0; c < slots[static_cast<size_t>(item.moduleIndex)].channels; ++c) {
                qv3::cDeviceProperty channel{qv3::deviceProperty::property_type(41)};
                channel.deviceId = static_cast<int>(deviceId);
                channel.moduleIndex = item.moduleIndex;
                channel.channelIndex = static_cast<int>(c + 1);
                tree.push_back(channel);
            }
            return true;
        }
        return false;
    }

    bool deviceVirtualUpdateData(qv3::cDeviceProperty& property) override
    {
        qv3::cQvScopedLock lock(deviceMutex);
        const int m = property.moduleIndex;
        const bool moduleKnown = m >= 0 && static_cast<size_t>(m) < slots.size();
        switch (static_cast<int>(property.type)) {
        case 19:
            property.valueText = community;
            return true;
        case 20:
            property.valueText = address;
            return true;
        case 29:
            property.name = name.empty() ? getConnectionAsShownString() : name;
            return true;
        case 103:
            if (!moduleKnown || slots[static_cast<size_t>(m)].slotNumber < 0)
                return false;
            property.integerValue = slots[static_cast<size_t>(m)].slotNumber;
            return true;
        case 106:
            if (!moduleKnown)
                return false;
            property.integerValue = slots[static_cast<size_t>(m)].highVoltage ? 25 : 24;
            return true;
        default:
            return false;
        }
    }

    std::vector<cSlot> slots;
    std::string name;  // empty: the crate names itself by its connection
    std::string address = "127.0.0.1:16161";
    std::string community = "public";
    std::vector<qv3::cDataTreeOptions> askedOptions;
};

}  // namespace qvtest
