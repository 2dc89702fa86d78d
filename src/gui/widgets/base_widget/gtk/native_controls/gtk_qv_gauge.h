// gtkQvGauge: a native GTK progress bar in the toolkit's widget tree. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// GUI thread only.
class gtkQvGauge : public gtkQvWidget
{
public:
    // Maximum 100.
    explicit gtkQvGauge(gtkQvWidget* parent);
    // The flag has no effect.
    gtkQvGauge(gtkQvWidget* parent, double maximum, bool flag);
    ~gtkQvGauge() override;

    // Shows value / maximum, or the value itself as the fraction when the maximum is 0;
    // the fraction is kept within 0..1.
    void setCurrentValue(unsigned value);
    // Minimum := the natural size; maximum := unlimited width, natural height.
    void setMinMaxSize();
    double getMaximum() const { return maximum; }

private:
    void create(gtkQvWidget* parent);

    double maximum = 100.0;
};
