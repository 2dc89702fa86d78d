// Small helpers shared by the native controls.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"

#include <algorithm>

#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace qvNativeControl
{

void getNaturalSize(GtkWidget* widget, int& width, int& height)
{
    width = 1;
    height = 1;
    if (widget == nullptr)
        return;
    GtkRequisition requisition{0, 0};
    gtk_widget_size_request(widget, &requisition);
    width = std::max(1, requisition.width);
    height = std::max(1, requisition.height);
}

std::string toString(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string takeString(gchar* text)
{
    std::string result = toString(text);
    g_free(text);
    return result;
}

void showEntryPlaceholder(GtkWidget* widget, GtkEntry* entry, const std::string& text,
                          unsigned colour, bool& shown)
{
    const char* current = gtk_entry_get_text(entry);
    if (current != nullptr && current[0] != '\0')
        return;
    GdkColor grey;
    cQvGuiBase::initGtkCol(grey, colour);
    shown = true;
    gtk_widget_modify_text(widget, GTK_STATE_NORMAL, &grey);
    gtk_entry_set_text(entry, text.c_str());
}

}  // namespace qvNativeControl
