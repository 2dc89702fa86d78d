// The arrays and logic records of one value query of a curve.
#include "wave_parser/curves/model/curve_plot_variable_query.h"

#include <algorithm>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3::curveQuery
{
namespace
{

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

// Rows start, start + stride, ... that lie below n.
std::uint64_t rowsInside(std::uint64_t start, std::uint64_t stride, std::uint64_t n)
{
    if (start >= n)
        return 0;
    if (stride == 0)
        return most;
    return (n - start - 1) / stride + 1;
}

bool checkIsStructCode(unsigned code)
{
    return code == curvePlotProperties::data_struct_scalar_double ||
           code == curvePlotProperties::data_struct_vector_double;
}

logicLayout layoutOf(unsigned code)
{
    if (code == 70 || code == 71)
        return logicLayout::sparse;
    if (code >= 74 && code <= 76)
        return logicLayout::interleaved;
    return logicLayout::parameterized;
}

}  // namespace

bool checkIsLogicCode(unsigned code)
{
    return code == 37 || (code >= 70 && code <= 76);
}

const cCurvePlotVariable* valueOwner(const cCurvePlotVariable& curve,
                                     const cCurvePlotDataSection& section)
{
    const cCurvePlotVariable* c = &curve;
    const std::size_t curves = section.mVariables.size();
    for (std::size_t steps = 0;
         c->mDerivationConversion != derivedCurveFunction::conversion_own_values; ++steps) {
        // A chain longer than the list of curves has come back to a curve it passed.
        if (c->mDerivationSource >= curves || steps >= curves)
            return nullptr;
        const bool member =
            c->mDerivationConversion == derivedCurveFunction::conversion_struct_member;
        c = &section.mVariables[c->mDerivationSource];
        if (member && checkIsStructCode(c->getDataType()))
            break;
    }
    return c;
}

cArrays takeArrays(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                   unsigned sweepIndex, std::uint64_t start, std::uint64_t stride,
                   std::uint64_t count)
{
    cArrays a;
    unsigned componentStride = 1;
    std::uint64_t available = 0;
    curve.computeDataVectors(section, a.xD, a.xF, a.yD, a.yF, a.yCD, a.yCF, componentStride,
                             sweepIndex, available, a.monotony);
    const cCurvePlotVariable* owner = valueOwner(curve, section);
    const std::uint64_t values = owner != nullptr ? owner->getNumberOfValues() : 0;
    // available is at most the values of the y array and of the x array; a cut must also
    // keep its rows inside the values.
    a.count = std::min({count, available, rowsInside(start, stride, values)});
    if (a.count == 0)
        return a;
    // start lies inside the values here, so the product addresses an element that exists.
    a.yOffset = start * componentStride;
    a.yStride = stride * componentStride;
    return a;
}

bool checkInsideXRange(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                       unsigned sweepIndex, double x)
{
    const double lowest = curve.getMinXAxisValue(section, sweepIndex);
    const double highest = curve.getMaxXAxisValue(section, sweepIndex);
    return !(x < lowest) && !(x > highest);
}

bool takeLogicRecords(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                      unsigned sweepIndex, cLogicRecords& r)
{
    r = cLogicRecords();
    const unsigned code = curve.getDataType();
    if (!checkIsLogicCode(code))
        return false;
    const cCurvePlotVariable* owner = &curve;
    // Kind 1 reads its own records like an own curve.
    if (curve.mDerivationConversion > derivedCurveFunction::conversion_none) {
        if (curve.mDerivationSource >= section.mVariables.size())
            return false;
        owner = &section.mVariables[curve.mDerivationSource];
        r.bit = curve.mDerivationConversion == derivedCurveFunction::conversion_struct_member;
        r.component = curve.mDerivationComponent;
    }
    const unsigned ownerCode = owner->getDataType();
    if (!checkIsLogicCode(ownerCode) || layoutOf(ownerCode) != layoutOf(code))
        return false;
    r.owner = owner;
    r.layout = layoutOf(code);
    const std::uint64_t n = owner->getNumberOfValues();
    const std::uint64_t size = owner->elementSize;
    if (n == 0 || size <= 8 || owner->getBuffer() == nullptr ||
        n > owner->getAllocatedBytes() / size)
        return false;
    r.count = n;
    r.width = size - 8;
    if (r.bit && r.component >= r.width)
        return false;
    const char* bytes = owner->getBuffer();
    if (r.layout == logicLayout::interleaved) {
        r.block = bytes;
        r.recordSize = size;
        r.stateOffset = 8;
    } else {
        // n positions or x values, then the states of the records one after the other.
        r.block = bytes + 8 * n;
        r.recordSize = r.width;
    }
    if (r.layout == logicLayout::parameterized) {
        r.x = owner->doubleValues();
    } else {
        r.positions = r.layout == logicLayout::sparse ? owner->uint64SparseIndices() : nullptr;
        const float* xF = nullptr;
        const std::uint64_t* xU = nullptr;
        std::uint64_t xCount = 0;
        value_monotony_type monotony = derivedCurveFunction::monotony_undetermined;
        section.computeSweepDataVectors(r.x, xF, xU, sweepIndex, xCount, monotony);
    }
    return r.x != nullptr && (r.layout != logicLayout::sparse || r.positions != nullptr);
}

bool cLogicRecords::stateAt(double xValue, std::uint64_t& index, std::string& text) const
{
    bool found = false;
    switch (layout) {
    case logicLayout::parameterized:
        found = owner->computeInterpolatedParameterizedSparseLogicValue<double>(
            xValue, x, block, recordSize, index, text);
        break;
    case logicLayout::sparse:
        found = owner->computeInterpolatedSparseLogicValue<double>(xValue, positions, x, block,
                                                                   recordSize, index, text);
        break;
    case logicLayout::interleaved:
        found = owner->computeInterpolatedInterleavedSparseLogicValue<double>(
            xValue, x, block, recordSize, index, text);
        break;
    }
    if (!found)
        return false;
    if (bit) {
        if (text.size() <= component)
            return false;
        text = text.substr(component, 1);
    }
    return true;
}

}  // namespace qv3::curveQuery
