// Titled native frame around child widgets.
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_widget_with_label.h"

#include <algorithm>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/core/qv_box_sizer.h"

gtkQvWidgetWithLabel::gtkQvWidgetWithLabel(gtkQvWidget* parent, const qv3::cQvString& title)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    setWidgetLabel("gtkQvWidgetWithLabel");
    registerPermamentEventHandlers();

    frameWidget = new gtkQvWidget(getApplicationRoot());
    frameWidget->setWidgetLabel("gtk_frame");
    GtkWidget* frame = gtk_frame_new(title.c_str());
    frameBorder = 5;
    gtk_container_set_border_width(GTK_CONTAINER(frame), static_cast<guint>(frameBorder));
    frameWidget->setParentWidgetPtr(this, frameWidget);
    frameWidget->setGtkWidget(frame);
    frameWidget->registerPermamentEventHandlers();

    setBoxSizer(new cQvBoxSizer());
    updateOffsets();
}

gtkQvWidgetWithLabel::~gtkQvWidgetWithLabel() = default;

void gtkQvWidgetWithLabel::updateOffsets()
{
    if (!boxSizer)
        return;
    int averageWidth = 0;
    int averageHeight = 0;
    getAverageTextSize(averageWidth, averageHeight);
    const int margin = averageWidth + frameBorder;
    boxSizer->setOffset(margin, margin + averageHeight, margin, margin);
}

void gtkQvWidgetWithLabel::addManagedWidget(gtkQvWidget* widget, bool growable, bool /*flag*/)
{
    if (widget == nullptr || !boxSizer)
        return;
    boxSizer->addManagedWidget(widget);
    if (!growable && boxSizer->nbOfRows > 0)
        boxSizer->setRowIsGrowable(boxSizer->nbOfRows - 1, false);
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, true);
    increaseWidgetMinimumSize(width, height);
}

void gtkQvWidgetWithLabel::computeLayout(int width, int height)
{
    if (!boxSizer)
        return;
    updateOffsets();
    boxSizer->updateLayout(width, height, width, height, false);
}

void gtkQvWidgetWithLabel::setLabel(const qv3::cQvString& title)
{
    GtkWidget* frame = frameWidget != nullptr ? frameWidget->getGtkWidget() : nullptr;
    if (frame != nullptr && GTK_IS_FRAME(frame))
        gtk_frame_set_label(GTK_FRAME(frame), title.c_str());
}

void gtkQvWidgetWithLabel::on_size(int width, int height)
{
    if (frameWidget != nullptr)
        frameWidget->resizeWidget(std::max(width, minimumWidth), std::max(height, minimumHeight));
}

void gtkQvWidgetWithLabel::on_commandEvent(long id)
{
    commandEventFromChild(id);
}
