// One USB device over the run-time loaded library: opening, closing, transfers,
// result texts and display names.
#include "control/transports/usb_device.h"

#include "base/text/qv_string.h"

#include <libusb.h>

#include <cstring>
#include <sstream>

namespace qv3
{

namespace
{

std::string toHex(unsigned value)
{
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

const char* const kPeakCanUsbPrefix = "PeakCAN-USB_";
const char* const kTesmarTmcUsbPrefix = "Tesmar_TMC_USB_";
const char* const kTesmarTq5xxUsbPrefix = "Tesmar_TQ5xx_USB_";

// The number behind the last "_" of a display name.
bool numberBehindLastUnderscore(const std::string& name, int& number)
{
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos)
        return false;
    return cQvString(name.substr(underscore + 1)).toInt(number);
}

}  // namespace

cUsbDevice::~cUsbDevice()
{
    closeDevice();
}

bool cUsbDevice::openDeviceHandle(uint16_t vendor, uint16_t product, uint32_t index,
                                  bool lookUpEndPoints)
{
    if (!scanner.init())
        return false;
    closeDevice();
    libusb_device** devices = nullptr;
    if (scanner.libusbGetDeviceList(scanner.context, &devices) < 0 || devices == nullptr)
        return false;
    uint32_t matches = 0;
    for (libusb_device** device = devices; *device != nullptr; ++device) {
        libusb_device_descriptor descriptor{};
        if (scanner.libusbGetDeviceDescriptor(*device, &descriptor) < 0)
            continue;
        if (descriptor.idVendor != vendor || descriptor.idProduct != product)
            continue;
        if (matches++ != index)
            continue;
        logger.infoMsg("USB: opening connection.");
        libusb_device_handle* opened = nullptr;
        const int code = scanner.libusbOpen(*device, &opened);
        printRC("libusb_open", code);
        if (code == 0)
            handle = opened;
        if (handle != nullptr && lookUpEndPoints)
            scanner.findEndPoints(*device, interruptEndPoint, bulkOutEndPoint, bulkInEndPoint);
        scanner.libusbFreeDeviceList(devices, 1);
        return handle != nullptr;
    }
    logger.errorMsg("The device " + toHex(vendor) + ", " + toHex(product) + " number " +
                    std::to_string(index) + " wasn't found.");
    scanner.libusbFreeDeviceList(devices, 1);
    return false;
}

bool cUsbDevice::openDeviceHandle(const cUsbDeviceId& id, bool lookUpEndPoints)
{
    return openDeviceHandle(id.vendorId, id.productId, id.index, lookUpEndPoints);
}

void cUsbDevice::resetAndDetach(uint32_t interfaceNumberToFree)
{
    logger.infoMsg("USB: resetting connection.");
    printRC("libusb_reset_device", scanner.libusbResetDevice(handle));
    const int interfaceArgument = static_cast<int>(interfaceNumberToFree);
    if (scanner.libusbKernelDriverActive(handle, interfaceArgument) == 1) {
        const int code = scanner.libusbDetachKernelDriver(handle, interfaceArgument);
        if (code == 0)
            kernelDriverDetached = true;
        printRC("libusb_detach_kernel_driver", code);
    }
}

bool cUsbDevice::openDevice(uint16_t vendor, uint16_t product, uint32_t index,
                            uint32_t interfaceToClaim, int configuration, bool lookUpEndPoints)
{
    if (!openDeviceHandle(vendor, product, index, lookUpEndPoints))
        return false;
    logger.infoMsg("USB: resetting connection.");
    printRC("libusb_reset_device", scanner.libusbResetDevice(handle));
    int current = 0;
    printRC("libusb_get_configuration", scanner.libusbGetConfiguration(handle, &current));
    const int interfaceArgument = static_cast<int>(interfaceToClaim);
    if (scanner.libusbKernelDriverActive(handle, interfaceArgument) == 1) {
        const int code = scanner.libusbDetachKernelDriver(handle, interfaceArgument);
        if (code == 0)
            kernelDriverDetached = true;
        printRC("libusb_detach_kernel_driver", code);
    }
    // Set also when it is the current one; a refusal does not stop the opening.
    printRC("libusb_set_configuration", scanner.libusbSetConfiguration(handle, configuration));
    logger.infoMsg("USB: claiming interface.");
    const int code = scanner.libusbClaimInterface(handle, interfaceArgument);
    if (code == 0)
        interfaceNumber = interfaceToClaim;
    printRC("libusb_claim_interface", code);
    return code == 0;
}

bool cUsbDevice::openDevice(const cUsbDeviceId& id, uint32_t interfaceToClaim, int configuration,
                            bool lookUpEndPoints)
{
    return openDevice(id.vendorId, id.productId, id.index, interfaceToClaim, configuration,
                      lookUpEndPoints);
}

bool cUsbDevice::openPeakCanUsb(uint32_t index, uint32_t interfaceToClaim, int configuration)
{
    return openDevice(cUsbDeviceScan::kPeakVendorId, cUsbDeviceScan::kPeakCanUsbProductId, index,
                      interfaceToClaim, configuration, false);
}

bool cUsbDevice::openFirstDevice(uint16_t vendor, uint16_t product, uint32_t interfaceToClaim,
                                 int configuration)
{
    if (!scanner.init())
        return false;
    closeDevice();
    handle = scanner.libusbOpenDeviceWithVidPid(scanner.context, vendor, product);
    if (handle == nullptr)
        return false;
    printRC("libusb_set_configuration", scanner.libusbSetConfiguration(handle, configuration));
    logger.infoMsg("USB: claiming interface.");
    const int code = scanner.libusbClaimInterface(handle, static_cast<int>(interfaceToClaim));
    if (code == 0)
        interfaceNumber = interfaceToClaim;
    printRC("libusb_claim_interface", code);
    return code == 0;
}

bool cUsbDevice::openFirstDevice(const cUsbDeviceId& id, uint32_t interfaceToClaim,
                                 int configuration)
{
    return openFirstDevice(id.vendorId, id.productId, interfaceToClaim, configuration);
}

bool cUsbDevice::detachDevice(const cUsbDeviceId& id, uint32_t interfaceToFree)
{
    if (!openDeviceHandle(id, false))
        return false;
    resetAndDetach(interfaceToFree);
    return true;
}

void cUsbDevice::closeDevice()
{
    if (handle != nullptr) {
        if (interfaceNumber <= 999) {
            logger.noclMsg("USB: releasing interface.");
            scanner.libusbReleaseInterface(handle, static_cast<int>(interfaceNumber));
            if (kernelDriverDetached) {
                logger.noclMsg("USB: attaching kernel dirver.");
                scanner.libusbAttachKernelDriver(handle, static_cast<int>(interfaceNumber));
            }
        }
        logger.infoMsg("USB: closing connection.");
        scanner.libusbClose(handle);
    }
    handle = nullptr;
    interfaceNumber = kNone;
    kernelDriverDetached = false;
    interruptEndPoint = kNone;
    bulkOutEndPoint = kNone;
    bulkInEndPoint = kNone;
}

int cUsbDevice::bulkTransfer(unsigned endpointAddress, unsigned char* buffer, int length,
                             int& transferred)
{
    transferred = 0;
    if (handle == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;
    int moved = 0;
    const int code =
        scanner.libusbBulkTransfer(handle, static_cast<unsigned char>(endpointAddress), buffer,
                                   length, &moved, transferTimeoutMilliseconds);
    transferred = moved;
    return code;
}

bool cUsbDevice::bulkData(unsigned endpointAddress, unsigned char* buffer, int length,
                          int& transferred, const char* label)
{
    transferred = 0;
    if (handle == nullptr)
        return false;
    const int code = bulkTransfer(endpointAddress, buffer, length, transferred);
    if (code < 0) {
        printRC(label, code);
        return false;
    }
    return true;
}

bool cUsbDevice::readData(unsigned endpoint, unsigned char* buffer, int length, int& transferred)
{
    return bulkData(endpoint | LIBUSB_ENDPOINT_IN, buffer, length, transferred,
                    "libusb_bulk_transfer (read)");
}

bool cUsbDevice::readData(unsigned endpoint, unsigned char* buffer, int length)
{
    int transferred = 0;
    return readData(endpoint, buffer, length, transferred);
}

bool cUsbDevice::writeData(unsigned endpoint, const unsigned char* buffer, int length,
                           int& transferred)
{
    // The library does not write into an OUT transfer's buffer.
    return bulkData(endpoint, const_cast<unsigned char*>(buffer), length, transferred,
                    "libusb_bulk_transfer (write)");
}

bool cUsbDevice::writeData(unsigned endpoint, const unsigned char* buffer, int length)
{
    int transferred = 0;
    return writeData(endpoint, buffer, length, transferred);
}

bool cUsbDevice::writeAllData(unsigned endpoint, const unsigned char* buffer, int length,
                              int& transferred)
{
    transferred = 0;
    if (length <= 0)
        return true;
    while (transferred < length) {
        int moved = 0;
        const bool written = writeData(endpoint, buffer + transferred, length - transferred, moved);
        transferred += moved;
        if (!written)
            return false;
        // A transfer that moves nothing without an error would repeat for ever.
        if (moved <= 0)
            return false;
    }
    return true;
}

bool cUsbDevice::controlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                 uint16_t index, unsigned char* data, uint16_t length,
                                 int& transferred, const std::string& label)
{
    transferred = 0;
    if (handle == nullptr)
        return false;
    const int code = scanner.libusbControlTransfer(handle, requestType, request, value, index, data,
                                                   length, transferTimeoutMilliseconds);
    if (code < 0) {
        printRC(label, code);
        return false;
    }
    transferred = code;
    return true;
}

bool cUsbDevice::writeControlDataFull(uint8_t requestType, uint8_t request, uint16_t value,
                                      uint16_t index, const unsigned char* data, uint16_t length,
                                      int& transferred)
{
    return controlTransfer(requestType, request, value, index, const_cast<unsigned char*>(data),
                           length, transferred,
                           "libusb_control_transfer (write) request == " + toHex(request));
}

bool cUsbDevice::writeControlDataVendor(uint8_t request, uint16_t value, uint16_t index,
                                        const unsigned char* data, uint16_t length,
                                        int& transferred)
{
    return writeControlDataFull(kRequestTypeVendorOut, request, value, index, data, length,
                                transferred);
}

bool cUsbDevice::writeControlDataWithRequestType(uint8_t requestType, uint8_t request,
                                                 const unsigned char* data, uint16_t length,
                                                 int& transferred)
{
    if (length <= 2) {
        uint16_t value = 0;
        if (length >= 1)
            value = data[0];
        if (length == 2)
            value |= static_cast<uint16_t>(data[1] << 8);
        return writeControlDataFull(requestType, request, value, 0, nullptr, 0, transferred);
    }
    return writeControlDataFull(requestType, request, 0, 0, data, length, transferred);
}

bool cUsbDevice::writeControlData(uint8_t request, const unsigned char* data, uint16_t length,
                                  int& transferred)
{
    return writeControlDataWithRequestType(kRequestTypeVendorOut, request, data, length,
                                           transferred);
}

bool cUsbDevice::writeControlData(uint8_t request, const unsigned char* data, uint16_t length)
{
    int transferred = 0;
    return writeControlData(request, data, length, transferred);
}

bool cUsbDevice::writeControlDataWithValueAndIndex(uint8_t request, uint16_t value, uint16_t index,
                                                   int& transferred)
{
    return writeControlDataFull(kRequestTypeVendorOut, request, value, index, nullptr, 0,
                                transferred);
}

bool cUsbDevice::readControlDataFull(uint8_t requestType, uint8_t request, uint16_t value,
                                     uint16_t index, unsigned char* buffer, uint16_t length,
                                     int& transferred)
{
    transferred = 0;
    if (handle == nullptr)
        return false;
    if (buffer != nullptr && length > 0)
        std::memset(buffer, 0, length);
    return controlTransfer(requestType, request, value, index, buffer, length, transferred,
                           "libusb_control_transfer (read) request == 0x" + toHex(request));
}

bool cUsbDevice::readControlDataWithRequestType(uint8_t request, uint16_t value, uint16_t index,
                                                unsigned char* buffer, uint16_t length,
                                                int& transferred)
{
    return readControlDataFull(kRequestTypeVendorIn, request, value, index, buffer, length,
                               transferred);
}

bool cUsbDevice::readControlData(uint8_t request, uint16_t value, uint16_t index,
                                 unsigned char* buffer, uint16_t length, int& transferred)
{
    return readControlDataFull(kRequestTypeVendorIn, request, value, index, buffer, length,
                               transferred);
}

bool cUsbDevice::readControlData(uint8_t request, unsigned char* buffer, uint16_t length,
                                 int& transferred)
{
    return readControlDataFull(kRequestTypeVendorIn, request, 0, 0, buffer, length, transferred);
}

bool cUsbDevice::readControlData(uint8_t request, unsigned char* buffer, uint16_t length)
{
    int transferred = 0;
    return readControlData(request, buffer, length, transferred);
}

std::string cUsbDevice::getRC(const std::string& label, int code)
{
    if (code == 0)
        return {};
    const char* ending = nullptr;
    switch (code) {
    case LIBUSB_ERROR_IO:
        ending = ") : io error.";
        break;
    case LIBUSB_ERROR_ACCESS:
        ending = ") : the user has insufficient permissions.";
        break;
    case LIBUSB_ERROR_NO_DEVICE:
        ending = ") : the device has been disconnected.";
        break;
    case LIBUSB_ERROR_NOT_FOUND:
        ending = ") : the item does not exist.";
        break;
    case LIBUSB_ERROR_BUSY:
        ending = ") : interface is currently claimed.";
        break;
    case LIBUSB_ERROR_PIPE:
        ending = ") : pipe error.";
        break;
    case LIBUSB_ERROR_NO_MEM:
        ending = ") : memory allocation failure.";
        break;
    case LIBUSB_ERROR_NOT_SUPPORTED:
        ending = ") : operation not supported or unimplemented on this platform.";
        break;
    default:
        return "cUsbDevice (" + label + ") : error code " + std::to_string(code);
    }
    return "cUsbDevice (" + label + ending;
}

void cUsbDevice::printRC(const std::string& label, int code)
{
    if (code != 0)
        logger.errorMsg("USB : " + getRC(label, code));
}

void cUsbDevice::printRC(int code)
{
    printRC(std::string(), code);
}

std::string cUsbDevice::getPeakCanUsbDeviceName(uint32_t index)
{
    return kPeakCanUsbPrefix + std::to_string(index);
}

bool cUsbDevice::getPeakCanUsbDeviceNumber(const std::string& name, uint32_t& index)
{
    int number = 0;
    if (!numberBehindLastUnderscore(name, number) || number < 0)
        return false;
    if (getPeakCanUsbDeviceName(static_cast<uint32_t>(number)) != name)
        return false;
    index = static_cast<uint32_t>(number);
    return true;
}

std::string cUsbDevice::getTesmarTmcUsbDeviceName(uint32_t index)
{
    return kTesmarTmcUsbPrefix + std::to_string(index);
}

std::string cUsbDevice::getTesmarTq512UsbDeviceName(uint32_t index)
{
    return kTesmarTq5xxUsbPrefix + std::to_string(index);
}

std::string cUsbDevice::getTesmarUsbDeviceName(const cUsbDeviceId& id)
{
    if (id.vendorId != cUsbDeviceScan::kTesmarVendorId)
        return {};
    if (id.productId == cUsbDeviceScan::kTesmarCrateProductId)
        return getTesmarTmcUsbDeviceName(id.index);
    if (id.productId == cUsbDeviceScan::kTesmarPowerSupplyProductId)
        return getTesmarTq512UsbDeviceName(id.index);
    return {};
}

bool cUsbDevice::getTesmarTmcUsbDeviceNumber(const std::string& name, cUsbDeviceId& id)
{
    id = cUsbDeviceId(cUsbDeviceScan::kTesmarVendorId, 0, kNone);
    int number = 0;
    if (!numberBehindLastUnderscore(name, number) || number < 0)
        return false;
    const uint32_t index = static_cast<uint32_t>(number);
    if (getTesmarTmcUsbDeviceName(index) == name) {
        id.productId = cUsbDeviceScan::kTesmarCrateProductId;
        id.index = index;
        return true;
    }
    if (getTesmarTq512UsbDeviceName(index) == name) {
        id.productId = cUsbDeviceScan::kTesmarPowerSupplyProductId;
        id.index = index;
        return true;
    }
    return false;
}

}  // namespace qv3
