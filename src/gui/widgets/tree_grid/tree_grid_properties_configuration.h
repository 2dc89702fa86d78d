// wxTreeGridPropertiesConfiguration: the appearance of property grids (wxTreeGridProperties),
// shared by the grids of one window. Never stored.
#pragma once

#include <string>

// Default construction gives the usual look: groups of the top level open, the theme's
// font and colours (the grid takes its colours from the theme when first shown) and
// columns at least the widths below, widened to fit their labels and rows.
class wxTreeGridPropertiesConfiguration
{
public:
    // Groups whose nesting level (0 at the top) is below this start expanded when the
    // rows are finished: 0 none, 1 the top level only.
    unsigned expandLevel = 1;
    // Least widths of the name and the value column, in pixels at screen scale 1.
    int propertyColumnWidth = 200;
    int valueColumnWidth = 150;
    // The value column takes the room left in the window.
    bool stretchValueColumn = true;
    // Font description of the rows and headers; empty: the theme's default font.
    std::string font;
};
