// The 3-D plot settings: defaults, storage and rows.
#include "gui/wave_reader/zovu_diridada_widget/settings/plot3d_configuration.h"

#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"

void wxPlot3dConfiguration::setDefaults()
{
    minimumWidth = 300;
    minimumHeight = 300;
    flagKeepQuadraticProportions = true;
    plot3dSpare = 0;
}

void wxPlot3dConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    serdeser(serializer, minimumWidth);
    serdeser(serializer, minimumHeight);
    serdeser(serializer, flagKeepQuadraticProportions);
    serdeser(serializer, plot3dSpare);
}

void wxPlot3dConfiguration::append3dConfigToGrid(bool enabled, wxTreeGridProperties* grid)
{
    grid->addPropertyWithExpander("3 Dimensional Plots", "");
    grid->addRefProperty("Minimum Width", minimumWidth, enabled);
    grid->addRefProperty("Minimum Height", minimumHeight, enabled);
    grid->addRefProperty("Keep Quadratic Window Proportions", flagKeepQuadraticProportions,
                         enabled);
    grid->finishedExpander();
}
