#include "gui/wave_reader/zovu_diridada_widget/settings/refused_drag_and_drop_effect.h"

void wxRefusedDragAndDropEffect::drawRefusedDnDEffect(int, int, const char* const*, int)
{
    refusedDragAndDropEffectVirtualSignalEffectIsComplete();
}
