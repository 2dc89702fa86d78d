// qv3::device::cDeviceMenuOptions: what a page asks for when it asks a device for its
// context menu; device layer.
#pragma once

namespace qv3
{
namespace device
{

// Four switches set by the asking page and passed on unchanged.
struct cDeviceMenuOptions
{
    bool flagCompactMenu = false;     // 0: the menu of a device page (with profile entries)
    bool flagOption1 = false;         // 1: no role yet
    bool flagShowCanBitRate = false;  // 2: CAN devices add "Change CAN bit rate"
    bool flagOption3 = false;         // 3: no role yet
};

}  // namespace device
}  // namespace qv3
