// The timer service: one thread watches the due times all handlers publish.
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "base/time/date_and_time.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_scoped_try_lock.h"
#include "gui/widgets/base_widget/core/qv_event_handler.h"

namespace qv3
{

cQvGlobalEventTimer::cQvGlobalEventTimer()
{
    mainThreadIdentifier.initializeThreadId();
}

cQvGlobalEventTimer::~cQvGlobalEventTimer()
{
    {
        cQvScopedLock lock(timerMutex);
        stopRequest = true;
    }
    // The thread looks at the stop request at least every 30 ms: a plain join ends it.
    timerThread.joinThread();
    clearEventHandlers();
}

void cQvGlobalEventTimer::setTimeSource(timeSource source)
{
    // The timer thread reads the clock under this lock only.
    cQvScopedLock lock(timerMutex);
    clock = std::move(source);
}

uint64_t cQvGlobalEventTimer::getTimeStampMs() const
{
    return clock ? clock() : get_time_stamp_ms_precision();
}

void cQvGlobalEventTimer::setFlagHasGlobalTimer(bool on)
{
    flagHasGlobalTimer = on;
    if (on)
        startTimerThread();
    else
        joinTimerThread();
}

void cQvGlobalEventTimer::startTimerThread()
{
    cQvScopedLock lock(timerMutex);
    if (timerThread.threadState == qvThread::state_running)
        return;
    stopRequest = false;
    timerThread.owner = this;
    timerThread.job = 0;
    if (!timerThread.createThread())
        errorMsg("The timer thread could not be started: widget timers will not fire.");
}

void cQvGlobalEventTimer::stopTimerThread()
{
    cQvScopedLock lock(timerMutex);
    stopRequest = true;
}

void cQvGlobalEventTimer::joinTimerThread()
{
    stopTimerThread();
    timerThread.joinThread();
}

bool cQvGlobalEventTimer::checkThreadStopped()
{
    cQvScopedLock lock(timerMutex);
    return stopRequest;
}

void cQvGlobalEventTimer::insertHandler(cQvEventHandler* handler)
{
    cQvScopedLock lock(timerMutex);
    if (handler == nullptr) {
        noclMsg("Attempting to insert empty event handler .. ");
        return;
    }
    if (stopRequest)
        return;
    for (const auto& registration : handlers)
        if (registration.handler == handler)
            return;
    handlers.push_back({handler, handler->getWidgetLabel(), true, handler->shared});
}

void cQvGlobalEventTimer::unregister(qvGlobalEventTimer::cHandler& registration)
{
    // A handler that is going away has cleared its shared state; it is not touched.
    if (registration.handler != nullptr && registration.state &&
        registration.state->handler == registration.handler)
        registration.handler->flagRegistered = false;
}

void cQvGlobalEventTimer::removeHandler(cQvEventHandler* handler)
{
    cQvScopedLock lock(timerMutex);
    const auto found = std::find_if(handlers.begin(), handlers.end(),
                                    [handler](const auto& r) { return r.handler == handler; });
    if (found == handlers.end())
        return;
    unregister(*found);
    handlers.erase(found);
}

void cQvGlobalEventTimer::clearEventHandlers()
{
    cQvScopedLock lock(timerMutex);
    for (auto& registration : handlers)
        unregister(registration);
    handlers.clear();
}

size_t cQvGlobalEventTimer::getNbOfHandlers()
{
    cQvScopedLock lock(timerMutex);
    return handlers.size();
}

void cQvGlobalEventTimer::checkTimersInThread()
{
    cQvScopedLock lock(timerMutex);
    if (stopRequest)
        return;
    const uint64_t now = getTimeStampMs();
    uint64_t smallestWait = 1000;
    for (auto& registration : handlers) {
        if (!registration.state)
            continue;
        try {
            // Tried only: a busy widget is skipped for this pass. Holding its mutex while
            // telling it keeps a handler that is being destroyed from being told.
            cQvScopedTryLock handlerLock(registration.state->mutex);
            if (!handlerLock.flagIsLocked)
                continue;
            qvEventHandler::cSharedState& state = *registration.state;
            if (state.handler == nullptr || !state.hasNext)
                continue;
            if (now >= state.nextDue)
                state.handler->on_timerOccurredInThread();
            else
                smallestWait = std::min(smallestWait, state.nextDue - now);
        } catch (const std::exception&) {
            noclMsg("Exception occurred in checkTimersInThread.");
        }
    }
    sleepTime = smallestWait;
}

uint64_t cQvGlobalEventTimer::clampSleepTime(uint64_t milliseconds)
{
    if (milliseconds > 30)
        return 30;
    if (milliseconds <= 9)
        return 10;
    return milliseconds;
}

void cQvGlobalEventTimer::executeThread(unsigned)
{
    for (;;) {
        {
            cQvScopedLock lock(timerMutex);
            if (stopRequest)
                return;
        }
        checkTimersInThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(clampSleepTime(sleepTime)));
    }
}

void cQvGlobalEventTimer::setFlagDialogIsShown(bool shown)
{
    if (shown)
        ++openDialogCount;
    else if (openDialogCount > 0)
        --openDialogCount;
}

}  // namespace qv3
