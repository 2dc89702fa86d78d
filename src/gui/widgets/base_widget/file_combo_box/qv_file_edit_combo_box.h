// cQvFileEditComboBox: a file-name field (a native line edit, or an editable combo box
// with a history of recent names) with a browse button that opens the file dialog.
// Self-drawn widgets (generic over the back-end widget, field, button and context types).
#pragma once

#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/file_combo_box/qv_file_edit_combo_box_history.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"

// Exactly one of line edit and combo box exists once the widget is built; both and the
// browse button are owned as children. The owner learns of a new name through the
// file-changed id, of a multiple choice through the multiple-files-opened id and of a
// changed history through the recent-files-changed id (0: not reported). No check of the
// name is made here. GUI thread only.
template <class tWidget, class tLineEdit, class tComboBox, class tBitmapButton, class tDrawContext>
class cQvFileEditComboBox : public cQvButtonCommon<tWidget, tWidget, tDrawContext>,
                            public cQvButtonCommonFunctions
{
    using tBase = cQvButtonCommon<tWidget, tWidget, tDrawContext>;

public:
    // useComboBox: a history; open: the dialog picks something that exists; directory: a
    // folder instead of a file. Bitmap 0 becomes 6 and an empty button text "Browse".
    cQvFileEditComboBox(tWidget* parent, bool useComboBox, bool open, bool directory,
                        unsigned bitmapId, const qv3::cQvString& buttonText)
        : tBase(parent)
    {
        initialise(open, directory);
        const qv3::cQvString toolTip = buttonText.empty() ? qv3::cQvString("Browse") : buttonText;
        if (useComboBox)
            comboBox = new tComboBox(this, 0);
        else
            lineEditField = new tLineEdit(this, 0);
        browseButton = new tBitmapButton(this, bitmapId == 0 ? 6u : bitmapId, toolTip,
                                         qvFileEditComboBox::event_browse);
        if (this->boxSizer == nullptr)
            this->setBoxSizer(new cQvBoxSizer(1, 2));
        cQvBoxSizer* sizer = this->boxSizer.get();
        if (comboBox != nullptr)
            sizer->addManagedWidget(comboBox);
        else
            sizer->addManagedWidget(lineEditField);
        sizer->addManagedWidget(browseButton);
        sizer->setColIsGrowable(1, false);
        int w = 1;
        int h = 1;
        sizer->computeMinimumSize(w, h, true);
        this->setWidgetMinimumSize(w, h);
    }
    // Without text field, button and layout.
    explicit cQvFileEditComboBox(tWidget* parent) : tBase(parent) { initialise(false, false); }
    ~cQvFileEditComboBox() override = default;

    tBitmapButton* button() const { return browseButton; }
    tLineEdit* lineEdit() const { return lineEditField; }
    tComboBox* combo() const { return comboBox; }
    static long getBrowseFileEventId() { return qvFileEditComboBox::event_browse; }

    // Sent by the text field when a name is entered, and after a dialog choice.
    void setEventIdFileChanged(long id)
    {
        eventIdFileChanged = id;
        connectFieldIds();
    }
    cQvFileEditComboBox* setEventRecentFilesChanged(long id)
    {
        eventIdRecentFilesChanged = id;
        return this;
    }
    // Not 0 also lets the dialog pick several files.
    cQvFileEditComboBox* setEventIdMultipleFilesOpened(long id)
    {
        eventIdMultipleFilesOpened = id;
        return this;
    }
    cQvFileEditComboBox* setFlagHandleRecentFileInComboBox(bool flag)
    {
        flagHandleRecentFileInComboBox = flag;
        return this;
    }
    void setRecentFilesLimit(int limit) { recentFilesLimit = limit; }

    std::string getFileName() const
    {
        if (lineEditField != nullptr)
            return lineEditField->getText();
        if (comboBox != nullptr)
            return comboBox->getText();
        return std::string();
    }

    // Shows the name without reporting it; an existing folder, or an existing file's
    // folder, becomes the default directory.
    void setFileName(const std::string& name)
    {
        disconnectFieldIds();
        if (lineEditField != nullptr)
            lineEditField->setText(name);
        else if (comboBox != nullptr)
            comboBox->setText(name);
        connectFieldIds();
        files.clear();
        defaultDir = qvFileEditComboBox::default_directory_for_name(name, defaultDir);
    }

    void setDefaultDirectory(const std::string& directory) { defaultDir = directory; }
    const std::string& defaultDirectory() const { return defaultDir; }
    // Every file chosen in the last dialog that allowed several.
    const std::vector<std::string>& fileList() const { return files; }

    // Replaces the history (combo box only) without trimming or reporting; the folder of
    // its first name becomes the default directory.
    void setRecentFiles(const std::vector<std::string>& names)
    {
        if (comboBox == nullptr)
            return;
        disconnectFieldIds();
        const std::string text = comboBox->getText();
        comboBox->clear();
        for (const auto& name : names)
            comboBox->pushText(name);
        comboBox->setText(text);
        connectFieldIds();
        defaultDir = qvFileEditComboBox::default_directory_for_recent_files(names, defaultDir);
    }
    void getRecentFiles(std::vector<std::string>& names) const
    {
        names.clear();
        if (comboBox == nullptr)
            return;
        for (unsigned i = 0; i < comboBox->numberOfChoices; ++i)
            names.push_back(comboBox->getText(i));
    }

    // The history takes the current name when the posted command arrives.
    void addCurrentToRecentFiles()
    {
        this->insertCommandEvent(qvFileEditComboBox::event_update_history);
    }

    // Newest first, no duplicates, at most the limit; an empty name is not stored.
    void adjustRecentFiles()
    {
        if (comboBox == nullptr)
            return;
        const std::string name = comboBox->getText();
        std::vector<std::string> history;
        getRecentFiles(history);
        if (!qvFileEditComboBox::adjust_recent_files(history, name, recentFilesLimit))
            return;
        disconnectFieldIds();
        comboBox->clear();
        for (const auto& entry : history)
            comboBox->pushText(entry);
        comboBox->setText(name);
        connectFieldIds();
        if (eventIdRecentFilesChanged != 0)
            this->insertCommandEvent(eventIdRecentFilesChanged);
    }

    void setPlaceholderText(const std::string& text)
    {
        if (lineEditField != nullptr)
            lineEditField->setPlaceholderText(text);
    }

    void enableWidget(bool enable)
    {
        tWidget::enableWidget(enable);
        this->redrawRequired(true, true);
    }

    void on_display() override
    {
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        tDrawContext dc(this, false);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        this->drawAlienWidgets(dc, 0, 0);
    }

    void on_commandEvent(long id) override
    {
        if (id == qvFileEditComboBox::event_browse)
            browse();
        else if (id == qvFileEditComboBox::event_update_history)
            adjustRecentFiles();
        else
            this->commandEventFromChild(id);
    }

    // Runs the file dialog and takes what was chosen (command 15404).
    void browse()
    {
        qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
        createOpenMultipleFilesDialogData(request, getFileName(), flagOpen, flagDirectory,
                                          defaultDir);
        request.flagMultiple = eventIdMultipleFilesOpened != 0;
        files.clear();
        this->openMultipleExistingFilesDialog(request);
        if (request.fileNames.empty())
            return;
        setFileName(request.fileNames.front());
        if (eventIdFileChanged != 0) {
            this->commandEventFromChild(eventIdFileChanged);
            if (flagHandleRecentFileInComboBox)
                this->insertCommandEvent(qvFileEditComboBox::event_update_history);
        }
        if (eventIdMultipleFilesOpened != 0) {
            files = request.fileNames;
            this->commandEventFromChild(eventIdMultipleFilesOpened);
        }
    }

private:
    void initialise(bool open, bool directory)
    {
        this->registerEventHandlers(true, false, false, false, false, false);
        this->flagForwardCommandEventsToParent = false;
        this->setWidgetLabel("cQvFileEditComboBox");
        flagOpen = open;
        flagDirectory = directory;
    }
    // The text field reports the file-changed id: a line edit when its text is entered, a
    // combo box when a name is entered or picked from the history.
    void connectFieldIds()
    {
        if (lineEditField != nullptr)
            lineEditField->eventIdChanged = eventIdFileChanged;
        if (comboBox != nullptr) {
            comboBox->eventIdTextEditingDone = eventIdFileChanged;
            comboBox->eventIdSelectionChanged = eventIdFileChanged;
        }
    }
    void disconnectFieldIds()
    {
        if (lineEditField != nullptr)
            lineEditField->eventIdChanged = 0;
        if (comboBox != nullptr) {
            comboBox->eventIdTextEditingDone = 0;
            comboBox->eventIdSelectionChanged = 0;
        }
    }

    bool flagOpen = false;
    bool flagDirectory = false;
    tLineEdit* lineEditField = nullptr;
    tComboBox* comboBox = nullptr;
    tBitmapButton* browseButton = nullptr;
    std::string defaultDir;
    long eventIdFileChanged = 0;
    long eventIdMultipleFilesOpened = 0;
    long eventIdRecentFilesChanged = 0;
    bool flagHandleRecentFileInComboBox = true;
    int recentFilesLimit = qvFileEditComboBox::default_recent_files_limit;
    std::vector<std::string> files;
};
