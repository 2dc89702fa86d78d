// Native image button with an optional drop-down menu.
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_bitmap_menu_button.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"

namespace
{

void qv_gtk_bitmap_button_clicked(GtkWidget* /*widget*/, gpointer data)
{
    static_cast<gtkQvBitmapMenuButton*>(data)->handleClick();
}

gboolean qv_gtk_bitmap_button_mapped(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer data)
{
    static_cast<gtkQvBitmapMenuButton*>(data)->handleMapped();
    return FALSE;
}

}  // namespace

gtkQvBitmapMenuButton::gtkQvBitmapMenuButton(gtkQvWidget* parent, unsigned bitmap,
                                             const qv3::cQvString& text, long commandId)
    : gtkQvButton(parent)
{
    createBitmapMenuButton(parent, nullptr, bitmap, text, commandId);
    bitmapId = bitmap;
}

gtkQvBitmapMenuButton::gtkQvBitmapMenuButton(gtkQvWidget* parent, const char* const* xpmData,
                                             const qv3::cQvString& text, long commandId)
    : gtkQvButton(parent)
{
    createBitmapMenuButton(parent, xpmData, 0, text, commandId);
}

gtkQvBitmapMenuButton::gtkQvBitmapMenuButton(gtkQvWidget* parent, const qv3::cQvString& text,
                                             long commandId)
    : gtkQvButton(parent, text, commandId)
{}

gtkQvBitmapMenuButton::~gtkQvBitmapMenuButton() = default;

GtkWidget* gtkQvBitmapMenuButton::createImageOfBitmapId(unsigned bitmap)
{
    gtkQvBitmap image;
    image.createFromBitmapId(getApplicationRoot(), bitmap, false, 0xFFFFFF);
    // The GtkImage takes its own reference; the bitmap releases its one on return.
    return gtk_image_new_from_pixbuf(image.getPixbuf());
}

void gtkQvBitmapMenuButton::createBitmapMenuButton(gtkQvWidget* parent, const char* const* xpmData,
                                                   unsigned bitmap, const qv3::cQvString& text,
                                                   long commandId)
{
    setWidgetLabel("gtkQvButton");
    eventId = commandId;
    bitmapId = bitmap;
    GtkWidget* button = nullptr;
    bool withImage = true;
    if (xpmData != nullptr) {
        gtkQvBitmap image(xpmData);
        GtkWidget* icon = gtk_image_new_from_pixbuf(image.getPixbuf());
        button = GTK_WIDGET(gtk_tool_button_new(icon, nullptr));
    } else if (bitmap != 0) {
        button = gtk_button_new();
        gtk_button_set_image(GTK_BUTTON(button), createImageOfBitmapId(bitmap));
        gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
        gtk_button_set_focus_on_click(GTK_BUTTON(button), FALSE);
    } else {
        button = gtk_button_new_with_label(text.c_str());
        withImage = false;
    }
    setParentWidgetPtr(parent, this);
    setGtkWidget(button);
    connectSignal("clicked", G_CALLBACK(qv_gtk_bitmap_button_clicked));
    if (!withImage) {
        setMinMaxSize();
        return;
    }
    const int side = systemSettings().getSmallToolbarButtonSize(0, 0);
    setWidgetMinimumSize(side, side);
    setWidgetMaximumSize(side, side);
    setToolTipText(text);
    connectSignal("map-event", G_CALLBACK(qv_gtk_bitmap_button_mapped));
    setFlagCanFocus(false);
    unsetFocus();
}

void gtkQvBitmapMenuButton::initBitmap(const char* const* xpmData, unsigned bitmap)
{
    bitmapId = bitmap;
    if (xpmData != nullptr || bitmap == 0)
        return;
    if (gtkWidget != nullptr && GTK_IS_BUTTON(gtkWidget))
        gtk_button_set_image(GTK_BUTTON(gtkWidget), createImageOfBitmapId(bitmap));
}

void gtkQvBitmapMenuButton::handleMapped()
{
    insertCommandEvent(gtkApplicationRoot::commandInstallToolTip);
}
