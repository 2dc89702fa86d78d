/* Records and codes of the waveform data interface, as exchanged with reader/writer
 * plug-ins and host programs. Plain C, so that plug-ins written in C can include it. */
#ifndef QV_WP_INTERFACE_TYPES_H
#define QV_WP_INTERFACE_TYPES_H

#include <stddef.h>
#include <stdint.h>

/* Every number below is part of the exchanged binary interface: codes are never
 * renumbered, and a gap in a table stays a gap. Codes without a name in the name
 * tables carry descriptive identifiers here. */

/* Value data types (qv_wp_data_type). In property records the combined codes 5, 7
 * and 8 mean a named value: a name with a real, a complex or an integer value. */
enum qv_wp_data_type
{
    qv_wp_data_error = 0,
    qv_wp_data_empty = 1,
    qv_wp_data_string = 2,
    qv_wp_data_wide_string = 3, /* string_value points to a 0-terminated wchar_t text */
    qv_wp_data_constant_size_string = 4,
    qv_wp_data_string_double = 5,
    qv_wp_data_wide_string_double = 6,
    qv_wp_data_string_double_complex = 7,
    qv_wp_data_string_int = 8,
    qv_wp_data_float = 9,
    qv_wp_data_double = 10,
    qv_wp_data_float_complex = 11,
    qv_wp_data_double_complex = 12,
    qv_wp_data_int = 13,
    qv_wp_data_uint64 = 14, /* unsigned_value of a value record */
    qv_wp_data_float_parameterized_float = 15,
    qv_wp_data_double_parameterized_double = 16,
    qv_wp_data_float_parameterized_float_complex = 17,
    qv_wp_data_double_parameterized_double_complex = 18,
    qv_wp_data_double_parameterized_string = 19,
    qv_wp_data_double_parameterized_uint8_enum = 20,
    qv_wp_data_double_parameterized_int8 = 21,
    qv_wp_data_double_parameterized_int32 = 22,
    qv_wp_data_double_parameterized_uint8 = 23,
    qv_wp_data_double_parameterized_uint32 = 24,
    qv_wp_data_uint64_sparse_logic_vector = 25,
    qv_wp_data_scalar_struct = 26,
    qv_wp_data_vector_struct = 27,
    qv_wp_data_scalar_string = 28,
    qv_wp_data_scalar_double = 29,
    qv_wp_data_scalar_double_complex = 30,
    qv_wp_data_scalar_float = 31,
    qv_wp_data_scalar_float_complex = 32
};

/* Units (qv_wp_unit_type). */
enum qv_wp_unit_type
{
    qv_wp_unit_none = 0, /* no unit given */
    qv_wp_unit_text = 1, /* unit given as text, or a unit without a code of its own */
    qv_wp_unit_seconds = 2,
    qv_wp_unit_hours = 3,
    qv_wp_unit_hertz = 4,
    qv_wp_unit_volt = 5,
    qv_wp_unit_ampere = 6,
    qv_wp_unit_time_stamp = 7,
    qv_wp_unit_degree_centigrade = 8,
    qv_wp_unit_watt = 9
};

/* Results of interface calls (qv_return_code). */
enum qv_return_code
{
    qv_return_ok = 0,
    qv_return_error = 1,
    qv_return_file_not_found = 2,
    qv_return_parse_failed = 3,
    /* 4 is reserved */
    qv_return_bad_parser_index = 5,
    qv_return_bad_name = 6,
    qv_return_bad_selection = 7,
    qv_return_bad_index = 8,
    qv_return_bad_function_arguments = 9,
    qv_return_timeout = 10,
    qv_return_queued = 11,
    qv_return_bad_pointer = 12,
    qv_return_thread_error = 13,
    qv_return_interrupted = 14
};

/* Property codes (_qv_wp_prop_enum_type). 0 ends every enumeration of properties. */
enum _qv_wp_prop_enum_type
{
    qv_wp_prop_invalid = 0,
    qv_wp_prop_string = 1, /* named */
    qv_wp_prop_integer = 2,
    qv_wp_prop_double = 3,
    qv_wp_prop_complex = 4,
    qv_wp_prop_file_name = 5,
    qv_wp_prop_file_type = 6,
    qv_wp_prop_file_variant = 7,
    qv_wp_prop_file_data_base_access = 8,
    qv_wp_prop_file_number_of_sections = 9,
    qv_wp_prop_file_changed = 10,
    qv_wp_prop_file_closed = 11, /* no name: an integer reporting the file as closed */
    qv_wp_prop_temperature = 12,
    qv_wp_prop_global_export_file_name = 13,
    qv_wp_prop_global_number_of_types = 14,
    qv_wp_prop_global_log_file_name = 15,
    qv_wp_prop_global_release_date = 16,
    qv_wp_prop_global_release_version = 17,
    /* 18 to 22 are reserved */
    qv_wp_prop_section_name = 23,
    qv_wp_prop_section_analysis_type = 24,
    qv_wp_prop_section_run_index = 25,
    qv_wp_prop_section_string_run_parameter = 26, /* named, 26 to 29 */
    qv_wp_prop_section_integer_run_parameter = 27,
    qv_wp_prop_section_double_run_parameter = 28,
    qv_wp_prop_section_complex_run_parameter = 29,
    qv_wp_prop_section_x_start = 30,
    qv_wp_prop_section_x_step = 31,
    qv_wp_prop_section_x_stop = 32,
    qv_wp_prop_section_x_axis_unit = 33,
    qv_wp_prop_section_number_of_sweep_variables = 34,
    qv_wp_prop_section_total_number_of_variables = 35,
    qv_wp_prop_section_changed = 36,
    qv_wp_prop_section_alter_index = 37,
    qv_wp_prop_section_identifier = 38,
    qv_wp_prop_section_number_of_instances = 39,
    qv_wp_prop_section_flag_used_for_link = 40,
    qv_wp_prop_section_parent_section_id = 41,
    qv_wp_prop_variable_name = 42,
    qv_wp_prop_variable_x_axis_unit = 43,
    qv_wp_prop_variable_y_axis_unit = 44,
    qv_wp_prop_variable_sweep_variable = 45,
    qv_wp_prop_variable_data_type = 46,
    qv_wp_prop_variable_number_of_values = 47,
    qv_wp_prop_variable_changed = 48,
    qv_wp_prop_variable_string_data_size = 49,
    qv_wp_prop_variable_scale = 50,
    qv_wp_prop_variable_plot_color = 51,
    qv_wp_prop_variable_plot_line_style = 52,
    qv_wp_prop_variable_plot_symbol = 53,
    qv_wp_prop_variable_min_x_value = 54,
    qv_wp_prop_variable_max_x_value = 55,
    qv_wp_prop_variable_real_min_y_value = 56,
    qv_wp_prop_variable_real_max_y_value = 57,
    qv_wp_prop_variable_imag_min_y_value = 58,
    qv_wp_prop_variable_imag_max_y_value = 59,
    qv_wp_prop_variable_x_axis_type_index = 60,
    qv_wp_prop_variable_y_axis_type_index = 61,
    qv_wp_prop_variable_model = 62,
    qv_wp_prop_variable_region = 63,
    qv_wp_prop_variable_assert = 64,
    qv_wp_prop_variable_instance = 65,
    qv_wp_prop_variable_expression = 66,
    qv_wp_prop_variable_severity = 67,
    qv_wp_prop_variable_status = 68,
    qv_wp_prop_variable_vcd_type = 69,
    qv_wp_prop_instance_name = 70,
    qv_wp_prop_instance_full_hierarchical_name = 71,
    qv_wp_prop_instance_number_of_sub_instances = 72,
    qv_wp_prop_instance_number_of_variables = 73,
    qv_wp_prop_instance_hierarchical_level = 74,
    qv_wp_prop_instance_parent_instance_index = 75,
    qv_wp_prop_instance_component_curve_index = 76,
    qv_wp_prop_type_data_type = 77,
    qv_wp_prop_type_unit = 78,
    qv_wp_prop_type_number_of_sub_types = 79,
    qv_wp_prop_type_description = 80,
    qv_wp_prop_type_name = 81,
    qv_wp_prop_type_enumerated_value = 82,
    qv_wp_prop_parser_option_generate_sweep_variable = 83,
    qv_wp_prop_parser_option_convert_int_to_real = 84,
    qv_wp_prop_parser_option_generate_instance_hierarchy = 85,
    qv_wp_prop_parser_option_parse_referenced_files = 86,
    qv_wp_prop_parser_option_release_curve_after_iterator_release = 87,
    qv_wp_prop_parser_option_generate_expanded_curves = 88,
    qv_wp_prop_parser_option_generate_expanded_scalar_curves = 89,
    qv_wp_prop_parser_option_generate_expanded_logic_bus_curves = 90,
    qv_wp_prop_parser_option_create_instance_for_expanded_curves = 91,
    qv_wp_prop_parser_option_logic_level_0 = 92,
    qv_wp_prop_parser_option_logic_level_1 = 93,
    qv_wp_prop_parser_option_logic_level_X = 94,
    qv_wp_prop_parser_option_logic_level_Z = 95,
    qv_wp_prop_parser_option_logic_rise_fall_time = 96,
    qv_wp_prop_parser_option_enumerated_level = 97,
    qv_wp_prop_parser_option_98 = 98, /* no name: a further reader flag */
    qv_wp_prop_parser_option_export_start = 99,
    qv_wp_prop_parser_option_export_stop = 100,
    qv_wp_prop_parser_option_export_ascii_precision = 101,
    qv_wp_prop_parser_option_export_vcd_time_scale = 102,
    qv_wp_prop_parser_option_export_split_complex_curves = 103,
    qv_wp_prop_parser_option_export_creation_date = 104,
    qv_wp_prop_parser_option_export_matrix_variable_name = 105,
    qv_wp_prop_parser_option_export_column_vector_variable_name = 106,
    qv_wp_prop_parser_option_export_unit_vector_variable_name = 107,
    qv_wp_prop_parser_option_export_compress = 108,
    qv_wp_prop_parser_option_export_single_as_double = 109, /* no name: PWF exports */
    qv_wp_prop_plugin_name = 110,
    qv_wp_prop_plugin_handled_extension = 111,
    qv_wp_prop_plugin_version = 112,
    qv_wp_prop_plugin_exporter_name = 113,
    qv_wp_prop_plugin_exporter_option_complex_supported = 114,
    qv_wp_prop_plugin_exporter_option_strings_supported = 115,
    qv_wp_prop_plugin_exporter_option_integer_supported = 116,
    qv_wp_prop_plugin_exporter_option_logic_supported = 117,
    qv_wp_prop_plugin_exporter_option = 118 /* no name: a named exporter option (text) */
};

/* One property. The field order and the value widths are fixed; pointers have the
 * native size and alignment, so on a 64-bit build the record is 56 bytes:
 *   offset  0  id             int32   property code (_qv_wp_prop_enum_type)
 *   offset  8  name           pointer name of a named property, or null
 *   offset 16  data_type      int32   qv_wp_data_type telling which value is valid
 *   offset 24  string_value   pointer 0-terminated text (wchar_t text for type 3)
 *   offset 32  real_value     double  real value, or real part
 *   offset 40  imag_value     double  imaginary part
 *   offset 48  integer_value  int64   integer value
 * (On a 32-bit build: 0, 4, 8, 12, 16, 24, 32 and 40 bytes.) Pointers in a record
 * handed out by the program stay valid as long as the list of texts the caller passed
 * to the call that filled it; pointers in a record filled by a plug-in belong to the
 * plug-in and are copied at once. */
typedef struct _qv_wp_prop_type
{
    int32_t id;
    const char* name;
    int32_t data_type;
    const char* string_value;
    double real_value;
    double imag_value;
    int64_t integer_value;
} _qv_wp_prop_type;

/* One value of an exported row or of a value iterator. On a 64-bit build 48 bytes:
 *   offset  0  data_type       int32   qv_wp_data_type
 *   offset  8  string_value    pointer 0-terminated text
 *   offset 16  real_value      double
 *   offset 24  imag_value      double
 *   offset 32  integer_value   int64   (data type 13)
 *   offset 40  unsigned_value  uint64  (data type 14)
 * (On a 32-bit build: 0, 4, 8, 16, 24 and 32 bytes.) */
typedef struct _qv_wp_value_type
{
    int32_t data_type;
    const char* string_value;
    double real_value;
    double imag_value;
    int64_t integer_value;
    uint64_t unsigned_value;
} _qv_wp_value_type;

/* One property in the short form of the property accessors. The field order and the
 * value widths are fixed; pointers have the native size and alignment, so on a 64-bit
 * build the record is 48 bytes:
 *   offset  0  type_text      pointer kind text of the property (a generic one: its name)
 *   offset  8  data_type      int32   2, 5, 7, 8, 10, 12 or 13
 *   offset 16  text           pointer name of a named value, or the text value
 *   offset 24  real_value     double  real value, or real part
 *   offset 32  imag_value     double  imaginary part
 *   offset 40  integer_value  int32   integer value (low 32 bits)
 * The texts belong to the interface that filled the record. */
typedef struct qv_waveform_parser_property_type
{
    const char* type_text;
    int32_t data_type;
    const char* text;
    double real_value;
    double imag_value;
    int32_t integer_value;
} qv_waveform_parser_property_type;

/* Option ids of the interface's option setter (qv_waveform_parser_option_type); a
 * property record reaches id k with the property code 100000 + k and its real value. */
enum qv_waveform_parser_option_type
{
    qv_wp_option_single_precision = 77,
    qv_wp_option_pwf_double_as_single = 88,
    qv_wp_option_pwf_single_as_double = 89,
    qv_wp_option_reader_121 = 121,
    qv_wp_option_reader_125 = 125,
    qv_wp_option_reader_126 = 126,
    qv_wp_option_reload_companion_files = 137,
    qv_wp_option_parse_sweep_matrices = 577,
    qv_wp_option_pwf_section_pause = 1001,
    qv_wp_option_pwf_value_pause = 1002,
    qv_wp_option_fft_dimension = 100300,
    qv_wp_option_fft_sampling_frequency = 100301,
    qv_wp_option_fft_frequency_to_time = 100302,
    qv_wp_option_fft_normalize = 100303,
    qv_wp_option_fft_restrict_to_interval = 100304,
    qv_wp_option_fft_interval_start = 100305,
    qv_wp_option_fft_interval_end = 100306,
    qv_wp_option_convolution_sampling_frequency = 100307,
    qv_wp_option_convolution_periodic = 100308,
    qv_wp_option_pwf_double_as_single_2 = 100310,
    qv_wp_option_parse_sweep_matrices_2 = 100311,
    qv_wp_option_pwf_section_pause_2 = 100312,
    qv_wp_option_pwf_value_pause_2 = 100313
};

/* Property codes above 100000 that setOption takes with the integer value (not 0 = on),
 * whatever the record's data type; every other one is 100000 + an option id. */
#define QV_WP_PROP_OPTION_SINGLE_PRECISION 100309
#define QV_WP_PROP_OPTION_RELOAD_COMPANION_FILES 100314
#define QV_WP_PROP_OPTION_BASE 100000

/* The function table of a reader/writer plug-in (_qv_wp_plugin_functions_type): 29
 * entries of native pointer size, in this order (entry k at byte offset k times the size
 * of a pointer). Entry 0 is the interface version (an integer: the host writes 1 into an
 * empty table, a filled table carries 1); entry 1 is the plug-in's context, passed back
 * unchanged as the first argument of every function. Any function may be null: the host
 * then skips that step. Handles (file, section, iterator, output) are opaque pointers
 * made by the plug-in; integer results are 0 for success. Sizes are in bytes.
 *
 * For plug-in authors:
 * - Properties are asked for by index 0, 1, 2, ... into a cleared record; the plug-in
 *   ends an enumeration by leaving code 0 in the record. The host stops asking after
 *   100000 indices and reports the plug-in.
 * - parse_file (5) answers null for a file it does not take. A non-zero result of
 *   reload_file (6) means the producer has closed the file when the file property
 *   prop_file_closed (11) says so, and a failed reload otherwise.
 * - Values: get_variable_data_blocks (15) blocks hold whole values and stay the
 *   plug-in's; a parameterized curve gives as many x values as y values.
 *   get_next_variable_value (18) answers non-zero at the end; its x record is null.
 * - open_output (20) answers null when the output cannot be written (the export fails).
 * - Entry 25 has no use. */
typedef void (*qv_wp_get_plugin_property_function)(void* context, int index,
                                                   _qv_wp_prop_type* property);
typedef void (*qv_wp_release_function)(void* context);
typedef const char* (*qv_wp_get_error_message_function)(void* context);
typedef void* (*qv_wp_parser_parse_file_function)(void* context, const char* file_name);
typedef int (*qv_wp_parser_reload_file_function)(void* context, void* file);
typedef int (*qv_wp_parser_release_file_function)(void* context, void* file);
typedef int (*qv_wp_parser_release_all_files_function)(void* context);
typedef int (*qv_wp_parser_get_file_property_function)(void* context, void* file, int index,
                                                       _qv_wp_prop_type* property);
typedef void* (*qv_wp_get_section_handle_function)(void* context, void* file, int index);
typedef int (*qv_wp_get_section_property_function)(void* context, void* file, void* section,
                                                   int index, _qv_wp_prop_type* property);
typedef int (*qv_wp_set_section_property_function)(void* context, void* file, void* section,
                                                   const _qv_wp_prop_type* property);
typedef int (*qv_wp_get_variable_property_function)(void* context, void* file, void* section,
                                                    int variable, int index,
                                                    _qv_wp_prop_type* property);
typedef int (*qv_wp_copy_variable_data_function)(void* context, void* file, void* section,
                                                 int variable, int data_type, void* destination,
                                                 unsigned int size);
typedef int (*qv_wp_get_variable_data_blocks_function)(void* context, void* file, void* section,
                                                       int variable, int* data_type,
                                                       const void** x_block, unsigned int* x_size,
                                                       const void** y_block, unsigned int* y_size);
typedef void* (*qv_wp_open_variable_iterator_function)(void* context, void* file, void* section,
                                                       int variable);
typedef void (*qv_wp_release_variable_iterator_function)(void* context, void* file, void* section,
                                                         void* iterator);
typedef int (*qv_wp_get_next_variable_value_function)(void* context, void* file, void* section,
                                                      void* iterator, _qv_wp_value_type* x,
                                                      _qv_wp_value_type* y);
typedef int (*qv_wp_get_exporter_property_function)(void* context, const char* exporter, int index,
                                                    _qv_wp_prop_type* property);
typedef void* (*qv_wp_open_output_function)(void* context, const char* exporter, const char* path);
typedef void (*qv_wp_close_output_function)(void* context, void* output);
typedef int (*qv_wp_set_exporter_option_function)(void* context, void* output,
                                                  const _qv_wp_prop_type* property);
typedef int (*qv_wp_set_output_section_property_function)(void* context, void* output, int section,
                                                          const _qv_wp_prop_type* property);
typedef int (*qv_wp_set_output_variable_property_function)(void* context, void* output, int section,
                                                           int variable,
                                                           const _qv_wp_prop_type* property);
typedef int (*qv_wp_write_data_row_function)(void* context, void* output, int section,
                                             unsigned int count, const _qv_wp_value_type* values);
typedef int (*qv_wp_open_scope_function)(void* context, void* output, const char* name);
typedef int (*qv_wp_close_scope_function)(void* context, void* output);

typedef struct _qv_wp_plugin_functions_type
{
    intptr_t interface_version;                                               /*  0 */
    void* plugin_context;                                                     /*  1 */
    qv_wp_get_plugin_property_function get_plugin_property;                   /*  2 */
    qv_wp_release_function release;                                           /*  3 */
    qv_wp_get_error_message_function get_error_message;                       /*  4 */
    qv_wp_parser_parse_file_function parser_parse_file;                       /*  5 */
    qv_wp_parser_reload_file_function parser_reload_file;                     /*  6 */
    qv_wp_parser_release_file_function parser_release_file;                   /*  7 */
    qv_wp_parser_release_all_files_function parser_release_all_files;         /*  8 */
    qv_wp_parser_get_file_property_function parser_get_file_property;         /*  9 */
    qv_wp_get_section_handle_function get_section_handle;                     /* 10 */
    qv_wp_get_section_property_function get_section_property;                 /* 11 */
    qv_wp_set_section_property_function set_section_property;                 /* 12 */
    qv_wp_get_variable_property_function get_variable_property;               /* 13 */
    qv_wp_copy_variable_data_function copy_variable_data;                     /* 14 */
    qv_wp_get_variable_data_blocks_function get_variable_data_blocks;         /* 15 */
    qv_wp_open_variable_iterator_function open_variable_iterator;             /* 16 */
    qv_wp_release_variable_iterator_function release_variable_iterator;       /* 17 */
    qv_wp_get_next_variable_value_function get_next_variable_value;           /* 18 */
    qv_wp_get_exporter_property_function get_exporter_property;               /* 19 */
    qv_wp_open_output_function open_output;                                   /* 20 */
    qv_wp_close_output_function close_output;                                 /* 21 */
    qv_wp_set_exporter_option_function set_exporter_option;                   /* 22 */
    qv_wp_set_output_section_property_function set_output_section_property;   /* 23 */
    qv_wp_set_output_variable_property_function set_output_variable_property; /* 24 */
    void* unused_25;                                                          /* 25 */
    qv_wp_write_data_row_function write_data_row;                             /* 26 */
    qv_wp_open_scope_function open_scope;                                     /* 27 */
    qv_wp_close_scope_function close_scope;                                   /* 28 */
} _qv_wp_plugin_functions_type;

/* Number of entries of the plug-in function table. */
#define QV_WP_PLUGIN_FUNCTIONS_COUNT 29


/* The access table of the waveform data interface (_qv_wp_access_functions_type): 83
 * words of native pointer size (word k at byte offset k times the size of a pointer).
 * Word 0 is the handle passed back as the first argument of every entry (the interface
 * object, or a host's own handle when a host fills the table); every other word is an
 * entry or null. A caller tests a word for null before calling through it: a table
 * filled without the full flag, by another filler, or before an entry exists leaves
 * words null. Section arguments are section identifiers; a "variable" counts a
 * section's sweep variables first and then its curves, a "curve" the curves alone.
 * Integer results are qv_return_code values unless the word says otherwise. Texts and
 * arrays handed out belong to the interface and stay valid until the next call that
 * writes the same store. Entries run one at a time (they hold the data's lock); a logger
 * or interrupt call-back that calls an entry of the same interface gets 13
 * (thread_error) or the entry's empty answer. */
typedef void (*qv_wp_logger_callback_function)(void* user, int level, const char* text);
typedef int (*qv_wp_interrupt_callback_function)(void* user);

typedef int (*qv_fp_wp_logger_callback_function)(void* wp, void* user,
                                                 qv_wp_logger_callback_function function);
typedef int (*qv_fp_wp_text_function)(void* wp, const char* text);
typedef int (*qv_fp_wp_property_record_function)(void* wp, _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_const_property_record_function)(void* wp, const _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_index_property_function)(void* wp, int index, _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_no_argument_function)(void* wp);
typedef int (*qv_fp_wp_section_variable_function)(void* wp, int section, int variable);
typedef const char* (*qv_fp_wp_code_to_string_function)(void* wp, int code);
typedef int (*qv_fp_wp_string_to_code_function)(void* wp, const char* text);
typedef int (*qv_fp_wp_index_function)(void* wp, int index);
typedef int (*qv_fp_wp_section_function)(void* wp, int section);
typedef int (*qv_fp_wp_section_index_property_function)(void* wp, int section, int index,
                                                        _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_property_function)(void* wp, int section,
                                                  _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_const_property_function)(void* wp, int section,
                                                        const _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_variable_index_property_function)(void* wp, int section,
                                                                 int variable, int index,
                                                                 _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_variable_property_function)(void* wp, int section, int variable,
                                                           _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_curve_const_property_function)(void* wp, int section, int curve,
                                                              const _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_curve_function)(void* wp, int section, int curve);
typedef void* (*qv_fp_wp_iterator_define_function)(void* wp, int section, int variable);
typedef int (*qv_fp_wp_iterator_function)(void* wp, void* iterator);
typedef int (*qv_fp_wp_iterator_read_function)(void* wp, void* iterator, int* position,
                                               _qv_wp_value_type* x, _qv_wp_value_type* y);
typedef int (*qv_fp_wp_iterator_write_function)(void* wp, void* iterator, int* position,
                                                const _qv_wp_value_type* x,
                                                const _qv_wp_value_type* y);
typedef int (*qv_fp_wp_section_instance_index_property_function)(void* wp, int section,
                                                                 int instance, int index,
                                                                 _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_instance_property_function)(void* wp, int section, int instance,
                                                           _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_section_instance_position_function)(void* wp, int section, int instance,
                                                           int position);
typedef int (*qv_fp_wp_evaluate_function)(void* wp, int section, int variable,
                                          const _qv_wp_value_type* x, _qv_wp_value_type* y);
typedef int (*qv_fp_wp_type_index_property_function)(void* wp, int type, int index,
                                                     _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_type_property_function)(void* wp, int type, _qv_wp_prop_type* property);
typedef int (*qv_fp_wp_type_field_function)(void* wp, int type, int field);
typedef int (*qv_fp_wp_type_field_name_function)(void* wp, int type, const char* name);
typedef int (*qv_fp_wp_plugin_functions_function)(void* wp,
                                                  const _qv_wp_plugin_functions_type* table);

typedef struct _qv_wp_access_functions_type
{
    void* wp;                                                                /*  0 */
    void* unused_1;                                                          /*  1 */
    qv_fp_wp_logger_callback_function register_logger_callback;              /*  2 */
    qv_fp_wp_logger_callback_function unregister_logger_callback;            /*  3 */
    void* unused_4;                                                          /*  4 */
    void* unused_5;                                                          /*  5 */
    void* unused_6;                                                          /*  6 */
    qv_fp_wp_text_function read_file;                                        /*  7 */
    void* unused_8;                                                          /*  8 */
    qv_fp_wp_const_property_record_function set_option;                      /*  9 */
    void* unused_10;                                                         /* 10 */
    qv_fp_wp_index_property_function get_global_property;                    /* 11 */
    qv_fp_wp_property_record_function find_global_property;                  /* 12 */
    qv_fp_wp_no_argument_function release_all;                               /* 13 */
    qv_fp_wp_no_argument_function release_all_curves_and_iterators;          /* 14 */
    qv_fp_wp_section_variable_function release_curve;                        /* 15 */
    qv_fp_wp_code_to_string_function convert_return_code_to_string;          /* 16 */
    qv_fp_wp_code_to_string_function convert_data_type_to_string;            /* 17 */
    qv_fp_wp_code_to_string_function convert_unit_type_to_string;            /* 18 */
    qv_fp_wp_code_to_string_function convert_property_type_to_string;        /* 19 */
    qv_fp_wp_string_to_code_function convert_string_to_property_type;        /* 20 */
    qv_fp_wp_string_to_code_function convert_string_to_data_type;            /* 21 */
    void* unused_22;                                                         /* 22 */
    qv_fp_wp_no_argument_function get_number_of_sections;                    /* 23 */
    qv_fp_wp_index_function get_section_identifier;                          /* 24 */
    void* unused_25;                                                         /* 25 */
    qv_fp_wp_no_argument_function add_section;                               /* 26 */
    qv_fp_wp_section_index_property_function get_section_property;           /* 27 */
    qv_fp_wp_section_property_function find_section_property;                /* 28 */
    void* unused_29;                                                         /* 29 */
    void* unused_30;                                                         /* 30 */
    qv_fp_wp_section_const_property_function add_section_property;           /* 31 */
    qv_fp_wp_section_function clear_section_properties;                      /* 32 */
    void* unused_33_to_41[9];                                                /* 33 */
    qv_fp_wp_section_variable_index_property_function get_curve_property;    /* 42 */
    qv_fp_wp_section_variable_property_function find_curve_property;         /* 43 */
    void* unused_44;                                                         /* 44 */
    void* unused_45;                                                         /* 45 */
    qv_fp_wp_section_curve_const_property_function add_curve_property;       /* 46 */
    qv_fp_wp_section_curve_function clear_curve_properties;                  /* 47 */
    void* unused_48;                                                         /* 48 */
    void* unused_49;                                                         /* 49 */
    qv_fp_wp_section_function add_curve;                                     /* 50 */
    qv_fp_wp_section_function clear_curves;                                  /* 51 */
    qv_fp_wp_section_curve_function clear_curve_values;                      /* 52 */
    qv_fp_wp_iterator_define_function curve_value_iterator_define;           /* 53 */
    qv_fp_wp_iterator_function curve_value_iterator_go_to_beginning;         /* 54 */
    qv_fp_wp_iterator_function curve_value_iterator_go_to_end;               /* 55 */
    qv_fp_wp_iterator_function curve_value_iterator_release;                 /* 56 */
    qv_fp_wp_iterator_read_function curve_value_iterator_read_next;          /* 57 */
    qv_fp_wp_iterator_write_function curve_value_iterator_write_next;        /* 58 */
    void* unused_59_to_63[5];                                                /* 59 */
    qv_fp_wp_section_instance_index_property_function get_instance_property; /* 64 */
    qv_fp_wp_section_instance_property_function find_instance_property;      /* 65 */
    qv_fp_wp_section_instance_position_function get_sub_instance_index;      /* 66 */
    qv_fp_wp_section_instance_position_function get_instance_curve_index;    /* 67 */
    qv_fp_wp_evaluate_function evaluate_curve_value;                         /* 68 */
    qv_fp_wp_type_index_property_function get_type_property;                 /* 69 */
    qv_fp_wp_type_property_function find_type_property;                      /* 70 */
    qv_fp_wp_type_field_function get_sub_type_index;                         /* 71 */
    qv_fp_wp_type_field_name_function find_type_struct_field_position;       /* 72 */
    qv_fp_wp_plugin_functions_function register_plugin_functions;            /* 73 */
    qv_fp_wp_plugin_functions_function unregister_plugin_functions;          /* 74 */
    void* unused_75_to_80[6];                                                /* 75 */
    void* reserved_81;                                                       /* 81 */
    void* reserved_82;                                                       /* 82 */
} _qv_wp_access_functions_type;

/* Number of words of the access table. */
#define QV_WP_ACCESS_FUNCTIONS_COUNT 83

#ifdef __cplusplus
#define QV_WP_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define QV_WP_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#if UINTPTR_MAX > 0xffffffffu
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_prop_type, name) == 8, "property record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_prop_type, data_type) == 16, "property record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_prop_type, string_value) == 24, "property record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_prop_type, real_value) == 32, "property record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_prop_type, imag_value) == 40, "property record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_prop_type, integer_value) == 48, "property record layout");
QV_WP_STATIC_ASSERT(sizeof(_qv_wp_prop_type) == 56, "property record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_value_type, string_value) == 8, "value record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_value_type, real_value) == 16, "value record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_value_type, imag_value) == 24, "value record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_value_type, integer_value) == 32, "value record layout");
QV_WP_STATIC_ASSERT(offsetof(_qv_wp_value_type, unsigned_value) == 40, "value record layout");
QV_WP_STATIC_ASSERT(sizeof(_qv_wp_value_type) == 48, "value record layout");
QV_WP_STATIC_ASSERT(offsetof(qv_waveform_parser_property_type, data_type) == 8,
                    "short property record layout");
QV_WP_STATIC_ASSERT(offsetof(qv_waveform_parser_property_type, text) == 16,
                    "short property record layout");
QV_WP_STATIC_ASSERT(offsetof(qv_waveform_parser_property_type, real_value) == 24,
                    "short property record layout");
QV_WP_STATIC_ASSERT(offsetof(qv_waveform_parser_property_type, imag_value) == 32,
                    "short property record layout");
QV_WP_STATIC_ASSERT(offsetof(qv_waveform_parser_property_type, integer_value) == 40,
                    "short property record layout");
QV_WP_STATIC_ASSERT(sizeof(qv_waveform_parser_property_type) == 48, "short property record layout");
QV_WP_STATIC_ASSERT(sizeof(_qv_wp_access_functions_type) == 664, "access table layout");
#endif

QV_WP_STATIC_ASSERT(sizeof(_qv_wp_plugin_functions_type) ==
                        QV_WP_PLUGIN_FUNCTIONS_COUNT * sizeof(void*),
                    "plug-in function table layout");
#define QV_WP_TABLE_ENTRY_AT(entry, k)                                                             \
    QV_WP_STATIC_ASSERT(offsetof(_qv_wp_plugin_functions_type, entry) == (k) * sizeof(void*),      \
                        "plug-in function table layout")
QV_WP_TABLE_ENTRY_AT(interface_version, 0);
QV_WP_TABLE_ENTRY_AT(plugin_context, 1);
QV_WP_TABLE_ENTRY_AT(get_plugin_property, 2);
QV_WP_TABLE_ENTRY_AT(release, 3);
QV_WP_TABLE_ENTRY_AT(get_error_message, 4);
QV_WP_TABLE_ENTRY_AT(parser_parse_file, 5);
QV_WP_TABLE_ENTRY_AT(parser_reload_file, 6);
QV_WP_TABLE_ENTRY_AT(parser_release_file, 7);
QV_WP_TABLE_ENTRY_AT(parser_release_all_files, 8);
QV_WP_TABLE_ENTRY_AT(parser_get_file_property, 9);
QV_WP_TABLE_ENTRY_AT(get_section_handle, 10);
QV_WP_TABLE_ENTRY_AT(get_section_property, 11);
QV_WP_TABLE_ENTRY_AT(set_section_property, 12);
QV_WP_TABLE_ENTRY_AT(get_variable_property, 13);
QV_WP_TABLE_ENTRY_AT(copy_variable_data, 14);
QV_WP_TABLE_ENTRY_AT(get_variable_data_blocks, 15);
QV_WP_TABLE_ENTRY_AT(open_variable_iterator, 16);
QV_WP_TABLE_ENTRY_AT(release_variable_iterator, 17);
QV_WP_TABLE_ENTRY_AT(get_next_variable_value, 18);
QV_WP_TABLE_ENTRY_AT(get_exporter_property, 19);
QV_WP_TABLE_ENTRY_AT(open_output, 20);
QV_WP_TABLE_ENTRY_AT(close_output, 21);
QV_WP_TABLE_ENTRY_AT(set_exporter_option, 22);
QV_WP_TABLE_ENTRY_AT(set_output_section_property, 23);
QV_WP_TABLE_ENTRY_AT(set_output_variable_property, 24);
QV_WP_TABLE_ENTRY_AT(unused_25, 25);
QV_WP_TABLE_ENTRY_AT(write_data_row, 26);
QV_WP_TABLE_ENTRY_AT(open_scope, 27);
QV_WP_TABLE_ENTRY_AT(close_scope, 28);
#undef QV_WP_TABLE_ENTRY_AT

#define QV_WP_ACCESS_WORD_AT(entry, k)                                                             \
    QV_WP_STATIC_ASSERT(offsetof(_qv_wp_access_functions_type, entry) == (k) * sizeof(void*),      \
                        "access table layout")
QV_WP_ACCESS_WORD_AT(wp, 0);
QV_WP_ACCESS_WORD_AT(unused_1, 1);
QV_WP_ACCESS_WORD_AT(register_logger_callback, 2);
QV_WP_ACCESS_WORD_AT(unregister_logger_callback, 3);
QV_WP_ACCESS_WORD_AT(unused_4, 4);
QV_WP_ACCESS_WORD_AT(unused_5, 5);
QV_WP_ACCESS_WORD_AT(unused_6, 6);
QV_WP_ACCESS_WORD_AT(read_file, 7);
QV_WP_ACCESS_WORD_AT(unused_8, 8);
QV_WP_ACCESS_WORD_AT(set_option, 9);
QV_WP_ACCESS_WORD_AT(unused_10, 10);
QV_WP_ACCESS_WORD_AT(get_global_property, 11);
QV_WP_ACCESS_WORD_AT(find_global_property, 12);
QV_WP_ACCESS_WORD_AT(release_all, 13);
QV_WP_ACCESS_WORD_AT(release_all_curves_and_iterators, 14);
QV_WP_ACCESS_WORD_AT(release_curve, 15);
QV_WP_ACCESS_WORD_AT(convert_return_code_to_string, 16);
QV_WP_ACCESS_WORD_AT(convert_data_type_to_string, 17);
QV_WP_ACCESS_WORD_AT(convert_unit_type_to_string, 18);
QV_WP_ACCESS_WORD_AT(convert_property_type_to_string, 19);
QV_WP_ACCESS_WORD_AT(convert_string_to_property_type, 20);
QV_WP_ACCESS_WORD_AT(convert_string_to_data_type, 21);
QV_WP_ACCESS_WORD_AT(unused_22, 22);
QV_WP_ACCESS_WORD_AT(get_number_of_sections, 23);
QV_WP_ACCESS_WORD_AT(get_section_identifier, 24);
QV_WP_ACCESS_WORD_AT(unused_25, 25);
QV_WP_ACCESS_WORD_AT(add_section, 26);
QV_WP_ACCESS_WORD_AT(get_section_property, 27);
QV_WP_ACCESS_WORD_AT(find_section_property, 28);
QV_WP_ACCESS_WORD_AT(unused_29, 29);
QV_WP_ACCESS_WORD_AT(unused_30, 30);
QV_WP_ACCESS_WORD_AT(add_section_property, 31);
QV_WP_ACCESS_WORD_AT(clear_section_properties, 32);
QV_WP_ACCESS_WORD_AT(unused_33_to_41, 33);
QV_WP_ACCESS_WORD_AT(get_curve_property, 42);
QV_WP_ACCESS_WORD_AT(find_curve_property, 43);
QV_WP_ACCESS_WORD_AT(unused_44, 44);
QV_WP_ACCESS_WORD_AT(unused_45, 45);
QV_WP_ACCESS_WORD_AT(add_curve_property, 46);
QV_WP_ACCESS_WORD_AT(clear_curve_properties, 47);
QV_WP_ACCESS_WORD_AT(unused_48, 48);
QV_WP_ACCESS_WORD_AT(unused_49, 49);
QV_WP_ACCESS_WORD_AT(add_curve, 50);
QV_WP_ACCESS_WORD_AT(clear_curves, 51);
QV_WP_ACCESS_WORD_AT(clear_curve_values, 52);
QV_WP_ACCESS_WORD_AT(curve_value_iterator_define, 53);
QV_WP_ACCESS_WORD_AT(curve_value_iterator_go_to_beginning, 54);
QV_WP_ACCESS_WORD_AT(curve_value_iterator_go_to_end, 55);
QV_WP_ACCESS_WORD_AT(curve_value_iterator_release, 56);
QV_WP_ACCESS_WORD_AT(curve_value_iterator_read_next, 57);
QV_WP_ACCESS_WORD_AT(curve_value_iterator_write_next, 58);
QV_WP_ACCESS_WORD_AT(unused_59_to_63, 59);
QV_WP_ACCESS_WORD_AT(get_instance_property, 64);
QV_WP_ACCESS_WORD_AT(find_instance_property, 65);
QV_WP_ACCESS_WORD_AT(get_sub_instance_index, 66);
QV_WP_ACCESS_WORD_AT(get_instance_curve_index, 67);
QV_WP_ACCESS_WORD_AT(evaluate_curve_value, 68);
QV_WP_ACCESS_WORD_AT(get_type_property, 69);
QV_WP_ACCESS_WORD_AT(find_type_property, 70);
QV_WP_ACCESS_WORD_AT(get_sub_type_index, 71);
QV_WP_ACCESS_WORD_AT(find_type_struct_field_position, 72);
QV_WP_ACCESS_WORD_AT(register_plugin_functions, 73);
QV_WP_ACCESS_WORD_AT(unregister_plugin_functions, 74);
QV_WP_ACCESS_WORD_AT(unused_75_to_80, 75);
QV_WP_ACCESS_WORD_AT(reserved_81, 81);
QV_WP_ACCESS_WORD_AT(reserved_82, 82);
#undef QV_WP_ACCESS_WORD_AT
QV_WP_STATIC_ASSERT(sizeof(_qv_wp_access_functions_type) ==
                        QV_WP_ACCESS_FUNCTIONS_COUNT * sizeof(void*),
                    "access table layout");

#undef QV_WP_STATIC_ASSERT

#endif /* QV_WP_INTERFACE_TYPES_H */
