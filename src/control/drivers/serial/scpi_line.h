// What the two SCPI lines (serial port and TCP) share: their clock, the bounded waits of
// their reading thread and the thread's start, stop and removal. Device layer, SCPI
// driver.
#pragma once

#include <cstdint>
#include <functional>

namespace qv3
{

class cDevice;
class cQvThread;

namespace scpiLine
{

// Clock of a line in milliseconds: connection pacing and the driver's pauses. The
// monotonic clock by default, so a wall clock stepped back never holds up a reconnection;
// tests put a clock of their own in.
using timeSource = std::function<uint64_t()>;

constexpr unsigned waitSliceMs = 100;            // longest wait between two looks at the stop
constexpr unsigned connectTimeoutMs = 1000;      // one connect, and each wait for input
constexpr uint64_t connectionPacingMs = 5000;    // attempts are more than this apart
constexpr unsigned notAuthorizedPauseMs = 300;   // pass pause: attempt not allowed yet
constexpr unsigned lostPauseMs = 300;            // pass pause while the connection is lost
constexpr unsigned idlePauseMs = 300;            // pass pause when nothing was answered
constexpr unsigned failedAttemptPauseMs = 1000;  // pass pause after a failed attempt
constexpr unsigned readPauseMs = 10;             // before each raw read of an answer
constexpr unsigned connectionLostCount = 6;      // failed queries in a row that lose it

// Milliseconds of the monotonic clock.
uint64_t monotonicMilliseconds();

// The thread of a line: the device part, the thread part and the stop flag (guarded by
// the device mutex). Called from the GUI thread; the reading thread only asks
// checkStopRequested.
struct cThreadParts
{
    cDevice& device;
    cQvThread& thread;
    bool& flagStopThread;
};

// Starts the reading thread; a run still going and not stopped is left alone (true). A
// stopped run is waited for (it ends within a wait slice) and the stop flag cleared
// first; "Monitoring starts." (crate message, 1). False when the platform refuses the
// thread.
bool startReading(const cThreadParts& parts);
// Sets the stop flag under the device mutex and asks the thread to stop; never waits.
void requestStop(const cThreadParts& parts);
// True when no run is going; otherwise stops it, waits up to 100 ms and answers whether
// it ended. Never cancels.
bool checkCanBeRemoved(const cThreadParts& parts);
// Stops the run and waits for its end (destructors).
void stopAndJoin(const cThreadParts& parts);
// The stop flag or the thread's stop request is set.
bool checkStopRequested(const cThreadParts& parts);

// Waits `milliseconds` on `clock`, looking at `stopped` at least every 10 ms of real
// time; false when stopped.
bool waitMilliseconds(const timeSource& clock, unsigned milliseconds,
                      const std::function<bool()>& stopped);

}  // namespace scpiLine

}  // namespace qv3
