// wxSidebarMainWidgetSizer: places the parts of a main window (menu bar, tool bar, sidebar
// with its indicator strip, main area, a bottom line) from the sidebar settings record.
#pragma once

#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"
#include "gui/widgets/sidebar/sidebar_widget_configuration.h"

namespace sidebarMainWidgetSizer
{

// What the sizer tells an auto-hidden sidebar: the area it slides over (the main area, in
// the coordinates of the parent the sizer lays out). flag: re-place the sidebar now.
class cSlidingSidebarVirtual
{
public:
    virtual ~cSlidingSidebarVirtual() = default;
    virtual void availableSpaceChanged(int x, int y, int width, int height, bool flag) = 0;
};

}  // namespace sidebarMainWidgetSizer

// Lays out within width x height less the margins, from the outside in: the menu bar across
// the top (only with the configuration's menu-bar flag, else hidden), the extra item along
// the bottom, the tool bar at its minimum size by tool-bar style (0 hidden, 1 left to the
// sidebar, whose page it is, 2 below the menu bar, 3 a column on the left, 4 on the right;
// other numbers as 2), then a permanent sidebar as a column at its minimum width on its
// side, or for an auto-hidden one its indicator strip as a column at its minimum width; the
// main area takes the rest, and an auto-hidden sidebar gets it as the space it slides over.
// Every item may be null. Sizes never go below 0; when the area is too small the items
// further in get nothing. GUI thread only; the record is read at each layout.
class wxSidebarMainWidgetSizer
{
public:
    explicit wxSidebarMainWidgetSizer(const wxSidebarWidgetConfiguration& configuration);

    void layout(int width, int height, cQvBoxSizerVirtual* top, cQvBoxSizerVirtual* toolBar,
                cQvBoxSizerVirtual* sidebar, cQvBoxSizerVirtual* main,
                cQvBoxSizerVirtual* indicator = nullptr, cQvBoxSizerVirtual* extra = nullptr);

    // Pixels between the outer edges and the items.
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    // Pixels between neighbouring items: side by side, and one above the other.
    int spacingHorizontal = 0;
    int spacingVertical = 0;

private:
    const wxSidebarWidgetConfiguration& configuration;
};
