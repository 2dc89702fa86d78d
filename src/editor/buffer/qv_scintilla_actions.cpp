// The buffer's events (component notifications, command events, keys, call-backs) and its
// action dispatcher.
#include <algorithm>
#include <list>

#include "base/files/qv_file_path.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor/buffer/qv_scintilla_code_completion.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

using textEditorAction::act_type;

// ---- Notifications -------------------------------------------------------------------------

void cQvScintilla::on_scintillaNotification(SCNotification& notification)
{
    switch (notification.nmhdr.code) {
    case SCN_STYLENEEDED:
        handleStyleNeeded(static_cast<int>(PositionFromLine(LineFromPosition(GetEndStyled()))),
                          static_cast<int>(notification.position));
        break;
    case SCN_CHARADDED:
        handleCodeCompletion();
        break;
    case SCN_SAVEPOINTREACHED:
        changeBarMarkAsSaved();
        updateMenuItemActivation(false);
        break;
    case SCN_SAVEPOINTLEFT:
        updateMenuItemActivation(false);
        break;
    case SCN_KEY:
        // While handleKeyPress offers every key first, the component's report of a key it
        // did not take would tell the owner a second time.
        if (getFlagRedoUndoEnabled())
            handleNotConsumedKey((notification.modifiers & SCMOD_SHIFT) != 0,
                                 (notification.modifiers & SCMOD_ALT) != 0,
                                 (notification.modifiers & SCMOD_CTRL) != 0, notification.ch);
        break;
    case SCN_UPDATEUI:
        // The braces at the caret follow every update, a moved caret included.
        if ((notification.updated & SC_UPDATE_SELECTION) != 0)
            insertCommandEvent(qvScintilla::command_selection_changed);
        highlightBraces();
        if (individualFindReplaceConf().flagGotoBarShown) {
            const long long caret = GetCurrentPos();
            cQvTextEditorAction action(act_type::act_caret_moved, LineFromPosition(caret), caret);
            report(action);
        }
        if (checkBufferHasFocus()) {
            individualFindReplaceConf().clearSearchPosition();
            resetSearch();
        }
        break;
    case SCN_MODIFIED: {
        const int type = notification.modificationType;
        if ((type & SC_PERFORMED_UNDO) != 0 && (type & SC_MOD_INSERTTEXT) != 0) {
            if (notification.position == rememberedSelectionStart &&
                notification.length == rememberedSelectionLength) {
                insertCommandEvent(qvScintilla::command_reselect_after_undo);
            } else {
                rememberedSelectionStart = -1;
                rememberedSelectionLength = -1;
            }
        }
        if (!getFlagFileIsLoaded())
            handleChangeBarModifications(notification);
        if ((type & SC_MOD_INSERTTEXT) != 0 && GetLineCount() >= lineNumberWidthLimit)
            defineLineNumberMarginWidth();
        cQvTextEditorAction action(act_type::act_text_modified, static_cast<long long>(uniqueId));
        report(action);
        break;
    }
    case SCN_MARGINCLICK:
        on_MarginClick(static_cast<int>(notification.position), notification.margin);
        break;
    case SCN_URIDROPPED: {
        std::list<std::string> names;
        if (notification.text != nullptr &&
            qv3::cQvFilePath::parseStringDefiningFileNames(notification.text, names) &&
            !names.empty()) {
            cQvTextEditorAction action(act_type::act_open_dropped_files);
            for (const std::string& name : names)
                action.stringArguments.push_back(qv3::cQvString(name));
            report(action);
        }
        break;
    }
    case SCN_ZOOM: {
        const int zoom = static_cast<int>(GetZoom());
        if (zoom != lastZoom) {
            lastZoom = zoom;
            defineLineNumberMarginWidth();
        }
        break;
    }
    case SCN_FOCUSIN: {
        getApplicationRoot().applicationRootVirtualGrabFocus();
        checkIfAnyFileChangedOnDisk();
        cQvTextEditorAction action(act_type::act_focus_in, static_cast<long long>(uniqueId));
        report(action);
        individualFindReplaceConf().clearSearchPosition();
        resetSearch();
        break;
    }
    case SCN_FOCUSOUT: {
        cQvTextEditorAction action(act_type::act_focus_out, static_cast<long long>(uniqueId));
        report(action);
        getApplicationRoot().applicationRootVirtualReleaseFocus();
        break;
    }
    default:
        break;
    }
}

void cQvScintilla::on_commandEvent(long id)
{
    if (id == qvScintilla::command_selection_changed) {
        rememberedSelectionStart = -1;
        rememberedSelectionLength = -1;
        const long long start = GetSelectionStart();
        const long long end = GetSelectionEnd();
        if (start < end) {
            rememberedSelectionStart = static_cast<int>(start);
            rememberedSelectionLength = static_cast<int>(end - start);
        }
        updateMenuItemActivation(false);
    } else if (id == qvScintilla::command_reselect_after_undo) {
        if (rememberedSelectionStart >= 0 && rememberedSelectionLength > 0)
            SendMsg(SCI_SETSEL, rememberedSelectionStart,
                    rememberedSelectionStart + rememberedSelectionLength);
        rememberedSelectionStart = -1;
        rememberedSelectionLength = -1;
    } else {
        cQvScintillaStyles::on_commandEvent(id);
    }
}

// ---- Keys ------------------------------------------------------------------------------------

bool cQvScintilla::on_scintillaNotConsumedKey(bool shift, bool alt, bool control, int key)
{
    return handleNotConsumedKey(shift, alt, control, key);
}

bool cQvScintilla::handleNotConsumedKey(bool shift, bool alt, bool control, int key)
{
    if (key == 0 || !control || alt)
        return false;
    if (key == 'Z' || key == 'z') {
        if (shift)
            Redo();
        else
            Undo();
        return true;
    }
    if (key == 'Y' || key == 'y') {
        if (shift)
            return false;
        Redo();
        return true;
    }
    if (shift)
        return false;
    cQvTextEditorAction action(act_type::act_ctrl_key, static_cast<long long>(key));
    report(action);
    return action.flagHandled;
}

// ---- Call-backs of parts below the buffer ----------------------------------------------------

void cQvScintilla::textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action)
{
    switch (action.commandId) {
    case act_type::act_save_to_chosen_file:
        saveFile(action.getStringArgument(0));
        break;
    case act_type::act_reload_file:
        openFile(fileName, GetReadOnly(), completionStoreId());
        break;
    case act_type::act_check_disk_and_forward:
        checkIfAnyFileChangedOnDisk();
        report(action);
        break;
    default:
        report(action);
        break;
    }
}

// ---- The dispatcher --------------------------------------------------------------------------

bool cQvScintilla::reportReadOnlyWrite(bool withFileName)
{
    if (!GetReadOnly())
        return false;
    if (withFileName && !fileName.empty())
        reportMessage("The file \"%%\" can't be edited (read-only).", fileName, 2);
    else
        reportMessage("The file can't be edited (read-only).", "", 2);
    return true;
}

bool cQvScintilla::executeAction(cQvTextEditorAction& action)
{
    const auto integer = [&](size_t i, long long missing) {
        return action.intArguments.size() > i ? static_cast<long long>(action.intArguments[i])
                                              : missing;
    };
    const auto runPending = [&] {
        cQvTextEditorAction pending = pendingAction;
        pendingAction = cQvTextEditorAction();
        executeAction(pending);
    };
    const auto suspended = [&](auto&& work) {
        flagUpdateMenuActivation = false;
        work();
        flagUpdateMenuActivation = true;
        updateMenuItemActivation(false);
    };
    switch (action.commandId) {
    case act_type::act_save_file:
    case act_type::act_save_current_file:
        if (fileName.empty() && action.getStringArgument(0).empty())
            action.flagHandled = saveFileAsDialog();
        else
            action.flagHandled = saveFile(action.getStringArgument(0));
        break;
    case act_type::act_get_file_name:
        action.stringArguments.assign(1, qv3::cQvString(fileName));
        action.flagHandled = true;
        break;
    case act_type::act_save_file_as:
        action.flagHandled = saveFileAsDialog();
        break;
    case act_type::act_reset_search_start:
        resetSearch();
        break;
    case act_type::act_find_next:
        action.flagHandled = findNext(!individualFindReplaceConf().dialog.flagAllOpenFiles);
        break;
    case act_type::act_find_previous:
        action.flagHandled = findPrevious(!individualFindReplaceConf().dialog.flagAllOpenFiles);
        break;
    case act_type::act_find_from_search_start: {
        const int start = individualFindReplaceConf().searchStartPosition;
        searchOrigin = start;
        SetSelectionStart(start);
        SetSelectionEnd(start);
        action.flagHandled = findNext(true);
        break;
    }
    case act_type::act_replace_selection:
        if (!reportReadOnlyWrite(false))
            action.flagHandled = replaceCurrentSelection();
        break;
    case act_type::act_replace_all:
        if (!reportReadOnlyWrite(false))
            replaceAllMatchesImpl(0, static_cast<int>(GetLength()));
        break;
    case act_type::act_replace_all_in_files:
        if (!reportReadOnlyWrite(true))
            replaceAllMatchesImpl(0, static_cast<int>(GetLength()));
        break;
    case act_type::act_replace_all_in_selection:
        if (!reportReadOnlyWrite(false))
            replaceAllMatchesImpl(static_cast<int>(GetSelectionStart()),
                                  static_cast<int>(GetSelectionEnd()));
        break;
    case act_type::act_query_close:
    case act_type::act_query_close_pages:
        pendingAction = cQvTextEditorAction(act_type::act_pending_close);
        if (checkCanBeRemoved(true, "")) {
            action.flagHandled = true;
            pendingAction = cQvTextEditorAction();
        }
        break;
    case act_type::act_scroll_left:
        LineScroll(-1, 0);
        break;
    case act_type::act_scroll_right:
        LineScroll(1, 0);
        break;
    case act_type::act_scroll_up:
        LineScroll(0, -1);
        break;
    case act_type::act_scroll_down:
        LineScroll(0, 1);
        break;
    case act_type::act_caret_line_up:
        LineUp();
        break;
    case act_type::act_caret_line_down:
        LineDown();
        break;
    case act_type::act_page_up:
        PageUp();
        break;
    case act_type::act_page_down:
        PageDown();
        break;
    case act_type::act_caret_line_start:
        Home();
        break;
    case act_type::act_caret_line_end:
        LineEnd();
        break;
    case act_type::act_caret_document_start:
        DocumentStart();
        break;
    case act_type::act_caret_document_end:
        DocumentEnd();
        break;
    case act_type::act_release_focus:
        releaseFocus();
        break;
    case act_type::act_check_files_on_disk:
        if (checkBufferHasFocus())
            checkIfAnyFileChangedOnDisk();
        break;
    case act_type::act_set_read_only:
    case act_type::act_clear_read_only:
        SetReadOnly(action.commandId == act_type::act_set_read_only);
        updateMenuItemActivation(false);
        break;
    case act_type::act_show_end_of_line:
    case act_type::act_hide_end_of_line:
        SetViewEOL(action.commandId == act_type::act_show_end_of_line);
        updateMenuItemActivation(false);
        break;
    case act_type::act_show_whitespace:
    case act_type::act_hide_whitespace:
        SetViewWhiteSpace(action.commandId == act_type::act_show_whitespace ? 1 : 0);
        updateMenuItemActivation(false);
        break;
    case act_type::act_convert_eol_mac:
    case act_type::act_convert_eol_windows:
    case act_type::act_convert_eol_linux:
        // As the menu labels say: 54 to CR LF, 55 to LF.
        ConvertEOLs(action.commandId == act_type::act_convert_eol_mac       ? SC_EOL_CR
                    : action.commandId == act_type::act_convert_eol_windows ? SC_EOL_CRLF
                                                                            : SC_EOL_LF);
        flagInhomogeneousEolCharacters = false;
        updateMenuItemActivation(false);
        break;
    case act_type::act_undo:
        if (CanUndo())
            suspended([&] { Undo(); });
        break;
    case act_type::act_redo:
        if (CanRedo())
            suspended([&] { Redo(); });
        break;
    case act_type::act_cut:
        if (!GetReadOnly() && GetSelectionEnd() > GetSelectionStart())
            Cut();
        break;
    case act_type::act_copy:
        if (GetSelectionEnd() > GetSelectionStart())
            suspended([&] { Copy(); });
        break;
    case act_type::act_paste:
        if (CanPaste())
            suspended([&] { Paste(); });
        break;
    case act_type::act_to_uppercase:
        UpperCase();
        break;
    case act_type::act_to_lowercase:
        LowerCase();
        break;
    case act_type::act_fold_all:
        suspended([&] {
            flagAllFoldsExpanded = true;
            flagAllFoldsCollapsed = true;
            ensureStyled(0, static_cast<int>(GetLength()));
            const long long lines = GetLineCount();
            for (long long line = 0; line < lines; ++line) {
                if ((GetFoldLevel(line) & SC_FOLDLEVELHEADERFLAG) != 0 && GetFoldExpanded(line)) {
                    ToggleFold(line);
                    flagAllFoldsExpanded = false;
                }
            }
        });
        break;
    case act_type::act_unfold_all:
        suspended([&] {
            flagAllFoldsExpanded = true;
            flagAllFoldsCollapsed = true;
            const long long lines = GetLineCount();
            for (long long line = 0; line < lines; ++line) {
                if ((GetFoldLevel(line) & SC_FOLDLEVELHEADERFLAG) != 0 && !GetFoldExpanded(line)) {
                    ToggleFold(line);
                    flagAllFoldsCollapsed = false;
                }
            }
        });
        break;
    case act_type::act_style_in_background:
        action.flagHandled = ensureStyled(static_cast<int>(GetEndStyled()), 1000);
        break;
    case act_type::act_report_menu_activation:
        updateMenuItemActivation(true);
        break;
    case act_type::act_query_remove:
        pendingAction = cQvTextEditorAction(act_type::act_pending_query_remove);
        action.flagHandled = checkCanBeRemoved(true, action.getStringArgument(0));
        break;
    case act_type::act_apply_fonts:
        StyleSetFont(STYLE_DEFAULT, editorSettings->textFont);
        StyleSetFont(STYLE_CALLTIP, editorSettings->textFont);
        StyleSetFont(STYLE_LINENUMBER, editorSettings->lineNumberFont);
        break;
    case act_type::act_clear_change_history:
        clearChangeBarHistory();
        break;
    case act_type::act_mark_changes_saved:
        changeBarMarkAsSaved();
        break;
    case act_type::act_use_spice_lexer:
        setLexerMode(qvScintilla::spice_lexer_mode, 0);
        break;
    case act_type::act_save_then_continue: {
        // The pending action runs only after a successful save: after a failed one (already
        // reported) it is dropped and the text stays.
        const bool saved = fileName.empty() ? saveFileAsDialog() : saveFileImpl(fileName);
        if (saved)
            runPending();
        pendingAction = cQvTextEditorAction();
        break;
    }
    case act_type::act_save_as_then_continue:
        if (saveFileAsDialog())
            runPending();
        pendingAction = cQvTextEditorAction();
        break;
    case act_type::act_cancel_pending:
        pendingAction = cQvTextEditorAction();
        break;
    case act_type::act_continue_without_saving:
        runPending();
        break;
    case act_type::act_reload_changed_file:
        openFileForced(fileName, GetReadOnly(), completionStoreId());
        break;
    case act_type::act_keep_text:
        updateLastWriteTime();
        break;
    case act_type::act_pending_query_remove: {
        cQvTextEditorAction answer(act_type::act_page_may_be_removed,
                                   static_cast<long long>(uniqueId));
        report(answer);
        break;
    }
    case act_type::act_pending_open_file:
        openFileForced(action.getStringArgument(0), integer(0, 0) != 0,
                       static_cast<int>(integer(1, -1)));
        break;
    case act_type::act_pending_close: {
        cQvTextEditorAction answer(act_type::act_may_close);
        report(answer);
        break;
    }
    case act_type::act_pending_open_text:
        action.flagHandled =
            openTextStringForced(action.getStringArgument(0), action.getStringArgumentLowerCase(1));
        break;
    case act_type::act_pending_clear:
        action.flagHandled = clearEditorForced();
        break;
    case act_type::act_goto_line: {
        const long long line = integer(0, 0);
        GotoLine(line);
        SendMsg(SCI_SETSEL, PositionFromLine(line), PositionFromLine(line + 1) - 1);
        break;
    }
    case act_type::act_goto_position: {
        const long long position = integer(0, 0);
        GotoPos(std::max(position, 0LL));
        if (position > 0)
            SendMsg(SCI_SETSEL, position - 1, position);
        break;
    }
    case act_type::act_open_file:
        action.flagHandled = openFile(action.getStringArgument(0), integer(0, 0) != 0,
                                      static_cast<int>(integer(1, -1)));
        break;
    case act_type::act_activate_file_page:
        if (checkIsSameFile(action.getStringArgument(0)))
            action.flagHandled = true;
        break;
    case act_type::act_clear_editor:
        action.flagHandled = clearEditor();
        break;
    case act_type::act_open_text_string:
        action.flagHandled =
            openTextString(action.getStringArgument(0), action.getStringArgumentLowerCase(1));
        break;
    case act_type::act_check_can_replace:
        if (!(GetModify() && GetLength() > 0))
            action.flagHandled = true;
        break;
    default:
        return false;
    }
    return true;
}
