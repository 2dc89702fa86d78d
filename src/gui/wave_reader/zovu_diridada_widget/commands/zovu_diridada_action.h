// wxZovuDiridadaAction: the record in which every request and notification travels between
// the parts of the waveform viewer, and the act codes it carries. A plain value type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description_base.h"
#include "gui/widgets/base_widget/core/qv_action.h"

class gtkQvWidget;

namespace zovuDiridadaAction
{

// Act codes (the command id of the record). Fixed numbers: never renumber. 1 to 317 are the
// viewer's own acts between its parts, known by number; 320 to 510 the words of the command
// language, 512 to 609 the keywords of set_option.
enum act_type : std::uint32_t
{
    // The empty record: nothing to do.
    act_none = 0,
    act_last_internal = 317,
    // a cleared command record; does nothing
    act_empty_command = 318,
    // a line whose first word begins with "#"
    act_comment = 319,
    act_help = 320,
    act_comment_start = 321,
    act_comment_end = 322,
    act_get_status = 323,
    act_execute_command_file = 324,
    act_register_command_file = 325,
    act_unregister_command_file = 326,
    act_wait = 327,
    act_debug_mode_on = 328,
    act_debug_mode_off = 329,
    act_start_interactive_socket = 330,
    act_shut_down_interactive_socket = 331,
    // a first word that names no command
    act_unknown_command = 332,
    act_lmzwave_components_were_reparented = 333,
    act_copy_curve = 334,
    act_paste_curve = 335,
    act_cut_curve = 336,
    act_remove_curve = 337,
    act_select_all_curves = 338,
    act_undo = 339,
    act_redo = 340,
    act_move_left = 341,
    act_move_right = 342,
    act_move_up = 343,
    act_move_down = 344,
    act_move_page_up = 345,
    act_move_page_down = 346,
    act_move_end = 347,
    act_move_home = 348,
    act_zoom_x = 349,
    act_zoom_y = 350,
    act_zoom_in = 351,
    act_zoom_out = 352,
    act_zoom_fit = 353,
    act_unzoom = 354,
    act_close_all_tabs = 355,
    act_set_log_file_name = 356,
    act_get_log_file_name = 357,
    act_open_file = 358,
    act_close_all = 359,
    act_close_section = 360,
    act_close_file = 361,
    act_get_number_of_sections = 362,
    act_get_number_of_post_process_sections = 363,
    act_get_section_number_of_curves = 364,
    act_get_section_number_of_cuts = 365,
    act_get_section_number_of_sweep_variables = 366,
    act_get_section_name = 367,
    act_get_section_file_name = 368,
    act_get_section_x_unit = 369,
    act_get_curve_name = 370,
    act_get_curve_y_unit = 371,
    act_get_curve_x_unit = 372,
    act_show = 373,
    act_hide = 374,
    act_close = 375,
    act_use_as_drop_proxy = 377,
    act_activate_measurements = 378,
    act_activate_statistics = 379,
    act_set_browser_item_order = 380,
    act_set_browser_default_item_order = 381,
    act_set_browser_run_parameter_filter = 382,
    act_set_browser_run_parameter_number_filter = 383,
    act_set_browser_run_parameter_style = 384,
    act_set_browser_run_parameter_order = 385,
    act_set_browser_sweep_variable_filter = 386,
    act_set_browser_sweep_variable_number_filter = 387,
    act_set_browser_sweep_variable_order = 388,
    act_reload_file = 389,
    act_add_section = 390,
    act_add_curve = 391,
    act_add_points = 392,
    act_get_number_of_plots = 393,
    act_get_plot_name = 394,
    act_set_plot_axis_scale_factor = 395,
    act_get_current_plot_name = 396,
    // add_plot with the same-page flag false
    act_add_plot_on_new_page = 397,
    act_add_plot = 398,
    // add_plot with both flags true
    act_add_plot_and_make_visible = 399,
    act_make_tab_visible = 400,
    act_detach_tab = 401,
    act_show_toolbar_in_tab = 402,
    act_show_sidebar_in_tab = 403,
    act_delete_tab = 404,
    act_make_plot_visible = 405,
    act_clear_plot = 406,
    act_close_plot = 407,
    act_add_curve_to_plot = 408,
    act_add_curve_to_plot_by_name = 409,
    act_add_voltage_on_spice_node_to_plot = 410,
    act_add_current_through_spice_device_to_plot = 411,
    act_add_voltages_in_spice_instance_to_plot = 412,
    act_add_currents_in_spice_instance_to_plot = 413,
    act_add_curve_to_plot_by_index = 414,
    act_add_curve_to_plot_by_id_and_index = 415,
    act_highlight_curve = 416,
    act_unhighlight_all_curves = 417,
    act_highlight_curve_in_plot_by_index = 418,
    act_unhighlight_curve_in_plot_by_index = 419,
    act_highlight_curve_in_plot_by_id_and_index = 420,
    act_unhighlight_curve_in_plot_by_id_and_index = 421,
    act_add_n_dimensional_curve_to_plot_by_index = 422,
    act_remove_curve_from_plot_by_index = 423,
    act_remove_n_dimensional_curve_from_plot_by_index = 424,
    act_highlight_n_dimensional_curve_in_plot_by_index = 425,
    act_unhighlight_n_dimensional_curve_in_plot_by_index = 426,
    act_zoom = 427,
    act_set_cursor = 428,
    act_set_curve_style = 429,
    act_set_x_axis_type = 430,
    act_set_x_axis_label = 431,
    act_set_y1_axis_label = 432,
    act_set_y2_axis_label = 433,
    act_define_sliding_plot_window = 434,
    act_colorize_curve_by_index = 435,
    act_colorize_curve_by_name = 436,
    act_colorize_curve_to_plot_by_id_and_index = 437,
    act_colorize_curve_for_specialization = 438,
    act_decolorize_all_curves = 439,
    act_highlight_curve_for_specialization = 440,
    act_show_curve_for_specialization = 441,
    act_add_text_annotation_to_plot = 442,
    act_add_curve_annotation_to_plot = 443,
    act_add_curve_annotation_to_plot_by_id_and_index = 444,
    act_clear_curve_annotations_in_plot = 445,
    act_add_highlighted_curve_annotation_to_plot = 446,
    act_add_algebraic_curve_to_plot = 447,
    act_clear_annotations_in_plot = 448,
    act_maximize_plot = 449,
    act_minimize_plot = 450,
    act_export_page_as_jpg = 451,
    act_export_page_as_png = 452,
    act_export_page_as_bmp = 453,
    act_export_page_as_tif = 454,
    act_export_page_as_svg = 455,
    act_export_as_data = 456,
    act_show_export_as_data_dialog = 457,
    act_show_export_as_image_dialog = 458,
    act_compare_files = 460,
    act_enable_plot_window_close_button = 461,
    act_compare_csv_files = 462,
    act_clear_filters = 463,
    act_set_filter = 464,
    act_set_number_filter = 465,
    act_spreadsheet_get_nb_sweep_variable_columns = 466,
    act_spreadsheet_sort_column = 467,
    act_spreadsheet_move_column = 468,
    act_read_configuration_file = 469,
    act_save_configuration_file = 470,
    act_get_configuration_file_name = 471,
    act_show_status_bar_message = 472,
    act_show_status_bar_progress = 473,
    act_show_control_panel = 474,
    act_show_command_logger = 475,
    act_clear_command_logger = 476,
    act_enable_command_logger = 477,
    act_show_logger_message = 478,
    act_bring_window_to_front = 479,
    act_register_callback_function_close_button = 480,
    act_register_callback_function_highlight_curve = 481,
    act_register_callback_function_activate_curve = 482,
    act_register_callback_function_unhighlight_curve = 483,
    act_set_customer_specialization = 484,
    act_show_curve_to_schematic_mapping_dialog = 485,
    act_close_curve_to_schematic_mapping_dialog = 486,
    act_show_integration_configure_dialog = 487,
    act_close_integration_configure_dialog = 488,
    act_add_algebraic_equation = 489,
    act_dump_calculator_terminal_contents = 490,
    act_show_command_file_in_text_editor = 491,
    act_show_file_in_text_editor = 492,
    act_show_string_in_text_editor = 493,
    act_show_text_editor = 494,
    act_split_vertically = 495,
    act_split_horizontally = 496,
    act_load_available_plugins = 497,
    act_widget_parents_changed = 498,
    act_load_plugin = 499,
    act_unload_plugin = 500,
    act_get_name_attribute_for_cursor_annotation = 501,
    act_get_action_for_cursor_annotation = 502,
    act_set_3d_bounding_box = 503,
    act_set_3d_rotation = 504,
    act_show_file_open_dialog = 505,
    act_check_instance_identifier = 506,
    act_set_file_with_unkown_extension_opened = 507,
    act_get_window_size_hint_width = 508,
    act_get_window_size_hint_height = 509,
    act_set_flag_is_top_window = 510,
    act_option_enable_status_bar = 512,
    act_option_tool_bar_style = 513,
    act_option_side_bar_style = 514,
    act_option_use_notebook_with_tabs = 515,
    act_option_use_curve_names_for_internal_dnd = 516,
    act_option_legend_position = 517,
    act_option_unzoom_when_curve_is_added = 518,
    act_option_browser_use_full_hierarchical_names = 519,
    act_option_browser_colorize_curves = 520,
    act_option_toolbar_button_style = 521,
    act_option_text_highlight_background_color = 522,
    act_option_show_menu_bar = 523,
    act_option_default_background_color = 524,
    act_option_tooltip_background_color = 525,
    act_option_tooltip_text_color = 526,
    act_option_zoom_box_color = 527,
    act_option_use_white_background = 528,
    act_option_default_curve_point_style = 529,
    act_option_enable_text_editor = 530,
    act_option_show_view_port_buttons = 531,
    act_option_show_new_plot_page_button = 532,
    act_option_show_change_shown_page_button = 533,
    act_option_show_split_page_buttons = 534,
    act_option_enable_browser_configuration = 535,
    act_option_show_execute_command_file_button = 536,
    act_option_show_exit_button = 537,
    act_option_show_detach_button = 538,
    act_option_show_attach_button = 539,
    act_option_show_browser_header = 540,
    act_option_make_curve_style_changes_global = 541,
    act_option_cursor_snap_to_grid = 542,
    act_option_fft_parameter_inverse = 543,
    act_option_fft_parameter_normalize = 544,
    act_option_fft_parameter_normalize_inverse = 545,
    act_option_fft_parameter_nb_time_samples = 546,
    act_option_fft_parameter_oversampling_factor = 547,
    act_option_fft_parameter_interval = 548,
    act_option_fft_parameter_sampling_frequency = 549,
    act_option_fft_parameter_fundamental_frequency = 550,
    act_option_fft_parameter_extract_frequency_from_data = 551,
    act_option_fft_parameter_extract_interval_from_cursors = 552,
    act_option_fft_parameter_generate_resampled_curves = 553,
    act_option_convolution_parameter_sampling_frequency = 554,
    act_option_convolution_parameter_periodic = 555,
    act_option_spreadsheet_accept_several_sweep_variables = 556,
    act_option_spreadsheet_split_complex_curves = 557,
    act_option_spreadsheet_interpolate_missing_values = 558,
    act_option_spreadsheet_invert_rows_and_columns = 559,
    act_option_spreadsheet_expand_by_default = 560,
    act_option_spreadsheet_repeat_values = 561,
    act_option_complex_curve_representation = 562,
    act_option_check_x_axis_unit = 563,
    act_option_measurements_invert_grid = 564,
    act_option_statistics_invert_grid = 565,
    act_option_measurements_eye_diagram_invert_grid = 566,
    act_option_parser_generate_sweep_matrices = 567,
    act_option_parser_convert_to_float = 568,
    act_option_eye_diagram_bit_rate = 569,
    act_option_eye_diagram_interval_start = 570,
    act_option_eye_diagram_interval_end = 571,
    act_option_eye_diagram_restrict_to_interval = 572,
    act_option_eye_diagram_trigger_mode = 573,
    act_option_eye_diagram_number_of_intervals = 574,
    act_option_eye_diagram_low_level = 575,
    act_option_eye_diagram_high_level = 576,
    act_option_eye_diagram_rise_time_low_level = 577,
    act_option_eye_diagram_rise_time_high_level = 578,
    act_option_eye_diagram_show_curve_density = 579,
    act_option_eye_diagram_show_unfolded = 580,
    act_option_eye_diagram_show_vertical_cut = 581,
    act_option_eye_diagram_show_horizontal_cut = 582,
    act_option_eye_diagram_auto_zoom_unfolded = 583,
    act_option_eye_diagram_rising_edge_trigger_level = 584,
    act_option_eye_diagram_falling_edge_trigger_level = 585,
    act_option_time_zone = 586,
    act_option_utc_offset = 587,
    act_option_draw_delta_labels = 588,
    act_option_use_graph_instead_of_plot = 589,
    act_option_data_reduction_tolerance = 590,
    act_option_export_only_interval = 591,
    act_option_export_only_highlighted = 592,
    act_option_export_only_selected = 593,
    act_option_export_only_visible = 594,
    act_option_export_file_format = 595,
    act_option_export_precision = 596,
    act_option_export_error = 597,
    act_option_export_separator = 598,
    act_option_export_text_delimiter = 599,
    act_option_export_invert_row_cols = 600,
    act_option_export_interpolate = 601,
    act_option_export_file_name = 602,
    act_option_export_as_image_directory_name = 603,
    act_option_auto_connect_plots = 604,
    act_option_incremental_file_reload = 605,
    act_option_file_can_be_closed_by_user = 606,
    act_option_minimum_analog_plot_height = 607,
    act_option_minimum_analog_plot_width = 608,
    act_option_use_gtk_file_dialog = 609,

    act_first_command = act_help,
    act_last_command = act_set_flag_is_top_window,
    // 511 is reserved: no word leads to it.
    act_first_option = 511,
    act_first_option_keyword = act_option_enable_status_bar,
    act_last_option = act_option_use_gtk_file_dialog
};

// The command word (or "set_option " and the keyword) that leads to the act; "empty command",
// "comment" and "unknown command" for 318, 319 and 332; the decimal number of any other act.
std::string act_type_to_string(std::uint32_t act);

}  // namespace zovuDiridadaAction

// Routing, as every receiver that holds several plot windows delivers an action:
// allWindows or plotName "*" to every window in turn; another non-empty plotName to each
// window until one sets targetFound; an empty plotName to the window under the mouse when
// useWindowUnderMouse is set and there is one, else to the current window.
class wxZovuDiridadaAction : public qv3::cQvAction
{
public:
    wxZovuDiridadaAction() = default;
    wxZovuDiridadaAction(const std::string& name, std::uint32_t act);
    wxZovuDiridadaAction(const std::string& name, std::uint32_t act, bool flag);
    wxZovuDiridadaAction(bool all, std::uint32_t act);
    wxZovuDiridadaAction(bool all, std::uint32_t act, bool flag);
    // The text is string argument 0.
    wxZovuDiridadaAction(bool all, std::uint32_t act, const std::string& text);
    wxZovuDiridadaAction(const std::string& name, std::uint32_t act, const std::string& text);

    // Clears the flags and sourceWidget; act, lists, plotName and the curve description stay.
    void clearFlags();
    // Clears the base record (act 0, every list), the flags, plotName and doubleArgs; the
    // curve description stays as it was.
    void clear();

    // Element index of doubleArgs, or the default past its end.
    double getDoubleArg(unsigned index, double defaultValue) const;
    // True when the element is not 0.0 (NaN reads as true), the default past the end.
    bool getDoubleArgAsBool(unsigned index, bool defaultValue) const;

    bool allWindows = false;
    // "*" every window, empty the current one, otherwise the window of exactly that name.
    std::string plotName;
    bool boolArgument = false;
    // The reals of a text command (flags as 1.0 and 0.0, colours as their value). The
    // base record's realArguments are not used by the viewer's acts.
    std::vector<double> doubleArgs;
    // The widget that sent the action or that it concerns; not owned.
    gtkQvWidget* sourceWidget = nullptr;
    // Reply flags: the named target was found and handled it; something changed that the
    // sender must react to.
    bool targetFound = false;
    bool changedFlag = false;
    bool useWindowUnderMouse = false;
    // Put into the main window's command queue instead of being run at once.
    bool deferToQueue = false;
    // The curve the action concerns; no curve unless the sender names one.
    wxCurveDescriptionBase curveDescription;
};
