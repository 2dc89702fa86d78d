// gtkGenericDialog: a modal GTK dialog window, transient for the window of the widget
// that opens it, whose content is a dialog body. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

class cQvDialogMain;

// GUI thread only. Created, filled with setContents, run once with showDialogModal
// (through gtkQvWidget::showGenericDialogModal, which deletes it afterwards). The wrapped
// GTK widget is the dialog's content box; the body is created as a child of this object.
class gtkGenericDialog : public gtkQvWidget
{
public:
    explicit gtkGenericDialog(gtkQvWidget* parent);
    gtkGenericDialog(gtkQvWidget* parent, const qv3::cQvString& title, cQvDialogMain* body);
    // Ends the body's count as an open dialog and destroys the dialog window if it is
    // still there.
    ~gtkGenericDialog() override;

    void createModalDialog(gtkQvWidget* parent);
    // Title, body, GTK's default widget and the focus on the default button.
    void setContents(const std::string& title, cQvDialogMain* body);
    void setWindowTitle(const std::string& title);
    // Runs the dialog in a nested main loop until the body closes it or the user closes
    // the window. Always true.
    bool showDialogModal();
    bool on_close() override { return true; }
    // The window manager's close box: the body's on_close, then the window is destroyed
    // unless on_close answered false.
    bool handleDeleteCallback();
    void handleTopWidgetSizeAllocation(GdkRectangle* /*rectangle*/) {}
    // GTK destroyed the dialog window.
    void handleDialogDestroyed();

    GtkDialog* getDialogWindow() const { return dialog; }
    // The body while it is still a child of this dialog; none otherwise.
    cQvDialogMain* getBody() const { return currentBody(); }

private:
    cQvDialogMain* currentBody() const;

    GtkDialog* dialog = nullptr;
    cQvDialogMain* body = nullptr;  // a child widget; not owned separately
};
