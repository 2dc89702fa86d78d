// Native horizontal rule.
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_separator_line.h"

#include <gtk/gtk.h>

gtkQvSeparatorLine::gtkQvSeparatorLine(gtkQvWidget* parent)
    : gtkQvWidget(parent->getApplicationRoot())
{
    GtkWidget* line = gtk_hseparator_new();
    setParentWidgetPtr(parent, this);
    setGtkWidget(line);
    setMinMaxSize();
}

gtkQvSeparatorLine::~gtkQvSeparatorLine() = default;

void gtkQvSeparatorLine::setMinMaxSize()
{
    if (gtkWidget == nullptr)
        return;
    GtkRequisition natural{};
    gtk_widget_size_request(gtkWidget, &natural);
    setWidgetMinimumSize(natural.width, natural.height);
    setWidgetMaximumSize(0, natural.height);
}
