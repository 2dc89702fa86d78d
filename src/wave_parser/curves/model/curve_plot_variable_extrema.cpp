// Extrema of a curve: the cache and how it is filled for every layout, derived curves and
// generated x axes; the location of a sweep-matrix cut and the extrema of one cut.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "base/core/qv_numbers.h"

namespace qv3
{

namespace
{

namespace codes = curvePlotProperties;


// The six extremes of one computation, in the order of the cache: y, imaginary part, x.
struct cExtremes
{
    double value[6] = {notANumber, notANumber, notANumber, notANumber, notANumber, notANumber};
    std::uint64_t index[6] = {0, 0, 0, 0, 0, 0};
    bool imaginary = false;
    bool x = false;

    void store(std::vector<double>& values, std::vector<std::uint64_t>& indices) const
    {
        values.clear();
        indices.clear();
        auto pair = [&](int at) {
            values.push_back(value[at]);
            values.push_back(value[at + 1]);
            indices.push_back(index[at]);
            indices.push_back(index[at + 1]);
        };
        pair(0);
        if (imaginary)
            pair(2);
        if (x)
            pair(4);
    }
};

// Minimum and maximum bytes of records first to end - 1 (size bytes apart, the byte at
// offset); 255 means no value. NaN and index 0 when no byte takes part.
void scanEnumerated(const char* bytes, std::uint64_t size, std::uint64_t offset,
                    std::uint64_t first, std::uint64_t end, double& min, double& max,
                    std::uint64_t& minIndex, std::uint64_t& maxIndex)
{
    min = max = notANumber;
    minIndex = maxIndex = 0;
    bool found = false;
    for (std::uint64_t i = first; i < end; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i * size + offset]);
        if (b == 255)
            continue;
        if (!found || b < min) {
            min = b;
            minIndex = i;
        }
        if (!found || b > max) {
            max = b;
            maxIndex = i;
        }
        found = true;
    }
}

// Rows of a cut (value start + r * stride) that lie within n stored values.
std::uint64_t rowsInside(std::uint64_t start, std::uint64_t stride, std::uint64_t n,
                         std::uint64_t rows)
{
    if (start >= n)
        return 0;
    if (stride == 0)
        return rows;
    return std::min(rows, (n - 1 - start) / stride + 1);
}

template <typename T>
T entry(const std::vector<T>& list, std::size_t at, std::size_t needed, T missing)
{
    return list.size() >= needed ? list[at] : missing;
}

bool isSweepMatrixComplex(unsigned code)
{
    return code == codes::data_float_complex || code == codes::data_double_complex ||
           code == codes::data_float_complex_sweep_matrix ||
           code == codes::data_double_complex_sweep_matrix;
}

}  // namespace

// ---- the own values ------------------------------------------------------------------------------

void cCurvePlotVariable::computeMinMaxValues(std::vector<double>& values,
                                             std::vector<std::uint64_t>& indices,
                                             std::uint64_t first, std::uint64_t end) const
{
    if (mDerivationConversion != derivedCurveFunction::conversion_own_values)
        return;
    // The kernels below read the x/y blocks directly.
    restoreCompactLayout();
    cExtremes e;
    double* v = e.value;
    std::uint64_t* i = e.index;
    // Only stored values are read: the range ends at the values the buffer holds.
    std::uint64_t n = getNumberOfValues();
    if (getBuffer() == nullptr)
        n = 0;
    else if (elementSize != 0)
        n = std::min(n, getAllocatedBytes() / elementSize);
    const std::uint64_t to = std::min(end, n);
    const std::uint64_t from = std::min(first, to);
    const bool generated = mLocalDbType == fileDbSupport::db_generated_sweep;

    switch (mDataType != nullptr ? static_cast<unsigned>(getDataType()) : 0u) {
    case codes::data_float:
    case codes::data_float_sweep_matrix:
        if (generated)
            computeMinMaxValuesForArtificialValues(v[0], v[1], i[0], i[1], first, end);
        else
            computeMinMaxValuesForFloatValues(v[0], v[1], i[0], i[1], from, to);
        break;
    case codes::data_double:
    case codes::data_double_sweep_matrix:
        if (generated)
            computeMinMaxValuesForArtificialValues(v[0], v[1], i[0], i[1], first, end);
        else
            computeMinMaxValuesForDoubleValues(v[0], v[1], i[0], i[1], from, to);
        break;
    case codes::data_float_complex:
    case codes::data_float_complex_sweep_matrix:
        computeMinMaxValuesForFloatComplexValues(v[0], v[1], v[2], v[3], i[0], i[1], i[2], i[3],
                                                 from, to);
        e.imaginary = true;
        break;
    case codes::data_double_complex:
    case codes::data_double_complex_sweep_matrix:
        computeMinMaxValuesForDoubleComplexValues(v[0], v[1], v[2], v[3], i[0], i[1], i[2], i[3],
                                                  from, to);
        e.imaginary = true;
        break;
    case codes::data_parameterized_float:
        computeMinMaxValuesForParametrizedFloatValues(v[4], v[5], v[0], v[1], i[4], i[5], i[0],
                                                      i[1], from, to);
        e.x = true;
        break;
    case codes::data_parameterized_double:
    case codes::data_double_algebraic:
        computeMinMaxValuesForParametrizedDoubleValues(v[4], v[5], v[0], v[1], i[4], i[5], i[0],
                                                       i[1], from, to);
        e.x = true;
        break;
    case codes::data_parameterized_float_complex:
        computeMinMaxValuesForParametrizedFloatComplexValues(
            v[4], v[5], v[0], v[1], v[2], v[3], i[4], i[5], i[0], i[1], i[2], i[3], from, to);
        e.imaginary = true;
        e.x = true;
        break;
    case codes::data_parameterized_double_complex:
    case codes::data_double_complex_algebraic:
        computeMinMaxValuesForParametrizedDoubleComplexValues(
            v[4], v[5], v[0], v[1], v[2], v[3], i[4], i[5], i[0], i[1], i[2], i[3], from, to);
        e.imaginary = true;
        e.x = true;
        break;
    case codes::data_double_parameterized_int32:
        computeMinMaxValuesForDoubleParametrizedInt32(v[4], v[5], v[0], v[1], i[4], i[5], i[0],
                                                      i[1], from, to);
        e.x = true;
        break;
    case codes::data_double_parameterized_uint8:
        computeMinMaxValuesForDoubleParametrizedUInt8(v[4], v[5], v[0], v[1], i[4], i[5], i[0],
                                                      i[1], from, to);
        e.x = true;
        break;
    case codes::data_double_parameterized_uint32:
        computeMinMaxValuesForDoubleParametrizedUInt32(v[4], v[5], v[0], v[1], i[4], i[5], i[0],
                                                       i[1], from, to);
        e.x = true;
        break;
    case codes::data_parameterized_discrete:
        // The x block comes first, so the double kernel over the buffer reads it.
        computeMinMaxValuesForDoubleValues(v[4], v[5], i[4], i[5], from, to);
        v[0] = 0.0;
        v[1] = static_cast<double>(mDataType->mEnumValues.size());
        e.x = true;
        break;
    case codes::data_parameterized_logic:
    case codes::data_double_parameterized_logic:
    case codes::data_double_parameterized_logic_vector:
        computeMinMaxValuesForDoubleValues(v[4], v[5], i[4], i[5], from, to);
        v[0] = 0.0;
        v[1] = 1.0;
        e.x = true;
        break;
    case codes::data_sparse_logic:
    case codes::data_sparse_logic_vector:
    case codes::data_interleaved_sparse_logic:
    case codes::data_interleaved_sparse_logic_vector:
    case codes::data_interleaved_sparse_logic_with_strength:
        v[0] = 0.0;
        v[1] = 1.0;
        break;
    case codes::data_interleaved_sparse_discrete:
        if (elementSize > 8)
            scanEnumerated(getBuffer(), elementSize, 8, from, to, v[0], v[1], i[0], i[1]);
        break;
    case codes::data_discrete:
        if (elementSize > 0)
            scanEnumerated(getBuffer(), elementSize, 0, from, to, v[0], v[1], i[0], i[1]);
        break;
    default:
        e.x = true;  // nothing computed: y and x stay NaN
        break;
    }
    e.store(values, indices);
}

void cCurvePlotVariable::computeMinMaxValues(std::vector<double>& values,
                                             std::vector<std::uint64_t>& indices) const
{
    if (!mMinMaxValues.empty()) {
        values = mMinMaxValues;
        indices = mMinMaxIndices;
        return;
    }
    computeMinMaxValues(values, indices, 0, getNumberOfValues());
}

void cCurvePlotVariable::computeMinMaxValues()
{
    if (mDerivationConversion != derivedCurveFunction::conversion_own_values ||
        !mMinMaxValues.empty())
        return;
    computeMinMaxValues(mMinMaxValues, mMinMaxIndices, 0, getNumberOfValues());
    // Values that arrived without a load (readers, expressions) get their levels here.
    buildPlotLevels();
}

void cCurvePlotVariable::computeMinMaxValues(const cCurvePlotDataSection& section,
                                             std::vector<double>& values,
                                             std::vector<std::uint64_t>& indices,
                                             std::uint64_t first, std::uint64_t end) const
{
    if (mDerivationConversion == derivedCurveFunction::conversion_own_values) {
        computeMinMaxValues(values, indices, first, end);
        return;
    }
    if (mDerivationSource < section.mVariables.size())
        computeDerivedMinMaxValues(section.mVariables[mDerivationSource], values, indices, first,
                                   end, mDerivationConversion, mDerivationComponent);
}

void cCurvePlotVariable::computeMinMaxValues(const cCurvePlotDataSection& section,
                                             std::vector<double>& values,
                                             std::vector<std::uint64_t>& indices) const
{
    if (!mMinMaxValues.empty()) {
        values = mMinMaxValues;
        indices = mMinMaxIndices;
        return;
    }
    computeMinMaxValues(section, values, indices, 0, getNbOfValuesForDerivedVariable(section));
}

void cCurvePlotVariable::computeMinMaxValues(cCurvePlotDataSection& section)
{
    if (!mMinMaxValues.empty())
        return;
    if (mDerivationConversion == derivedCurveFunction::conversion_own_values) {
        computeMinMaxValues();
        return;
    }
    if (mDerivationSource >= section.mVariables.size())
        return;
    cCurvePlotVariable& source = section.mVariables[mDerivationSource];
    if (source.loadDataFromDb(nullptr, section, mDerivationSource, false) != returnCode::ok)
        return;
    const std::uint64_t n = source.getNumberOfValues();

    if (mDerivationConversion == derivedCurveFunction::conversion_struct_member) {
        if (source.checkCurveIsDigital()) {
            source.computeMinMaxValues(section);
            mMinMaxValues = source.mMinMaxValues;
            mMinMaxIndices = source.mMinMaxIndices;
            return;
        }
        const double* values = source.doubleValues();
        if (values == nullptr)
            return;
        const std::size_t members = source.mDataType->mSubTypes.size();
        const std::uint64_t stride = members != 0 ? members : source.getVectorSize();
        // Only the member of values that are stored is read.
        const std::uint64_t stored =
            std::min(source.usedBytes, source.getAllocatedBytes()) / sizeof(double);
        std::uint64_t rows = 0;
        if (stride == 0 || mDerivationComponent < stride)
            rows = rowsInside(mDerivationComponent, stride, stored, n);
        double min = notANumber;
        double max = notANumber;
        std::uint64_t minIndex = 0;
        std::uint64_t maxIndex = 0;
        computeMinMaxValuesForDoubleMatrixImpl(values, min, max, minIndex, maxIndex,
                                               mDerivationComponent, stride, n, 0, rows);
        mMinMaxValues = {min, max};
        mMinMaxIndices = {minIndex, maxIndex};
        return;
    }

    if (source.mMinMaxValues.empty() &&
        source.mDerivationConversion == derivedCurveFunction::conversion_own_values)
        source.computeMinMaxValues();
    computeDerivedMinMaxValues(source, mMinMaxValues, mMinMaxIndices, 0, n, mDerivationConversion,
                               mDerivationComponent);
}

// ---- derived curves --------------------------------------------------------------------------------

void cCurvePlotVariable::computeDerivedMinMaxValues(const cCurvePlotVariable& source,
                                                    std::vector<double>& values,
                                                    std::vector<std::uint64_t>& indices,
                                                    std::uint64_t first, std::uint64_t end,
                                                    complex_data_conversion_type kind,
                                                    unsigned component) const
{
    std::uint64_t n = source.getNumberOfValues();
    if (source.getBuffer() == nullptr)
        n = 0;
    else if (source.elementSize != 0)
        n = std::min(n, source.getAllocatedBytes() / source.elementSize);

    if (kind == derivedCurveFunction::conversion_identity) {
        source.computeMinMaxValues(values, indices, first, end);
        return;
    }
    if (kind == derivedCurveFunction::conversion_struct_member) {
        if (source.checkCurveIsDigital()) {
            source.computeMinMaxValues(values, indices, first, end);
            return;
        }
        const double* doubles = source.doubleValues();
        if (doubles == nullptr || !(first < n && first < end))
            return;
        double min = 0.0;
        double max = 1.0;
        std::uint64_t minIndex = 0;
        std::uint64_t maxIndex = 0;
        const std::size_t members = source.mDataType->mSubTypes.size();
        if (members != 0 && component < members) {
            const std::uint64_t stored =
                std::min(source.usedBytes, source.getAllocatedBytes()) / sizeof(double);
            const std::uint64_t rows =
                std::min(std::min(end, n), rowsInside(component, members, stored, n));
            computeMinMaxValuesForDoubleMatrixImpl(doubles, min, max, minIndex, maxIndex, component,
                                                   members, n, first, rows);
        }
        if (values.size() < 2) {
            values.resize(2);
            indices.resize(std::max<std::size_t>(indices.size(), 2));
        }
        indices.resize(std::max(indices.size(), values.size()));
        values[0] = min;
        values[1] = max;
        indices[0] = minIndex;
        indices[1] = maxIndex;
        return;
    }

    // The complex views (kinds 3 to 10).
    if (!source.flagComplex())
        return;
    const unsigned code = source.getDataType();
    const bool parameterized = code == codes::data_parameterized_float_complex ||
                               code == codes::data_parameterized_double_complex ||
                               code == codes::data_double_complex_algebraic;
    double xMin = notANumber;
    double xMax = notANumber;
    std::uint64_t xMinIndex = missing_index;
    std::uint64_t xMaxIndex = missing_index;
    if (parameterized) {
        if (first == 0 && end == source.getNumberOfValues()) {
            xMin = source.getMinXAxisValue();
            xMax = source.getMaxXAxisValue();
            xMinIndex = source.getMinXAxisValueIndex();
            xMaxIndex = source.getMaxXAxisValueIndex();
        } else {
            std::vector<double> range;
            std::vector<std::uint64_t> rangeIndices;
            source.computeMinMaxValues(range, rangeIndices, first, end);
            if (range.size() >= 6) {
                xMin = range[4];
                xMax = range[5];
                xMinIndex = rangeIndices[4];
                xMaxIndex = rangeIndices[5];
            }
        }
    }
    if (!(first < end && first < n))
        return;
    const std::uint64_t to = std::min(end, n);
    const char* bytes = source.getBuffer();
    if (source.flagSinglePrecision()) {
        const auto* complex =
            reinterpret_cast<const float_complex*>(bytes + (parameterized ? n * sizeof(float) : 0));
        computeDerivedMinMaxValuesImpl(complex, values, indices, first, to, kind, parameterized);
    } else {
        const auto* complex = reinterpret_cast<const double_complex*>(
            bytes + (parameterized ? n * sizeof(double) : 0));
        computeDerivedMinMaxValuesImpl(complex, values, indices, first, to, kind, parameterized);
    }
    if (parameterized) {
        values[2] = xMin;
        values[3] = xMax;
        indices[2] = xMinIndex;
        indices[3] = xMaxIndex;
    }
}

void cCurvePlotVariable::computeMinMaxValuesForArtificialValues(double& min, double& max,
                                                                std::uint64_t& minIndex,
                                                                std::uint64_t& maxIndex,
                                                                std::uint64_t first,
                                                                std::uint64_t end) const
{
    if (end <= first) {
        min = max = notANumber;
        minIndex = maxIndex = first;
        return;
    }
    double start = 0.0;
    double step = 1.0;
    getXStartAndStepOrDefault(start, step);
    if (step > 0.0) {
        minIndex = first;
        maxIndex = end - 1;
    } else {
        minIndex = end - 1;
        maxIndex = first;
    }
    min = static_cast<double>(minIndex) * step + start;
    max = static_cast<double>(maxIndex) * step + start;
}

// ---- the cache -------------------------------------------------------------------------------------

void cCurvePlotVariable::setMinMaxValue(double min, double max)
{
    mMinMaxValues.resize(2);
    mMinMaxValues[0] = min;
    mMinMaxValues[1] = max;
}

double cCurvePlotVariable::getMinYValue() const
{
    if (flagComplex()) {
        if (mMinMaxValues.size() < 4)
            return notANumber;
        return mMinMaxValues[0] > mMinMaxValues[2] ? mMinMaxValues[2] : mMinMaxValues[0];
    }
    return entry(mMinMaxValues, 0, 2, notANumber);
}

double cCurvePlotVariable::getMaxYValue() const
{
    if (flagComplex()) {
        if (mMinMaxValues.size() < 4)
            return notANumber;
        return mMinMaxValues[1] > mMinMaxValues[3] ? mMinMaxValues[1] : mMinMaxValues[3];
    }
    return entry(mMinMaxValues, 1, 2, notANumber);
}

void cCurvePlotVariable::getMinMaxYValues(double& min, double& max) const
{
    min = getMinYValue();
    max = getMaxYValue();
}

double cCurvePlotVariable::getRealMinYValue() const
{
    return entry(mMinMaxValues, 0, 2, notANumber);
}

double cCurvePlotVariable::getRealMaxYValue() const
{
    return entry(mMinMaxValues, 1, 2, notANumber);
}

double cCurvePlotVariable::getImagMinYValue() const
{
    return entry(mMinMaxValues, 2, 4, notANumber);
}

double cCurvePlotVariable::getImagMaxYValue() const
{
    return entry(mMinMaxValues, 3, 4, notANumber);
}

double cCurvePlotVariable::getMinXAxisValue() const
{
    return flagComplex() ? entry(mMinMaxValues, 4, 6, notANumber)
                         : entry(mMinMaxValues, 2, 4, notANumber);
}

double cCurvePlotVariable::getMaxXAxisValue() const
{
    return flagComplex() ? entry(mMinMaxValues, 5, 6, notANumber)
                         : entry(mMinMaxValues, 3, 4, notANumber);
}

std::uint64_t cCurvePlotVariable::getRealMinYValueIndex() const
{
    return entry(mMinMaxIndices, 0, 2, missing_index);
}

std::uint64_t cCurvePlotVariable::getRealMaxYValueIndex() const
{
    return entry(mMinMaxIndices, 1, 2, missing_index);
}

std::uint64_t cCurvePlotVariable::getImagMinYValueIndex() const
{
    return entry(mMinMaxIndices, 2, 4, missing_index);
}

std::uint64_t cCurvePlotVariable::getImagMaxYValueIndex() const
{
    return entry(mMinMaxIndices, 3, 4, missing_index);
}

std::uint64_t cCurvePlotVariable::getMinXAxisValueIndex() const
{
    return flagComplex() ? entry(mMinMaxIndices, 4, 6, missing_index)
                         : entry(mMinMaxIndices, 2, 4, missing_index);
}

std::uint64_t cCurvePlotVariable::getMaxXAxisValueIndex() const
{
    return flagComplex() ? entry(mMinMaxIndices, 5, 6, missing_index)
                         : entry(mMinMaxIndices, 3, 4, missing_index);
}

double cCurvePlotVariable::getMinXAxisValue(const cCurvePlotDataSection& section,
                                            unsigned sweepIndex) const
{
    if (checkIsParameterizedCurve())
        return getMinXAxisValue();
    if (sweepIndex >= section.mSweepVariables.size())
        return notANumber;
    return section.mSweepVariables[sweepIndex].getMinYValue();
}

double cCurvePlotVariable::getMaxXAxisValue(const cCurvePlotDataSection& section,
                                            unsigned sweepIndex) const
{
    if (checkIsParameterizedCurve())
        return getMaxXAxisValue();
    if (sweepIndex >= section.mSweepVariables.size())
        return notANumber;
    return section.mSweepVariables[sweepIndex].getMaxYValue();
}

void cCurvePlotVariable::pMM() const
{
    std::cout << "miny == " << getMinYValue() << std::endl;
    std::cout << "maxy == " << getMaxYValue() << std::endl;
    std::cout << "real miny == " << entry(mMinMaxValues, 0, 1, notANumber) << std::endl;
    std::cout << "real maxy == " << entry(mMinMaxValues, 1, 2, notANumber) << std::endl;
    std::cout << "imag miny == " << entry(mMinMaxValues, 2, 3, notANumber) << std::endl;
    std::cout << "imag maxy == " << entry(mMinMaxValues, 3, 4, notANumber) << std::endl;
    std::cout << "real miny index == " << entry(mMinMaxIndices, 0, 1, missing_index) << std::endl;
    std::cout << "real maxy index == " << entry(mMinMaxIndices, 1, 2, missing_index) << std::endl;
    std::cout << "imag miny index == " << entry(mMinMaxIndices, 2, 3, missing_index) << std::endl;
    std::cout << "imag maxy index == " << entry(mMinMaxIndices, 3, 4, missing_index) << std::endl;
    std::cout << "minx == " << getMinXAxisValue() << std::endl;
    std::cout << "maxx == " << getMaxXAxisValue() << std::endl;
    std::cout << "minx index == " << getMinXAxisValueIndex() << std::endl;
    std::cout << "maxx index == " << getMaxXAxisValueIndex() << std::endl;
}

// ---- sweep-matrix cuts -------------------------------------------------------------------------------

bool cCurvePlotVariable::computeSweepMatrixCoordinates(
    const cCurvePlotDataSection& section, std::uint64_t& start, std::uint64_t& stride,
    std::uint64_t& count, const std::vector<unsigned>& sweepSelection,
    const std::vector<unsigned>& sweepIndices) const
{
    start = 0;
    stride = 0;
    count = 0;
    const std::size_t sweeps = section.mSweepVariables.size();
    if (sweeps == 0 || sweepSelection.size() != sweeps || sweepIndices.size() != sweeps ||
        sweepSelection.back() >= sweeps)
        return false;
    const std::size_t xAxis = sweepSelection.back();

    // 128-bit arithmetic, with every quantity capped at 2^64: a position from there on lies
    // past the values of any curve, so the cap changes no answer.
    using wide = unsigned __int128;
    const wide cap = wide{1} << 64;
    wide product = 1;
    wide first = 0;
    wide step = 0;
    wide rows = 0;
    for (std::size_t k = sweeps; k-- > 0;) {
        const std::uint64_t values = section.mSweepVariables[k].getNumberOfValues();
        if (k == xAxis) {
            rows = values;
            step = product;
        } else {
            if (sweepIndices[k] >= values)
                return false;
            first = std::min(cap, first + product * sweepIndices[k]);
        }
        product = std::min(cap, product * values);
    }
    const auto fit = [](wide value) {
        return static_cast<std::uint64_t>(
            std::min<wide>(value, std::numeric_limits<std::uint64_t>::max()));
    };
    start = fit(first);
    stride = fit(step);

    const std::uint64_t n = getNbOfValuesForDerivedVariable(section);
    if (n == 0 || rows == 0 || first >= n)
        return true;
    // step is at least 1 here: every sweep variable behind the x axis has a fixed index
    // below its number of values.
    const wide inside = (wide{n} - first - 1) / step + 1;
    count = fit(std::min(rows, inside));
    return true;
}

void cCurvePlotVariable::computeMinMaxValuesSweepMatrix(
    std::uint64_t start, std::uint64_t stride, std::uint64_t count, std::vector<double>& values,
    std::vector<std::uint64_t>& indices, std::uint64_t firstRow, std::uint64_t endRow) const
{
    double reMin = 0.0;
    double reMax = 1.0;
    double imMin = 0.0;
    double imMax = 1.0;
    std::uint64_t reMinIndex = 0;
    std::uint64_t reMaxIndex = 0;
    std::uint64_t imMinIndex = 0;
    std::uint64_t imMaxIndex = 0;
    std::uint64_t n = 0;
    if (getBuffer() != nullptr && elementSize != 0)
        n = std::min(getNumberOfValues(), getAllocatedBytes() / elementSize);
    // Rows of the cut that exist among the stored values.
    const std::uint64_t last = rowsInside(start, stride, n, std::min(endRow, count));
    const unsigned code = mDataType != nullptr ? static_cast<unsigned>(getDataType()) : 0u;
    switch (code) {
    case codes::data_float_sweep_matrix:
        computeMinMaxValuesForFloatMatrix(reMin, reMax, reMinIndex, reMaxIndex, start, stride,
                                          count, firstRow, last);
        break;
    case codes::data_double_sweep_matrix:
        computeMinMaxValuesForDoubleMatrix(reMin, reMax, reMinIndex, reMaxIndex, start, stride,
                                           count, firstRow, last);
        break;
    case codes::data_float_complex_sweep_matrix:
        computeMinMaxValuesForFloatComplexMatrix(reMin, reMax, imMin, imMax, reMinIndex, reMaxIndex,
                                                 imMinIndex, imMaxIndex, start, stride, count,
                                                 firstRow, last);
        break;
    case codes::data_double_complex_sweep_matrix:
        computeMinMaxValuesForDoubleComplexMatrix(reMin, reMax, imMin, imMax, reMinIndex,
                                                  reMaxIndex, imMinIndex, imMaxIndex, start, stride,
                                                  count, firstRow, last);
        break;
    default:
        break;
    }
    const bool complex = code == codes::data_float_complex_sweep_matrix ||
                         code == codes::data_double_complex_sweep_matrix;
    const std::size_t needed = complex ? 4 : 2;
    if (values.size() < needed)
        values.resize(needed);
    indices.resize(std::max(indices.size(), values.size()));
    values[0] = reMin;
    values[1] = reMax;
    indices[0] = reMinIndex;
    indices[1] = reMaxIndex;
    if (complex) {
        values[2] = imMin;
        values[3] = imMax;
        indices[2] = imMinIndex;
        indices[3] = imMaxIndex;
    }
}

void cCurvePlotVariable::computeMinMaxValuesSweepMatrix(
    const cCurvePlotDataSection&, std::uint64_t start, std::uint64_t stride, std::uint64_t count,
    std::vector<double>& values, std::vector<std::uint64_t>& indices, std::uint64_t firstRow,
    std::uint64_t endRow) const
{
    if (mDerivationConversion != derivedCurveFunction::conversion_own_values)
        return;
    computeMinMaxValuesSweepMatrix(start, stride, count, values, indices, firstRow, endRow);
}

void cCurvePlotVariable::computeMinMaxValuesSweepMatrix(const cCurvePlotDataSection& section,
                                                        std::uint64_t start, std::uint64_t stride,
                                                        std::uint64_t count,
                                                        std::vector<double>& values,
                                                        std::vector<std::uint64_t>& indices) const
{
    computeMinMaxValuesSweepMatrix(section, start, stride, count, values, indices, 0, count);
}

void cCurvePlotVariable::computeMinMaxValuesSweepMatrix(
    std::uint64_t start, std::uint64_t stride, std::uint64_t count, std::vector<double>& values,
    std::vector<std::uint64_t>& indices, std::uint64_t firstRow, std::uint64_t endRow,
    complex_data_conversion_type view) const
{
    if (mDerivationConversion != derivedCurveFunction::conversion_own_values ||
        mDataType == nullptr || !isSweepMatrixComplex(getDataType()))
        return;
    endRow = std::min(endRow, count);
    if (!(firstRow < count && firstRow < endRow))
        return;
    std::uint64_t n = 0;
    if (getBuffer() != nullptr && elementSize != 0)
        n = std::min(getNumberOfValues(), getAllocatedBytes() / elementSize);
    const std::uint64_t last = rowsInside(start, stride, n, endRow);
    // The kernel counts in real numbers: two per complex value.
    if (flagSinglePrecision()) {
        const float* parts =
            start < n ? reinterpret_cast<const float*>(getBuffer()) + 2 * start : nullptr;
        cCurvePlotData::computeMinMaxValuesSweepMatrix(parts, 2 * stride, values, indices, firstRow,
                                                       last, view);
    } else {
        const double* parts =
            start < n ? reinterpret_cast<const double*>(getBuffer()) + 2 * start : nullptr;
        cCurvePlotData::computeMinMaxValuesSweepMatrix(parts, 2 * stride, values, indices, firstRow,
                                                       last, view);
    }
}

void cCurvePlotVariable::computeMinMaxValuesSweepMatrix(
    const cCurvePlotDataSection&, std::uint64_t start, std::uint64_t stride, std::uint64_t count,
    std::vector<double>& values, std::vector<std::uint64_t>& indices, std::uint64_t firstRow,
    std::uint64_t endRow, complex_data_conversion_type view) const
{
    computeMinMaxValuesSweepMatrix(start, stride, count, values, indices, firstRow, endRow, view);
}

void cCurvePlotVariable::computeMinMaxValuesSweepMatrix(const cCurvePlotDataSection& section,
                                                        std::uint64_t start, std::uint64_t stride,
                                                        std::uint64_t count,
                                                        std::vector<double>& values,
                                                        std::vector<std::uint64_t>& indices,
                                                        complex_data_conversion_type view) const
{
    computeMinMaxValuesSweepMatrix(section, start, stride, count, values, indices, 0, count, view);
}

bool cCurvePlotVariable::checkIsNotMonotone(const cCurvePlotDataSection& section,
                                            unsigned sweepIndex) const
{
    return derivedCurveFunction::check_monotony_none(getMonotonyType(section, sweepIndex));
}

}  // namespace qv3
