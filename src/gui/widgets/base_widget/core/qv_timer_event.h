// One registered timer of an event handler: id, armed flag, kind, period and due time.
// Widget toolkit core.
#pragma once

#include <cstdint>

namespace qv3::qvEventHandler
{

// Reserved timer ids, the same for every widget.
constexpr long timer_delayed_layout = 14;
constexpr long timer_refused_dnd_effect = 16;
constexpr long timer_drag_failed = 17;

// Used on the GUI thread only. Times are milliseconds of the timer service's clock.
class cQvTimerEvent
{
public:
    cQvTimerEvent() = default;
    explicit cQvTimerEvent(long timerId) : id(timerId) {}

    // keepPhase: a periodic timer whose due times stay on the grid due + k * period.
    void startTimer(uint64_t periodMs, bool flagOneShot, uint64_t dueMs, bool keepPhase = false);
    void stopTimer() { running = false; }
    // Fires when armed and now >= due: a one-shot timer is disarmed, a periodic one is due
    // again one period after now (lateness is not caught up). A periodic timer that keeps
    // its phase is due at the first point of its grid after now instead, so late passes
    // add no drift; it still fires once however late the pass is.
    bool checkTimerEventOccurred(uint64_t now);

    long id = 0;
    bool running = false;
    bool oneShot = false;
    uint64_t period = 0;
    uint64_t due = 0;
    bool flagKeepPhase = false;
};

// now + period, held at the largest time instead of wrapping.
uint64_t addMilliseconds(uint64_t now, uint64_t period);

}  // namespace qv3::qvEventHandler
