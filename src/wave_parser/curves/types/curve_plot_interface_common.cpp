// Name tables of the waveform data interface codes and the conversions between the
// curve model and the interface records.
#include "wave_parser/curves/types/curve_plot_interface_common.h"

#include <cmath>
#include <iterator>

#include "base/text/qv_string.h"

namespace qv3
{

using namespace curvePlotProperties;

namespace
{

const char* const propertyNames[] = {
    "prop_invalid",                                             // 0
    "prop_string",                                              // 1
    "prop_integer",                                             // 2
    "prop_double",                                              // 3
    "prop_complex",                                             // 4
    "prop_file_name",                                           // 5
    "prop_file_type",                                           // 6
    "prop_file_variant",                                        // 7
    "prop_file_data_base_access",                               // 8
    "prop_file_number_of_sections",                             // 9
    "prop_file_changed",                                        // 10
    "",                                                         // 11
    "prop_temperature",                                         // 12
    "prop_global_export_file_name",                             // 13
    "prop_global_number_of_types",                              // 14
    "prop_global_log_file_name",                                // 15
    "prop_global_release_date",                                 // 16
    "prop_global_release_version",                              // 17
    "",                                                         // 18
    "",                                                         // 19
    "",                                                         // 20
    "",                                                         // 21
    "",                                                         // 22
    "prop_section_name",                                        // 23
    "prop_section_analysis_type",                               // 24
    "prop_section_run_index",                                   // 25
    "prop_section_string_run_parameter",                        // 26
    "prop_section_integer_run_parameter",                       // 27
    "prop_section_double_run_parameter",                        // 28
    "prop_section_complex_run_parameter",                       // 29
    "prop_section_x_start",                                     // 30
    "prop_section_x_step",                                      // 31
    "prop_section_x_stop",                                      // 32
    "prop_section_x_axis_unit",                                 // 33
    "prop_section_number_of_sweep_variables",                   // 34
    "prop_section_total_number_of_variables",                   // 35
    "prop_section_changed",                                     // 36
    "prop_section_alter_index",                                 // 37
    "prop_section_identifier",                                  // 38
    "prop_section_number_of_instances",                         // 39
    "prop_section_flag_used_for_link",                          // 40
    "prop_section_parent_section_id",                           // 41
    "prop_variable_name",                                       // 42
    "prop_variable_x_axis_unit",                                // 43
    "prop_variable_y_axis_unit",                                // 44
    "prop_variable_sweep_variable",                             // 45
    "prop_variable_data_type",                                  // 46
    "prop_variable_number_of_values",                           // 47
    "prop_variable_changed",                                    // 48
    "prop_variable_string_data_size",                           // 49
    "prop_variable_scale",                                      // 50
    "prop_variable_plot_color",                                 // 51
    "prop_variable_plot_line_style",                            // 52
    "prop_variable_plot_symbol",                                // 53
    "prop_variable_min_x_value",                                // 54
    "prop_variable_max_x_value",                                // 55
    "prop_variable_real_min_y_value",                           // 56
    "prop_variable_real_max_y_value",                           // 57
    "prop_variable_imag_min_y_value",                           // 58
    "prop_variable_imag_max_y_value",                           // 59
    "prop_variable_x_axis_type_index",                          // 60
    "prop_variable_y_axis_type_index",                          // 61
    "prop_variable_model",                                      // 62
    "prop_variable_region",                                     // 63
    "prop_variable_assert",                                     // 64
    "prop_variable_instance",                                   // 65
    "prop_variable_expression",                                 // 66
    "prop_variable_severity",                                   // 67
    "prop_variable_status",                                     // 68
    "prop_variable_vcd_type",                                   // 69
    "prop_instance_name",                                       // 70
    "prop_instance_full_hierarchical_name",                     // 71
    "prop_instance_number_of_sub_instances",                    // 72
    "prop_instance_number_of_variables",                        // 73
    "prop_instance_hierarchical_level",                         // 74
    "prop_instance_parent_instance_index",                      // 75
    "prop_instance_component_curve_index",                      // 76
    "prop_type_data_type",                                      // 77
    "prop_type_unit",                                           // 78
    "prop_type_number_of_sub_types",                            // 79
    "prop_type_description",                                    // 80
    "prop_type_name",                                           // 81
    "prop_type_enumerated_value",                               // 82
    "prop_parser_option_generate_sweep_variable",               // 83
    "prop_parser_option_convert_int_to_real",                   // 84
    "prop_parser_option_generate_instance_hierarchy",           // 85
    "prop_parser_option_parse_referenced_files",                // 86
    "prop_parser_option_release_curve_after_iterator_release",  // 87
    "prop_parser_option_generate_expanded_curves",              // 88
    "prop_parser_option_generate_expanded_scalar_curves",       // 89
    "prop_parser_option_generate_expanded_logic_bus_curves",    // 90
    "prop_parser_option_create_instance_for_expanded_curves",   // 91
    "prop_parser_option_logic_level_0",                         // 92
    "prop_parser_option_logic_level_1",                         // 93
    "prop_parser_option_logic_level_X",                         // 94
    "prop_parser_option_logic_level_Z",                         // 95
    "prop_parser_option_logic_rise_fall_time",                  // 96
    "prop_parser_option_enumerated_level",                      // 97
    "",                                                         // 98
    "prop_parser_option_export_start",                          // 99
    "prop_parser_option_export_stop",                           // 100
    "prop_parser_option_export_ascii_precision",                // 101
    "prop_parser_option_export_vcd_time_scale",                 // 102
    "prop_parser_option_export_split_complex_curves",           // 103
    "prop_parser_option_export_creation_date",                  // 104
    "prop_parser_option_export_matrix_variable_name",           // 105
    "prop_parser_option_export_column_vector_variable_name",    // 106
    "prop_parser_option_export_unit_vector_variable_name",      // 107
    "prop_parser_option_export_compress",                       // 108
    "",                                                         // 109
    "prop_plugin_name",                                         // 110
    "prop_plugin_handled_extension",                            // 111
    "prop_plugin_version",                                      // 112
    "prop_plugin_exporter_name",                                // 113
    "prop_plugin_exporter_option_complex_supported",            // 114
    "prop_plugin_exporter_option_strings_supported",            // 115
    "prop_plugin_exporter_option_integer_supported",            // 116
    "prop_plugin_exporter_option_logic_supported",              // 117
    "",                                                         // 118
};

const char* const dataTypeNames[] = {
    "data_error",
    "data_empty",
    "data_string",
    "",  // 3: wide-character text
    "data_constant_size_string",
    "data_string_double",
    "",  // 6: wide-character text with a real
    "data_string_double_complex",
    "data_string_int",
    "data_float",
    "data_double",
    "data_float_complex",
    "data_double_complex",
    "data_int",
    "",  // 14: unsigned 64-bit integer
    "data_float_parameterized_float",
    "data_double_parameterized_double",
    "data_float_parameterized_float_complex",
    "data_double_parameterized_double_complex",
    "data_double_parameterized_string",
    "data_double_parameterized_uint8_enum",
    "data_double_parameterized_int8",
    "data_double_parameterized_int32",
    "",  // 23: real x with unsigned 8-bit y
    "data_double_parameterized_uint32",
    "data_uint64_sparse_logic_vector",
    "data_scalar_struct",
    "data_vector_struct",
    "data_scalar_string",
    "data_scalar_double",
    "data_scalar_double_complex",
    "data_scalar_float",
    "data_scalar_float_complex",
};

const char* const unitNames[] = {
    "",       "",           "seconds",           "hours", "hertz", "volt",
    "ampere", "time_stamp", "degree_centigrade", "watt"};

const char* const returnCodeNames[] = {"ok",
                                       "error",
                                       "file_not_found",
                                       "parse_failed",
                                       "",
                                       "bad_parser_index",
                                       "bad_name",
                                       "bad_selection",
                                       "bad_index",
                                       "bad_function_arguments",
                                       "timeout",
                                       "queued",
                                       "bad_pointer",
                                       "thread_error",
                                       "interrupted"};

template <std::size_t N>
std::string lookUp(const char* const (&table)[N], long long code)
{
    return code >= 0 && code < static_cast<long long>(N) ? table[code] : "";
}

// Appends a copy of text to the caller's list and answers the copy's characters.
const char* keep(std::list<std::string>& texts, const std::string& text)
{
    texts.push_back(text);
    return texts.back().c_str();
}

// Text of a record of value type 2 (narrow) or 3 (wide characters); "" otherwise.
std::string recordText(const _qv_wp_prop_type& record)
{
    if (record.string_value == nullptr)
        return std::string();
    if (record.data_type == qv_wp_data_wide_string)
        return cQvString(reinterpret_cast<const wchar_t*>(record.string_value));
    if (record.data_type == qv_wp_data_string)
        return record.string_value;
    return std::string();
}

}  // namespace

std::string cCurvePlotInterfaceCommon::getPropertyName(_qv_wp_prop_enum_type code)
{
    return lookUp(propertyNames, code);
}

std::string cCurvePlotInterfaceCommon::getDataTypeName(qv_wp_data_type code)
{
    return lookUp(dataTypeNames, code);
}

std::string cCurvePlotInterfaceCommon::getUnitName(qv_wp_unit_type code)
{
    return lookUp(unitNames, code);
}

std::string cCurvePlotInterfaceCommon::getReturnCodeName(qv_return_code code)
{
    return lookUp(returnCodeNames, code);
}

std::string cCurvePlotInterfaceCommon::getCompletePropertyDescription(_qv_wp_prop_enum_type code)
{
    const std::string stringName = getDataTypeName(qv_wp_data_string);
    const std::string intName = getDataTypeName(qv_wp_data_int);
    const std::string doubleName = getDataTypeName(qv_wp_data_double);
    std::string type;
    switch (code) {
    case 1:
    case 5:
    case 23:
    case 24:
    case 26:
    case 42:
    case 51:
    case 52:
    case 53:
    case 110:
    case 111:
        type = " " + stringName;
        break;
    case 2:
    case 8:
    case 10:
    case 27:
    case 36:
    case 45:
    case 48:
        type = " " + intName;
        break;
    case 3:
    case 28:
    case 50:
        type = " " + doubleName;
        break;
    case 4:
    case 29:
        type = " " + getDataTypeName(qv_wp_data_double_complex);
        break;
    case 9:
    case 25:
    case 34:
    case 35:
    case 47:
        type = " " + intName + " >= 0";
        break;
    case 30:
    case 31:
    case 32:
        type = " " + doubleName + " or " + intName;
        break;
    case 33:
    case 43:
    case 44:
        type = " " + stringName + " or " + intName + " > " + std::to_string(1) + " and < " +
               std::to_string(10);
        break;
    case 46:
        type = " " + intName + " > 0 and < " + std::to_string(33);
        break;
    default:
        return "property " + getPropertyName(code);
    }
    return "property " + getPropertyName(code) + " of type " + type;
}

qv_wp_unit_type cCurvePlotInterfaceCommon::convertUnit(dataUnit unit)
{
    switch (unit) {
    case curvePlotDataType::unit_second:
        return qv_wp_unit_seconds;
    case curvePlotDataType::unit_hour:
        return qv_wp_unit_hours;
    case curvePlotDataType::unit_herz:
        return qv_wp_unit_hertz;
    case curvePlotDataType::unit_volt:
        return qv_wp_unit_volt;
    case curvePlotDataType::unit_ampere:
        return qv_wp_unit_ampere;
    case curvePlotDataType::unit_date:
        return qv_wp_unit_time_stamp;
    case curvePlotDataType::unit_centigrade:
        return qv_wp_unit_degree_centigrade;
    case curvePlotDataType::unit_watt:
        return qv_wp_unit_watt;
    default:
        return qv_wp_unit_text;
    }
}

qv_wp_data_type cCurvePlotInterfaceCommon::convertToQvDataType(data_type code)
{
    switch (code) {
    case data_empty:
        return qv_wp_data_empty;
    case data_string:
    case data_uint32_string:
    case data_constant_size_string:
    case data_uint32_string_sweep_matrix:
    case data_constant_size_string_sweep_matrix:
    case data_string_vector:
    case data_interleaved_sparse_discrete:
    case data_discrete:
        return qv_wp_data_string;
    case data_float:
    case data_float_sweep_matrix:
        return qv_wp_data_float;
    case data_double:
    case data_double_sweep_matrix:
        return qv_wp_data_double;
    case data_float_complex:
    case data_float_complex_sweep_matrix:
        return qv_wp_data_float_complex;
    case data_double_complex:
    case data_double_complex_sweep_matrix:
        return qv_wp_data_double_complex;
    case data_parameterized_float:
        return qv_wp_data_float_parameterized_float;
    case data_parameterized_double:
        return qv_wp_data_double_parameterized_double;
    case data_parameterized_float_complex:
        return qv_wp_data_float_parameterized_float_complex;
    case data_parameterized_double_complex:
        return qv_wp_data_double_parameterized_double_complex;
    case data_double_parameterized_int32:
        return qv_wp_data_double_parameterized_int32;
    case data_double_parameterized_uint8:
        return qv_wp_data_double_parameterized_uint8;
    case data_double_parameterized_uint32:
        return qv_wp_data_double_parameterized_uint32;
    case data_parameterized_discrete:
        return qv_wp_data_double_parameterized_uint8_enum;
    case data_parameterized_logic:
    case data_sparse_logic:
    case data_sparse_logic_vector:
    case data_double_parameterized_logic:
    case data_double_parameterized_logic_vector:
    case data_interleaved_sparse_logic:
    case data_interleaved_sparse_logic_vector:
        return qv_wp_data_uint64_sparse_logic_vector;
    case data_struct_scalar:
    case data_struct_scalar_double:
    case data_struct_scalar_float:
    case data_struct_scalar_double_complex:
    case data_struct_scalar_float_complex:
        return qv_wp_data_scalar_struct;
    case data_struct_vector:
    case data_struct_vector_double:
    case data_struct_vector_float:
    case data_struct_vector_double_complex:
    case data_struct_vector_float_complex:
        return qv_wp_data_vector_struct;
    case data_scalar_string:
        return qv_wp_data_scalar_string;
    case data_scalar_double:
        return qv_wp_data_scalar_double;
    case data_scalar_double_complex:
        return qv_wp_data_scalar_double_complex;
    case data_scalar_float:
        return qv_wp_data_scalar_float;
    case data_scalar_float_complex:
        return qv_wp_data_scalar_float_complex;
    default:
        break;
    }
    if ((code >= data_char && code <= data_uint_128) ||
        (code >= data_scalar_int_64 && code <= data_scalar_int_8))
        return qv_wp_data_int;
    return qv_wp_data_error;
}

qv_wp_data_type cCurvePlotInterfaceCommon::convertDataType(data_type code)
{
    if (code == data_double)
        return qv_wp_data_double;
    if (code == data_parameterized_double)
        return qv_wp_data_double_parameterized_double;
    return qv_wp_data_error;
}

void cCurvePlotInterfaceCommon::convertDataType(qv_wp_data_type code, data_type& xType,
                                                data_type& yType)
{
    xType = data_double;
    yType = data_double;
    switch (code) {
    case qv_wp_data_constant_size_string:
        yType = data_constant_size_string;
        break;
    case qv_wp_data_float:
        yType = data_float;
        break;
    case qv_wp_data_double:
        yType = data_double;
        break;
    case qv_wp_data_float_complex:
        yType = data_float_complex;
        break;
    case qv_wp_data_double_complex:
        yType = data_double_complex;
        break;
    case qv_wp_data_float_parameterized_float:
        xType = data_float;
        yType = data_parameterized_float;
        break;
    case qv_wp_data_double_parameterized_double:
        yType = data_parameterized_double;
        break;
    case qv_wp_data_float_parameterized_float_complex:
        xType = data_float;
        yType = data_parameterized_float_complex;
        break;
    case qv_wp_data_double_parameterized_double_complex:
        yType = data_parameterized_double_complex;
        break;
    case qv_wp_data_double_parameterized_uint8_enum:
        yType = data_parameterized_discrete;
        break;
    case qv_wp_data_uint64_sparse_logic_vector:
        yType = data_interleaved_sparse_logic_vector;
        break;
    default:
        break;
    }
}

void cCurvePlotInterfaceCommon::clearValue(_qv_wp_value_type* value)
{
    if (value == nullptr)
        return;
    value->data_type = qv_wp_data_error;
    value->string_value = nullptr;
    value->real_value = 0.0;
    value->imag_value = 0.0;
    value->integer_value = 0;
}

void cCurvePlotInterfaceCommon::clearProperty(_qv_wp_prop_type* record)
{
    if (record == nullptr)
        return;
    record->id = qv_wp_prop_invalid;
    record->name = nullptr;
    record->data_type = qv_wp_data_error;
    record->string_value = nullptr;
    record->real_value = 0.0;
    record->imag_value = 0.0;
    record->integer_value = 0;
}

void cCurvePlotInterfaceCommon::convertPropertyValues(const cProperty& property,
                                                      _qv_wp_prop_type& record,
                                                      std::list<std::string>& texts)
{
    if (!property.mText.empty()) {
        record.id = qv_wp_prop_string;
        record.data_type = qv_wp_data_string;
        record.string_value = keep(texts, property.mText);
    } else if (property.isInteger()) {
        record.id = qv_wp_prop_integer;
        record.data_type = qv_wp_data_int;
        record.integer_value = property.mInteger;
    } else if (!std::isnan(property.mImag)) {
        record.id = qv_wp_prop_complex;
        record.data_type = qv_wp_data_double_complex;
        record.real_value = property.mReal;
        record.imag_value = property.mImag;
    } else if (!std::isnan(property.mReal)) {
        record.id = qv_wp_prop_double;
        record.data_type = qv_wp_data_double;
        record.real_value = property.mReal;
    } else {
        record.id = qv_wp_prop_string;
        record.data_type = qv_wp_data_string;
        record.string_value = keep(texts, property.mText);
    }
}

void cCurvePlotInterfaceCommon::convertProperty(const cProperty& property, _qv_wp_prop_type& record,
                                                std::list<std::string>& texts)
{
    // The value as a record, then the property code of the kind.
    const auto convertAs = [&](std::int32_t code) {
        convertPropertyValues(property, record, texts);
        record.id = code;
    };
    const auto textAs = [&](std::int32_t code, const std::string& text) {
        record.id = code;
        record.data_type = qv_wp_data_string;
        record.string_value = keep(texts, text);
    };
    switch (property.mType) {
    case property_user_defined:
        record.name = keep(texts, property.mName);
        convertPropertyValues(property, record, texts);
        break;
    case property_run_parameter:
        record.name = keep(texts, property.mName);
        convertPropertyValues(property, record, texts);
        // Generic codes 1 to 4 become the run-parameter codes 26 to 29.
        record.id += qv_wp_prop_section_string_run_parameter - qv_wp_prop_string;
        break;
    case property_temperature:
        convertAs(qv_wp_prop_temperature);
        break;
    case property_file_name:
        textAs(qv_wp_prop_file_name, property.mText);
        break;
    case property_x_start:
        convertAs(qv_wp_prop_section_x_start);
        break;
    case property_x_stop:
        convertAs(qv_wp_prop_section_x_stop);
        break;
    case property_x_step:
        convertAs(qv_wp_prop_section_x_step);
        break;
    case property_x_name:
    case property_x_unit:
        convertPropertyValues(property, record, texts);
        break;
    case property_variable_type:
        textAs(qv_wp_prop_variable_vcd_type,
               cProperty::convertVcdVariableTypeToString(property.mInteger));
        break;
    case property_color:
        convertAs(qv_wp_prop_variable_plot_color);
        break;
    case property_line_style:
        convertAs(qv_wp_prop_variable_plot_line_style);
        break;
    case property_symbol:
        convertAs(qv_wp_prop_variable_plot_symbol);
        break;
    case property_model:
    case property_region:
    case property_assert:
    case property_instance:
    case property_assert_expression:
    case property_severity:
    case property_status:
        convertAs(qv_wp_prop_variable_model + (property.mType - property_model));
        break;
    case property_used_by_link_to_schematic:
        record.id = qv_wp_prop_section_flag_used_for_link;
        record.data_type = qv_wp_data_int;
        record.integer_value = property.mInteger;
        break;
    case property_parent_section_id:
        convertAs(qv_wp_prop_section_parent_section_id);
        break;
    case property_file_variant:
        textAs(qv_wp_prop_file_variant, property.mText);
        break;
    default:
        break;
    }
}

void cCurvePlotInterfaceCommon::convertCurveProperty(const cProperty& property,
                                                     _qv_wp_prop_type& record,
                                                     std::list<std::string>& texts)
{
    switch (property.mType) {
    case property_user_defined:
    case property_file_name:
    case property_x_start:
    case property_x_stop:
    case property_x_step:
    case property_variable_type:
    case property_color:
    case property_line_style:
    case property_symbol:
    case property_model:
    case property_region:
    case property_assert:
    case property_instance:
    case property_assert_expression:
    case property_severity:
    case property_status:
        convertProperty(property, record, texts);
        break;
    case property_scale:
        record.id = qv_wp_prop_variable_scale;
        record.data_type = qv_wp_data_double;
        record.real_value = property.mReal;
        break;
    default:
        break;
    }
}

void cCurvePlotInterfaceCommon::convertSectionProperty(const cProperty& property,
                                                       _qv_wp_prop_type& record,
                                                       std::list<std::string>& texts)
{
    switch (property.mType) {
    case property_user_defined:
    case property_run_parameter:
    case property_temperature:
    case property_file_name:
    case property_x_start:
    case property_x_stop:
    case property_x_step:
    case property_used_by_link_to_schematic:
    case property_parent_section_id:
        convertProperty(property, record, texts);
        break;
    default:
        break;
    }
}

void cCurvePlotInterfaceCommon::convertDbProperty(const cProperty& property,
                                                  _qv_wp_prop_type& record,
                                                  std::list<std::string>& texts)
{
    if (property.mType == property_file_variant)
        convertProperty(property, record, texts);
}

bool cCurvePlotInterfaceCommon::setPropertiesCommon(cCurvePlotProperties& list,
                                                    const _qv_wp_prop_type& record)
{
    const std::string name = record.name != nullptr ? record.name : "";
    const std::string text = recordText(record);
    const bool isText =
        record.data_type == qv_wp_data_string || record.data_type == qv_wp_data_wide_string;
    const bool isInt = record.data_type == qv_wp_data_int;
    const bool isReal = record.data_type == qv_wp_data_double;
    const unsigned before = list.getNbOfProperties();

    // x start, stop and step: an integer or a real.
    const auto addNumber = [&](property_type kind) {
        if (isInt)
            list.addProperty(kind, static_cast<long long>(record.integer_value));
        else if (isReal)
            list.addProperty(kind, record.real_value);
    };
    switch (record.id) {
    case qv_wp_prop_string:
        if (isText)
            list.addProperty(name, text);
        break;
    case qv_wp_prop_integer:
        if (isInt)
            list.addProperty(name, static_cast<long long>(record.integer_value));
        break;
    case qv_wp_prop_double:
        if (isReal)
            list.addProperty(name, record.real_value);
        break;
    case qv_wp_prop_complex:
        if (record.data_type == qv_wp_data_double_complex)
            list.addProperty(name, record.real_value, record.imag_value);
        break;
    case qv_wp_prop_file_variant:
        if (record.data_type == qv_wp_data_string)
            list.addProperty(property_file_variant, text);
        break;
    case qv_wp_prop_section_x_start:
        addNumber(property_x_start);
        break;
    case qv_wp_prop_section_x_step:
        addNumber(property_x_step);
        break;
    case qv_wp_prop_section_x_stop:
        addNumber(property_x_stop);
        break;
    case qv_wp_prop_variable_scale:
        if (isReal)
            list.addProperty(property_scale, record.real_value);
        break;
    case qv_wp_prop_variable_plot_color:
        if (isText)
            list.addProperty(property_color, text);
        break;
    case qv_wp_prop_variable_plot_line_style:
        if (isText)
            list.addProperty(property_line_style, text);
        break;
    case qv_wp_prop_variable_plot_symbol:
        if (isText)
            list.addProperty(property_symbol, text);
        break;
    default:
        break;
    }
    return list.getNbOfProperties() > before;
}

}  // namespace qv3
