// Event handler and timer service: timers on an injected clock, thread events from several
// threads, the timer thread's pass and pause, double clicks, dialog count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "gui/widgets/base_widget/core/qv_event_handler.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

namespace qv_event_handler_test
{

namespace
{

using qv3::cQvEventHandler;
using qv3::cQvGlobalEventTimer;

constexpr uint64_t allOnes = ~uint64_t{0};

// Records what the toolkit tells it, in order.
class cRecordingHandler final : public cQvEventHandler
{
public:
    explicit cRecordingHandler(cQvGlobalEventTimer& timer) : cQvEventHandler(timer) {}
    ~cRecordingHandler() { detachFromOtherThreads(); }

    void on_timerOccurredInThread() override
    {
        ++toldInThread;
        if (onTold)
            onTold();
    }
    void eventuallyRedraw(bool, bool) override {}
    void redrawRequired(bool, bool) override {}
    void on_threadEventInserted() override
    {
        ++wakeUps;
        if (onInserted)
            onInserted();
    }
    void on_threadEvent(long id) override
    {
        threadEvents.push_back(id);
        log.push_back("thread " + std::to_string(id));
        if (onThread)
            onThread(id);
    }
    void on_timerEvent(long id) override
    {
        log.push_back("timer " + std::to_string(id));
        if (onTimer)
            onTimer(id);
    }
    void on_delayedLayoutTimerEvent() override { log.push_back("layout"); }
    void on_refusedDndEffectTimerEvent() override { log.push_back("refused"); }
    void on_dragFailedTimerEvent() override { log.push_back("drag failed"); }
    void on_leftDown(int x, int y) override
    {
        log.push_back("single " + std::to_string(x) + "," + std::to_string(y));
    }
    void on_doubleLeftDown(int x, int y) override
    {
        log.push_back("double " + std::to_string(x) + "," + std::to_string(y));
    }
    void on_dialogShown(bool shown) override { log.push_back(shown ? "dialog" : "no dialog"); }
    void on_contextMenuShown(bool shown) override { log.push_back(shown ? "menu" : "no menu"); }
    std::string getWidgetLabel() const override { return "recording"; }

    // Processes until nothing is left to deliver now; returns the last result.
    bool process()
    {
        bool busy = false;
        return processThreadAndTimerEvents(busy);
    }

    std::atomic<int> toldInThread{0};
    std::atomic<int> wakeUps{0};
    std::function<void()> onTold;
    std::function<void()> onInserted;
    std::function<void(long)> onTimer;
    std::function<void(long)> onThread;
    std::vector<long> threadEvents;
    std::vector<std::string> log;
};

// A timer service on a clock the test moves.
class EventHandler : public ::testing::Test
{
protected:
    EventHandler()
    {
        timer.setTimeSource([this] { return now.load(); });
    }

    std::atomic<uint64_t> now{1'000'000};
    cQvGlobalEventTimer timer;
};

std::pair<uint64_t, bool> published(cQvEventHandler& handler)
{
    uint64_t due = 0;
    bool has = false;
    handler.getNextTimerEventMutex(due, has);
    return {due, has};
}

// Only registered ids start; registering twice keeps one record; 14 only by its own call.
TEST_F(EventHandler, StartsOnlyRegisteredTimers)
{
    cRecordingHandler handler(timer);
    handler.startEventTimer(1, 100, true);
    EXPECT_FALSE(handler.checkTimerIsRunning(1));
    EXPECT_EQ(published(handler), std::make_pair(allOnes, false));
    EXPECT_EQ(handler.wakeUps, 0);

    handler.insertTimerEvent(1);
    handler.insertTimerEvent(1);
    handler.startEventTimer(1, 100, true);
    EXPECT_TRUE(handler.checkTimerIsRunning(1));
    EXPECT_EQ(published(handler), std::make_pair(uint64_t{1'000'100}, true));
    EXPECT_EQ(handler.wakeUps, 1);  // no timer thread: one wake-up per arming
    handler.removeTimerEvent(1);
    EXPECT_FALSE(handler.checkTimerIsRunning(1));
    handler.startEventTimer(1, 100, true);
    EXPECT_FALSE(handler.checkTimerIsRunning(1));

    handler.insertTimerEvent(14);
    handler.startDelayedLayoutTimer();
    EXPECT_FALSE(handler.checkTimerIsRunning(14));
    handler.insertDelayedLayoutTimerEvent();
    handler.delayedLayoutTime = 1;
    handler.startDelayedLayoutTimer();
    EXPECT_TRUE(handler.checkTimerIsRunning(14));
    EXPECT_EQ(published(handler).first, 1'000'001u);

    // A period beyond the clock's range is due at the end of time, not in the past.
    handler.insertTimerEvent(2);
    handler.clearTimerEvents();
    handler.insertTimerEvent(2);
    handler.startEventTimer(2, allOnes - 10, true);
    EXPECT_EQ(published(handler), std::make_pair(allOnes, true));
    handler.process();
    EXPECT_TRUE(handler.log.empty());
}

// A one-shot timer fires once and stays registered; starting it again arms it again.
TEST_F(EventHandler, FiresOneShotTimersOnce)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(3);
    handler.startEventTimer(3, 50, true);
    now += 49;
    EXPECT_TRUE(handler.process());
    EXPECT_TRUE(handler.log.empty());
    now += 1;
    EXPECT_FALSE(handler.process());
    now += 500;
    EXPECT_FALSE(handler.process());
    EXPECT_EQ(handler.log, (std::vector<std::string>{"timer 3"}));
    EXPECT_EQ(published(handler).second, false);
    handler.startEventTimer(3, 10, true);
    now += 10;
    handler.process();
    EXPECT_EQ(handler.log.size(), 2u);
}

// A periodic timer checked 250 ms late fires once and is due one period after that pass.
TEST_F(EventHandler, CountsPeriodsFromTheFiringPass)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(1);
    handler.startEventTimer(1, 100, false);
    now += 350;
    EXPECT_TRUE(handler.process());
    EXPECT_EQ(handler.log, (std::vector<std::string>{"timer 1"}));
    EXPECT_EQ(published(handler), std::make_pair(uint64_t{1'000'450}, true));
    now += 99;
    handler.process();
    EXPECT_EQ(handler.log.size(), 1u);
    now += 1;
    handler.process();
    EXPECT_EQ(handler.log.size(), 2u);
}

// A periodic timer that keeps its phase stays on its grid however late the passes are, and
// fires once per late pass; a plain start afterwards counts from the firing pass again.
TEST_F(EventHandler, KeepsThePhaseOfPeriodicTimersWhenAsked)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(1);
    handler.startPeriodicTimerKeepingPhase(1, 100);
    EXPECT_EQ(published(handler), std::make_pair(uint64_t{1'000'100}, true));
    const struct
    {
        uint64_t passAt;
        size_t fired;
        uint64_t nextDue;
    } passes[] = {
        {1'000'099, 0, 1'000'100},  // not yet due
        {1'000'105, 1, 1'000'200},  // 5 ms late: the next tick is not pushed back
        {1'000'230, 2, 1'000'300}, {1'000'300, 3, 1'000'400},  // on time
        {1'000'660, 4, 1'000'700},  // 2.6 periods late: one tick, back on the grid
    };
    for (const auto& pass : passes) {
        now = pass.passAt;
        EXPECT_TRUE(handler.process()) << pass.passAt;
        EXPECT_EQ(handler.log.size(), pass.fired) << pass.passAt;
        EXPECT_EQ(published(handler), std::make_pair(pass.nextDue, true)) << pass.passAt;
    }
    handler.startEventTimer(1, 100, false);
    now = 1'000'790;
    handler.process();
    EXPECT_EQ(published(handler), std::make_pair(uint64_t{1'000'890}, true));
}

// startEventTimerIfNecessary keeps an armed timer's due time; startEventTimer pushes it.
TEST_F(EventHandler, RestartsOnlyWhenAsked)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(1);
    handler.startEventTimer(1, 100, true);
    now += 60;
    handler.startEventTimerIfNecessary(1, 500, false);
    EXPECT_EQ(published(handler).first, 1'000'100u);
    now += 40;
    handler.process();
    EXPECT_EQ(handler.log.size(), 1u);  // still the one-shot of 100 ms

    handler.startEventTimerIfNecessary(1, 30, true);
    EXPECT_EQ(published(handler).first, 1'000'130u);
    now += 20;
    handler.startEventTimer(1, 30, true);
    now += 10;
    handler.process();
    EXPECT_EQ(handler.log.size(), 1u);  // pushed to 1'000'150
    now += 20;
    handler.process();
    EXPECT_EQ(handler.log.size(), 2u);
}

// Ids 14, 16 and 17 reach their own operations, in registration order, never on_timerEvent.
TEST_F(EventHandler, DeliversReservedTimersToTheirOwnOperations)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(16);
    handler.insertDelayedLayoutTimerEvent();
    handler.insertTimerEvent(15);
    handler.insertTimerEvent(17);
    handler.startEventTimer(16, 0, true);
    handler.startDelayedLayoutTimer();
    handler.startEventTimer(15, 0, true);
    handler.startDragFailedTimer();
    now += 500;
    handler.process();
    EXPECT_EQ(handler.log,
              (std::vector<std::string>{"refused", "layout", "timer 15", "drag failed"}));
}

// Thread events come first, in order, duplicates included; then due timers.
TEST_F(EventHandler, DeliversThreadEventsBeforeTimers)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(1);
    handler.startEventTimer(1, 0, true);
    handler.insertThreadEvent(5);
    handler.insertThreadEvent(5);
    handler.insertThreadEvent(6);
    EXPECT_EQ(handler.wakeUps, 4);
    handler.process();
    EXPECT_EQ(handler.log,
              (std::vector<std::string>{"thread 5", "thread 5", "thread 6", "timer 1"}));

    handler.insertThreadEvent(7);
    handler.insertThreadEvent(8);
    handler.insertThreadEvent(7);
    handler.removeThreadEvent(7);
    EXPECT_FALSE(handler.clearThreadEvents());
    handler.startEventTimer(1, 100, true);
    handler.insertThreadEvent(9);
    EXPECT_TRUE(handler.clearThreadEvents());
    EXPECT_TRUE(handler.checkTimerIsRunning(1));
    handler.process();
    EXPECT_EQ(handler.threadEvents, (std::vector<long>{5, 5, 6}));
}

// Stopping and removing publish the earliest remaining due time, or nothing.
TEST_F(EventHandler, RepublishesAfterStopAndRemove)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(1);
    handler.insertTimerEvent(2);
    handler.startEventTimer(1, 100, true);
    handler.startEventTimer(2, 50, true);
    EXPECT_EQ(published(handler), std::make_pair(uint64_t{1'000'050}, true));
    EXPECT_TRUE(handler.stopTimer(2));
    EXPECT_EQ(published(handler), std::make_pair(uint64_t{1'000'100}, true));
    bool running = false;
    handler.checkForRunningTimers(running);
    EXPECT_TRUE(running);
    EXPECT_TRUE(handler.removeTimerEvent(1));
    EXPECT_FALSE(published(handler).second);
    running = false;
    handler.checkForRunningTimers(running);
    EXPECT_FALSE(running);
    handler.startEventTimer(2, 10, false);
    EXPECT_TRUE(handler.clearTimerEvents());
    EXPECT_FALSE(handler.checkTimerIsRunning(2));
    EXPECT_FALSE(published(handler).second);
}

// Timer handlers may remove, clear or add timers of their own handler during the walk.
TEST_F(EventHandler, SurvivesTimerChangesDuringDelivery)
{
    cRecordingHandler handler(timer);
    for (long id : {1, 2, 3})
        handler.insertTimerEvent(id);
    for (long id : {1, 2, 3})
        handler.startEventTimer(id, 0, true);
    handler.onTimer = [&handler](long id) {
        if (id == 1) {
            handler.removeTimerEvent(2);
            handler.insertTimerEvent(4);
            handler.startEventTimer(4, 0, true);
        }
        if (id == 4)
            handler.clearTimerEvents();
    };
    EXPECT_TRUE(handler.process());
    EXPECT_EQ(handler.log, (std::vector<std::string>{"timer 1", "timer 3"}));
    handler.insertTimerEvent(5);
    handler.startEventTimer(5, 0, true);
    handler.process();
    EXPECT_EQ(handler.log, (std::vector<std::string>{"timer 1", "timer 3", "timer 4"}));
}

// Press pairs at the 400 ms and 10 pixel limits; a double press reports the first press.
TEST_F(EventHandler, DetectsDoubleClicksAtTheLimits)
{
    const struct
    {
        uint64_t dt;
        int dx, dy;
        const char* second;
    } cases[] = {
        {400, 10, 10, "double 100,100"}, {401, 0, 0, "single 100,100"},
        {0, 11, 0, "single 111,100"},    {0, 0, -11, "single 100,89"},
        {0, -10, -10, "double 100,100"}, {399, 3, -2, "double 100,100"},
    };
    for (const auto& c : cases) {
        cRecordingHandler handler(timer);
        now = 5'000'000;
        handler.onEvtLeftDown(100, 100);
        now += c.dt;
        handler.onEvtLeftDown(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(handler.log, (std::vector<std::string>{"single 100,100", c.second}))
            << c.dt << " " << c.dx << " " << c.dy;
    }
}

// A double press keeps the first press: a third within 400 ms of it is again double.
TEST_F(EventHandler, MeasuresLaterPressesFromTheRememberedPress)
{
    cRecordingHandler handler(timer);
    handler.onEvtLeftDown(10, 10);
    now += 200;
    handler.onEvtLeftDown(12, 12);
    now += 200;
    handler.onEvtLeftDown(8, 8);
    now += 1;
    handler.onEvtLeftDown(10, 10);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"single 10,10", "double 10,10", "double 10,10",
                                                     "single 10,10"}));
}

// The timer pass: due handlers are told; the pause follows the nearest due time (10..30).
TEST_F(EventHandler, ChoosesTheTimerThreadPause)
{
    const struct
    {
        int dueIn;  // -1: no timer armed
        uint64_t wait, pause;
        int told;
    } cases[] = {
        {5, 5, 10, 0},   {9, 9, 10, 0},     {10, 10, 10, 0},   {25, 25, 25, 0},  {30, 30, 30, 0},
        {31, 31, 30, 0}, {500, 500, 30, 0}, {-1, 1000, 30, 0}, {0, 1000, 30, 1},
    };
    for (const auto& c : cases) {
        cRecordingHandler handler(timer);
        if (c.dueIn >= 0) {
            handler.insertTimerEvent(1);
            handler.startEventTimer(1, static_cast<uint64_t>(c.dueIn), true);
        }
        timer.insertHandler(&handler);
        timer.checkTimersInThread();
        EXPECT_EQ(timer.getSleepTime(), c.wait) << c.dueIn;
        EXPECT_EQ(cQvGlobalEventTimer::clampSleepTime(timer.getSleepTime()), c.pause) << c.dueIn;
        EXPECT_EQ(handler.toldInThread, c.told) << c.dueIn;
        timer.removeHandler(&handler);
    }
    timer.checkTimersInThread();
    EXPECT_EQ(timer.getSleepTime(), 1000u);
}

// The nearest of several handlers decides; a due one is told at every pass.
TEST_F(EventHandler, TellsDueHandlersAtEveryPass)
{
    cRecordingHandler early(timer), late(timer), due(timer);
    for (auto* handler : {&early, &late, &due})
        handler->insertTimerEvent(1);
    early.startEventTimer(1, 12, true);
    late.startEventTimer(1, 20, true);
    due.startEventTimer(1, 0, true);
    for (auto* handler : {&late, &due, &early, &late})
        timer.insertHandler(handler);
    EXPECT_EQ(timer.getNbOfHandlers(), 3u);
    timer.checkTimersInThread();
    timer.checkTimersInThread();
    EXPECT_EQ(timer.getSleepTime(), 12u);
    EXPECT_EQ(due.toldInThread, 2);
    EXPECT_EQ(early.toldInThread + late.toldInThread, 0);
    due.process();
    timer.checkTimersInThread();
    EXPECT_EQ(due.toldInThread, 2);
    timer.removeHandler(&early);
    timer.removeHandler(&early);
    EXPECT_EQ(timer.getNbOfHandlers(), 2u);
    EXPECT_FALSE(early.checkIsRegisteredInGlobalTimer());
}

// A handler whose mutex another thread holds is skipped by the timer pass and reported
// busy by the GUI pass, which asks for another pass; both catch up afterwards.
TEST_F(EventHandler, SkipsBusyHandlersWithoutStalling)
{
    cRecordingHandler handler(timer);
    handler.insertTimerEvent(1);
    handler.startEventTimer(1, 0, true);
    timer.insertHandler(&handler);

    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls{0};
    // The poster holds the handler mutex until the GUI pass asks for another pass.
    handler.onInserted = [&] {
        if (++calls == 1) {
            entered.set_value();
            released.wait();
        } else {
            release.set_value();
        }
    };
    const int wakeUpsBefore = handler.wakeUps;
    std::thread poster([&handler] { handler.insertThreadEvent(7); });
    entered.get_future().wait();

    timer.checkTimersInThread();
    EXPECT_EQ(handler.toldInThread, 0);
    bool busy = false;
    EXPECT_TRUE(handler.processThreadAndTimerEvents(busy));
    EXPECT_TRUE(busy);
    EXPECT_EQ(handler.wakeUps, wakeUpsBefore + 2);  // the post and the pass's own request
    EXPECT_EQ(handler.log, (std::vector<std::string>{"timer 1"}));
    poster.join();
    handler.onInserted = nullptr;

    EXPECT_FALSE(handler.processThreadAndTimerEvents(busy));
    EXPECT_FALSE(busy);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"timer 1", "thread 7"}));
    handler.startEventTimer(1, 0, true);
    timer.checkTimersInThread();
    EXPECT_EQ(handler.toldInThread, 1);
}

// Ids posted from several threads at once all arrive, each thread's in its order.
TEST_F(EventHandler, CollectsThreadEventsFromSeveralThreads)
{
    cRecordingHandler handler(timer);
    const qv3::cQvThreadEventHandle handle = handler.threadEventHandle();
    constexpr int threads = 4;
    constexpr long perThread = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&handler, &handle, t] {
            for (long k = 0; k < perThread; ++k) {
                const long id = t * 100000 + k;
                if (t % 2 == 0)
                    handler.insertThreadEvent(id);
                else
                    handle.insertThreadEvent(id);
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handler.threadEvents.size() < static_cast<size_t>(threads * perThread) &&
           std::chrono::steady_clock::now() < deadline) {
        handler.process();
        std::this_thread::yield();
    }
    for (auto& poster : posters)
        poster.join();
    handler.process();

    ASSERT_EQ(handler.threadEvents.size(), static_cast<size_t>(threads * perThread));
    std::vector<long> next(threads, 0);
    for (long id : handler.threadEvents) {
        const int t = static_cast<int>(id / 100000);
        ASSERT_EQ(id % 100000, next[t]) << "thread " << t;
        ++next[t];
    }
    EXPECT_GE(handler.wakeUps, threads * perThread);
}

// Posting through a handle to a destroyed handler does nothing; posting while it is
// destroyed never reaches freed memory.
TEST_F(EventHandler, DropsThreadEventsForDestroyedHandlers)
{
    auto handler = std::make_unique<cRecordingHandler>(timer);
    const qv3::cQvThreadEventHandle handle = handler->threadEventHandle();
    EXPECT_TRUE(handle.checkIsValid());
    EXPECT_TRUE(handle.insertThreadEvent(1));

    std::atomic<bool> running{true};
    std::atomic<long> accepted{0};
    std::thread poster([&] {
        while (running && handle.insertThreadEvent(2))
            ++accepted;
        running = false;
    });
    while (running && accepted < 100)
        std::this_thread::yield();
    handler.reset();
    poster.join();
    EXPECT_FALSE(handle.checkIsValid());
    EXPECT_FALSE(handle.insertThreadEvent(3));
    EXPECT_FALSE(qv3::cQvThreadEventHandle().insertThreadEvent(3));
}

// A handler that deletes its own widget inside a thread event or a timer event ends the
// pass there: later events of that widget are dropped, nothing touches the freed object.
TEST_F(EventHandler, HandlerDeletingItselfEndsThePass)
{
    struct cCase
    {
        const char* name;
        bool deleteInThreadEvent;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        {"in its first thread event", true, {"thread 1"}},
        {"in its first timer event", false, {"thread 1", "thread 2", "timer 7"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        auto* handler = new cRecordingHandler(timer);
        handler->insertTimerEvent(7);
        handler->insertTimerEvent(8);
        handler->startEventTimer(7, 10, true);
        handler->startEventTimer(8, 10, true);
        const qv3::cQvThreadEventHandle handle = handler->threadEventHandle();
        ASSERT_TRUE(handle.insertThreadEvent(1));
        ASSERT_TRUE(handle.insertThreadEvent(2));
        handler->onThread = [&seen, handler, &c](long id) {
            seen.push_back("thread " + std::to_string(id));
            if (c.deleteInThreadEvent)
                delete handler;
        };
        handler->onTimer = [&seen, handler](long id) {
            seen.push_back("timer " + std::to_string(id));
            delete handler;
        };
        now += 50;
        bool busy = false;
        EXPECT_FALSE(handler->processThreadAndTimerEvents(busy));
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(handle.checkIsValid());
    }
}

// The real timer thread wakes a handler whose timer is due; a handler destroyed while the
// thread runs is never told again.
TEST(EventTimerThread, WakesDueHandlers)
{
    cQvGlobalEventTimer timer;
    timer.setFlagHasGlobalTimer(true);
    auto handler = std::make_unique<cRecordingHandler>(timer);
    std::promise<void> told;
    std::atomic<bool> once{true};
    handler->onTold = [&] {
        if (once.exchange(false))
            told.set_value();
    };
    handler->insertTimerEvent(1);
    handler->startEventTimer(1, 20, true);
    EXPECT_TRUE(handler->checkIsRegisteredInGlobalTimer());
    EXPECT_EQ(handler->wakeUps, 0);
    ASSERT_EQ(told.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    handler->process();
    EXPECT_EQ(handler->log, (std::vector<std::string>{"timer 1"}));

    handler->startEventTimer(1, 0, true);
    handler.reset();
    EXPECT_EQ(timer.getNbOfHandlers(), 0u);
    timer.setFlagHasGlobalTimer(false);
    EXPECT_TRUE(timer.checkThreadStopped());
    timer.startTimerThread();
    EXPECT_FALSE(timer.checkThreadStopped());
    timer.joinTimerThread();
}

struct cCapturedLog : public qv3::cQvLoggerCallBack
{
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        lines.push_back(std::to_string(level) + " " + text);
    }
    std::vector<std::string> lines;
};

// Registration edge cases: a null handler is reported, nothing is added while stopping.
TEST_F(EventHandler, RejectsEmptyHandlersAndRegistrationsWhileStopping)
{
    cCapturedLog captured;
    timer.setLoggerCallBack(&captured);
    timer.setMaxLevel(7);
    timer.insertHandler(nullptr);
    EXPECT_EQ(captured.lines,
              (std::vector<std::string>{"7 Attempting to insert empty event handler .."}));
    EXPECT_EQ(timer.getNbOfHandlers(), 0u);

    cRecordingHandler handler(timer);
    timer.stopTimerThread();
    timer.insertHandler(&handler);
    EXPECT_EQ(timer.getNbOfHandlers(), 0u);
    timer.setLoggerCallBack(nullptr);
}

// Dialog count never goes below 0; the handler forwards dialog and menu notifications.
TEST_F(EventHandler, CountsOpenDialogs)
{
    timer.setFlagDialogIsShown(false);
    EXPECT_EQ(timer.getOpenDialogCount(), 0);
    timer.setFlagDialogIsShown(true);
    timer.setFlagDialogIsShown(true);
    timer.setFlagDialogIsShown(false);
    EXPECT_TRUE(timer.getFlagDialogIsShown());

    cRecordingHandler handler(timer);
    handler.onEvtDialogShown(false);
    handler.onEvtDialogShown(false);
    EXPECT_FALSE(timer.getFlagDialogIsShown());
    handler.onEvtContextMenuShown(true);
    EXPECT_TRUE(timer.getFlagContextMenuIsShown());
    EXPECT_EQ(handler.log, (std::vector<std::string>{"no dialog", "no dialog", "menu"}));
    EXPECT_TRUE(timer.mainThreadIdentifier.compareThreadId());
}

// The watchdog reports a published timer left unchecked for over a second, once a second.
TEST_F(EventHandler, WatchesForUncheckedTimers)
{
    cRecordingHandler handler(timer);
    EXPECT_TRUE(handler.checkIfTimerEventIsHandledCorrectly());
    handler.insertTimerEvent(1);
    handler.startEventTimer(1, 5000, true);
    now += 1000;
    EXPECT_TRUE(handler.checkIfTimerEventIsHandledCorrectly());
    now += 1;
    EXPECT_FALSE(handler.checkIfTimerEventIsHandledCorrectly());
    now += 1000;
    EXPECT_TRUE(handler.checkIfTimerEventIsHandledCorrectly());
    now += 1;
    EXPECT_FALSE(handler.checkIfTimerEventIsHandledCorrectly());
}

// A widget may log through its own, receiver-less logger instead of the application's.
TEST_F(EventHandler, SwitchesBetweenOwnAndApplicationLogger)
{
    cRecordingHandler handler(timer);
    EXPECT_TRUE(handler.getFlagLogWidget());
    EXPECT_EQ(&handler.logger(), static_cast<qv3::cQvLogger*>(&timer));
    handler.setFlagEnableLoggerForWidget(false);
    EXPECT_FALSE(handler.getFlagLogWidget());
    EXPECT_NE(&handler.logger(), static_cast<qv3::cQvLogger*>(&timer));
    handler.setFlagEnableLoggerForWidget(true);
    EXPECT_TRUE(handler.getFlagLogWidget());
    EXPECT_EQ(&handler.systemSettings(), &timer);
}

}  // namespace

}  // namespace qv_event_handler_test
