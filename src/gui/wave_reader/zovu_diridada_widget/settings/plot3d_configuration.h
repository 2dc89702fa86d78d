// wxPlot3dConfiguration: the window limits of 3-dimensional plots in the post-processing
// settings, with their property-grid rows.
#pragma once

#include <cstdint>

namespace qv3
{
class cDataBaseSerializer;
}
class wxTreeGridProperties;

// A plain record, constructed with its defaults.
class wxPlot3dConfiguration
{
public:
    wxPlot3dConfiguration() { setDefaults(); }

    // 300 by 300 pixels at least, square windows, spare 0.
    void setDefaults();
    // minimumWidth, minimumHeight, flagKeepQuadraticProportions, plot3dSpare.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    // The group "3 Dimensional Plots": width, height and proportions rows.
    void append3dConfigToGrid(bool enabled, wxTreeGridProperties* grid);

    // Least width and height of a 3-D plot window in pixels.
    std::int64_t minimumWidth;
    std::int64_t minimumHeight;
    // The window keeps a square shape.
    bool flagKeepQuadraticProportions;
    // Carried through storage and copies; nothing reads it.
    std::uint32_t plot3dSpare;
};
