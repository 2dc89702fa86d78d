// USB access over the fake USB library: result texts, display names, finders, opening
// and closing sequences with their log texts, transfers, and a missing library.
#include "control/transports/usb_device.h"

#include "../support/fake_usb_library.h"
#include "usb_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace usb_device_test
{

namespace
{

using qv3::cUsbDevice;
using qv3::cUsbDeviceId;
using qv3::cUsbDeviceScan;
using qvtest::bytes;
using qvtest::cFakeUsbLibrary;
using qvtest::cRecordingLog;
using texts = std::vector<std::string>;

constexpr uint16_t kPeakVendor = cFakeUsbLibrary::kPeakVendor;
constexpr uint16_t kPeakProduct = cFakeUsbLibrary::kPeakProduct;
constexpr uint16_t kTesmarVendor = cFakeUsbLibrary::kTesmarVendor;

// A device object whose messages, level 7 included, go to a recording log.
struct cLoggedDevice
{
    cLoggedDevice()
    {
        device.getLogger().setMaxLevel(7);
        device.getLogger().setLoggerCallBack(&log);
    }
    cRecordingLog log;
    cUsbDevice device;
};

TEST(UsbDevice, ResultCodeTexts)
{
    const struct
    {
        int code;
        const char* text;
    } cases[] = {
        {-1, "cUsbDevice (L) : io error."},
        {-3, "cUsbDevice (L) : the user has insufficient permissions."},
        {-4, "cUsbDevice (L) : the device has been disconnected."},
        {-5, "cUsbDevice (L) : the item does not exist."},
        {-6, "cUsbDevice (L) : interface is currently claimed."},
        {-9, "cUsbDevice (L) : pipe error."},
        {-11, "cUsbDevice (L) : memory allocation failure."},
        {-12, "cUsbDevice (L) : operation not supported or unimplemented on this platform."},
        {-7, "cUsbDevice (L) : error code -7"},
        {-99, "cUsbDevice (L) : error code -99"},
        {1, "cUsbDevice (L) : error code 1"},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cUsbDevice::getRC("L", c.code), c.text) << c.code;

    cLoggedDevice logged;
    logged.device.printRC("libusb_open", -3);
    logged.device.printRC("libusb_open", 0);
    logged.device.printRC(-7);
    EXPECT_EQ(logged.log.take(),
              (texts{"3 USB : cUsbDevice (libusb_open) : the user has insufficient permissions.",
                     "3 USB : cUsbDevice () : error code -7"}));
}

// Only the exact names the layer makes are accepted.
TEST(UsbDevice, DisplayNamesAndTheirParsing)
{
    EXPECT_EQ(cUsbDevice::getPeakCanUsbDeviceName(0), "PeakCAN-USB_0");
    EXPECT_EQ(cUsbDevice::getTesmarTmcUsbDeviceName(12), "Tesmar_TMC_USB_12");
    EXPECT_EQ(cUsbDevice::getTesmarTq512UsbDeviceName(2), "Tesmar_TQ5xx_USB_2");
    EXPECT_EQ(cUsbDevice::getTesmarUsbDeviceName(cUsbDeviceId(kTesmarVendor, 0x0012, 1)),
              "Tesmar_TMC_USB_1");
    EXPECT_EQ(cUsbDevice::getTesmarUsbDeviceName(cUsbDeviceId(kTesmarVendor, 0x0010, 3)),
              "Tesmar_TQ5xx_USB_3");
    EXPECT_EQ(cUsbDevice::getTesmarUsbDeviceName(cUsbDeviceId(kTesmarVendor, 0x0011, 0)), "");
    EXPECT_EQ(cUsbDevice::getTesmarUsbDeviceName(cUsbDeviceId(kPeakVendor, 0x0012, 0)), "");

    const struct
    {
        const char* name;
        bool accepted;
        uint32_t index;
    } peakCases[] = {
        {"PeakCAN-USB_3", true, 3},
        {"PeakCAN-USB_0", true, 0},
        {"PeakCAN-USB_4294967295", false, 0},
        {"PeakCAN-USB_03", false, 0},
        {"PeakCAN-USB_#3", false, 0},
        {"PeakCAN-USB_ 3", false, 0},
        {"PeakCAN-USB_-1", false, 0},
        {"PeakCAN-USB_x", false, 0},
        {"PeakCAN-USB_", false, 0},
        {"PeakCAN-USB", false, 0},
        {"Other_3", false, 0},
        {"Tesmar_TMC_USB_3", false, 0},
        {"PeakCAN-USB_3_3", false, 0},
    };
    for (const auto& c : peakCases) {
        uint32_t index = 77;
        EXPECT_EQ(cUsbDevice::getPeakCanUsbDeviceNumber(c.name, index), c.accepted) << c.name;
        EXPECT_EQ(index, c.accepted ? c.index : 77u) << c.name;
    }

    const struct
    {
        const char* name;
        bool accepted;
        cUsbDeviceId id;
    } tesmarCases[] = {
        {"Tesmar_TMC_USB_0", true, {kTesmarVendor, 0x0012, 0}},
        {"Tesmar_TQ5xx_USB_2", true, {kTesmarVendor, 0x0010, 2}},
        {"Tesmar_TQ5xx_USB_02", false, {kTesmarVendor, 0, 0xFFFFFFFF}},
        {"PeakCAN-USB_1", false, {kTesmarVendor, 0, 0xFFFFFFFF}},
        {"Tesmar_TMC_USB", false, {kTesmarVendor, 0, 0xFFFFFFFF}},
        {"unknown", false, {kTesmarVendor, 0, 0xFFFFFFFF}},
    };
    for (const auto& c : tesmarCases) {
        cUsbDeviceId id(1, 2, 3);
        EXPECT_EQ(cUsbDevice::getTesmarTmcUsbDeviceNumber(c.name, id), c.accepted) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
}

TEST(UsbDeviceScan, FindersCountIndexesPerIdPair)
{
    cFakeUsbLibrary fake;
    ASSERT_TRUE(fake.checkIsLoaded());
    fake.attachStandardDevices();
    fake.attach(kTesmarVendor, 0x0010);
    fake.attach(0x16C0, 0x0483);
    fake.attach(0x16D0, 0x087E);
    fake.attach(0x16C0, 0x0483);

    cUsbDeviceScan scan;
    EXPECT_EQ(scan.findPeakCanUsb(), 2);

    // Appends to what the list holds.
    std::vector<cUsbDeviceId> list{cUsbDeviceId(1, 1, 9)};
    EXPECT_EQ(scan.findPeakCanUsb(list), 2);
    EXPECT_EQ(list,
              (std::vector<cUsbDeviceId>{
                  {1, 1, 9}, {kPeakVendor, kPeakProduct, 0}, {kPeakVendor, kPeakProduct, 1}}));
    EXPECT_EQ(cUsbDevice::getPeakCanUsbDeviceName(list[2].index), "PeakCAN-USB_1");

    // Empties the list; the crate first, then both supplies counted from 0.
    EXPECT_EQ(scan.findTesmarUsb(list), 3);
    EXPECT_EQ(list, (std::vector<cUsbDeviceId>{{kTesmarVendor, 0x0012, 0},
                                               {kTesmarVendor, 0x0010, 0},
                                               {kTesmarVendor, 0x0010, 1}}));

    EXPECT_EQ(scan.findCdcAsmSerial(list), 3);
    EXPECT_EQ(list, (std::vector<cUsbDeviceId>{
                        {0x16C0, 0x0483, 0}, {0x16C0, 0x0483, 1}, {0x16D0, 0x087E, 0}}));

    // Any product of the vendor.
    list.clear();
    EXPECT_EQ(scan.findDevice(kTesmarVendor, -1, list), 3);
    EXPECT_EQ(list, (std::vector<cUsbDeviceId>{{kTesmarVendor, 0x0012, 0},
                                               {kTesmarVendor, 0x0010, 1},
                                               {kTesmarVendor, 0x0010, 2}}));
    EXPECT_EQ(scan.findPL2303(list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(scan.findXScope(), 0);

    // A device whose descriptor cannot be read is skipped.
    fake.state->devices[0].descriptorFails = true;
    EXPECT_EQ(scan.findPeakCanUsb(), 1);
    EXPECT_TRUE(scan.scan());

    // Every list is released with its devices unreferenced.
    EXPECT_EQ(fake.state->deviceLists, 0);
    for (const std::string& call : fake.calls({"libusb_free_device_list"}))
        EXPECT_EQ(call, "libusb_free_device_list 1");
    // One context per scan object, message level 3.
    EXPECT_EQ(fake.calls({"libusb_init", "libusb_set_debug"}),
              (texts{"libusb_init", "libusb_set_debug 3"}));

    fake.state->results["libusb_get_device_list"] = -1;
    EXPECT_EQ(scan.findPeakCanUsb(), 0);
    EXPECT_FALSE(scan.scan());
}

TEST(UsbDeviceScan, ContextEndsWithTheObject)
{
    cFakeUsbLibrary fake;
    {
        cUsbDeviceScan scan;
        EXPECT_TRUE(scan.init());
        EXPECT_TRUE(scan.init());
        EXPECT_EQ(fake.state->contexts, 1);
    }
    EXPECT_EQ(fake.state->contexts, 0);
    EXPECT_EQ(fake.calls({"libusb_init", "libusb_exit"}), (texts{"libusb_init", "libusb_exit"}));

    // A refused context: false, and the next call tries again.
    fake.state->results["libusb_init"] = -1;
    cUsbDeviceScan scan;
    EXPECT_FALSE(scan.init());
    fake.state->results.erase("libusb_init");
    EXPECT_TRUE(scan.init());
}

// Without the library, or with one lacking a required function, nothing is found and
// nothing opens; nothing is logged.
TEST(UsbDeviceScan, MissingOrIncompleteLibrary)
{
    for (const std::string& path : std::vector<std::string>{cFakeUsbLibrary::kMissingLibraryPath,
                                                            QV_FAKE_USB_LIBRARY_WITHOUT_STRERROR}) {
        cFakeUsbLibrary fake(path);
        if (fake.state != nullptr)
            fake.attachStandardDevices();
        cUsbDeviceScan scan;
        EXPECT_FALSE(scan.init()) << path;
        EXPECT_FALSE(scan.scan()) << path;
        EXPECT_EQ(scan.findPeakCanUsb(), 0) << path;
        std::vector<cUsbDeviceId> list;
        EXPECT_EQ(scan.findTesmarUsb(list), 0) << path;

        cLoggedDevice logged;
        EXPECT_FALSE(logged.device.openDevice(kPeakVendor, kPeakProduct, 0, 0, 1, false)) << path;
        EXPECT_FALSE(logged.device.openFirstDevice(kPeakVendor, kPeakProduct, 0, 1)) << path;
        EXPECT_FALSE(logged.device.checkIsOpen());
        EXPECT_TRUE(logged.log.take().empty()) << path;
        if (fake.state != nullptr) {
            EXPECT_TRUE(fake.calls({"libusb_init", "libusb_open"}).empty()) << path;
        }
    }
}

// The whole set-up with a kernel driver on the interface, and the closing that gives
// the interface back to it.
TEST(UsbDevice, OpeningAndClosingSequences)
{
    cFakeUsbLibrary fake;
    fake.attachStandardDevices();
    fake.state->devices[2].kernelDriverActive = true;
    cLoggedDevice logged;
    ASSERT_TRUE(logged.device.openPeakCanUsb(1, 0, 1));
    EXPECT_TRUE(logged.device.checkIsOpen());
    EXPECT_EQ(logged.device.getInterfaceNumber(), 0u);
    EXPECT_TRUE(logged.device.checkKernelDriverDetached());
    EXPECT_FALSE(fake.state->devices[2].kernelDriverActive);
    const texts handleCalls{"libusb_open",   "libusb_reset",   "libusb_get_configuration",
                            "libusb_kernel", "libusb_detach",  "libusb_set_configuration",
                            "libusb_claim",  "libusb_release", "libusb_attach",
                            "libusb_close"};
    EXPECT_EQ(fake.calls(handleCalls),
              (texts{"libusb_open 2", "libusb_reset_device", "libusb_get_configuration",
                     "libusb_kernel_driver_active 0", "libusb_detach_kernel_driver 0",
                     "libusb_set_configuration 1", "libusb_claim_interface 0"}));
    EXPECT_EQ(logged.log.take(),
              (texts{"1 USB: opening connection.", "1 USB: resetting connection.",
                     "1 USB: claiming interface."}));

    fake.clearLogs();
    logged.device.closeDevice();
    EXPECT_FALSE(logged.device.checkIsOpen());
    EXPECT_EQ(logged.device.getInterfaceNumber(), cUsbDevice::kNone);
    EXPECT_FALSE(logged.device.checkKernelDriverDetached());
    EXPECT_TRUE(fake.state->devices[2].kernelDriverActive);
    EXPECT_EQ(fake.calls(handleCalls), (texts{"libusb_release_interface 0",
                                              "libusb_attach_kernel_driver 0", "libusb_close"}));
    EXPECT_EQ(logged.log.take(),
              (texts{"7 USB: releasing interface.", "7 USB: attaching kernel dirver.",
                     "1 USB: closing connection."}));
    EXPECT_EQ(fake.state->openHandles, 0);

    // Closing a closed object only resets the fields.
    fake.clearLogs();
    logged.device.closeDevice();
    EXPECT_TRUE(fake.calls(handleCalls).empty());
    EXPECT_TRUE(logged.log.take().empty());

    // Without a kernel driver nothing is detached or given back; a second opening closes
    // the first.
    ASSERT_TRUE(logged.device.openDevice(kPeakVendor, kPeakProduct, 0, 0, 1, false));
    ASSERT_TRUE(logged.device.openDevice(cUsbDeviceId(kPeakVendor, kPeakProduct, 0), 0, 1, false));
    logged.device.closeDevice();
    EXPECT_EQ(fake.calls({"libusb_open", "libusb_detach", "libusb_attach", "libusb_release",
                          "libusb_close"}),
              (texts{"libusb_open 0", "libusb_release_interface 0", "libusb_close", "libusb_open 0",
                     "libusb_release_interface 0", "libusb_close"}));
    EXPECT_EQ(fake.state->openHandles, 0);
}

TEST(UsbDevice, OpeningFailures)
{
    cFakeUsbLibrary fake;
    fake.attach(kPeakVendor, kPeakProduct);
    fake.attach(kTesmarVendor, 0x0012);
    cLoggedDevice logged;

    // Fewer matching devices than the index.
    EXPECT_FALSE(logged.device.openDevice(kPeakVendor, kPeakProduct, 1, 0, 1, false));
    EXPECT_FALSE(logged.device.openDeviceHandle(cUsbDeviceId(0x3B72, 0x0010, 0), false));
    EXPECT_EQ(logged.log.take(), (texts{"3 The device c72, c number 1 wasn't found.",
                                        "3 The device 3b72, 10 number 0 wasn't found."}));

    // Missing permissions.
    fake.state->results["libusb_open"] = -3;
    EXPECT_FALSE(logged.device.openPeakCanUsb(0, 0, 1));
    EXPECT_EQ(logged.log.take(),
              (texts{"1 USB: opening connection.",
                     "3 USB : cUsbDevice (libusb_open) : the user has insufficient permissions."}));
    fake.state->results.clear();

    // A refused configuration does not stop the opening; a refused claim does, and the
    // handle stays open until closing.
    fake.state->results["libusb_set_configuration"] = -6;
    fake.state->results["libusb_claim_interface"] = -6;
    EXPECT_FALSE(logged.device.openPeakCanUsb(0, 0, 1));
    EXPECT_TRUE(logged.device.checkIsOpen());
    EXPECT_EQ(logged.device.getInterfaceNumber(), cUsbDevice::kNone);
    EXPECT_EQ(
        logged.log.take(),
        (texts{"1 USB: opening connection.", "1 USB: resetting connection.",
               "3 USB : cUsbDevice (libusb_set_configuration) : interface is currently claimed.",
               "1 USB: claiming interface.",
               "3 USB : cUsbDevice (libusb_claim_interface) : interface is currently claimed."}));
    fake.clearLogs();
    logged.device.closeDevice();
    EXPECT_EQ(fake.calls({"libusb_release", "libusb_close"}), (texts{"libusb_close"}));
    fake.state->results.clear();

    // A detach that fails leaves nothing to give back.
    fake.state->devices[0].kernelDriverActive = true;
    fake.state->results["libusb_detach_kernel_driver"] = -1;
    logged.log.take();
    EXPECT_TRUE(logged.device.openPeakCanUsb(0, 0, 1));
    EXPECT_FALSE(logged.device.checkKernelDriverDetached());
    EXPECT_EQ(logged.log.take()[2], "3 USB : cUsbDevice (libusb_detach_kernel_driver) : io error.");
}

TEST(UsbDevice, FirstDeviceAndDetachPaths)
{
    cFakeUsbLibrary fake;
    fake.attachStandardDevices();
    for (auto& device : fake.state->devices)
        device.kernelDriverActive = true;
    cLoggedDevice logged;

    // No reset and no detach on this path.
    ASSERT_TRUE(logged.device.openFirstDevice(cUsbDeviceId(kTesmarVendor, 0x0010, 5), 0, 1));
    EXPECT_EQ(fake.calls({"libusb_open", "libusb_reset", "libusb_kernel", "libusb_detach",
                          "libusb_set_configuration", "libusb_claim"}),
              (texts{"libusb_open_device_with_vid_pid", "libusb_set_configuration 1",
                     "libusb_claim_interface 0"}));
    EXPECT_EQ(logged.log.take(), (texts{"1 USB: claiming interface."}));
    EXPECT_EQ(logged.device.getInterfaceNumber(), 0u);

    fake.state->results["libusb_open_device_with_vid_pid"] = 1;
    EXPECT_FALSE(logged.device.openFirstDevice(kTesmarVendor, 0x0010, 0, 1));
    EXPECT_FALSE(logged.device.checkIsOpen());
    fake.state->results.clear();

    // Detaching: reset and detach, no claim; closing gives the driver back.
    fake.clearLogs();
    logged.log.take();
    ASSERT_TRUE(logged.device.detachDevice(cUsbDeviceId(kTesmarVendor, 0x0012, 0), 0));
    EXPECT_TRUE(logged.device.checkKernelDriverDetached());
    EXPECT_EQ(logged.device.getInterfaceNumber(), cUsbDevice::kNone);
    EXPECT_EQ(fake.calls({"libusb_open", "libusb_reset", "libusb_kernel", "libusb_detach",
                          "libusb_claim"}),
              (texts{"libusb_open 1", "libusb_reset_device", "libusb_kernel_driver_active 0",
                     "libusb_detach_kernel_driver 0"}));
    EXPECT_FALSE(logged.device.detachDevice(cUsbDeviceId(kTesmarVendor, 0x0012, 1), 0));
}

TEST(UsbDevice, EndpointLookUp)
{
    for (const std::string& path : std::vector<std::string>{
             cFakeUsbLibrary::defaultPath(), QV_FAKE_USB_LIBRARY_WITHOUT_FREE_CONFIG}) {
        cFakeUsbLibrary fake(path);
        fake.attachStandardDevices();
        cUsbDevice device;
        ASSERT_TRUE(device.openDeviceHandle(kPeakVendor, kPeakProduct, 0, true)) << path;
        EXPECT_EQ(device.getInterruptEndPoint(), 0x83u);
        EXPECT_EQ(device.getBulkOutEndPoint(), 0x02u);
        EXPECT_EQ(device.getBulkInEndPoint(), 0x82u);
        // The descriptor goes back to the library when it can take it.
        EXPECT_EQ(fake.state->configDescriptors, path == cFakeUsbLibrary::defaultPath() ? 0 : 1)
            << path;
        fake.state->configDescriptors = 0;

        ASSERT_TRUE(device.openDeviceHandle(kTesmarVendor, 0x0012, 0, true));
        EXPECT_EQ(device.getInterruptEndPoint(), cUsbDevice::kNone);
        EXPECT_EQ(device.getBulkOutEndPoint(), 0x01u);
        EXPECT_EQ(device.getBulkInEndPoint(), 0x81u);
        device.closeDevice();
        EXPECT_EQ(device.getBulkInEndPoint(), cUsbDevice::kNone);

        fake.state->configDescriptors = 0;
        ASSERT_TRUE(device.openDeviceHandle(kTesmarVendor, 0x0012, 0, false));
        EXPECT_EQ(device.getBulkInEndPoint(), cUsbDevice::kNone);
        EXPECT_EQ(fake.state->configDescriptors, 0);
    }
}

TEST(UsbDevice, ControlTransfers)
{
    cFakeUsbLibrary fake;
    fake.attachStandardDevices();
    cLoggedDevice logged;
    cUsbDevice& device = logged.device;
    int transferred = 99;

    // Nothing happens while closed.
    const unsigned char two[2] = {0x34, 0x12};
    EXPECT_FALSE(device.writeControlData(0x07, two, 2, transferred));
    EXPECT_EQ(transferred, 0);
    EXPECT_TRUE(fake.transfers().empty());

    ASSERT_TRUE(device.openPeakCanUsb(0, 0, 1));
    device.transferTimeoutMilliseconds = 250;
    const unsigned char three[3] = {0x34, 0x12, 0x56};
    const unsigned char one[1] = {0x2A};
    EXPECT_TRUE(device.writeControlData(0x07, two, 2, transferred));
    EXPECT_TRUE(device.writeControlData(0x08, three, 3, transferred));
    EXPECT_EQ(transferred, 3);
    EXPECT_TRUE(device.writeControlData(0x09, one, 1));
    EXPECT_TRUE(device.writeControlDataWithRequestType(cUsbDevice::getRequestTypeOutClass(), 0x0A,
                                                       nullptr, 0, transferred));
    EXPECT_TRUE(device.writeControlDataWithValueAndIndex(0x0B, 0xBEEF, 3, transferred));
    EXPECT_TRUE(device.writeControlDataVendor(0x0C, 0x1111, 2, three, 3, transferred));

    fake.state->controlReplies.push_back({0xAB});
    unsigned char buffer[4] = {9, 9, 9, 9};
    EXPECT_TRUE(device.readControlData(0x0D, 0x0102, 4, buffer, 4, transferred));
    EXPECT_EQ(transferred, 1);
    EXPECT_EQ(bytes(buffer, buffer + 4), (bytes{0xAB, 0, 0, 0}));
    EXPECT_TRUE(device.readControlData(0x0E, buffer, 2));
    EXPECT_TRUE(device.readControlDataFull(cUsbDevice::getRequestTypeInClass(), 0x0F, 5, 6, buffer,
                                           2, transferred));

    const struct
    {
        unsigned requestType, request, value, index;
        bytes data;
    } expected[] = {
        {0x40, 0x07, 0x1234, 0, {}},     {0x40, 0x08, 0, 0, {0x34, 0x12, 0x56}},
        {0x40, 0x09, 0x2A, 0, {}},       {0x20, 0x0A, 0, 0, {}},
        {0x40, 0x0B, 0xBEEF, 3, {}},     {0x40, 0x0C, 0x1111, 2, {0x34, 0x12, 0x56}},
        {0xC0, 0x0D, 0x0102, 4, {0xAB}}, {0xC0, 0x0E, 0, 0, {0, 0}},
        {0xA0, 0x0F, 5, 6, {0, 0}},
    };
    const auto transfers = fake.controlTransfers();
    ASSERT_EQ(transfers.size(), std::size(expected));
    for (size_t i = 0; i < transfers.size(); ++i) {
        EXPECT_EQ(transfers[i].endpoint, expected[i].requestType) << i;
        EXPECT_EQ(transfers[i].request, expected[i].request) << i;
        EXPECT_EQ(transfers[i].value, expected[i].value) << i;
        EXPECT_EQ(transfers[i].index, expected[i].index) << i;
        EXPECT_EQ(transfers[i].data, expected[i].data) << i;
        EXPECT_EQ(transfers[i].timeout, 250u) << i;
    }

    // Failures: logged with the request, no count.
    logged.log.take();
    fake.state->results["libusb_control_transfer"] = -9;
    EXPECT_FALSE(device.writeControlData(0x1E, two, 2, transferred));
    EXPECT_EQ(transferred, 0);
    EXPECT_FALSE(device.readControlData(0xFF, buffer, 1, transferred));
    EXPECT_EQ(
        logged.log.take(),
        (texts{
            "3 USB : cUsbDevice (libusb_control_transfer (write) request == 1e) : pipe error.",
            "3 USB : cUsbDevice (libusb_control_transfer (read) request == 0xff) : pipe error."}));
}

TEST(UsbDevice, BulkTransfers)
{
    cFakeUsbLibrary fake;
    fake.attachStandardDevices();
    cLoggedDevice logged;
    cUsbDevice& device = logged.device;
    unsigned char buffer[8] = {};
    int transferred = 5;
    EXPECT_FALSE(device.readData(1, buffer, 8, transferred));
    EXPECT_EQ(transferred, 0);

    ASSERT_TRUE(device.openPeakCanUsb(0, 0, 1));
    logged.log.take();
    fake.queueIn(0x81, {1, 2, 3});
    EXPECT_TRUE(device.readData(1, buffer, 8, transferred));
    EXPECT_EQ(transferred, 3);
    EXPECT_EQ(bytes(buffer, buffer + 3), (bytes{1, 2, 3}));

    // A time-out that moved part of the data reports the part.
    fake.queueIn(0x81, {4, 5}, -7);
    EXPECT_FALSE(device.readData(1, buffer, 8, transferred));
    EXPECT_EQ(transferred, 2);
    EXPECT_EQ(logged.log.take(),
              (texts{"3 USB : cUsbDevice (libusb_bulk_transfer (read)) : error code -7"}));

    // Writes in pieces until all is written.
    fake.state->maxBulkOutChunk = 3;
    const unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(device.writeAllData(2, data, 8, transferred));
    EXPECT_EQ(transferred, 8);
    EXPECT_EQ(fake.written(0x02), (std::vector<bytes>{{1, 2, 3}, {4, 5, 6}, {7, 8}}));
    EXPECT_TRUE(device.writeAllData(2, data, 0, transferred));
    EXPECT_EQ(transferred, 0);

    // A disconnected device.
    fake.state->bulkResults[0x02] = -4;
    EXPECT_FALSE(device.writeAllData(2, data, 8, transferred));
    EXPECT_EQ(transferred, 0);
    EXPECT_FALSE(device.writeData(2, data, 8));
    const texts lines = logged.log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "3 USB : cUsbDevice (libusb_bulk_transfer (write)) : the device has been disconnected.");
}

}  // namespace

}  // namespace usb_device_test
