// gtkQvDrawableBitmap: surfaces for windows and for memory.
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

gtkQvDrawableBitmap::~gtkQvDrawableBitmap()
{
    destroySurface();
}

void gtkQvDrawableBitmap::destroySurface()
{
    if (surface) {
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
}

void gtkQvDrawableBitmap::createBitmap(GdkDrawable* drawable, int newWidth, int newHeight)
{
    destroySurface();
    width = newWidth;
    height = newHeight;
    if (!drawable) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    } else if (GDK_IS_WINDOW(drawable)) {
        surface = gdk_window_create_similar_surface(GDK_WINDOW(drawable), CAIRO_CONTENT_COLOR,
                                                    width, height);
    }
}

void gtkQvDrawableBitmap::createBitmap(gtkQvWidget* newWidget, int newWidth, int newHeight)
{
    if (!newWidget) {
        return;
    }
    widget = newWidget;
    createBitmap(reinterpret_cast<GdkDrawable*>(widget->getDrawableWindow()), newWidth, newHeight);
}

void gtkQvDrawableBitmap::createBitmap(int newWidth, int newHeight)
{
    if (widget) {
        createBitmap(reinterpret_cast<GdkDrawable*>(widget->getDrawableWindow()), newWidth,
                     newHeight);
    }
}
