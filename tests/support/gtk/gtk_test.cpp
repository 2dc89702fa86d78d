// Test support for GTK tests: start-up, fixture, main-loop waits and the test clock.
#include "gtk_test.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gdk/gdk.h>
#include <gtk/gtk.h>

// GTK, Pango, fontconfig and the X libraries keep caches for the life of the process; the
// sanitizer build's leak checker reports only what is left beyond them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-x11-2.0\n"
           "leak:libgdk-x11-2.0\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libgdk_pixbuf\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libharfbuzz\n"
           "leak:libfreetype\n"
           "leak:libX11\n";
}

namespace qvtest
{

namespace
{

// Opens the display, also while the X server resets itself: a virtual X server started
// without "-noreset" resets when its last client leaves and refuses whoever connects
// meanwhile, which in a parallel run hits the process that starts just then. Without a
// display named, or past the wait limit, false.
bool openDisplay()
{
    const char* name = std::getenv("DISPLAY");
    const bool named = name != nullptr && *name != '\0';
    const long long end = monotonicMs() + waitLimitMs;
    // gtk_init_check parses the options once and opens the display on each call.
    while (gtk_init_check(nullptr, nullptr) == FALSE) {
        if (!named || monotonicMs() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

bool initGtk()
{
    static const bool ready = openDisplay();
    return ready;
}

long long monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool runMainLoopUntil(const std::function<bool()>& done, int limitMs)
{
    // Wakes the loop while it waits for something no source of its own reports.
    const guint wake = g_timeout_add(
        5, [](gpointer) -> gboolean { return TRUE; }, nullptr);
    const long long end = monotonicMs() + limitMs;
    bool held = done();
    while (!held && monotonicMs() < end) {
        g_main_context_iteration(nullptr, TRUE);
        held = done();
    }
    g_source_remove(wake);
    return held;
}

void flushEvents()
{
    // Also from the tear-down of a test that found no display.
    if (!initGtk())
        return;
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

bool drainMainLoop(int limitMs)
{
    const long long end = monotonicMs() + limitMs;
    for (int round = 0; round < 4; ++round) {
        if (GdkDisplay* display = gdk_display_get_default())
            gdk_display_sync(display);
        bool reached = false;
        g_idle_add_full(
            G_PRIORITY_LOW,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return FALSE;
            },
            &reached, nullptr);
        while (!reached) {
            if (monotonicMs() >= end) {
                // The marker must not outlive the flag it sets.
                g_idle_remove_by_data(&reached);
                return false;
            }
            g_main_context_iteration(nullptr, TRUE);
        }
    }
    return true;
}

void cGtkTest::SetUp()
{
    ASSERT_TRUE(initGtk()) << "no display: run the GUI tests under xvfb-run";
    // The display's real pointer starts every test in the screen's bottom-right corner, away
    // from the windows tests open: left by an earlier test (xdotool, warpPointer) over a new
    // window, it would send that window crossing and motion events the test never made.
    GdkDisplay* display = gdk_display_get_default();
    GdkScreen* screen = gdk_display_get_default_screen(display);
    gdk_display_warp_pointer(display, screen, gdk_screen_get_width(screen) - 1,
                             gdk_screen_get_height(screen) - 1);
    gdk_display_sync(display);
    root = std::make_unique<gtkApplicationRoot>();
}

void cGtkTest::TearDown()
{
    if (!root)
        return;
    // Let GTK finish what destroyed windows left behind before the root goes.
    flushEvents();
    root.reset();
}

cTestClock::cTestClock(qv3::cQvGlobalEventTimer& timerService, uint64_t startMs)
    : timers(timerService), current(startMs)
{
    timers.setTimeSource([this] { return current.load(); });
}

cTestClock::~cTestClock()
{
    timers.setTimeSource(nullptr);
}

void cTestClock::advance(uint64_t ms)
{
    current += ms;
    timers.checkTimersInThread();
}

}  // namespace qvtest
