// cFindReplaceDialog: the editor's find and replace bar, the toolkit's bar made
// auto-hiding and bound to an editor find/replace record and to its page's call-back. It
// never searches: every user action becomes editor acts for the page.
#pragma once

#include <string>

#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/generic_find_replace_dialog.h"
#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"

// Instantiated once, in find_replace_dialog.cpp.
extern template class cQvAutoHiddenWidget<cGenericFindReplaceDialog>;

// Shown over the top right corner of a buffer by the page base; hides itself after 80 s
// without pointer, focus or menu. The handled flag of a search act tells the result. GUI
// thread only.
class cFindReplaceDialog : public cQvAutoHiddenWidget<cGenericFindReplaceDialog>
{
public:
    cFindReplaceDialog(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                       cQvTextEditorVirtual& callBack);
    ~cFindReplaceDialog() override;

    // The record in use: the individual one when set (a detached page's), else the shared
    // one of the settings record.
    qvScintillaConfiguration::cFindReplaceConfiguration& individualFindReplaceConf();
    void setIndividualFindReplace(qvScintillaConfiguration::cFindReplaceConfiguration* record)
    {
        individualFindReplace = record;
    }
    qvScintillaConfiguration::cFindReplaceConfiguration* getIndividualFindReplace() const
    {
        return individualFindReplace;
    }
    // Mode and search text (an empty text leaves the field); the focus goes to the replace
    // field when it is shown and the search field holds a text, else to the search field.
    void defineDialogType(genericFindReplaceDialog::dialog_type mode, const std::string& text);
    // Acts 12 and 27 find next, 13 and 26 find previous; always true.
    bool executeAction(cQvTextEditorAction& action);

    void commandEventFindNext();
    void commandEventFindPrevious();
    void commandEventReplace();
    void searchTextWasEditted();

    // Shown or sliding in.
    bool checkBarIsShown() const;
    int getLastSearchAct() const { return lastSearchAct; }

    void on_show() override;
    void on_hide() override;
    void on_display() override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    void on_commandEvent(long id) override;

private:
    // Sends an act without arguments; its handled flag.
    bool send(uint32_t act);
    void findInDirection(uint32_t act);
    void enableReplaceButton(bool found);
    // Stores options and texts, the texts also in their histories; true when an option or
    // a text changed.
    bool storeWithHistory();

    cQvScintillaConfiguration& editorSettings;
    cQvTextEditorVirtual& callBack;
    bool flagCreated = false;
    bool flagShownReported = false;  // on_show reported since the last on_hide
    int lastSearchAct = 0;
    qvScintillaConfiguration::cFindReplaceConfiguration* individualFindReplace = nullptr;
};

namespace editorBars
{

// The character of a key's text when it is exactly one character, else 0.
long long singleCharacter(const std::string& text);
// Acts 113 to 116 and 121 to 124 for the navigation keys; 0 for any other key.
uint32_t navigationActOf(qvSystemSettings::key_code_type key);

}  // namespace editorBars
