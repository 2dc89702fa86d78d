// Event handler: timers, thread events and double clicks of one widget.
#include "gui/widgets/base_widget/core/qv_event_handler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_scoped_try_lock.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

namespace qv3
{

namespace
{

constexpr uint64_t allOnes = std::numeric_limits<uint64_t>::max();

// Queues id when the handler is still reachable; the wake-up runs under the same lock, so
// the handler cannot go away in between.
bool postThreadEvent(qvEventHandler::cSharedState& state, long id)
{
    cQvScopedLock lock(state.mutex);
    if (state.handler == nullptr)
        return false;
    state.queue.push_back(id);
    state.handler->on_threadEventInserted();
    return true;
}

}  // namespace

bool cQvThreadEventHandle::insertThreadEvent(long id) const
{
    return state && postThreadEvent(*state, id);
}

bool cQvThreadEventHandle::checkIsValid() const
{
    if (!state)
        return false;
    cQvScopedLock lock(state->mutex);
    return state->handler != nullptr;
}

cQvEventHandler::cQvEventHandler(cQvGlobalEventTimer& timer)
    : timerService(timer), shared(std::make_shared<qvEventHandler::cSharedState>())
{
    shared->handler = this;
}

cQvEventHandler::~cQvEventHandler()
{
    detachFromOtherThreads();
}

void cQvEventHandler::detachFromOtherThreads()
{
    {
        cQvScopedLock lock(shared->mutex);
        shared->handler = nullptr;
        shared->queue.clear();
        shared->hasNext = false;
    }
    // Also when the flag says otherwise: a registration must never outlive its handler.
    timerService.removeHandler(this);
    flagRegistered = false;
}

uint64_t cQvEventHandler::now() const
{
    return timerService.getTimeStampMs();
}

cQvLogger& cQvEventHandler::logger()
{
    if (ownLogger)
        return *ownLogger;
    return timerService;
}

void cQvEventHandler::setFlagEnableLoggerForWidget(bool enable)
{
    if (enable)
        ownLogger.reset();
    else if (!ownLogger)
        ownLogger = std::make_unique<cQvLogger>();
}

void cQvEventHandler::insertTimerEvent(long id)
{
    if (id == qvEventHandler::timer_delayed_layout)
        return;
    const bool known =
        std::any_of(timers.begin(), timers.end(),
                    [id](const qvEventHandler::cQvTimerEvent& t) { return t.id == id; });
    if (!known)
        timers.emplace_back(id);
}

void cQvEventHandler::insertDelayedLayoutTimerEvent()
{
    for (const auto& timer : timers)
        if (timer.id == qvEventHandler::timer_delayed_layout)
            return;
    timers.emplace_back(qvEventHandler::timer_delayed_layout);
}

void cQvEventHandler::startEventTimer(long id, uint64_t periodMs, bool oneShot)
{
    startTimerImpl(id, periodMs, oneShot, false);
}

void cQvEventHandler::startEventTimerIfNecessary(long id, uint64_t periodMs, bool oneShot)
{
    startTimerImpl(id, periodMs, oneShot, true);
}

void cQvEventHandler::startPeriodicTimerKeepingPhase(long id, uint64_t periodMs)
{
    startTimerImpl(id, periodMs, false, false, true);
}

void cQvEventHandler::startTimerImpl(long id, uint64_t periodMs, bool oneShot, bool onlyIfStopped,
                                     bool keepPhase)
{
    const uint64_t time = now();
    uint64_t due = 0;
    bool has = false;
    getNextTimerEventMutex(due, has);
    uint64_t minimum = has ? due : allOnes;
    if (timers.empty())
        return;
    const auto record =
        std::find_if(timers.begin(), timers.end(),
                     [id](const qvEventHandler::cQvTimerEvent& t) { return t.id == id; });
    if (record == timers.end())
        return;
    if (!onlyIfStopped || !record->running)
        record->startTimer(periodMs, oneShot, qvEventHandler::addMilliseconds(time, periodMs),
                           keepPhase);
    minimum = std::min(minimum, record->due);
    setNextTimerEventMutex(minimum, true);
    lastTimerCheck = time;
    timerEventInserted();
}

void cQvEventHandler::startDelayedLayoutTimer()
{
    startEventTimer(qvEventHandler::timer_delayed_layout,
                    static_cast<uint64_t>(std::max(delayedLayoutTime, 0)), true);
}

void cQvEventHandler::startDragFailedTimer()
{
    startEventTimer(qvEventHandler::timer_drag_failed, 500, true);
}

uint64_t cQvEventHandler::earliestArmedDue(bool& anyArmed) const
{
    uint64_t earliest = allOnes;
    anyArmed = false;
    for (const auto& timer : timers) {
        if (timer.running) {
            anyArmed = true;
            earliest = std::min(earliest, timer.due);
        }
    }
    return earliest;
}

void cQvEventHandler::publishEarliestArmed()
{
    bool anyArmed = false;
    const uint64_t earliest = earliestArmedDue(anyArmed);
    setNextTimerEventMutex(earliest, anyArmed);
}

bool cQvEventHandler::stopTimer(long id)
{
    for (auto& timer : timers)
        if (timer.id == id)
            timer.stopTimer();
    publishEarliestArmed();
    return true;
}

bool cQvEventHandler::checkTimerIsRunning(long id) const
{
    for (const auto& timer : timers)
        if (timer.id == id)
            return timer.running;
    return false;
}

void cQvEventHandler::checkForRunningTimers(bool& running) const
{
    if (running)
        return;
    for (const auto& timer : timers)
        if (timer.running)
            running = true;
}

bool cQvEventHandler::removeTimerEvent(long id)
{
    std::erase_if(timers, [id](const qvEventHandler::cQvTimerEvent& t) { return t.id == id; });
    publishEarliestArmed();
    return true;
}

bool cQvEventHandler::clearTimerEvents()
{
    setNextTimerEventMutex(0, false);
    timers.clear();
    return true;
}

void cQvEventHandler::removeFromGlobalTimer()
{
    if (flagRegistered)
        timerService.removeHandler(this);
    flagRegistered = false;
}

void cQvEventHandler::timerEventInserted()
{
    if (!timerService.getFlagHasGlobalTimer()) {
        on_threadEventInserted();
        return;
    }
    if (!flagRegistered) {
        timerService.insertHandler(this);
        flagRegistered = true;
    }
}

bool cQvEventHandler::getNextTimerEvent(uint64_t& due, bool& has)
{
    cQvScopedTryLock lock(shared->mutex);
    if (!lock.flagIsLocked) {
        due = allOnes;
        has = false;
        return false;
    }
    getNextTimerEventImpl(due, has);
    return true;
}

void cQvEventHandler::getNextTimerEventMutex(uint64_t& due, bool& has)
{
    cQvScopedLock lock(shared->mutex);
    getNextTimerEventImpl(due, has);
}

void cQvEventHandler::getNextTimerEventImpl(uint64_t& due, bool& has) const
{
    has = shared->hasNext;
    due = has ? shared->nextDue : allOnes;
}

void cQvEventHandler::setNextTimerEventMutex(uint64_t due, bool has)
{
    cQvScopedLock lock(shared->mutex);
    shared->nextDue = due;
    shared->hasNext = has;
}

bool cQvEventHandler::checkIfTimerEventIsHandledCorrectly()
{
    {
        cQvScopedLock lock(shared->mutex);
        if (!shared->hasNext)
            return true;
    }
    const uint64_t time = now();
    if (time > lastTimerCheck && time - lastTimerCheck > 1000) {
        lastTimerCheck = time;
        return false;
    }
    return true;
}

void cQvEventHandler::insertThreadEvent(long id)
{
    postThreadEvent(*shared, id);
}

bool cQvEventHandler::removeThreadEvent(long id)
{
    {
        cQvScopedLock lock(shared->mutex);
        std::erase(shared->queue, id);
    }
    bool running = false;
    checkForRunningTimers(running);
    return running;
}

bool cQvEventHandler::clearThreadEvents()
{
    {
        cQvScopedLock lock(shared->mutex);
        shared->queue.clear();
    }
    bool running = false;
    checkForRunningTimers(running);
    return running;
}

bool cQvEventHandler::processThreadAndTimerEvents(bool& busy)
{
    busy = true;
    bool result = false;
    std::deque<long> events;
    {
        cQvScopedTryLock lock(shared->mutex);
        if (lock.flagIsLocked) {
            events.swap(shared->queue);
            busy = false;
        }
    }
    if (busy) {
        // The queue stays for a later pass; ask for that pass now instead of relying on
        // a wake-up that may never come.
        result = true;
        on_threadEventInserted();
    }
    // A handler may delete its own widget; the shared block outlives it and tells, so
    // nothing below touches the object after that (the rest of its events are dropped).
    const std::shared_ptr<qvEventHandler::cSharedState> keep = shared;
    const auto destroyed = [&keep, this] { return keep->handler != this; };
    for (long id : events) {
        on_threadEvent(id);
        if (destroyed())
            return false;
    }

    uint64_t due = 0;
    bool has = false;
    getNextTimerEventMutex(due, has);
    if (!has)
        return result;
    const uint64_t time = now();
    if (time < due) {
        lastTimerCheck = time;
        return true;
    }
    // A timer handler may register, remove or clear timers of this handler: walk the ids
    // present at the start and look each one up again before it fires.
    std::vector<long> ids;
    ids.reserve(timers.size());
    for (const auto& timer : timers)
        ids.push_back(timer.id);
    for (long id : ids) {
        const auto record =
            std::find_if(timers.begin(), timers.end(),
                         [id](const qvEventHandler::cQvTimerEvent& t) { return t.id == id; });
        if (record == timers.end() || !record->checkTimerEventOccurred(time))
            continue;
        switch (id) {
        case qvEventHandler::timer_delayed_layout:
            on_delayedLayoutTimerEvent();
            break;
        case qvEventHandler::timer_refused_dnd_effect:
            on_refusedDndEffectTimerEvent();
            break;
        case qvEventHandler::timer_drag_failed:
            on_dragFailedTimerEvent();
            break;
        default:
            on_timerEvent(id);
            break;
        }
        if (destroyed())
            return false;
    }
    bool anyArmed = false;
    const uint64_t earliest = earliestArmedDue(anyArmed);
    if (anyArmed)
        result = true;
    // Only armed timers are published: a busy queue has asked for its own pass already.
    setNextTimerEventMutex(earliest, anyArmed);
    lastTimerCheck = time;
    return result;
}

void cQvEventHandler::onEvtLeftDown(int x, int y)
{
    const uint64_t time = now();
    const cQvSystemSettings& settings = timerService;
    const uint64_t limit = static_cast<uint64_t>(
        std::max(settings.getSystemMetric(qvSystemSettings::metric_double_click_time), 0));
    const int dx = settings.getSystemMetric(qvSystemSettings::metric_double_click_dx);
    const int dy = settings.getSystemMetric(qvSystemSettings::metric_double_click_dy);
    if (time <= qvEventHandler::addMilliseconds(lastPressTime, limit) &&
        std::abs(static_cast<long long>(x) - lastPressX) <= dx &&
        std::abs(static_cast<long long>(y) - lastPressY) <= dy) {
        on_doubleLeftDown(lastPressX, lastPressY);
        return;
    }
    on_leftDown(x, y);
    lastPressX = x;
    lastPressY = y;
    lastPressTime = time;
}

void cQvEventHandler::onEvtDialogShown(bool shown)
{
    timerService.setFlagDialogIsShown(shown);
    on_dialogShown(shown);
}

void cQvEventHandler::onEvtContextMenuShown(bool shown)
{
    timerService.setFlagContextMenuIsShown(shown);
    on_contextMenuShown(shown);
}

}  // namespace qv3
