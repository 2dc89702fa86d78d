// gtkQvScintilla: the toolkit widget that holds one editing component. It creates the
// component, routes its GTK signals to virtual operations and is the one path (msg) through
// which messages reach it. The typed message layer, the styles and the buffer derive from it.
#pragma once

#include <gtk/gtk.h>

#include "editor/buffer/qv_text_editor_virtual.h"
#include "editor/component/editor_component_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

class gtkQvScintilla : public gtkQvWidget, public cQvTextEditorVirtual
{
public:
    // The component as a child of parent; owner receives the buffer's notifications.
    gtkQvScintilla(gtkQvWidget* parent, cQvTextEditorVirtual& owner);
    ~gtkQvScintilla() override;

    // Sends one message. Parameters and result are pointer-sized and pass unchanged (text
    // addresses travel in them). 0, sending nothing, without a component.
    long long msg(unsigned long long message, unsigned long long wParam,
                  unsigned long long lParam) const;

    // False: the widget offers key presses to handleKeyPress before the component sees them.
    void setFlagRedoUndoEnabled(bool flag);
    bool getFlagRedoUndoEnabled() const { return flagRedoUndoEnabled; }

    // F3 and Shift+F3 go to the parents' keyDownFromChild, every other key with text to
    // on_scintillaNotConsumedKey; true consumes the key. Nothing while flagRedoUndoEnabled
    // is set, nothing for bare modifier keys.
    bool handleKeyPress(GdkEventKey* event) override;
    virtual void on_scintillaNotification(SCNotification& notification);
    // Never called by this widget.
    virtual void on_scintillaSizeChanged(int width, int height);
    // A single press of the right button without Shift or Control; true stops the component.
    virtual bool on_rightButtonPressed(int x, int y);
    virtual void on_scintillaEntered(int x, int y);
    virtual void on_scintillaLeft();
    virtual bool on_scintillaNotConsumedKey(bool shift, bool alt, bool control, int key);

    void on_commandEvent(long id) override;
    // The component's GTK allocation; 0, 0, 1, 1 without it.
    void boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w, int& h) const override;

    QvEditorWidget* getScintilla() const { return scintilla; }

    // Signal handlers, with the widget as user data.
    static void gtk_scinitilla_notify(GtkWidget* widget, gint id, SCNotification* notification,
                                      gpointer self);
    static gboolean gtk_scinitilla_button_pressed(GtkWidget* widget, GdkEventButton* event,
                                                  gpointer self);
    static gboolean gtk_scinitilla_enter(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
    static gboolean gtk_scinitilla_leave(GtkWidget* widget, GdkEventCrossing* event, gpointer self);

protected:
    cQvTextEditorVirtual& owner;
    QvEditorWidget* scintilla = nullptr;
    bool flagRedoUndoEnabled = true;
};
