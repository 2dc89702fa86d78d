// The square between a horizontal and a vertical scroll bar of a scrolled widget; created,
// placed and deleted by the generic widget layer together with the bars.
#pragma once

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qvWidget
{

// GUI thread only. tWidget is the back-end widget class.
template <class tWidget>
class cQvCorner : public tWidget
{
public:
    explicit cQvCorner(tWidget* parent)
        : tWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, -1)
    {}
    ~cQvCorner() override = default;

    // Fills the corner with its background.
    void on_display() override { this->fillWidgetBackground(this->getWidgetBackgroundColour()); }

    bool boxSizerVirtualResizeWidget(int x, int y, int width, int height) override
    {
        return this->resizeWidget(x, y, width, height);
    }
};

}  // namespace qvWidget
