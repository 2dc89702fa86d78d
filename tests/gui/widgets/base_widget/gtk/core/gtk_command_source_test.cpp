// Tests of thread events, timers and nested main loops delivered through the application
// root's command source inside the GTK main loop.
#include <algorithm>
#include <thread>

#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"

namespace gtk_command_source_test
{

namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::cTestClock;
using qvtest::drainMainLoop;
using qvtest::monotonicMs;
using qvtest::runMainLoopUntil;

class gtkCommandSourceTest : public cGtkTest
{};

// Thread events posted from other threads arrive on the GUI thread, each thread's in the
// order it posted them, none lost and none twice.
TEST_F(gtkCommandSourceTest, ThreadEventsFromOtherThreadsArriveInOrderOnGuiThread)
{
    struct cCase
    {
        int threads;
        int perThread;
    };
    const cCase cases[] = {{1, 1000}, {4, 250}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.threads);
        cRecordingWidget w(*root, nullptr, "w");
        std::vector<long> received;
        bool allOnGuiThread = true;
        w.threadEventHook = [&](long id) {
            received.push_back(id);
            allOnGuiThread = allOnGuiThread && root->mainThreadIdentifier.compareThreadId();
        };
        const qv3::cQvThreadEventHandle handle = w.threadEventHandle();
        std::vector<std::thread> posters;
        for (int t = 0; t < c.threads; ++t) {
            posters.emplace_back([handle, t, &c] {
                for (int i = 0; i < c.perThread; ++i)
                    handle.insertThreadEvent(t * 10000L + i);
            });
        }
        const size_t total = static_cast<size_t>(c.threads * c.perThread);
        EXPECT_TRUE(runMainLoopUntil([&] { return received.size() >= total; }));
        for (std::thread& poster : posters)
            poster.join();
        // A last event queued behind all others: when it is in, a duplicate would be too.
        constexpr long marker = 999999;
        handle.insertThreadEvent(marker);
        ASSERT_TRUE(
            runMainLoopUntil([&] { return !received.empty() && received.back() == marker; }));
        received.pop_back();
        ASSERT_EQ(received.size(), total);
        EXPECT_TRUE(allOnGuiThread);
        std::vector<int> next(static_cast<size_t>(c.threads), 0);
        for (long id : received) {
            const auto thread = static_cast<size_t>(id / 10000);
            ASSERT_LT(thread, next.size());
            EXPECT_EQ(id % 10000, next[thread]) << "thread " << thread << " out of order";
            next[thread] = static_cast<int>(id % 10000) + 1;
        }
    }
}

// On the real clock the timer thread wakes a one-shot timer, never before its period; it
// then stops and stays registered.
TEST_F(gtkCommandSourceTest, OneShotTimerFiresAfterItsPeriod)
{
    cRecordingWidget w(*root, nullptr, "w");
    std::vector<long long> firedAfter;
    const long long start = monotonicMs();
    w.timerHook = [&](long) { firedAfter.push_back(monotonicMs() - start); };
    w.insertTimerEvent(500);
    w.startEventTimer(500, 60, true);
    ASSERT_TRUE(runMainLoopUntil([&] { return !firedAfter.empty(); }));
    EXPECT_GE(firedAfter[0], 59);
    EXPECT_FALSE(w.checkTimerIsRunning(500));
    ASSERT_TRUE(drainMainLoop());
    // Each wake-up also reaches on_commandEvent as command 12; the timer fired once.
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "w timer 500"), 1);
}

// On the timer clock: a one-shot timer fires at its due time and only once; a periodic
// timer counts its next due time from the moment it fired and stops when told.
TEST_F(gtkCommandSourceTest, TimersFireAtTheirDueTimes)
{
    cTestClock clock(*root);
    const uint64_t start = clock.now();
    cRecordingWidget w(*root, nullptr, "w");
    std::vector<std::pair<long, uint64_t>> fired;
    w.timerHook = [&](long id) { fired.emplace_back(id, clock.now() - start); };
    // Moves the clock, lets what is due happen and gives the firings since the last call.
    const auto advance = [&](uint64_t ms) {
        const size_t before = fired.size();
        clock.advance(ms);
        EXPECT_TRUE(drainMainLoop());
        return std::vector<std::pair<long, uint64_t>>(fired.begin() + before, fired.end());
    };
    using firings = std::vector<std::pair<long, uint64_t>>;
    w.insertTimerEvent(500);
    w.insertTimerEvent(501);
    w.startEventTimer(500, 60, true);
    w.startEventTimer(501, 50, false);
    EXPECT_EQ(advance(49), firings{});
    EXPECT_EQ(advance(1), (firings{{501, 50}}));
    EXPECT_EQ(advance(9), firings{});
    EXPECT_EQ(advance(1), (firings{{500, 60}}));
    EXPECT_FALSE(w.checkTimerIsRunning(500));
    // Late by 20: the next one is due 50 after this firing, not at 150.
    EXPECT_EQ(advance(60), (firings{{501, 120}}));
    EXPECT_EQ(advance(49), firings{});
    EXPECT_EQ(advance(1), (firings{{501, 170}}));
    w.stopTimer(501);
    EXPECT_EQ(advance(1000), firings{});
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "w timer 500"), 1);
}

// Timers, thread events and commands keep arriving inside a nested main loop that a
// command, timer or thread-event handler runs (as a modal dialog does).
TEST_F(gtkCommandSourceTest, NestedMainLoopOfHandlerStillGetsTimersThreadEventsAndCommands)
{
    enum start_from
    {
        from_command,
        from_timer,
        from_thread_event
    };
    const start_from cases[] = {from_command, from_timer, from_thread_event};
    for (start_from from : cases) {
        SCOPED_TRACE(static_cast<int>(from));
        cRecordingWidget opener(*root, nullptr, "opener");
        cRecordingWidget other(*root, nullptr, "other");
        GMainLoop* nested = g_main_loop_new(nullptr, FALSE);
        bool inside = false;
        bool nestedRan = false;
        bool timerInside = false;
        bool threadInside = false;
        bool commandInside = false;
        std::thread poster;
        auto quitWhenDone = [&] {
            if (timerInside && threadInside && commandInside)
                g_main_loop_quit(nested);
        };
        other.timerHook = [&](long) {
            timerInside = inside;
            quitWhenDone();
        };
        other.threadEventHook = [&](long) {
            threadInside = inside;
            quitWhenDone();
        };
        other.commandHook = [&](long) {
            commandInside = inside;
            quitWhenDone();
        };
        auto runModal = [&] {
            if (nestedRan)
                return;
            nestedRan = true;
            other.insertTimerEvent(700);
            other.startEventTimer(700, 30, true);
            const qv3::cQvThreadEventHandle handle = other.threadEventHandle();
            poster = std::thread([handle] { handle.insertThreadEvent(1); });
            other.insertCommandEvent(300);
            // A guard ends the nested loop should the events never come.
            GSource* guard = g_timeout_source_new(qvtest::waitLimitMs);
            g_source_set_callback(
                guard,
                [](gpointer loop) -> gboolean {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return FALSE;
                },
                nested, nullptr);
            g_source_attach(guard, nullptr);
            inside = true;
            g_main_loop_run(nested);
            inside = false;
            g_source_destroy(guard);
            g_source_unref(guard);
        };
        opener.commandHook = [&](long) { runModal(); };
        opener.timerHook = [&](long) { runModal(); };
        opener.threadEventHook = [&](long) { runModal(); };
        if (from == from_command) {
            opener.insertCommandEvent(200);
        } else if (from == from_timer) {
            opener.insertTimerEvent(701);
            opener.startEventTimer(701, 10, true);
        } else {
            opener.insertThreadEvent(2);
        }
        EXPECT_TRUE(runMainLoopUntil([&] { return nestedRan && !inside; }));
        if (poster.joinable())
            poster.join();
        g_main_loop_unref(nested);
        EXPECT_TRUE(timerInside);
        EXPECT_TRUE(threadInside);
        EXPECT_TRUE(commandInside);
    }
}

}  // namespace

}  // namespace gtk_command_source_test
