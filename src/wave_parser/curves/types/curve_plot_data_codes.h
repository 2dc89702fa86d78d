// The two fixed code tables of waveform data: storage codes of curve values and unit
// codes. Every curve, reader, writer, plug-in and the live-data buffers share them.
#pragma once

#include <cstdint>

namespace qv3
{

namespace curvePlotProperties
{

// How the values of a curve are stored. Stored in files and exchanged with plug-ins:
// never renumber; a new code goes at the end. The name texts, value sizes and classes
// of every code are given by cCurvePlotDataType (curve_plot_data_type.h). Codes whose
// name text is empty carry descriptive identifiers here.
enum data_type : std::uint32_t
{
    data_unclear = 0,
    data_empty = 1,
    data_string = 2,                // variable-length text
    data_uint32_string = 3,         // variable-length texts behind a table of uint32 end offsets
    data_constant_size_string = 4,  // fixed-width text of the type's vector width
    data_string_double = 5,         // text with a double
    data_char = 6,
    data_int_8 = 7,
    data_uint_8 = 8,
    data_int_16 = 9,
    data_uint_16 = 10,
    data_int_32 = 11,
    data_uint_32 = 12,
    data_int_64 = 13,
    data_uint_64 = 14,
    data_int_128 = 15,
    data_uint_128 = 16,
    data_float = 17,
    data_double = 18,
    data_float_complex = 19,
    data_double_complex = 20,
    data_float_vector = 21,
    data_double_vector = 22,
    data_float_sweep_matrix = 23,
    data_double_sweep_matrix = 24,
    data_float_complex_sweep_matrix = 25,
    data_double_complex_sweep_matrix = 26,
    data_uint32_string_sweep_matrix = 27,
    data_constant_size_string_sweep_matrix = 28,
    data_parameterized_float = 29,  // own x values (29 to 37, 48 to 50, 72, 73)
    data_parameterized_double = 30,
    data_parameterized_float_complex = 31,
    data_parameterized_double_complex = 32,
    data_double_parameterized_int32 = 33,
    data_double_parameterized_uint8 = 34,
    data_double_parameterized_uint32 = 35,
    data_parameterized_discrete = 36,
    data_parameterized_logic = 37,  // 9-level logic
    data_reserved_38 = 38,
    data_reserved_39 = 39,
    data_sparse_8 = 40,  // sparse records of 8, 16, 12 and 24 bytes
    data_sparse_16 = 41,
    data_sparse_12 = 42,
    data_sparse_24 = 43,
    data_integer_44 = 44,
    data_integer_45 = 45,
    data_integer_46 = 46,
    data_enumerated_47 = 47,
    data_double_algebraic = 48,  // defined by an equation
    data_double_complex_algebraic = 49,
    data_double_smith_chart = 50,
    data_struct_scalar = 51,
    data_struct_vector = 52,
    data_struct_scalar_double = 53,  // 53 to 60: value size per member
    data_struct_scalar_float = 54,
    data_struct_scalar_double_complex = 55,
    data_struct_scalar_float_complex = 56,
    data_struct_vector_double = 57,
    data_struct_vector_float = 58,
    data_struct_vector_double_complex = 59,
    data_struct_vector_float_complex = 60,
    data_scalar_string = 61,
    data_scalar_double = 62,
    data_scalar_double_complex = 63,
    data_scalar_float = 64,
    data_scalar_float_complex = 65,
    data_scalar_int_64 = 66,
    data_scalar_int_32 = 67,
    data_scalar_int_8 = 68,
    data_string_vector = 69,
    data_sparse_logic = 70,
    data_sparse_logic_vector = 71,
    data_double_parameterized_logic = 72,
    data_double_parameterized_logic_vector = 73,
    data_interleaved_sparse_logic = 74,
    data_interleaved_sparse_logic_vector = 75,
    data_interleaved_sparse_logic_with_strength = 76,
    data_interleaved_sparse_discrete = 77,
    data_discrete = 78,
    data_discrete_logic = 79
};

// Number of storage codes (0 to 79).
constexpr unsigned nb_data_types = 80;

}  // namespace curvePlotProperties

namespace curvePlotDataType
{

// Unit of the values of a curve. Stored in files and exchanged with plug-ins: never
// renumber; a new code goes at the end. Texts in curve_plot_data_unit.h.
enum dataUnit : std::uint32_t
{
    unit_undefined = 0,       // the type's own unit text stands in; guessed from names
    unit_undefined_text = 1,  // the type's own unit text stands in
    unit_no_unit = 2,         // the values have no physical unit
    unit_second = 3,
    unit_hour = 4,
    unit_volt = 5,
    unit_ampere = 6,
    unit_kelvin = 7,
    unit_centigrade = 8,
    unit_farenheit = 9,
    unit_watt = 10,
    unit_herz = 11,
    unit_node_index = 12,
    unit_ampere_turn = 13,
    unit_weber = 14,
    unit_volt_per_second = 15,
    unit_ampere_per_second = 16,
    unit_per_second = 17,
    unit_newton_meter = 18,
    unit_radians_per_second_squared = 19,
    unit_radians_per_second = 20,
    unit_radians = 21,
    unit_gradians = 22,
    unit_newton = 23,
    unit_meter_per_second_cubed = 24,
    unit_meter_per_second_squared = 25,
    unit_meter_per_second = 26,
    unit_meter = 27,
    unit_coulomb = 28,
    unit_index = 29,
    unit_degree = 30,  // 30 to 41: units produced by complex views
    unit_volt_db = 31,
    unit_ampere_db = 32,
    unit_volt_magnitude = 33,
    unit_ampere_magnitude = 34,
    unit_volt_phase = 35,    // angle of a voltage, in degrees
    unit_ampere_phase = 36,  // angle of a current, in degrees
    unit_volt_real = 37,
    unit_ampere_real = 38,
    unit_volt_imaginary = 39,
    unit_ampere_imaginary = 40,
    unit_db = 41,
    unit_parameter = 42,
    unit_ohm = 43,
    unit_henry = 44,
    unit_farad = 45,
    unit_siemens = 46,
    unit_s_parameter = 47,
    unit_z_parameter = 48,
    unit_y_parameter = 49,
    unit_g_parameter = 50,
    unit_h_parameter = 51,
    unit_noise_figure = 52,
    unit_noise = 53,
    unit_reflection_coefficient = 54,
    unit_logic_state = 55,
    unit_logic_state_56 = 56,
    unit_date = 57,  // time stamps
    unit_count = 58,
    unit_kilogram = 59,
    unit_candela = 60,
    unit_mole = 61,
    unit_pascal = 62,
    unit_joule = 63,
    unit_tesla = 64,
    unit_lumen = 65,
    unit_lux = 66,
    unit_becquerel = 67,
    unit_gray = 68,
    unit_sievert = 69,
    unit_katal = 70
};

// Number of unit codes (0 to 70).
constexpr unsigned nb_units = 71;

}  // namespace curvePlotDataType
}  // namespace qv3
