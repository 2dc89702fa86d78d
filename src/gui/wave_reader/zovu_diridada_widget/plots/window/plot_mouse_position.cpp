// Texts of the plot window's pointer positions.
#include "gui/wave_reader/zovu_diridada_widget/plots/window/plot_mouse_position.h"

namespace singlePlotWidgetImpl
{

std::string mouse_position_type_to_string(int position)
{
    switch (position) {
    case mouse_nowhere:
        return "nowhere";
    case mouse_plot_area:
        return "plot area";
    case mouse_x_axis:
        return "x axis";
    case mouse_first_y_axis:
        return "first y axis";
    case mouse_second_y_axis:
        return "second y axis";
    case mouse_legend:
        return "legend";
    case mouse_legend_vertical_scroll_bar:
        return "legend vertical scroll bar";
    case mouse_legend_horizontal_scroll_bar:
        return "legend horizontal scroll bar";
    case mouse_legend_close_button:
        return "legend close button";
    case mouse_legend_title_bar:
        return "legend title bar";
    case mouse_x_axis_scroll_bar:
        return "x axis scroll bar";
    case mouse_first_y_axis_scroll_bar:
        return "first y axis scroll bar";
    case mouse_second_y_axis_scroll_bar:
        return "second y axis scroll bar";
    case mouse_lower_left_corner:
        return "lower left corner";
    case mouse_close_button:
        return "Clear And Close Plot";
    case mouse_clear_button:
        return "Clear Plot";
    case mouse_maximize_button:
        return "Maximize";
    case mouse_minimize_button:
        return "Minimize";
    case mouse_legend_button:
        return "Show Legend";
    case mouse_unzoom_button:
        return "Unzoom";
    case mouse_cursor_mode_button:
        return "Activate Cursor Mode";
    case mouse_no_cursor_mode_button:
        return "Disable Cursor Mode";
    case mouse_curve_annotation:
        return "curve annotation";
    case mouse_fixed_ruler_annotation:
        return "fixed ruler annotation";
    case mouse_mouse_ruler_annotation:
        return "mouse ruler annotation";
    case mouse_global_annotation:
        return "global annotation";
    default:
        return std::string();
    }
}

}  // namespace singlePlotWidgetImpl
