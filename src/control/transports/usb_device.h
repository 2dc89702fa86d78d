// cUsbDevice: one USB device opened through the run-time loaded USB library: opening
// with set-up, bulk and control transfers, result-code texts and the display names of
// the USB adapters and crates; device layer, USB access.
#pragma once

#include "base/logging/qv_logger.h"
#include "control/transports/usb_device_id.h"
#include "control/transports/usb_device_scan.h"

#include <cstdint>
#include <string>

namespace qv3
{

// Failures of library calls and transfers are logged through the object's logger as
// "USB : cUsbDevice (label) : text" errors; the owner connects a receiver (none: the
// messages go nowhere) and decides about reconnecting. Every opening closes first. The
// object loads the library and creates its own context at its first opening and keeps
// them until it is destroyed. No locking inside: one thread at a time.
class cUsbDevice
{
public:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    static constexpr uint8_t kRequestTypeVendorOut = 0x40;
    static constexpr uint8_t kRequestTypeVendorIn = 0xC0;

    cUsbDevice() = default;
    // Closes the device, then ends the context and unloads the library.
    ~cUsbDevice();
    cUsbDevice(const cUsbDevice&) = delete;
    cUsbDevice& operator=(const cUsbDevice&) = delete;

    // Opens the index-th attached device with exactly these ids (counting from 0 in the
    // library's list order); with `lookUpEndPoints` the endpoint addresses are stored.
    // False without the library, when the list cannot be read, when there are not enough
    // matching devices (logged: "The device 0c72, c number 1 wasn't found." with the ids
    // in hexadecimal) or when the library refuses to open it (logged with its code).
    bool openDeviceHandle(uint16_t vendor, uint16_t product, uint32_t index, bool lookUpEndPoints);
    bool openDeviceHandle(const cUsbDeviceId& id, bool lookUpEndPoints);
    // openDeviceHandle, then reset, kernel driver detached from the interface when one is
    // active, the configuration set and the interface claimed. True when the claim
    // succeeded; after a failed claim the handle stays open until the next opening or
    // closeDevice.
    bool openDevice(uint16_t vendor, uint16_t product, uint32_t index, uint32_t interfaceNumber,
                    int configuration, bool lookUpEndPoints);
    bool openDevice(const cUsbDeviceId& id, uint32_t interfaceNumber, int configuration,
                    bool lookUpEndPoints);
    // openDevice of the index-th PEAK CAN adapter, without endpoint look-up.
    bool openPeakCanUsb(uint32_t index, uint32_t interfaceNumber, int configuration);
    // Opens the first device with these ids, sets the configuration and claims the
    // interface, without reset or kernel-driver detach; true when the claim succeeded.
    bool openFirstDevice(uint16_t vendor, uint16_t product, uint32_t interfaceNumber,
                         int configuration);
    bool openFirstDevice(const cUsbDeviceId& id, uint32_t interfaceNumber, int configuration);
    // Opens and resets the device and detaches an active kernel driver from the interface
    // without claiming it; false when the device cannot be opened.
    bool detachDevice(const cUsbDeviceId& id, uint32_t interfaceNumber);
    // Releases a claimed interface, gives it back to a kernel driver the opening detached,
    // and closes the handle; then every field but the transfer time-out is reset. Results
    // are not examined.
    void closeDevice();

    // Transfers. Each sets `transferred` to 0 first and gives false at once when no device
    // is open; it waits at most transferTimeoutMilliseconds (0: no limit). A negative
    // library result is logged with the transfer's label and gives false. Bulk transfers
    // report the bytes moved also when they fail (a time-out can move part of the data);
    // control transfers only on success.
    bool readData(unsigned endpoint, unsigned char* buffer, int length, int& transferred);
    bool readData(unsigned endpoint, unsigned char* buffer, int length);
    bool writeData(unsigned endpoint, const unsigned char* buffer, int length, int& transferred);
    bool writeData(unsigned endpoint, const unsigned char* buffer, int length);
    // Repeats writeData with the rest until every byte is written; `transferred` is the
    // total. Length 0 gives true at once.
    bool writeAllData(unsigned endpoint, const unsigned char* buffer, int length, int& transferred);

    bool writeControlDataFull(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                              const unsigned char* data, uint16_t length, int& transferred);
    // Request type 0x40 (host to device, vendor, device).
    bool writeControlDataVendor(uint8_t request, uint16_t value, uint16_t index,
                                const unsigned char* data, uint16_t length, int& transferred);
    // Up to 2 bytes form the value (first byte low) with index 0 and no data stage; 3 or
    // more go as data stage with value 0 and index 0.
    bool writeControlDataWithRequestType(uint8_t requestType, uint8_t request,
                                         const unsigned char* data, uint16_t length,
                                         int& transferred);
    bool writeControlData(uint8_t request, const unsigned char* data, uint16_t length,
                          int& transferred);
    bool writeControlData(uint8_t request, const unsigned char* data, uint16_t length);
    bool writeControlDataWithValueAndIndex(uint8_t request, uint16_t value, uint16_t index,
                                           int& transferred);
    // The buffer is zero-filled over `length` bytes before the transfer.
    bool readControlDataFull(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                             unsigned char* buffer, uint16_t length, int& transferred);
    // Request type 0xC0 (device to host, vendor, device).
    bool readControlDataWithRequestType(uint8_t request, uint16_t value, uint16_t index,
                                        unsigned char* buffer, uint16_t length, int& transferred);
    bool readControlData(uint8_t request, uint16_t value, uint16_t index, unsigned char* buffer,
                         uint16_t length, int& transferred);
    bool readControlData(uint8_t request, unsigned char* buffer, uint16_t length, int& transferred);
    bool readControlData(uint8_t request, unsigned char* buffer, uint16_t length);
    static uint8_t getRequestTypeInClass() { return 0xA0; }
    static uint8_t getRequestTypeOutClass() { return 0x20; }

    // "cUsbDevice (label) : text" for a library result code; empty for 0.
    static std::string getRC(const std::string& label, int code);
    // Logs "USB : " and the text of getRC as an error; 0 logs nothing.
    void printRC(const std::string& label, int code);
    void printRC(int code);

    // Display names, under which the user picks a device, and their parsing: only the
    // exact names these functions make are accepted ("PeakCAN-USB_3", not "_03" or "_#3").
    static std::string getPeakCanUsbDeviceName(uint32_t index);
    static bool getPeakCanUsbDeviceNumber(const std::string& name, uint32_t& index);
    static std::string getTesmarTmcUsbDeviceName(uint32_t index);
    static std::string getTesmarTq512UsbDeviceName(uint32_t index);
    // The crate or power-supply name of the id; empty for other ids.
    static std::string getTesmarUsbDeviceName(const cUsbDeviceId& id);
    // Vendor 0x3B72 with product 0x0012 (crate) or 0x0010 (power supply) and the index;
    // false (product 0, index 0xFFFFFFFF) for a name of neither kind.
    static bool getTesmarTmcUsbDeviceNumber(const std::string& name, cUsbDeviceId& id);

    bool checkIsOpen() const { return handle != nullptr; }
    uint32_t getInterfaceNumber() const { return interfaceNumber; }
    bool checkKernelDriverDetached() const { return kernelDriverDetached; }
    uint32_t getInterruptEndPoint() const { return interruptEndPoint; }
    uint32_t getBulkOutEndPoint() const { return bulkOutEndPoint; }
    uint32_t getBulkInEndPoint() const { return bulkInEndPoint; }
    cQvLogger& getLogger() { return logger; }
    cUsbDeviceScan& getScan() { return scanner; }

protected:
    // One bulk transfer on the endpoint address without logging; the library's result
    // (LIBUSB_ERROR_NO_DEVICE, -4, when no device is open).
    int bulkTransfer(unsigned endpointAddress, unsigned char* buffer, int length, int& transferred);

    cUsbDeviceScan scanner;
    cQvLogger logger;
    libusb_device_handle* handle = nullptr;
    uint32_t interfaceNumber = kNone;
    bool kernelDriverDetached = false;
    uint32_t interruptEndPoint = kNone;
    uint32_t bulkOutEndPoint = kNone;
    uint32_t bulkInEndPoint = kNone;

public:
    // Limit of every transfer in milliseconds; 0 waits without limit. Set by the owner.
    uint32_t transferTimeoutMilliseconds = 0;

private:
    bool bulkData(unsigned endpointAddress, unsigned char* buffer, int length, int& transferred,
                  const char* label);
    bool controlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                         unsigned char* data, uint16_t length, int& transferred,
                         const std::string& label);
    // Resets the device and detaches an active kernel driver from the interface.
    void resetAndDetach(uint32_t interfaceNumber);
};

}  // namespace qv3
