// cGenericFindReplaceDialog: the find and replace bar: a row of bitmap buttons beside a
// panel with the search field, the replace field and four option check boxes. It turns
// keys and clicks into command ids for its owner, a class derived from it, and moves texts
// and options between its controls and a cGenericFindReplaceDialogConfiguration. GTK back
// end of the toolkit core's bar.
#pragma once

#include <string>

#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_configuration.h"
#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_types.h"
#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_bitmap_menu_button.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

class gtkQvBufferedDrawContext;
class gtkQvCheckBox;
class gtkQvComboBox;

namespace genericFindReplaceDialog
{

// The row of image buttons at the bar's left.
using buttonBarType = cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString,
                                   gtkQvBufferedDrawContext, gtkQvBitmapMenuButton>;

// The four option check boxes, one per row. GUI thread only.
class cDialogCheckBoxes : public gtkQvWidget
{
public:
    explicit cDialogCheckBoxes(gtkQvWidget* parent);
    ~cDialogCheckBoxes() override;

    void on_commandEvent(long id) override;
    // Sets the boxes, and shows "Search all open files" only when the record asks for it.
    void initFromConfig(const cGenericFindReplaceDialogConfiguration& record);
    // False when the boxes equal the record's flags; else stores them and answers true.
    bool dataToConfig(cGenericFindReplaceDialogConfiguration& record);
    void checkMenuEntry(long firstId, long entryId, bool checked);
    gtkQvCheckBox* getCheckBox(long id) const;

private:
    gtkQvCheckBox* caseSensitive = nullptr;
    gtkQvCheckBox* entireWords = nullptr;
    gtkQvCheckBox* wordBeginning = nullptr;
    gtkQvCheckBox* allOpenFiles = nullptr;
};

// The search field, the replace field and the check boxes, one per row. GUI thread only.
class cDialogControls : public gtkQvWidget
{
public:
    explicit cDialogControls(gtkQvWidget* parent);
    ~cDialogControls() override;

    void on_display() override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    void on_commandEvent(long id) override;
    bool boxSizerVirtualCheckWidgetOrChildHasFocus() const override;

    // Refills both lists from the histories; the texts the fields show stay.
    void initComboBoxesFromConfig(const cGenericFindReplaceDialogConfiguration& record);
    // True when anything differs from the record; stores the options and the texts.
    bool dataToConfig(cGenericFindReplaceDialogConfiguration& record, bool replace,
                      bool addToHistory);
    // False when the search text equals the record's; else stores it.
    bool searchTextToConfig(cGenericFindReplaceDialogConfiguration& record, bool addToHistory);
    // A non-empty text goes into the search field; the focus goes there.
    void setSearchText(const std::string& text);
    // Places the focus later (command 10022): n >= 0 the n-th focusable control counted
    // forward (0 and 1 the search field, 2 the replace field when shown), n < 0 the |n|-th
    // counted backward.
    void resetTabTraversalIndex();
    void resetTabTraversalIndex(int n);
    void enableReplace(bool show);
    std::string getSearchText() const;
    bool checkReplaceLineEditHasFocus() const;
    void checkMenuEntry(long firstId, long entryId, bool checked);

    gtkQvComboBox* getSearchField() const { return searchField; }
    gtkQvComboBox* getReplaceField() const { return replaceField; }
    cDialogCheckBoxes* getCheckBoxes() const { return checkBoxes; }

private:
    void placeFocus();
    void takeMinimumSize();

    gtkQvComboBox* searchField = nullptr;
    gtkQvComboBox* replaceField = nullptr;
    cDialogCheckBoxes* checkBoxes = nullptr;
    int traversalStart = 0;
};

}  // namespace genericFindReplaceDialog

// The owner derives from the bar and handles the command ids of
// genericFindReplaceDialog::command_id in on_commandEvent. GUI thread only.
class cGenericFindReplaceDialog : public gtkQvWidget
{
public:
    cGenericFindReplaceDialog(gtkQvWidget* parent, genericFindReplaceDialog::dialog_type mode);
    ~cGenericFindReplaceDialog() override;

    void createReplaceDialog(genericFindReplaceDialog::dialog_type mode);
    void setDialogType(genericFindReplaceDialog::dialog_type mode);
    genericFindReplaceDialog::dialog_type getDialogType() const { return dialogType; }
    void toggleReplace();
    bool checkIsReplace() const;
    void initFromConfig(const cGenericFindReplaceDialogConfiguration& record);
    bool dataToConfig(cGenericFindReplaceDialogConfiguration& record, bool addToHistory);
    bool searchTextToConfig(cGenericFindReplaceDialogConfiguration& record, bool addToHistory);
    // firstId 13335: the check box "Search all open files"; else entryId in the drop-down
    // menu of the button firstId.
    void checkMenuEntry(long firstId, long entryId, bool checked);
    void adjustWidgetMinimumSize();
    // Tab and Shift+Tab move the focus through the panel with wrap-around; Return posts
    // 12358 from the replace field, else 12357.
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;

    genericFindReplaceDialog::cDialogControls* getControls() const { return controls; }
    genericFindReplaceDialog::buttonBarType* getButtonBar() const { return buttonBar; }

private:
    genericFindReplaceDialog::buttonBarType* buttonBar = nullptr;
    genericFindReplaceDialog::cDialogControls* controls = nullptr;
    genericFindReplaceDialog::dialog_type dialogType =
        genericFindReplaceDialog::find_in_current_file;
};
