// The editor's goto-line bar: fields, status text, and the acts 175 and 177.
#include "editor/app/goto_line_dialog.h"

#include <string>

#include "editor/app/find_replace_dialog.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/core/qv_focus_traversal.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"

template class cQvAutoHiddenWidget<gotoLineDialog::cGenericGotoLineDialog>;

namespace gotoLineDialog
{

cNumberField::cNumberField(gtkQvWidget* parent) : gtkQvSingleLineEdit(parent) {}

bool cNumberField::handleKeyPress(GdkEventKey* event)
{
    if (event != nullptr && (event->state & GDK_CONTROL_MASK) != 0) {
        qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
        std::string text;
        cQvGuiBase::computeKeyString(event, code, text);
        if (text.size() == 1 && text.find_first_of("cCvVxX") == std::string::npos &&
            getParentWidgetPtr() != nullptr) {
            getParentWidgetPtr()->keyDownFromChild(code, text);
            return true;
        }
    }
    return gtkQvSingleLineEdit::handleKeyPress(event);
}

cDialogControls::cDialogControls(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    setWidgetLabel("cDialogControls");
    registerEventHandlers(true, false, false, true, false, false);
    lineNumberLabel = new cQvGtkTextWidget(this, qv3::cQvString("Line Number  "));
    textPositionLabel = new cQvGtkTextWidget(this, qv3::cQvString("Text Position  "));
    lineNumberEdit = new cNumberField(this);
    textPositionEdit = new cNumberField(this);
    lineNumberEdit->setEventIdForFocusInEvent(id_line_field_focus);
    textPositionEdit->setEventIdForFocusInEvent(id_position_field_focus);
    lineNumberEdit->limitToIntegerValues(true);
    textPositionEdit->limitToIntegerValues(true);
    auto* sizer = new cQvBoxSizer(2, 2);
    sizer->setManagedWidget(0, lineNumberLabel);
    sizer->setManagedWidget(1, lineNumberEdit);
    sizer->setManagedWidget(2, textPositionLabel);
    sizer->setManagedWidget(3, textPositionEdit);
    sizer->setColIsGrowable(0, false);
    sizer->setRowIsGrowable(0, false);
    sizer->setRowIsGrowable(1, false);
    sizer->maxRowPadding = 2;
    sizer->maxColPadding = 2;
    setBoxSizer(sizer);
    for (gtkQvWidget* child :
         {static_cast<gtkQvWidget*>(lineNumberLabel), static_cast<gtkQvWidget*>(textPositionLabel),
          static_cast<gtkQvWidget*>(lineNumberEdit), static_cast<gtkQvWidget*>(textPositionEdit)})
        child->showWidget();
    int w = 0;
    int h = 0;
    sizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
    bgStyle = qvSystemSettings::bg_style_window_fixed;
    lineNumberEdit->setFocusToWidget();
}

cDialogControls::~cDialogControls() = default;

void cDialogControls::on_display()
{
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

void cDialogControls::on_commandEvent(long id)
{
    commandEventFromChild(id);
}

bool cDialogControls::boxSizerVirtualCheckWidgetOrChildHasFocus() const
{
    return checkWidgetHasFocus() || lineNumberEdit->checkWidgetHasFocus() ||
           textPositionEdit->checkWidgetHasFocus();
}

namespace
{

int readGotoField(gtkQvSingleLineEdit& field)
{
    unsigned value = 0;
    if (field.toUnsignedInt(value) && value != 0 && value <= 2147483648u)
        return static_cast<int>(value - 1);
    if (!(field.toUnsignedInt(value) && value > 2147483648u))
        field.setText(std::string());
    return -1;
}

void writeGotoField(gtkQvSingleLineEdit& field, int value)
{
    field.setText(value < 0 ? std::string() : std::to_string(static_cast<long long>(value) + 1));
}

}  // namespace

int cDialogControls::getLineNumber()
{
    return readGotoField(*lineNumberEdit);
}

int cDialogControls::getTextPosition()
{
    return readGotoField(*textPositionEdit);
}

void cDialogControls::setLineNumber(int line)
{
    writeGotoField(*lineNumberEdit, line);
}

void cDialogControls::setTextPosition(int position)
{
    writeGotoField(*textPositionEdit, position);
}

cGenericGotoLineDialog::cGenericGotoLineDialog(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    setWidgetLabel("cGenericGotoLineDialog");
    registerEventHandlers(true, true, true, true, false, false);
    buttonBar = new cQvGtkBitmapButtonBar(this, false, false);
    buttonBar->pushButton(71, qv3::cQvString("Close Dialog"), id_close);
    buttonBar->pushButton(69, qv3::cQvString("Goto Line Or File Position"), id_goto);
    controls = new cDialogControls(this);
    statusText = new cQvGtkTextWidget(
        this, qv3::cQvString("Line : 999999999999, Position : 9999999999       "));
    auto* sizer = new cQvBoxSizer(2, 2);
    sizer->setManagedWidget(0, buttonBar);
    sizer->setManagedWidget(1, controls);
    sizer->setManagedWidget(3, statusText);
    sizer->setColIsGrowable(0, false);
    sizer->maxRowPadding = 5;
    sizer->maxColPadding = 5;
    setBoxSizer(sizer);
    buttonBar->showWidget();
    controls->showWidget();
    statusText->showWidget();
    int w = 0;
    int h = 0;
    sizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w + 15, h + 10);
    setWidgetMaximumSize(3 * (w + 15), h + 10);
}

cGenericGotoLineDialog::~cGenericGotoLineDialog() = default;

bool cGenericGotoLineDialog::on_keyDown(qvSystemSettings::key_code_type key, const std::string&)
{
    if (key == qvSystemSettings::key_tab || key == qvSystemSettings::key_shift_tab) {
        qvTraverseFocusWrapping(*controls, key == qvSystemSettings::key_tab);
        return true;
    }
    if (key == qvSystemSettings::key_return) {
        insertCommandEvent(id_goto);
        return true;
    }
    return false;
}

void cGenericGotoLineDialog::setCurrentLineAndPos(int line, int position)
{
    statusText->setLabel(qv3::cQvString(
        "Line: " + std::to_string(static_cast<long long>(line) + 1) +
        ", Position : " + std::to_string(static_cast<long long>(position) + 1) + "  "));
}

}  // namespace gotoLineDialog

using textEditorAction::act_type;

cGotoLineDialog::cGotoLineDialog(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                                 cQvTextEditorVirtual& owner)
    : cQvAutoHiddenWidget<gotoLineDialog::cGenericGotoLineDialog>(parent), editorSettings(settings),
      callBack(owner)
{
    setWidgetLabel("cGotoLineDialog");
    setWidgetAcceptsStringDrops(qvSystemSettings::dnd_both);
    setCurrentPosition(autoHiddenWidget::state_hidden);
    setResizeBorderIndex(2);
    setAutoHideTimerDelay(10000);
    setHiddenWidgetPositionInParent(autoHiddenWidget::position_right_of_available);
    flagCreated = true;
    flagLineMode = true;
    bgStyle = qvSystemSettings::bg_style_window_fixed;
    borderStyle = qvSystemSettings::border_style(3);
}

cGotoLineDialog::~cGotoLineDialog() = default;

bool cGotoLineDialog::checkBarIsShown() const
{
    const int state = getCurrentPosition();
    return state == autoHiddenWidget::state_shown || state == autoHiddenWidget::state_sliding_in ||
           state == autoHiddenWidget::state_permanently_shown;
}

void cGotoLineDialog::send(cQvTextEditorAction& action)
{
    callBack.textEditorVirtualExecuteCallBackAction(action);
}

bool cGotoLineDialog::executeAction(cQvTextEditorAction& action)
{
    if (action.commandId == act_type::act_show_line_and_position)
        setCurrentLineAndPos(static_cast<int>(action.getIntArgument(0)),
                             static_cast<int>(action.getIntArgument(1)));
    return true;
}

void cGotoLineDialog::on_commandEvent(long id)
{
    if (!flagCreated)
        return;
    switch (id) {
    case gotoLineDialog::id_close: {
        cQvTextEditorAction hidden(act_type::act_goto_bar_hidden);
        send(hidden);
        hideHiddenWidget(true, false);
        break;
    }
    case gotoLineDialog::id_goto: {
        const int n = flagLineMode ? controls->getLineNumber() : controls->getTextPosition();
        if (n >= 0) {
            cQvTextEditorAction go(flagLineMode ? act_type::act_goto_line_request
                                                : act_type::act_goto_position_request,
                                   static_cast<long long>(n));
            send(go);
        }
        break;
    }
    case gotoLineDialog::id_line_field_focus:
        flagLineMode = true;
        controls->setTextPosition(-1);
        break;
    case gotoLineDialog::id_position_field_focus:
        flagLineMode = false;
        controls->setLineNumber(-1);
        break;
    default:
        break;
    }
}

void cGotoLineDialog::on_show()
{
    // GTK may report one showing more than once: the acts follow the bar's state.
    if (!flagCreated || flagShownReported)
        return;
    flagShownReported = true;
    controls->getLineNumberEdit()->setFocusToWidget();
    cQvTextEditorAction shown(act_type::act_goto_bar_shown);
    send(shown);
}

void cGotoLineDialog::on_hide()
{
    if (!flagCreated || !flagShownReported)
        return;
    flagShownReported = false;
    cQvTextEditorAction hidden(act_type::act_goto_bar_hidden);
    send(hidden);
}

void cGotoLineDialog::on_display()
{
    onDisplayResizeBarsImpl<gtkQvBufferedDrawContext>();
}

bool cGotoLineDialog::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    // A key the bar acted on stops here: passed on, the page would act on it a second time.
    bool handled = false;
    if (const uint32_t act = editorBars::navigationActOf(key); act != 0) {
        cQvTextEditorAction navigation(act);
        send(navigation);
        handled = true;
    }
    const long long character = editorBars::singleCharacter(text);
    if (character != 0 && (key == qvSystemSettings::key_ctrl || checkCtrlIsDown())) {
        cQvTextEditorAction control(act_type::act_ctrl_key, character);
        send(control);
        handled = true;
    }
    return gotoLineDialog::cGenericGotoLineDialog::on_keyDown(key, text) || handled;
}
