// qv3::cNetworkSerialInterface: the TCP line of the SCPI driver (interface types 70 to 72,
// connection text "network-scpi://" address ":" port): the socket with its paced
// reconnection, the reading thread and the raw input and output the driver runs its
// exchanges on. Device layer, SCPI driver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "base/threads/qv_thread.h"
#include "control/core/device.h"
#include "control/drivers/serial/scpi_line.h"
#include "settings/data_base_sockets.h"

namespace qv3
{

namespace networkSerialInterface
{

// A TCP client connection to `host` ("localhost" or a dotted IPv4 address) and `port`,
// waiting at most `timeoutMs` in slices of 100 ms, each followed by a look at `stopped`;
// a failed attempt on "localhost", "127.0.0.1" or this machine's host name is tried once
// more under the other loopback name. The connected descriptor (blocking, close-on-exec,
// sends bounded by a 1 s time-out), or -1.
int connectStreamSocket(const std::string& host, uint64_t port, unsigned timeoutMs,
                        const std::function<bool()>& stopped);

}  // namespace networkSerialInterface

// Threads: the reading thread (or the discovery thread probing with an object of its
// own) is the only user of the socket. A connection attempt (up to a second, twice with
// the loopback retry) runs without the device mutex, which is taken only to install the
// socket, so GUI requests never wait on a connect. Every wait runs in slices of 100 ms
// with a look at the stop flag. Never cancels its thread.
class cNetworkSerialInterface : public cDevice, public cQvThread
{
public:
    // Unconnected socket with a wait time-out of 1 s, no attempt yet.
    cNetworkSerialInterface(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cNetworkSerialInterface(const cNetworkSerialInterface&) = delete;
    cNetworkSerialInterface& operator=(const cNetworkSerialInterface&) = delete;
    // Stops the reading thread and waits for it, then closes the socket.
    ~cNetworkSerialInterface() override;

    // cDevice::clear, stop flag false.
    void clear();
    // The constructed state: no failed queries, no attempt, cDevice::clear, stop flag
    // false, wait time-out 1 s.
    void initInterface();

    // ---- opening and closing (results: connected) ------------------------------------
    // Parses scheme "://" address ":" port; a text that does not parse or whose scheme is
    // not exactly "network-scpi://" gives false at once (nothing logged, no attempt, the
    // pacing time untouched). The device's own address and port stay: the text only
    // names the peer of this attempt. The interface type is not used.
    bool openSerialBusLocked(const std::string& connectionText, unsigned interfaceType);
    // The device's own address text and port.
    bool openSerialBusLocked();
    bool lockAndOpenSerialBus(const std::string& connectionText, unsigned interfaceType);
    bool lockAndOpenSerialBus();
    bool openSocketLocked(const std::string& address, uint64_t port, unsigned interfaceType);
    // The same, connecting without the device mutex and taking it to install the socket.
    bool lockAndOpenSocket(const std::string& address, uint64_t port, unsigned interfaceType);
    // Closes the socket without shutdown; the next attempt is allowed at once. True.
    bool closeSerialBusLocked();
    bool lockAndCloseSerialBus();
    // More than 5000 ms have passed on the line's clock since the last attempt ended, or
    // the clock went back behind it.
    bool checkNextConnectionAttemptIsAuthorized() const;

    // ---- raw input and output (the line's owner only) -----------------------------------
    // Empties the receive buffer, waits up to 1 s for input (100 ms slices, ended by a
    // stop), then appends one receive: the bytes in `text` and their count, 0 when the
    // peer has closed; -1 and an empty text on an error, a time-out or a stop.
    int readSerialRaw(std::string& text);
    // Sends the whole text: its length, or 0 when it could not be sent (never a part).
    int writeSerialRaw(const std::string& text);

    // ---- what the SCPI driver asks of its line -----------------------------------------
    // Always true on this line, whatever the interface type (no echo, 3 empty reads).
    bool checkIsSerialNetworkInterface() const { return true; }
    // A socket descriptor is held (a peer that closed is not seen here).
    bool checkLineIsOpen() const { return networkSocket.checkIsConnected(); }
    bool checkConnectionAttemptAllowed() const { return checkNextConnectionAttemptIsAuthorized(); }
    // The driver's connection step: the device's own address and port, connected without
    // the device mutex.
    bool connectLineForPass();
    int readLineRaw(std::string& text) { return readSerialRaw(text); }
    int writeLineRaw(const std::string& text) { return writeSerialRaw(text); }
    // Drops what waits unread without waiting (bounded).
    void discardPendingInput();

    // ---- thread ------------------------------------------------------------------------
    // Passes until the stop flag is set, then leaves the thread and closes the socket.
    void executeThread() override;
    bool deviceVirtualStartReadingOfData() override;
    // Sets the stop flag under the device mutex; false. Does not wait.
    bool deviceVirtualStopReadingOfData() override;
    bool deviceVirtualCheckCanBeRemoved() override;
    // One reading pass; the line's own waits 10 ms and answers false.
    virtual bool serialDeviceVirtualReadData(unsigned& step, unsigned& counter);
    // The emulated-instrument hook; empty here.
    virtual void serialDeviceVirtualHandleAgentRequest(const std::string& request,
                                                       std::string& answer, bool echo);

    // ---- clock and waits ---------------------------------------------------------------
    // Replaces the clock of pacing and pauses (null: the monotonic clock); only while no
    // thread of it runs. Connect and receive waits always run on real time.
    void setTimeSource(scpiLine::timeSource source) { clock = std::move(source); }
    uint64_t getTimeMs() const { return clock ? clock() : scpiLine::monotonicMilliseconds(); }
    bool checkStopReading() { return scpiLine::checkStopRequested(threadParts()); }
    bool waitMilliseconds(unsigned milliseconds);

    bool flagStopThread = false;             // guarded by deviceMutex
    uint32_t failedQueryCount = 0;           // failed queries in a row (the line's owner)
    uint64_t lastConnectionAttemptTime = 0;  // line clock, ms; 0: none since the last close
    cDataBaseSockets networkSocket;

protected:
    scpiLine::cThreadParts threadParts() { return {*this, *this, flagStopThread}; }
    void stopAndJoinThread() { scpiLine::stopAndJoin(threadParts()); }

private:
    // Connects to the peer: the descriptor or -1. `mutexHeld`: the caller holds the
    // device mutex (the ...Locked opens).
    int connectPeer(const std::string& address, uint64_t port, bool mutexHeld);
    // Replaces the socket by the descriptor (-1: none) and records the attempt's end.
    void installSocketLocked(int descriptor);
    unsigned waitTimeoutMs() const;

    scpiLine::timeSource clock;
};

}  // namespace qv3
