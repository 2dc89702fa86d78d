// The USB library loaded at run time: function resolution, context, device search and
// the endpoint look-up.
#include "control/transports/usb_device_scan.h"

#include <dlfcn.h>
#include <libusb.h>

#include <mutex>
#include <type_traits>

namespace qv3
{

// The table's signatures must be the library's own (the header is read, never linked).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
static_assert(std::is_same_v<usbLibrary::initFunction, decltype(&libusb_init)>);
static_assert(std::is_same_v<usbLibrary::setDebugFunction, decltype(&libusb_set_debug)>);
#pragma GCC diagnostic pop
static_assert(std::is_same_v<usbLibrary::getDeviceDescriptorFunction,
                             decltype(&libusb_get_device_descriptor)>);
static_assert(std::is_same_v<usbLibrary::getConfigDescriptorFunction,
                             decltype(&libusb_get_config_descriptor)>);
static_assert(std::is_same_v<usbLibrary::getDeviceListFunction, decltype(&libusb_get_device_list)>);
static_assert(
    std::is_same_v<usbLibrary::freeDeviceListFunction, decltype(&libusb_free_device_list)>);
static_assert(
    std::is_same_v<usbLibrary::releaseInterfaceFunction, decltype(&libusb_release_interface)>);
static_assert(
    std::is_same_v<usbLibrary::attachKernelDriverFunction, decltype(&libusb_attach_kernel_driver)>);
static_assert(std::is_same_v<usbLibrary::closeFunction, decltype(&libusb_close)>);
static_assert(std::is_same_v<usbLibrary::openFunction, decltype(&libusb_open)>);
static_assert(std::is_same_v<usbLibrary::resetDeviceFunction, decltype(&libusb_reset_device)>);
static_assert(
    std::is_same_v<usbLibrary::getConfigurationFunction, decltype(&libusb_get_configuration)>);
static_assert(
    std::is_same_v<usbLibrary::setConfigurationFunction, decltype(&libusb_set_configuration)>);
static_assert(
    std::is_same_v<usbLibrary::kernelDriverActiveFunction, decltype(&libusb_kernel_driver_active)>);
static_assert(
    std::is_same_v<usbLibrary::detachKernelDriverFunction, decltype(&libusb_detach_kernel_driver)>);
static_assert(
    std::is_same_v<usbLibrary::claimInterfaceFunction, decltype(&libusb_claim_interface)>);
static_assert(std::is_same_v<usbLibrary::bulkTransferFunction, decltype(&libusb_bulk_transfer)>);
static_assert(
    std::is_same_v<usbLibrary::controlTransferFunction, decltype(&libusb_control_transfer)>);
static_assert(std::is_same_v<usbLibrary::exitFunction, decltype(&libusb_exit)>);
static_assert(std::is_same_v<usbLibrary::strerrorFunction, decltype(&libusb_strerror)>);
static_assert(std::is_same_v<usbLibrary::openDeviceWithVidPidFunction,
                             decltype(&libusb_open_device_with_vid_pid)>);
static_assert(std::is_same_v<usbLibrary::freeConfigDescriptorFunction,
                             decltype(&libusb_free_config_descriptor)>);

namespace
{

std::mutex& libraryFileNameMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& libraryFileName()
{
    static std::string name = cUsbDeviceScan::kLibraryFileName;
    return name;
}

template <class T>
bool resolve(const cQvPlugin& library, const char* name, T& function)
{
    function = reinterpret_cast<T>(library.getSymbol(name));
    return function != nullptr;
}

}  // namespace

void cUsbDeviceScan::setLibraryFileName(const std::string& fileName)
{
    std::lock_guard lock(libraryFileNameMutex());
    libraryFileName() = fileName.empty() ? std::string(kLibraryFileName) : fileName;
}

std::string cUsbDeviceScan::getLibraryFileName()
{
    std::lock_guard lock(libraryFileNameMutex());
    return libraryFileName();
}

cUsbDeviceScan::~cUsbDeviceScan()
{
    if (context != nullptr && libusbExit != nullptr)
        libusbExit(context);
    context = nullptr;
}

bool cUsbDeviceScan::resolveFunctions()
{
    // Every name is looked up, so a library lacking one leaves no stale pointer behind.
    bool all = true;
    all &= resolve(library, "libusb_init", libusbInit);
    all &= resolve(library, "libusb_set_debug", libusbSetDebug);
    all &= resolve(library, "libusb_get_device_descriptor", libusbGetDeviceDescriptor);
    all &= resolve(library, "libusb_get_config_descriptor", libusbGetConfigDescriptor);
    all &= resolve(library, "libusb_get_device_list", libusbGetDeviceList);
    all &= resolve(library, "libusb_free_device_list", libusbFreeDeviceList);
    all &= resolve(library, "libusb_release_interface", libusbReleaseInterface);
    all &= resolve(library, "libusb_attach_kernel_driver", libusbAttachKernelDriver);
    all &= resolve(library, "libusb_close", libusbClose);
    all &= resolve(library, "libusb_open", libusbOpen);
    all &= resolve(library, "libusb_reset_device", libusbResetDevice);
    all &= resolve(library, "libusb_get_configuration", libusbGetConfiguration);
    all &= resolve(library, "libusb_set_configuration", libusbSetConfiguration);
    all &= resolve(library, "libusb_kernel_driver_active", libusbKernelDriverActive);
    all &= resolve(library, "libusb_detach_kernel_driver", libusbDetachKernelDriver);
    all &= resolve(library, "libusb_claim_interface", libusbClaimInterface);
    all &= resolve(library, "libusb_bulk_transfer", libusbBulkTransfer);
    all &= resolve(library, "libusb_control_transfer", libusbControlTransfer);
    all &= resolve(library, "libusb_exit", libusbExit);
    all &= resolve(library, "libusb_strerror", libusbStrerror);
    all &= resolve(library, "libusb_open_device_with_vid_pid", libusbOpenDeviceWithVidPid);
    resolve(library, "libusb_free_config_descriptor", libusbFreeConfigDescriptor);
    return all;
}

bool cUsbDeviceScan::init()
{
    if (context != nullptr)
        return true;
    if (!library.loadSystemLibrary(getLibraryFileName(), RTLD_LAZY))
        return false;
    if (!resolveFunctions())
        return false;
    libusb_context* created = nullptr;
    if (libusbInit(&created) < 0)
        return false;
    context = created;
    libusbSetDebug(context, 3);
    return true;
}

int cUsbDeviceScan::findDevice(uint16_t vendor, int product, std::vector<cUsbDeviceId>& list)
{
    if (!init())
        return 0;
    libusb_device** devices = nullptr;
    if (libusbGetDeviceList(context, &devices) < 0 || devices == nullptr)
        return 0;
    int count = 0;
    for (libusb_device** device = devices; *device != nullptr; ++device) {
        libusb_device_descriptor descriptor{};
        if (libusbGetDeviceDescriptor(*device, &descriptor) < 0)
            continue;
        if (descriptor.idVendor != vendor)
            continue;
        if (product >= 0 && descriptor.idProduct != product)
            continue;
        list.emplace_back(vendor, descriptor.idProduct, static_cast<uint32_t>(count));
        ++count;
    }
    libusbFreeDeviceList(devices, 1);
    return count;
}

int cUsbDeviceScan::findDevices(std::vector<cUsbDeviceId>& list, bool emptyFirst,
                                std::initializer_list<std::pair<uint16_t, int>> ids)
{
    if (emptyFirst)
        list.clear();
    int found = 0;
    for (const auto& [vendor, product] : ids)
        found += findDevice(vendor, product, list);
    return found;
}

int cUsbDeviceScan::findCdcAsmSerial(std::vector<cUsbDeviceId>& list)
{
    findDevices(list, true, {{0x16C0, 0x0483}, {0x16D0, 0x087E}});
    return static_cast<int>(list.size());
}

int cUsbDeviceScan::findFT323H(std::vector<cUsbDeviceId>& list)
{
    findDevices(list, true, {{0x0403, 0x6014}});
    return static_cast<int>(list.size());
}

int cUsbDeviceScan::findYoctoPuce(std::vector<cUsbDeviceId>& list)
{
    findDevices(list, true, {{0x24E0, -1}});
    return static_cast<int>(list.size());
}

int cUsbDeviceScan::findTesmarUsb(std::vector<cUsbDeviceId>& list)
{
    findDevices(
        list, true,
        {{kTesmarVendorId, kTesmarCrateProductId}, {kTesmarVendorId, kTesmarPowerSupplyProductId}});
    return static_cast<int>(list.size());
}

int cUsbDeviceScan::findPL2303(std::vector<cUsbDeviceId>& list)
{
    return findDevices(list, true, {{0x067B, 0x2303}});
}

int cUsbDeviceScan::findAtTinySerial(std::vector<cUsbDeviceId>& list)
{
    return findDevices(list, true, {{0x16C0, 0x05DF}});
}

int cUsbDeviceScan::findPeakCanUsb(std::vector<cUsbDeviceId>& list)
{
    return findDevices(list, false, {{kPeakVendorId, kPeakCanUsbProductId}});
}

int cUsbDeviceScan::findPeakCanUsb()
{
    std::vector<cUsbDeviceId> list;
    return findPeakCanUsb(list);
}

int cUsbDeviceScan::findXScope()
{
    std::vector<cUsbDeviceId> list;
    return findDevices(list, false, {{0x16D0, 0x06F9}});
}

void cUsbDeviceScan::findEndPoints(libusb_device* device, uint32_t& interrupt, uint32_t& bulkOut,
                                   uint32_t& bulkIn)
{
    interrupt = 0xFFFFFFFF;
    bulkOut = 0xFFFFFFFF;
    bulkIn = 0xFFFFFFFF;
    if (device == nullptr || libusbGetDeviceDescriptor == nullptr)
        return;
    libusb_device_descriptor descriptor{};
    if (libusbGetDeviceDescriptor(device, &descriptor) < 0)
        return;
    libusb_config_descriptor* configuration = nullptr;
    if (libusbGetConfigDescriptor(device, 0, &configuration) < 0 || configuration == nullptr)
        return;
    for (unsigned i = 0; i < configuration->bNumInterfaces; ++i) {
        const libusb_interface& interface = configuration->interface[i];
        for (int a = 0; a < interface.num_altsetting; ++a) {
            const libusb_interface_descriptor& setting = interface.altsetting[a];
            for (unsigned e = 0; e < setting.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
                const unsigned transferType = endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
                if (transferType == LIBUSB_TRANSFER_TYPE_BULK) {
                    if (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN)
                        bulkIn = endpoint.bEndpointAddress;
                    else
                        bulkOut = endpoint.bEndpointAddress;
                } else if (transferType == LIBUSB_TRANSFER_TYPE_INTERRUPT) {
                    interrupt = endpoint.bEndpointAddress;
                }
            }
        }
    }
    if (libusbFreeConfigDescriptor != nullptr)
        libusbFreeConfigDescriptor(configuration);
}

bool cUsbDeviceScan::scan()
{
    if (!init())
        return false;
    libusb_device** devices = nullptr;
    if (libusbGetDeviceList(context, &devices) < 0 || devices == nullptr)
        return false;
    libusbFreeDeviceList(devices, 1);
    return true;
}

void cUsbDeviceScan::print(libusb_device*, int) {}

}  // namespace qv3
