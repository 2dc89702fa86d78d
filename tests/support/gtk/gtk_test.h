// Test support for GTK tests: GTK start-up, the fixture with one application root per
// test, waits on the main loop and a timer clock that the test moves.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

namespace qvtest
{

// Initialises GTK once for the process; false without a display.
bool initGtk();

// Limit of the waits in milliseconds: generous, so that only a real fault reaches it.
inline constexpr int waitLimitMs = 10000;

// Runs the default main context until done() holds; false when limitMs passed first.
// done() is asked at least every 5 ms, also when it waits for another thread.
bool runMainLoopUntil(const std::function<bool()>& done, int limitMs = waitLimitMs);

// Handles what is pending now, without waiting for anything.
void flushEvents();

// Lets everything already on its way happen, for checks that something did not: a round
// trip to the X server brings in every event it sent before (also those caused by an
// xdotool that has ended), then the loop runs until a callback of lower priority than X
// events, resizes, redraws and the root's commands has run; four times, for the X
// requests those handlers made and the answers to them (a drag's messages go to and fro).
// Timers that are not yet due and events of other threads are not waited for. False when
// limitMs passed first.
bool drainMainLoop(int limitMs = waitLimitMs);

// Milliseconds of the monotonic clock.
long long monotonicMs();

// GTK is initialised once per process; every test gets its own application root. Without
// a display every test fails with "no display". Each test starts with the real pointer in
// the screen's bottom-right corner.
class cGtkTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<gtkApplicationRoot> root;
};

// Puts the timers of an application root on a clock the test moves. advance() moves it
// and runs one timer pass at once, so the wake-ups of the timers due by then are posted;
// wait for what they cause with runMainLoopUntil. Goes before the root; the destructor
// puts the real clock back.
class cTestClock
{
public:
    explicit cTestClock(qv3::cQvGlobalEventTimer& timers, uint64_t startMs = 1'000'000);
    ~cTestClock();
    cTestClock(const cTestClock&) = delete;
    cTestClock& operator=(const cTestClock&) = delete;

    void advance(uint64_t ms);
    uint64_t now() const { return current.load(); }

private:
    qv3::cQvGlobalEventTimer& timers;
    std::atomic<uint64_t> current;
};

}  // namespace qvtest
