// Definitions of cExportGridList: settings, admission and removal of curves, and the merge
// of the records' samples into rows. Included only where the template is instantiated
// (export_grid_data.cpp) or put over other types.
#pragma once

#include <algorithm>
#include <cmath>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/export_grid_list.h"

namespace exportGridSectionData
{

// Whether a sweep variable of this data type fits a sweep column of this kind.
inline bool checkSweepTypeMatchesKind(unsigned code, sweep_value_type kind)
{
    switch (kind) {
    case sweep_value_uint64:
        return code == 14;
    case sweep_value_real:
    case sweep_value_date:
        return code == 17 || code == 18;
    case sweep_value_complex:
        return code == 19 || code == 20;
    case sweep_value_string:
        return code == 2 || code == 3 || code == 4;
    default:
        return false;
    }
}

}  // namespace exportGridSectionData

// ==== model and settings ==========================================================================

template <typename S, typename D>
cExportGridList<S, D>::cExportGridList()
{
    clear(true);
}

template <typename S, typename D>
std::uint64_t cExportGridList<S, D>::getRowIndexMatrixMemory() const
{
    return mRowIndexMatrix.capacity() * sizeof(std::uint32_t) +
           (mRowCorrespondence.capacity() + 7) / 8;
}

template <typename S, typename D>
void cExportGridList<S, D>::setDefaultValuesForAlgebraicCurves(double start, double stop,
                                                               double step, bool logX)
{
    mDefaultXStart = start;
    mDefaultXStop = stop;
    mDefaultXStep = step;
    mDefaultFlagLogX = logX;
}

template <typename S, typename D>
void cExportGridList<S, D>::setRealTimeStampConversion(double_data_conversion_type conversion)
{
    mRealTimeStampConversion = conversion;
    for (cSweepValue& value : mCurrentSweepValues)
        value.setTableTimeConversion(conversion);
    for (S& record : mSectionData)
        for (cSweepValue& value : record.tmpSweepValues())
            value.setTableTimeConversion(conversion);
    forgetPosition();
}

template <typename S, typename D>
void cExportGridList<S, D>::resetCopyFailureFlags()
{
    mFlagIncompatDataType = false;
    mFlagIncompatX = false;
    mFlagIncompatNbSweepVariables = false;
}

// ==== admission of curves =========================================================================

template <typename S, typename D>
void cExportGridList<S, D>::clear(bool resetAlgebraicDefaults)
{
    mSectionData.clear();
    mColToCurveMap.clear();
    mNumberOfRows = 0;
    mCurrentTableRow = 0;
    forgetPosition();
    mCurrentSweepValues.clear();
    mRowIndexMatrix.clear();
    mRowCorrespondence.clear();
    if (resetAlgebraicDefaults)
        setDefaultValuesForAlgebraicCurves(0.0, 1.0, 0.1, false);
    mFlagScientific = false;
    resetCopyFailureFlags();
}

template <typename S, typename D>
S* cExportGridList<S, D>::findSectionData(const qv3::cCurvePlotDataSection* section,
                                          bool usedByParameterizedCurve)
{
    for (S& record : mSectionData)
        if (record.getSectionPtr() == section &&
            record.getFlagUsedByParameterizedCurve() == usedByParameterizedCurve)
            return &record;
    return nullptr;
}

template <typename S, typename D>
S& cExportGridList<S, D>::createSectionData(const qv3::cCurvePlotDataSection* section,
                                            bool usedByParameterizedCurve)
{
    mSectionData.emplace_back(section, usedByParameterizedCurve);
    mSectionData.back().initializeTmpSweepVariables(mCurrentSweepValues);
    forgetPosition();
    return mSectionData.back();
}

template <typename S, typename D>
S& cExportGridList<S, D>::findOrCreateSectionData(const qv3::cCurvePlotDataSection* section,
                                                  bool usedByParameterizedCurve)
{
    if (S* record = findSectionData(section, usedByParameterizedCurve))
        return *record;
    return createSectionData(section, usedByParameterizedCurve);
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfCurveAlreadyExists(const D& description,
                                                      complex_data_conversion_type conversion,
                                                      bool usedByParameterizedCurve) const
{
    for (const S& record : mSectionData)
        if (record.checkIfCurveAlreadyExists(description, conversion, usedByParameterizedCurve,
                                             mFlagAcceptSeveralSweepVariables))
            return true;
    return false;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkMoreThanOneSectionAndMoreThanOneSweepVariable(
    const qv3::cCurvePlotDataSection* section, bool usedByParameterizedCurve) const
{
    if (!mFlagAcceptSeveralSweepVariables || mCurrentSweepValues.size() <= 1 ||
        mSectionData.empty())
        return false;
    for (const S& record : mSectionData)
        if (record.getSectionPtr() == section &&
            record.getFlagUsedByParameterizedCurve() == usedByParameterizedCurve)
            return false;
    return true;
}

template <typename S, typename D>
void cExportGridList<S, D>::clearSectionPtrsForDestructor()
{
    for (S& record : mSectionData)
        record.clearSectionPtrsForDestructor();
    forgetPosition();
}

template <typename S, typename D>
bool cExportGridList<S, D>::addCurveToPlotDataImpl(const D& description,
                                                   complex_data_conversion_type conversion)
{
    mErrorMessage.clear();
    if (description.section == nullptr)
        return false;
    const qv3::cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr)
        return false;
    const qv3::cCurvePlotDataSection& section = *description.section;
    if (!curve->flagComplex())
        conversion = qv3::derivedCurveFunction::conversion_own_values;
    else if (conversion == qv3::derivedCurveFunction::conversion_own_values)
        conversion = mTableComplexCurveRepresentation;

    if (curve->checkIsParameterizedCurve()) {
        if (mCurrentSweepValues.size() > 1) {
            mErrorMessage = "Incompatible number of sweep curves.";
            return false;
        }
        if (!checkSweepUnitCorrepondsImpl(description))
            return false;
        if (checkMoreThanOneSectionAndMoreThanOneSweepVariable(&section, true))
            return false;
        if (mFlagCheckIfCurveAlreadyExists &&
            checkIfCurveAlreadyExists(description, conversion, true))
            return true;
        // Every parameterized curve has a record of its own.
        S& record = createSectionData(&section, true);
        const unsigned index = record.add(description, conversion);
        mColToCurveMap.emplace_back(&record, index);
        updateSweepVariables(description, true);
        return true;
    }

    if (!mCurrentSweepValues.empty() &&
        !checkIfSweepDataTypesCorrespondImpl(section, description, false))
        return false;
    if (!checkSweepUnitCorrepondsImpl(section, description))
        return false;
    if (checkMoreThanOneSectionAndMoreThanOneSweepVariable(&section, false))
        return false;
    if ((mFlagCheckIfCurveAlreadyExists || mCurrentSweepValues.size() > 1) &&
        checkIfCurveAlreadyExists(description, conversion, false))
        return true;
    S& record = findOrCreateSectionData(&section, false);
    const unsigned index = record.add(description, conversion);
    updateSweepVariables(description, false);
    mColToCurveMap.emplace_back(&record, index);
    forgetPosition();
    return true;
}

template <typename S, typename D>
bool cExportGridList<S, D>::removeCurveImpl(unsigned col)
{
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return false;
    record->removeCurve(curve);
    mColToCurveMap.erase(mColToCurveMap.begin() + (col - getNumberOfSweepVariables()));
    for (col_to_curve_entry& entry : mColToCurveMap)
        if (entry.first == record && entry.second > curve)
            --entry.second;
    forgetPosition();
    if (!record->checkIsEmpty())
        return false;
    for (auto it = mSectionData.begin(); it != mSectionData.end(); ++it) {
        if (&*it == record) {
            mSectionData.erase(it);
            break;
        }
    }
    if (mSectionData.empty()) {
        clear(true);
        return false;
    }
    static_cast<void>(handleAddedSectionData());  // the rows are rebuilt, positioned or not
    return true;
}

template <typename S, typename D>
void cExportGridList<S, D>::updateSweepVariables(const D& description,
                                                 bool usedByParameterizedCurve)
{
    if (!mCurrentSweepValues.empty())
        return;
    const qv3::cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr)
        return;
    if (usedByParameterizedCurve) {
        pushBackSweepVariable(curve->getDataType(), curve->getXAxisUnitIdentifier());
        return;
    }
    auto& sweeps = description.section->mSweepVariables;
    const std::size_t n = sweeps.size();
    const std::vector<unsigned>& indices = description.sweepVariableIndices;
    const auto addColumn = [&](std::size_t position) {
        const std::size_t k = indices.size() == n ? indices[position] : position;
        if (k >= n)
            return;
        qv3::cCurvePlotSweepVariable& sweep = sweeps[k];
        pushBackSweepVariable(sweep.getDataType(), sweep.getUnitIdentifier());
        cSweepValue& value = mCurrentSweepValues.back();
        if (value.sweepValueType == exportGridSectionData::sweep_value_date &&
            std::isnan(sweep.getMinYValue()))
            sweep.computeMinMaxValues();
        value.checkIfDateIsRequired(sweep.getMinYValue(), sweep.getMaxYValue(), mFlagUseLocalTime,
                                    mUniversalTimeOffset);
    };
    if (n == 0)
        return;
    if (!mFlagAcceptSeveralSweepVariables || n == 1) {
        addColumn(n - 1);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        addColumn(i);
}

template <typename S, typename D>
void cExportGridList<S, D>::pushBackSweepVariable(data_type dataType, dataUnit unit)
{
    cSweepValue value;
    value.clear();
    value.unit = static_cast<std::int32_t>(unit);
    value.sweepValueType = exportGridSectionData::sweepValueTypeOf(dataType, unit);
    if (value.sweepValueType == exportGridSectionData::sweep_value_complex)
        value.complexConversion = mTableComplexCurveRepresentation;
    value.setTableTimeConversion(mRealTimeStampConversion);
    mCurrentSweepValues.push_back(value);
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfSweepDataTypesCorrespondImpl(
    const qv3::cCurvePlotDataSection& section, const D& description, bool usedByParameterizedCurve)
{
    if (mCurrentSweepValues.empty())
        return true;
    const auto& sweeps = section.mSweepVariables;
    const std::size_t n = sweeps.size();
    const auto typeMismatch = [this] {
        mFlagIncompatDataType = true;
        mFlagIncompatX = true;
        mErrorMessage = "Incompatible x-axis data types.";
        return false;
    };
    if (mCurrentSweepValues.size() == 1) {
        const unsigned k = description.getSweepVariableIndex();
        if (k >= n)
            return false;
        if (!exportGridSectionData::checkSweepTypeMatchesKind(
                sweeps[k].getDataType(), mCurrentSweepValues.front().sweepValueType))
            return typeMismatch();
        if (!mFlagAcceptSeveralSweepVariables) {
            const S* record = const_cast<cExportGridList*>(this)->findSectionData(
                &section, usedByParameterizedCurve);
            if (record != nullptr &&
                !record->compareSweepMatrixSweepIndices(description.sweepVariableIndices, false)) {
                mErrorMessage = "Incompatible x-axis variable.";
                return false;
            }
        }
        return true;
    }
    const std::vector<unsigned>& indices = description.sweepVariableIndices;
    if (!mFlagAcceptSeveralSweepVariables || n != mCurrentSweepValues.size() || indices.size() != n)
        return false;
    for (std::size_t j = 0; j < n; ++j) {
        if (indices[j] >= n) {
            mErrorMessage = "Incompatible x-axis variables.";
            return false;
        }
        if (!exportGridSectionData::checkSweepTypeMatchesKind(
                sweeps[indices[j]].getDataType(), mCurrentSweepValues[j].sweepValueType))
            return typeMismatch();
    }
    return true;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkSweepUnitCorrepondsImpl(const D& description)
{
    if (mCurrentSweepValues.empty())
        return true;
    const qv3::cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr || !curve->checkIsParameterizedCurve())
        return false;
    if (mCurrentSweepValues.size() >= 2) {
        mFlagIncompatNbSweepVariables = true;
        return false;
    }
    if (static_cast<std::int32_t>(curve->getXAxisUnitIdentifier()) !=
        mCurrentSweepValues.front().unit) {
        mFlagIncompatX = true;
        return false;
    }
    return true;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkSweepUnitCorrepondsImpl(const qv3::cCurvePlotDataSection& section,
                                                         const D& description)
{
    if (mCurrentSweepValues.empty())
        return true;
    const auto& sweeps = section.mSweepVariables;
    const std::size_t n = sweeps.size();
    const std::vector<unsigned>& indices = description.sweepVariableIndices;
    if (!mFlagAcceptSeveralSweepVariables && n != 1) {
        if (n == 0) {
            mFlagIncompatNbSweepVariables = true;
            return false;
        }
        // The x sweep variable: n - 1 through the sweep-index vector.
        const std::size_t k = indices.size() == n ? indices[n - 1] : n - 1;
        if (k >= n || static_cast<std::int32_t>(sweeps[k].getUnitIdentifier()) !=
                          mCurrentSweepValues.front().unit) {
            mFlagIncompatX = true;
            return false;
        }
        return true;
    }
    if (!indices.empty())
        return checkSweepUnitCorrepondsImpl(section, indices);
    return checkSweepUnitCorrepondsImpl(section);
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkSweepUnitCorrepondsImpl(const qv3::cCurvePlotDataSection& section,
                                                         const std::vector<unsigned>& sweepIndices)
{
    if (mCurrentSweepValues.empty())
        return true;
    const auto& sweeps = section.mSweepVariables;
    const std::size_t n = mCurrentSweepValues.size();
    if (sweeps.size() != n) {
        mFlagIncompatNbSweepVariables = true;
        return false;
    }
    if (sweepIndices.size() != n) {
        mFlagIncompatX = true;
        return false;
    }
    for (std::size_t j = 0; j < n; ++j) {
        if (sweepIndices[j] >= n ||
            static_cast<std::int32_t>(sweeps[sweepIndices[j]].getUnitIdentifier()) !=
                mCurrentSweepValues[j].unit) {
            mFlagIncompatX = true;
            return false;
        }
    }
    return true;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkSweepUnitCorrepondsImpl(const qv3::cCurvePlotDataSection& section)
{
    if (mCurrentSweepValues.empty())
        return true;
    const auto& sweeps = section.mSweepVariables;
    const std::size_t n = mCurrentSweepValues.size();
    if (sweeps.size() != n) {
        mFlagIncompatNbSweepVariables = true;
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<std::int32_t>(sweeps[i].getUnitIdentifier()) !=
            mCurrentSweepValues[i].unit) {
            mFlagIncompatX = true;
            return false;
        }
    }
    return true;
}

// ==== rows ========================================================================================

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfSparseModeChanged()
{
    bool changed = false;
    for (S& record : mSectionData) {
        if (record.getFlagSparseModeEnabled() && record.getFlagSparseModeMaskWasExtended()) {
            record.updateSparseModeIndexMap();
            record.setFlagSparseModeMaskWasExtended(false);
            changed = true;
        }
    }
    if (changed)
        forgetPosition();
    return changed;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkMonotonyStrictlyIncreasing(sweep_values& values,
                                                            bool& allAlgebraic)
{
    allAlgebraic = true;
    for (cSweepValue& value : values)
        value.resetMonotony();
    bool strictlyIncreasing = true;
    for (const S& record : mSectionData)
        if (!record.checkMonotonyStrictlyIncreasing(mFlagAcceptSeveralSweepVariables, values,
                                                    allAlgebraic))
            strictlyIncreasing = false;
    return strictlyIncreasing;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfEpsIsAcceptable() const
{
    for (const S& record : mSectionData)
        if (!record.checkIfEpsIsAcceptable(mTableCompareValuesRelEps))
            return false;
    return true;
}

template <typename S, typename D>
void cExportGridList<S, D>::addRowToRowIndexMatrix()
{
    for (const S& record : mSectionData) {
        const std::int64_t index = record.getCurrentRowIndex();
        mRowIndexMatrix.push_back(index < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(index));
        mRowCorrespondence.push_back(record.getTmpSweepValuesCorrespond());
    }
}

template <typename S, typename D>
void cExportGridList<S, D>::refuseRows()
{
    mNumberOfRows = 0;
    mRowIndexMatrix.clear();
    mRowIndexMatrix.shrink_to_fit();
    mRowCorrespondence.clear();
    mRowCorrespondence.shrink_to_fit();
    mErrorMessage = "The table would have more than 4294967295 rows.";
}

template <typename S, typename D>
bool cExportGridList<S, D>::handleAddedSectionData()
{
    mRowIndexMatrix.clear();
    mRowCorrespondence.clear();
    mNumberOfRows = 0;
    mCurrentTableRow = 0;
    forgetPosition();
    for (S& record : mSectionData)
        record.invalidateCurveArrays();

    bool allAlgebraic = true;
    static_cast<void>(checkMonotonyStrictlyIncreasing(mCurrentSweepValues, allAlgebraic));
    if (mDefaultXStart == mDefaultXStop)
        allAlgebraic = false;
    if (allAlgebraic) {
        const value_monotony_type monotony =
            mDefaultXStop >= mDefaultXStart
                ? qv3::derivedCurveFunction::monotony_strictly_increasing
                : qv3::derivedCurveFunction::monotony_strictly_decreasing;
        for (cSweepValue& value : mCurrentSweepValues)
            value.monotony = monotony;
        // A curve that cannot be recomputed keeps its values.
        for (S& record : mSectionData)
            static_cast<void>(record.updateAlgebraicCurveValues(
                mDefaultXStart, mDefaultXStop, mDefaultXStep, mDefaultFlagLogX, 0.0));
    }
    for (S& record : mSectionData)
        record.initializeTmpSweepVariables(mCurrentSweepValues);

    if (mSectionData.size() == 1) {
        S& record = mSectionData.front();
        const std::uint64_t rows = record.computeNbOfRows(mCurrentSweepValues.size() >= 2);
        if (rows > max_number_of_rows)
            refuseRows();
        else
            mNumberOfRows = static_cast<unsigned>(rows);
        record.initializeModulo(mCurrentSweepValues);
    } else if (mSectionData.size() > 1) {
        std::uint64_t largest = 0;
        std::uint64_t total = 0;
        for (S& record : mSectionData) {
            const std::uint64_t rows = record.computeNbOfRows(false);
            largest = std::max(largest, rows);
            total += rows;
        }
        if (largest != 0)
            mergeRows(total);
    }
    return initializeCurrentRowIndex(0);
}

template <typename S, typename D>
void cExportGridList<S, D>::mergeRows(std::uint64_t mostRows)
{
    const bool several = mCurrentSweepValues.size() >= 2;
    const double eps = mTableCompareValuesRelEps;
    // Every row after the first advances a record, so the records' samples bound the rows;
    // a bound beyond 2^25 rows is not reserved ahead (the matrix grows as usual there).
    const std::uint64_t records = mSectionData.size();
    const std::uint64_t reserved = std::min<std::uint64_t>(mostRows + 1, std::uint64_t{1} << 25);
    mRowIndexMatrix.reserve(reserved * records);
    mRowCorrespondence.reserve(reserved * records);
    // No record can compute its first sample: no rows.
    if (!initializeCurrentRowIndex(0))
        return;
    addRowToRowIndexMatrix();
    std::uint64_t rows = 1;
    for (;;) {
        bool computed = false;
        for (S& record : mSectionData) {
            if (!computed)
                computed = record.incrementToInitialValues(mCurrentSweepValues, several);
            else
                static_cast<void>(record.incrementCurrentRowIndex(mCurrentSweepValues, several));
        }
        if (!computed)
            break;
        bool advanced = false;
        for (S& record : mSectionData)
            if (record.incrementRowIndexIfItCorresponds(mCurrentSweepValues, eps))
                advanced = true;
        // Values that never correspond (kind 0) would give the same row for ever.
        if (!advanced)
            break;
        if (rows == max_number_of_rows) {
            refuseRows();
            return;
        }
        addRowToRowIndexMatrix();
        ++rows;
    }
    mNumberOfRows = static_cast<unsigned>(rows);
    // Sections sharing many sweep values leave much of the reservation unused.
    if (mRowIndexMatrix.capacity() - mRowIndexMatrix.size() > mRowIndexMatrix.size() / 4) {
        mRowIndexMatrix.shrink_to_fit();
        mRowCorrespondence.shrink_to_fit();
    }
}

template <typename S, typename D>
bool cExportGridList<S, D>::positionAtRow(unsigned row)
{
    if (mSectionData.empty())
        return true;
    const bool several = mCurrentSweepValues.size() >= 2;
    if (mSectionData.size() == 1) {
        // From another row with nothing changed since, a real x moves without the full read.
        if (mFlagRowPositioned && mLastPositioningResult &&
            mSectionData.front().moveDirectlyToRowIndex(row, mCurrentSweepValues)) {
            mCurrentTableRow = row;
            return true;
        }
        mCurrentTableRow = row;
        mLastPositioningResult = mSectionData.front().initializeDirectlyForCurrentRowIndex(
            row, mCurrentSweepValues, several);
        mFlagRowPositioned = true;
        return mLastPositioningResult;
    }
    const std::uint64_t records = mSectionData.size();
    if (!mRowIndexMatrix.empty()) {
        const std::uint64_t base = std::uint64_t{row} * records;
        if (base >= mRowIndexMatrix.size())
            return false;
        mCurrentTableRow = row;
        bool set = false;
        std::uint64_t k = base;
        for (S& record : mSectionData) {
            const std::uint32_t index = mRowIndexMatrix[k];
            const bool correspond = mRowCorrespondence[k];
            ++k;
            record.setCurrentRowIndex(index == 0xFFFFFFFFu ? -1 : std::int64_t{index});
            record.setTmpSweepValuesCorrespond(correspond);
            if (!correspond)
                static_cast<void>(record.computeSweepValues(several));
            else if (!set)
                set = record.initializeToCurrentRowIndex(mCurrentSweepValues, several);
            else
                record.initializeTmpSweepVariables(mCurrentSweepValues);
        }
        mLastPositioningResult = set;
        mFlagRowPositioned = true;
        return set;
    }
    // During the merge: row 0 from the first samples.
    if (row != 0)
        return false;
    mCurrentTableRow = 0;
    bool any = false;
    for (S& record : mSectionData) {
        if (!any)
            any = record.setToInitialValues(mCurrentSweepValues, several);
        else
            static_cast<void>(record.initializeCurrentRowIndex(mCurrentSweepValues, several));
    }
    for (S& record : mSectionData)
        static_cast<void>(
            record.resetCurrentRowIndex(mCurrentSweepValues, mTableCompareValuesRelEps, several));
    return any;
}
