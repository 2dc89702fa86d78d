// Root of every widget: the event interface (52 operations in a binding slot order),
// per-widget timers, the queue of thread events and double-click detection.
// Widget toolkit core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"
#include "gui/widgets/base_widget/core/qv_thread_event_handle.h"
#include "gui/widgets/base_widget/core/qv_timer_event.h"

namespace qv3
{

class cQvGlobalEventTimer;
class cQvLogger;

// Everything runs on the GUI thread except insertThreadEvent (any thread, also through a
// cQvThreadEventHandle) and, on the timer thread, getNextTimerEvent and
// on_timerOccurredInThread.
//
// A class that overrides on_threadEventInserted or on_timerOccurredInThread calls
// detachFromOtherThreads() first thing in its destructor, so that no other thread calls
// into a half-destroyed object; this destructor does it again for everything else.
class cQvEventHandler : public cQvGuiBase
{
public:
    explicit cQvEventHandler(cQvGlobalEventTimer& timer);
    cQvEventHandler(const cQvEventHandler&) = delete;
    cQvEventHandler& operator=(const cQvEventHandler&) = delete;
    ~cQvEventHandler();

    // ---- the event interface, in slot order -------------------------------------------
    virtual void on_show() {}
    virtual void on_hide() {}
    virtual void on_display() {}
    virtual void on_enter(int /*x*/, int /*y*/) {}
    virtual void on_leave() {}
    virtual void on_motion(int /*x*/, int /*y*/) {}
    // delta +120 one step up, -120 one step down; false passes it to the parent.
    virtual bool on_mouseWheel(int /*delta*/) { return false; }
    virtual void on_leftDown(int /*x*/, int /*y*/) {}
    virtual void on_doubleLeftDown(int /*x*/, int /*y*/) {}
    virtual void on_doubleRightDown(int /*x*/, int /*y*/) {}
    virtual void on_doubleMiddleDown(int /*x*/, int /*y*/) {}
    virtual void on_leftUp(int /*x*/, int /*y*/) {}
    virtual void on_middleDown(int /*x*/, int /*y*/) {}
    virtual void on_middleUp(int /*x*/, int /*y*/) {}
    virtual void on_rightDown(int /*x*/, int /*y*/) {}
    virtual void on_rightUp(int /*x*/, int /*y*/) {}
    virtual void on_size(int /*width*/, int /*height*/) {}
    virtual bool on_keyDown(qvSystemSettings::key_code_type /*key*/, const std::string& /*text*/)
    {
        return false;
    }
    virtual bool on_keyUp(qvSystemSettings::key_code_type /*key*/, const std::string& /*text*/,
                          bool /*flag*/)
    {
        return false;
    }
    virtual void on_commandEvent(long /*id*/) {}
    virtual void on_scrolled(int /*x*/, int /*y*/) {}
    virtual bool on_close() { return true; }
    virtual void on_destroy() {}
    virtual void on_contextMenuShown(bool /*shown*/) {}
    virtual void on_dialogShown(bool /*shown*/) {}
    virtual void on_focusIn() {}
    virtual void on_focusLost() {}
    virtual void on_checkDragSuccess(bool /*flag*/, bool& success) { success = false; }
    virtual void on_dragComplete() {}
    virtual void on_layoutComplete() {}
    virtual void on_layoutCompleteInternal() {}
    virtual void on_timerEvent(long /*id*/) {}
    // A thread event was queued (called with the handler mutex held, on the posting
    // thread) or a timer was armed without a timer thread; the widget wrapper posts
    // command 12.
    virtual void on_threadEventInserted() {}
    // On the timer thread, with the handler mutex held: a due time was reached.
    virtual void on_timerOccurredInThread() = 0;
    virtual void on_threadEvent(long /*id*/) {}
    virtual bool on_idle() { return false; }
    virtual void on_delayedLayoutTimerEvent() {}
    virtual void on_refusedDndEffectTimerEvent() {}
    virtual void on_dragFailedTimerEvent() {}
    virtual void on_childWidgetInserted() {}
    virtual void on_childWidgetDeleted() {}
    virtual void on_enableWidget(bool /*enabled*/, qvSystemSettings::cursor_type /*cursor*/) {}
    virtual bool on_drop(int /*x*/, int /*y*/, const std::string& /*format*/, const char* /*data*/,
                         unsigned /*size*/)
    {
        return false;
    }
    virtual bool on_dropMotion(int /*x*/, int /*y*/) { return false; }
    virtual void on_dropLeave() {}
    virtual bool on_paste(const std::string& /*format*/, const char* /*data*/, unsigned /*size*/)
    {
        return false;
    }
    virtual void on_enteredAdjustCursor() {}
    virtual void on_create() {}
    virtual void eventuallyRedraw(bool full, bool recursive) = 0;
    virtual void redrawRequired(bool full, bool recursive) = 0;
    virtual void eventHandlerVirtualLeave() {}
    virtual std::string getWidgetLabel() const { return std::string(); }

    // ---- services and logging ---------------------------------------------------------
    cQvGlobalEventTimer& systemSettings() { return timerService; }
    const cQvGlobalEventTimer& systemSettings() const { return timerService; }
    cQvGlobalEventTimer& globalTimer() { return timerService; }
    // The own logger when there is one, else the application logger.
    cQvLogger& logger();
    bool getFlagLogWidget() const { return !ownLogger; }
    // true: log through the application logger again; false: an own logger without
    // receiver, so the widget's messages are dropped.
    void setFlagEnableLoggerForWidget(bool enable);

    // ---- timers (GUI thread) ----------------------------------------------------------
    // Registers id; 14 only through insertDelayedLayoutTimerEvent; no duplicates.
    void insertTimerEvent(long id);
    void insertDelayedLayoutTimerEvent();
    // Arms (or re-arms) a registered timer: due = now + period. Unregistered ids: nothing.
    void startEventTimer(long id, uint64_t periodMs, bool oneShot);
    // Arms only a timer that is not armed.
    void startEventTimerIfNecessary(long id, uint64_t periodMs, bool oneShot);
    // Arms a periodic timer that keeps its phase: due = now + period, then every later due
    // time one period after the previous one (a late pass delays no later tick).
    void startPeriodicTimerKeepingPhase(long id, uint64_t periodMs);
    void startDelayedLayoutTimer();
    void startDragFailedTimer();
    bool stopTimer(long id);
    bool checkTimerIsRunning(long id) const;
    // Sets running when any timer is armed; never clears it.
    void checkForRunningTimers(bool& running) const;
    bool removeTimerEvent(long id);
    bool clearTimerEvents();
    void removeFromGlobalTimer();
    // Makes sure the armed timers are watched (by the timer thread, or by one wake-up).
    void timerEventInserted();
    // Timer thread: tries the handler mutex; busy gives (all ones, false) and false.
    bool getNextTimerEvent(uint64_t& due, bool& has);
    void getNextTimerEventMutex(uint64_t& due, bool& has);
    void getNextTimerEventImpl(uint64_t& due, bool& has) const;
    void setNextTimerEventMutex(uint64_t due, bool has);
    // Watchdog: false at most once a second while timers stay published but unchecked.
    bool checkIfTimerEventIsHandledCorrectly();
    bool checkIsRegisteredInGlobalTimer() const { return flagRegistered; }

    // ---- thread events ----------------------------------------------------------------
    // Any thread. Ignored once the handler is being destroyed.
    void insertThreadEvent(long id);
    // A handle other threads may keep beyond the handler's life.
    cQvThreadEventHandle threadEventHandle() const { return cQvThreadEventHandle(shared); }
    // Both return whether a timer is armed; timers are untouched.
    bool removeThreadEvent(long id);
    bool clearThreadEvents();
    // GUI thread: delivers the queued thread events, then the due timers. busy: the queue
    // was locked by another thread (the wake-up is posted again). True while work remains.
    bool processThreadAndTimerEvents(bool& busy);
    // Stops other threads from reaching this handler: queued events are dropped, later
    // posts are ignored, the timer thread forgets it. Idempotent.
    void detachFromOtherThreads();

    // ---- input ------------------------------------------------------------------------
    // A left press becomes on_leftDown or, within the theme's double-click time and
    // distances of the remembered press, on_doubleLeftDown at the remembered position.
    void onEvtLeftDown(int x, int y);
    void onEvtDialogShown(bool shown);
    void onEvtContextMenuShown(bool shown);
    bool forwardKeyDown(qvSystemSettings::key_code_type key, const std::string& text)
    {
        return on_keyDown(key, text);
    }
    bool forwardKeyUp(qvSystemSettings::key_code_type key, const std::string& text, bool flag)
    {
        return on_keyUp(key, text, flag);
    }

    // Set when the widget must repaint its buffer; cleared by the paint handler.
    bool flagRedrawRequired = true;
    // Command events given to this widget are passed on to its parent.
    bool flagForwardCommandEventsToParent = false;
    // Period of the delayed-layout timer (ms).
    int delayedLayoutTime = 100;

private:
    friend class cQvGlobalEventTimer;

    uint64_t now() const;
    void startTimerImpl(long id, uint64_t periodMs, bool oneShot, bool onlyIfStopped,
                        bool keepPhase = false);
    // Earliest due time of the armed timers (all ones when none).
    uint64_t earliestArmedDue(bool& anyArmed) const;
    void publishEarliestArmed();

    cQvGlobalEventTimer& timerService;
    bool flagRegistered = false;
    uint64_t lastTimerCheck = 0;
    std::shared_ptr<qvEventHandler::cSharedState> shared;
    std::vector<qvEventHandler::cQvTimerEvent> timers;
    int lastPressX = 0;
    int lastPressY = 0;
    uint64_t lastPressTime = 0;
    std::unique_ptr<cQvLogger> ownLogger;
};

}  // namespace qv3
