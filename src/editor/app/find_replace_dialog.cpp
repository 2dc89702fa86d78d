// The editor's find and replace bar: acts for every search step, the replace button's
// state and the bar's rectangle in the record.
#include "editor/app/find_replace_dialog.h"

#include <glib.h>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"

template class cQvAutoHiddenWidget<cGenericFindReplaceDialog>;

namespace editorBars
{

long long singleCharacter(const std::string& text)
{
    if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) ||
        g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) != 1)
        return 0;
    return static_cast<long long>(g_utf8_get_char(text.c_str()));
}

uint32_t navigationActOf(qvSystemSettings::key_code_type key)
{
    using namespace textEditorAction;
    switch (key) {
    case qvSystemSettings::key_left:
        return act_bar_key_left;
    case qvSystemSettings::key_right:
        return act_bar_key_right;
    case qvSystemSettings::key_up:
        return act_bar_key_up;
    case qvSystemSettings::key_down:
        return act_bar_key_down;
    case qvSystemSettings::key_page_up:
        return act_bar_key_page_up;
    case qvSystemSettings::key_page_down:
        return act_bar_key_page_down;
    case qvSystemSettings::key_home:
        return act_bar_key_home;
    case qvSystemSettings::key_end:
        return act_bar_key_end;
    default:
        return 0;
    }
}

}  // namespace editorBars

namespace findBar = genericFindReplaceDialog;
using textEditorAction::act_type;

cFindReplaceDialog::cFindReplaceDialog(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                                       cQvTextEditorVirtual& owner)
    : cQvAutoHiddenWidget<cGenericFindReplaceDialog>(parent, findBar::find_in_current_file),
      editorSettings(settings), callBack(owner)
{
    setWidgetLabel("cFindReplaceDialog");
    setWidgetAcceptsStringDrops(qvSystemSettings::dnd_both);
    individualFindReplace = nullptr;
    lastSearchAct = 0;
    setCurrentPosition(autoHiddenWidget::state_hidden);
    setResizeBorderIndex(2);
    setAutoHideTimerDelay(10000);
    setHiddenWidgetPositionInParent(autoHiddenWidget::position_right_of_available);
    flagCreated = false;
    initFromConfig(individualFindReplaceConf().dialog);
    flagCreated = true;
    bgStyle = qvSystemSettings::bg_style_window_fixed;
    borderStyle = qvSystemSettings::border_style(3);
}

cFindReplaceDialog::~cFindReplaceDialog() = default;

qvScintillaConfiguration::cFindReplaceConfiguration& cFindReplaceDialog::individualFindReplaceConf()
{
    return individualFindReplace != nullptr ? *individualFindReplace : editorSettings.findReplace;
}

bool cFindReplaceDialog::checkBarIsShown() const
{
    const int state = getCurrentPosition();
    return state == autoHiddenWidget::state_shown || state == autoHiddenWidget::state_sliding_in ||
           state == autoHiddenWidget::state_permanently_shown;
}

void cFindReplaceDialog::defineDialogType(findBar::dialog_type mode, const std::string& text)
{
    setDialogType(mode);
    genericFindReplaceDialog::cDialogControls* fields = getControls();
    fields->setSearchText(text);
    if (genericFindReplaceDialog::getModeLayout(mode).showReplaceField &&
        !fields->getSearchText().empty())
        fields->resetTabTraversalIndex(2);
}

bool cFindReplaceDialog::executeAction(cQvTextEditorAction& action)
{
    switch (action.commandId) {
    case act_type::act_find_next:
    case act_type::act_find_bar_next:
        on_commandEvent(findBar::id_find_next);
        break;
    case act_type::act_find_previous:
    case act_type::act_find_bar_previous:
        on_commandEvent(findBar::id_find_previous);
        break;
    default:
        break;
    }
    return true;
}

bool cFindReplaceDialog::send(uint32_t act)
{
    cQvTextEditorAction action(act);
    callBack.textEditorVirtualExecuteCallBackAction(action);
    return action.flagHandled;
}

void cFindReplaceDialog::enableReplaceButton(bool found)
{
    getButtonBar()->enableButton(findBar::id_replace_current,
                                 found && !editorSettings.menuActivation.flagReadOnly);
}

bool cFindReplaceDialog::storeWithHistory()
{
    // Only the options and the texts count as a change: the texts entering their histories
    // after a search as typed change nothing about the search.
    cGenericFindReplaceDialogConfiguration& record = individualFindReplaceConf().dialog;
    const cGenericFindReplaceDialogConfiguration before = record;
    static_cast<void>(dataToConfig(record, true));  // compared below
    return record.flagCaseSensitive != before.flagCaseSensitive ||
           record.flagEntireWords != before.flagEntireWords ||
           record.flagWordBeginning != before.flagWordBeginning ||
           record.flagAllOpenFiles != before.flagAllOpenFiles ||
           record.currentSearchText != before.currentSearchText ||
           record.currentReplaceText != before.currentReplaceText;
}

void cFindReplaceDialog::findInDirection(uint32_t act)
{
    qvScintillaConfiguration::cFindReplaceConfiguration& record = individualFindReplaceConf();
    const bool changed = storeWithHistory();
    if (changed || record.checkSearchStartPositionIsUndefined())
        send(act_type::act_bar_reset_search_start);
    if (record.dialog.currentSearchText.empty()) {
        getButtonBar()->enableButton(findBar::id_replace_current, false);
        return;
    }
    const bool found = send(act);
    lastSearchAct = static_cast<int>(act);
    enableReplaceButton(found);
}

void cFindReplaceDialog::commandEventFindNext()
{
    findInDirection(act_type::act_bar_find_next);
}

void cFindReplaceDialog::commandEventFindPrevious()
{
    findInDirection(act_type::act_bar_find_previous);
}

void cFindReplaceDialog::searchTextWasEditted()
{
    qvScintillaConfiguration::cFindReplaceConfiguration& record = individualFindReplaceConf();
    if (!searchTextToConfig(record.dialog, false))
        return;
    if (lastSearchAct != act_type::act_bar_find_from_search_start ||
        record.checkSearchStartPositionIsUndefined())
        send(act_type::act_bar_reset_search_start);
    const bool found = send(act_type::act_bar_find_from_search_start);
    lastSearchAct = act_type::act_bar_find_from_search_start;
    enableReplaceButton(found);
}

void cFindReplaceDialog::commandEventReplace()
{
    send(act_type::act_bar_replace_selection);
    if (lastSearchAct != act_type::act_bar_find_next &&
        lastSearchAct != act_type::act_bar_find_previous)
        return;
    enableReplaceButton(send(static_cast<uint32_t>(lastSearchAct)));
}

void cFindReplaceDialog::on_commandEvent(long id)
{
    if (!flagCreated)
        return;
    qvScintillaConfiguration::cFindReplaceConfiguration& record = individualFindReplaceConf();
    switch (id) {
    case findBar::id_close:
        send(act_type::act_find_bar_hidden);
        hideHiddenWidget(true, false);
        break;
    case findBar::id_case_sensitive:
    case findBar::id_entire_words:
    case findBar::id_word_beginning:
        static_cast<void>(dataToConfig(record.dialog, false));  // stored; nothing searched
        break;
    case findBar::id_find_previous:
        commandEventFindPrevious();
        break;
    case findBar::id_find_next:
        commandEventFindNext();
        break;
    case findBar::id_replace_current:
        commandEventReplace();
        break;
    case findBar::id_switch_to_replace:
    case findBar::id_switch_to_find:
        record.defineSearchStartPosition(-1, -1);
        toggleReplace();
        break;
    case findBar::id_return_in_search:
        if (lastSearchAct == act_type::act_bar_find_previous)
            commandEventFindPrevious();
        else
            commandEventFindNext();
        break;
    case findBar::id_return_in_replace:
        if (!checkIsReplace())
            break;
        if (storeWithHistory())
            lastSearchAct = act_type::act_bar_find_next;
        else if (lastSearchAct != act_type::act_bar_find_next &&
                 lastSearchAct != act_type::act_bar_find_previous)
            lastSearchAct = act_type::act_bar_find_next;
        commandEventReplace();
        break;
    case findBar::id_search_text_edited:
        searchTextWasEditted();
        break;
    case findBar::id_text_field_focus_in:
        send(act_type::act_focus_in);
        break;
    case findBar::id_text_field_focus_lost:
        send(act_type::act_focus_out);
        break;
    case findBar::id_skip_current_file:
        send(act_type::act_bar_next_search_page);
        break;
    case findBar::id_all_open_files:
        static_cast<void>(dataToConfig(record.dialog, false));  // the option is stored
        send(act_type::act_bar_reset_search_start);
        break;
    case findBar::id_replace_all:
        static_cast<void>(dataToConfig(record.dialog, true));  // texts enter the histories
        send(act_type::act_bar_replace_all);
        break;
    case findBar::id_replace_all_in_all_files:
        static_cast<void>(dataToConfig(record.dialog, true));
        send(act_type::act_bar_reset_search_start);
        send(act_type::act_bar_replace_all_in_files);
        break;
    case findBar::id_replace_all_in_selection:
        static_cast<void>(dataToConfig(record.dialog, true));
        send(act_type::act_bar_replace_all_in_selection);
        break;
    default:
        break;
    }
}

void cFindReplaceDialog::on_show()
{
    // GTK may report one showing more than once: the acts follow the bar's state.
    if (!flagCreated || flagShownReported)
        return;
    flagShownReported = true;
    getControls()->resetTabTraversalIndex();
    send(act_type::act_find_bar_shown);
    int x = 0;
    int y = 0;
    getWidgetScreenPosition(x, y);
    individualFindReplaceConf().setFindDialogPosition(x, y, width, height);
}

void cFindReplaceDialog::on_hide()
{
    if (!flagCreated || !flagShownReported)
        return;
    flagShownReported = false;
    send(act_type::act_find_bar_hidden);
    individualFindReplaceConf().setFindDialogPosition(0, 0, 0, 0);
}

void cFindReplaceDialog::on_display()
{
    onDisplayResizeBarsImpl<gtkQvBufferedDrawContext>();
}

bool cFindReplaceDialog::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    // A key the bar acted on stops here: passed on, the page would act on it a second time.
    bool handled = true;
    if (const uint32_t act = editorBars::navigationActOf(key); act != 0)
        send(act);
    else if (key == qvSystemSettings::key_f3)
        on_commandEvent(findBar::id_find_next);
    else if (key == qvSystemSettings::key_shift_f3)
        on_commandEvent(findBar::id_find_previous);
    else
        handled = false;
    const long long character = editorBars::singleCharacter(text);
    if (character != 0 && (key == qvSystemSettings::key_ctrl || checkCtrlIsDown())) {
        cQvTextEditorAction control(act_type::act_ctrl_key, character);
        callBack.textEditorVirtualExecuteCallBackAction(control);
        handled = true;
    }
    return cGenericFindReplaceDialog::on_keyDown(key, text) || handled;
}
