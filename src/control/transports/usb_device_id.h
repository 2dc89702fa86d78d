// cUsbDeviceId: names one attached USB device by its ids and its position among the
// devices with the same ids; device layer, USB access.
#pragma once

#include <cstdint>

namespace qv3
{

// A plain value. The index counts from 0 in the order of the USB library's device list,
// among the devices of one search that have this vendor and product id.
class cUsbDeviceId
{
public:
    cUsbDeviceId() = default;
    cUsbDeviceId(uint16_t vendor, uint16_t product, uint32_t deviceIndex)
        : vendorId(vendor), productId(product), index(deviceIndex)
    {}

    bool operator==(const cUsbDeviceId& other) const = default;

    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint32_t index = 0;
};

}  // namespace qv3
