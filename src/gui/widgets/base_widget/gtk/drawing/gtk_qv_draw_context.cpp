// gtkQvDrawContext: binding to windows and bitmaps, pixbufs and pango fonts.
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_draw_context.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include "base/core/logged_exception.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

gtkQvDrawContext::gtkQvDrawContext(gtkApplicationRoot& root)
    : cairoQvDrawContext(root), gtkRoot(root)
{}

gtkQvDrawContext::gtkQvDrawContext(gtkApplicationRoot& root, gtkQvDrawableBitmap& bitmap)
    : cairoQvDrawContext(root), gtkRoot(root)
{
    if (!bitmap.getSurface()) {
        return;
    }
    setCairoRenderer(cairo_create(bitmap.getSurface()), bitmap.getWidth(), bitmap.getHeight());
    gtkQvWidget* widget = bitmap.getWidget();
    if (widget && widget->getGtkWidget()) {
        setPangoContext(gtk_widget_get_pango_context(widget->getGtkWidget()));
    }
}

gtkQvDrawContext::gtkQvDrawContext(gtkQvWidget& widget)
    : cairoQvDrawContext(widget.getApplicationRoot()), gtkRoot(widget.getApplicationRoot())
{
    GdkWindow* window = widget.getGtkWidget() ? widget.getDrawableWindow() : nullptr;
    if (!window) {
        throw qv3::cLoggedException("error in constuctor of gtkQvDrawContext");
    }
    int width = 0;
    int height = 0;
    widget.getWidgetSize(width, height);
    setCairoRenderer(gdk_cairo_create(window), width, height);
    setPangoContext(gtk_widget_get_pango_context(widget.getGtkWidget()));
}

void gtkQvDrawContext::dBitmap(GdkPixbuf* pixbuf, int x, int y)
{
    if (!m_cairo || !pixbuf) {
        return;
    }
    gdk_cairo_set_source_pixbuf(m_cairo, pixbuf, x, y);
    cairo_paint(m_cairo);
}

void gtkQvDrawContext::dBitmap(const gtkQvBitmap& bitmap, int x, int y)
{
    dBitmap(bitmap.getPixbuf(), x, y);
}

void gtkQvDrawContext::dBitmap(const gtkQvDrawableBitmap& bitmap, int x, int y)
{
    dSurface(bitmap.getSurface(), x, y);
}

void gtkQvDrawContext::dBitmapChangeColors(unsigned id, unsigned colour1, unsigned colour2, int x,
                                           int y)
{
    gtkQvBitmap bitmap;
    bitmap.createFromBitmapIdChangeColors(gtkRoot, id, colour1, colour2);
    if (bitmap.checkHasPixels()) {
        dBitmap(bitmap, x, y);
    }
}

void gtkQvDrawContext::setDcFont(const std::string& description)
{
    setFontDescription(description, gtkRoot.getFontDescription(description));
}

void gtkQvDrawContext::setDcFont(int fontType)
{
    std::string name;
    PangoFontDescription* description =
        gtkRoot.getFontDescription(static_cast<qvSystemSettings::font_type>(fontType), name);
    setFontDescription(name, description);
}

void gtkQvDrawContext::initDcImpl(unsigned background, bool fill)
{
    cairoQvDrawContext::initDcImpl(background, fill);
    setFontDescription(std::string(), gtkRoot.getFontDescription(std::string()));
}
