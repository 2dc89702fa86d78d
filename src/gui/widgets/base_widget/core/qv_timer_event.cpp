// Firing rule of one timer.
#include "gui/widgets/base_widget/core/qv_timer_event.h"

#include <limits>

namespace qv3::qvEventHandler
{

uint64_t addMilliseconds(uint64_t now, uint64_t period)
{
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    return period > largest - now ? largest : now + period;
}

void cQvTimerEvent::startTimer(uint64_t periodMs, bool flagOneShot, uint64_t dueMs, bool keepPhase)
{
    running = true;
    oneShot = flagOneShot;
    period = periodMs;
    due = dueMs;
    flagKeepPhase = keepPhase;
}

bool cQvTimerEvent::checkTimerEventOccurred(uint64_t now)
{
    if (!running || now < due)
        return false;
    if (oneShot)
        running = false;
    else if (flagKeepPhase && period > 0) {
        // Whole periods passed since the due time, plus the one ahead.
        const uint64_t periods = (now - due) / period + 1;
        const uint64_t largest = std::numeric_limits<uint64_t>::max();
        due = periods > largest / period ? largest : addMilliseconds(due, periods * period);
    } else {
        due = addMilliseconds(now, period);
    }
    return true;
}

}  // namespace qv3::qvEventHandler
