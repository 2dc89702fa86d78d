// gtkQvDrawContext: the cairo drawing core bound to a widget's window or to a drawable
// bitmap, with GDK pixbufs, predefined bitmaps and fonts through pango.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "gui/widgets/base_widget/gtk/drawing/cairo_qv_draw_context.h"

class gtkApplicationRoot;
class gtkQvBitmap;
class gtkQvDrawableBitmap;
class gtkQvWidget;

// GUI thread only; made on the stack for one paint pass or one bitmap.
class gtkQvDrawContext : public cairoQvDrawContext
{
public:
    // No cairo context: draws nothing.
    explicit gtkQvDrawContext(gtkApplicationRoot& root);
    // Draws into the bitmap's surface (antialiasing off) with the pango context of the
    // widget the bitmap belongs to; a bitmap without a surface gives no cairo context.
    gtkQvDrawContext(gtkApplicationRoot& root, gtkQvDrawableBitmap& bitmap);
    // Draws directly on the widget's window. Throws qv3::cLoggedException when the
    // widget has no GTK widget or no window.
    explicit gtkQvDrawContext(gtkQvWidget& widget);

    gtkApplicationRoot& getGtkApplicationRoot() const { return gtkRoot; }

    using cairoQvDrawContext::dBitmap;
    // Paints the pixbuf with its alpha, top-left corner at (x, y); nothing when null.
    void dBitmap(GdkPixbuf* pixbuf, int x, int y);
    void dBitmap(const gtkQvBitmap& bitmap, int x, int y);
    void dBitmap(const gtkQvDrawableBitmap& bitmap, int x, int y);
    // The predefined bitmap id in colour1 over colour2 (a recoloured bitmap), top-left
    // corner at (x, y).
    void dBitmapChangeColors(unsigned id, unsigned colour1, unsigned colour2, int x, int y);

    // Fonts through the root's pango font descriptions; without a pango context the
    // font stays as it is.
    using cairoQvDrawContext::setDcFont;
    void setDcFont(const std::string& description);
    void setDcFont(int fontType);
    void initWithColour(unsigned background) { initDcImpl(background, true); }
    void initDcImpl(unsigned background, bool fill);

protected:
    gtkApplicationRoot& gtkRoot;
};
