// Small helpers shared by the native controls.
#include "gui/widgets/base_widget/gtk/gtk_native_control_helpers.h"

#include <algorithm>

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

}  // namespace qvNativeControl
