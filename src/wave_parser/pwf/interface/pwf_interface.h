// Plain records and code enumerations of the portable waveform file (PWF) database
// interface: sections, curves, data types, properties, values, with their texts.
#pragma once

#include <cstdint>
#include <string>

// Property codes; stored in PWF files: never renumber, add new codes at the end.
enum pwf_property_code_type : std::uint32_t
{
    pwf_property_undefined = 0,
    pwf_property_pwf_version = 1,
    pwf_property_own_name = 2,  // named by the property's own text
    pwf_property_version = 3,
    pwf_property_date = 4,
    pwf_property_time = 5,
    pwf_property_organization = 6,
    pwf_property_owner = 7,
    pwf_property_parameter = 8,
    pwf_property_file_name = 9,
    pwf_property_analysis_type = 10,
    pwf_property_temperature = 11,
    pwf_property_title = 12,
    pwf_property_run_parameter = 13,
    pwf_property_run_index = 14,
    pwf_property_analysis_name = 15,
};

// Data formats of curve values; stored in PWF files: never renumber.
enum pwf_data_format_type : std::uint32_t
{
    pwf_format_not_given = 0,
    pwf_format_string = 1,
    pwf_format_float = 2,
    pwf_format_double = 3,
    pwf_format_float_complex = 4,
    pwf_format_double_complex = 5,
    pwf_format_float_parameterized_float = 6,
    pwf_format_double_parameterized_double = 7,
    pwf_format_float_parameterized_float_complex = 8,
    pwf_format_double_parameterized_double_complex = 9,
    pwf_format_uint64 = 10,
    pwf_format_uint8 = 11,
    pwf_format_struct = 12,
    pwf_format_uint8_vector = 13,
    pwf_format_fixed_length_text = 14,  // a 64-bit integer x and vector-size bytes of text
    pwf_format_reserved_15 = 15,
    pwf_format_compressed_float = 16,
    pwf_format_compressed_double = 17,
    pwf_format_compressed_float_complex = 18,
    pwf_format_compressed_double_complex = 19,
    pwf_format_compressed_uint64 = 20,
    pwf_format_compressed_delta_float = 21,
    pwf_format_compressed_delta_double = 22,
};

// Units of data types; stored in PWF files: never renumber.
enum pwf_type_unit_type : std::uint32_t
{
    pwf_unit_none = 0,   // not accepted for a type
    pwf_unit_named = 1,  // the unit is given by its own text
    pwf_unit_s = 2,
    pwf_unit_hz = 3,
    pwf_unit_v = 4,
    pwf_unit_vr = 5,
    pwf_unit_vi = 6,
    pwf_unit_vm = 7,
    pwf_unit_vdb = 8,
    pwf_unit_vp = 9,
    pwf_unit_i = 10,
    pwf_unit_ir = 11,
    pwf_unit_ii = 12,
    pwf_unit_im = 13,
    pwf_unit_idb = 14,
    pwf_unit_ip = 15,
    pwf_unit_logic = 16,
};

// Results of every PWF operation; handed to callers and plug-ins: never renumber.
enum pwf_return_code_type : std::uint32_t
{
    pwf_ok = 0,
    pwf_error_occurred = 1,
    pwf_file_not_open = 2,
    pwf_file_not_writable = 3,
    pwf_reading_failed = 4,
    pwf_writing_failed = 5,
    pwf_bad_version_index = 6,
    pwf_serialization_error = 7,
    pwf_deserialization_error = 8,
    pwf_file_access_error = 9,
    pwf_end_of_vector = 10,
    pwf_string_table_error = 11,
    pwf_bad_file_format = 12,
    pwf_bad_index = 13,
    pwf_inconsistent_type_definition = 14,
    pwf_inconsistent_property_definition = 15,
    pwf_empty_record = 16,
};

// The double that marks an optional real as not set.
constexpr double pwf_unset_double_value = 1e-125;

struct pwf_section_type
{
    const char* mName;  // null for none
};

// One node of a curve's derivation; kind 0 for a curve with values of its own.
struct pwf_expression_type
{
    std::uint32_t mKind;
    std::int32_t mIntegerOperand;
    double mDoubleOperand;
    std::uint32_t mNbOfOperands;
    pwf_expression_type* mOperands;  // mNbOfOperands records
};

struct pwf_curve_type
{
    const char* mName;
    std::int32_t mTypeIndex;           // -1 for none
    std::uint32_t mFlagSweepVariable;  // 1 for a sweep curve
    std::uint32_t mNbOfValues;         // filled when reading
    std::int32_t mXAxisTypeIndex;      // parameterised curves: type of the x values; -1 none
    pwf_expression_type mExpression;
};

struct pwf_variable_type_type
{
    pwf_type_unit_type mUnit;
    const char* mUnitName;  // a non-empty name makes the unit pwf_unit_named
    pwf_data_format_type mDataFormat;
    std::uint32_t mVectorSize;
    std::uint32_t mNbOfSubTypes;
    std::int32_t* mSubTypes;  // type indices of the members of a struct
};

struct pwf_property_type
{
    pwf_property_code_type mCode;
    const char* mName;  // a non-empty name makes the code pwf_property_own_name
    const char* mStringValue;
    double mDoubleValue;  // pwf_unset_double_value for none
};

// One value (mNbOfValues 0, in the single fields) or a run of values (in the arrays).
// Complex values lie in the arrays as real/imaginary pairs.
struct pwf_data_value_type
{
    const char* mStringValue;
    double mXValue;
    double mDoubleRealValue;
    double mDoubleImagValue;
    std::int64_t mIntegerValue;
    std::uint32_t mNbOfValues;
    const char** mStringVector;
    const float* mFloatXVector;
    const float* mFloatYVector;
    const double* mDoubleXVector;
    const double* mDoubleYVector;
    const std::int64_t* mIntegerXVector;
    const char* mDataBuffer;
    pwf_data_format_type mDataFormat;  // pwf_format_not_given: the curve's
};

// Initialisers; a null record is ignored.
void pwf_initialize_section(pwf_section_type* section);
pwf_expression_type* pwf_initialize_expression(pwf_expression_type* expression);
void pwf_initialize_curve(pwf_curve_type* curve);
void pwf_initialize_variable_type(pwf_variable_type_type* type);
void pwf_initialize_property(pwf_property_type* property);
pwf_data_value_type* pwf_initialize_value(pwf_data_value_type* value);

namespace pwf_1
{

// Texts of the codes; empty for codes without one (property code 2 included).
std::string pwf_get_porperty_code_as_string(std::uint64_t code);
// A code-2 property's own name (empty without one), else the text of its code.
std::string pwf_get_porperty_code_as_string(const pwf_property_type& property);
std::string pwf_get_data_format_code_as_string(std::uint64_t code);
std::string pwf_get_unit_code_as_string(std::uint64_t code);

// Formats 4, 5, 8, 9, 18 and 19.
bool pwf_check_data_format_is_complex(std::uint64_t code);
// Formats 6 to 9: each value carries its own x value.
bool pwf_check_data_format_is_parameterized(std::uint64_t code);

// True when the double is the unset marker.
inline bool pwf_check_double_is_unset(double value)
{
    return value == pwf_unset_double_value;
}

}  // namespace pwf_1
