// The find and replace bar.
#include "gui/widgets/base_widget/gtk/dialogs/generic_find_replace_dialog.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/core/qv_focus_traversal.h"

namespace genericFindReplaceDialog
{

// ---------------------------------------------------------------------------------------
// Check boxes

cDialogCheckBoxes::cDialogCheckBoxes(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    caseSensitive = new gtkQvCheckBox(this, "Search case sensitive", true, id_case_sensitive);
    entireWords = new gtkQvCheckBox(this, "Search for entire words", true, id_entire_words);
    wordBeginning =
        new gtkQvCheckBox(this, "Search for the beginning of a word", true, id_word_beginning);
    allOpenFiles = new gtkQvCheckBox(this, "Search all open files", true, id_all_open_files);
    auto* sizer = new cQvBoxSizer(4, 1);
    sizer->setManagedWidget(0, caseSensitive);
    sizer->setManagedWidget(1, entireWords);
    sizer->setManagedWidget(2, wordBeginning);
    sizer->setManagedWidget(3, allOpenFiles);
    setBoxSizer(sizer);
    int w = 1, h = 1;
    sizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
}

cDialogCheckBoxes::~cDialogCheckBoxes() = default;

gtkQvCheckBox* cDialogCheckBoxes::getCheckBox(long id) const
{
    switch (id) {
    case id_case_sensitive:
        return caseSensitive;
    case id_entire_words:
        return entireWords;
    case id_word_beginning:
        return wordBeginning;
    case id_all_open_files:
        return allOpenFiles;
    default:
        return nullptr;
    }
}

void cDialogCheckBoxes::on_commandEvent(long id)
{
    if (gtkQvCheckBox* box = getCheckBox(id))
        box->handleClick(box->isChecked());
    // Entire words and word beginning exclude each other.
    if (id == id_entire_words || id == id_word_beginning) {
        gtkQvCheckBox* changed = id == id_entire_words ? entireWords : wordBeginning;
        gtkQvCheckBox* other = id == id_entire_words ? wordBeginning : entireWords;
        if (changed->isChecked()) {
            other->setChecked(false);
            other->enableWidget(false);
        } else {
            other->enableWidget(true);
        }
    }
    commandEventFromChild(id);
}

void cDialogCheckBoxes::initFromConfig(const cGenericFindReplaceDialogConfiguration& record)
{
    caseSensitive->setChecked(record.flagCaseSensitive);
    entireWords->setChecked(record.flagEntireWords);
    wordBeginning->setChecked(record.flagWordBeginning);
    allOpenFiles->setChecked(record.flagAllOpenFiles);
    if (allOpenFiles->boxSizerVirtualCheckWidgetIsVisibleToSizer() !=
        record.flagShowAllOpenFilesOption) {
        if (record.flagShowAllOpenFilesOption)
            allOpenFiles->showWidget();
        else
            allOpenFiles->hideWidget();
        int w = 1, h = 1;
        if (boxSizer != nullptr)
            boxSizer->computeMinimumSize(w, h, false);
        setWidgetMinimumSize(w, h);
    }
}

bool cDialogCheckBoxes::dataToConfig(cGenericFindReplaceDialogConfiguration& record)
{
    const bool cs = caseSensitive->isChecked();
    const bool ew = entireWords->isChecked();
    const bool wb = wordBeginning->isChecked();
    const bool af = allOpenFiles->isChecked();
    if (cs == record.flagCaseSensitive && ew == record.flagEntireWords &&
        wb == record.flagWordBeginning && af == record.flagAllOpenFiles)
        return false;
    record.flagCaseSensitive = cs;
    record.flagEntireWords = ew;
    record.flagWordBeginning = wb;
    record.flagAllOpenFiles = af;
    return true;
}

void cDialogCheckBoxes::checkMenuEntry(long firstId, long, bool checked)
{
    if (firstId == id_all_open_files)
        allOpenFiles->setChecked(checked);
}

// ---------------------------------------------------------------------------------------
// Control panel

cDialogControls::cDialogControls(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    searchField = new gtkQvComboBox(this, 0);
    replaceField = new gtkQvComboBox(this, 0);
    checkBoxes = new cDialogCheckBoxes(this);
    searchField->eventIdTextChanged = id_search_text_edited;
    searchField->setEventIdFocusInAndOut(id_text_field_focus_in, id_text_field_focus_lost);
    replaceField->setEventIdFocusInAndOut(id_text_field_focus_in, id_text_field_focus_lost);
    auto* sizer = new cQvBoxSizer(3, 1);
    sizer->setManagedWidget(0, searchField);
    sizer->setManagedWidget(1, replaceField);
    sizer->setManagedWidget(2, checkBoxes);
    for (unsigned row = 0; row < 3; ++row)
        sizer->setRowIsGrowable(row, false);
    sizer->setColIsGrowable(0, true);
    setBoxSizer(sizer);
    bgStyle = qvSystemSettings::bg_style_window_fixed;
    registerEventHandlers(true, false, false, false, false, false);
    takeMinimumSize();
    insertCommandEvent(id_place_focus);
}

cDialogControls::~cDialogControls() = default;

void cDialogControls::takeMinimumSize()
{
    int w = 1, h = 1;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
}

void cDialogControls::on_display()
{
    cQvSystemSettings& settings = systemSettings();
    fillWidgetBackground(settings.getSystemColor(settings.checkBackgroundColourIsDefined()
                                                     ? qvSystemSettings::color_window_background
                                                     : qvSystemSettings::color_widget_background));
}

bool cDialogControls::on_keyDown(qvSystemSettings::key_code_type, const std::string&)
{
    return false;
}

void cDialogControls::on_commandEvent(long id)
{
    if (id == id_place_focus) {
        placeFocus();
        return;
    }
    commandEventFromChild(id);
}

void cDialogControls::placeFocus()
{
    const bool forward = traversalStart >= 0;
    int index = forward ? std::max(traversalStart, 1) : -traversalStart;
    bool searching = false;
    boxSizerVirtualSetFocusForTraversal(index, forward, searching, true);
}

bool cDialogControls::boxSizerVirtualCheckWidgetOrChildHasFocus() const
{
    return checkWidgetOrChildHasFocus() ||
           (searchField != nullptr && searchField->boxSizerVirtualCheckWidgetHasFocus()) ||
           (replaceField != nullptr && replaceField->boxSizerVirtualCheckWidgetHasFocus());
}

void cDialogControls::initComboBoxesFromConfig(const cGenericFindReplaceDialogConfiguration& record)
{
    const auto refill = [](gtkQvComboBox* field, const std::vector<std::string>& history) {
        const std::string typed = field->getText();
        field->clear();
        for (const std::string& text : history)
            field->pushText(text);
        field->setChoice(0);
        field->setText(typed);
    };
    refill(searchField, record.searchHistory);
    refill(replaceField, record.replaceHistory);
}

bool cDialogControls::dataToConfig(cGenericFindReplaceDialogConfiguration& record, bool replace,
                                   bool addToHistory)
{
    bool changed = checkBoxes->dataToConfig(record);
    const std::string search = searchField->getText();
    changed = changed || search != record.currentSearchText;
    bool historyChanged = record.setCurrentSearchString(search, addToHistory);
    if (replace) {
        const std::string replacement = replaceField->getText();
        changed = changed || replacement != record.currentReplaceText;
        historyChanged =
            record.setCurrentReplaceString(replacement, addToHistory) || historyChanged;
    }
    if (historyChanged)
        initComboBoxesFromConfig(record);
    return changed || historyChanged;
}

bool cDialogControls::searchTextToConfig(cGenericFindReplaceDialogConfiguration& record,
                                         bool addToHistory)
{
    const std::string search = searchField->getText();
    if (search == record.currentSearchText)
        return false;
    if (record.setCurrentSearchString(search, addToHistory))
        initComboBoxesFromConfig(record);
    return true;
}

void cDialogControls::setSearchText(const std::string& text)
{
    if (!text.empty())
        searchField->setText(text);
    resetTabTraversalIndex(1);
}

void cDialogControls::resetTabTraversalIndex()
{
    insertCommandEvent(id_place_focus);
}

void cDialogControls::resetTabTraversalIndex(int n)
{
    traversalStart = n;
    insertCommandEvent(id_place_focus);
}

void cDialogControls::enableReplace(bool show)
{
    if (show)
        replaceField->showWidget();
    else
        replaceField->hideWidget();
    takeMinimumSize();
}

std::string cDialogControls::getSearchText() const
{
    return searchField->getText();
}

bool cDialogControls::checkReplaceLineEditHasFocus() const
{
    return replaceField->boxSizerVirtualCheckWidgetHasFocus();
}

void cDialogControls::checkMenuEntry(long firstId, long entryId, bool checked)
{
    checkBoxes->checkMenuEntry(firstId, entryId, checked);
}

}  // namespace genericFindReplaceDialog

// ---------------------------------------------------------------------------------------
// The bar

using namespace genericFindReplaceDialog;

cGenericFindReplaceDialog::cGenericFindReplaceDialog(gtkQvWidget* parent, dialog_type mode)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    createReplaceDialog(mode);
}

cGenericFindReplaceDialog::~cGenericFindReplaceDialog() = default;

void cGenericFindReplaceDialog::createReplaceDialog(dialog_type mode)
{
    registerEventHandlers(true, true, true, true, false, false);
    buttonBar = new buttonBarType(this, false, false);
    struct cButton
    {
        unsigned bitmap;
        const char* label;
        long id;
    };
    static const cButton buttons[] = {
        {71, "Close Dialog", id_close},   {230, "Find And Replace", id_switch_to_replace},
        {112, "Find", id_switch_to_find}, {89, "Find Previous", id_find_previous},
        {86, "Find Next", id_find_next},  {116, "Replace Current Occurence", id_replace_current},
        {115, "Options", id_options},
    };
    for (const cButton& button : buttons)
        buttonBar->pushButton(button.bitmap, qv3::cQvString(button.label), button.id);
    controls = new cDialogControls(this);
    controls->showWidget();
    auto* sizer = new cQvBoxSizer(1, 2);
    sizer->setManagedWidget(0, buttonBar);
    sizer->setManagedWidget(1, controls);
    sizer->setColIsGrowable(0, false);
    sizer->maxRowPadding = 5;
    sizer->maxColPadding = 5;
    setBoxSizer(sizer);
    // The mode before the first setDialogType is not a replace mode.
    dialogType = find_in_current_file;
    setDialogType(mode);
}

void cGenericFindReplaceDialog::setDialogType(dialog_type mode)
{
    const dialog_type oldMode = dialogType;
    const bool replaceHadFocus = controls->checkReplaceLineEditHasFocus();
    dialogType = mode;
    const cModeLayout layout = getModeLayout(mode);
    buttonBar->showButton(id_switch_to_replace, layout.showSwitchToReplace);
    buttonBar->showButton(id_switch_to_find, layout.showSwitchToFind);
    buttonBar->showButton(id_replace_current, layout.showReplaceCurrent);
    controls->enableReplace(layout.showReplaceField);

    const bool nowReplace = genericFindReplaceDialog::checkIsReplace(mode);
    if (nowReplace && !genericFindReplaceDialog::checkIsReplace(oldMode) &&
        !controls->getSearchText().empty())
        controls->resetTabTraversalIndex(2);
    if (replaceHadFocus && !nowReplace)
        controls->resetTabTraversalIndex(0);

    if (layout.optionsMenu.children.empty()) {
        buttonBar->showButton(id_options, false);
    } else {
        if (qv3::cQvMenuEntry* menu = buttonBar->findButtonMenu(id_options))
            *menu = layout.optionsMenu;
        buttonBar->showButton(id_options, true);
    }
    adjustWidgetMinimumSize();
    if (minimumHeight != 0)
        resizeWidget(posX, posY, width, minimumHeight);
}

void cGenericFindReplaceDialog::toggleReplace()
{
    setDialogType(static_cast<dialog_type>(genericFindReplaceDialog::toggleReplace(dialogType)));
}

bool cGenericFindReplaceDialog::checkIsReplace() const
{
    return genericFindReplaceDialog::checkIsReplace(dialogType);
}

void cGenericFindReplaceDialog::initFromConfig(const cGenericFindReplaceDialogConfiguration& record)
{
    controls->getCheckBoxes()->initFromConfig(record);
    controls->initComboBoxesFromConfig(record);
}

bool cGenericFindReplaceDialog::dataToConfig(cGenericFindReplaceDialogConfiguration& record,
                                             bool addToHistory)
{
    return controls->dataToConfig(record, checkIsReplace(), addToHistory);
}

bool cGenericFindReplaceDialog::searchTextToConfig(cGenericFindReplaceDialogConfiguration& record,
                                                   bool addToHistory)
{
    return controls->searchTextToConfig(record, addToHistory);
}

void cGenericFindReplaceDialog::checkMenuEntry(long firstId, long entryId, bool checked)
{
    if (firstId == id_all_open_files)
        controls->checkMenuEntry(firstId, entryId, checked);
    else if (qv3::cQvMenuEntry* menu = buttonBar->findButtonMenu(firstId))
        menu->checkMenuEntry(static_cast<int>(entryId), checked);
}

void cGenericFindReplaceDialog::adjustWidgetMinimumSize()
{
    int w = 1, h = 1;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w + 15, h + 10);
    setWidgetMaximumSize(3 * (w + 15), h + 10);
}

bool cGenericFindReplaceDialog::on_keyDown(qvSystemSettings::key_code_type key, const std::string&)
{
    if (key == qvSystemSettings::key_tab || key == qvSystemSettings::key_shift_tab) {
        qvTraverseFocusWrapping(*controls, key == qvSystemSettings::key_tab);
        return true;
    }
    if (key == qvSystemSettings::key_return) {
        insertCommandEvent(controls->checkReplaceLineEditHasFocus() ? id_return_in_replace
                                                                    : id_return_in_search);
        return true;
    }
    return false;
}
