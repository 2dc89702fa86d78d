// cQvScintillaDetached: one page of the text editor, one buffer under a file-name label.
// Attached (a notebook tab or a panel's single page) it passes its buffer's and bars'
// reports to its owner; detached into a window of its own it is a small editor: a vertical
// tool bar, its own find/replace and goto-line bars, find state and menu flags.
#pragma once

#include <string>

#include "editor/app/qv_text_editor_page.h"
#include "editor/buffer/qv_scintilla_configuration.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

class cQvScintilla;
class cQvScintillaCodeCompletion;
class cQvTextEditorFileName;

namespace qvScintillaDetached
{

enum command_id : long
{
    id_attach = 13241,
    id_save = 13242,
    id_save_as = 13243,
    id_find = 13244,
    id_unfold = 13245,
    id_fold = 13246,
    id_update_tool_bar = 13247,
    id_replace = 13248,
    id_goto_line = 13349
};

}  // namespace qvScintillaDetached

// GUI thread only. Without a buffer the queries answer empty names, -1 and false.
class cQvScintillaDetached : public cQvTextEditorPage
{
public:
    // owner: receives what the page does not handle; the page is a child of parent.
    cQvScintillaDetached(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                         cQvTextEditorVirtual& owner);
    ~cQvScintillaDetached() override;

    void createDetached();
    void setScintilla(cQvScintilla* buffer);
    cQvScintilla* getScintilla() const { return buffer; }
    void setUniqueId(unsigned id);
    unsigned getUniqueId() const { return uniqueId; }
    void setFlagDetached(bool detached);
    bool getFlagDetached() const { return flagDetached; }
    void setFlagInNotebook(bool inNotebook) { flagInNotebook = inNotebook; }
    bool getFlagInNotebook() const { return flagInNotebook; }

    // Acts 43 and 44 (label), 25 (bars hidden, then to the buffer); the others to the
    // buffer. The handled flag; false without a buffer.
    bool executeAction(cQvTextEditorAction& action);
    void showFileNameText();
    void setFileNameText(const std::string& text);
    // Posts the tool-bar update (one per burst).
    void updateMenuActivation();
    void updateMenuActivationIml();
    void layoutDetached();
    void layoutDetached(int width, int height);

    std::string getFileName() const;
    std::string getShortFileName() const;
    bool GetModify() const;
    long long GetCurrentPos() const;
    long long GetSelectionStart() const;
    bool getFlagTabMarkedAsModified() const;
    void setFlagTabMarkedAsModified(bool flag);
    bool checkIfFileDoesNoLongerExist();
    bool checkIfFileChangedOnDisk();
    void setCodeCompletion(int id);
    void setCodeCompletion(const cQvScintillaCodeCompletion* store);
    void clearLoopFlags();

    cQvTextEditorFileName* getFileNameLabel() const { return fileNameLabel; }
    cQvGtkBitmapButtonBar* getToolBar() const { return toolBar; }
    qvScintillaConfiguration::cFindReplaceConfiguration& getFindReplace() { return findReplace; }
    qvScintillaConfiguration::cMenuActivationFlag& getMenuActivation() { return menuActivation; }

    void on_show() override;
    void on_hide() override;
    void on_display() override;
    void on_size(int width, int height) override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    void on_commandEvent(long id) override;
    bool boxSizerVirtualSetFocusToWidget() override;

    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override;

    void sidebarWidgetVirtualIndicatorEntered() override {}
    void sidebarWidgetVirtualIndicatorMoved() override {}
    void sidebarWidgetVirtualIndicatorClicked() override {}
    void sidebarWidgetVirtualIndicatorClicked(unsigned) override {}
    void sidebarWidgetVirtualResized() override {}
    void sidebarWidgetVirtualResizing() override {}
    void sidebarWidgetVirtualCloseButtonHit() override {}
    void sidebarWidgetVirtualPermanentButtonHit() override {}
    void sidebarWidgetVirtualStyleChanged() override {}
    void sidebarWidgetVirtualTemporaryButtonHit() override {}
    void sidebarWidgetVirtualPageChanged() override {}
    void sidebarWidgetVirtualSidebarShown(bool) override {}
    bool sidebarWidgetVirtualCheckSidebarCanBeClosed() override { return true; }
    bool sidebarWidgetVirtualOnDrop(int, int, const std::string&, const char*, unsigned) override
    {
        return false;
    }

private:
    // Opens the page's own find/replace bar over the buffer in mode type, on its own record.
    void openOwnFindBar(int type);
    // Act 93 in every setting: Ctrl+A, L, U, Y, Z on the buffer; while detached Ctrl+F, G,
    // H open the page's bars. True when handled.
    bool handleControlKey(long long character);
    bool checkOwnBarHasFocus(gtkQvWidget* bar) const;

    cQvTextEditorVirtual& owner;
    cQvTextEditorFileName* fileNameLabel = nullptr;
    cQvScintilla* buffer = nullptr;
    cQvGtkBitmapButtonBar* toolBar = nullptr;
    unsigned uniqueId = 0;
    bool flagDetached = false;
    bool flagInNotebook = false;
    qvScintillaConfiguration::cFindReplaceConfiguration findReplace;
    qvScintillaConfiguration::cMenuActivationFlag menuActivation;
};
