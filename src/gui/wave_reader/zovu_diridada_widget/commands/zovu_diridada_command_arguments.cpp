// Argument readers of the command language: the typed readers, the arguments of each act
// found through the command table, file names completed against the command file's folder,
// and the plot-name placeholder of commands taken from XML documents.
#include <string_view>

#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "parsers/base/interactive_parser.h"

namespace
{

// A colour written 0xRRGGBB as the program stores colours: red in the low byte; bits above
// the three colour bytes are dropped.
std::int64_t swapColourBytes(unsigned long long written)
{
    const unsigned long long red = (written >> 16) & 0xff;
    const unsigned long long green = (written >> 8) & 0xff;
    const unsigned long long blue = written & 0xff;
    return static_cast<std::int64_t>((blue << 16) | (green << 8) | red);
}

}  // namespace

bool wxZovuDiridadaCommand::parseStringArguments(const qv3::cInteractiveParser& parser,
                                                 unsigned count, unsigned& index)
{
    for (unsigned i = 0; i < count; ++i, ++index) {
        std::string text;
        if (!parser.getAsString(index, text, false))
            return false;
        action.stringArguments.emplace_back(std::move(text));
    }
    return true;
}

bool wxZovuDiridadaCommand::parseFileArguments(const qv3::cInteractiveParser& parser,
                                               unsigned count, unsigned& index)
{
    for (unsigned i = 0; i < count; ++i, ++index) {
        std::string name;
        if (!parser.getAsString(index, name, false))
            return false;
        action.stringArguments.emplace_back(computeAbsoluteFileNameMightNotExist(baseFolder, name));
    }
    return true;
}

bool wxZovuDiridadaCommand::parseBoolArguments(const qv3::cInteractiveParser& parser,
                                               unsigned count, unsigned& index)
{
    for (unsigned i = 0; i < count; ++i, ++index) {
        bool flag = false;
        if (!parser.getAsBool(index, flag))
            return false;
        action.doubleArgs.push_back(flag ? 1.0 : 0.0);
    }
    return true;
}

bool wxZovuDiridadaCommand::parseDoubleArguments(const qv3::cInteractiveParser& parser,
                                                 unsigned count, unsigned& index)
{
    for (unsigned i = 0; i < count; ++i, ++index) {
        double value = 0;
        if (!parser.getAsDouble(index, value))
            return false;
        action.doubleArgs.push_back(value);
    }
    return true;
}

bool wxZovuDiridadaCommand::parseIntArguments(const qv3::cInteractiveParser& parser, unsigned count,
                                              unsigned& index)
{
    for (unsigned i = 0; i < count; ++i, ++index) {
        unsigned long long value = 0;
        if (!parser.getAsInt(index, value))
            return false;
        action.intArguments.push_back(static_cast<std::int64_t>(value));
    }
    return true;
}

bool wxZovuDiridadaCommand::parseIntArray(const qv3::cInteractiveParser& parser, unsigned count,
                                          unsigned& index)
{
    for (unsigned i = 0; i < count; ++i, ++index) {
        std::vector<unsigned long long> elements;
        if (!parser.getAsIntArray(index, elements))
            return false;
        action.intArguments.push_back(static_cast<std::int64_t>(elements.size()));
        for (unsigned long long element : elements)
            action.intArguments.push_back(static_cast<std::int64_t>(element));
    }
    return true;
}

bool wxZovuDiridadaCommand::parseIntegerArguments(const qv3::cInteractiveParser& parser,
                                                  unsigned count, unsigned& index)
{
    if (count > 1)
        return false;
    if (count == 0)
        return true;
    unsigned long long value = 0;
    if (!parser.getAsInt(index, value) && !parser.getAsHexInt(index, value))
        return false;
    action.setIntArgument(static_cast<std::int64_t>(value), 0);
    ++index;
    return true;
}

bool wxZovuDiridadaCommand::parseColorArguments(const qv3::cInteractiveParser& parser,
                                                unsigned count, unsigned& index)
{
    if (count > 1)
        return false;
    if (count == 0)
        return true;
    long long written = 0;
    if (!parser.getAsColor(index, written))
        return false;
    action.setIntArgument(swapColourBytes(static_cast<unsigned long long>(written)), 0);
    ++index;
    return true;
}

bool wxZovuDiridadaCommand::parsePlotName(const qv3::cInteractiveParser& parser, unsigned& index)
{
    if (!parser.getAsString(index, action.plotName, false))
        return false;
    action.allWindows = false;
    ++index;
    return true;
}

bool wxZovuDiridadaCommand::parseColorizeArguments(const qv3::cInteractiveParser& parser,
                                                   unsigned& index)
{
    // Groups of a colour (decimal or "#" hexadecimal) and a lower and an upper x bound; the
    // last group may stop early.
    unsigned inGroup = 0;
    for (; index < parser.tokens.size(); ++index, inGroup = (inGroup + 1) % 3) {
        if (inGroup == 0) {
            unsigned long long written = 0;
            if (!parser.getAsInt(index, written))
                return false;
            action.doubleArgs.push_back(static_cast<double>(swapColourBytes(written)));
        } else {
            double bound = 0;
            if (!parser.getAsDouble(index, bound))
                return false;
            action.doubleArgs.push_back(bound);
        }
    }
    return true;
}

bool wxZovuDiridadaCommand::parseArguments(const qv3::cInteractiveParser& parser, std::uint32_t act)
{
    using namespace zovuDiridadaAction;
    // Token 0 is the command word; an option keyword is token 1, its value follows.
    unsigned index = act >= act_first_option ? 2 : 1;
    const auto texts = [&](unsigned n) { return parseStringArguments(parser, n, index); };
    const auto files = [&](unsigned n) { return parseFileArguments(parser, n, index); };
    const auto flags = [&](unsigned n) { return parseBoolArguments(parser, n, index); };
    const auto reals = [&](unsigned n) { return parseDoubleArguments(parser, n, index); };
    const auto integers = [&](unsigned n) { return parseIntArguments(parser, n, index); };
    const auto arrays = [&](unsigned n) { return parseIntArray(parser, n, index); };
    const auto integer0 = [&]() { return parseIntegerArguments(parser, 1, index); };
    const auto colour0 = [&]() { return parseColorArguments(parser, 1, index); };
    const auto plot = [&]() { return parsePlotName(parser, index); };
    const auto colourize = [&]() { return parseColorizeArguments(parser, index); };
    const auto optional = [](bool) { return true; };
    // Reals as long as the next token is one.
    const auto trailingReals = [&]() {
        while (reals(1)) {
        }
        return true;
    };

    switch (act) {
    case act_help:
    case act_set_customer_specialization:
        return optional(texts(1));
    case act_comment_start:
    case act_comment_end:
    case act_lmzwave_components_were_reparented:
    case act_close_all_tabs:
    case act_get_log_file_name:
    case act_set_browser_default_item_order:
    case act_decolorize_all_curves:
    case 459:  // reached by no word
    case act_close_curve_to_schematic_mapping_dialog:
    case act_show_integration_configure_dialog:
    case act_close_integration_configure_dialog:
    case act_load_available_plugins:
    case act_widget_parents_changed:
    case act_get_name_attribute_for_cursor_annotation:
    case act_get_action_for_cursor_annotation:
    case act_show_file_open_dialog:
    case act_get_window_size_hint_width:
    case act_get_window_size_hint_height:
        return true;
    case act_unhighlight_all_curves:
        action.allWindows = true;
        return true;
    case act_copy_curve:
    case act_paste_curve:
    case act_cut_curve:
    case act_remove_curve:
    case act_select_all_curves:
    case act_undo:
    case act_redo:
    case act_move_left:
    case act_move_right:
    case act_move_up:
    case act_move_down:
    case act_move_page_up:
    case act_move_page_down:
    case act_move_end:
    case act_move_home:
    case act_zoom_x:
    case act_zoom_y:
    case act_zoom_in:
    case act_zoom_out:
    case act_zoom_fit:
    case act_unzoom:
        // Editing, moving and zooming address the plot window under the mouse.
        action.useWindowUnderMouse = true;
        return true;
    case act_set_log_file_name:
        return files(1) && optional(reals(1));
    case act_get_section_number_of_cuts:
    case act_get_section_number_of_sweep_variables:
    case act_load_plugin:
    case act_unload_plugin:
    case act_highlight_curve_for_specialization:
        return texts(1);
    case act_close:
    case act_bring_window_to_front:
        return optional(flags(1));
    case act_set_plot_axis_scale_factor:
        return plot() && texts(1) && reals(1);
    case act_detach_tab:
    case act_show_toolbar_in_tab:
    case act_show_sidebar_in_tab:
    case act_enable_plot_window_close_button:
        return plot() && optional(flags(1));
    case act_add_curve_to_plot_by_name:
    case act_add_voltage_on_spice_node_to_plot:
    case act_add_current_through_spice_device_to_plot:
    case act_add_voltages_in_spice_instance_to_plot:
    case act_add_currents_in_spice_instance_to_plot:
        return plot() && texts(2) && optional(flags(1));
    case act_add_curve_to_plot_by_id_and_index:
    case act_highlight_curve_in_plot_by_id_and_index:
    case act_unhighlight_curve_in_plot_by_id_and_index:
        return plot() && integers(2) && optional(flags(1));
    case act_highlight_curve_in_plot_by_index:
    case act_unhighlight_curve_in_plot_by_index:
    case act_remove_curve_from_plot_by_index:
        return plot() && texts(1) && integers(1) && optional(flags(1));
    case act_add_n_dimensional_curve_to_plot_by_index:
    case act_remove_n_dimensional_curve_from_plot_by_index:
    case act_highlight_n_dimensional_curve_in_plot_by_index:
    case act_unhighlight_n_dimensional_curve_in_plot_by_index:
        return plot() && texts(1) && integers(1) && arrays(2) && optional(flags(1));
    case act_set_x_axis_label:
    case act_set_y1_axis_label:
    case act_set_y2_axis_label:
    case act_show_curve_for_specialization:
    case act_add_text_annotation_to_plot:
    case act_add_algebraic_curve_to_plot:
    case act_add_algebraic_equation:
        return plot() && texts(1);
    case act_define_sliding_plot_window:
        return plot() && reals(2);
    case act_colorize_curve_by_index:
        return texts(1) && integers(1) && colourize();
    case act_colorize_curve_by_name:
        return texts(2) && colourize();
    case act_colorize_curve_to_plot_by_id_and_index:
        return integers(2) && colourize();
    case act_colorize_curve_for_specialization:
        return texts(1) && colourize();
    case act_add_curve_annotation_to_plot:
    case act_add_highlighted_curve_annotation_to_plot:
        return plot() && texts(4) && trailingReals();
    case act_add_curve_annotation_to_plot_by_id_and_index:
        return plot() && integers(2) && texts(2) && trailingReals();
    case act_clear_curve_annotations_in_plot:
        return plot() && texts(2);
    case act_clear_annotations_in_plot:
    case act_show_export_as_data_dialog:
    case act_show_export_as_image_dialog:
    case act_split_vertically:
    case act_split_horizontally:
        return plot();
    case act_compare_csv_files:
    case act_show_curve_to_schematic_mapping_dialog:
        return texts(2);
    case act_show_control_panel:
    case act_show_command_logger:
    case act_clear_command_logger:
    case act_enable_command_logger:
    case act_show_text_editor:
    case act_set_file_with_unkown_extension_opened:
    case act_set_flag_is_top_window:
        return flags(1);
    case act_show_logger_message:
        return integer0() && texts(1);
    case act_dump_calculator_terminal_contents:
        return plot() && files(1);
    case act_show_command_file_in_text_editor:
    case act_show_file_in_text_editor:
        return files(1);
    case act_show_string_in_text_editor:
        return texts(1) && optional(texts(1));
    case act_set_3d_bounding_box:
    case act_set_3d_rotation:
        if (!plot())
            return false;
        for (int bound = 0; bound < 6 && reals(1); ++bound) {
        }
        return true;
    case act_check_instance_identifier:
        return integer0();

    // Option keywords.
    case act_option_browser_colorize_curves:
    case act_option_toolbar_button_style:
    case act_option_time_zone: {
        const bool read = texts(1);
        for (std::string& text : action.stringArguments)
            zovuDiridadaCommandParser::toLowerAscii(text);
        return read;
    }
    case act_option_text_highlight_background_color:
    case act_option_default_background_color:
    case act_option_tooltip_background_color:
    case act_option_tooltip_text_color:
    case act_option_zoom_box_color:
        return colour0();
    case act_option_show_menu_bar:
    case act_option_use_white_background:
    case act_option_enable_text_editor:
    case act_option_show_view_port_buttons:
    case act_option_show_new_plot_page_button:
    case act_option_show_change_shown_page_button:
    case act_option_show_split_page_buttons:
    case act_option_enable_browser_configuration:
    case act_option_show_execute_command_file_button:
    case act_option_show_exit_button:
    case act_option_show_detach_button:
    case act_option_show_attach_button:
    case act_option_show_browser_header:
    case act_option_fft_parameter_inverse:
    case act_option_fft_parameter_normalize:
    case act_option_fft_parameter_normalize_inverse:
    case act_option_fft_parameter_extract_frequency_from_data:
    case act_option_fft_parameter_extract_interval_from_cursors:
    case act_option_fft_parameter_generate_resampled_curves:
    case act_option_eye_diagram_restrict_to_interval:
    case act_option_eye_diagram_show_curve_density:
    case act_option_eye_diagram_show_unfolded:
    case act_option_eye_diagram_show_vertical_cut:
    case act_option_eye_diagram_show_horizontal_cut:
    case act_option_eye_diagram_auto_zoom_unfolded:
    case act_option_draw_delta_labels:
    case act_option_use_graph_instead_of_plot:
    case act_option_auto_connect_plots:
    case act_option_use_gtk_file_dialog:
        return flags(1);
    case act_option_default_curve_point_style:
    case act_option_export_file_name:
    case act_option_export_as_image_directory_name:
        return texts(1);
    case act_option_make_curve_style_changes_global:
        return plot() && flags(1);
    case act_option_fft_parameter_nb_time_samples:
    case act_option_fft_parameter_oversampling_factor:
    case act_option_fft_parameter_sampling_frequency:
    case act_option_fft_parameter_fundamental_frequency:
    case act_option_eye_diagram_bit_rate:
    case act_option_eye_diagram_interval_start:
    case act_option_eye_diagram_interval_end:
    case act_option_eye_diagram_low_level:
    case act_option_eye_diagram_high_level:
    case act_option_eye_diagram_rise_time_low_level:
    case act_option_eye_diagram_rise_time_high_level:
    case act_option_eye_diagram_rising_edge_trigger_level:
    case act_option_eye_diagram_falling_edge_trigger_level:
    case act_option_utc_offset:
    case act_option_data_reduction_tolerance:
        return reals(1);
    case act_option_fft_parameter_interval:
        return reals(2);
    case act_option_eye_diagram_trigger_mode:
        return integer0() || texts(1);
    case act_option_eye_diagram_number_of_intervals:
    case act_option_minimum_analog_plot_height:
    case act_option_minimum_analog_plot_width:
        return integer0();
    case act_option_incremental_file_reload:
    case act_option_file_can_be_closed_by_user:
        return texts(1) && flags(1);
    default:
        // The parser reads these itself, or the option keyword tables do.
        return false;
    }
}

std::string wxZovuDiridadaCommand::computeAbsoluteFileNameMightNotExist(const std::string& base,
                                                                        const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '~' || base.empty())
        return name;
    std::string joined = base + "/" + name;
    qv3::cQvFilePath::simplifyPath(joined);
    return joined;
}

std::string wxZovuDiridadaCommand::computeAbsoluteFileName(const std::string& base,
                                                           const std::string& name)
{
    if (name.empty())
        return name;
    qv3::cQvFilePath path(name);
    if (path.isAbsolutePath()) {
        if (path.exists())
            return name;
        // Without '*' or '?' no other entry can match: the folder is not listed.
        if (name.find_first_of("*?") == std::string::npos)
            return name;
        return path.resolveWildcardCharacters() ? path.name() : name;
    }
    if (base.empty())
        return name;
    std::string joined = base + "/" + name;
    qv3::cQvFilePath::simplifyPath(joined);
    return qv3::cQvFilePath::existsImpl(joined) ? joined : name;
}

void wxZovuDiridadaCommand::substitutePlotName(std::string& command, const std::string& plotName)
{
    if (plotName.empty())
        return;
    qv3::cQvLogger quiet;
    if (!parseCommandString(command, quiet) || action.plotName != "*")
        return;
    // The name as one quoted word: a double quote inside it is written \" so that it stays
    // part of the name.
    std::string quoted = "\"";
    for (char c : plotName) {
        if (c == '"')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string replaced = command;
    std::size_t at = replaced.find("\"*\"");
    if (at != std::string::npos) {
        replaced.replace(at, 3, quoted);
    } else {
        at = replaced.find('*');
        if (at == std::string::npos)
            return;
        replaced.replace(at, 1, quoted);
    }
    command = std::move(replaced);
}
