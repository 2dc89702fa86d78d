// The legend's types with their display names, and the name parts a legend decides for the
// curve names it shows (which parts of the section names and which fixed sweep values tell
// its curves apart). The legend itself (plots/legend) derives from cLegendNameParts; the
// settings choose the default legend type by these names.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qv3
{
class cCurvePlotDataSection;
}

namespace singlePlotWidgetLegend
{

// Stored as the default legend position (legendPosition): never renumber.
enum legend_type : unsigned
{
    legend_none = 0,
    legend_automatically_hidden = 1,
    legend_in_plot_window = 2,
    legend_on_the_left = 3,
    legend_on_the_right = 4,
    // An automatically hidden legend while it is shown; internal only, no name.
    legend_automatically_shown = 6
};

// The number of named types (0 to 4).
inline constexpr unsigned get_nb_legend_types()
{
    return 5;
}

// "No Legend", "Automatically Hidden", "In Plot Window", "On the Left", "On the Right";
// "" for every other value.
inline std::string get_legend_type_as_string(unsigned type)
{
    static const char* const names[] = {"No Legend", "Automatically Hidden", "In Plot Window",
                                        "On the Left", "On the Right"};
    return type < get_nb_legend_types() ? names[type] : "";
}

// Which parts of the section names differ among a plot's curves ([0] file and section name,
// [1] analysis type, [2] alter index, [3] run, [4] section number) and, per sweep-matrix
// section, which of its sweep variables differ among its curves.
class cLegendNameParts
{
public:
    std::vector<bool> sectionNameFlags = std::vector<bool>(5, false);
    std::map<const qv3::cCurvePlotDataSection*, std::vector<bool>> sweepFlagsBySection;
};

}  // namespace singlePlotWidgetLegend
