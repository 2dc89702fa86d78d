// Shared pieces of the GTK back-end tests.
#include "gtk_test_support.h"

#include <chrono>

// GTK, fontconfig and the X libraries keep caches for the life of the process; the leak
// checker of the sanitizer build is told about them so that it reports only our own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-x11-2.0\n"
           "leak:libgdk-x11-2.0\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libX11\n"
           "leak:libgio-2.0\n"
           "leak:libgdk_pixbuf\n"
           "leak:libharfbuzz\n"
           "leak:libfreetype\n";
}

namespace qvtest
{

long long monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool runMainLoopUntil(const std::function<bool()>& done, int limitMs)
{
    const long long end = monotonicMs() + limitMs;
    while (!done()) {
        if (monotonicMs() >= end)
            return false;
        g_main_context_iteration(nullptr, TRUE);
    }
    return true;
}

void runMainLoopFor(int ms)
{
    const long long end = monotonicMs() + ms;
    while (monotonicMs() < end)
        g_main_context_iteration(nullptr, TRUE);
}

namespace
{

bool gtkInitialised = false;

}  // namespace

void cGtkTest::SetUpTestSuite()
{
    static const bool initialised = gtk_init_check(nullptr, nullptr);
    gtkInitialised = initialised;
}

void cGtkTest::SetUp()
{
    // A failure here, not in SetUpTestSuite: there it would only mark the tests skipped.
    ASSERT_TRUE(gtkInitialised) << "no display: run the GUI tests under xvfb-run";
    root = std::make_unique<gtkApplicationRoot>();
}

void cGtkTest::TearDown()
{
    // Let GTK finish what destroyed windows left behind before the root goes.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    root.reset();
}

cRecordingWidget::cRecordingWidget(gtkQvWidget* parent, const std::string& widgetName)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, -1), name(widgetName)
{
    setWidgetLabel(widgetName);
}

cRecordingWidget::cRecordingWidget(gtkApplicationRoot& applicationRoot, GtkWidget* container,
                                   const std::string& widgetName)
    : gtkQvWidget(applicationRoot, container), name(widgetName)
{
    setWidgetLabel(widgetName);
}

cRecordingWidget::cRecordingWidget(gtkApplicationRoot& applicationRoot,
                                   const std::string& widgetName)
    : gtkQvWidget(applicationRoot), name(widgetName)
{
    setWidgetLabel(widgetName);
}

void cRecordingWidget::record(const std::string& line)
{
    events.push_back(line);
    if (sharedLog != nullptr)
        sharedLog->push_back(line);
}

void cRecordingWidget::add(const char* what, int a, int b)
{
    record(name + " " + what + " " + std::to_string(a) + " " + std::to_string(b));
}

bool cRecordingWidget::on_mouseWheel(int delta)
{
    record(name + " wheel " + std::to_string(delta));
    return takeWheel;
}

bool cRecordingWidget::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    record(name + " keyDown " + std::to_string(static_cast<int>(key)) + " " + text);
    return takeKeys;
}

void cRecordingWidget::on_commandEvent(long id)
{
    record(name + " command " + std::to_string(id));
    if (commandHook)
        commandHook(id);
}

void cRecordingWidget::on_threadEvent(long id)
{
    record(name + " thread " + std::to_string(id));
    if (threadEventHook)
        threadEventHook(id);
}

void cRecordingWidget::on_timerEvent(long id)
{
    record(name + " timer " + std::to_string(id));
    if (timerHook)
        timerHook(id);
}

}  // namespace qvtest
