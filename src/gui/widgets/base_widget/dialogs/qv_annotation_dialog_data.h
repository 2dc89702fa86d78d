// Record of the text-editing dialog of annotations: labels, the text, an optional check
// box, an insert-text choice and an item choice. Widget toolkit core.
#pragma once

#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/dialogs/qv_choice_box_data.h"

namespace qv3::qvDialogBoxes
{

class cAnnotationDialogData
{
public:
    // texts slots 0 to 3, or empty when the vector is shorter.
    cQvString getWinLabel() const { return slot(0); }
    cQvString getEditLabel() const { return slot(1); }
    cQvString getCheckBoxLabel() const { return slot(2); }
    cQvString getOrgText() const { return slot(3); }
    // Grow the texts to four slots first.
    void setWinLabel(const cQvString& text) { setSlot(0, text); }
    void setEditLabel(const cQvString& text) { setSlot(1, text); }
    void setOrgText(const cQvString& text) { setSlot(3, text); }
    void clear();

    // 0 window title, 1 edit-field label, 2 check-box label (empty: none), 3 the text;
    // from 4 on pairs (entry name, text to insert).
    std::vector<cQvString> texts;
    int checkBoxState = 0;  // bit 0: starts checked; above 1: enabled
    bool flagCheckBoxResult = false;
    bool flagAccepted = false;
    cChoiceBoxData choice;

private:
    cQvString slot(size_t i) const { return i < texts.size() ? texts[i] : cQvString(); }
    void setSlot(size_t i, const cQvString& text);
};

}  // namespace qv3::qvDialogBoxes
