// gtkQvSingleLineEdit: the native single-line text field (a GtkEntry) with command ids
// for changes and focus, integer-only input and a grey placeholder. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

// GUI thread only. Command ids are reported synchronously (commandEventFromChild), also
// from inside setText. Every operation does nothing, or answers an empty text or false,
// when the GTK entry is gone.
//
// The placeholder is kept apart from the field's text: while it shows, getText answers
// "" and no change is reported; it goes when the field gets the focus or a text is set,
// and comes back when the field is left (or set) empty without the focus.
class gtkQvSingleLineEdit : public gtkQvWidget, public cQvButtonCommonFunctions
{
public:
    // The id is not used: owners assign eventIdChanged.
    gtkQvSingleLineEdit(gtkQvWidget* parent, long id = 0);
    ~gtkQvSingleLineEdit() override;

    void on_focusIn() override;
    void on_focusLost() override;
    bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                             bool allowFocus) override;
    bool handleKeyPress(GdkEventKey* event) override;

    // The field's text ("" while the placeholder shows).
    std::string getText() const;
    // Reports eventIdChanged as typing does. Text that is not valid UTF-8 is repaired
    // (qvUtf8Text::makeValidUtf8) so that GTK takes it.
    void setText(const std::string& text);
    void enableFrame(bool flag);
    void setFlagReadOnly(bool flag);
    // Masked mode for secrets: every character shows as the entry's invisible character
    // (gtk_entry_set_visibility); the text itself is unchanged.
    void setMasked(bool flag);
    bool checkIsMasked() const;
    void limitToIntegerValues(bool flag) { flagIntegerOnly = flag; }
    void limitToRealValues(bool flag) { flagRealOnly = flag; }
    // Whole text as a number; false, value untouched, for empty or unconvertible text.
    bool toDouble(double& value) const;
    bool toUnsignedInt(unsigned& value) const;
    void setEventIdForFocusInEvent(long id);
    void setEventIdForFocusLostEvent(long id);
    // An empty text removes the placeholder.
    void setPlaceholderText(const std::string& text);
    // remove true: takes the placeholder out; false: puts it in when the field is empty
    // and does not have the focus.
    void setPlaceholderTextImpl(bool remove);
    bool checkPlaceholderIsShown() const { return flagPlaceholderShown; }
    void setMinMaxSize();

    // Reported on gaining and losing the focus and on every change of the text (0: none).
    long eventIdFocusIn = 0;
    long eventIdFocusLost = 0;
    long eventIdChanged = 0;
    bool flagIntegerOnly = false;
    bool flagRealOnly = false;

    // The "changed" signal of the entry.
    void handleChanged();

protected:
    GtkEntry* entry() const;

private:
    std::string placeholderText;
    bool flagPlaceholderShown = false;
};
