// gtkQvEditedText: a frameless native single-line field placed over a cell to edit it in
// place; it reports a command id when it loses the keyboard focus. GTK back end.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"

// Created hidden by its owner, shown with init for each edit; GUI thread only.
class gtkQvEditedText : public gtkQvSingleLineEdit
{
public:
    explicit gtkQvEditedText(gtkQvWidget* parent);
    ~gtkQvEditedText() override;

    // Stores the id reported on focus loss (0: none) and subscribes to key and focus
    // events.
    void setCommandEventKillFocus(long commandId);
    long getCommandEventKillFocus() const { return commandEventKillFocus; }
    void init(const std::string& text) { setText(text); }
    std::string text() const { return getText(); }
    // Accepted and ignored: the field keeps the theme's colours.
    void setColours(unsigned background, unsigned text, unsigned selectionBackground,
                    unsigned selectionText);
    // On: every character shows as the same invisible-character mark (passwords); off:
    // the text shows. The text itself is the same either way.
    void setPasswordMode(bool on);
    bool checkPasswordMode() const;
    void on_focusLost() override;

private:
    long commandEventKillFocus = 0;
};
