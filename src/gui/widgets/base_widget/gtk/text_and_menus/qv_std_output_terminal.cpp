// The standard-output window.
#include "gui/widgets/base_widget/gtk/text_and_menus/qv_std_output_terminal.h"

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_multi_line_edit.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/text_and_menus/qv_std_output_terminal_text.h"

namespace qvStdOutputTerminal
{

cTextEdit::cTextEdit(gtkQvWidget* window)
    : gtkQvWidget(window, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    setFlagEnableLoggerForWidget(false);
    auto* sizer = new cQvBoxSizer(2, 1);
    sizer->maxRowPadding = 2;
    sizer->maxColPadding = 2;

    textField = new gtkQvMultiLineEdit(this, false);
    textField->setFlagReadOnly(true);
    textField->setFlagEnableLoggerForWidget(false);

    buttonBar = new buttonBarType(this, true, true);
    buttonBar->setFlagEnableLoggerForWidget(false);
    buttonBar->pushButton("Clear", commandClear);

    sizer->setManagedWidget(0, textField);
    sizer->setManagedWidget(1, buttonBar);
    // All extra height goes to the text.
    sizer->setRowIsGrowable(1, false);
    setBoxSizer(sizer);
}

// The field and the bar are child widgets and go with the wrapper's children.
cTextEdit::~cTextEdit() = default;

void cTextEdit::on_commandEvent(long id)
{
    if (id == commandClear && textField != nullptr)
        textField->setText(std::string());
}

void cTextEdit::appendText(const std::string& text)
{
    if (textField == nullptr)
        return;
    const std::string current = textField->getText();
    const size_t keptStart = computeKeptTextStart(current);
    if (keptStart > 0)
        textField->setText(current.substr(keptStart));
    textField->insertText(text);
    textField->scrollToEnd();
}

}  // namespace qvStdOutputTerminal

cQvStdOutputTerminal::cQvStdOutputTerminal(gtkQvWidget* parent)
    : gtkQvTopWidget(parent, false, false)
{
    setFlagEnableLoggerForWidget(false);
    body = new qvStdOutputTerminal::cTextEdit(this);
    setContents("Std Out", body);
    refuseClose = true;
    resizeWidget(0, 0, 400, 500);
}

// The body is a child widget and goes with the window's children.
cQvStdOutputTerminal::~cQvStdOutputTerminal() = default;

void cQvStdOutputTerminal::appendText(const std::string& text)
{
    if (body != nullptr)
        body->appendText(text);
}
