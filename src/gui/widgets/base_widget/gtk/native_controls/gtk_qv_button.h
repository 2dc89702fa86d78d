// gtkQvButton: a native GTK push button in the toolkit's widget tree, with an optional
// drop-down menu; the button of every dialog's button row. GTK back end.
#pragma once

#include <gtk/gtk.h>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_event_id.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

// GUI thread only. A click reports the command id (or the id chosen from the drop-down
// menu) to the nearest ancestor that does not pass commands on, synchronously, from
// inside the GTK signal handler. Every key press is consumed: Space clicks, the
// navigation keys, Return and Escape go to the parent (the dialog body).
class gtkQvButton : public gtkQvWidget,
                    public cQvButtonCommonEventId,
                    public cQvButtonCommonFunctions
{
public:
    gtkQvButton(gtkQvWidget* parent, const qv3::cQvString& text, long commandId);
    // The bitmap id is only recorded; the button shows its label.
    gtkQvButton(gtkQvWidget* parent, unsigned bitmap, const qv3::cQvString& text, long commandId);
    // The XPM data is not used; the button shows its label.
    gtkQvButton(gtkQvWidget* parent, const char* const* xpmData, const qv3::cQvString& text,
                long commandId);
    // Only the widget part, without GTK widget (for the image button).
    explicit gtkQvButton(gtkQvWidget* parent);
    ~gtkQvButton() override;

    void setLabel(const qv3::cQvString& text);
    // Empty without a GtkButton.
    qv3::cQvString label() const;
    // Half relief when checked, none when unchecked; a new button keeps the normal relief
    // until the first change.
    void setFlagChecked(bool checked);
    bool getFlagChecked() const { return flagChecked; }
    void setFlagEnabled(bool enabled);
    // A disabled, hidden or no longer hovered button loses its hover look.
    void checkButtonActivation();
    // The button itself when id is its command id, else an entry of its menu.
    bool enableMenuEntry(long id, bool enabled);
    // The native button opens its menu itself on a click.
    bool checkShowPopupMenu(long /*id*/) const { return false; }
    // Replaces the drop-down menu by a copy of the children of root.
    void setMenuEvents(const qv3::cQvMenuEntry& root);
    // Minimum and maximum size := GTK's natural size.
    void setMinMaxSize();
    // The default mark of a button row: GTK's default widget of the window as well.
    void setFlagDefault(bool isDefault);
    bool getFlagDefault() const { return flagDefault; }
    unsigned getBitmapId() const { return bitmapId; }

    // The click: the command id, or the menu and the id chosen from it.
    void handleClick();

    bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                             bool allowFocus) override;
    bool handleKeyPress(GdkEventKey* event) override;

    // Read directly by the button bar.
    bool flagChecked = false;
    unsigned bitmapId = 0;

protected:
    // Connects "clicked" of the GTK widget to the click handling.
    void connectClicked();

private:
    void createTextButton(gtkQvWidget* parent, const qv3::cQvString& text, long commandId);

    bool flagDefault = false;
};
