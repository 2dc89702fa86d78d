// Annotation dialog record.
#include "gui/widgets/base_widget/dialogs/qv_annotation_dialog_data.h"

namespace qv3::qvDialogBoxes
{

void cAnnotationDialogData::setSlot(size_t i, const cQvString& text)
{
    if (texts.size() < 4)
        texts.resize(4);
    texts[i] = text;
}

void cAnnotationDialogData::clear()
{
    texts.clear();
    checkBoxState = 0;
    flagCheckBoxResult = false;
    flagAccepted = false;
    choice.clear();
}

}  // namespace qv3::qvDialogBoxes
