// The theme probe of the GTK back end.
#include "gui/widgets/base_widget/gtk/core/gtk_system_settings.h"

#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/core/qv_system_settings.h"

namespace
{

enum style_table
{
    table_bg,
    table_fg,
    table_dark
};

unsigned styleColour(GtkWidget* widget, style_table table, GtkStateType state)
{
    if (widget == nullptr)
        return 0;
    GtkStyle* style = gtk_widget_get_style(widget);
    if (style == nullptr)
        return 0;
    switch (table) {
    case table_fg:
        return cQvGuiBase::get32col(style->fg[state]);
    case table_dark:
        return cQvGuiBase::get32col(style->dark[state]);
    default:
        return cQvGuiBase::get32col(style->bg[state]);
    }
}

}  // namespace

GtkWidget* gtkSystemSettings::keep(GtkWidget* widget)
{
    g_object_ref_sink(widget);
    gtk_widget_ensure_style(widget);
    return widget;
}

void gtkSystemSettings::release(GtkWidget*& widget)
{
    if (widget == nullptr)
        return;
    gtk_widget_destroy(widget);
    g_object_unref(widget);
    widget = nullptr;
}

gtkSystemSettings::gtkSystemSettings()
{
    popupWindow = keep(gtk_window_new(GTK_WINDOW_POPUP));
    toolTipWindow = gtk_window_new(GTK_WINDOW_POPUP);
    // The theme styles tool tips by this widget name.
    gtk_widget_set_name(toolTipWindow, "gtk-tooltip");
    keep(toolTipWindow);
    button = keep(gtk_button_new_with_label("toto"));
    createNotebook();
    scrollbar = keep(gtk_vscrollbar_new(nullptr));
    menu = keep(gtk_menu_new());

    if (GtkSettings* settings = gtk_settings_get_default()) {
        gchar* name = nullptr;
        g_object_get(settings, "gtk-font-name", &name, nullptr);
        if (name != nullptr) {
            fontName = name;
            g_free(name);
        }
    }
}

gtkSystemSettings::~gtkSystemSettings()
{
    release(menu);
    release(scrollbar);
    if (notebook != nullptr) {
        // The notebook goes with the pop-up window that holds it.
        g_object_unref(notebook);
        notebook = nullptr;
    }
    release(button);
    release(toolTipWindow);
    release(popupWindow);
}

GtkWidget* gtkSystemSettings::createNotebook()
{
    if (popupWindow == nullptr)
        popupWindow = keep(gtk_window_new(GTK_WINDOW_POPUP));
    if (notebook == nullptr) {
        notebook = gtk_notebook_new();
        g_object_ref_sink(notebook);
        gtk_container_add(GTK_CONTAINER(popupWindow), notebook);
        gtk_widget_ensure_style(notebook);
    }
    return notebook;
}

bool gtkSystemSettings::checkIsRealized() const
{
    for (GtkWidget* widget : {popupWindow, toolTipWindow, button, notebook}) {
        if (widget == nullptr || !gtk_widget_get_realized(widget))
            return false;
    }
    return true;
}

unsigned gtkSystemSettings::getColour(int type)
{
    const style_table bg = table_bg;
    const style_table fg = table_fg;
    const style_table dark = table_dark;
    switch (type) {
    case 0:
    case 11:
        return 0xFFFFFF;
    case 1:
        return 0;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return cQvSystemSettings::getSystemColorStatic(type);
    case 10:
    case 19:
    case 20:
    case 21:
        return styleColour(popupWindow, bg, GTK_STATE_NORMAL);
    case 12:
    case 13:
    case 22:
    case 23:
        return styleColour(popupWindow, fg, GTK_STATE_NORMAL);
    case 14:
    case 24:
    case 25:
        return styleColour(popupWindow, dark, GTK_STATE_NORMAL);
    case 15:
        return styleColour(popupWindow, fg, GTK_STATE_INSENSITIVE);
    case 16:
        return styleColour(popupWindow, bg, GTK_STATE_SELECTED);
    case 17:
    case 18:
        return styleColour(popupWindow, fg, GTK_STATE_SELECTED);
    case 26:
        return styleColour(notebook, bg, GTK_STATE_NORMAL);
    // Faces of the self-drawn buttons: the window background at rest, the theme's
    // lighter hover background for hovered and default buttons.
    case 27:
        return styleColour(popupWindow, bg, GTK_STATE_NORMAL);
    case 29:
        return styleColour(popupWindow, bg, GTK_STATE_PRELIGHT);
    case 30:
        return styleColour(toolTipWindow, bg, GTK_STATE_NORMAL);
    case 31:
        return styleColour(toolTipWindow, fg, GTK_STATE_NORMAL);
    case 33:
        return styleColour(menu, bg, GTK_STATE_SELECTED);
    case 34:
        return styleColour(menu, fg, GTK_STATE_NORMAL);
    case 42:
        return 0x646464;
    default:
        return 0;
    }
}

unsigned gtkSystemSettings::themeProbeVirtualGetColour(int type)
{
    return getColour(type);
}

bool gtkSystemSettings::themeProbeVirtualGetButtonSize(int& width, int& height)
{
    if (button == nullptr)
        return false;
    GtkRequisition requisition = {0, 0};
    gtk_widget_size_request(button, &requisition);
    width = requisition.width;
    height = requisition.height;
    return true;
}

bool gtkSystemSettings::themeProbeVirtualGetScrollbarWidth(int& width)
{
    if (scrollbar == nullptr)
        return false;
    GtkRequisition requisition = {0, 0};
    gtk_widget_size_request(scrollbar, &requisition);
    width = requisition.width;
    return true;
}
