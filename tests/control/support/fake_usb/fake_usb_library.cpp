// A stand-in for the system's USB library, loaded by the tests through the USB access
// layer's file-name seam: the 21 functions the system resolves (and, unless left out by
// the build, libusb_free_config_descriptor) over the scripted state of fake_usb_state.h.
#include "fake_usb_state.h"

#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

using qvtest::fakeUsb::cState;
using qvtest::fakeUsb::cTransfer;

struct libusb_context
{
    int unused = 0;
};

struct libusb_device
{
    size_t index = 0;
};

struct libusb_device_handle
{
    size_t index = 0;
};

namespace
{

cState& state()
{
    static cState instance;
    return instance;
}

// Device objects stay at fixed addresses for the life of the library.
libusb_device* deviceObject(size_t index)
{
    static std::deque<libusb_device> objects;
    while (objects.size() <= index)
        objects.push_back(libusb_device{objects.size()});
    return &objects[index];
}

void logCall(cState& s, const std::string& text)
{
    if (s.keepLog)
        s.calls.push_back(text);
}

int scripted(cState& s, const char* function)
{
    const auto found = s.results.find(function);
    return found == s.results.end() ? 0 : found->second;
}

void freeConfig(libusb_config_descriptor* config)
{
    for (unsigned i = 0; i < config->bNumInterfaces; ++i) {
        delete[] config->interface[i].altsetting->endpoint;
        delete config->interface[i].altsetting;
    }
    delete[] config->interface;
    delete config;
}

// Descriptors handed out and not yet released; what is left (the library variant
// without the release function) is freed when the library is unloaded.
struct cOutstandingConfigs
{
    ~cOutstandingConfigs()
    {
        for (libusb_config_descriptor* config : configs)
            freeConfig(config);
    }
    std::vector<libusb_config_descriptor*> configs;
};

cOutstandingConfigs& outstandingConfigs()
{
    static cOutstandingConfigs instance;
    return instance;
}

qvtest::fakeUsb::cDevice* deviceOf(cState& s, size_t index)
{
    return index < s.devices.size() ? &s.devices[index] : nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) cState* qv_fake_usb_state()
{
    return &state();
}

__attribute__((visibility("default"))) int libusb_init(libusb_context** context)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_init");
    if (const int code = scripted(s, "libusb_init"); code != 0)
        return code;
    *context = new libusb_context;
    ++s.contexts;
    return 0;
}

__attribute__((visibility("default"))) void libusb_exit(libusb_context* context)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_exit");
    delete context;
    --s.contexts;
}

__attribute__((visibility("default"))) void libusb_set_debug(libusb_context*, int level)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_set_debug " + std::to_string(level));
}

#ifndef QV_FAKE_USB_WITHOUT_STRERROR
__attribute__((visibility("default"))) const char* libusb_strerror(int)
{
    return "fake error";
}
#endif

__attribute__((visibility("default"))) ssize_t libusb_get_device_list(libusb_context*,
                                                                      libusb_device*** list)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_get_device_list");
    if (const int code = scripted(s, "libusb_get_device_list"); code != 0)
        return code;
    auto* devices = new libusb_device*[s.devices.size() + 1];
    for (size_t i = 0; i < s.devices.size(); ++i)
        devices[i] = deviceObject(i);
    devices[s.devices.size()] = nullptr;
    *list = devices;
    ++s.deviceLists;
    return static_cast<ssize_t>(s.devices.size());
}

__attribute__((visibility("default"))) void libusb_free_device_list(libusb_device** list,
                                                                    int unreference)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_free_device_list " + std::to_string(unreference));
    delete[] list;
    --s.deviceLists;
}

__attribute__((visibility("default"))) int
libusb_get_device_descriptor(libusb_device* device, libusb_device_descriptor* descriptor)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    const qvtest::fakeUsb::cDevice* fake = deviceOf(s, device->index);
    if (fake == nullptr || fake->descriptorFails)
        return LIBUSB_ERROR_IO;
    std::memset(descriptor, 0, sizeof(*descriptor));
    descriptor->bLength = LIBUSB_DT_DEVICE_SIZE;
    descriptor->bDescriptorType = LIBUSB_DT_DEVICE;
    descriptor->idVendor = fake->vendorId;
    descriptor->idProduct = fake->productId;
    descriptor->bNumConfigurations = 1;
    return 0;
}

__attribute__((visibility("default"))) int
libusb_get_config_descriptor(libusb_device* device, uint8_t index,
                             libusb_config_descriptor** configuration)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    const qvtest::fakeUsb::cDevice* fake = deviceOf(s, device->index);
    if (fake == nullptr || index != 0)
        return LIBUSB_ERROR_NOT_FOUND;
    if (const int code = scripted(s, "libusb_get_config_descriptor"); code != 0)
        return code;
    auto* config = new libusb_config_descriptor{};
    config->bNumInterfaces = static_cast<uint8_t>(fake->interfaces.size());
    auto* interfaces = new libusb_interface[fake->interfaces.size()]{};
    for (size_t i = 0; i < fake->interfaces.size(); ++i) {
        auto* setting = new libusb_interface_descriptor{};
        setting->bInterfaceNumber = static_cast<uint8_t>(i);
        setting->bNumEndpoints = static_cast<uint8_t>(fake->interfaces[i].size());
        auto* endpoints = new libusb_endpoint_descriptor[fake->interfaces[i].size()]{};
        for (size_t e = 0; e < fake->interfaces[i].size(); ++e) {
            endpoints[e].bEndpointAddress = fake->interfaces[i][e].address;
            endpoints[e].bmAttributes = fake->interfaces[i][e].attributes;
            endpoints[e].wMaxPacketSize = 64;
        }
        setting->endpoint = endpoints;
        interfaces[i].altsetting = setting;
        interfaces[i].num_altsetting = 1;
    }
    config->interface = interfaces;
    outstandingConfigs().configs.push_back(config);
    *configuration = config;
    ++s.configDescriptors;
    return 0;
}

#ifndef QV_FAKE_USB_WITHOUT_FREE_CONFIG
__attribute__((visibility("default"))) void
libusb_free_config_descriptor(libusb_config_descriptor* config)
{
    if (config == nullptr)
        return;
    cState& s = state();
    std::lock_guard lock(s.mutex);
    auto& configs = outstandingConfigs().configs;
    configs.erase(std::remove(configs.begin(), configs.end(), config), configs.end());
    freeConfig(config);
    --s.configDescriptors;
}
#endif

__attribute__((visibility("default"))) int libusb_open(libusb_device* device,
                                                       libusb_device_handle** handle)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_open " + std::to_string(device->index));
    if (const int code = scripted(s, "libusb_open"); code != 0)
        return code;
    *handle = new libusb_device_handle{device->index};
    ++s.openHandles;
    return 0;
}

__attribute__((visibility("default"))) libusb_device_handle*
libusb_open_device_with_vid_pid(libusb_context*, uint16_t vendor, uint16_t product)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_open_device_with_vid_pid");
    if (s.results.count("libusb_open_device_with_vid_pid") != 0)
        return nullptr;
    for (size_t i = 0; i < s.devices.size(); ++i) {
        if (s.devices[i].vendorId == vendor && s.devices[i].productId == product &&
            !s.devices[i].descriptorFails) {
            ++s.openHandles;
            return new libusb_device_handle{i};
        }
    }
    return nullptr;
}

__attribute__((visibility("default"))) void libusb_close(libusb_device_handle* handle)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_close");
    delete handle;
    --s.openHandles;
}

__attribute__((visibility("default"))) int libusb_reset_device(libusb_device_handle*)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_reset_device");
    return scripted(s, "libusb_reset_device");
}

__attribute__((visibility("default"))) int libusb_get_configuration(libusb_device_handle* handle,
                                                                    int* configuration)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_get_configuration");
    if (const int code = scripted(s, "libusb_get_configuration"); code != 0)
        return code;
    const qvtest::fakeUsb::cDevice* fake = deviceOf(s, handle->index);
    *configuration = fake != nullptr ? fake->configuration : 0;
    return 0;
}

__attribute__((visibility("default"))) int libusb_set_configuration(libusb_device_handle* handle,
                                                                    int configuration)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_set_configuration " + std::to_string(configuration));
    if (const int code = scripted(s, "libusb_set_configuration"); code != 0)
        return code;
    if (qvtest::fakeUsb::cDevice* fake = deviceOf(s, handle->index))
        fake->configuration = configuration;
    return 0;
}

__attribute__((visibility("default"))) int libusb_kernel_driver_active(libusb_device_handle* handle,
                                                                       int interface)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_kernel_driver_active " + std::to_string(interface));
    if (const int code = scripted(s, "libusb_kernel_driver_active"); code != 0)
        return code;
    const qvtest::fakeUsb::cDevice* fake = deviceOf(s, handle->index);
    return fake != nullptr && fake->kernelDriverActive ? 1 : 0;
}

__attribute__((visibility("default"))) int libusb_detach_kernel_driver(libusb_device_handle* handle,
                                                                       int interface)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_detach_kernel_driver " + std::to_string(interface));
    if (const int code = scripted(s, "libusb_detach_kernel_driver"); code != 0)
        return code;
    if (qvtest::fakeUsb::cDevice* fake = deviceOf(s, handle->index))
        fake->kernelDriverActive = false;
    return 0;
}

__attribute__((visibility("default"))) int libusb_attach_kernel_driver(libusb_device_handle* handle,
                                                                       int interface)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_attach_kernel_driver " + std::to_string(interface));
    if (const int code = scripted(s, "libusb_attach_kernel_driver"); code != 0)
        return code;
    if (qvtest::fakeUsb::cDevice* fake = deviceOf(s, handle->index))
        fake->kernelDriverActive = true;
    return 0;
}

__attribute__((visibility("default"))) int libusb_claim_interface(libusb_device_handle*,
                                                                  int interface)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_claim_interface " + std::to_string(interface));
    return scripted(s, "libusb_claim_interface");
}

__attribute__((visibility("default"))) int libusb_release_interface(libusb_device_handle*,
                                                                    int interface)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    logCall(s, "libusb_release_interface " + std::to_string(interface));
    return scripted(s, "libusb_release_interface");
}

__attribute__((visibility("default"))) int libusb_bulk_transfer(libusb_device_handle*,
                                                                unsigned char endpoint,
                                                                unsigned char* data, int length,
                                                                int* moved, unsigned int timeout)
{
    cState& s = state();
    std::unique_lock lock(s.mutex);
    cTransfer transfer;
    transfer.endpoint = endpoint;
    transfer.length = length;
    transfer.timeout = timeout;
    *moved = 0;
    const auto scriptedResult = s.bulkResults.find(endpoint);
    if (scriptedResult != s.bulkResults.end()) {
        transfer.result = scriptedResult->second;
    } else if (endpoint & LIBUSB_ENDPOINT_IN) {
        auto& queue = s.inQueues[endpoint];
        if (queue.empty() && s.inWaitsForTimeout && s.repeatedIn.count(endpoint) == 0) {
            s.inQueued.wait_for(lock, std::chrono::milliseconds(timeout),
                                [&] { return !queue.empty() || !s.inWaitsForTimeout; });
        }
        const std::vector<unsigned char>* bytes = nullptr;
        const auto repeated = s.repeatedIn.find(endpoint);
        if (!queue.empty()) {
            bytes = &queue.front().bytes;
            transfer.result = queue.front().result;
        } else if (repeated != s.repeatedIn.end()) {
            bytes = &repeated->second;
        } else {
            transfer.result = LIBUSB_ERROR_TIMEOUT;
        }
        if (bytes != nullptr) {
            const int count = std::min(length, static_cast<int>(bytes->size()));
            if (count > 0)
                std::memcpy(data, bytes->data(), static_cast<size_t>(count));
            *moved = count;
            if (s.keepLog)
                transfer.data.assign(bytes->begin(), bytes->begin() + count);
            if (!queue.empty()) {
                auto& rest = queue.front().bytes;
                rest.erase(rest.begin(), rest.begin() + count);
                if (rest.empty())
                    queue.pop_front();
            }
        }
    } else {
        const int count = s.maxBulkOutChunk > 0 ? std::min(length, s.maxBulkOutChunk) : length;
        *moved = count;
        if (s.keepLog) {
            transfer.data.assign(data, data + count);
            s.outQueues[endpoint].push_back(transfer.data);
        }
        s.outWritten.notify_all();
    }
    if (s.keepLog)
        s.transfers.push_back(transfer);
    return transfer.result;
}

__attribute__((visibility("default"))) int
libusb_control_transfer(libusb_device_handle*, uint8_t requestType, uint8_t request, uint16_t value,
                        uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout)
{
    cState& s = state();
    std::lock_guard lock(s.mutex);
    cTransfer transfer;
    transfer.control = true;
    transfer.endpoint = requestType;
    transfer.request = request;
    transfer.value = value;
    transfer.index = index;
    transfer.length = length;
    transfer.timeout = timeout;
    transfer.result = scripted(s, "libusb_control_transfer");
    if (transfer.result == 0) {
        if (requestType & LIBUSB_ENDPOINT_IN) {
            std::vector<unsigned char> reply(length, 0);
            if (!s.controlReplies.empty()) {
                reply = s.controlReplies.front();
                reply.resize(std::min<size_t>(reply.size(), length));
                s.controlReplies.pop_front();
            }
            if (!reply.empty())
                std::memcpy(data, reply.data(), reply.size());
            transfer.data = reply;
        } else if (length > 0) {
            transfer.data.assign(data, data + length);
        }
        transfer.result = static_cast<int>(transfer.data.size());
    }
    if (s.keepLog)
        s.transfers.push_back(transfer);
    return transfer.result;
}

}  // extern "C"
