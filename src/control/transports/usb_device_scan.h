// cUsbDeviceScan: loads the USB library at run time, resolves its functions, holds one
// library context and finds attached devices by their ids; device layer, USB access.
#pragma once

#include "base/system/qv_plugin.h"
#include "control/transports/usb_device_id.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// The library's opaque types and descriptor records; their layouts are read only where
// the library's header is included (the USB sources), never by users of this header.
struct libusb_context;
struct libusb_device;
struct libusb_device_handle;
struct libusb_device_descriptor;
struct libusb_config_descriptor;

namespace qv3
{

// The signatures of the library functions the system calls (checked against the
// library's header where it is compiled).
namespace usbLibrary
{
using initFunction = int (*)(libusb_context**);
using setDebugFunction = void (*)(libusb_context*, int);
using getDeviceDescriptorFunction = int (*)(libusb_device*, libusb_device_descriptor*);
using getConfigDescriptorFunction = int (*)(libusb_device*, uint8_t, libusb_config_descriptor**);
using getDeviceListFunction = ssize_t (*)(libusb_context*, libusb_device***);
using freeDeviceListFunction = void (*)(libusb_device**, int);
using releaseInterfaceFunction = int (*)(libusb_device_handle*, int);
using attachKernelDriverFunction = int (*)(libusb_device_handle*, int);
using closeFunction = void (*)(libusb_device_handle*);
using openFunction = int (*)(libusb_device*, libusb_device_handle**);
using resetDeviceFunction = int (*)(libusb_device_handle*);
using getConfigurationFunction = int (*)(libusb_device_handle*, int*);
using setConfigurationFunction = int (*)(libusb_device_handle*, int);
using kernelDriverActiveFunction = int (*)(libusb_device_handle*, int);
using detachKernelDriverFunction = int (*)(libusb_device_handle*, int);
using claimInterfaceFunction = int (*)(libusb_device_handle*, int);
using bulkTransferFunction = int (*)(libusb_device_handle*, unsigned char, unsigned char*, int,
                                     int*, unsigned int);
using controlTransferFunction = int (*)(libusb_device_handle*, uint8_t, uint8_t, uint16_t, uint16_t,
                                        unsigned char*, uint16_t, unsigned int);
using exitFunction = void (*)(libusb_context*);
using strerrorFunction = const char* (*)(int);
using openDeviceWithVidPidFunction = libusb_device_handle* (*)(libusb_context*, uint16_t, uint16_t);
using freeConfigDescriptorFunction = void (*)(libusb_config_descriptor*);
}  // namespace usbLibrary

// Without the library, or with one that lacks a required function, every finder gives 0
// and init gives false; nothing is logged. No locking inside: an object is used by one
// thread at a time. Destruction ends the context and then unloads the library.
class cUsbDeviceScan
{
public:
    // The file the loader looks up along its search path.
    static constexpr const char* kLibraryFileName = "libusb-1.0.so.0";
    // Vendor and product ids of the devices the finders look for.
    static constexpr uint16_t kPeakVendorId = 0x0C72;
    static constexpr uint16_t kPeakCanUsbProductId = 0x000C;
    static constexpr uint16_t kTesmarVendorId = 0x3B72;
    static constexpr uint16_t kTesmarCrateProductId = 0x0012;
    static constexpr uint16_t kTesmarPowerSupplyProductId = 0x0010;

    // Replaces the file name (a full path is taken as it is) for every scan object created
    // or initialised afterwards; an empty text restores kLibraryFileName. Tests hand the
    // path of a library of their own. Any thread.
    static void setLibraryFileName(const std::string& fileName);
    static std::string getLibraryFileName();

    cUsbDeviceScan() = default;
    ~cUsbDeviceScan();
    cUsbDeviceScan(const cUsbDeviceScan&) = delete;
    cUsbDeviceScan& operator=(const cUsbDeviceScan&) = delete;

    // Loads the library, resolves its functions and creates the context (message level 3);
    // true at once when a context exists. False when the library cannot be loaded, lacks
    // one of the 21 required functions, or refuses the context; a later call tries again.
    bool init();
    // Appends an id for every attached device with the vendor id and, unless `product` is
    // negative, the product id; the indexes count from 0 within this call. Returns how
    // many were appended; 0 without the library or when the list cannot be read.
    int findDevice(uint16_t vendor, int product, std::vector<cUsbDeviceId>& list);

    // Finders of fixed ids. Those that take a list empty it first, except
    // findPeakCanUsb(list), which appends; the index restarts at 0 for each id pair.
    int findCdcAsmSerial(std::vector<cUsbDeviceId>& list);
    int findFT323H(std::vector<cUsbDeviceId>& list);
    int findYoctoPuce(std::vector<cUsbDeviceId>& list);
    // Crates first, then the power supplies.
    int findTesmarUsb(std::vector<cUsbDeviceId>& list);
    int findPL2303(std::vector<cUsbDeviceId>& list);
    int findAtTinySerial(std::vector<cUsbDeviceId>& list);
    int findPeakCanUsb(std::vector<cUsbDeviceId>& list);
    int findPeakCanUsb();
    int findXScope();

    // The addresses of the last bulk IN, bulk OUT and interrupt endpoints of the device's
    // first configuration, each 0xFFFFFFFF when absent or when the descriptors cannot be
    // read.
    void findEndPoints(libusb_device* device, uint32_t& interrupt, uint32_t& bulkOut,
                       uint32_t& bulkIn);
    // init, then lists the attached devices once; true when both worked.
    bool scan();
    // Does nothing.
    void print(libusb_device* device, int level);

    cQvPlugin library;
    libusb_context* context = nullptr;
    // Resolved in this order; all but the last are required.
    usbLibrary::initFunction libusbInit = nullptr;
    usbLibrary::setDebugFunction libusbSetDebug = nullptr;
    usbLibrary::getDeviceDescriptorFunction libusbGetDeviceDescriptor = nullptr;
    usbLibrary::getConfigDescriptorFunction libusbGetConfigDescriptor = nullptr;
    usbLibrary::getDeviceListFunction libusbGetDeviceList = nullptr;
    usbLibrary::freeDeviceListFunction libusbFreeDeviceList = nullptr;
    usbLibrary::releaseInterfaceFunction libusbReleaseInterface = nullptr;
    usbLibrary::attachKernelDriverFunction libusbAttachKernelDriver = nullptr;
    usbLibrary::closeFunction libusbClose = nullptr;
    usbLibrary::openFunction libusbOpen = nullptr;
    usbLibrary::resetDeviceFunction libusbResetDevice = nullptr;
    usbLibrary::getConfigurationFunction libusbGetConfiguration = nullptr;
    usbLibrary::setConfigurationFunction libusbSetConfiguration = nullptr;
    usbLibrary::kernelDriverActiveFunction libusbKernelDriverActive = nullptr;
    usbLibrary::detachKernelDriverFunction libusbDetachKernelDriver = nullptr;
    usbLibrary::claimInterfaceFunction libusbClaimInterface = nullptr;
    usbLibrary::bulkTransferFunction libusbBulkTransfer = nullptr;
    usbLibrary::controlTransferFunction libusbControlTransfer = nullptr;
    usbLibrary::exitFunction libusbExit = nullptr;
    usbLibrary::strerrorFunction libusbStrerror = nullptr;
    usbLibrary::openDeviceWithVidPidFunction libusbOpenDeviceWithVidPid = nullptr;
    // Optional: releases the descriptor of the endpoint look-up when the library has it.
    usbLibrary::freeConfigDescriptorFunction libusbFreeConfigDescriptor = nullptr;

private:
    bool resolveFunctions();
    // The finders' common form: optionally empties the list, then searches each pair.
    int findDevices(std::vector<cUsbDeviceId>& list, bool emptyFirst,
                    std::initializer_list<std::pair<uint16_t, int>> ids);
};

}  // namespace qv3
