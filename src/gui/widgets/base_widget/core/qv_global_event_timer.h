// The application-wide service under every widget: theme settings, application logger,
// the one timer thread that wakes widgets whose timers are due, and interface state
// (open dialogs, context menu, GUI thread, widget under the pointer). Widget toolkit core.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_mutex.h"
#include "base/threads/qv_thread_identifier.h"
#include "base/threads/qv_thread_launcher.h"
#include "gui/widgets/base_widget/core/qv_system_settings.h"
#include "gui/widgets/base_widget/core/qv_thread_event_handle.h"

class cQvWidgetSizes;

namespace qv3
{

class cQvEventHandler;

namespace qvGlobalEventTimer
{

// One handler watched by the timer thread; the handler is not owned.
struct cHandler
{
    cQvEventHandler* handler = nullptr;
    std::string label;  // the handler's label when it was registered, for diagnostics
    bool valid = false;
    // Reached under its mutex only, so a handler that is going away is never told.
    std::shared_ptr<qvEventHandler::cSharedState> state;

    void updateLabel() {}
};

}  // namespace qvGlobalEventTimer

// Exactly one instance, inside the application root. The timer thread only reads what
// each handler publishes, under a try-lock, and never waits for a busy widget.
class cQvGlobalEventTimer : public cQvSystemSettings, public cQvLogger
{
public:
    using timeSource = std::function<uint64_t()>;

    cQvGlobalEventTimer();
    cQvGlobalEventTimer(const cQvGlobalEventTimer&) = delete;
    cQvGlobalEventTimer& operator=(const cQvGlobalEventTimer&) = delete;
    ~cQvGlobalEventTimer();

    // Wall-clock milliseconds used for every due time; tests install their own clock
    // (GUI thread, also while the timer thread runs) before they arm a timer; an empty
    // source puts the real clock back.
    void setTimeSource(timeSource source);
    uint64_t getTimeStampMs() const;

    // Timer thread control (GUI thread).
    void setFlagHasGlobalTimer(bool on);
    bool getFlagHasGlobalTimer() const { return flagHasGlobalTimer; }
    void startTimerThread();
    void stopTimerThread();
    void joinTimerThread();
    bool checkThreadStopped();

    // Handler list (GUI thread; waits for a timer pass in progress).
    void insertHandler(cQvEventHandler* handler);
    void removeHandler(cQvEventHandler* handler);
    void clearEventHandlers();
    size_t getNbOfHandlers();

    // One timer pass: tells every due handler and sets the sleep time to the smallest
    // wait for the others (1000 ms when none). Called by the thread loop.
    void checkTimersInThread();
    void executeThread(unsigned job);
    // Raw result of the last pass (ms) and the pause the loop takes after it.
    uint64_t getSleepTime() const { return sleepTime; }
    static uint64_t clampSleepTime(uint64_t milliseconds);

    // Interface state (GUI thread, no lock).
    bool getFlagContextMenuIsShown() const { return flagContextMenuShown; }
    void setFlagContextMenuIsShown(bool shown) { flagContextMenuShown = shown; }
    bool getFlagDialogIsShown() const { return openDialogCount > 0; }
    // true raises the open-dialog count, false lowers it but not below 0.
    void setFlagDialogIsShown(bool shown);
    int getOpenDialogCount() const { return openDialogCount; }

    // The GUI thread: the thread that built this object.
    cQvThreadIdentifier mainThreadIdentifier;
    // The widget the pointer is in; when another widget is entered it gets its leave.
    cQvWidgetSizes* widgetUnderPointer = nullptr;

private:
    void unregister(qvGlobalEventTimer::cHandler& registration);

    bool stopRequest = false;
    cQvThreadLauncher<cQvGlobalEventTimer> timerThread{"cQvGlobalEventTimer"};
    cQvMutex timerMutex{"cQvGlobalEventTimer"};
    uint64_t sleepTime = 30;
    std::vector<qvGlobalEventTimer::cHandler> handlers;
    bool flagHasGlobalTimer = false;
    bool flagContextMenuShown = false;
    int openDialogCount = 0;
    timeSource clock;
};

}  // namespace qv3
