// The one code space of the expression language: operator and function codes, value kinds
// and evaluation statuses share the numbers below, with the precedence levels and name
// texts of the codes. Other parts of the program test nodes by these numbers, and stored
// expressions carry them: they are never renumbered.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv3
{

namespace baseExpression
{

enum op_type : std::int32_t
{
    empty_type = 0,
    // Evaluation statuses, never held by a parsed tree.
    failed_type = 1,
    failed_without_message_type = 2,
    bad_arguments_type = 3,
    bad_first_argument_type = 4,
    bad_second_argument_type = 5,
    bad_third_argument_type = 6,
    bad_fourth_argument_type = 7,
    bad_number_of_arguments_type = 8,
    vector_sizes_differ_type = 9,
    bad_vector_index_type = 10,
    not_for_complex_type = 11,
    unknown_function_type = 12,
    failure_passed_on_type = 13,
    incompatible_curve_types_type = 14,
    elaborated_type = 15,
    evaluate_again_type = 16,
    // Value kinds.
    integer_type = 18,
    real_type = 19,
    complex_type = 20,
    real_vector_type = 21,
    complex_vector_type = 22,
    counted_as_complex_type = 24,
    name_type = 25,
    string_literal_type = 26,
    expression_vector_type = 30,
    // Lists and calls.
    single_quote_list_type = 33,
    double_quote_list_type = 34,
    back_quote_list_type = 35,
    parentheses_list_type = 36,
    square_bracket_list_type = 37,
    brace_list_type = 38,
    angle_bracket_list_type = 39,
    function_call_type = 40,
    square_bracket_call_type = 41,
    brace_call_type = 42,
    if_then_else_type = 46,
    // Operators.
    increment_type = 47,
    decrement_type = 48,
    postfix_increment_type = 49,
    postfix_decrement_type = 50,
    dot_type = 51,
    dots_type = 52,
    colon_type = 53,
    conditional_type = 54,
    percent_type = 55,
    arrow_type = 56,
    modulo_type = 57,
    multiply_type = 58,
    plus_type = 59,
    minus_type = 60,
    divide_type = 61,
    multiply_assign_type = 62,
    plus_assign_type = 63,
    minus_assign_type = 64,
    divide_assign_type = 65,
    not_type = 66,
    index_type = 67,
    angle_index_type = 68,
    negation_type = 69,
    not_equal_type = 70,
    and_type = 71,
    less_type = 72,
    less_equal_type = 73,
    assign_type = 74,
    equal_type = 75,
    greater_type = 76,
    greater_equal_type = 77,
    power_type = 78,
    or_type = 79,
    bitwise_not_type = 80,
    match_type = 81,
    mismatch_type = 82,
    plot_value_type = 87,
    plot_value_selection_type = 104,
    // Functions read from their names.
    abs_type = 113,
    sin_type = 114,
    sinh_type = 115,
    asinh_type = 116,
    acosh_type = 117,
    atanh_type = 118,
    tan_type = 119,
    tanh_type = 120,
    acos_type = 121,
    asin_type = 122,
    atan_type = 123,
    cos_type = 124,
    cosh_type = 125,
    sind_type = 126,
    sinhd_type = 127,
    asinhd_type = 128,
    acoshd_type = 129,
    atanhd_type = 130,
    tand_type = 131,
    tanhd_type = 132,
    acosd_type = 133,
    asind_type = 134,
    atand_type = 135,
    cosd_type = 136,
    coshd_type = 137,
    ceil_type = 138,
    db_type = 139,
    exp_type = 140,
    frequency_estimate_type = 141,
    amplitude_estimate_type = 142,
    average_estimate_type = 143,
    x_interval_reduction_type = 144,
    floor_type = 145,
    truncation_type = 146,
    interval_type = 147,
    trunc_type = 148,
    ln_type = 151,
    log_type = 152,
    log10_type = 153,
    max_type = 154,
    min_type = 155,
    pow_type = 156,
    pwr_type = 160,
    power_function_type = 161,
    round_type = 162,
    sgn_type = 163,
    sign_type = 164,
    sqrt_type = 165,
    to_string_type = 166,
    real_part_type = 167,
    imag_part_type = 168,
    angle_type = 169,
    magnitude_type = 170,
    mag_type = 171,
    conj_type = 172,
    phase_type = 173,
    arg_type = 174,
    argument_type = 175,
    derivative_type = 178,
    time_derivative_type = 179,
    time_integral_type = 180,
    conditional_value_type = 181,
    evaluate_text_type = 182,
    vector_function_type = 183,
    fft_type = 184,
    ifft_type = 185,
    fftshift_type = 186,
    ifftshift_type = 187,
    smooth_average_type = 188,
    smooth_sgolay_type = 189,
    random_seed_type = 190,
    random_number_type = 191,
    normal_distribution_type = 192,
    uniform_distribution_type = 193,
    bartlett_type = 194,
    blackman_type = 195,
    blackman_periodic_type = 196,
    hamming_type = 197,
    hamming_periodic_type = 198,
    hann_type = 199,
    hann_periodic_type = 200,
    kaiser_type = 201,
    triang_type = 202,
    simplify_type = 203,
    size_type = 204,
    poly_type = 205,
    piecewise_poly_type = 206,
    // Elaborated tables (made by the evaluator, never read from text).
    real_poly_table_type = 207,
    real_piecewise_table_type = 208,
    complex_poly_table_type = 209,
    complex_piecewise_table_type = 210,
    interpolate_poly_type = 211,
    interpolate_linear_type = 212,
    interpolate_spline_type = 213,
    extrapolate_poly_type = 214,
    extrapolate_linear_type = 215,
    extrapolate_spline_type = 216,
    real_point_table_type = 217,
    real_spline_table_type = 218,
    real_extrapolating_point_table_type = 219,
    real_extrapolating_spline_table_type = 220,
    complex_point_table_type = 221,
    complex_spline_table_type = 222,
    complex_extrapolating_point_table_type = 223,
    complex_extrapolating_spline_table_type = 224,
    // Ranges.
    range_type = 226,
    real_range_type = 227,
    complex_range_type = 228,
    // Bitwise operators.
    bitwise_or_type = 256,
    bitwise_and_type = 257,
    bitwise_xor_type = 258,
    shift_left_type = 259,
    shift_right_type = 260,
    // Evaluator-only functions and the string comparisons.
    maximum_in_interval_type = 297,
    minimum_in_interval_type = 298,
    fm_source_type = 299,
    sine_source_type = 300,
    cosine_source_type = 301,
    pulse_source_type = 302,
    exponential_source_type = 303,
    am_source_type = 304,
    noise_source_type = 305,
    piecewise_linear_list_type = 307,
    piecewise_constant_source_type = 308,
    piecewise_linear_source_type = 309,
    piecewise_linear_source_alt_type = 310,
    piecewise_constant_source_alt_type = 311,
    piecewise_linear_step_source_type = 312,
    strncmp_type = 319,
    strcmp_type = 320,
    dollar_reference_type = 321
};

// The parser refuses text nested deeper than this ("Failed to parse expression."): brackets,
// calls, indexes and prefix operators count one level each. Its recursion then needs at
// most about 200 KB of stack (under 400 bytes a level), so it holds on a thread with a
// 256 KiB stack. Operator chains of any length are read without recursion.
inline constexpr unsigned maximumNestingDepth = 500;

// Element assignment never grows a vector to this many elements or more.
inline constexpr std::int64_t maximumVectorElements = std::int64_t(1) << 26;

// The name text of a code (the operators' symbols, the function names); empty for codes
// without one.
const char* getOperatorAsString(op_type code);

// Binding strength: a higher level binds more tightly; codes without an entry have 39.
int getPrecedence(op_type code);

// level(a) <= level(b), except that a colon is not below an index and an index is below a
// colon, so a range inside an index stays whole.
bool precedenceIsLeq(op_type a, op_type b);

// The codes the parser reads from operator tokens between two operands.
bool checkIsBinaryOperator(op_type code);

// The function code of a name (the names of getOperatorAsString for codes 113 to 216, and
// "strncmp" and "strcmp"), compared exactly; 0 for every other text.
op_type stringToOpFunctionType(const char* name, std::size_t length);

}  // namespace baseExpression

}  // namespace qv3
