// cSerialPortUsbDevice: base of the serial bridges reached over USB; holds the bridge's
// USB device. Device layer, USB access.
#pragma once

#include "base/buffers/qv_vector_memory.h"
#include "control/transports/usb_device.h"

namespace qv3
{

// No virtual operations; the derived bridge drives the USB device.
class cSerialPortUsbDevice
{
public:
    cUsbDevice& getUsbDevice() { return usbDevice; }
    const cUsbDevice& getUsbDevice() const { return usbDevice; }

protected:
    cUsbDevice usbDevice;
    // Kept empty; no operation uses it.
    cQvVectorMemory<unsigned char> spareBuffer;
};

}  // namespace qv3
