// The comparison view's settings: column texts and defaults.
#include "gui/wave_reader/zovu_diridada_widget/settings/compare_widget_configuration.h"

#include <iterator>

namespace compareWidgetConfiguration
{

namespace
{

const char* const compareColumnTexts[] = {
    "Reference Section", "Reference Curve", "Compared Section", "Compared Curve",
    "Int Abs Diff",      "Int Rel Diff",    "Max Abs Diff",     "Max Rel Diff"};

}  // namespace

std::string compare_column_type_to_string(compare_column_type type)
{
    return type < std::size(compareColumnTexts) ? compareColumnTexts[type] : "";
}

std::string compare_column_type_to_string(int type)
{
    return type < 0 ? "" : compare_column_type_to_string(static_cast<compare_column_type>(type));
}

}  // namespace compareWidgetConfiguration

wxCompareWidgetConfiguration::wxCompareWidgetConfiguration()
{
    setDefaults();
}

void wxCompareWidgetConfiguration::setDefaults()
{
    switches = {true, true, true, false, true, true, false};
    columns.clear();
    for (std::uint32_t type = 0; type < compareWidgetConfiguration::column_type_count; ++type)
        columns.push_back(static_cast<compareWidgetConfiguration::compare_column_type>(type));
}

void wxCompareWidgetConfiguration::serializedeserialize(qv3::cDataBaseSerializer& /*serializer*/) {}
