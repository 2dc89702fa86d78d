// Test support for GTK tests: a widget that records every event reaching it as a text
// line ("c leftDown 5 7", "w command 100"), alone or into a log shared by several.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

namespace qvtest
{

// A child widget that records events as text lines ("leftDown 5 7", "command 100").
class cRecordingWidget : public gtkQvWidget
{
public:
    explicit cRecordingWidget(gtkQvWidget* parent, const std::string& name = "w");
    // Embedded in a foreign container (none: a GTK widget that is not added anywhere).
    cRecordingWidget(gtkApplicationRoot& root, GtkWidget* container, const std::string& name);
    // Without a GTK widget.
    cRecordingWidget(gtkApplicationRoot& root, const std::string& name);

    void on_leftDown(int x, int y) override { add("leftDown", x, y); }
    void on_doubleLeftDown(int x, int y) override { add("doubleLeftDown", x, y); }
    void on_leftUp(int x, int y) override { add("leftUp", x, y); }
    void on_middleDown(int x, int y) override { add("middleDown", x, y); }
    void on_middleUp(int x, int y) override { add("middleUp", x, y); }
    void on_rightDown(int x, int y) override { add("rightDown", x, y); }
    void on_rightUp(int x, int y) override { add("rightUp", x, y); }
    void on_motion(int x, int y) override { add("motion", x, y); }
    // Hover is recorded only when asked for: the real pointer may cross test windows.
    void on_enter(int x, int y) override
    {
        if (recordHover)
            add("enter", x, y);
    }
    void on_leave() override
    {
        if (recordHover)
            record(name + " leave");
    }
    bool on_mouseWheel(int delta) override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    void on_size(int w, int h) override { add("size", w, h); }
    void on_commandEvent(long id) override;
    void on_threadEvent(long id) override;
    void on_timerEvent(long id) override;
    void on_show() override { record(name + " show"); }
    void on_destroy() override { record(name + " destroy"); }
    void on_layoutComplete() override { ++layoutCount; }
    void on_scrolled(int dx, int dy) override { add("scrolled", dx, dy); }

    std::vector<std::string> events;
    // When set, every event is also appended here, so that the order across widgets shows.
    std::vector<std::string>* sharedLog = nullptr;
    std::string name;
    bool takeWheel = false;
    bool recordHover = false;
    bool takeKeys = false;
    int layoutCount = 0;
    // Called after the event is recorded.
    std::function<void(long)> commandHook;
    std::function<void(long)> threadEventHook;
    std::function<void(long)> timerHook;

    void record(const std::string& line);

private:
    void add(const char* what, int a, int b);
};

}  // namespace qvtest
