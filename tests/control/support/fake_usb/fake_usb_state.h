// The state of the fake USB library that tests load in place of the system's: attached
// devices and their descriptors, scripted result codes, one queue per endpoint and the
// log of calls and transfers. Shared by the fake library and the tests that drive it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvtest::fakeUsb
{

struct cEndPoint
{
    uint8_t address = 0;
    uint8_t attributes = 2;  // transfer type bits: 2 bulk, 3 interrupt
};

struct cDevice
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    bool descriptorFails = false;
    // On every interface of the device.
    bool kernelDriverActive = false;
    int configuration = 0;
    // The endpoints of each interface of configuration 0 (one alternate setting each).
    std::vector<std::vector<cEndPoint>> interfaces;
};

struct cTransfer
{
    bool control = false;
    // Bulk: the endpoint address. Control: the request type.
    unsigned endpoint = 0;
    unsigned request = 0;
    unsigned value = 0;
    unsigned index = 0;
    int length = 0;  // asked for
    unsigned timeout = 0;
    int result = 0;
    // Bytes sent (OUT) or delivered (IN).
    std::vector<unsigned char> data;
};

// What a bulk IN transfer delivers: the bytes (up to the length asked; the rest stays
// queued) and the result code.
struct cInPacket
{
    std::vector<unsigned char> bytes;
    int result = 0;
};

struct cState
{
    std::mutex mutex;
    std::vector<cDevice> devices;
    // Result code a function returns instead of success (absent: success). For
    // libusb_open_device_with_vid_pid any entry means "no device".
    std::map<std::string, int> results;
    // Result code of every bulk transfer on an endpoint address.
    std::map<unsigned, int> bulkResults;
    // Bulk IN data per endpoint address; an empty queue times out (-7) with no data,
    // unless a repeated packet is set for the endpoint.
    std::map<unsigned, std::deque<cInPacket>> inQueues;
    std::map<unsigned, std::vector<unsigned char>> repeatedIn;
    // Bulk OUT data per endpoint address, one entry per transfer.
    std::map<unsigned, std::vector<std::vector<unsigned char>>> outQueues;
    // Data stages of control IN transfers, in order; zeros when empty.
    std::deque<std::vector<unsigned char>> controlReplies;
    // At most this many bytes per bulk OUT transfer (0: all).
    int maxBulkOutChunk = 0;
    // Calls with their arguments ("libusb_claim_interface 0"), transfers excepted;
    // descriptor reads are not logged.
    std::vector<std::string> calls;
    std::vector<cTransfer> transfers;
    // Off for benchmarks: OUT data and transfers are not kept.
    bool keepLog = true;
    // On: a bulk IN transfer that finds its queue empty waits up to its time-out for a
    // packet (signalled through inQueued), as the real library does, so that a reading
    // thread does not spin; it still times out (-7) when nothing comes.
    bool inWaitsForTimeout = false;
    std::condition_variable inQueued;
    // Signalled after every bulk OUT transfer (for test-side peers that answer them).
    std::condition_variable outWritten;
    // Live objects.
    int contexts = 0;
    int openHandles = 0;
    int deviceLists = 0;
    int configDescriptors = 0;

    // Everything back to no devices, no scripts, empty logs (the lock is not taken).
    void clear()
    {
        devices.clear();
        results.clear();
        bulkResults.clear();
        inQueues.clear();
        repeatedIn.clear();
        outQueues.clear();
        controlReplies.clear();
        maxBulkOutChunk = 0;
        calls.clear();
        transfers.clear();
        keepLog = true;
        inWaitsForTimeout = false;
    }
};

}  // namespace qvtest::fakeUsb

// The control entry of the fake library, found by the tests with dlsym.
extern "C" qvtest::fakeUsb::cState* qv_fake_usb_state();
