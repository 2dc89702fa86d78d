// cQvTextEditorDialogs: the editor's questions about files, one small modal dialog each
// (one file not saved, several files not saved, files gone from disk, files changed on
// disk) and the "Save File As" chooser. The dialogs decide nothing: a button's act code
// goes back to the owner with the page ids of the request.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_widget_gtk.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "gui/widgets/tree_grid/simple_tree_grid.h"

namespace qvTextEditorDialogs
{

// Button ids shared by the four dialogs.
enum button_id : long
{
    id_cancel = 10112,
    id_overwrite = 10113,
    id_save_as = 10114,
    id_reload = 10115,
    id_save = 10116,
    id_close = 10117
};

// Base of every editor dialog body: the call-back and the id the manager gave. Its
// destructor reports act 83 with the id.
class cTextEditDialog : public cQvDialogMain
{
public:
    cTextEditDialog(gtkGenericDialog* window, cQvTextEditorVirtual& callBack);
    ~cTextEditDialog() override;

    void setDialogId(int id) { dialogId = id; }
    int getDialogId() const { return dialogId; }

protected:
    // Closes the dialog, then sends act alone to the call-back.
    void answer(uint32_t act);

    cQvTextEditorVirtual& callBack;
    int dialogId = -1;
};

// The files, two columns "Page Label" and "File Path", read in pairs.
class cTextEditDialogFileList : public wxSimpleTreeGrid
{
public:
    explicit cTextEditDialogFileList(gtkQvWidget* parent);
    // One row per whole pair; an unpaired last entry is not shown.
    void setFileList(const std::vector<std::string>& files);
};

// Icon, message and file table; the table spans the second row.
class cTextEditDialogTextAndBitmap : public gtkQvWidget
{
public:
    explicit cTextEditDialogTextAndBitmap(gtkQvWidget* parent);
    ~cTextEditDialogTextAndBitmap() override;

    // The icon by logger severity (1 information ... 7), the text as message.
    void setLabel(unsigned severity, const std::string& text);
    // The grid's minimum, at least 350 wide when it is below 200.
    void computeMinSize();

    cQvGtkBitmapWidget* getIcon() const { return icon; }
    cQvGtkTextWidget* getMessage() const { return message; }
    cTextEditDialogFileList* getFileList() const { return fileList; }

private:
    cQvGtkBitmapWidget* icon = nullptr;
    cQvGtkTextWidget* message = nullptr;
    cTextEditDialogFileList* fileList = nullptr;
};

// The message part above a row of native buttons at the right end.
class cTextEditDialogTextAndButtons : public cTextEditDialog
{
public:
    cTextEditDialogTextAndButtons(gtkGenericDialog* window, cQvTextEditorVirtual& callBack);
    ~cTextEditDialogTextAndButtons() override;

    void computeMinSize();
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;

    cTextEditDialogTextAndBitmap* getTextPart() const { return textPart; }

protected:
    // Message (severity 4), table (shown or hidden), buttons left to right with the default
    // one, then the sizes.
    void build(const std::string& title, const std::string& text, bool showTable,
               const std::vector<std::string>& files,
               const std::vector<std::pair<const char*, long>>& buttons, long defaultId,
               bool identicalSize);

    cTextEditDialogTextAndBitmap* textPart = nullptr;
};

class cFileMustBeSavedDialog : public cTextEditDialogTextAndButtons
{
public:
    cFileMustBeSavedDialog(gtkGenericDialog* window, cQvTextEditorVirtual& callBack,
                           const std::vector<std::string>& files);
    void on_commandEvent(long id) override;
};

class cSeveralFilesMustBeSavedDialog : public cTextEditDialogTextAndButtons
{
public:
    cSeveralFilesMustBeSavedDialog(gtkGenericDialog* window, cQvTextEditorVirtual& callBack,
                                   const std::vector<std::string>& files);
    void on_commandEvent(long id) override;
};

class cFileNoLongerExistsDialog : public cTextEditDialogTextAndButtons
{
public:
    cFileNoLongerExistsDialog(gtkGenericDialog* window, cQvTextEditorVirtual& callBack,
                              const std::vector<std::string>& files);
    void on_commandEvent(long id) override;
};

class cFileChangedOnDiskDialog : public cTextEditDialogTextAndButtons
{
public:
    cFileChangedOnDiskDialog(gtkGenericDialog* window, cQvTextEditorVirtual& callBack,
                             const std::vector<std::string>& files);
    void on_commandEvent(long id) override;
};

}  // namespace qvTextEditorDialogs

// Embedded in the editor panel. GUI thread only; executeAction runs the dialog modally and
// delivers the answer before it returns.
class cQvTextEditorDialogs : public cQvTextEditorVirtual
{
public:
    // parent: the dialogs' parent window (none: no dialog is shown); settings is not kept.
    cQvTextEditorDialogs(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                         cQvTextEditorVirtual& owner);

    // Acts 5, 6, 138, 140, 142, 144: true when a dialog was shown and closed again.
    bool executeAction(cQvTextEditorAction& action);
    // 83 forgets a dialog; the answers 147 ... 165 go to the owner with the saved ids.
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override;
    void dialogWasClosed(int id);
    gtkGenericDialog* createDialogWindow();
    // Act 88 with the chosen file to the owner; nothing when cancelled.
    void showSaveAsDialog(const std::string& fileName);

    const std::map<int32_t, gtkQvWidget*>& getOpenDialogs() const { return openDialogs; }
    const std::vector<int64_t>& getSavedIds() const { return savedIds; }
    void setParent(gtkQvWidget* window) { parent = window; }

private:
    template <class tDialog>
    bool showDialog(const std::vector<std::string>& files);

    cQvTextEditorVirtual& owner;
    gtkQvWidget* parent = nullptr;
    std::map<int32_t, gtkQvWidget*> openDialogs;
    int32_t nextId = 0;
    std::vector<int64_t> savedIds;
};
