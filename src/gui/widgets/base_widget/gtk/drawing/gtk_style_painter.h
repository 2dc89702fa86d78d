// gtkStylePainter: paints elements of the current GTK theme (tool-button face, check mark,
// tree expander, arrow) into an off-screen pixmap and copies them into a drawing context,
// so that self-drawn widgets look like the theme's own. GTK back end.
#pragma once

#include <gtk/gtk.h>

// GUI thread only. The context type needs dBitmap(GdkPixbuf*, x, y). Every paint answers
// true when something was copied into the context; false without widget or style, when
// the pixmap cannot be made or GDK cannot read it back.
class gtkStylePainter
{
public:
    // GTK values in the toolkit's names.
    enum state_type : int
    {
        state_normal = 0,
        state_active = 1,
        state_prelight = 2,
        state_insensitive = 4
    };
    enum shadow_type : int
    {
        shadow_none = 0,
        shadow_in = 1,
        shadow_out = 2
    };
    enum arrow_type : int
    {
        arrow_up = 0,
        arrow_down = 1,
        arrow_left = 2,
        arrow_right = 3,
        arrow_none = 4
    };

    gtkStylePainter() = default;
    ~gtkStylePainter();
    gtkStylePainter(const gtkStylePainter&) = delete;
    gtkStylePainter& operator=(const gtkStylePainter&) = delete;

    // arrowStyle 0 none, 1 left, 2 right, 3 up, 4 down.
    template <class tContext>
    bool paintToolButton(GtkWidget* widget, GdkDrawable* drawable, tContext& context, bool enabled,
                         bool mouseOver, bool pressed, bool checked, int x, int y, int width,
                         int height, unsigned background, int arrowStyle);
    template <class tContext>
    bool paintCheck(GtkWidget* widget, GdkDrawable* drawable, tContext& context, bool enabled,
                    bool checked, int x, int y, int width, int height, unsigned background);
    template <class tContext>
    bool paintExpander(GtkWidget* widget, GdkDrawable* drawable, tContext& context, bool enabled,
                       bool mouseOver, bool pressed, bool expanded, int x, int y, int width,
                       int height, unsigned background);
    // The arrow always points down; arrowStyle is not used.
    template <class tContext>
    bool paintArrow(GtkWidget* widget, GdkDrawable* drawable, tContext& context, bool enabled,
                    bool mouseOver, bool pressed, int x, int y, int width, int height,
                    unsigned background, int arrowStyle);

    // The painter's pixbuf at that size: kept when the size matches, else made anew.
    GdkPixbuf* createPixbuf(int width, int height);
    GdkPixbuf* getPixbuf() const { return pixbuf; }
    // Fills (0, 0, width, height) of the drawable with the colour (0xAABBGGRR).
    static void eraseBackGround(GdkDrawable* drawable, unsigned colour, int width, int height);
    // Reads the pixmap into the painter's pixbuf and paints it at (x, y).
    template <class tContext>
    bool drawPixmap(tContext& context, GdkPixmap* pixmap, int x, int y, int width, int height);
    // Multiplies the arrow offset of tool buttons.
    double scale = 1.0;

    // The theme element painted at the pixmap's origin, for each operation.
    enum element_type : int
    {
        element_tool_button,
        element_check,
        element_expander,
        element_arrow
    };
    struct cElement
    {
        element_type type = element_check;
        bool enabled = true;
        bool mouseOver = false;
        bool pressed = false;
        bool checked = false;
        int arrowStyle = 0;
    };

private:
    // The common frame: pixmap, background, element, copy.
    template <class tContext>
    bool paint(GtkWidget* widget, GdkDrawable* drawable, tContext& context, const cElement& element,
               int x, int y, int width, int height, unsigned background);
    // Makes the pixmap with the element painted over the background; null on failure.
    GdkPixmap* paintIntoPixmap(GtkWidget* widget, GdkDrawable* drawable, const cElement& element,
                               int width, int height, unsigned background);
    // Reads the pixmap into the pixbuf; null on failure.
    GdkPixbuf* readPixmap(GdkPixmap* pixmap, int width, int height);

    GdkPixbuf* pixbuf = nullptr;
    int pixbufWidth = 0;
    int pixbufHeight = 0;
};

template <class tContext>
bool gtkStylePainter::paint(GtkWidget* widget, GdkDrawable* drawable, tContext& context,
                            const cElement& element, int x, int y, int width, int height,
                            unsigned background)
{
    GdkPixmap* pixmap = paintIntoPixmap(widget, drawable, element, width, height, background);
    if (pixmap == nullptr)
        return false;
    const bool copied = drawPixmap(context, pixmap, x, y, width, height);
    g_object_unref(pixmap);
    return copied;
}

template <class tContext>
bool gtkStylePainter::drawPixmap(tContext& context, GdkPixmap* pixmap, int x, int y, int width,
                                 int height)
{
    GdkPixbuf* read = readPixmap(pixmap, width, height);
    if (read == nullptr)
        return false;
    context.dBitmap(read, x, y);
    return true;
}

template <class tContext>
bool gtkStylePainter::paintToolButton(GtkWidget* widget, GdkDrawable* drawable, tContext& context,
                                      bool enabled, bool mouseOver, bool pressed, bool checked,
                                      int x, int y, int width, int height, unsigned background,
                                      int arrowStyle)
{
    cElement element;
    element.type = element_tool_button;
    element.enabled = enabled;
    element.mouseOver = mouseOver;
    element.pressed = pressed;
    element.checked = checked;
    element.arrowStyle = arrowStyle;
    return paint(widget, drawable, context, element, x, y, width, height, background);
}

template <class tContext>
bool gtkStylePainter::paintCheck(GtkWidget* widget, GdkDrawable* drawable, tContext& context,
                                 bool enabled, bool checked, int x, int y, int width, int height,
                                 unsigned background)
{
    cElement element;
    element.type = element_check;
    element.enabled = enabled;
    element.checked = checked;
    return paint(widget, drawable, context, element, x, y, width, height, background);
}

template <class tContext>
bool gtkStylePainter::paintExpander(GtkWidget* widget, GdkDrawable* drawable, tContext& context,
                                    bool enabled, bool mouseOver, bool pressed, bool expanded,
                                    int x, int y, int width, int height, unsigned background)
{
    cElement element;
    element.type = element_expander;
    element.enabled = enabled;
    element.mouseOver = mouseOver;
    element.pressed = pressed;
    element.checked = expanded;
    return paint(widget, drawable, context, element, x, y, width, height, background);
}

template <class tContext>
bool gtkStylePainter::paintArrow(GtkWidget* widget, GdkDrawable* drawable, tContext& context,
                                 bool enabled, bool mouseOver, bool pressed, int x, int y,
                                 int width, int height, unsigned background, int)
{
    cElement element;
    element.type = element_arrow;
    element.enabled = enabled;
    element.mouseOver = mouseOver;
    element.pressed = pressed;
    return paint(widget, drawable, context, element, x, y, width, height, background);
}
