// The command record: construction, clearing and which commands wait while the viewer is busy.
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"

#include <limits>

namespace
{

// Zoom slots: x, y1 and y2, each a minimum and a maximum.
constexpr std::size_t zoomBoundCount = 6;

}  // namespace

wxZovuDiridadaCommand::wxZovuDiridadaCommand()
{
    clear();
}

wxZovuDiridadaCommand& wxZovuDiridadaCommand::clear()
{
    action.clear();
    action.commandId = zovuDiridadaAction::act_empty_command;
    commandText.clear();
    sectionIndex = -1;
    itemIndex = -1;
    realLineWidth = -1;
    realRed = -1;
    realGreen = -1;
    realBlue = -1;
    imagLineWidth = -1;
    imagRed = -1;
    imagGreen = -1;
    imagBlue = -1;
    fileName.clear();
    secondFileName.clear();
    sectionName.clear();
    curveName.clear();
    xTypeName.clear();
    yTypeName.clear();
    plotType.clear();
    realLineStyle.clear();
    realSymbol.clear();
    imagLineStyle.clear();
    imagSymbol.clear();
    values.clear();
    zoomInPercent = false;
    zoomBounds.assign(zoomBoundCount, std::numeric_limits<double>::quiet_NaN());
    cursorInPercent = false;
    cursorPosition = 0;
    complexValues = false;
    resultLines.clear();
    flagArgument = false;
    realArgument = 0;
    textArgument.clear();
    intArgument = 0;
    return *this;
}

bool wxZovuDiridadaCommand::checkCommandIsCritical() const
{
    using namespace zovuDiridadaAction;
    const std::uint32_t act = action.commandId;
    if (act < act_empty_command || act > act_last_option)
        return true;
    switch (act) {
    case act_execute_command_file:
    case act_register_command_file:
    case act_unregister_command_file:
    case act_start_interactive_socket:
    case act_shut_down_interactive_socket:
    case act_open_file:
    case act_close_all:
    case act_close_section:
    case act_close_file:
    case act_close:
    case act_activate_measurements:
    case act_activate_statistics:
    case act_reload_file:
    case act_add_section:
    case act_add_curve:
    case act_add_points:
    case act_delete_tab:
    case act_close_plot:
    case act_add_curve_to_plot:
    case act_add_curve_to_plot_by_name:
    case act_add_voltage_on_spice_node_to_plot:
    case act_add_current_through_spice_device_to_plot:
    case act_add_voltages_in_spice_instance_to_plot:
    case act_add_currents_in_spice_instance_to_plot:
    case act_add_curve_to_plot_by_index:
    case act_add_curve_to_plot_by_id_and_index:
    case act_add_n_dimensional_curve_to_plot_by_index:
    case act_remove_curve_from_plot_by_index:
    case act_remove_n_dimensional_curve_from_plot_by_index:
    case act_zoom:
    case act_set_cursor:
    case act_set_x_axis_type:
    case act_set_x_axis_label:
    case act_set_y1_axis_label:
    case act_set_y2_axis_label:
    case act_clear_filters:
    case act_set_filter:
    case act_set_number_filter:
    case act_spreadsheet_get_nb_sweep_variable_columns:
    case act_spreadsheet_sort_column:
    case act_spreadsheet_move_column:
    case act_show_command_file_in_text_editor:
    case act_show_file_in_text_editor:
    case act_show_string_in_text_editor:
    case act_show_text_editor:
    case act_first_option:
    case act_option_use_notebook_with_tabs:
    case act_option_use_white_background:
    case act_option_make_curve_style_changes_global:
    case act_option_incremental_file_reload:
    case act_option_file_can_be_closed_by_user:
        return true;
    default:
        return false;
    }
}
