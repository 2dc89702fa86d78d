// cVcuTextStatusFlagsLogo: the product logo at the right of the text status line, which
// never makes the title row taller; control application window.
#pragma once

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_widget_gtk.h"

// GUI thread only.
class cVcuTextStatusFlagsLogo : public cQvGtkBitmapWidget
{
public:
    explicit cVcuTextStatusFlagsLogo(gtkQvWidget* parent);
    ~cVcuTextStatusFlagsLogo() override;

    // Always sized to its own minimum height, whatever height the layout offers, so that
    // the whole image is shown.
    bool boxSizerVirtualResizeWidget(int x, int y, int width, int height) override;
    // The minimum width and a third of the minimum height (rounded up).
    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override;
};
