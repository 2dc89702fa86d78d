// Texts of curve values: names of the bus and date/time representations, time
// stamps, real numbers and complex values through a view.
#include "wave_parser/curves/types/derived_curve_function.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>

namespace qv3
{

namespace derivedCurveFunction
{

std::string digital_data_type_to_string(digital_data_type type)
{
    switch (type) {
    case digital_hexadecimal:
        return "hexadecimal";
    case digital_decimal:
        return "decimal";
    case digital_binary:
        return "binary";
    case digital_octal:
        return "octal";
    case digital_hexadecimal_with_base:
        return "hexadecimal with base";
    case digital_decimal_with_base:
        return "decimal with base";
    case digital_binary_with_base:
        return "binary with base";
    case digital_octal_with_base:
        return "octal with base";
    case digital_binary_with_strength:
        return "binary with strength";
    case digital_binary_port_values:
        return "binary port values ";
    case digital_binary_port_values_with_strength:
        return "binary port values with strength";
    default:
        return std::string();
    }
}

std::string digital_data_type_to_string(int type)
{
    if (type < 0)
        return std::string();
    return digital_data_type_to_string(static_cast<digital_data_type>(type));
}

std::string conversion_type_to_string(double_data_conversion_type type)
{
    switch (type) {
    case time_stamp:
        return "time stamp";
    case time_stamp_ms_precision:
        return "time stamp (ms precision)";
    case time_month_day_year:
        return "month/day/year";
    case time_day_month_year:
        return "day/month/year";
    case time_day_dot_month_year:
        return "day.month.year";
    case time_year_month_day:
        return "year-month-day";
    default:
        return std::string();
    }
}

}  // namespace derivedCurveFunction

namespace
{

using namespace derivedCurveFunction;

bool isDateTimeCode(double_data_conversion_type type)
{
    return (type >= time_month_day_year && type <= time_year_month_day) ||
           (type >= time_of_day && type <= time_year_month_day_short);
}

// Number texts never depend on the program's locale (no decimal comma).
std::ostringstream classicStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}

std::string fixedOrScientific(double value, unsigned precision, bool scientific)
{
    std::ostringstream stream = classicStream();
    stream << (scientific ? std::scientific : std::fixed)
           << std::setprecision(static_cast<int>(precision)) << value;
    return stream.str();
}

// General notation with precision significant digits, or scientific notation.
template <typename R>
std::string generalOrScientific(R value, unsigned precision, bool scientific)
{
    std::ostringstream stream = classicStream();
    if (scientific)
        stream << std::scientific;
    stream << std::setprecision(static_cast<int>(precision)) << value;
    return stream.str();
}

}  // namespace

cDerivedCurveFunction::double_data_conversion_type
cDerivedCurveFunction::convertTimeConversionToTimeOnly(double_data_conversion_type type)
{
    return isDateTimeCode(type) ? time_of_day : type;
}

std::string cDerivedCurveFunction::convertTimeStampToString(double_data_conversion_type type,
                                                            const std::tm* time, int milliseconds)
{
    if (time == nullptr)
        return std::string();
    const int month = time->tm_mon + 1;
    const int day = time->tm_mday;
    const int year = time->tm_year + 1900;
    bool shortened = false;
    char date[64] = "";
    switch (type) {
    case time_day_month_year_short:
        shortened = true;
        [[fallthrough]];
    case time_day_month_year:
        std::snprintf(date, sizeof(date), "%02d/%02d/%04d ", day, month, year);
        break;
    case time_day_dot_month_year_short:
        shortened = true;
        [[fallthrough]];
    case time_day_dot_month_year:
        std::snprintf(date, sizeof(date), "%02d.%02d.%04d ", day, month, year);
        break;
    case time_year_month_day_short:
        shortened = true;
        [[fallthrough]];
    case time_year_month_day:
        std::snprintf(date, sizeof(date), "%04d-%02d-%02d ", year, month, day);
        break;
    case time_of_day_short:
        shortened = true;
        [[fallthrough]];
    case time_of_day:
        break;
    case time_month_day_year_short:
        shortened = true;
        [[fallthrough]];
    default:
        std::snprintf(date, sizeof(date), "%02d/%02d/%04d ", month, day, year);
        break;
    }
    char clock[64];
    if (!shortened || milliseconds > 0)
        std::snprintf(clock, sizeof(clock), "%02d:%02d:%02d.%03d", time->tm_hour, time->tm_min,
                      time->tm_sec, milliseconds);
    else if (time->tm_sec != 0)
        std::snprintf(clock, sizeof(clock), "%02d:%02d:%02d", time->tm_hour, time->tm_min,
                      time->tm_sec);
    else
        std::snprintf(clock, sizeof(clock), "%02d:%02d", time->tm_hour, time->tm_min);
    return std::string(date) + clock;
}

std::string cDerivedCurveFunction::convertValueToString(double_data_conversion_type type,
                                                        const double& value, unsigned precision,
                                                        bool scientific, bool localTime,
                                                        int offsetSeconds)
{
    if (isDateTimeCode(type)) {
        // Whole seconds below the value, so that the milliseconds are never negative;
        // a millisecond part that rounds to 1000 carries into the next second.
        // Values beyond a few hundred million years cannot become a calendar time.
        if (std::isfinite(value) && std::fabs(value) < 1e16) {
            std::time_t seconds = static_cast<std::time_t>(std::floor(value));
            long long milliseconds = std::llround((value - static_cast<double>(seconds)) * 1000.0);
            if (milliseconds >= 1000) {
                seconds += 1;
                milliseconds = 0;
            }
            std::tm broken{};
            const std::tm* result = nullptr;
            if (localTime) {
                result = localtime_r(&seconds, &broken);
            } else {
                const std::time_t shifted = seconds + offsetSeconds;
                result = gmtime_r(&shifted, &broken);
            }
            if (result != nullptr)
                return convertTimeStampToString(type, &broken, static_cast<int>(milliseconds));
        }
        return fixedOrScientific(value * 1000.0, precision, scientific);
    }
    if (type == time_stamp_ms_precision)
        return fixedOrScientific(value * 1000.0, precision, scientific);
    return fixedOrScientific(value, precision, scientific);
}

bool cDerivedCurveFunction::checkIfDateIsRequired(double_data_conversion_type type, double a,
                                                  double b, double c, bool localTime,
                                                  double offsetSeconds)
{
    // Offsets are whole seconds; anything outside the int range is no usable offset.
    int offset = 0;
    if (std::isfinite(offsetSeconds) && std::fabs(offsetSeconds) < 2147483647.0)
        offset = static_cast<int>(offsetSeconds);
    const std::string first = convertValueToString(type, a, 5, false, localTime, offset);
    const std::size_t blank = first.find(' ');
    if (blank == std::string::npos)
        return true;
    const std::string second = convertValueToString(type, b, 5, false, localTime, offset);
    const std::string third = convertValueToString(type, c, 5, false, localTime, offset);
    const std::string date = first.substr(0, blank);
    return second.substr(0, blank) != date || third.substr(0, blank) != date;
}

template <typename T>
std::string cDerivedCurveFunction::convertValueToString(complex_data_conversion_type view,
                                                        const T& value, unsigned precision,
                                                        bool scientific) const
{
    using R = typename T::value_type;
    const auto number = [precision, scientific](R v) {
        return generalOrScientific(v, precision, scientific);
    };
    const auto viewed = [&value](complex_data_conversion_type single) {
        R result = 0;
        computeValue(single, &result, &value);
        return result;
    };
    switch (view) {
    case conversion_own_values:
    case conversion_identity:
    case conversion_real_imaginary:
        return "(" + number(value.real()) + "," + number(value.imag()) + ")";
    case conversion_real:
        return number(value.real());
    case conversion_imaginary:
        return number(value.imag());
    case conversion_magnitude:
    case conversion_magnitude_db:
    case conversion_angle:
        return number(viewed(view));
    case conversion_magnitude_angle:
        return "(" + number(viewed(conversion_magnitude)) + "," + number(viewed(conversion_angle)) +
               ")";
    case conversion_magnitude_db_angle:
        return "(" + number(viewed(conversion_magnitude_db)) + "," +
               number(viewed(conversion_angle)) + ")";
    default:
        return std::string();
    }
}

template <typename T>
std::string cDerivedCurveFunction::convertInterpolatedValueToString(
    complex_data_conversion_type view, double x, double x0, double x1, const T& y0, const T& y1,
    unsigned precision, bool scientific) const
{
    const double_complex r = interpolatedValue(view, x, x0, x1, y0, y1);
    switch (view) {
    case conversion_own_values:
    case conversion_identity:
    case conversion_real_imaginary:
    case conversion_magnitude_angle:
    case conversion_magnitude_db_angle:
        return "(" + generalOrScientific(r.real(), precision, scientific) + "," +
               generalOrScientific(r.imag(), precision, scientific) + ")";
    case conversion_real:
    case conversion_imaginary:
    case conversion_magnitude:
    case conversion_magnitude_db:
    case conversion_angle:
        return generalOrScientific(r.real(), precision, scientific);
    default:
        return std::string();
    }
}

template std::string cDerivedCurveFunction::convertValueToString<float_complex>(
    complex_data_conversion_type, const float_complex&, unsigned, bool) const;
template std::string cDerivedCurveFunction::convertValueToString<double_complex>(
    complex_data_conversion_type, const double_complex&, unsigned, bool) const;
template std::string cDerivedCurveFunction::convertInterpolatedValueToString<float_complex>(
    complex_data_conversion_type, double, double, double, const float_complex&,
    const float_complex&, unsigned, bool) const;
template std::string cDerivedCurveFunction::convertInterpolatedValueToString<double_complex>(
    complex_data_conversion_type, double, double, double, const double_complex&,
    const double_complex&, unsigned, bool) const;

}  // namespace qv3
