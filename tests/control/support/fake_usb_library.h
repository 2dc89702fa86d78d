// Test tool: loads the fake USB library built by the suite, points the USB access
// layer's library file name at it and gives the tests its scripted state.
#pragma once

#include "base/system/qv_plugin.h"
#include "fake_usb/fake_usb_state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest
{

// While an object lives, every USB scan object loads the fake at `path` (by default the
// complete fake); the state starts empty. Destruction points the layer at a file that
// does not exist, so no later test reaches the machine's own library.
class cFakeUsbLibrary
{
public:
    static constexpr uint16_t kPeakVendor = 0x0C72;
    static constexpr uint16_t kPeakProduct = 0x000C;
    static constexpr uint16_t kTesmarVendor = 0x3B72;
    static constexpr uint16_t kCrateProduct = 0x0012;
    static constexpr uint16_t kSupplyProduct = 0x0010;
    static const char* const kMissingLibraryPath;

    explicit cFakeUsbLibrary(const std::string& path = defaultPath());
    ~cFakeUsbLibrary();
    cFakeUsbLibrary(const cFakeUsbLibrary&) = delete;
    cFakeUsbLibrary& operator=(const cFakeUsbLibrary&) = delete;

    static std::string defaultPath();
    bool checkIsLoaded() const { return state != nullptr; }

    // Attached in this order: a PEAK adapter, a crate, a second PEAK adapter, a power
    // supply. The adapters have bulk endpoints 0x01, 0x81, 0x02, 0x82 and an interrupt
    // endpoint 0x83 on interface 0; crate and supply bulk endpoints 0x01 and 0x81.
    void attachStandardDevices();
    void attach(uint16_t vendor, uint16_t product);

    // Bytes queued for bulk IN transfers on an endpoint address.
    void queueIn(unsigned endpoint, std::vector<unsigned char> bytes, int result = 0);
    // An empty IN queue waits up to the transfer's time-out (for reading threads); off
    // wakes every waiting transfer.
    void setInWaitsForTimeout(bool wait);
    // The bulk OUT data written to an endpoint address, one entry per transfer.
    std::vector<std::vector<unsigned char>> written(unsigned endpoint);
    std::vector<fakeUsb::cTransfer> transfers();
    std::vector<fakeUsb::cTransfer> controlTransfers();
    std::vector<std::string> calls();
    // The calls whose text starts with one of the prefixes.
    std::vector<std::string> calls(const std::vector<std::string>& prefixes);
    void clearLogs();

    // Direct access; take state->mutex while a transfer may run in another thread.
    fakeUsb::cState* state = nullptr;

private:
    qv3::cQvPlugin library;
};

}  // namespace qvtest
