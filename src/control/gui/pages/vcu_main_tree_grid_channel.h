// vcuMainTreeGrid::cChannel: one row of the channel spreadsheet and the status-flag grid:
// the item it names, the device delivering it, the device's update counters as last seen
// and the row's cells; control application pages.
#pragma once

#include <vector>

#include "control/records/device_property.h"

namespace qv3
{
class cDevice;
}

namespace vcuMainTreeGrid
{

// A plain value record built, checked and drawn on the GUI thread. The device is borrowed:
// it stays valid while the device is listed, and grids drop their rows when it is removed.
class cChannel
{
public:
    // Asks the device for its two counters. True when either moved since the last check:
    // both are taken over and the refresh marks of the item and every cell are set.
    // structureChanged is only ever set (a moved structure counter), never cleared. A row
    // without device answers false and changes nothing.
    bool checkForUpdates(bool& structureChanged);

    // The row's identity: level (property type), device id, module and channel index
    // (-1, or above 99999, when not addressed), label, icon number and refresh mark.
    qv3::cDeviceProperty item;
    // 0 not determined, 1 low-voltage item, 2 high-voltage item.
    unsigned hardwareKind = 0;
    qv3::cDevice* device = nullptr;
    unsigned structureCounter = 0;
    unsigned valueCounter = 0;
    std::vector<qv3::cDeviceProperty> cells;
};

}  // namespace vcuMainTreeGrid
