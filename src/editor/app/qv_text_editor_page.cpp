// The editor page base: status line and the placing of the find/replace and goto-line bars.
#include "editor/app/qv_text_editor_page.h"

#include "editor/app/find_replace_dialog.h"
#include "editor/app/goto_line_dialog.h"
#include "editor/buffer/qv_scintilla.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"
#include "gui/widgets/sidebar/sidebar_widget.h"

cQvTextEditorPage::cQvTextEditorPage(gtkQvWidget* parent, cQvScintillaConfiguration& record)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), settings(record)
{
    createTextEditorPage();
}

cQvTextEditorPage::~cQvTextEditorPage() = default;

void cQvTextEditorPage::createTextEditorPage()
{
    sidebar = nullptr;
    statusBar = nullptr;
    findReplaceBar = nullptr;
    gotoLineBar = nullptr;
}

void cQvTextEditorPage::createStatusBar()
{
    if (statusBar != nullptr)
        return;
    statusBar = new wxCustomStatusBarImpl(this, *this);
    statusBar->setFlagEnable(settings.flagStatusBarShown);
    statusBar->bgStyle = qvSystemSettings::bg_style_window_fixed;
}

bool cQvTextEditorPage::printStatusBarMessage(unsigned level, const std::string& message,
                                              const std::string& argument)
{
    if (statusBar == nullptr)
        return false;
    if (!getApplicationRoot().mainThreadIdentifier.compareThreadId())
        return statusBar->printMessageThreadsafe(static_cast<int>(level), message, argument);
    const bool printed = statusBar->printMessage(static_cast<int>(level), message, argument);
    if (statusBar->getFlagEnable())
        statusBar->raiseStatusBar();
    return printed;
}

bool cQvTextEditorPage::executeActionEditorPage(cQvTextEditorAction& action)
{
    if (action.commandId != textEditorAction::act_set_option_enable_status_bar ||
        statusBar == nullptr)
        return false;
    int64_t on = 0;
    if (!action.getIntArgument(on, 0))
        return false;
    settings.flagStatusBarShown = on != 0;
    statusBar->setFlagEnable(on != 0);
    return on != 0;
}

void cQvTextEditorPage::customStatusBarVirtualGetParentWindowDimension(int& w, int& h)
{
    getWidgetSize(w, h);
}

void cQvTextEditorPage::customStatusBarVirtualGetParentWindowPosition(int&, int&) {}

template <class tBar>
void cQvTextEditorPage::repositionDialog(tBar* bar, cQvScintilla* buffer)
{
    if (bar == nullptr)
        return;
    int x = 0;
    int y = 0;
    int w = width;
    int h = height;
    if (buffer != nullptr) {
        buffer->getWidgetSize(w, h);
        // The component draws into its parent's window: its place is told by GTK's
        // coordinates, or by the toolkit's for a buffer laid out but not yet realized.
        GtkWidget* bufferWidget = buffer->getGtkWidget();
        GtkWidget* pageWidget = getGtkWidget();
        if (bufferWidget == nullptr || pageWidget == nullptr ||
            !gtk_widget_get_realized(bufferWidget) ||
            !gtk_widget_translate_coordinates(bufferWidget, pageWidget, 0, 0, &x, &y)) {
            x = buffer->posX;
            y = buffer->posY;
        }
    }
    if (w < 1 || h < 1)
        return;
    bar->availableSpaceChanged(x, y, w, h);
    bar->updatePosition(0);
    bar->raiseWidget();
    bar->showHiddenWidget(true);
}

void cQvTextEditorPage::createFindReplaceDialog(cQvScintilla* buffer, int type)
{
    if (buffer == nullptr)
        return;
    const std::string text = buffer->checkBufferHasFocus() ? buffer->GetSelectedTextStd() : "";
    bool newlyShown = false;
    if (findReplaceBar == nullptr) {
        findReplaceBar = new cFindReplaceDialog(this, settings, *this);
        findReplaceBar->resizeWidget(findReplaceBar->minimumWidth, findReplaceBar->minimumHeight);
        newlyShown = true;
    } else {
        newlyShown = !findReplaceBar->checkBarIsShown();
    }
    findReplaceBar->defineDialogType(static_cast<genericFindReplaceDialog::dialog_type>(type),
                                     text);
    if (newlyShown) {
        if (gotoLineBar != nullptr)
            gotoLineBar->hideHiddenWidget(true, false);
        repositionDialog(findReplaceBar, buffer);
    }
}

void cQvTextEditorPage::createGotoLineDialog(cQvScintilla* buffer)
{
    if (buffer == nullptr)
        return;
    if (gotoLineBar == nullptr) {
        gotoLineBar = new cGotoLineDialog(this, settings, *this);
        gotoLineBar->resizeWidget(gotoLineBar->minimumWidth, gotoLineBar->minimumHeight);
    } else if (gotoLineBar->checkBarIsShown()) {
        return;
    }
    repositionGotoLineDialog(buffer);
}

void cQvTextEditorPage::repositionGotoLineDialog(cQvScintilla* buffer)
{
    if (findReplaceBar != nullptr)
        findReplaceBar->hideHiddenWidget(true, false);
    repositionDialog(gotoLineBar, buffer);
    if (gotoLineBar != nullptr && buffer != nullptr) {
        const long long position = buffer->GetCurrentPos();
        gotoLineBar->setCurrentLineAndPos(static_cast<int>(buffer->LineFromPosition(position)),
                                          static_cast<int>(position));
    }
}

void cQvTextEditorPage::repositionFindReplaceDialog(cQvScintilla* buffer)
{
    if (gotoLineBar != nullptr)
        gotoLineBar->hideHiddenWidget(true, false);
    repositionDialog(findReplaceBar, buffer);
}

void cQvTextEditorPage::repositionDialogs(cQvScintilla* buffer)
{
    if (findReplaceBar != nullptr && findReplaceBar->checkBarIsShown())
        repositionFindReplaceDialog(buffer);
    if (gotoLineBar != nullptr && gotoLineBar->checkBarIsShown())
        repositionGotoLineDialog(buffer);
}

bool cQvTextEditorPage::checkFindReplaceDialogHasFocus() const
{
    return findReplaceBar != nullptr && findReplaceBar->checkWidgetOrChildHasFocus();
}

void cQvTextEditorPage::hideDialogs()
{
    if (findReplaceBar != nullptr)
        findReplaceBar->hideHiddenWidget(true, false);
    if (gotoLineBar != nullptr)
        gotoLineBar->hideHiddenWidget(true, false);
}

void cQvTextEditorPage::raiseSideBar()
{
    if (sidebar != nullptr)
        sidebar->raiseSideBar();
    if (findReplaceBar != nullptr)
        findReplaceBar->raiseWidget();
    if (gotoLineBar != nullptr)
        gotoLineBar->raiseWidget();
    if (statusBar != nullptr)
        statusBar->raiseStatusBar();
}
