// Theme elements painted off screen and copied into drawing contexts.
#include "gui/widgets/base_widget/gtk/drawing/gtk_style_painter.h"

#include <cmath>

#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

GtkStateType stateOf(int state)
{
    return static_cast<GtkStateType>(state);
}

GtkShadowType shadowOf(int shadow)
{
    return static_cast<GtkShadowType>(shadow);
}

// Arrow style of a tool button: 1 left, 2 right, 3 up, 4 down, anything else none.
GtkArrowType toolButtonArrow(int arrowStyle)
{
    switch (arrowStyle) {
    case 1:
        return GTK_ARROW_LEFT;
    case 2:
        return GTK_ARROW_RIGHT;
    case 3:
        return GTK_ARROW_UP;
    case 4:
        return GTK_ARROW_DOWN;
    default:
        return GTK_ARROW_NONE;
    }
}

}  // namespace

gtkStylePainter::~gtkStylePainter()
{
    if (pixbuf != nullptr)
        g_object_unref(pixbuf);
}

GdkPixbuf* gtkStylePainter::createPixbuf(int width, int height)
{
    if (pixbuf != nullptr && pixbufWidth == width && pixbufHeight == height)
        return pixbuf;
    if (pixbuf != nullptr)
        g_object_unref(pixbuf);
    pixbuf = width > 0 && height > 0 ? gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height)
                                     : nullptr;
    pixbufWidth = pixbuf != nullptr ? width : 0;
    pixbufHeight = pixbuf != nullptr ? height : 0;
    return pixbuf;
}

void gtkStylePainter::eraseBackGround(GdkDrawable* drawable, unsigned colour, int width, int height)
{
    if (drawable == nullptr)
        return;
    GdkColor gdkColour;
    cQvGuiBase::initGtkCol(gdkColour, colour);
    gdk_colormap_alloc_color(gdk_colormap_get_system(), &gdkColour, FALSE, TRUE);
    GdkGC* gc = gdk_gc_new(drawable);
    gdk_gc_set_foreground(gc, &gdkColour);
    gdk_draw_rectangle(drawable, gc, TRUE, 0, 0, width, height);
    g_object_unref(gc);
}

GdkPixbuf* gtkStylePainter::readPixmap(GdkPixmap* pixmap, int width, int height)
{
    if (pixmap == nullptr || createPixbuf(width, height) == nullptr)
        return nullptr;
    GdkColormap* colormap = gdk_drawable_get_colormap(GDK_DRAWABLE(pixmap));
    if (colormap == nullptr)
        colormap = gdk_colormap_get_system();
    return gdk_pixbuf_get_from_drawable(pixbuf, GDK_DRAWABLE(pixmap), colormap, 0, 0, 0, 0, width,
                                        height);
}

GdkPixmap* gtkStylePainter::paintIntoPixmap(GtkWidget* widget, GdkDrawable* drawable,
                                            const cElement& element, int width, int height,
                                            unsigned background)
{
    if (widget == nullptr || width <= 0 || height <= 0)
        return nullptr;
    GtkStyle* style = gtk_widget_get_style(widget);
    if (style == nullptr)
        return nullptr;
    GdkPixmap* pixmap = gdk_pixmap_new(drawable, width, height, drawable != nullptr ? -1 : 24);
    if (pixmap == nullptr)
        return nullptr;
    if (gdk_drawable_get_colormap(GDK_DRAWABLE(pixmap)) == nullptr) {
        GdkColormap* colormap = drawable != nullptr ? gdk_drawable_get_colormap(drawable) : nullptr;
        if (colormap == nullptr || gdk_colormap_get_visual(colormap)->depth !=
                                       gdk_drawable_get_depth(GDK_DRAWABLE(pixmap)))
            colormap = gdk_colormap_get_system();
        gdk_drawable_set_colormap(GDK_DRAWABLE(pixmap), colormap);
    }
    eraseBackGround(GDK_DRAWABLE(pixmap), background, width, height);

    switch (element.type) {
    case element_tool_button: {
        int arrowState = state_insensitive;
        int arrowShadow = shadow_none;
        if (!element.enabled) {
            // A disabled button gets no face.
        } else if (element.pressed) {
            gtk_paint_box(style, pixmap, GTK_STATE_ACTIVE, GTK_SHADOW_OUT, nullptr, widget,
                          "button", 0, 0, width, height);
            arrowState = state_active;
            arrowShadow = shadow_out;
        } else if (element.mouseOver) {
            gtk_paint_box(style, pixmap, GTK_STATE_PRELIGHT, GTK_SHADOW_NONE, nullptr, widget,
                          "button", 0, 0, width, height);
            arrowState = state_prelight;
        } else if (element.checked) {
            gtk_paint_box(style, pixmap, GTK_STATE_NORMAL, GTK_SHADOW_NONE, nullptr, widget,
                          "button", 0, 0, width, height);
            arrowState = state_normal;
        } else {
            arrowState = state_active;
        }
        if (element.arrowStyle != 0) {
            const int arrowX = width - static_cast<int>(std::trunc(10.0 * scale));
            gtk_paint_arrow(style, pixmap, stateOf(arrowState), shadowOf(arrowShadow), nullptr,
                            widget, "button", toolButtonArrow(element.arrowStyle), TRUE, arrowX, 0,
                            5, height);
        }
        break;
    }
    case element_check:
        gtk_paint_check(style, pixmap, element.enabled ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE,
                        element.checked ? GTK_SHADOW_IN : GTK_SHADOW_OUT, nullptr, nullptr, nullptr,
                        0, 0, width, height);
        break;
    case element_expander: {
        GtkStateType state = GTK_STATE_NORMAL;
        if (!element.enabled)
            state = GTK_STATE_INSENSITIVE;
        else if (element.pressed)
            state = GTK_STATE_ACTIVE;
        else if (element.mouseOver)
            state = GTK_STATE_PRELIGHT;
        gtk_paint_expander(style, pixmap, state, nullptr, widget, "treeview", 5, 7,
                           element.checked ? GTK_EXPANDER_EXPANDED : GTK_EXPANDER_COLLAPSED);
        break;
    }
    case element_arrow: {
        GtkStateType state = GTK_STATE_NORMAL;
        GtkShadowType shadow = GTK_SHADOW_NONE;
        if (!element.enabled) {
            state = GTK_STATE_INSENSITIVE;
        } else if (element.pressed) {
            state = GTK_STATE_ACTIVE;
            shadow = GTK_SHADOW_OUT;
        } else if (element.mouseOver) {
            state = GTK_STATE_PRELIGHT;
        }
        gtk_paint_arrow(style, pixmap, state, shadow, nullptr, widget, "button", GTK_ARROW_DOWN,
                        TRUE, 0, 0, width, height);
        break;
    }
    }
    return pixmap;
}
