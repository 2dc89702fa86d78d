// Definitions of cExportGridSectionData: the model and the row stepping. Included only
// where the template is instantiated (export_grid_section_data.cpp) or put over another
// curve reference type.
#pragma once

#include <algorithm>
#include <cstring>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/export_grid_section_data.h"
#include "wave_parser/export_grid/export_grid_values.h"

namespace exportGridSectionData
{

// Number of values of a curve reference in 64 bits: a parameterized curve's own pairs,
// else the smaller of the stored values and its x sweep variable's (0 when unresolved).
template <typename D>
std::uint64_t descriptionValueCount(const D& description)
{
    const qv3::cCurvePlotVariable* curve = description.getCurvePtr();
    const qv3::cCurvePlotVariable* values = description.getDerived();
    if (curve == nullptr || values == nullptr)
        return 0;
    if (curve->checkIsParameterizedCurve())
        return values->getNumberOfValues();
    const qv3::cCurvePlotSweepVariable* x = description.getCurvePlotSweepVariablePtr();
    const std::uint64_t nx =
        x != nullptr ? x->getNumberOfValues() : std::numeric_limits<std::uint64_t>::max();
    return std::min(nx, values->getNumberOfValues());
}

}  // namespace exportGridSectionData

// ==== model =====================================================================================

template <typename D>
cExportGridSectionData<D>::cExportGridSectionData()
{
    clear();
}

template <typename D>
cExportGridSectionData<D>::cExportGridSectionData(const qv3::cCurvePlotDataSection* section,
                                                  bool usedByParameterizedCurve)
{
    clear();
    mSectionPtr = section;
    mFlagUsedByParameterizedCurve = usedByParameterizedCurve;
}

template <typename D>
cExportGridSectionData<D>::cExportGridSectionData(const D& description,
                                                  complex_data_conversion_type conversion,
                                                  bool usedByParameterizedCurve)
{
    clear();
    mSectionPtr = description.section;
    mFlagUsedByParameterizedCurve = usedByParameterizedCurve;
    add(description, conversion);
}

template <typename D>
void cExportGridSectionData<D>::clear()
{
    mFlagUsedByParameterizedCurve = false;
    mCurrentRowIndex = -1;
    mSectionPtr = nullptr;
    mCurves.clear();
    mCurveComplexConversions.clear();
    mSparseSearchPositions.clear();
    mCurveArrays.clear();
    mNbOfValidSweepValues = 0;
    mFlagSparseModeEnabled = false;
    mSparseModeMask.clear();
    mFlagSparseModeMaskWasExtended = false;
    mNbOfSparseRows = 0;
    mSparseModeIndexMap.clear();
}

template <typename D>
void cExportGridSectionData<D>::setCurrentRowIndex(std::int64_t row)
{
    mCurrentRowIndex = row;
    mFlagSweepValuesComputed = false;
    mFlagTmpSweepValuesCorrespond = false;
}

template <typename D>
unsigned cExportGridSectionData<D>::add(const D& description,
                                        complex_data_conversion_type conversion)
{
    mCurves.push_back(description);
    mCurveComplexConversions.push_back(conversion);
    mSparseSearchPositions.push_back(no_search_position);
    // Sparse mode may change below, and with it how row indices reach the arrays.
    invalidateCurveArrays();
    mCurveArrays.emplace_back();
    const unsigned index = static_cast<unsigned>(mCurves.size() - 1);
    if (mFlagUsedByParameterizedCurve)
        return index;
    const bool sparse = description.checkIsSparseCurve();
    if (mCurves.size() == 1 && mSectionPtr != nullptr) {
        mFlagSparseModeEnabled = false;
        if (sparse && mSectionPtr->mSweepVariables.size() == 1) {
            mFlagSparseModeEnabled = true;
            mNbOfSparseRows = 0;
            mFlagSparseModeMaskWasExtended = true;
            mSparseModeMask.assign(mSectionPtr->mSweepVariables[0].getNumberOfValues(), false);
            mSparseModeIndexMap.clear();
        }
    }
    if (mFlagSparseModeEnabled) {
        if (sparse)
            updateSparseModeMask(index);
        else
            mFlagSparseModeEnabled = false;
    }
    return index;
}

template <typename D>
void cExportGridSectionData<D>::removeCurve(unsigned curve)
{
    if (curve >= mCurves.size())
        return;
    mCurves.erase(mCurves.begin() + curve);
    mCurveComplexConversions.erase(mCurveComplexConversions.begin() + curve);
    mSparseSearchPositions.erase(mSparseSearchPositions.begin() + curve);
    mCurveArrays.erase(mCurveArrays.begin() + curve);
    // The first curve names the sweep variables read.
    invalidateCurveArrays();
}

template <typename D>
bool cExportGridSectionData<D>::checkIfCurveAlreadyExists(const D& description,
                                                          complex_data_conversion_type conversion,
                                                          bool usedByParameterizedCurve,
                                                          bool compareCurveIndexOnly) const
{
    if (description.section != mSectionPtr ||
        usedByParameterizedCurve != mFlagUsedByParameterizedCurve)
        return false;
    for (std::size_t i = 0; i < mCurves.size(); ++i) {
        if (mCurveComplexConversions[i] != conversion)
            continue;
        if (compareCurveIndexOnly ? mCurves[i].curveIndex == description.curveIndex
                                  : mCurves[i] == description)
            return true;
    }
    return false;
}

template <typename D>
const D* cExportGridSectionData<D>::getDescPtrFromCurveIndex(unsigned curve) const
{
    return curve < mCurves.size() ? &mCurves[curve] : nullptr;
}

template <typename D>
D* cExportGridSectionData<D>::getDescPtrFromCurveIndex(unsigned curve)
{
    return curve < mCurves.size() ? &mCurves[curve] : nullptr;
}

template <typename D>
const D*
cExportGridSectionData<D>::getDescPtrFromCurveIndex(unsigned curve,
                                                    complex_data_conversion_type& conversion) const
{
    if (curve >= mCurves.size())
        return nullptr;
    conversion = mCurveComplexConversions[curve];
    return &mCurves[curve];
}

template <typename D>
bool cExportGridSectionData<D>::checkIsMarkedForClosing(unsigned curve) const
{
    return curve < mCurves.size() && mCurves[curve].checkIsMarkedForClosing();
}

template <typename D>
void cExportGridSectionData<D>::redrawAfterReload(bool& first, bool& second) const
{
    bool redraw = mSectionPtr == nullptr || mSectionPtr->getFlagReloaded() ||
                  mSectionPtr->checkReloadValueChanged();
    for (std::size_t i = 0; !redraw && i < mCurves.size(); ++i)
        redraw = mCurves[i].checkVariableWasReloaded();
    if (redraw) {
        first = true;
        second = true;
    }
}

template <typename D>
void cExportGridSectionData<D>::clearSectionPtrsForDestructor()
{
    for (D& curve : mCurves)
        curve.section = nullptr;
    invalidateCurveArrays();
}

template <typename D>
const std::vector<unsigned>* cExportGridSectionData<D>::sweepPermutationArray() const
{
    return mCurves.empty() ? nullptr : &mCurves.front().sweepVariableIndices;
}

template <typename D>
unsigned cExportGridSectionData<D>::convertSweepIndex(unsigned i) const
{
    const std::vector<unsigned>* permutation = sweepPermutationArray();
    return permutation != nullptr && i < permutation->size() ? (*permutation)[i] : i;
}

template <typename D>
bool cExportGridSectionData<D>::compareSweepMatrixSweepIndices(
    const std::vector<unsigned>& sweepIndices, bool acceptSeveralSweepVariables) const
{
    if (acceptSeveralSweepVariables)
        return true;
    const std::vector<unsigned>* permutation = sweepPermutationArray();
    if (permutation == nullptr || permutation->empty())
        return sweepIndices.empty();
    return !sweepIndices.empty() && sweepIndices.back() == permutation->back();
}

template <typename D>
void cExportGridSectionData<D>::updateSparseModeMask(unsigned curve)
{
    if (curve >= mCurves.size())
        return;
    const qv3::cCurvePlotVariable* source = mCurves[curve].getDerived();
    if (source == nullptr || source->getBuffer() == nullptr)
        return;
    std::uint64_t n = mSectionPtr != nullptr && !mSectionPtr->mSweepVariables.empty()
                          ? mSectionPtr->mSweepVariables[0].getNumberOfValues()
                          : 0;
    if (mSparseModeMask.size() < n) {
        mSparseModeMask.resize(n, false);
        mFlagSparseModeMaskWasExtended = true;
    } else {
        n = mSparseModeMask.size();
    }
    const auto mark = [this, n](std::uint64_t position) {
        if (position < n && !mSparseModeMask[position]) {
            mSparseModeMask[position] = true;
            ++mNbOfSparseRows;
            mFlagSparseModeMaskWasExtended = true;
        }
    };
    const char* bytes = source->getBuffer();
    std::uint64_t count = source->getNumberOfValues();
    if (source->checkIsInterleaved()) {
        // Records of the element size, each starting with its 64-bit position.
        const std::uint64_t size = source->elementSize;
        if (size < 8)
            return;
        count = std::min(count, source->usedBytes / size);
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint64_t position = 0;
            std::memcpy(&position, bytes + i * size, sizeof(position));
            mark(position);
        }
        return;
    }
    const std::uint64_t* positions = source->uint64SparseIndices();
    if (positions == nullptr)
        return;
    count = std::min(count, source->usedBytes / sizeof(std::uint64_t));
    for (std::uint64_t i = 0; i < count; ++i)
        mark(positions[i]);
}

template <typename D>
void cExportGridSectionData<D>::updateSparseModeIndexMap()
{
    if (mSparseModeIndexMap.size() == mNbOfSparseRows)
        return;
    mSparseModeIndexMap.clear();
    mSparseModeIndexMap.reserve(mNbOfSparseRows);
    for (std::uint64_t i = 0; i < mSparseModeMask.size(); ++i)
        if (mSparseModeMask[i])
            mSparseModeIndexMap.push_back(i);
    mSparseModeIndexMap.resize(mNbOfSparseRows, 0);
}

// ==== rows ======================================================================================

template <typename D>
std::uint64_t cExportGridSectionData<D>::computeNbOfRows(bool several)
{
    const bool oneSweep = mSectionPtr != nullptr && mSectionPtr->mSweepVariables.size() == 1;
    if (mFlagSparseModeEnabled) {
        mNbOfValidSweepValues = mSectionPtr != nullptr && !mSectionPtr->mSweepVariables.empty()
                                    ? mSectionPtr->mSweepVariables[0].getNumberOfValues()
                                    : 0;
        return mNbOfSparseRows;
    }
    std::uint64_t rows = 0;
    for (const D& description : mCurves) {
        if (description.getCurvePtr() == nullptr)
            continue;
        std::uint64_t n = 0;
        if (several) {
            // All points of a sweep matrix: the values stored (a derived curve's source's).
            const qv3::cCurvePlotVariable* values = description.getDerived();
            n = values != nullptr ? values->getNumberOfValues() : 0;
        } else if (oneSweep && description.checkIsSparseCurve()) {
            n = mSectionPtr->mSweepVariables[0].getNumberOfValues();
        } else {
            n = exportGridSectionData::descriptionValueCount(description);
        }
        rows = std::max(rows, n);
    }
    mNbOfValidSweepValues = rows;
    return rows;
}

template <typename D>
bool cExportGridSectionData<D>::computeSweepValuesImpl(const qv3::cCurvePlotVariable& variable,
                                                       cSweepValue& value,
                                                       std::uint64_t index) const
{
    if (mFlagSparseModeEnabled) {
        if (index >= mSparseModeIndexMap.size())
            return false;
        index = mSparseModeIndexMap[index];
    }
    if (index >= mNbOfValidSweepValues || index >= variable.getNumberOfValues())
        return false;
    if (mSweepArrayCache.variable != &variable) {
        mSweepArrayCache = cSweepArrayCache();
        mSweepArrayCache.variable = &variable;
        // The reals readSweepValue reads from float or double values.
        switch (exportGridSectionData::realArrayOf(static_cast<unsigned>(variable.getDataType()))) {
        case exportGridSectionData::eRealArray::floats:
            mSweepArrayCache.f = variable.floatValues();
            break;
        case exportGridSectionData::eRealArray::doubles:
            mSweepArrayCache.d = variable.doubleValues();
            break;
        case exportGridSectionData::eRealArray::none:
            break;
        }
    }
    if (mSweepArrayCache.d != nullptr) {
        value.realValue = mSweepArrayCache.d[index];
        return true;
    }
    if (mSweepArrayCache.f != nullptr) {
        value.realValue = mSweepArrayCache.f[index];
        return true;
    }
    return exportGridSectionData::readSweepValue(variable, value, index);
}

template <typename D>
bool cExportGridSectionData<D>::computeSweepValues(const qv3::cCurvePlotVariable& variable,
                                                   cSweepValue& value, std::uint64_t index) const
{
    if (variable.mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values &&
        mSectionPtr != nullptr && variable.mDerivationSource < mSectionPtr->mVariables.size())
        return computeSweepValuesImpl(mSectionPtr->mVariables[variable.mDerivationSource], value,
                                      index);
    return computeSweepValuesImpl(variable, value, index);
}

template <typename D>
bool cExportGridSectionData<D>::computeSweepValues(std::int64_t row, sweep_values& values,
                                                   bool acceptSeveralSweepVariables) const
{
    if (mSectionPtr == nullptr || row < 0)
        return false;
    const std::uint64_t r = static_cast<std::uint64_t>(row);
    if (r >= mNbOfValidSweepValues)
        return false;
    if (mFlagUsedByParameterizedCurve) {
        if (values.size() != 1 || mCurves.empty())
            return false;
        const qv3::cCurvePlotVariable* curve = mCurves.front().getCurvePtr();
        return curve != nullptr && computeSweepValues(*curve, values[0], r);
    }
    const auto& sweeps = mSectionPtr->mSweepVariables;
    const std::size_t n = sweeps.size();
    if (values.empty())
        return true;
    const std::vector<unsigned>* permutation = sweepPermutationArray();
    if (values.size() == 1) {
        std::size_t k = 0;
        if (n != 1) {
            if (permutation == nullptr || permutation->empty() || permutation->back() >= n)
                return false;
            k = permutation->back();
        }
        return computeSweepValues(sweeps[k], values[0], r);
    }
    if (!acceptSeveralSweepVariables || permutation == nullptr || permutation->size() != n)
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i >= n || (*permutation)[i] >= n)
            return false;
        cSweepValue& value = values[i];
        // No row of a sweep matrix with an empty sweep variable can be read.
        if (value.rowDivisor == 0 || value.rowModulo == 0)
            return false;
        if (!computeSweepValues(sweeps[(*permutation)[i]], value,
                                (r / value.rowDivisor) % value.rowModulo))
            return false;
    }
    return true;
}

template <typename D>
bool cExportGridSectionData<D>::computeSweepValues(bool acceptSeveralSweepVariables)
{
    mFlagSweepValuesComputed =
        computeSweepValues(mCurrentRowIndex, mTmpSweepValues, acceptSeveralSweepVariables);
    return mFlagSweepValuesComputed;
}

template <typename D>
bool cExportGridSectionData<D>::checkValuesCorrespond(const sweep_values& reference,
                                                      const sweep_values& candidate,
                                                      double relEps) const
{
    return exportGridSectionData::valuesCorrespond(reference, candidate, relEps);
}

template <typename D>
bool cExportGridSectionData<D>::checkValuesCorrespond(const sweep_values& values, double relEps)
{
    mFlagTmpSweepValuesCorrespond = checkValuesCorrespond(values, mTmpSweepValues, relEps);
    return mFlagTmpSweepValuesCorrespond;
}

template <typename D>
void cExportGridSectionData<D>::replaceIfSmaller(sweep_values& current,
                                                 const sweep_values& candidate) const
{
    exportGridSectionData::replaceIfBefore(current, candidate, false);
}

template <typename D>
void cExportGridSectionData<D>::replaceIfLarger(sweep_values& current,
                                                const sweep_values& candidate) const
{
    exportGridSectionData::replaceIfBefore(current, candidate, true);
}

template <typename D>
void cExportGridSectionData<D>::initializeModulo(sweep_values& values)
{
    if (values.size() == 1) {
        values[0].rowDivisor = 1;
        values[0].rowModulo = 1;
    } else if (values.size() > 1 && mSectionPtr != nullptr) {
        const auto& sweeps = mSectionPtr->mSweepVariables;
        const std::size_t n = sweeps.size();
        const std::vector<unsigned>* permutation = sweepPermutationArray();
        if (permutation != nullptr && permutation->size() == n && values.size() == n) {
            // The last sweep variable runs fastest: its divisor is 1, every earlier one's
            // the product of the value counts after it (saturating).
            std::vector<std::uint64_t> divisors(n);
            std::vector<std::uint64_t> counts(n);
            std::uint64_t divisor = 1;
            for (std::size_t k = n; k-- > 0;) {
                divisors[k] = divisor;
                const std::uint64_t count = sweeps[k].getNumberOfValues();
                counts[k] = count == 0 ? 1 : count;
                const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
                divisor = count != 0 && divisor > most / count ? most : divisor * count;
            }
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned k = (*permutation)[i];
                if (k < n) {
                    values[i].rowDivisor = divisors[k];
                    values[i].rowModulo = counts[k];
                }
            }
        }
    }
    exportGridSectionData::copySweepValues(mTmpSweepValues, values);
}

template <typename D>
bool cExportGridSectionData<D>::checkMonotonyStrictlyIncreasing(bool, sweep_values& values,
                                                                bool& allAlgebraic) const
{
    using namespace qv3::derivedCurveFunction;
    if (mFlagUsedByParameterizedCurve) {
        if (values.size() != 1)
            return true;
        for (const D& description : mCurves) {
            const qv3::cCurvePlotVariable* curve = description.getCurvePtr();
            if (curve == nullptr)
                continue;
            const bool algebraic =
                curve->mDataType != nullptr && curve->mDataType->checkIsAlgebraicCurve();
            if (!algebraic)
                allAlgebraic = false;
            const qv3::cCurvePlotVariable* x = description.getDerived();
            if (algebraic)
                values[0].mergeMonotony(monotony_neutral);
            else if (x != nullptr)
                values[0].mergeMonotony(x->mMonotony);
        }
        return true;
    }
    if (mSectionPtr == nullptr)
        return true;
    allAlgebraic = false;
    const auto& sweeps = mSectionPtr->mSweepVariables;
    const std::size_t n = sweeps.size();
    if (n == 0)
        return true;
    if (values.size() == 1) {
        const unsigned k = convertSweepIndex(static_cast<unsigned>(n - 1));
        if (k >= n)
            return true;
        const value_monotony_type m = sweeps[k].mMonotony;
        values[0].mergeMonotony(m);
        return m == monotony_strictly_increasing;
    }
    const std::vector<unsigned>* permutation = sweepPermutationArray();
    if (permutation == nullptr || permutation->size() != n || values.size() != n)
        return true;
    bool strictlyIncreasing = true;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned k = (*permutation)[i];
        if (k >= n)
            continue;
        const value_monotony_type m = sweeps[k].mMonotony;
        values[i].mergeMonotony(m);
        strictlyIncreasing = strictlyIncreasing && m == monotony_strictly_increasing;
    }
    return strictlyIncreasing;
}

template <typename D>
bool cExportGridSectionData<D>::updateAlgebraicCurveValues(double start, double stop, double step,
                                                           bool logX, double extra)
{
    bool succeeded = true;
    for (const D& description : mCurves) {
        qv3::cPostProcessCurveDescription reference(description.section, description.curveIndex);
        qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
        if (curve == nullptr || curve->mDataType == nullptr ||
            !curve->mDataType->checkIsAlgebraicCurve())
            continue;
        if (!curve->updateAlgebraicCurveValues(reference, start, stop, step, logX, extra))
            succeeded = false;
    }
    invalidateCurveArrays();
    return succeeded;
}

template <typename D>
bool cExportGridSectionData<D>::setToInitialValues(sweep_values& values,
                                                   bool acceptSeveralSweepVariables)
{
    mCurrentRowIndex = -1;
    mFlagSweepValuesComputed = computeSweepValues(0, values, acceptSeveralSweepVariables);
    if (mFlagSweepValuesComputed)
        exportGridSectionData::copySweepValues(mTmpSweepValues, values);
    mFlagTmpSweepValuesCorrespond = false;
    return mFlagSweepValuesComputed;
}

template <typename D>
bool cExportGridSectionData<D>::initializeCurrentRowIndex(sweep_values& values,
                                                          bool acceptSeveralSweepVariables)
{
    mCurrentRowIndex = -1;
    mFlagSweepValuesComputed = computeSweepValues(0, mTmpSweepValues, acceptSeveralSweepVariables);
    if (mFlagSweepValuesComputed)
        replaceIfSmaller(values, mTmpSweepValues);
    mFlagTmpSweepValuesCorrespond = false;
    return mFlagSweepValuesComputed;
}

template <typename D>
bool cExportGridSectionData<D>::resetCurrentRowIndex(const sweep_values& values, double relEps,
                                                     bool acceptSeveralSweepVariables)
{
    mCurrentRowIndex = -1;
    mFlagSweepValuesComputed = computeSweepValues(0, mTmpSweepValues, acceptSeveralSweepVariables);
    mFlagTmpSweepValuesCorrespond = false;
    if (mFlagSweepValuesComputed && checkValuesCorrespond(values, mTmpSweepValues, relEps)) {
        mFlagTmpSweepValuesCorrespond = true;
        mCurrentRowIndex = 0;
    }
    return mFlagTmpSweepValuesCorrespond;
}

template <typename D>
bool cExportGridSectionData<D>::incrementToInitialValues(sweep_values& values,
                                                         bool acceptSeveralSweepVariables)
{
    mFlagSweepValuesComputed =
        computeSweepValues(mCurrentRowIndex + 1, mTmpSweepValues, acceptSeveralSweepVariables);
    if (mFlagSweepValuesComputed)
        exportGridSectionData::copySweepValues(values, mTmpSweepValues);
    return mFlagSweepValuesComputed;
}

template <typename D>
bool cExportGridSectionData<D>::incrementCurrentRowIndex(sweep_values& values,
                                                         bool acceptSeveralSweepVariables)
{
    mFlagSweepValuesComputed =
        computeSweepValues(mCurrentRowIndex + 1, mTmpSweepValues, acceptSeveralSweepVariables);
    if (mFlagSweepValuesComputed)
        replaceIfSmaller(values, mTmpSweepValues);
    return mFlagSweepValuesComputed;
}

template <typename D>
bool cExportGridSectionData<D>::incrementRowIndexIfItCorresponds(const sweep_values& values,
                                                                 double relEps)
{
    if (mFlagSweepValuesComputed && checkValuesCorrespond(values, mTmpSweepValues, relEps)) {
        ++mCurrentRowIndex;
        mFlagTmpSweepValuesCorrespond = true;
        return true;
    }
    mFlagTmpSweepValuesCorrespond = false;
    return false;
}

template <typename D>
bool cExportGridSectionData<D>::initializeDirectlyForCurrentRowIndex(
    std::int64_t row, sweep_values& values, bool acceptSeveralSweepVariables)
{
    mCurrentRowIndex = row;
    mFlagSweepValuesComputed = computeSweepValues(row, values, acceptSeveralSweepVariables);
    mFlagTmpSweepValuesCorrespond = false;
    if (mFlagSweepValuesComputed) {
        exportGridSectionData::copySweepValues(mTmpSweepValues, values);
        mFlagTmpSweepValuesCorrespond = true;
    }
    return mFlagSweepValuesComputed;
}

template <typename D>
bool cExportGridSectionData<D>::moveDirectlyToRowIndex(std::int64_t row, sweep_values& values)
{
    const cSweepArrayCache& cache = mSweepArrayCache;
    if (!mFlagSweepValuesComputed || !mFlagTmpSweepValuesCorrespond || mFlagSparseModeEnabled ||
        values.size() != 1 || mTmpSweepValues.size() != 1 || cache.variable == nullptr ||
        (cache.d == nullptr && cache.f == nullptr) || row < 0)
        return false;
    const std::uint64_t r = static_cast<std::uint64_t>(row);
    if (r >= mNbOfValidSweepValues || r >= cache.variable->getNumberOfValues())
        return false;
    const double value = cache.d != nullptr ? cache.d[r] : static_cast<double>(cache.f[r]);
    mCurrentRowIndex = row;
    values[0].realValue = value;
    mTmpSweepValues[0].realValue = value;
    return true;
}

template <typename D>
bool cExportGridSectionData<D>::initializeToCurrentRowIndex(sweep_values& values,
                                                            bool acceptSeveralSweepVariables)
{
    mFlagSweepValuesComputed =
        computeSweepValues(mCurrentRowIndex, mTmpSweepValues, acceptSeveralSweepVariables);
    mFlagTmpSweepValuesCorrespond = false;
    if (mFlagSweepValuesComputed) {
        exportGridSectionData::copySweepValues(values, mTmpSweepValues);
        mFlagTmpSweepValuesCorrespond = true;
    }
    return mFlagSweepValuesComputed;
}

template <typename D>
void cExportGridSectionData<D>::initializeTmpSweepVariables(const sweep_values& values)
{
    exportGridSectionData::copySweepValues(mTmpSweepValues, values);
}

template <typename D>
bool cExportGridSectionData<D>::checkIfEpsIsAcceptable(double relEps) const
{
    return relEps == 0.0;
}
