// Rows of the channel spreadsheet and the status-flag grid.
#include "control/gui/pages/vcu_main_tree_grid_channel.h"

#include "control/core/device.h"

namespace vcuMainTreeGrid
{

bool cChannel::checkForUpdates(bool& structureChanged)
{
    if (device == nullptr)
        return false;
    unsigned structure = 0;
    unsigned values = 0;
    device->deviceVirtualCheckForUpdates(structure, values);
    if (structure == structureCounter && values == valueCounter)
        return false;
    if (structure != structureCounter)
        structureChanged = true;
    structureCounter = structure;
    valueCounter = values;
    item.flagRefresh = true;
    for (qv3::cDeviceProperty& cell : cells)
        cell.flagRefresh = true;
    return true;
}

}  // namespace vcuMainTreeGrid
