// cQvDialogMain: the base of every dialog body: Return presses the default button,
// Escape closes the dialog, Tab and Shift+Tab move the focus with wrap-around, and the
// default button follows the focus among the dialog's buttons. GTK back end.
#pragma once

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

// GUI thread only. The body counts as one open dialog (the application's open-dialog
// count, which periodic code reads) from its construction until it closes itself (a
// button, Escape) or is destroyed, whichever comes first: the count goes up once and
// down once per body, so nested dialogs keep it above 0 while one of them is open.
class cQvDialogMain : public gtkQvWidget
{
public:
    using buttonBarType = cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString,
                                       gtkQvBufferedDrawContext, gtkQvButton>;

    // A child of the modal dialog window (or of any other widget).
    explicit cQvDialogMain(gtkQvWidget* dialogWindow);
    ~cQvDialogMain() override;

    // The button of the bar whose id is the default button id; none without a bar, with
    // id 0 or when no button has it.
    gtkQvButton* getDefaultButton() const;
    // False without a button bar. With focus, the default button (or, when it cannot,
    // the first enabled and shown button) takes the focus; then that id becomes the
    // default.
    bool setFocusToDefaultButton(bool focus);
    // One traversal step forward or backward, then the default-button update.
    bool incrementTabTraversalIndex();
    bool decrementTabTraversalIndex();
    // With a bar as setFocusToDefaultButton(true); without one the n-th focusable control
    // (0 and 1 the first; negative: the |n|-th from the last) takes the focus.
    bool resetTabTraversalIndex(int n);
    // Counts the dialog as closed and destroys the top-level window that holds the body,
    // which ends a modal loop running on it.
    void closeDialog();
    void closeDialogImpl() { closeDialog(); }
    // Lowers the open-dialog count unless this body already did.
    void releaseOpenDialogCount();
    bool checkCountsAsOpenDialog() const { return flagCountsAsOpenDialog; }

    void on_enter(int /*x*/, int /*y*/) override {}
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    bool on_keyUp(qvSystemSettings::key_code_type /*key*/, const std::string& /*text*/,
                  bool /*flag*/) override
    {
        return false;
    }

    // The row of buttons at the bottom; a derived dialog creates it as its child.
    buttonBarType* buttonBar = nullptr;
    // The button Return presses unless the focus sits on another button; 0 none.
    long defaultButtonId = 0;

private:
    bool traverse(bool forward);
    bool updateDefaultButton();
    void destroyTopLevelWindow();

    bool flagCountsAsOpenDialog = false;
};
