// gtkQvTopWidget: a top-level GTK window holding one content widget: title, default size,
// window icons, a close request its on_close may refuse, and a nested loop until closed.
#pragma once

#include <string>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// GUI thread only. Operations that need the GtkWindow do nothing when the GTK widget is
// not one (or is gone).
class gtkQvTopWidget : public gtkQvWidget
{
public:
    // A new top-level window is always created; the GtkWidget argument is not used.
    gtkQvTopWidget(gtkApplicationRoot& root, GtkWidget* window);
    // The same with a default size; a value below 1 becomes 100.
    gtkQvTopWidget(gtkApplicationRoot& root, GtkWidget* window, int width, int height);
    // A window of its own, not tied to the parent otherwise; the flags have no effect.
    gtkQvTopWidget(gtkQvWidget* parent, bool flag1, bool flag2);
    ~gtkQvTopWidget() override;

    void createTopLevel(GtkWidget* window);
    void createTopLevel();

    // Stores the content (not owned) and sets the title.
    void setContents(const std::string& title, gtkQvWidget* content);
    gtkQvWidget* getContents() const { return content; }
    void setWindowTitle(const qv3::cQvString& title);
    // GTK's default size of the window; a value below 1 becomes 100.
    void setTopWidgetSize(int width, int height);
    // The size of the last allocation.
    void getTopWidgetSize(int& width, int& height) const;
    // Moves the window to a screen position (a window manager may place it otherwise).
    void moveTopWidget(int x, int y);

    // Sets the application-wide default window icons from XPM data, small icon first.
    void setIcons(const char* const* largeXpm, const char* const* smallXpm);
    void setIcons();
    void setIconsRurEriz();

    void on_show() override;
    bool on_close() override;
    void bringToFront();

    // Shows the window and runs a nested main loop until a close request that on_close
    // allows; the window stays alive (its owner deletes it). Always true.
    bool runEventLoop();
    // Shows the window and runs a main loop until the application quits it.
    void showAllAndRunEventLoop();

    void handleTopWidgetSizeAllocation(const GdkRectangle* allocation);
    bool handleTopWidgetStateEvent(const GdkEvent* event);
    bool handleDeleteEvent(const GdkEvent* event);

    // Subclasses set it to refuse every close request.
    bool refuseClose = false;

protected:
    GtkWindow* window() const;

private:
    void releaseIcons();

    gtkQvWidget* content = nullptr;
    int topWidth = 100;
    int topHeight = 100;
    GdkPixbuf* largeIcon = nullptr;
    GdkPixbuf* smallIcon = nullptr;
};
