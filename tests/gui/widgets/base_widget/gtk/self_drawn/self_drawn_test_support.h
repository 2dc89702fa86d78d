// Shared pieces of the self-drawn control tests: a shown window with a plain content
// widget, synthetic pointer events and a screenshot of a window.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gtk_test_support.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_top_widget.h"

namespace qvtest
{

inline void sendButton(gtkQvWidget& widget, GdkEventType type, unsigned button, double x, double y)
{
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(widget.getDrawableWindow()));
    event->button.send_event = TRUE;
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = x;
    event->button.y = y;
    event->button.button = button;
    event->button.device = gdk_device_get_core_pointer();
    gtk_main_do_event(event);
    gdk_event_free(event);
}

inline void sendMotion(gtkQvWidget& widget, double x, double y)
{
    GdkEvent* event = gdk_event_new(GDK_MOTION_NOTIFY);
    event->motion.window = GDK_WINDOW(g_object_ref(widget.getDrawableWindow()));
    event->motion.send_event = TRUE;
    event->motion.time = GDK_CURRENT_TIME;
    event->motion.x = x;
    event->motion.y = y;
    event->motion.device = gdk_device_get_core_pointer();
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// Moves the real pointer of the display to a point of the widget's window (the buttons
// ask the display where the pointer is).
inline void warpPointer(gtkQvWidget& widget, int x, int y)
{
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(widget.getDrawableWindow(), &originX, &originY);
    gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), originX + x,
                             originY + y);
    gdk_display_sync(gdk_display_get_default());
}

// The menu of the newest visible popup window, or none.
inline GtkWidget* findOpenMenu()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (!gtk_widget_get_visible(window) ||
            gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child))
            found = child;
    }
    g_list_free(windows);
    return found;
}

// Answers the next popup menu from a timer inside its nested main loop: activates the
// item at index (cancels for -1) and records the item count. Gives up after 5 s.
class cMenuAnswer
{
public:
    explicit cMenuAnswer(int itemIndex) : index(itemIndex)
    {
        source = g_timeout_add(20, &cMenuAnswer::tick, this);
    }
    ~cMenuAnswer()
    {
        if (source != 0)
            g_source_remove(source);
    }
    cMenuAnswer(const cMenuAnswer&) = delete;
    cMenuAnswer& operator=(const cMenuAnswer&) = delete;

    bool answered = false;
    int itemCount = -1;

private:
    static gboolean tick(gpointer data)
    {
        auto* self = static_cast<cMenuAnswer*>(data);
        if (++self->ticks > 250) {
            self->source = 0;
            return FALSE;
        }
        GtkWidget* menu = findOpenMenu();
        if (menu == nullptr)
            return TRUE;
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        self->itemCount = static_cast<int>(g_list_length(children));
        GList* item =
            self->index >= 0 ? g_list_nth(children, static_cast<guint>(self->index)) : nullptr;
        if (item != nullptr)
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), GTK_WIDGET(item->data), TRUE);
        else
            gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
        g_list_free(children);
        self->answered = true;
        self->source = 0;
        return FALSE;
    }

    int index;
    int ticks = 0;
    guint source = 0;
};

// A picture of a window as the X server shows it.
class cScreenShot
{
public:
    explicit cScreenShot(GdkWindow* window)
    {
        int x = 0;
        int y = 0;
        int depth = 0;
        gdk_window_get_geometry(window, &x, &y, &width, &height, &depth);
        shot = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, width, height);
    }
    ~cScreenShot()
    {
        if (shot != nullptr)
            g_object_unref(shot);
    }
    cScreenShot(const cScreenShot&) = delete;
    cScreenShot& operator=(const cScreenShot&) = delete;

    // Colour word (0x00BBGGRR) of a pixel; all ones outside or without a picture.
    unsigned pixel(int x, int y) const
    {
        if (shot == nullptr || x < 0 || y < 0 || x >= width || y >= height)
            return 0xFFFFFFFF;
        const guchar* p = gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) +
                          x * gdk_pixbuf_get_n_channels(shot);
        return p[0] | p[1] << 8 | p[2] << 16;
    }

    int width = 0;
    int height = 0;

private:
    GdkPixbuf* shot = nullptr;
};

// A shown top-level window whose content widget hosts the controls under test.
class cSelfDrawnTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        content = new cRecordingWidget(top, "content");
        content->registerEventHandlers(true, true, true, true, false, true);
        top->setContents("self-drawn controls", content);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil(
            [&] { return content->checkWidgetIsShown() && content->width == 400; }));
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    // The commands that reached the content widget, in order.
    std::vector<long> commands() const
    {
        std::vector<long> ids;
        for (const std::string& e : content->events)
            if (e.rfind("content command ", 0) == 0) {
                const long id = std::stol(e.substr(16));
                if (id != 12 && id != 13)
                    ids.push_back(id);
            }
        return ids;
    }
    // Lets pending paints and commands run.
    static void settle() { runMainLoopFor(30); }

    gtkQvTopWidget* top = nullptr;
    cRecordingWidget* content = nullptr;
};

}  // namespace qvtest
