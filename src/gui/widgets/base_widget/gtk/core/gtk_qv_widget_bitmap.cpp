// gtkQvWidget: the off-screen bitmap of buffered painting.
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

gtkQvDrawableBitmap& gtkQvWidget::getBitmapBuffer()
{
    int w = 0;
    int h = 0;
    getWidgetSize(w, h);
    // A widget without a window yet gets an image surface; the window's kind once it has
    // one.
    const bool windowChanged =
        bitmap.getSurface() && getDrawableWindow() &&
        cairo_surface_get_type(bitmap.getSurface()) == CAIRO_SURFACE_TYPE_IMAGE;
    if (!bitmap.getSurface() || bitmap.getWidth() != w || bitmap.getHeight() != h ||
        windowChanged) {
        bitmap.createBitmap(this, w, h);
    }
    return bitmap;
}

void gtkQvWidget::drawBufferedBitmap()
{
    qvDrawContext::copyBitmapBufferToWindow(this);
}
