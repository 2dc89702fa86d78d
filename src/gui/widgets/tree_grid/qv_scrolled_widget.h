// cQvScrolledWidget: a back-end widget that scrolls its content with both native scroll
// bars of the back end placed beside it, as every scrolled widget of the program does.
#pragma once

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// tWidget is the back-end widget class (gtkQvWidget). The bars are created in the parent
// at construction and belong to the parent's children; the generic widget layer lays
// them out from the widget's minimum size. GUI thread only.
template <class tWidget>
class cQvScrolledWidget : public tWidget
{
public:
    cQvScrolledWidget(tWidget* parent, int x, int y, unsigned width, unsigned height,
                      unsigned options, qvSystemSettings::border_style border, long id)
        : tWidget(parent, x, y, width, height, options, border, id)
    {
        this->activateScrollBars(true, true, true);
    }
    ~cQvScrolledWidget() override = default;
};
