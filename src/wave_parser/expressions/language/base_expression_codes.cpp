// Names, precedence levels and function lookup of the expression codes.
#include "wave_parser/expressions/language/base_expression_codes.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace qv3
{

namespace baseExpression
{

namespace
{

// The function names the parser reads, sorted by name for the lookup.
using cNamedCode = std::pair<std::string_view, op_type>;

constexpr std::array<cNamedCode, 84> makeFunctionTable()
{
    std::array<cNamedCode, 84> table{{
        {"abs", abs_type},
        {"sin", sin_type},
        {"sinh", sinh_type},
        {"asinh", asinh_type},
        {"acosh", acosh_type},
        {"atanh", atanh_type},
        {"tan", tan_type},
        {"tanh", tanh_type},
        {"acos", acos_type},
        {"asin", asin_type},
        {"atan", atan_type},
        {"cos", cos_type},
        {"cosh", cosh_type},
        {"sind", sind_type},
        {"sinhd", sinhd_type},
        {"asinhd", asinhd_type},
        {"acoshd", acoshd_type},
        {"atanhd", atanhd_type},
        {"tand", tand_type},
        {"tanhd", tanhd_type},
        {"acosd", acosd_type},
        {"asind", asind_type},
        {"atand", atand_type},
        {"cosd", cosd_type},
        {"coshd", coshd_type},
        {"ceil", ceil_type},
        {"db", db_type},
        {"exp", exp_type},
        {"floor", floor_type},
        {"trunc", trunc_type},
        {"ln", ln_type},
        {"log", log_type},
        {"log10", log10_type},
        {"max", max_type},
        {"min", min_type},
        {"pow", pow_type},
        {"pwr", pwr_type},
        {"power", power_function_type},
        {"round", round_type},
        {"sgn", sgn_type},
        {"sign", sign_type},
        {"sqrt", sqrt_type},
        {"real", real_part_type},
        {"imag", imag_part_type},
        {"angle", angle_type},
        {"magnitude", magnitude_type},
        {"mag", mag_type},
        {"conj", conj_type},
        {"phase", phase_type},
        {"arg", arg_type},
        {"argument", argument_type},
        {"derivative", derivative_type},
        {"vector", vector_function_type},
        {"fft", fft_type},
        {"ifft", ifft_type},
        {"fftshift", fftshift_type},
        {"ifftshift", ifftshift_type},
        {"smooth_average", smooth_average_type},
        {"smooth_sgolay", smooth_sgolay_type},
        {"random_seed", random_seed_type},
        {"random_number", random_number_type},
        {"normal_distribution", normal_distribution_type},
        {"uniform_distribution", uniform_distribution_type},
        {"bartlett", bartlett_type},
        {"blackman", blackman_type},
        {"blackman_periodic", blackman_periodic_type},
        {"hamming", hamming_type},
        {"hamming_periodic", hamming_periodic_type},
        {"hann", hann_type},
        {"hann_periodic", hann_periodic_type},
        {"kaiser", kaiser_type},
        {"triang", triang_type},
        {"simplify", simplify_type},
        {"size", size_type},
        {"poly", poly_type},
        {"piecewise_poly", piecewise_poly_type},
        {"interpolate_poly", interpolate_poly_type},
        {"interpolate_linear", interpolate_linear_type},
        {"interpolate_spline", interpolate_spline_type},
        {"extrapolate_poly", extrapolate_poly_type},
        {"extrapolate_linear", extrapolate_linear_type},
        {"extrapolate_spline", extrapolate_spline_type},
        {"strncmp", strncmp_type},
        {"strcmp", strcmp_type},
    }};
    std::sort(table.begin(), table.end());
    return table;
}

constexpr std::array<cNamedCode, 84> functionTable = makeFunctionTable();

}  // namespace

const char* getOperatorAsString(op_type code)
{
    switch (code) {
    case increment_type:
    case postfix_increment_type:
        return "++";
    case decrement_type:
    case postfix_decrement_type:
        return "--";
    case dot_type:
        return ".";
    case dots_type:
        return "...";
    case colon_type:
    case range_type:
    case real_range_type:
    case complex_range_type:
        return ":";
    case conditional_type:
        return "?";
    case percent_type:
    case modulo_type:
        return "%";
    case arrow_type:
        return "->";
    case multiply_type:
        return "*";
    case plus_type:
        return "+";
    case minus_type:
    case negation_type:
        return "-";
    case divide_type:
        return "/";
    case multiply_assign_type:
        return "*=";
    case plus_assign_type:
        return "+=";
    case minus_assign_type:
        return "-=";
    case divide_assign_type:
        return "/=";
    case not_type:
        return "!";
    case not_equal_type:
        return "!=";
    case and_type:
        return "&&";
    case less_type:
        return "<";
    case less_equal_type:
        return "<=";
    case assign_type:
        return "=";
    case equal_type:
        return "==";
    case greater_type:
        return ">";
    case greater_equal_type:
        return ">=";
    case power_type:
    case bitwise_xor_type:
        return "^";
    case or_type:
        return "||";
    case bitwise_or_type:
        return "|";
    case bitwise_and_type:
        return "&";
    case shift_left_type:
        return "<<";
    case shift_right_type:
        return ">>";
    case real_poly_table_type:
    case complex_poly_table_type:
        return "poly";
    case real_piecewise_table_type:
    case complex_piecewise_table_type:
        return "piecewise_poly";
    case real_point_table_type:
    case complex_point_table_type:
        return "interpolate_poly";
    case real_spline_table_type:
    case complex_spline_table_type:
        return "interpolate_spline";
    case real_extrapolating_point_table_type:
    case complex_extrapolating_point_table_type:
        return "extrapolate_poly";
    case real_extrapolating_spline_table_type:
    case complex_extrapolating_spline_table_type:
        return "extrapolate_spline";
    case strncmp_type:
    case strcmp_type:
        return "";
    default:
        break;
    }
    if (code >= abs_type && code <= extrapolate_spline_type) {
        for (const cNamedCode& entry : functionTable)
            if (entry.second == code)
                return entry.first.data();
    }
    return "";
}

int getPrecedence(op_type code)
{
    switch (code) {
    case multiply_assign_type:
        return 1;
    case divide_assign_type:
        return 2;
    case minus_assign_type:
        return 3;
    case plus_assign_type:
        return 4;
    case assign_type:
        return 5;
    case percent_type:
        return 6;
    case conditional_type:
        return 7;
    case colon_type:
        return 8;
    case or_type:
        return 9;
    case and_type:
        return 10;
    case bitwise_or_type:
        return 11;
    case bitwise_xor_type:
        return 12;
    case bitwise_and_type:
        return 13;
    case not_equal_type:
        return 14;
    case equal_type:
        return 15;
    case mismatch_type:
        return 16;
    case match_type:
        return 17;
    case less_equal_type:
        return 18;
    case less_type:
        return 19;
    case greater_equal_type:
        return 20;
    case greater_type:
        return 21;
    case shift_left_type:
        return 22;
    case shift_right_type:
        return 23;
    case plus_type:
    case minus_type:
        return 24;
    case multiply_type:
        return 25;
    case modulo_type:
        return 26;
    case divide_type:
        return 27;
    case not_type:
        return 28;
    case negation_type:
        return 29;
    case power_type:
        return 30;
    case decrement_type:
        return 31;
    case increment_type:
        return 32;
    case postfix_decrement_type:
        return 33;
    case postfix_increment_type:
        return 34;
    case dot_type:
        return 35;
    case arrow_type:
        return 36;
    case angle_index_type:
        return 37;
    case index_type:
        return 38;
    default:
        return 39;
    }
}

bool precedenceIsLeq(op_type a, op_type b)
{
    if (a == colon_type && b == index_type)
        return false;
    if (a == index_type && b == colon_type)
        return true;
    return getPrecedence(a) <= getPrecedence(b);
}

bool checkIsBinaryOperator(op_type code)
{
    switch (code) {
    case plus_type:
    case plus_assign_type:
    case minus_type:
    case minus_assign_type:
    case arrow_type:
    case multiply_type:
    case multiply_assign_type:
    case power_type:
    case divide_type:
    case divide_assign_type:
    case percent_type:
    case dot_type:
    case colon_type:
    case conditional_type:
    case less_type:
    case less_equal_type:
    case greater_type:
    case greater_equal_type:
    case assign_type:
    case equal_type:
    case match_type:
    case not_equal_type:
    case mismatch_type:
    case and_type:
    case bitwise_and_type:
    case or_type:
    case bitwise_or_type:
        return true;
    default:
        return false;
    }
}

op_type stringToOpFunctionType(const char* name, std::size_t length)
{
    const std::string_view key(name, length);
    const auto found = std::lower_bound(
        functionTable.begin(), functionTable.end(), key,
        [](const cNamedCode& entry, std::string_view text) { return entry.first < text; });
    if (found != functionTable.end() && found->first == key)
        return found->second;
    return empty_type;
}

}  // namespace baseExpression

}  // namespace qv3
