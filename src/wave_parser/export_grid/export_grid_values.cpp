// Value helpers of export and sweep tables: correspondence and walking order of sweep
// values, one sweep value read by data type, integer, text and enumeration cells.
#include "wave_parser/export_grid/export_grid_values.h"

#include <algorithm>
#include <cmath>

#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/int128.h"

namespace exportGridSectionData
{

namespace
{

// |(a - b) / a|, and for a = 0: 0 when b = 0, else 1. A NaN difference corresponds.
bool realsCorrespond(double a, double b, double relEps)
{
    const double d = a != 0.0 ? std::fabs((a - b) / a) : (b == 0.0 ? 0.0 : 1.0);
    return d <= relEps || std::isnan(d);
}

// The imaginary parts of complex values: for a = 0 the difference is taken relative to b.
bool imaginaryPartsCorrespond(double a, double b, double relEps)
{
    double d = 0.0;
    if (a != 0.0)
        d = std::fabs((a - b) / a);
    else if (b != 0.0)
        d = std::fabs((b - a) / b);
    return d <= relEps || std::isnan(d);
}

bool integersCorrespond(std::uint64_t a, std::uint64_t b, double relEps)
{
    if (a == 0)
        return b == 0 || 1.0 <= relEps;
    // The difference without wrap-around.
    const std::uint64_t difference = a >= b ? a - b : b - a;
    const double d = static_cast<double>(difference) / static_cast<double>(a);
    return d <= relEps;
}

template <typename T>
bool before(const T& candidate, const T& current, bool larger)
{
    return larger ? current < candidate : candidate < current;
}

template <typename T>
void storeInteger(cSweepValue& value, const T* values, std::uint64_t index)
{
    if (values == nullptr)
        return;
    const T v = values[index];
    value.realValue = static_cast<double>(v);
    // Signed types sign-extended.
    value.integerValue = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

template <typename T>
bool textOf(const T* values, std::uint64_t index, std::string& text)
{
    if (values == nullptr)
        return false;
    text = integerToText(static_cast<std::int64_t>(values[index]));
    return true;
}

template <typename T>
bool doubleOf(const T* values, std::uint64_t index, double& value)
{
    if (values == nullptr)
        return false;
    value = static_cast<double>(values[index]);
    return true;
}

}  // namespace

bool valuesCorrespond(const std::vector<cSweepValue>& reference,
                      const std::vector<cSweepValue>& candidate, double relEps)
{
    const std::size_t n = std::min(reference.size(), candidate.size());
    for (std::size_t i = 0; i < n; ++i) {
        const cSweepValue& a = reference[i];
        const cSweepValue& b = candidate[i];
        switch (a.sweepValueType) {
        case sweep_value_undefined:
            return false;
        case sweep_value_uint64:
            if (!integersCorrespond(a.integerValue, b.integerValue, relEps))
                return false;
            break;
        case sweep_value_real:
        case sweep_value_date:
            if (!realsCorrespond(a.realValue, b.realValue, relEps))
                return false;
            break;
        case sweep_value_complex:
            if (!imaginaryPartsCorrespond(a.imagValue, b.imagValue, relEps) ||
                !realsCorrespond(a.realValue, b.realValue, relEps))
                return false;
            break;
        case sweep_value_string:
            if (a.stringValue != b.stringValue)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

void replaceIfBefore(std::vector<cSweepValue>& current, const std::vector<cSweepValue>& candidate,
                     bool larger)
{
    const std::size_t n = std::min(current.size(), candidate.size());
    for (std::size_t i = 0; i < n; ++i) {
        cSweepValue& a = current[i];
        const cSweepValue& b = candidate[i];
        // A decreasing column is walked from its largest value down.
        const bool wantLarger = larger != a.checkInverseComparison();
        switch (a.sweepValueType) {
        case sweep_value_uint64:
            if (before(b.integerValue, a.integerValue, wantLarger)) {
                a.integerValue = b.integerValue;
                a.realValue = b.realValue;
            }
            break;
        case sweep_value_real:
        case sweep_value_date:
            if (!std::isnan(a.realValue) && !std::isnan(b.realValue) &&
                before(b.realValue, a.realValue, wantLarger))
                a.realValue = b.realValue;
            break;
        case sweep_value_complex:
            if (before(b.realValue, a.realValue, wantLarger) ||
                (b.realValue == a.realValue && before(b.imagValue, a.imagValue, wantLarger))) {
                a.realValue = b.realValue;
                a.imagValue = b.imagValue;
            }
            break;
        case sweep_value_string:
            // Byte by byte as unsigned bytes, a proper prefix first.
            if (before(b.stringValue, a.stringValue, wantLarger))
                a.stringValue = b.stringValue;
            break;
        default:
            break;
        }
    }
}

void copySweepValues(std::vector<cSweepValue>& to, const std::vector<cSweepValue>& from)
{
    if (to.size() != from.size()) {
        to = from;
        return;
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        cSweepValue& a = to[i];
        const cSweepValue& b = from[i];
        a.unit = b.unit;
        a.sweepValueType = b.sweepValueType;
        a.realValue = b.realValue;
        a.imagValue = b.imagValue;
        if (!a.stringValue.empty() || !b.stringValue.empty())
            a.stringValue = b.stringValue;
        a.integerValue = b.integerValue;
        a.complexConversion = b.complexConversion;
        a.timeConversion = b.timeConversion;
        a.tableTimeConversion = b.tableTimeConversion;
        a.flagDateIsRequired = b.flagDateIsRequired;
        a.rowDivisor = b.rowDivisor;
        a.rowModulo = b.rowModulo;
        a.monotony = b.monotony;
    }
}

eRealArray realArrayOf(unsigned dataType)
{
    switch (dataType) {
    case 17:
    case 29:
    case 31:
        return eRealArray::floats;
    case 18:
    case 30:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 48:
    case 49:
    case 50:
    case 72:
    case 73:
        return eRealArray::doubles;
    default:
        return eRealArray::none;
    }
}

bool readSweepValue(const qv3::cCurvePlotVariable& variable, cSweepValue& value,
                    std::uint64_t index)
{
    const unsigned dataType = static_cast<unsigned>(variable.getDataType());
    switch (realArrayOf(dataType)) {
    case eRealArray::floats:
        if (const float* values = variable.floatValues()) {
            value.realValue = values[index];
            return true;
        }
        return false;
    case eRealArray::doubles:
        if (const double* values = variable.doubleValues()) {
            value.realValue = values[index];
            return true;
        }
        return false;
    case eRealArray::none:
        break;
    }
    switch (dataType) {
    case 2:
        value.stringValue = variable.getStringValue(index);
        return true;
    case 3:
        variable.getUint32StringValue(index, value.stringValue);
        return true;
    case 4:
        variable.getConstantSizeStringValue(index, value.stringValue);
        return true;
    case 7:
        storeInteger(value, variable.int8Values(), index);
        return true;
    case 8:
        storeInteger(value, variable.uint8Values(), index);
        return true;
    case 9:
        storeInteger(value, variable.int16Values(), index);
        return true;
    case 10:
        storeInteger(value, variable.uint16Values(), index);
        return true;
    case 11:
        storeInteger(value, variable.int32Values(), index);
        return true;
    case 12:
        storeInteger(value, variable.uint32Values(), index);
        return true;
    case 13:
        storeInteger(value, variable.int64Values(), index);
        return true;
    case 14:
        if (const std::uint64_t* values = variable.uint64Values()) {
            value.integerValue = values[index];
            value.realValue = static_cast<double>(values[index]);
        }
        return true;
    case 15:
        return true;
    case 16:
        if (const qv3::cInt128* values = variable.int128Values())
            value.stringValue = values[index].convertToTdmsTimeString(value.timeConversion);
        return true;
    case 19:
        if (const qv3::float_complex* values = variable.floatComplexValues()) {
            value.realValue = values[index].real();
            value.imagValue = values[index].imag();
            return true;
        }
        return false;
    case 20:
        if (const qv3::double_complex* values = variable.doubleComplexValues()) {
            value.realValue = values[index].real();
            value.imagValue = values[index].imag();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool integerValueText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                      std::string& text)
{
    if (index >= variable.getNumberOfValues())
        return false;
    switch (static_cast<unsigned>(variable.getDataType())) {
    case 7:
        return textOf(variable.int8Values(), index, text);
    case 8:
        return textOf(variable.uint8Values(), index, text);
    case 9:
        return textOf(variable.int16Values(), index, text);
    case 10:
        return textOf(variable.uint16Values(), index, text);
    case 11:
        return textOf(variable.int32Values(), index, text);
    case 12:
        return textOf(variable.uint32Values(), index, text);
    case 13:
        return textOf(variable.int64Values(), index, text);
    case 14:
        if (const std::uint64_t* values = variable.uint64Values()) {
            text = integerToText(values[index]);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool integerValueAsDouble(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                          double& value)
{
    if (index >= variable.getNumberOfValues())
        return false;
    switch (static_cast<unsigned>(variable.getDataType())) {
    case 7:
        return doubleOf(variable.int8Values(), index, value);
    case 8:
        return doubleOf(variable.uint8Values(), index, value);
    case 9:
        return doubleOf(variable.int16Values(), index, value);
    case 10:
        return doubleOf(variable.uint16Values(), index, value);
    case 11:
        return doubleOf(variable.int32Values(), index, value);
    case 12:
        return doubleOf(variable.uint32Values(), index, value);
    case 13:
        return doubleOf(variable.int64Values(), index, value);
    case 14:
        return doubleOf(variable.uint64Values(), index, value);
    default:
        return false;
    }
}

std::string textValue(const qv3::cCurvePlotVariable& variable, std::uint64_t index)
{
    switch (static_cast<unsigned>(variable.getDataType())) {
    case 2:
        return variable.getStringValue(index);
    case 3:
    case 27:
        return variable.getUint32StringValue(index);
    case 4:
    case 28:
        return variable.getConstantSizeStringValue(index);
    default:
        return std::string();
    }
}

std::string timeStampText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                          const qv3::derivedCurveFunction::double_data_conversion_type* conversion)
{
    const qv3::cInt128* values = variable.int128Values();
    if (values == nullptr || index >= variable.getNumberOfValues())
        return std::string();
    return conversion != nullptr ? values[index].convertToTdmsTimeString(*conversion)
                                 : values[index].convertToTdmsTimeStringDefault();
}

bool parameterizedIntegerText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                              std::string& text)
{
    if (index >= variable.getNumberOfValues())
        return false;
    switch (static_cast<unsigned>(variable.getDataType())) {
    case 33:
        return textOf(variable.int32Values(), index, text);
    case 34:
        return textOf(variable.uint8Values(), index, text);
    case 35:
        return textOf(variable.uint32Values(), index, text);
    default:
        return false;
    }
}

bool enumerationByteText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                         std::string& text)
{
    const std::uint8_t* values = variable.uint8Values();
    if (values == nullptr || index >= variable.getNumberOfValues())
        return false;
    text.clear();
    variable.getEnumStringValue(values[index], text);
    return true;
}

}  // namespace exportGridSectionData
