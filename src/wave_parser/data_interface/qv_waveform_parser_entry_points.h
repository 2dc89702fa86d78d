/* The qv_fp_wp_ entry points of the waveform data function interface, as the access table
 * (_qv_wp_access_functions_type) holds them. Each takes the interface object (word 0 of
 * the table) first; a null object gives the entry's empty answer at once. Otherwise the
 * entry holds the data's lock for the whole call; a call from inside a logger or
 * interrupt call-back of the same interface gets 13 (thread_error), or the entry's empty
 * answer where it returns no code. Plain C linkage, callable across library bounds. */
#ifndef QV_WAVEFORM_PARSER_ENTRY_POINTS_H
#define QV_WAVEFORM_PARSER_ENTRY_POINTS_H

#include "wave_parser/curves/types/qv_wp_interface_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Logger call-backs, options (word 2, 3, 9): null object 12, 12, 1. */
int qv_fp_wp_register_logger_callback(void* wp, void* user,
                                      qv_wp_logger_callback_function function);
int qv_fp_wp_unregister_logger_callback(void* wp, void* user,
                                        qv_wp_logger_callback_function function);
int qv_fp_wp_set_option(void* wp, const _qv_wp_prop_type* property);

/* Files (words 7, 13, 14; full table): null object 1. A read answers 0 (also when read
 * partly or already open), 14 when interrupted, else 1; a null path reads as "". */
int qv_fp_wp_read_file(void* wp, const char* path);
int qv_fp_wp_release_all(void* wp);
int qv_fp_wp_release_all_curves_and_iterators(void* wp);

/* Global properties (words 11, 12): null object 1. */
int qv_fp_wp_get_global_property(void* wp, int index, _qv_wp_prop_type* property);
int qv_fp_wp_find_global_property(void* wp, _qv_wp_prop_type* property);

/* Sections made by the caller and section properties (words 26 to 28, 31, 32): null
 * object 0 for the add, else 12. */
int qv_fp_wp_add_section(void* wp);
int qv_fp_wp_get_section_property(void* wp, int section, int index, _qv_wp_prop_type* property);
int qv_fp_wp_find_section_property(void* wp, int section, _qv_wp_prop_type* property);
int qv_fp_wp_add_section_property(void* wp, int section, const _qv_wp_prop_type* property);
int qv_fp_wp_clear_section_properties(void* wp, int section);

/* Curve properties by variable index (words 42, 43) and curves of sections made by the
 * caller by curve index (46, 47, 50 to 52): null object 0 for the add, else 12. */
int qv_fp_wp_get_curve_property(void* wp, int section, int variable, int index,
                                _qv_wp_prop_type* property);
int qv_fp_wp_find_curve_property(void* wp, int section, int variable, _qv_wp_prop_type* property);
int qv_fp_wp_add_curve_property(void* wp, int section, int curve, const _qv_wp_prop_type* property);
int qv_fp_wp_clear_curve_properties(void* wp, int section, int curve);
int qv_fp_wp_add_curve(void* wp, int section);
int qv_fp_wp_clear_curves(void* wp, int section);
int qv_fp_wp_clear_curve_values(void* wp, int section, int curve);

/* Instance properties (words 64, 65): null object 12. */
int qv_fp_wp_get_instance_property(void* wp, int section, int instance, int index,
                                   _qv_wp_prop_type* property);
int qv_fp_wp_find_instance_property(void* wp, int section, int instance,
                                    _qv_wp_prop_type* property);

/* Data types (words 69 to 72): null object 1 for the records, -1 for the fields. */
int qv_fp_wp_get_type_property(void* wp, int type, int index, _qv_wp_prop_type* property);
int qv_fp_wp_find_type_property(void* wp, int type, _qv_wp_prop_type* property);
int qv_fp_wp_get_sub_type_index(void* wp, int type, int field);
int qv_fp_wp_find_type_struct_field_position(void* wp, int type, const char* name);

/* Releases the values of one variable (word 15): null object 1. */
int qv_fp_wp_release_curve(void* wp, int section, int variable);

/* Names of codes (words 16 to 19): null object null; text kept until the next name of
 * the same kind. Codes of names (words 20, 21): null object 0. */
const char* qv_fp_wp_convert_return_code_to_string(void* wp, int code);
const char* qv_fp_wp_convert_data_type_to_string(void* wp, int code);
const char* qv_fp_wp_convert_unit_type_to_string(void* wp, int code);
const char* qv_fp_wp_convert_property_type_to_string(void* wp, int code);
int qv_fp_wp_convert_string_to_property_type(void* wp, const char* text);
int qv_fp_wp_convert_string_to_data_type(void* wp, const char* text);

/* Sections (words 23, 24): null object 0. */
int qv_fp_wp_get_number_of_sections(void* wp);
int qv_fp_wp_get_section_identifier(void* wp, int index);

/* Value iterators (words 53 to 58). The handle is an opaque value of the interface; a
 * handle that names no live iterator gives 1. Null object: null for the define, else 12. */
void* qv_fp_wp_curve_value_iterator_define(void* wp, int section, int variable);
int qv_fp_wp_curve_value_iterator_go_to_beginning(void* wp, void* iterator);
int qv_fp_wp_curve_value_iterator_go_to_end(void* wp, void* iterator);
int qv_fp_wp_curve_value_iterator_release(void* wp, void* iterator);
int qv_fp_wp_curve_value_iterator_read_next(void* wp, void* iterator, int* position,
                                            _qv_wp_value_type* x, _qv_wp_value_type* y);
int qv_fp_wp_curve_value_iterator_write_next(void* wp, void* iterator, int* position,
                                             const _qv_wp_value_type* x,
                                             const _qv_wp_value_type* y);

/* The value of a curve at x (word 68): null object 12. */
int qv_fp_wp_evaluate_curve_value(void* wp, int section, int variable, const _qv_wp_value_type* x,
                                  _qv_wp_value_type* y);

/* Instances (words 66, 67): null object -1. */
int qv_fp_wp_get_sub_instance_index(void* wp, int section, int instance, int child);
int qv_fp_wp_get_instance_curve_index(void* wp, int section, int instance, int position);

/* Reader/writer plug-ins (words 73, 74): null object 12. */
int qv_fp_wp_register_plugin_functions(void* wp, const _qv_wp_plugin_functions_type* table);
int qv_fp_wp_unregister_plugin_functions(void* wp, const _qv_wp_plugin_functions_type* table);

#ifdef __cplusplus
}
#endif

#endif /* QV_WAVEFORM_PARSER_ENTRY_POINTS_H */
