// Test support for GTK tests: the recording widget.
#include "recording_widget.h"

namespace qvtest
{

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
