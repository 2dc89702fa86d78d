// Test rig of the serial drivers: a pseudo-terminal pair made by socat, the serial bridge
// serving an emulated instrument on one end, its control channel, and the clock that
// the drivers' waits run on. Kept for every serial driver's tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/serial_device.h"
#include "support/temporary_directory.h"

namespace qvtest
{

// A device clock running `factor` times faster than the real one (a 3 s silence is
// 3000 / factor real milliseconds).
qv3::serialDevice::timeSource scaledClock(unsigned factor);

// The same with a factor the test changes while the driver runs (the time goes on from
// where it is): real speed where answers must have the driver's full waits, faster where
// only the driver's own pacing passes (a pulled cable).
class cAdjustableClock
{
public:
    explicit cAdjustableClock(unsigned factor);
    qv3::serialDevice::timeSource source();
    void setFactor(unsigned factor);

private:
    struct cState;
    std::shared_ptr<cState> state;
};

// The (x, y) points of a live curve (row `row` of the section), oldest first.
std::vector<std::pair<double, double>> curvePoints(qv3::cQvWpDataSection* section, size_t row);

// A device clock that only the test moves.
class cManualSerialClock
{
public:
    cManualSerialClock();
    qv3::serialDevice::timeSource source();
    void advance(uint64_t milliseconds);
    uint64_t now() const;
    // How often the driver has asked for the time: once it asked twice after a change,
    // it has acted on the new time at least once.
    uint64_t calls() const;
    bool waitForCalls(uint64_t count);
    // Moves the clock `stepMs` at a time, each step only once the driver has asked for the
    // time after it (so the clock never runs ahead of a driver that is slow to get to
    // it), until `done` holds; false when it did not within `limitMs` of clock time.
    template <class Predicate>
    bool advanceUntil(Predicate done, uint64_t stepMs, uint64_t limitMs);

private:
    struct cState;
    std::shared_ptr<cState> state;
};

class cSerialLineRig;

// A device clock `factor` times faster than the real one that moves only when the driver
// asks for the time and the bridge has done its part: it has read every byte that came
// on the line and sent what it answers. While the bridge stalls (a busy machine), the
// driver's time stands still with it, so answers always have the driver's full wait;
// one step is at most `factor` times the driver's poll interval. The rig must outlive
// the devices using the clock.
class cGatedSerialClock
{
public:
    cGatedSerialClock(cSerialLineRig& rig, unsigned factor);
    qv3::serialDevice::timeSource source();
    // While on, each step also waits for new bytes sent by the bridge: input trickling
    // in never looks like a silence because the bridge was stopped.
    void setStepOnlyAfterInput(bool on);

private:
    struct cState;
    std::shared_ptr<cState> state;
};

struct cSerialBridgeOptions
{
    std::string driver = "plain";  // "plain" (answers "????"), "amplifier", "kx3" or "ks2"
    int kind = 0;                  // handed to createAgent (or initializeForAgent)
    std::string framing = "none";  // "none", "line" (echoes the line), "byte" (each byte)
    unsigned baud = 9600;          // for pacing
    bool tcp = false;              // also serve the agent over TCP on 127.0.0.1 (no echo)
};

// The driver under test opens getPortPath(). The rig keeps that end open itself, so the
// line stays up while the driver closes and reopens it, and can tell how much input the
// driver has not read yet. Every wait is bounded (10 s): a failure, never a hang.
class cSerialLineRig
{
public:
    explicit cSerialLineRig(const cSerialBridgeOptions& options = {});
    ~cSerialLineRig();
    cSerialLineRig(const cSerialLineRig&) = delete;
    cSerialLineRig& operator=(const cSerialLineRig&) = delete;

    // Everything runs and the bridge answered "ping".
    bool checkIsReady() const { return ready; }
    const std::string& getPortPath() const { return devicePath; }
    const std::string& getFolder() const { return folderPath; }

    // One control command; the bridge's reply without its line end ("" when the channel
    // failed). ok() is true for the reply "ok".
    std::string command(const std::string& line);
    bool ok(const std::string& line) { return command(line) == "ok"; }
    // The port of the bridge's TCP server (options.tcp); 0 without one.
    unsigned tcpPort();
    // The requests the bridge received (line ends removed).
    std::vector<std::string> requests();
    // Waits until at least `count` requests arrived.
    bool waitForRequests(size_t count);
    // Runs `call` (a driver call, the clock at real speed) on a thread of its own and, once
    // the bridge has received `count` requests in all, sets the clock to `factor`: the
    // answers up to there have the driver's full wait however busy the machine is, the
    // silences after it pass quickly. True when the requests came and the call returned
    // true.
    bool switchClockAtRequest(cAdjustableClock& clock, size_t count, unsigned factor,
                              const std::function<bool()>& call);
    // Whether the bridge has read everything that came on the line and sent everything it
    // means to send there (held answers count as sent); `sent` is the count of bytes it
    // sent on the line so far. False also when it did not answer.
    bool checkBridgeIsIdle(uint64_t& sent);
    // Waits until the driver has read everything sent to it (the bytes must have arrived
    // at its end already), or until input waits there unread.
    bool waitUntilDriverHasRead();
    bool waitUntilInputWaits();

    // Pulls the cable: socat goes, both ends lose their line.
    void pullCable();
    // Plugs it in again: a new socat on the same links; the bridge finds its end again.
    bool plugCable();

    // The escapes of the control channel (\r \n \0 \s \\ \xHH) for raw bytes.
    static std::string escape(const std::string& bytes);
    static std::string unescape(const std::string& text);

    // Waits for `done` (polled every millisecond) for at most 10 s.
    template <class Predicate>
    static bool waitFor(Predicate done,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(10000))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pauseBriefly();
        }
        return true;
    }

private:
    static void pauseBriefly();
    bool startSocat();
    bool connectControl();
    void openObserver();

    cTemporaryDirectory folder;
    std::string folderPath;
    std::string devicePath;
    std::string bridgeLinkPath;
    std::string controlPath;
    qv3::cExecuteWrapperLauncher socat;
    qv3::cExecuteWrapperLauncher bridge;
    int observer = -1;
    int control = -1;
    std::mutex controlMutex;  // the driver's clock asks on the driver's thread
    bool ready = false;
};

template <class Predicate>
bool cManualSerialClock::advanceUntil(Predicate done, uint64_t stepMs, uint64_t limitMs)
{
    for (uint64_t moved = 0; moved < limitMs; moved += stepMs) {
        if (done())
            return true;
        advance(stepMs);
        // Counted after the step: the next call surely saw the new time.
        const uint64_t seen = calls();
        if (!cSerialLineRig::waitFor([&] { return calls() > seen || done(); }))
            return false;
    }
    return done();
}

// A call into the driver on a thread of its own, while the test moves the manual clock.
// Destroyed before the call ended (a failed assertion), it sets the device's stop flag,
// which every wait of the driver heeds, and waits for the end: a failure, never a hang.
template <class Result>
class cBackgroundCall
{
public:
    template <class Function>
    cBackgroundCall(qv3::cSerialDevice& device, Function function)
        : device(device), result(std::async(std::launch::async, std::move(function)))
    {}
    ~cBackgroundCall()
    {
        if (!result.valid())
            return;
        if (!finished()) {
            qv3::cQvScopedLock lock(device.deviceMutex);
            device.flagStopReading = true;
        }
        result.wait();
    }
    cBackgroundCall(const cBackgroundCall&) = delete;
    cBackgroundCall& operator=(const cBackgroundCall&) = delete;

    bool finished() const
    {
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Waits for the end at most 10 s; true when it came.
    bool waitUntilFinished() const
    {
        return cSerialLineRig::waitFor([this] { return finished(); });
    }
    // The call's result; only once it has finished.
    Result get() { return result.get(); }

private:
    qv3::cSerialDevice& device;
    std::future<Result> result;
};

}  // namespace qvtest
