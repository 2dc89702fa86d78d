// qv3::cSerialSnmpDevice: the relay thread that lets the SNMP manager reach a crate on the
// USB-UART bridge: a UDP server on 127.0.0.1 whose datagrams go to the bridge and whose
// answers come back from it; SNMP crate driver.
#pragma once

#include <cstdint>
#include <string>

#include "base/threads/qv_mutex.h"
#include "base/threads/qv_thread.h"
#include "control/transports/serial_usb_cp2101w.h"
#include "control/transports/usb_device_id.h"
#include "settings/data_base_sockets.h"

namespace qv3
{

// The server binds 127.0.0.1 only, without address reuse, on the port asked for or on one
// the system picks (so two relays never share a port), and drops datagrams that do not
// come from 127.0.0.1. Before each request stale bridge packets are discarded, and only
// the answer whose request-id matches the request's is passed back, from the server's
// own socket (the SNMP manager's socket is connected to the relay's address and port).
//
// `mutex` guards the flags, the port and the id. Every wait of the thread (datagram wait,
// bridge transfer) lasts at most 100 ms and is followed by a look at the stop flag.
class cSerialSnmpDevice : public cQvThread, public cDataBaseSockets
{
public:
    static constexpr uint64_t kAnyPort = UINT64_MAX;

    cSerialSnmpDevice();
    // Stops and joins the thread.
    ~cSerialSnmpDevice() override;
    cSerialSnmpDevice(const cSerialSnmpDevice&) = delete;
    cSerialSnmpDevice& operator=(const cSerialSnmpDevice&) = delete;

    bool checkServerIsRunning();
    // The port asked for (kAnyPort: none) until the server is bound, then the bound port.
    uint64_t getServerPortIndex();
    // Sets the stop flag and waits for the thread to end.
    void stopServer();
    // Stops a previous thread, then starts one for the bridge `id` and `port`.
    bool startServer(const cUsbDeviceId& id, uint64_t port);
    bool startServerOnAnyPort(const cUsbDeviceId& id);
    // The id from the crate maker's USB display name; a name of no crate or power supply
    // gives an id that opens nothing, so the thread ends at once.
    bool startServerOnAnyPort(const std::string& usbDeviceName);
    void executeThread() override;

    cSerialUsbCP2101W bridge;
    cQvMutex mutex;
    bool flagStop = true;
    bool flagServerRunning = false;
    uint64_t serverPortIndex = 0;
    cUsbDeviceId usbId{0, 0, 0xFFFFFFFFu};
    // Bridge transfers wait at most this long (milliseconds); answers are read up to ten
    // times per request.
    uint32_t bridgeReadTimeoutMs = 100;

private:
    bool checkStop();
    bool bindLoopback(uint16_t port);
    // The bridge's answer to the request with `requestId`: other packets are dropped.
    bool readAnswer(uint32_t requestId, std::vector<unsigned char>& answer);
    void discardStalePackets();
};

}  // namespace qv3
