// gtkQvChoice: the native drop-down list (GtkComboBox), optionally with an editable entry
// (GtkComboBoxEntry) whose text changes and edits are reported. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

class gtkQvChoiceLineEdit;

// GUI thread only. The choice passes command reports of its children on to its own
// ancestors; every report runs synchronously, also from inside setChoice and setText.
// Without GTK combo every operation does nothing and getters answer "", 0 or false.
class gtkQvChoice : public gtkQvWidget, public cQvButtonCommonFunctions
{
public:
    gtkQvChoice(gtkQvWidget* parent, long commandId, bool withEntry);
    ~gtkQvChoice() override;

    bool boxSizerVirtualCheckWidgetHasFocus() override;
    bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                             bool allowFocus) override;
    bool handleKeyPress(GdkEventKey* event) override;
    // Return in the entry, or leaving it with a changed text.
    virtual void on_textEditingDone();
    bool boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp() const override;

    // The list. Texts that are not valid UTF-8 are repaired so that GTK takes them.
    void pushText(const std::string& text);
    void insertChoice(unsigned index, const std::string& text);
    // Only an item that exists is removed and uncounted.
    void removeChoice(unsigned index);
    void clear();
    // Selects an item; the selection change is reported, the entry's text change not.
    void setChoice(unsigned index);
    // The selected index; all ones when nothing is selected.
    unsigned getChoice() const;
    // The entry's text (choice with entry; "" while its placeholder shows), else the
    // selected item's text; "" when there is none.
    std::string getText() const;
    // Item index of the list; "" outside the list.
    std::string getText(unsigned index) const;
    // Choice with entry: replaces the entry's text and selects it, reporting no change.
    void setText(const std::string& text);
    GtkListStore* getModel() const;
    bool checkPopupIsShown() const;
    void setPlaceholderText(const std::string& text);
    void setEventIdFocusInAndOut(long focusInId, long focusLostId);
    void on_textChanged();
    void on_changed();
    void setMinMaxSize();
    gtkQvChoiceLineEdit* getEntryControl() const { return entryControl; }
    // While set, the entry's text is changed by the program (setText, the placeholder):
    // GTK's resulting change of the active item is no selection and is not reported.
    // Calls nest.
    void setFlagTextSetByProgram(bool flag) { textSetByProgram += flag ? 1 : -1; }

    long eventIdSelectionChanged = 0;
    long eventIdTextChanged = 0;
    long eventIdTextEditingDone = 0;
    // Items added through this class and still in the list.
    unsigned numberOfChoices = 0;

protected:
    GtkComboBox* combo() const;

private:
    gtkQvChoiceLineEdit* entryControl = nullptr;
    int textSetByProgram = 0;
};
