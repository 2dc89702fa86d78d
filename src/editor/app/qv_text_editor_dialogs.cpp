// The editor's file dialogs and their manager.
#include "editor/app/qv_text_editor_dialogs.h"

#include <utility>

#include "base/files/qv_file_path.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"

using textEditorAction::act_type;

namespace qvTextEditorDialogs
{

namespace
{

// Every string of the list is empty (also for no string).
bool checkAllEmpty(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        if (!file.empty())
            return false;
    return true;
}

std::string lastComponent(const std::string& path)
{
    return qv3::cQvFilePath(path).fileName();
}

}  // namespace

// ---- Base and parts ----------------------------------------------------------------------------

cTextEditDialog::cTextEditDialog(gtkGenericDialog* window, cQvTextEditorVirtual& owner)
    : cQvDialogMain(window), callBack(owner)
{}

cTextEditDialog::~cTextEditDialog()
{
    cQvTextEditorAction destroyed(act_type::act_dialog_destroyed, static_cast<long long>(dialogId));
    callBack.textEditorVirtualExecuteCallBackAction(destroyed);
}

void cTextEditDialog::answer(uint32_t act)
{
    closeDialog();
    cQvTextEditorAction result(act);
    callBack.textEditorVirtualExecuteCallBackAction(result);
}

cTextEditDialogFileList::cTextEditDialogFileList(gtkQvWidget* parent) : wxSimpleTreeGrid(parent)
{
    setColHeader(0, "Page Label");
    setColHeader(1, "File Path");
    setWidgetMinimumSize(20, 100);
    setSize(2, 2);
    stringList.clear();
    dataChanged(false, false);
}

void cTextEditDialogFileList::setFileList(const std::vector<std::string>& files)
{
    setSize(static_cast<unsigned>(files.size() / 2), 2);
    stringList = files;
    dataChanged(false, false);
}

cTextEditDialogTextAndBitmap::cTextEditDialogTextAndBitmap(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("cTextEditDialogTextAndBitmap");
    registerEventHandlers(true, false, false, false, false, false);
    icon = new cQvGtkBitmapWidget(this, 50u);
    message = new cQvGtkTextWidget(this, qv3::cQvString());
    fileList = new cTextEditDialogFileList(this);
    auto* sizer = new cQvBoxSizer(2, 2);
    sizer->setManagedWidget(0, icon);
    sizer->setManagedWidget(1, message);
    sizer->setManagedWidget(2, fileList);
    sizer->setManagedWidget(3, fileList);
    // The table spans both columns: each cell provides half of its width.
    sizer->getItem(1, 0)->widthWeight = 0.5;
    sizer->getItem(1, 1)->widthWeight = 0.5;
    sizer->setColIsGrowable(0, false);
    sizer->maxRowPadding = 5;
    sizer->maxColPadding = 5;
    setBoxSizer(sizer);
    icon->showWidget();
    message->showWidget();
    fileList->showWidget();
}

cTextEditDialogTextAndBitmap::~cTextEditDialogTextAndBitmap() = default;

void cTextEditDialogTextAndBitmap::setLabel(unsigned severity, const std::string& text)
{
    static const unsigned bitmaps[] = {0, 50, 52, 53, 54, 55, 56, 62};
    if (severity >= 1 && severity <= 7)
        icon->initBitmap(bitmaps[severity]);
    message->setLabel(qv3::cQvString(text));
}

void cTextEditDialogTextAndBitmap::computeMinSize()
{
    int w = 0;
    int h = 0;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(w, h, false);
    if (w < 200)
        w = 350;
    setWidgetMinimumSize(w, h);
}

cTextEditDialogTextAndButtons::cTextEditDialogTextAndButtons(gtkGenericDialog* window,
                                                             cQvTextEditorVirtual& owner)
    : cTextEditDialog(window, owner)
{
    registerEventHandlers(true, false, false, true, false, false);
    textPart = new cTextEditDialogTextAndBitmap(this);
    buttonBar = new buttonBarType(this, true, true);
    auto* sizer = new cQvBoxSizer(2, 1);
    sizer->setManagedWidget(0, textPart);
    sizer->setManagedWidget(1, buttonBar);
    sizer->setRowIsGrowable(1, false);
    sizer->maxRowPadding = 5;
    sizer->setOffset(0, 0, 0, 0);
    setBoxSizer(sizer);
    textPart->showWidget();
    buttonBar->showWidget();
}

cTextEditDialogTextAndButtons::~cTextEditDialogTextAndButtons() = default;

void cTextEditDialogTextAndButtons::computeMinSize()
{
    textPart->computeMinSize();
    int w = 0;
    int h = 0;
    boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
}

bool cTextEditDialogTextAndButtons::on_keyDown(qvSystemSettings::key_code_type key,
                                               const std::string& text)
{
    return cQvDialogMain::on_keyDown(key, text);
}

void cTextEditDialogTextAndButtons::build(const std::string& title, const std::string& text,
                                          bool showTable, const std::vector<std::string>& files,
                                          const std::vector<std::pair<const char*, long>>& buttons,
                                          long defaultId, bool identicalSize)
{
    setWidgetLabel(title);
    textPart->setLabel(4, text);
    textPart->getFileList()->setFileList(files);
    if (showTable)
        textPart->getFileList()->showWidget();
    else
        textPart->getFileList()->hideWidget();
    for (const auto& [label, id] : buttons)
        buttonBar->pushButton(qv3::cQvString(label), id);
    defaultButtonId = defaultId;
    if (identicalSize)
        buttonBar->makeSureButtonsHaveIdenticalSize();
    computeMinSize();
}

// ---- The four dialogs --------------------------------------------------------------------------

cFileMustBeSavedDialog::cFileMustBeSavedDialog(gtkGenericDialog* window,
                                               cQvTextEditorVirtual& owner,
                                               const std::vector<std::string>& files)
    : cTextEditDialogTextAndButtons(window, owner)
{
    const size_t n = files.size();
    std::string text = "The following files have not been saved.";
    bool showTable = true;
    if (checkAllEmpty(files)) {
        text = "The current file has not been saved.";
        showTable = false;
    } else if (n == 1) {
        text = "The file " + lastComponent(files[0]) + " has not been saved.";
        showTable = false;
    } else if (n == 2 && files[0].empty()) {
        text = "The file " + lastComponent(files[1]) + " has not been saved.";
        showTable = false;
    }
    const bool saveAs = n == 2 && !qv3::cQvFilePath(files[1]).exists();
    const long third = saveAs ? id_save_as : id_save;
    build("File Has Not Be Saved", text, showTable, files,
          {{"Close", id_close}, {"Cancel", id_cancel}, {saveAs ? "Save As" : "Save", third}}, third,
          true);
}

void cFileMustBeSavedDialog::on_commandEvent(long id)
{
    switch (id) {
    case id_save:
        answer(act_type::act_answer_save);
        break;
    case id_save_as:
        answer(act_type::act_answer_save_as);
        break;
    case id_cancel:
        answer(act_type::act_answer_cancel);
        break;
    case id_close:
        answer(act_type::act_answer_discard);
        break;
    default:
        break;
    }
}

cSeveralFilesMustBeSavedDialog::cSeveralFilesMustBeSavedDialog(
    gtkGenericDialog* window, cQvTextEditorVirtual& owner, const std::vector<std::string>& files)
    : cTextEditDialogTextAndButtons(window, owner)
{
    build("Files Have Not Been Saved",
          files.size() > 2 ? "The following files have not been saved."
                           : "The following file has not been saved.",
          true, files, {{"Close", id_close}, {"Cancel", id_cancel}, {"Save", id_save}}, id_save,
          true);
}

void cSeveralFilesMustBeSavedDialog::on_commandEvent(long id)
{
    switch (id) {
    case id_save:
        answer(act_type::act_answer_save_several);
        break;
    case id_close:
        answer(act_type::act_answer_discard_several);
        break;
    case id_cancel:
        answer(act_type::act_answer_cancel_several);
        break;
    default:
        break;
    }
}

cFileNoLongerExistsDialog::cFileNoLongerExistsDialog(gtkGenericDialog* window,
                                                     cQvTextEditorVirtual& owner,
                                                     const std::vector<std::string>& files)
    : cTextEditDialogTextAndButtons(window, owner)
{
    build("File No Longer Exists",
          files.size() > 2 ? "The following files do no longer exist."
                           : "The following file does no longer exist.",
          true, files, {{"Save As", id_save_as}, {"Cancel", id_cancel}}, id_save_as, false);
}

void cFileNoLongerExistsDialog::on_commandEvent(long id)
{
    if (id == id_save_as)
        answer(act_type::act_answer_save_as);
    else if (id == id_cancel)
        answer(act_type::act_answer_keep);
}

cFileChangedOnDiskDialog::cFileChangedOnDiskDialog(gtkGenericDialog* window,
                                                   cQvTextEditorVirtual& owner,
                                                   const std::vector<std::string>& files)
    : cTextEditDialogTextAndButtons(window, owner)
{
    std::string text = "The following files changed on disk.";
    bool showTable = true;
    if (checkAllEmpty(files)) {
        text = "The current file changed on disk.";
        showTable = false;
    } else if (files.size() == 1) {
        text = "The file " + lastComponent(files[0]) + " changed on disk.";
        showTable = false;
    }
    build("File Changed", text, showTable, files,
          {{"Overwrite", id_overwrite},
           {"Save As", id_save_as},
           {"Reload", id_reload},
           {"Close", id_close},
           {"Cancel", id_cancel}},
          id_reload, false);
}

void cFileChangedOnDiskDialog::on_commandEvent(long id)
{
    switch (id) {
    case id_overwrite:
        answer(act_type::act_answer_save);
        break;
    case id_save_as:
        answer(act_type::act_answer_save_as);
        break;
    case id_reload:
        answer(act_type::act_answer_reload);
        break;
    case id_close:
        answer(act_type::act_answer_close_changed);
        break;
    case id_cancel:
        answer(act_type::act_answer_keep);
        break;
    default:
        break;
    }
}

}  // namespace qvTextEditorDialogs

// ---- The manager ---------------------------------------------------------------------------------


cQvTextEditorDialogs::cQvTextEditorDialogs(gtkQvWidget* window, cQvScintillaConfiguration&,
                                           cQvTextEditorVirtual& dialogOwner)
    : owner(dialogOwner), parent(window)
{}

gtkGenericDialog* cQvTextEditorDialogs::createDialogWindow()
{
    return new gtkGenericDialog(parent);
}

template <class tDialog>
bool cQvTextEditorDialogs::showDialog(const std::vector<std::string>& files)
{
    gtkGenericDialog* window = createDialogWindow();
    auto* dialog = new tDialog(window, *this, files);
    const int32_t id = nextId++;
    dialog->setDialogId(id);
    openDialogs[id] = dialog;
    window->setContents(dialog->getWidgetLabel(), dialog);
    static_cast<void>(parent->showGenericDialogModal(window));  // false only for no dialog
    return true;
}

bool cQvTextEditorDialogs::executeAction(cQvTextEditorAction& action)
{
    savedIds.clear();
    if (parent == nullptr)
        return false;
    std::vector<std::string> files;
    for (const qv3::cQvString& text : action.stringArguments)
        files.emplace_back(text);
    switch (action.commandId) {
    case act_type::act_show_must_be_saved_dialog:
        return showDialog<qvTextEditorDialogs::cFileMustBeSavedDialog>(files);
    case act_type::act_save_file_as:
        showSaveAsDialog(action.getStringArgument(0));
        return false;
    case act_type::act_show_save_one_dialog:
        savedIds = action.intArguments;
        return showDialog<qvTextEditorDialogs::cFileMustBeSavedDialog>(files);
    case act_type::act_show_save_several_dialog:
        savedIds = action.intArguments;
        return showDialog<qvTextEditorDialogs::cSeveralFilesMustBeSavedDialog>(files);
    case act_type::act_show_file_missing_dialog:
        savedIds = action.intArguments;
        return !files.empty() && showDialog<qvTextEditorDialogs::cFileNoLongerExistsDialog>(files);
    case act_type::act_show_file_changed_dialog:
        savedIds = action.intArguments;
        return !files.empty() && showDialog<qvTextEditorDialogs::cFileChangedOnDiskDialog>(files);
    default:
        return false;
    }
}

void cQvTextEditorDialogs::textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action)
{
    const uint32_t act = action.commandId;
    if (act == act_type::act_dialog_destroyed) {
        dialogWasClosed(static_cast<int>(action.getIntArgument(0)));
        return;
    }
    if (act >= act_type::act_answer_save && act <= act_type::act_answer_keep && act % 2 == 1)
        action.intArguments = savedIds;
    owner.textEditorVirtualExecuteCallBackAction(action);
}

void cQvTextEditorDialogs::dialogWasClosed(int id)
{
    openDialogs.erase(id);
}

void cQvTextEditorDialogs::showSaveAsDialog(const std::string& fileName)
{
    if (parent == nullptr)
        return;
    const qv3::cQvFilePath path(fileName);
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.flagOpenExisting = false;
    request.flagMultiple = false;
    request.flagDirectory = false;
    request.title = "Save File As";
    request.fileName = path.name();
    request.folder = path.getParentPath().name();
    static_cast<void>(parent->openMultipleExistingFilesDialog(request));  // always true
    if (request.fileNames.empty())
        return;
    cQvTextEditorAction chosen(act_type::act_save_to_chosen_file, request.fileNames.front());
    owner.textEditorVirtualExecuteCallBackAction(chosen);
}
