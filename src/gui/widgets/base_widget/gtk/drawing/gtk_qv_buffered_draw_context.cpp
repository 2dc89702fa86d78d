// gtkQvBufferedDrawContext: paint passes through the widget's off-screen bitmap.
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"

#include <gdk/gdk.h>

#include <cassert>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

gtkQvWidget& qvDrawContext::checkedPaintWidget(gtkQvWidget* widget)
{
    assert(widget && "a buffered drawing context needs its widget");
    return *widget;
}

void qvDrawContext::copyBitmapBufferToWindow(gtkQvWidget* widget)
{
    GdkWindow* window = widget ? widget->getDrawableWindow() : nullptr;
    if (!window) {
        return;
    }
    cairo_surface_t* surface = widget->getBitmapBuffer().getSurface();
    if (!surface) {
        return;
    }
    cairo_t* cairo = gdk_cairo_create(window);
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
}

gtkQvBufferedDrawContext::gtkQvBufferedDrawContext(gtkQvWidget* widget, bool)
    : qvDrawContext::cExtensions<gtkQvDrawContext>(
          qvDrawContext::checkedPaintWidget(widget).getApplicationRoot(),
          widget->getBitmapBuffer()),
      widget(widget)
{
    setArrowSize(5);
}

gtkQvBufferedDrawContext::~gtkQvBufferedDrawContext()
{
    // Everything drawn must be in the bitmap before it is shown.
    deleteCairoRenderer();
    qvDrawContext::copyBitmapBufferToWindow(widget);
}
