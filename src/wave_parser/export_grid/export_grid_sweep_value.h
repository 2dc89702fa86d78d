// exportGridSectionData::cSweepValue: one sweep column of an export table or sweep table
// and its value at one row (waveform data; shared by the curve export and the viewer).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "base/text/real_number_format.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace exportGridSectionData
{

// Which value field of a sweep value is meaningful. Chosen from the sweep variable's data
// type and unit when the column is made; never renumber.
enum sweep_value_type : std::int32_t
{
    sweep_value_undefined = 0,  // never corresponds to any value
    sweep_value_uint64 = 1,     // data type 14
    sweep_value_real = 2,       // 17, 18, 29 to 37, 48 to 50, 72, 73
    sweep_value_date = 3,       // the same types with the unit "Date" (57): seconds
    sweep_value_complex = 4,    // 19, 20
    sweep_value_string = 5      // 2, 3, 4, 75, 76
};

// "undefined", "uint64", "real", "date", "complex", "string"; "" for other values.
std::string sweep_value_type_to_string(sweep_value_type kind);

// The kind of a sweep column over values of this data type and unit.
sweep_value_type sweepValueTypeOf(qv3::curvePlotProperties::data_type code,
                                  qv3::curvePlotDataType::dataUnit unit);

// Text of a real number in the table's number format: precision significant digits in
// general notation, or precision digits after the point in scientific notation, with "."
// whatever the locale (the form printf's "%.*g" and "%.*e" give). NaN is not special here.
std::string realToText(double value, unsigned precision, bool scientific);
// The same text appended to text; with appendReal NaN gives "-", the table's text of a
// missing real value.
void appendRealText(std::string& text, double value, unsigned precision, bool scientific);
inline void appendReal(std::string& text, double value, unsigned precision, bool scientific)
{
    if (std::isnan(value)) {
        text += '-';
    } else if (scientific && precision <= 64) {
        // The text writers' path, kept inline: one call per cell.
        char digits[96];
        const auto result = qv3::realNumberFormat::toCharsScientific(
            digits, digits + sizeof(digits), value, static_cast<int>(precision));
        text.append(digits, static_cast<std::size_t>(result.ptr - digits));
    } else {
        appendRealText(text, value, precision, scientific);
    }
}
// Decimal text of an integer.
std::string integerToText(std::int64_t value);
std::string integerToText(std::uint64_t value);

// A plain record; the table keeps one per sweep column and every section record its own
// copy of the set. Nothing here fails or locks.
class cSweepValue
{
public:
    using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;
    using double_data_conversion_type = qv3::derivedCurveFunction::double_data_conversion_type;
    using value_monotony_type = qv3::derivedCurveFunction::value_monotony_type;

    // Every field to its initial value; tableTimeConversion keeps its value.
    void clear();
    void resetMonotony() { monotony = qv3::derivedCurveFunction::monotony_undetermined; }
    // monotony = merge_monotony(monotony, m); returns the new value.
    value_monotony_type mergeMonotony(value_monotony_type m);
    // The column is walked from its largest value down (monotony 6 or 7).
    bool checkInverseComparison() const;
    // Sets the table's date/time representation; the shown one is its time-only form
    // while no date is required.
    void setTableTimeConversion(double_data_conversion_type conversion);
    // Decides whether time stamps between minValue and maxValue (seconds) need their date:
    // not when both fall on the current day (for time-stamp columns only; every other
    // kind keeps the date flag set).
    void checkIfDateIsRequired(double minValue, double maxValue, bool useLocalTime,
                               int universalTimeOffset);
    // The same with "now" given (seconds since the epoch).
    void checkIfDateIsRequired(double minValue, double maxValue, bool useLocalTime,
                               int universalTimeOffset, double now);
    // Text of the value: kind 1 decimal; 2 the real number ("-" for NaN); 3 the date/time
    // text in the shown representation ("-" for NaN); 4 through the complex view; 5 the
    // text; 0 empty.
    std::string getValueAsString(unsigned precision, bool scientific, bool useLocalTime,
                                 int universalTimeOffset) const;

    // The fields (copySweepValues in export_grid_values.cpp copies each by name: keep it in
    // step). Unit code (curvePlotDataType::dataUnit) of the sweep variable.
    std::int32_t unit = qv3::curvePlotDataType::unit_no_unit;
    sweep_value_type sweepValueType = sweep_value_undefined;
    // Value of kinds 2 and 3 (seconds for 3), real part of kind 4; integer reads store
    // their value here too.
    double realValue = 0.0;
    double imagValue = 0.0;
    // Value of kind 5; also the text of 128-bit time values.
    std::string stringValue;
    // Value of kind 1; narrower integer reads store theirs here (signed ones extended).
    std::uint64_t integerValue = 0;
    complex_data_conversion_type complexConversion =
        qv3::derivedCurveFunction::conversion_real_imaginary;
    // The representation shown: tableTimeConversion or its time-only form.
    double_data_conversion_type timeConversion = qv3::derivedCurveFunction::time_month_day_year;
    double_data_conversion_type tableTimeConversion =
        qv3::derivedCurveFunction::time_month_day_year;
    bool flagDateIsRequired = true;
    // Sweep-matrix columns: the section row's value index is (row / rowDivisor) modulo
    // rowModulo.
    std::uint64_t rowDivisor = 1;
    std::uint64_t rowModulo = 0;
    // Monotony of the column merged over all sections.
    value_monotony_type monotony = qv3::derivedCurveFunction::monotony_undetermined;
};

}  // namespace exportGridSectionData
