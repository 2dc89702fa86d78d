// gtkQvBitmapMenuButton: a native button showing an image (XPM data or a predefined
// bitmap) with the label as tool tip, and an optional drop-down menu. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"

// GUI thread only. Image buttons are the small tool-button size square and never take
// the keyboard focus; without an image the button is a plain text button.
class gtkQvBitmapMenuButton : public gtkQvButton
{
public:
    gtkQvBitmapMenuButton(gtkQvWidget* parent, unsigned bitmap, const qv3::cQvString& text,
                          long commandId);
    gtkQvBitmapMenuButton(gtkQvWidget* parent, const char* const* xpmData,
                          const qv3::cQvString& text, long commandId);
    // Exactly the text button.
    gtkQvBitmapMenuButton(gtkQvWidget* parent, const qv3::cQvString& text, long commandId);
    ~gtkQvBitmapMenuButton() override;

    // Records the id; without XPM data a non-zero id replaces the button's image.
    void initBitmap(const char* const* xpmData, unsigned bitmap);

    // The map handler: installs the tool tip (command event 20).
    void handleMapped();

private:
    void createBitmapMenuButton(gtkQvWidget* parent, const char* const* xpmData, unsigned bitmap,
                                const qv3::cQvString& text, long commandId);
    GtkWidget* createImageOfBitmapId(unsigned bitmap);
};
