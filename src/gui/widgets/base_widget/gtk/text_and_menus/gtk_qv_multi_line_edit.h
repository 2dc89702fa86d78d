// gtkQvMultiLineEdit: the native multi-line text field, a GtkTextView in a scrolled
// window. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

// GUI thread only. Without GtkTextView or buffer every operation does nothing and the
// getters answer "" or 0.
class gtkQvMultiLineEdit : public gtkQvWidget, public cQvButtonCommonFunctions
{
public:
    // The flag has no effect.
    gtkQvMultiLineEdit(gtkQvWidget* parent, bool flag = false);
    ~gtkQvMultiLineEdit() override;

    bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                             bool allowFocus) override;
    bool handleKeyPress(GdkEventKey* event) override;
    bool boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp() const override;

    GtkTextView* getTextView() const;
    // Text that is not valid UTF-8 is repaired (qvUtf8Text::makeValidUtf8) so that GTK
    // takes it instead of dropping it.
    void setText(const std::string& text);
    std::string getText() const;
    // Byte length of getText().
    size_t getTextSize() const;
    // Appends at the end of the buffer (not at the cursor); does not scroll.
    void insertText(const std::string& text);
    // Shows the buffer's last line at the bottom of the view.
    void scrollToEnd();
    void setFlagReadOnly(bool flag);
    void setMinMaxSize();

private:
    GtkTextBuffer* buffer() const;

    gtkQvWidget* textViewWidget = nullptr;
};
