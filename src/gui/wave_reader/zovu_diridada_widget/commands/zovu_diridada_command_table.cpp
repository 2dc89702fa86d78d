// The command table (names and tips of the acts 318 to 609), the help texts, the searches
// over the table, help lines and result lines.
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_table.h"

#include <charconv>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"

namespace zovuDiridadaCommandTable
{

namespace
{

constexpr std::uint32_t firstTableAct = 318;
constexpr std::uint32_t lastTableAct = 609;
// "set_option " with its blank: cut from an option entry's name to give the keyword.
constexpr std::size_t optionPrefixLength = 11;

// Indexed by act - 318; the names are exchanged with host programs and command files.
constexpr cEntry commandTableEntries[lastTableAct - firstTableAct + 1] = {
    {},                                                           // 318
    {},                                                           // 319
    {"help", "<command>"},                                        // 320
    {"comment_start", {}},                                        // 321
    {"comment_end", {}},                                          // 322
    {"get_status", {}},                                           // 323
    {"execute_command_file", "<file name>"},                      // 324
    {"register_command_file", "<file name>"},                     // 325
    {"unregister_command_file", "<file name>"},                   // 326
    {"wait", "<time_in_seconds>"},                                // 327
    {"debug_mode_on", {}},                                        // 328
    {"debug_mode_off", {}},                                       // 329
    {"start_interactive_socket", "<ip> <port>"},                  // 330
    {"shut_down_interactive_socket", {}},                         // 331
    {},                                                           // 332
    {"lmzwave_components_were_reparented", {}},                   // 333
    {"copy_curve", {}},                                           // 334
    {"paste_curve", {}},                                          // 335
    {"cut_curve", {}},                                            // 336
    {"remove_curve", {}},                                         // 337
    {"select_all_curves", {}},                                    // 338
    {"undo", {}},                                                 // 339
    {"redo", {}},                                                 // 340
    {"move_left", {}},                                            // 341
    {"move_right", {}},                                           // 342
    {"move_up", {}},                                              // 343
    {"move_down", {}},                                            // 344
    {"move_page_up", {}},                                         // 345
    {"move_page_down", {}},                                       // 346
    {"move_end", {}},                                             // 347
    {"move_home", {}},                                            // 348
    {"zoom_x", {}},                                               // 349
    {"zoom_y", {}},                                               // 350
    {"zoom_in", {}},                                              // 351
    {"zoom_out", {}},                                             // 352
    {"zoom_fit", {}},                                             // 353
    {"unzoom", {}},                                               // 354
    {"close_all_tabs", {}},                                       // 355
    {"set_log_file_name", "<file name> <severity>"},              // 356
    {"get_log_file_name", {}},                                    // 357
    {"open_file", "<file name>"},                                 // 358
    {"close_all", {}},                                            // 359
    {"close_section", "<section name>"},                          // 360
    {"close_file", "<file name>"},                                // 361
    {"get_number_of_sections", {}},                               // 362
    {"get_number_of_post_process_sections", {}},                  // 363
    {"get_section_number_of_curves", "<section name>"},           // 364
    {"get_section_number_of_cuts", "<section name>"},             // 365
    {"get_section_number_of_sweep_variables", "<section name>"},  // 366
    {"get_section_name", "<section index>"},                      // 367
    {"get_section_file_name", "<section name>"},                  // 368
    {"get_section_x_unit", "<section name>"},                     // 369
    {"get_curve_name", "<section name> <curve index>"},           // 370
    {"get_curve_y_unit", "<section name> <curve name>"},          // 371
    {"get_curve_x_unit", "<section name> <curve name>"},          // 372
    {"show", {}},                                                 // 373
    {"hide", {}},                                                 // 374
    {"close", "<flag force>"},                                    // 375
    {},                                                           // 376
    {},                                                           // 377
    {"activate_measurements", "<flag activate>"},                 // 378
    {"activate_statistics", "<flag activate>"},                   // 379
    {"set_browser_item_order", "<item 1 name> ..."},              // 380
    {"set_browser_default_item_order", {}},                       // 381
    {"set_browser_run_parameter_filter",
     "<parameter name> <parameter value> <flag filter>"},  // 382
    {"set_browser_run_parameter_number_filter",
     "<min real> <max real> < min imag> <max imag>"},              // 383
    {"set_browser_run_parameter_style", "<style>"},                // 384
    {"set_browser_run_parameter_order", "<run parameter 1> ..."},  // 385
    {"set_browser_sweep_variable_filter",
     "<sweep variable name> <sweep variable value> <flag filter>"},  // 386
    {"set_browser_sweep_variable_number_filter",
     "<min real> <max real> < min imag> <max imag>"},                                       // 387
    {"set_browser_sweep_variable_order", "<variable 1 name> ..."},                          // 388
    {"reload_file", "<section name>"},                                                      // 389
    {"add_section", "<section name>"},                                                      // 390
    {},                                                                                     // 391
    {},                                                                                     // 392
    {"get_number_of_plots", {}},                                                            // 393
    {"get_plot_name", "<plot index>"},                                                      // 394
    {"set_plot_axis_scale_factor", "<plot name> <unit> <scale>"},                           // 395
    {"get_current_plot_name", {}},                                                          // 396
    {},                                                                                     // 397
    {"add_plot", "<plot name> <plot type> <flag same page> <flag make visible>"},           // 398
    {},                                                                                     // 399
    {"make_tab_visible", "<plot name>"},                                                    // 400
    {"detach_tab", "<plot name> <flag detach>"},                                            // 401
    {"show_toolbar_in_tab", "<plot name> <flag show>"},                                     // 402
    {"show_sidebar_in_tab", "<plot name> <flag show>"},                                     // 403
    {"delete_tab", "<plot name>"},                                                          // 404
    {"make_plot_visible", "<plot name>"},                                                   // 405
    {"clear_plot", "<plot name>"},                                                          // 406
    {"close_plot", "<plot name>"},                                                          // 407
    {"add_curve_to_plot", "<section name> <curve name> <plot name> <flag clear>"},          // 408
    {"add_curve_to_plot_by_name", "<plot name> <section name> <curve name> <flag clear>"},  // 409
    {"add_voltage_on_spice_node_to_plot",
     "<plot name> <section name> <hierarchical spice node name> <flag clear>"},  // 410
    {"add_current_through_spice_device_to_plot",
     "<plot name> <section name> <hierarchical spice device name> <flag clear>"},  // 411
    {"add_voltages_in_spice_instance_to_plot",
     "<plot name> <section name> <hierarchical spice instance name> <flag clear>"},  // 412
    {"add_currents_in_spice_instance_to_plot",
     "<plot name> <section name> <hierarchical spice instance name> <flag clear>"},           // 413
    {"add_curve_to_plot_by_index", "<plot name> <section name> <curve index> <flag clear>"},  // 414
    {"add_curve_to_plot_by_id_and_index",
     "<plot name> <section id> <curve index> <flag clear>"},                       // 415
    {"highlight_curve", "<section name> <curve name> <flag clear highlighting>"},  // 416
    {"unhighlight_all_curves", {}},                                                // 417
    {"highlight_curve_in_plot_by_index",
     "<plot name> <section name> <curve index> <flag clear highlighting>"},  // 418
    {"unhighlight_curve_in_plot_by_index",
     "<plot name> <section name> <curve index> <flag clear highlighting>"},  // 419
    {"highlight_curve_in_plot_by_id_and_index",
     "<plot name> <section id> <curve index> <flag clear highlighting>"},  // 420
    {"unhighlight_curve_in_plot_by_id_and_index",
     "<plot name> <section id> <curve index> <flag clear highlighting>"},  // 421
    {"add_n_dimensional_curve_to_plot_by_index",
     "<plot name> <section name> <curve index> <sweep var perm array> <sweep var index array> "
     "<flag clear>"},                                                                 // 422
    {"remove_curve_from_plot_by_index", "<plot name> <section name> <curve index>"},  // 423
    {"remove_n_dimensional_curve_from_plot_by_index", "<plot name> <section name> <curve index> "
                                                      "<sweep var perm array> <sweep var index "
                                                      "array>"},  // 424
    {"highlight_n_dimensional_curve_in_plot_by_index",
     "<plot name> <section name> <curve index> <sweep var perm array> <sweep var index array> "
     "<flag clear highlighting>"},  // 425
    {"unhighlight_n_dimensional_curve_in_plot_by_index",
     "<plot name> <section name> <curve index> <sweep var perm array> <sweep var index array> "
     "<flag clear highlighting>"},                                                // 426
    {"zoom", "<plot name> <min x> <max x> <min y1> <max y1> <min y2> <max y2>"},  // 427
    {"set_cursor", "<plot name> <x value>"},                                      // 428
    {"set_curve_style", "<section name> <curve name> <real line style> <real symbol> <real line "
                        "width> <real red> <real green> <real blue> <imag line style> <imag "
                        "symbol> <imag line width> <imag red> <imag green> <imag blue>"},   // 429
    {"set_x_axis_type", "<plot name> <log | lin>"},                                         // 430
    {"set_x_axis_label", "<plot name> <label>"},                                            // 431
    {"set_y1_axis_label", "<plot name> <label>"},                                           // 432
    {"set_y2_axis_label", "<plot name> <label>"},                                           // 433
    {"define_sliding_plot_window", "<plot name> <user_zoom_timeout> <x_interval>"},         // 434
    {"colorize_curve_by_index", "<section name> <curve index> [<color> <min_x> <max_x>]"},  // 435
    {"colorize_curve_by_name", "<section name> <curve name> [<color> <min_x> <max_x>]"},    // 436
    {"colorize_curve_to_plot_by_id_and_index",
     "<section id> <curve index> [<color> <min_x> <max_x>]"},                                // 437
    {"colorize_curve_for_specialization", "<curve description> [<color> <min_x> <max_x>]"},  // 438
    {"decolorize_all_curves", {}},                                                           // 439
    {"highlight_curve_for_specialization", "<curve description>"},                           // 440
    {"show_curve_for_specialization", "<plot name> <curve description>"},                    // 441
    {"add_text_annotation_to_plot", "<plot name> <text>"},                                   // 442
    {"add_curve_annotation_to_plot",
     "<plot name> <section name> <curve name> <annotation type> <text> <coordinates> ..."},  // 443
    {"add_curve_annotation_to_plot_by_id_and_index",
     "<plot name> <section id> <curve index> <annotation type> <text> <coordinates> ..."},  // 444
    {"clear_curve_annotations_in_plot", "<plot name> <section name> <curve name>"},         // 445
    {"add_highlighted_curve_annotation_to_plot",
     "<plot name> <section name> <curve name> <annotation type> <text> <coordinates> ..."},  // 446
    {"add_algebraic_curve_to_plot", "<plot name> <algebraic expression>"},                   // 447
    {"clear_annotations_in_plot", "<plot name>"},                                            // 448
    {"maximize_plot", "<plot name>"},                                                        // 449
    {"minimize_plot", "<plot name>"},                                                        // 450
    {"export_page_as_jpg", "<plot name> <file name>"},                                       // 451
    {"export_page_as_png", "<plot name> <file name>"},                                       // 452
    {"export_page_as_bmp", "<plot name> <file name>"},                                       // 453
    {"export_page_as_tif", "<plot name> <file name>"},                                       // 454
    {"export_page_as_svg", "<plot name> <file name>"},                                       // 455
    {"export_as_data", "<plot name> <file name>"},                                           // 456
    {"show_export_as_data_dialog", "<plot name>"},                                           // 457
    {"show_export_as_image_dialog", "<plot name>"},                                          // 458
    {},                                                                                      // 459
    {"compare_files", "<file name 1> <file name 2>"},                                        // 460
    {"enable_plot_window_close_button", "<plot name> <1|0>"},                                // 461
    {"compare_csv_files", "<file name 1> <file_name_2>"},                                    // 462
    {"clear_filters", "<plot name>"},                                                        // 463
    {"set_filter", "<plot name> <curve name> <value>"},                                      // 464
    {"set_number_filter",
     "<plot name> <curve name> <min real> <max real> <min imag> <max imag>"},         // 465
    {"spreadsheet_get_nb_sweep_variable_columns", "<plot name>"},                     // 466
    {"spreadsheet_sort_column", "<plot name> <column index> <up | down | none>"},     // 467
    {"spreadsheet_move_column", "<plot name> <column index> <new column position>"},  // 468
    {"read_configuration_file", "[<file name>]"},                                     // 469
    {"save_configuration_file", "[<file name>]"},                                     // 470
    {"get_configuration_file_name", {}},                                              // 471
    {"show_status_bar_message", "<severity> <message>"},                              // 472
    {"show_status_bar_progress", "<progress>"},                                       // 473
    {"show_control_panel", "<flag show>"},                                            // 474
    {"show_command_logger", "<flag show>"},                                           // 475
    {"clear_command_logger", "<flag clear>"},                                         // 476
    {"enable_command_logger", "<flag enable>"},                                       // 477
    {"show_logger_message", "<severity> <message>"},                                  // 478
    {"bring_window_to_front", "<1|0>"},                                               // 479
    {"register_callback_function_close_button", "<function name>"},                   // 480
    {"register_callback_function_highlight_curve", "<function name>"},                // 481
    {"register_callback_function_activate_curve", "<function name>"},                 // 482
    {"register_callback_function_unhighlight_curve", "<function name>"},              // 483
    {"set_customer_specialization", "<customer name>"},                               // 484
    {"show_curve_to_schematic_mapping_dialog",
     "<spice instance name> <curve instance name>"},                                         // 485
    {"close_curve_to_schematic_mapping_dialog", {}},                                         // 486
    {"show_integration_configure_dialog", {}},                                               // 487
    {"close_integration_configure_dialog", {}},                                              // 488
    {"add_algebraic_equation", "<plot name> <equation>"},                                    // 489
    {"dump_calculator_terminal_contents", "<plot name> <file name>"},                        // 490
    {"show_command_file_in_text_editor", "<file name>"},                                     // 491
    {"show_file_in_text_editor", "<file name>"},                                             // 492
    {"show_string_in_text_editor", "<string size> <string name> <highlighting extension>"},  // 493
    {"show_text_editor", "<flag_show>"},                                                     // 494
    {"split_vertically", "<plot name>"},                                                     // 495
    {"split_horizontally", "<plot name>"},                                                   // 496
    {"load_available_plugins", {}},                                                          // 497
    {"widget_parents_changed", {}},                                                          // 498
    {"load_plugin", "<library name>"},                                                       // 499
    {"unload_plugin", "<library name>"},                                                     // 500
    {"get_name_attribute_for_cursor_annotation", {}},                                        // 501
    {"get_action_for_cursor_annotation", {}},                                                // 502
    {"set_3d_bounding_box", "<plot name> <x0> <x1> <y0> <y1> <z0> <z1>"},                    // 503
    {"set_3d_rotation", "<plot name> <x angle> <y angle> <z angle>"},                        // 504
    {"show_file_open_dialog", {}},                                                           // 505
    {"check_instance_identifier", "<integer id>"},                                           // 506
    {"set_file_with_unkown_extension_opened", "<1|0>"},                                      // 507
    {"get_window_size_hint_width", {}},                                                      // 508
    {"get_window_size_hint_height", {}},                                                     // 509
    {"set_flag_is_top_window", "<1|0>"},                                                     // 510
    {},                                                                                      // 511
    {"set_option enable_status_bar", "<flag enable>"},                                       // 512
    {"set_option tool_bar_style", "<style>"},                                                // 513
    {"set_option side_bar_style", "<style>"},                                                // 514
    {"set_option use_notebook_with_tabs", "<flag with tabs>"},                               // 515
    {"set_option use_curve_names_for_internal_dnd", "<flag use curve names>"},               // 516
    {"set_option legend_position", "<position>"},                                            // 517
    {},                                                                                      // 518
    {},                                                                                      // 519
    {"set_option browser_colorize_curves", "<none|text|background>"},                        // 520
    {"set_option toolbar_button_style", "<plain|classic>"},                                  // 521
    {"set_option text_highlight_background_color", "<integer>"},                             // 522
    {"set_option show_menu_bar", "<flag>"},                                                  // 523
    {"set_option default_background_color", "<integer>"},                                    // 524
    {"set_option tooltip_background_color", "<color>"},                                      // 525
    {"set_option tooltip_text_color", "<color>"},                                            // 526
    {"set_option zoom_box_color", "<color>"},                                                // 527
    {"set_option use_white_background", "<flag white>"},                                     // 528
    {"set_option default_curve_point_style", "<point style>"},                               // 529
    {"set_option enable_text_editor", "<flag enable>"},                                      // 530
    {"set_option show_view_port_buttons", "<flag show>"},                                    // 531
    {"set_option show_new_plot_page_button", "<flag show>"},                                 // 532
    {"set_option show_change_shown_page_button", "<flag show>"},                             // 533
    {"set_option show_split_page_buttons", "<flag show>"},                                   // 534
    {"set_option enable_browser_configuration", "<flag show>"},                              // 535
    {"set_option show_execute_command_file_button", "<flag show>"},                          // 536
    {"set_option show_exit_button", "<flag show>"},                                          // 537
    {"set_option show_detach_button", "<flag show>"},                                        // 538
    {"set_option show_attach_button", "<flag show>"},                                        // 539
    {"set_option show_browser_header", "<flag show>"},                                       // 540
    {"set_option make_curve_style_changes_global", "<plot name> <flag>"},                    // 541
    {"set_option cursor_snap_to_grid", "<flag>"},                                            // 542
    {"set_option fft_parameter_inverse", "<flag>"},                                          // 543
    {"set_option fft_parameter_normalize", "<flag>"},                                        // 544
    {"set_option fft_parameter_normalize_inverse", "<flag>"},                                // 545
    {"set_option fft_parameter_nb_time_samples", "<nb samples>"},                            // 546
    {"set_option fft_parameter_oversampling_factor", "<oversampling factor>"},               // 547
    {"set_option fft_parameter_interval", "<interval start> <interval end>"},                // 548
    {"set_option fft_parameter_sampling_frequency", "<frequency>"},                          // 549
    {"set_option fft_parameter_fundamental_frequency", "<frequency>"},                       // 550
    {"set_option fft_parameter_extract_frequency_from_data", "<flag>"},                      // 551
    {"set_option fft_parameter_extract_interval_from_cursors", "<flag>"},                    // 552
    {"set_option fft_parameter_generate_resampled_curves", "<flag>"},                        // 553
    {},                                                                                      // 554
    {},                                                                                      // 555
    {},                                                                                      // 556
    {},                                                                                      // 557
    {},                                                                                      // 558
    {},                                                                                      // 559
    {},                                                                                      // 560
    {},                                                                                      // 561
    {"set_option complex_curve_representation", "<complex format>"},                         // 562
    {},                                                                                      // 563
    {},                                                                                      // 564
    {},                                                                                      // 565
    {},                                                                                      // 566
    {},                                                                                      // 567
    {},                                                                                      // 568
    {"set_option eye_diagram_bit_rate", "<bit rate>"},                                       // 569
    {"set_option eye_diagram_interval_start", "<offset>"},                                   // 570
    {"set_option eye_diagram_interval_end", "<offset>"},                                     // 571
    {"set_option eye_diagram_restrict_to_interval", "<flag>"},                               // 572
    {"set_option eye_diagram_trigger_mode", "<0..13>"},                                      // 573
    {"set_option eye_diagram_number_of_intervals", "<number of intervals>"},                 // 574
    {"set_option eye_diagram_low_level", "<level in %>"},                                    // 575
    {"set_option eye_diagram_high_level", "<level in %>"},                                   // 576
    {"set_option eye_diagram_rise_time_low_level", "<level in %>"},                          // 577
    {"set_option eye_diagram_rise_time_high_level", "<level in %>"},                         // 578
    {"set_option eye_diagram_show_curve_density", "<1|0>"},                                  // 579
    {"set_option eye_diagram_show_unfolded", "<1|0>"},                                       // 580
    {"set_option eye_diagram_show_vertical_cut", "<1|0>"},                                   // 581
    {"set_option eye_diagram_show_horizontal_cut", "<1|0>"},                                 // 582
    {"set_option eye_diagram_auto_zoom_unfolded", "<1|0>"},                                  // 583
    {"set_option eye_diagram_rising_edge_trigger_level", "<level in %>"},                    // 584
    {"set_option eye_diagram_falling_edge_trigger_level", "<level in %>"},                   // 585
    {"set_option time_zone", "<string>"},                                                    // 586
    {"set_option utc_offset", "<offset in seconds>"},                                        // 587
    {"set_option draw_delta_labels", "<flag>"},                                              // 588
    {"set_option use_graph_instead_of_plot", "<flag>"},                                      // 589
    {"set_option data_reduction_tolerance", "<tolerance>"},                                  // 590
    {},                                                                                      // 591
    {},                                                                                      // 592
    {},                                                                                      // 593
    {},                                                                                      // 594
    {},                                                                                      // 595
    {},                                                                                      // 596
    {},                                                                                      // 597
    {},                                                                                      // 598
    {},                                                                                      // 599
    {},                                                                                      // 600
    {},                                                                                      // 601
    {"set_option export_file_name", "<file name>"},                                          // 602
    {"set_option export_as_image_directory_name", "<directory name>"},                       // 603
    {"set_option auto_connect_plots", "<flag connect>"},                                     // 604
    {"set_option incremental_file_reload", "<file name> <flag>"},                            // 605
    {"set_option file_can_be_closed_by_user", "<file name> <flag>"},                         // 606
    {"set_option minimum_analog_plot_height", "<integer>"},                                  // 607
    {"set_option minimum_analog_plot_width", "<integer>"},                                   // 608
    {"set_option use_gtk_file_dialog", "<1|0>"},                                             // 609
};

struct cDescription
{
    std::uint32_t act;
    std::string_view text;
};

constexpr cDescription commandDescriptions[] = {
    {320, "If the argument <command> is empty, this command returns the list of all available "
          "commands. Otherwise it returns a help string for the command specified by <command>."},
    {323,
     "The purpose of this command is to verify the current status of the commend execution queue. "
     "The returned value is \"qv_code_queued\", when Lumzo Wave is currently executing a command, "
     "\"qv_code_error\" if the previous command execution failed and \"qv_code_ok\" otherwise."},
    {324, "This command instructs Lumzo Wave to execute the commands listed in the text file "
          "<file_name>. The commands in this file must be separated by newline characters. A "
          "command can't be split into several lines."},
    {327, "This command instructs Lumzo Wave to wait for <time_in_seconds> seconds before "
          "processing the next command. The time is given as fixed point real value."},
    {358, "This command opens the file <file_name> and parses it."},
    {359, "This command closes all open files and sections."},
    {361, "This command closes the file <file_name> and all associated sections and curves."},
    {375, "The viewer is closed. All open files are closed. A message box is opened if some files "
          "need to be saved. If Lumzo Wave is used as a widget the \"close_button_activated\" "
          "callback function is called after the unsaved files have been handled."},
    {389, "This command reloads the file <file_name> and parses it. All shown curves are updated "
          "automatically."},
    {457, "This command shows the export as data dialog."},
    {458, "This command shows the export as image dialog."},
    {469, "This command reads the file <file_name>. This file contains user settings such as "
          "keyboard shortcut definitions and the list of previously opened files. If Lumzo Wave is "
          "used as a widget the configuration file is not loaded and saved automatically. If the "
          "argument <file_name> is omitted, the default file location is used."},
    {470, "This command saves the user's configuration to <file_name>. If <file_name> is omitted, "
          "the default file location is used. This operation is performed automatically if Lumzo "
          "Wave is not used as a widget."},
    {471, "This command returns the name of the currently used configuration file."},
    {590, "This command sets the relative error tolerance for the data reduction."},
};

constexpr cEntry noEntry{};

}  // namespace

const cEntry& entry(std::uint32_t act)
{
    if (act < firstTableAct || act > lastTableAct)
        return noEntry;
    return commandTableEntries[act - firstTableAct];
}

std::string_view description(std::uint32_t act)
{
    for (const cDescription& d : commandDescriptions) {
        if (d.act == act)
            return d.text;
    }
    return {};
}

std::uint32_t findCommand(std::string_view word)
{
    for (std::uint32_t act = zovuDiridadaAction::act_empty_command;
         act <= zovuDiridadaAction::act_last_command; ++act) {
        if (commandTableEntries[act - firstTableAct].name == word)
            return act;
    }
    return 0;
}

std::uint32_t findOptionKeyword(std::string_view keyword)
{
    for (std::uint32_t act = zovuDiridadaAction::act_first_option_keyword;
         act <= zovuDiridadaAction::act_last_option; ++act) {
        std::string_view name = commandTableEntries[act - firstTableAct].name;
        if (name.size() > optionPrefixLength)
            name.remove_prefix(optionPrefixLength);
        if (name == keyword)
            return act;
    }
    return 0;
}

}  // namespace zovuDiridadaCommandTable

void wxZovuDiridadaCommand::getCmdAndCallTip(std::uint32_t act, std::string& name, std::string& tip)
{
    const zovuDiridadaCommandTable::cEntry& found = zovuDiridadaCommandTable::entry(act);
    name.assign(found.name);
    tip.assign(found.tip);
}

void wxZovuDiridadaCommand::getCmdDescription(std::uint32_t act, std::string& text)
{
    const std::string_view found = zovuDiridadaCommandTable::description(act);
    if (!found.empty())
        text.assign(found);
}

namespace
{

// Appends the help line of the act (and, when `asked` named it, its help text) when its name
// is not empty and `asked` is empty or equal to it.
void appendCommandHelp(std::uint32_t act, const std::string& asked, std::vector<std::string>& lines)
{
    const zovuDiridadaCommandTable::cEntry& found = zovuDiridadaCommandTable::entry(act);
    if (found.name.empty())
        return;
    if (!asked.empty() && asked != found.name)
        return;
    std::string line(found.name);
    if (!found.tip.empty()) {
        line += ' ';
        line += found.tip;
    }
    lines.push_back(std::move(line));
    if (!asked.empty()) {
        const std::string_view text = zovuDiridadaCommandTable::description(act);
        if (!text.empty())
            lines.emplace_back(text);
    }
}

}  // namespace

bool wxZovuDiridadaCommand::generateHelpStrings(std::vector<std::string>& lines,
                                                const std::string& asked)
{
    using namespace zovuDiridadaAction;
    lines.clear();
    for (std::uint32_t act = act_empty_command; act <= act_last_command; ++act) {
        // close_section and add_curve_to_plot are not offered by the help.
        if (act == act_close_section || act == act_add_curve_to_plot)
            continue;
        appendCommandHelp(act, asked, lines);
    }
    for (std::uint32_t act = act_first_option_keyword; act <= act_last_option; ++act)
        appendCommandHelp(act, asked, lines);
    return !lines.empty();
}

void wxZovuDiridadaCommand::pushReturnValue(std::int32_t value)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    resultLines.emplace_back(digits, end.ptr);
}
