// gtkQvDrawableBitmap: an off-screen cairo surface, either matching a widget's window
// (the widget's buffer for flicker-free painting) or a free image in memory.
#pragma once

#include <cairo.h>
#include <gdk/gdk.h>

class gtkQvWidget;

// Owns its surface. GUI thread only.
class gtkQvDrawableBitmap
{
public:
    gtkQvDrawableBitmap() = default;
    ~gtkQvDrawableBitmap();
    gtkQvDrawableBitmap(const gtkQvDrawableBitmap&) = delete;
    gtkQvDrawableBitmap& operator=(const gtkQvDrawableBitmap&) = delete;

    // Destroys the previous surface and records the size. A GDK window gives a surface
    // similar to the window's, colour only; no drawable gives an RGB image surface (32
    // bits a pixel, no alpha); any other drawable gives no surface. The old contents are
    // not kept.
    void createBitmap(GdkDrawable* drawable, int width, int height);
    // Remembers the widget and uses its GDK window (an image surface while it has none);
    // a null widget does nothing.
    void createBitmap(gtkQvWidget* widget, int width, int height);
    // The drawable form with the remembered widget's window; nothing without a widget.
    void createBitmap(int width, int height);

    cairo_surface_t* getSurface() const { return surface; }
    gtkQvWidget* getWidget() const { return widget; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    void destroySurface();

    gtkQvWidget* widget = nullptr;  // not owned
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
};
