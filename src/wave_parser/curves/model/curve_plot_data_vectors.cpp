// Data vectors of a curve over its section's x axis (the curve's own x or a sweep
// variable), the sweep data of a section, the x-axis type of derived curves, and the
// release of loaded values.
#include <utility>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{
namespace
{

template <typename T>
T* writableValues(const T* values)
{
    return const_cast<T*>(values);
}

// x of a curve without its own x values: sweep variable sweepIndex; xCount is left as it
// is when there is no such sweep variable.
void sweepX(const cCurvePlotDataSection& section, unsigned sweepIndex, const double*& xD,
            const float*& xF, std::uint64_t& xCount,
            derivedCurveFunction::value_monotony_type& monotony)
{
    const std::uint64_t* integers = nullptr;
    section.computeSweepDataVectors(xD, xF, integers, sweepIndex, xCount, monotony);
}

}  // namespace

void cCurvePlotVariable::computeDataVectors(const cCurvePlotDataSection& section, const double*& xD,
                                            const float*& xF, const double*& yD, const float*& yF,
                                            const double_complex*& yCD, const float_complex*& yCF,
                                            unsigned& stride, unsigned sweepIndex,
                                            std::uint64_t& count,
                                            value_monotony_type& monotony) const
{
    computeDataVectorsImpl(section, xD, xF, yD, yF, yCD, yCF, stride, sweepIndex, count, monotony,
                           0);
}

void cCurvePlotVariable::computeDataVectorsImpl(
    const cCurvePlotDataSection& section, const double*& xD, const float*& xF, const double*& yD,
    const float*& yF, const double_complex*& yCD, const float_complex*& yCF, unsigned& stride,
    unsigned sweepIndex, std::uint64_t& count, value_monotony_type& monotony,
    std::size_t depth) const
{
    xD = nullptr;
    xF = nullptr;
    yD = nullptr;
    yF = nullptr;
    yCD = nullptr;
    yCF = nullptr;
    count = 0;
    stride = 1;
    monotony = derivedCurveFunction::monotony_undetermined;

    if (mDerivationConversion != derivedCurveFunction::conversion_own_values) {
        const std::size_t nbCurves = section.mVariables.size();
        // A chain longer than the list of curves has come back to a curve it passed.
        if (mDerivationSource >= nbCurves || depth >= nbCurves)
            return;
        const cCurvePlotVariable& source = section.mVariables[mDerivationSource];
        const unsigned sourceCode = source.getDataType();
        if (mDerivationConversion == derivedCurveFunction::conversion_struct_member &&
            (sourceCode == curvePlotProperties::data_struct_scalar_double ||
             sourceCode == curvePlotProperties::data_struct_vector_double)) {
            const std::size_t members = source.mDataType->mSubTypes.size();
            // A member past the struct would read beyond the last value.
            if (mDerivationComponent >= members)
                return;
            count = source.getNumberOfValues();
            const double* values = source.doubleValues();
            if (values == nullptr)
                return;
            yD = values + mDerivationComponent;
            stride = static_cast<unsigned>(members);
            std::uint64_t xCount = count;
            sweepX(section, sweepIndex, xD, xF, xCount, monotony);
            // The member values are read only as far as x values exist for them.
            if ((xD != nullptr || xF != nullptr) && xCount < count)
                count = xCount;
            return;
        }
        source.computeDataVectorsImpl(section, xD, xF, yD, yF, yCD, yCF, stride, sweepIndex, count,
                                      monotony, depth + 1);
        return;
    }

    if (mDataType == nullptr)
        return;
    count = getNumberOfValues();
    std::uint64_t xCount = count;
    switch (static_cast<unsigned>(mDataType->mDataType)) {
    case 3:
    case 4:
    case 27:
    case 28:
    case 70:
    case 71:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
        sweepX(section, sweepIndex, xD, xF, xCount, monotony);
        break;
    case 17:
    case 23:
        sweepX(section, sweepIndex, xD, xF, xCount, monotony);
        yF = floatValues();
        break;
    case 18:
    case 24:
        sweepX(section, sweepIndex, xD, xF, xCount, monotony);
        yD = doubleValues();
        break;
    case 19:
    case 25:
        sweepX(section, sweepIndex, xD, xF, xCount, monotony);
        yCF = floatComplexValues();
        break;
    case 20:
    case 26:
        sweepX(section, sweepIndex, xD, xF, xCount, monotony);
        yCD = doubleComplexValues();
        break;
    case 29:
    case 30:
    case 31:
    case 32:
    case 48:
    case 49:
        computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count, monotony);
        xCount = count;
        break;
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 72:
    case 73:
        xD = doubleValues();
        monotony = mMonotony;
        break;
    default:
        count = 0;
        return;
    }
    if ((xD != nullptr || xF != nullptr) && xCount < count)
        count = xCount;
}

void cCurvePlotVariable::computeDataVectors(
    const cCurvePlotDataSection& section, const std::vector<unsigned>& sweepSelection,
    const std::vector<unsigned>& sweepIndices, const double*& xD, const float*& xF,
    const double*& yD, const float*& yF, const double_complex*& yCD, const float_complex*& yCF,
    std::uint64_t& stride, std::uint64_t& count, value_monotony_type& monotony) const
{
    unsigned componentStride = 1;
    if (sweepSelection.empty()) {
        computeDataVectors(section, xD, xF, yD, yF, yCD, yCF, componentStride, 0, count, monotony);
        stride = componentStride;
        return;
    }
    std::uint64_t start = 0;
    std::uint64_t cutStride = 0;
    std::uint64_t cutCount = 0;
    if (!computeSweepMatrixCoordinates(section, start, cutStride, cutCount, sweepSelection,
                                       sweepIndices)) {
        xD = nullptr;
        xF = nullptr;
        yD = nullptr;
        yF = nullptr;
        yCD = nullptr;
        yCF = nullptr;
        stride = 1;
        count = 0;
        monotony = derivedCurveFunction::monotony_undetermined;
        return;
    }
    computeDataVectors(section, xD, xF, yD, yF, yCD, yCF, componentStride, sweepSelection.back(),
                       count, monotony);
    // Nothing to give (no type, no source) stays nothing.
    count = count == 0 ? 0 : cutCount;
    // Consecutive values of the cut lie cutStride values apart, each value componentStride
    // elements long (a struct member): both strides and the start count in elements. The
    // coordinates kept start and count inside the stored values, so none of this wraps.
    const std::uint64_t most = ~std::uint64_t{0};
    stride = cutStride > most / componentStride ? most : cutStride * componentStride;
    if (count == 0)
        return;
    const std::uint64_t offset = start * componentStride;
    if (yD != nullptr)
        yD += offset;
    if (yF != nullptr)
        yF += offset;
    if (yCD != nullptr)
        yCD += offset;
    if (yCF != nullptr)
        yCF += offset;
}

void cCurvePlotVariable::computeDataVectorsNonConst(const cCurvePlotDataSection& section,
                                                    double*& xD, float*& xF, double*& yD,
                                                    float*& yF, double_complex*& yCD,
                                                    float_complex*& yCF, unsigned sweepIndex,
                                                    std::uint64_t& count,
                                                    value_monotony_type& monotony)
{
    xD = nullptr;
    xF = nullptr;
    yD = nullptr;
    yF = nullptr;
    yCD = nullptr;
    yCF = nullptr;
    monotony = derivedCurveFunction::monotony_undetermined;
    count = 0;
    if (mDerivationConversion != derivedCurveFunction::conversion_own_values ||
        mDataType == nullptr)
        return;
    count = getNumberOfValues();
    std::uint64_t xCount = count;
    const auto takeSweepX = [&]() {
        if (sweepIndex >= section.mSweepVariables.size())
            return;
        const cCurvePlotSweepVariable& sweep = section.mSweepVariables[sweepIndex];
        if (sweep.getNumberOfValues() == 0)
            return;
        xD = writableValues(sweep.doubleValues());
        if (xD == nullptr)
            xF = writableValues(sweep.floatValues());
        monotony = sweep.mMonotony;
        xCount = sweep.getNumberOfValues();
    };
    switch (static_cast<unsigned>(mDataType->mDataType)) {
    case 17:
    case 23:
        takeSweepX();
        yF = floatValues();
        break;
    case 18:
    case 24:
        takeSweepX();
        yD = doubleValues();
        break;
    case 19:
    case 25:
        takeSweepX();
        yCF = floatComplexValues();
        break;
    case 20:
    case 26:
        takeSweepX();
        yCD = doubleComplexValues();
        break;
    case 29:
    case 30:
    case 31:
    case 32:
    case 48:
    case 49:
        computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count, monotony);
        xCount = count;
        break;
    default:
        count = 0;
        return;
    }
    if ((xD != nullptr || xF != nullptr) && xCount < count)
        count = xCount;
}

void cCurvePlotVariable::releaseDb()
{
    if (!checkDbSupportActive() || mReferenceCount > 0 || getAllocatedBytes() == 0)
        return;
    freeStorage();
    mFlagDbAccess = true;
}

// ---- the section's side --------------------------------------------------------------------

void cCurvePlotDataSection::computeSweepDataVectors(const double*& d, const float*& f,
                                                    const std::uint64_t*& u, unsigned index,
                                                    std::uint64_t& count,
                                                    value_monotony_type& monotony) const
{
    d = nullptr;
    f = nullptr;
    u = nullptr;
    monotony = derivedCurveFunction::monotony_undetermined;
    if (index >= mSweepVariables.size())
        return;
    const cCurvePlotSweepVariable& sweep = mSweepVariables[index];
    count = sweep.getNumberOfValues();
    if (count == 0)
        return;
    d = sweep.doubleValues();
    f = sweep.floatValues();
    u = sweep.uint64Values();
    monotony = sweep.mMonotony;
}

const cCurvePlotDataType*
cCurvePlotDataSection::getDerivedVariableXAxisType(const cCurvePlotVariable& curve) const
{
    if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values &&
        curve.mDerivationSource < mVariables.size()) {
        const cCurvePlotVariable& source = mVariables[curve.mDerivationSource];
        if (source.checkIsParameterizedCurve())
            return source.mXAxisType;
    }
    if (curve.checkIsParameterizedCurve())
        return curve.mXAxisType;
    return nullptr;
}

}  // namespace qv3
