// The detachable editor page: layout, tool bar, own bars while detached and the routing of
// its buffer's reports.
#include "editor/app/qv_scintilla_detached.h"

#include "editor/app/find_replace_dialog.h"
#include "editor/app/goto_line_dialog.h"
#include "editor/app/qv_text_editor_file_name.h"
#include "editor/buffer/qv_scintilla.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"

namespace detachedPage = qvScintillaDetached;
using textEditorAction::act_type;

cQvScintillaDetached::cQvScintillaDetached(gtkQvWidget* parent, cQvScintillaConfiguration& record,
                                           cQvTextEditorVirtual& pageOwner)
    : cQvTextEditorPage(parent, record), owner(pageOwner)
{
    menuActivation.clear();
    createDetached();
}

cQvScintillaDetached::~cQvScintillaDetached() = default;

void cQvScintillaDetached::createDetached()
{
    setWidgetLabel("cQvScintillaDetached");
    fileNameLabel = nullptr;
    buffer = nullptr;
    toolBar = nullptr;
    uniqueId = 0;
    flagDetached = false;
    flagInNotebook = false;
    registerEventHandlers(true, false, false, true, false, false);
    cQvTextEditorAction showLabel(act_type::act_show_file_name_label);
    executeAction(showLabel);
}

void cQvScintillaDetached::setScintilla(cQvScintilla* scintilla)
{
    buffer = scintilla;
    if (buffer != nullptr) {
        buffer->setUniqueId(uniqueId);
        buffer->showWidget();
    }
    layoutDetached();
}

void cQvScintillaDetached::setUniqueId(unsigned id)
{
    uniqueId = id;
    if (buffer != nullptr)
        buffer->setUniqueId(id);
}

// ---- Requests from the owner -----------------------------------------------------------------

bool cQvScintillaDetached::executeAction(cQvTextEditorAction& action)
{
    switch (action.commandId) {
    case act_type::act_show_file_name_label:
        showFileNameText();
        return false;
    case act_type::act_hide_file_name_label:
        if (fileNameLabel != nullptr)
            fileNameLabel->hideWidget();
        layoutDetached();
        return false;
    case act_type::act_hide_bars:
        hideDialogs();
        break;
    default:
        break;
    }
    if (buffer == nullptr)
        return false;
    // The buffer answers whether it knows the act; the answer to the request is the flag.
    buffer->executeAction(action);
    return action.flagHandled;
}

void cQvScintillaDetached::showFileNameText()
{
    if (fileNameLabel == nullptr)
        fileNameLabel = new cQvTextEditorFileName(this, "-", *this);
    fileNameLabel->showWidget();
    setFileNameText(buffer != nullptr ? buffer->getFileName() : std::string());
    layoutDetached();
}

void cQvScintillaDetached::setFileNameText(const std::string& text)
{
    if (fileNameLabel != nullptr)
        static_cast<void>(fileNameLabel->setLabelTruncateFront(qv3::cQvString(text)));
}

void cQvScintillaDetached::updateMenuActivation()
{
    insertCommandEvent(detachedPage::id_update_tool_bar);
}

void cQvScintillaDetached::updateMenuActivationIml()
{
    if (toolBar == nullptr)
        return;
    const bool saveable =
        buffer != nullptr && buffer->GetModify() && !buffer->getFileName().empty();
    toolBar->enableButton(detachedPage::id_save, saveable);
    toolBar->enableButton(detachedPage::id_save_as, true);
    toolBar->enableButton(detachedPage::id_unfold, !menuActivation.flagAllFoldsExpanded);
    toolBar->enableButton(detachedPage::id_fold, !menuActivation.flagAllFoldsCollapsed);
    toolBar->enableButton(detachedPage::id_find,
                          findReplaceBar == nullptr || !findReplaceBar->checkBarIsShown());
}

// ---- Layout and painting -----------------------------------------------------------------

void cQvScintillaDetached::layoutDetached()
{
    layoutDetached(width, height);
}

void cQvScintillaDetached::layoutDetached(int w, int h)
{
    int x = 0;
    int y = 0;
    if (flagDetached) {
        x = 5;
        y = 5;
        w -= 10;
        h -= 10;
    }
    if (toolBar != nullptr && toolBar->checkWidgetIsShown()) {
        int barWidth = 0;
        int barHeight = 0;
        toolBar->getWidgetMinimumSize(barWidth, barHeight);
        toolBar->resizeWidget(x, y, barWidth, h);
        x += barWidth;
        w -= barWidth;
        if (flagDetached) {
            x += 10;
            w -= 10;
        }
    }
    if (fileNameLabel != nullptr && fileNameLabel->boxSizerVirtualCheckWidgetIsVisibleToSizer()) {
        const int labelHeight = fileNameLabel->minimumHeight;
        fileNameLabel->resizeWidget(x + 5, y + 5, w - 10, labelHeight);
        y += labelHeight + 10;
        h -= labelHeight + 10;
    }
    if (buffer != nullptr) {
        if (flagDetached || !flagInNotebook)
            buffer->resizeWidget(x + 1, y + 1, w - 3, h - 3);
        else
            buffer->resizeWidget(x, y, w, h);
    }
    repositionDialogs(buffer);
    if (!flagDetached) {
        cQvTextEditorAction laidOut(act_type::act_reposition_bars);
        textEditorVirtualExecuteCallBackAction(laidOut);
    }
    redrawRequired(true, false);
}

void cQvScintillaDetached::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
    if (buffer != nullptr && (flagDetached || !flagInNotebook))
        dc.drawBorderAroundWidget(buffer);
}

void cQvScintillaDetached::on_show()
{
    layoutDetached();
}

void cQvScintillaDetached::on_size(int w, int h)
{
    layoutDetached(w, h);
}

void cQvScintillaDetached::on_hide()
{
    if (buffer != nullptr)
        buffer->unsetFocus();
}

bool cQvScintillaDetached::boxSizerVirtualSetFocusToWidget()
{
    return buffer != nullptr && buffer->boxSizerVirtualSetFocusToWidget();
}

// ---- Detaching and attaching ---------------------------------------------------------------

void cQvScintillaDetached::setFlagDetached(bool detached)
{
    flagDetached = detached;
    if (detached) {
        if (toolBar == nullptr) {
            toolBar = new cQvGtkBitmapButtonBar(this, false, false);
            struct cToolButton
            {
                unsigned bitmap;
                const char* text;
                long id;
            };
            static const cToolButton buttons[] = {
                {13, "Attach To Tabs", detachedPage::id_attach},
                {109, "Save File", detachedPage::id_save},
                {110, "Save File As", detachedPage::id_save_as},
                {112, "Find In File", detachedPage::id_find},
                {104, "Unfold", detachedPage::id_unfold},
                {121, "Fold", detachedPage::id_fold},
            };
            for (const cToolButton& button : buttons)
                toolBar->pushButton(button.bitmap, qv3::cQvString(button.text), button.id);
        }
        toolBar->showWidget();
        showFileNameText();
        if (buffer != nullptr) {
            buffer->setIndividualFindReplace(&findReplace);
            findReplace.clearSearchPosition();
            buffer->setIndividualMenuActivation(&menuActivation);
            menuActivation.clear();
            cQvTextEditorAction report(act_type::act_report_menu_activation);
            buffer->executeAction(report);
        }
        updateMenuActivation();
        return;
    }
    if (toolBar != nullptr)
        toolBar->hideWidget();
    showFileNameText();
    if (buffer != nullptr) {
        buffer->setIndividualFindReplace(nullptr);
        buffer->setIndividualMenuActivation(nullptr);
        if (checkWidgetIsShown()) {
            cQvTextEditorAction report(act_type::act_report_menu_activation);
            buffer->executeAction(report);
        }
    }
    hideDialogs();
}

// ---- Commands and keys -----------------------------------------------------------------------

void cQvScintillaDetached::openOwnFindBar(int type)
{
    createFindReplaceDialog(buffer, type);
    if (findReplaceBar != nullptr && findReplaceBar->getIndividualFindReplace() != &findReplace) {
        findReplaceBar->setIndividualFindReplace(&findReplace);
        findReplaceBar->initFromConfig(findReplace.dialog);
    }
}

void cQvScintillaDetached::on_commandEvent(long id)
{
    if (id == detachedPage::id_update_tool_bar) {
        updateMenuActivationIml();
        return;
    }
    if (id == detachedPage::id_attach) {
        cQvTextEditorAction attach(act_type::act_attach_page, static_cast<long long>(uniqueId));
        textEditorVirtualExecuteCallBackAction(attach);
        return;
    }
    if (buffer == nullptr)
        return;
    const auto toBuffer = [this](uint32_t act) {
        cQvTextEditorAction action(act);
        buffer->executeAction(action);
    };
    switch (id) {
    case detachedPage::id_save:
        toBuffer(act_type::act_save_file);
        break;
    case detachedPage::id_save_as:
        toBuffer(act_type::act_save_file_as);
        break;
    case detachedPage::id_find:
        openOwnFindBar(genericFindReplaceDialog::find_in_current_file);
        break;
    case detachedPage::id_unfold:
        toBuffer(act_type::act_unfold_all);
        break;
    case detachedPage::id_fold:
        toBuffer(act_type::act_fold_all);
        break;
    case detachedPage::id_replace:
        openOwnFindBar(genericFindReplaceDialog::replace_in_current_file);
        break;
    case detachedPage::id_goto_line:
        createGotoLineDialog(buffer);
        break;
    default:
        break;
    }
}

bool cQvScintillaDetached::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    uint32_t act = 0;
    long long character = 0;
    if (key == qvSystemSettings::key_escape) {
        act = act_type::act_bar_escape;
    } else if (key == qvSystemSettings::key_f3) {
        act = act_type::act_bar_find_next_key;
    } else if (key == qvSystemSettings::key_shift_f3) {
        act = act_type::act_bar_find_previous_key;
    } else {
        character = editorBars::singleCharacter(text);
        // The buffer reports its own Control keys (act 93) before GTK hands them on here.
        const bool fromBuffer = buffer != nullptr && buffer->checkBufferHasFocus();
        if (character != 0 && !fromBuffer &&
            (key == qvSystemSettings::key_ctrl || checkCtrlIsDown()))
            act = act_type::act_ctrl_key;
    }
    if (act != 0) {
        cQvTextEditorAction action(act);
        if (act == act_type::act_ctrl_key)
            action.intArguments.push_back(character);
        textEditorVirtualExecuteCallBackAction(action);
    }
    return true;
}

bool cQvScintillaDetached::handleControlKey(long long character)
{
    if (buffer == nullptr)
        return false;
    switch (character) {
    case 'A':
    case 'a':
        buffer->SelectAll();
        return true;
    case 'L':
    case 'l':
        buffer->LowerCase();
        return true;
    case 'U':
    case 'u':
        buffer->UpperCase();
        return true;
    case 'Y':
    case 'y':
        buffer->Redo();
        return true;
    case 'Z':
    case 'z':
        buffer->Undo();
        return true;
    default:
        break;
    }
    if (!flagDetached)
        return false;
    switch (character) {
    case 'F':
    case 'f':
        on_commandEvent(detachedPage::id_find);
        return true;
    case 'G':
    case 'g':
        on_commandEvent(detachedPage::id_goto_line);
        return true;
    case 'H':
    case 'h':
        on_commandEvent(detachedPage::id_replace);
        return true;
    default:
        return false;
    }
}

bool cQvScintillaDetached::checkOwnBarHasFocus(gtkQvWidget* bar) const
{
    return bar != nullptr && bar->checkWidgetOrChildHasFocus();
}

// ---- Reports of the buffer, the label, the bars and the page itself -----------------------

void cQvScintillaDetached::textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action)
{
    const uint32_t act = action.commandId;
    if (act == act_type::act_ctrl_key) {
        int64_t character = 0;
        if (action.getIntArgument(character, 0) && handleControlKey(character)) {
            action.flagHandled = true;
            return;
        }
        owner.textEditorVirtualExecuteCallBackAction(action);
        return;
    }
    if (act == act_type::act_file_name_changed || act == act_type::act_file_opened) {
        setFileNameText(buffer != nullptr ? buffer->getFileName() : std::string());
        owner.textEditorVirtualExecuteCallBackAction(action);
        return;
    }
    if (!flagDetached) {
        owner.textEditorVirtualExecuteCallBackAction(action);
        return;
    }
    switch (act) {
    case act_type::act_status_message:
        if (statusBar != nullptr)
            action.flagHandled =
                printStatusBarMessage(static_cast<unsigned>(action.getIntArgument(0)),
                                      action.getStringArgument(0), action.getStringArgument(1));
        else
            owner.textEditorVirtualExecuteCallBackAction(action);
        return;
    case act_type::act_find_bar_shown:
    case act_type::act_menu_activation_changed:
        updateMenuActivation();
        return;
    case act_type::act_find_bar_hidden:
        if (checkOwnBarHasFocus(findReplaceBar) && buffer != nullptr)
            static_cast<void>(buffer->boxSizerVirtualSetFocusToWidget());  // best effort
        updateMenuActivation();
        return;
    case act_type::act_goto_bar_shown:
        findReplace.flagGotoBarShown = true;
        return;
    case act_type::act_goto_bar_hidden:
        if (checkOwnBarHasFocus(gotoLineBar) && buffer != nullptr)
            static_cast<void>(buffer->boxSizerVirtualSetFocusToWidget());  // best effort
        findReplace.flagGotoBarShown = false;
        return;
    case act_type::act_caret_moved:
        if (gotoLineBar != nullptr) {
            action.convertToForwardAction();
            gotoLineBar->executeAction(action);
        }
        return;
    case act_type::act_bar_find_next_key:
    case act_type::act_bar_find_previous_key: {
        // The page's own bar searches when it is shown, else the buffer does.
        const bool next = act == act_type::act_bar_find_next_key;
        if (findReplaceBar != nullptr && findReplaceBar->checkBarIsShown()) {
            action.convertToForwardAction();
            findReplaceBar->executeAction(action);
        } else {
            cQvTextEditorAction search(next ? act_type::act_find_next
                                            : act_type::act_find_previous);
            action.flagHandled = executeAction(search);
        }
        return;
    }
    default:
        break;
    }
    const bool runHere =
        (act >= act_type::act_bar_reset_search_start &&
         act <= act_type::act_bar_replace_all_in_selection) ||
        act == act_type::act_bar_escape ||
        (act >= act_type::act_bar_key_left && act <= act_type::act_bar_key_end) ||
        act == act_type::act_goto_bar_request ||
        (act >= act_type::act_answer_save && act <= act_type::act_answer_keep && act % 2 == 1) ||
        act == act_type::act_goto_line_request || act == act_type::act_goto_position_request;
    if (runHere && action.convertToForwardAction()) {
        action.flagHandled = executeAction(action);
        // As the notebook does for its pages: the restarted search's start is recorded, so
        // that searching as typed goes on from it.
        if (act == act_type::act_bar_reset_search_start && buffer != nullptr)
            findReplace.defineSearchStartPosition(static_cast<int32_t>(uniqueId),
                                                  buffer->getSearchOrigin());
        return;
    }
    owner.textEditorVirtualExecuteCallBackAction(action);
}

// ---- Queries ---------------------------------------------------------------------------------

std::string cQvScintillaDetached::getFileName() const
{
    return buffer != nullptr ? buffer->getFileName() : std::string();
}

std::string cQvScintillaDetached::getShortFileName() const
{
    return buffer != nullptr ? buffer->getShortFileName() : std::string();
}

bool cQvScintillaDetached::GetModify() const
{
    return buffer != nullptr && buffer->GetModify();
}

long long cQvScintillaDetached::GetCurrentPos() const
{
    return buffer != nullptr ? buffer->GetCurrentPos() : -1;
}

long long cQvScintillaDetached::GetSelectionStart() const
{
    return buffer != nullptr ? buffer->GetSelectionStart() : -1;
}

bool cQvScintillaDetached::getFlagTabMarkedAsModified() const
{
    return buffer != nullptr && buffer->getFlagTabMarkedAsModified();
}

void cQvScintillaDetached::setFlagTabMarkedAsModified(bool flag)
{
    if (buffer != nullptr)
        buffer->setFlagTabMarkedAsModified(flag);
}

bool cQvScintillaDetached::checkIfFileDoesNoLongerExist()
{
    return buffer != nullptr && buffer->checkIfFileDoesNoLongerExist();
}

bool cQvScintillaDetached::checkIfFileChangedOnDisk()
{
    return buffer != nullptr && buffer->checkIfFileChangedOnDisk();
}

void cQvScintillaDetached::setCodeCompletion(int id)
{
    if (buffer != nullptr)
        buffer->setCodeCompletion(id);
}

void cQvScintillaDetached::setCodeCompletion(const cQvScintillaCodeCompletion* store)
{
    if (buffer != nullptr)
        buffer->setCodeCompletion(store);
}

void cQvScintillaDetached::clearLoopFlags()
{
    if (buffer == nullptr)
        return;
    cQvTextEditorAction restart(act_type::act_reset_search_start);
    buffer->executeAction(restart);
}
