// Sweep values of export and sweep tables: kinds, number texts, date display and monotony.
#include "wave_parser/export_grid/export_grid_sweep_value.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/time/date_and_time.h"
#include "base/core/qv_complex.h"
#include "base/text/real_number_format.h"

namespace exportGridSectionData
{

using namespace qv3::derivedCurveFunction;

std::string sweep_value_type_to_string(sweep_value_type kind)
{
    switch (kind) {
    case sweep_value_undefined:
        return "undefined";
    case sweep_value_uint64:
        return "uint64";
    case sweep_value_real:
        return "real";
    case sweep_value_date:
        return "date";
    case sweep_value_complex:
        return "complex";
    case sweep_value_string:
        return "string";
    }
    return std::string();
}

sweep_value_type sweepValueTypeOf(qv3::curvePlotProperties::data_type code,
                                  qv3::curvePlotDataType::dataUnit unit)
{
    const unsigned c = code;
    if (c == 14)
        return sweep_value_uint64;
    if (c == 17 || c == 18 || (c >= 29 && c <= 37) || (c >= 48 && c <= 50) || c == 72 || c == 73)
        return unit == qv3::curvePlotDataType::unit_date ? sweep_value_date : sweep_value_real;
    if (c == 19 || c == 20)
        return sweep_value_complex;
    if (c == 2 || c == 3 || c == 4 || c == 75 || c == 76)
        return sweep_value_string;
    return sweep_value_undefined;
}

void appendRealText(std::string& text, double value, unsigned precision, bool scientific)
{
    // Digits, sign, point, exponent and the leading zeros of small numbers in general form.
    char small[96];
    std::vector<char> large;
    char* first = small;
    std::size_t size = sizeof(small);
    if (precision > 64) {
        large.resize(precision + 32);
        first = large.data();
        size = large.size();
    }
    const auto result = scientific
                            ? qv3::realNumberFormat::toCharsScientific(first, first + size, value,
                                                                       static_cast<int>(precision))
                            : std::to_chars(first, first + size, value, std::chars_format::general,
                                            static_cast<int>(precision));
    text.append(first, static_cast<std::size_t>(result.ptr - first));
}

std::string realToText(double value, unsigned precision, bool scientific)
{
    std::string text;
    appendRealText(text, value, precision, scientific);
    return text;
}

std::string integerToText(std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::string integerToText(std::uint64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

void cSweepValue::clear()
{
    unit = qv3::curvePlotDataType::unit_no_unit;
    sweepValueType = sweep_value_undefined;
    realValue = 0.0;
    imagValue = 0.0;
    stringValue.clear();
    integerValue = 0;
    complexConversion = conversion_real_imaginary;
    timeConversion = time_month_day_year;
    flagDateIsRequired = true;
    rowDivisor = 1;
    rowModulo = 0;
    monotony = monotony_undetermined;
}

cSweepValue::value_monotony_type cSweepValue::mergeMonotony(value_monotony_type m)
{
    monotony = merge_monotony(monotony, m);
    return monotony;
}

bool cSweepValue::checkInverseComparison() const
{
    return monotony == monotony_decreasing || monotony == monotony_strictly_decreasing;
}

void cSweepValue::setTableTimeConversion(double_data_conversion_type conversion)
{
    tableTimeConversion = conversion;
    timeConversion = flagDateIsRequired
                         ? conversion
                         : qv3::cDerivedCurveFunction::convertTimeConversionToTimeOnly(conversion);
}

void cSweepValue::checkIfDateIsRequired(double minValue, double maxValue, bool useLocalTime,
                                        int universalTimeOffset)
{
    const double now = static_cast<double>(qv3::get_time_stamp_ms_precision()) * 0.001;
    checkIfDateIsRequired(minValue, maxValue, useLocalTime, universalTimeOffset, now);
}

void cSweepValue::checkIfDateIsRequired(double minValue, double maxValue, bool useLocalTime,
                                        int universalTimeOffset, double now)
{
    flagDateIsRequired = true;
    timeConversion = tableTimeConversion;
    if (sweepValueType != sweep_value_date)
        return;
    flagDateIsRequired = qv3::cDerivedCurveFunction::checkIfDateIsRequired(
        tableTimeConversion, minValue, now, maxValue, useLocalTime,
        static_cast<double>(universalTimeOffset));
    if (!flagDateIsRequired)
        timeConversion =
            qv3::cDerivedCurveFunction::convertTimeConversionToTimeOnly(tableTimeConversion);
}

std::string cSweepValue::getValueAsString(unsigned precision, bool scientific, bool useLocalTime,
                                          int universalTimeOffset) const
{
    switch (sweepValueType) {
    case sweep_value_uint64:
        return integerToText(integerValue);
    case sweep_value_real:
        return std::isnan(realValue) ? std::string("-")
                                     : realToText(realValue, precision, scientific);
    case sweep_value_date:
        if (std::isnan(realValue))
            return "-";
        return qv3::cDerivedCurveFunction::convertValueToString(
            timeConversion, realValue, precision, scientific, useLocalTime, universalTimeOffset);
    case sweep_value_complex:
        return qv3::cDerivedCurveFunction().convertValueToString(
            complexConversion, qv3::double_complex(realValue, imagValue), precision, scientific);
    case sweep_value_string:
        return stringValue;
    default:
        return std::string();
    }
}

}  // namespace exportGridSectionData
