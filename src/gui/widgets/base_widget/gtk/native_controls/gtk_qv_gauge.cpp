// Native progress bar.
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_gauge.h"

#include <algorithm>

#include <gtk/gtk.h>

gtkQvGauge::gtkQvGauge(gtkQvWidget* parent) : gtkQvWidget(parent->getApplicationRoot())
{
    create(parent);
}

gtkQvGauge::gtkQvGauge(gtkQvWidget* parent, double max, bool /*flag*/)
    : gtkQvWidget(parent->getApplicationRoot()), maximum(max)
{
    create(parent);
}

gtkQvGauge::~gtkQvGauge() = default;

void gtkQvGauge::create(gtkQvWidget* parent)
{
    GtkWidget* bar = gtk_progress_bar_new();
    setParentWidgetPtr(parent, this);
    setGtkWidget(bar);
    setMinMaxSize();
}

void gtkQvGauge::setCurrentValue(unsigned value)
{
    if (gtkWidget == nullptr || !GTK_IS_PROGRESS_BAR(gtkWidget))
        return;
    double fraction = maximum == 0.0 ? static_cast<double>(value) : value / maximum;
    // GTK refuses fractions outside 0..1 with a critical message.
    fraction = std::clamp(fraction, 0.0, 1.0);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(gtkWidget), fraction);
}

void gtkQvGauge::setMinMaxSize()
{
    if (gtkWidget == nullptr)
        return;
    GtkRequisition natural{};
    gtk_widget_size_request(gtkWidget, &natural);
    setWidgetMinimumSize(natural.width, natural.height);
    setWidgetMaximumSize(0, natural.height);
}
