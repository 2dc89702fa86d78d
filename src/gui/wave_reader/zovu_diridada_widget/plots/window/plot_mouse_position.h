// singlePlotWidgetImpl::mouse_position_type: what the pointer is over in a plot window.
#pragma once

#include <string>

namespace singlePlotWidgetImpl
{

enum mouse_position_type : int
{
    mouse_nowhere = 0,
    mouse_plot_area = 1,  // also the button bar's strip between buttons
    mouse_x_axis = 3,
    mouse_first_y_axis = 5,
    mouse_second_y_axis = 6,
    mouse_legend = 7,
    mouse_legend_vertical_scroll_bar = 10,
    mouse_legend_horizontal_scroll_bar = 11,
    mouse_legend_close_button = 12,
    mouse_legend_title_bar = 13,
    mouse_x_axis_scroll_bar = 14,
    mouse_first_y_axis_scroll_bar = 16,
    mouse_second_y_axis_scroll_bar = 17,
    mouse_lower_left_corner = 22,
    mouse_close_button = 23,
    mouse_clear_button = 24,
    mouse_maximize_button = 25,
    mouse_minimize_button = 26,
    mouse_legend_button = 27,
    mouse_unzoom_button = 28,
    mouse_cursor_mode_button = 29,
    mouse_no_cursor_mode_button = 30,
    mouse_curve_annotation = 31,
    mouse_fixed_ruler_annotation = 32,
    mouse_mouse_ruler_annotation = 33,
    mouse_global_annotation = 34
};
// A short description of the position; "" for values not in the list.
std::string mouse_position_type_to_string(int position);

}  // namespace singlePlotWidgetImpl
