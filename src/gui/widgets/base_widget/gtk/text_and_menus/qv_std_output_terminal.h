// cQvStdOutputTerminal: a small top-level window "Std Out" showing text that would
// otherwise go to standard output, in a read-only text field with a "Clear" button; old
// text is dropped to keep it short. GTK back end of the toolkit core's window.
#pragma once

#include <string>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

class gtkQvBufferedDrawContext;
class gtkQvMultiLineEdit;

namespace qvStdOutputTerminal
{

using buttonBarType =
    cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext, gtkQvButton>;

// Command id of the "Clear" button.
constexpr long commandClear = 12262;

// The body: the text field above the button bar. GUI thread only.
class cTextEdit : public gtkQvWidget
{
public:
    explicit cTextEdit(gtkQvWidget* window);
    ~cTextEdit() override;

    void on_commandEvent(long id) override;
    // Appends at the end and scrolls there. Past maxTextLength bytes the old text is first
    // cut to its tail (computeKeptTextStart); text that is not valid UTF-8 is repaired, so
    // nothing appended is lost.
    void appendText(const std::string& text);
    gtkQvMultiLineEdit* getTextField() const { return textField; }

private:
    gtkQvMultiLineEdit* textField = nullptr;
    buttonBarType* buttonBar = nullptr;
};

}  // namespace qvStdOutputTerminal

// Lives as long as its creator keeps it; the window manager's close button leaves it open.
class cQvStdOutputTerminal : public gtkQvTopWidget
{
public:
    explicit cQvStdOutputTerminal(gtkQvWidget* parent);
    ~cQvStdOutputTerminal() override;

    void appendText(const std::string& text);
    qvStdOutputTerminal::cTextEdit* getBody() const { return body; }

private:
    qvStdOutputTerminal::cTextEdit* body = nullptr;
};
