// The layout view of one entry of the tool and menu bar: its hide priority and hidden
// flags and the three placing operations the bar sizer needs. Widget toolkit core.
#pragma once

namespace sidebarMenu
{

// The bar's entries implement it over their layout-item operations; the sizer neither owns
// nor deletes items. GUI thread only.
class cQvToolOrMenuBarItem
{
public:
    virtual ~cQvToolOrMenuBarItem() = default;

    // Pixels; the entry's own minimum size.
    virtual void toolOrMenuBarItemGetMinimumSize(int& width, int& height) const = 0;
    // Moves and resizes the entry in the bar's coordinates and shows it.
    virtual void toolOrMenuBarItemPlace(int x, int y, int width, int height) = 0;
    virtual void toolOrMenuBarItemHide() = 0;

    // Neither hidden by the program nor by the layout.
    bool checkIsShown() const { return !flagPermanentlyHidden && !flagTemporarilyHidden; }

    // A command of this entry closes the sidebar that holds the bar.
    bool flagClosesSidebar = false;
    // The highest values are hidden first when space runs short; the lowest value present
    // is never hidden by the layout.
    int hidePriority = 0;
    // Hidden by the program.
    bool flagPermanentlyHidden = false;
    // Hidden by the layout for lack of space.
    bool flagTemporarilyHidden = false;
};

}  // namespace sidebarMenu
