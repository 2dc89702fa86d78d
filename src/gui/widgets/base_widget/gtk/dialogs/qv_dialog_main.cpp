// Dialog body: keyboard behaviour shared by every dialog, open-dialog bookkeeping.
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"

#include <algorithm>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/core/qv_focus_traversal.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

cQvDialogMain::cQvDialogMain(gtkQvWidget* dialogWindow)
    : gtkQvWidget(dialogWindow, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("cQvDialogMain");
    registerEventHandlers(false, false, true, true, false, false);
    globalTimer().setFlagDialogIsShown(true);
    flagCountsAsOpenDialog = true;
}

cQvDialogMain::~cQvDialogMain()
{
    releaseOpenDialogCount();
}

void cQvDialogMain::releaseOpenDialogCount()
{
    if (!flagCountsAsOpenDialog)
        return;
    flagCountsAsOpenDialog = false;
    globalTimer().setFlagDialogIsShown(false);
}

gtkQvButton* cQvDialogMain::getDefaultButton() const
{
    if (buttonBar == nullptr || defaultButtonId == 0)
        return nullptr;
    return buttonBar->getDefaultButton(defaultButtonId);
}

bool cQvDialogMain::setFocusToDefaultButton(bool focus)
{
    if (buttonBar == nullptr)
        return false;
    long id = defaultButtonId;
    if (focus && (id == 0 || !buttonBar->setFocusToButton(id)))
        id = buttonBar->setFocusToAnyButton();
    if (!buttonBar->setDefaultButton(id))
        buttonBar->setDefaultToAnyButton();
    return true;
}

bool cQvDialogMain::traverse(bool forward)
{
    return qvTraverseFocusWrapping(*this, forward);
}

bool cQvDialogMain::updateDefaultButton()
{
    if (buttonBar->setDefaultButton(defaultButtonId))
        return true;
    return buttonBar->setDefaultToAnyButton() != 0;
}

bool cQvDialogMain::incrementTabTraversalIndex()
{
    const bool moved = traverse(true);
    return buttonBar == nullptr ? moved : updateDefaultButton();
}

bool cQvDialogMain::decrementTabTraversalIndex()
{
    const bool moved = traverse(false);
    return buttonBar == nullptr ? moved : updateDefaultButton();
}

bool cQvDialogMain::resetTabTraversalIndex(int n)
{
    if (buttonBar != nullptr)
        return setFocusToDefaultButton(true);
    bool searching = false;
    int index = n < 0 ? -n : std::max(n, 1);
    return boxSizerVirtualSetFocusForTraversal(index, n >= 0, searching, true);
}

void cQvDialogMain::destroyTopLevelWindow()
{
    GtkWidget* widget = getGtkWidget();
    if (widget == nullptr || !GTK_IS_WIDGET(widget))
        return;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (top != nullptr && gtk_widget_is_toplevel(top))
        gtk_widget_destroy(top);
}

void cQvDialogMain::closeDialog()
{
    releaseOpenDialogCount();
    destroyTopLevelWindow();
}

bool cQvDialogMain::on_keyDown(qvSystemSettings::key_code_type key, const std::string& /*text*/)
{
    switch (key) {
    case qvSystemSettings::key_return: {
        const long id = buttonBar != nullptr ? buttonBar->getDefaultButtonEventId() : 0;
        if (id != 0)
            insertCommandEvent(id);
        return true;
    }
    case qvSystemSettings::key_tab:
        incrementTabTraversalIndex();
        return true;
    case qvSystemSettings::key_shift_tab:
        decrementTabTraversalIndex();
        return true;
    case qvSystemSettings::key_escape:
        // Closes without on_close and without a command.
        closeDialog();
        return true;
    default:
        return false;
    }
}
