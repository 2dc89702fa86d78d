// Test tool: the fake USB library behind the USB access layer.
#include "fake_usb_library.h"

#include "control/transports/usb_device_scan.h"

#include <dlfcn.h>

namespace qvtest
{

const char* const cFakeUsbLibrary::kMissingLibraryPath = "/nonexistent/qv-test/libusb-1.0.so.0";

std::string cFakeUsbLibrary::defaultPath()
{
    return QV_FAKE_USB_LIBRARY;
}

cFakeUsbLibrary::cFakeUsbLibrary(const std::string& path)
{
    if (library.load(path, RTLD_NOW | RTLD_LOCAL)) {
        using stateFunction = fakeUsb::cState* (*)();
        if (auto entry = reinterpret_cast<stateFunction>(library.getSymbol("qv_fake_usb_state")))
            state = entry();
    }
    if (state != nullptr) {
        std::lock_guard lock(state->mutex);
        state->clear();
    }
    qv3::cUsbDeviceScan::setLibraryFileName(path);
}

cFakeUsbLibrary::~cFakeUsbLibrary()
{
    qv3::cUsbDeviceScan::setLibraryFileName(kMissingLibraryPath);
}

void cFakeUsbLibrary::attach(uint16_t vendor, uint16_t product)
{
    fakeUsb::cDevice device;
    device.vendorId = vendor;
    device.productId = product;
    device.configuration = 1;
    if (vendor == kPeakVendor)
        device.interfaces = {{{0x01, 2}, {0x81, 2}, {0x02, 2}, {0x82, 2}, {0x83, 3}}};
    else
        device.interfaces = {{{0x01, 2}, {0x81, 2}}};
    std::lock_guard lock(state->mutex);
    state->devices.push_back(device);
}

void cFakeUsbLibrary::attachStandardDevices()
{
    attach(kPeakVendor, kPeakProduct);
    attach(kTesmarVendor, kCrateProduct);
    attach(kPeakVendor, kPeakProduct);
    attach(kTesmarVendor, kSupplyProduct);
}

void cFakeUsbLibrary::queueIn(unsigned endpoint, std::vector<unsigned char> bytes, int result)
{
    std::lock_guard lock(state->mutex);
    state->inQueues[endpoint].push_back(fakeUsb::cInPacket{std::move(bytes), result});
    state->inQueued.notify_all();
}

void cFakeUsbLibrary::setInWaitsForTimeout(bool wait)
{
    std::lock_guard lock(state->mutex);
    state->inWaitsForTimeout = wait;
    state->inQueued.notify_all();
}

std::vector<std::vector<unsigned char>> cFakeUsbLibrary::written(unsigned endpoint)
{
    std::lock_guard lock(state->mutex);
    return state->outQueues[endpoint];
}

std::vector<fakeUsb::cTransfer> cFakeUsbLibrary::transfers()
{
    std::lock_guard lock(state->mutex);
    return state->transfers;
}

std::vector<fakeUsb::cTransfer> cFakeUsbLibrary::controlTransfers()
{
    std::vector<fakeUsb::cTransfer> found;
    for (const fakeUsb::cTransfer& transfer : transfers())
        if (transfer.control)
            found.push_back(transfer);
    return found;
}

std::vector<std::string> cFakeUsbLibrary::calls()
{
    std::lock_guard lock(state->mutex);
    return state->calls;
}

std::vector<std::string> cFakeUsbLibrary::calls(const std::vector<std::string>& prefixes)
{
    std::vector<std::string> found;
    for (const std::string& call : calls())
        for (const std::string& prefix : prefixes)
            if (call.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(call);
                break;
            }
    return found;
}

void cFakeUsbLibrary::clearLogs()
{
    std::lock_guard lock(state->mutex);
    state->calls.clear();
    state->transfers.clear();
    state->outQueues.clear();
}

}  // namespace qvtest
