// cGotoLineDialog: the editor's goto-line bar, a line-number field, a text-position field,
// "Goto Line Or File Position" and the caret's line and position, auto-hiding over the
// top right corner of a buffer. It sends editor acts to its page and never touches a
// buffer itself.
#pragma once

#include <string>

#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"

namespace gotoLineDialog
{

enum command_id : long
{
    id_close = 15777,
    id_goto = 15778,
    id_line_field_focus = 15779,
    id_position_field_focus = 15780
};

// A digits-only field that hands every Control key but the clipboard's (C, V, X) to the
// bar, so that Ctrl+Z undoes in the buffer and not in the field.
class cNumberField : public gtkQvSingleLineEdit
{
public:
    explicit cNumberField(gtkQvWidget* parent);
    bool handleKeyPress(GdkEventKey* event) override;
};

// The two input rows: label and field for the line, label and field for the position.
class cDialogControls : public gtkQvWidget
{
public:
    explicit cDialogControls(gtkQvWidget* parent);
    ~cDialogControls() override;

    void on_display() override;
    bool on_keyDown(qvSystemSettings::key_code_type, const std::string&) override { return false; }
    void on_commandEvent(long id) override;
    bool boxSizerVirtualCheckWidgetOrChildHasFocus() const override;

    // The field's number minus 1; -1, and the field emptied, for an empty field, 0 or no
    // number.
    int getLineNumber();
    int getTextPosition();
    // A negative value empties the field; otherwise it shows value + 1.
    void setLineNumber(int line);
    void setTextPosition(int position);

    cNumberField* getLineNumberEdit() const { return lineNumberEdit; }
    cNumberField* getTextPositionEdit() const { return textPositionEdit; }

private:
    cQvGtkTextWidget* lineNumberLabel = nullptr;
    cQvGtkTextWidget* textPositionLabel = nullptr;
    cNumberField* lineNumberEdit = nullptr;
    cNumberField* textPositionEdit = nullptr;
};

// Buttons, input rows and the status text in a grid. Tab and Shift+Tab move the focus
// with wrap-around, Return posts id_goto.
class cGenericGotoLineDialog : public gtkQvWidget
{
public:
    explicit cGenericGotoLineDialog(gtkQvWidget* parent);
    ~cGenericGotoLineDialog() override;

    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    // "Line: 12, Position : 341  " for the 0-based line 11 and position 340.
    void setCurrentLineAndPos(int line, int position);

    cQvGtkBitmapButtonBar* getButtonBar() const { return buttonBar; }
    cDialogControls* getControls() const { return controls; }
    cQvGtkTextWidget* getStatusText() const { return statusText; }

protected:
    cQvGtkBitmapButtonBar* buttonBar = nullptr;
    cDialogControls* controls = nullptr;
    cQvGtkTextWidget* statusText = nullptr;
};

}  // namespace gotoLineDialog

extern template class cQvAutoHiddenWidget<gotoLineDialog::cGenericGotoLineDialog>;

// GUI thread only.
class cGotoLineDialog : public cQvAutoHiddenWidget<gotoLineDialog::cGenericGotoLineDialog>
{
public:
    cGotoLineDialog(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                    cQvTextEditorVirtual& callBack);
    ~cGotoLineDialog() override;

    // Act 68: the status text from integer 0 (line) and 1 (position); always true.
    bool executeAction(cQvTextEditorAction& action);
    bool checkBarIsShown() const;
    bool getFlagLineMode() const { return flagLineMode; }

    void on_show() override;
    void on_hide() override;
    void on_display() override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    void on_commandEvent(long id) override;

private:
    void send(cQvTextEditorAction& action);

    cQvScintillaConfiguration& editorSettings;
    cQvTextEditorVirtual& callBack;
    bool flagCreated = false;
    bool flagShownReported = false;  // on_show reported since the last on_hide
    bool flagLineMode = true;
};
