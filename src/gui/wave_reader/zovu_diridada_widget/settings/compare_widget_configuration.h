// wxCompareWidgetConfiguration: the settings of the curve comparison view (seven switches
// and the order of its result table's columns), held in the post-processing settings but
// never stored: every start begins with the defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{
class cDataBaseSerializer;
}

namespace compareWidgetConfiguration
{

// Columns of the comparison result table; column_type_count is the number of them.
enum compare_column_type : std::uint32_t
{
    column_reference_section = 0,
    column_reference_curve = 1,
    column_compared_section = 2,
    column_compared_curve = 3,
    column_integral_absolute_difference = 4,
    column_integral_relative_difference = 5,
    column_maximum_absolute_difference = 6,
    column_maximum_relative_difference = 7,
    column_type_count = 8
};

// "Reference Section" ... "Max Rel Diff"; "" for 8 and any other value.
std::string compare_column_type_to_string(compare_column_type type);
std::string compare_column_type_to_string(int type);

}  // namespace compareWidgetConfiguration

// A plain record copied with the viewer settings; nothing in the viewer reads the switches
// or the columns yet.
class wxCompareWidgetConfiguration
{
public:
    // Empty columns, then setDefaults().
    wxCompareWidgetConfiguration();

    // Switches on, on, on, off, on, on, off; the columns 0 to 7 in order.
    void setDefaults();
    // Writes and reads nothing: the comparison settings are not stored.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);

    std::array<bool, 7> switches{};
    std::vector<compareWidgetConfiguration::compare_column_type> columns;
};
