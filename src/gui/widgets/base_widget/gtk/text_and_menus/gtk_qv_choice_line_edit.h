// gtkQvChoiceLineEdit: the wrapper of the editable entry inside a choice with entry; its
// focus, Return and placeholder handling. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

class gtkQvChoice;

// Created only by gtkQvChoice, as its child; GUI thread only. The placeholder is kept
// apart from the entry's text as in gtkQvSingleLineEdit.
class gtkQvChoiceLineEdit : public gtkQvWidget, public cQvButtonCommonFunctions
{
public:
    gtkQvChoiceLineEdit(gtkQvChoice* choice, GtkWidget* entry);
    ~gtkQvChoiceLineEdit() override;

    void on_focusIn() override;
    void on_focusLost() override;
    bool handleKeyPress(GdkEventKey* event) override;

    // "" while the placeholder shows.
    std::string getText() const;
    void setText(const std::string& text);
    void setPlaceholderText(const std::string& text);
    void setPlaceholderTextImpl(bool remove);
    bool checkPlaceholderIsShown() const { return flagPlaceholderShown; }
    // A chosen item replaced the placeholder: the text is the user's again.
    void setEnabledTextColor();
    // The "changed" signal of the entry.
    void on_changed();
    GtkEntry* entry() const;

    long eventIdFocusIn = 0;
    long eventIdFocusLost = 0;

private:
    gtkQvChoice* owner = nullptr;
    std::string placeholderText;
    bool flagPlaceholderShown = false;
    // The text when the focus came in or Return was last pressed.
    std::string textAtFocusIn;
};
