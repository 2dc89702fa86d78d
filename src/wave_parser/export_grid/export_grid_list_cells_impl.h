// Definitions of cExportGridList: column types, headers, names and changes, the split of
// complex columns, and the cells with their column statistics. Included only where the
// template is instantiated.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "wave_parser/export_grid/export_grid_list.h"

// ==== columns =====================================================================================

template <typename S, typename D>
bool cExportGridList<S, D>::curveColumn(unsigned col, S*& record, unsigned& curve) const
{
    const unsigned sweeps = getNumberOfSweepVariables();
    if (col < sweeps || col - sweeps >= mColToCurveMap.size())
        return false;
    record = mColToCurveMap[col - sweeps].first;
    curve = mColToCurveMap[col - sweeps].second;
    return true;
}

template <typename S, typename D>
unsigned cExportGridList<S, D>::getColTypeImpl(unsigned col) const
{
    if (col < getNumberOfSweepVariables()) {
        const cSweepValue& value = mCurrentSweepValues[col];
        switch (value.sweepValueType) {
        case exportGridSectionData::sweep_value_uint64:
        case exportGridSectionData::sweep_value_real:
        case exportGridSectionData::sweep_value_date:
            return qv3::curvePlotProperties::data_double;
        case exportGridSectionData::sweep_value_complex:
            return qv3::derivedCurveFunction::check_conversion_yields_double(
                       value.complexConversion)
                       ? qv3::curvePlotProperties::data_double
                       : qv3::curvePlotProperties::data_double_complex;
        default:
            return qv3::curvePlotProperties::data_string;
        }
    }
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return qv3::curvePlotProperties::data_string;
    return record->getColType(curve);
}

template <typename S, typename D>
unsigned cExportGridList<S, D>::getColDataType(unsigned col) const
{
    if (col < getNumberOfSweepVariables())
        return getColTypeImpl(col);
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return qv3::curvePlotProperties::data_string;
    return record->getColDataType(curve);
}

template <typename S, typename D>
std::string cExportGridList<S, D>::getColHeaderLabelImpl(unsigned col) const
{
    if (mSectionData.empty())
        return std::string();
    if (col < getNumberOfSweepVariables())
        return mSectionData.front().getSweepVarColHeaderLabel(col, mFlagAcceptSeveralSweepVariables,
                                                              true);
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return std::string();
    return record->getVariableColHeaderLabel(curve, false, false, mFlagAcceptSeveralSweepVariables);
}

template <typename S, typename D>
std::string cExportGridList<S, D>::getColHeaderToolTipImpl(unsigned col) const
{
    S* record = nullptr;
    unsigned curve = 0;
    if (mSectionData.empty() || !curveColumn(col, record, curve))
        return std::string();
    return record->getVariableColHeaderToolTip(curve, mFlagAcceptSeveralSweepVariables);
}

template <typename S, typename D>
std::string cExportGridList<S, D>::getColVariableName(unsigned col,
                                                      complex_data_conversion_type conversion,
                                                      std::string& unit) const
{
    unit.clear();
    if (mSectionData.empty())
        return std::string();
    if (col < getNumberOfSweepVariables())
        return mSectionData.front().getSweepVariableName(col, conversion, unit);
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return std::string();
    return record->getVariableName(curve, conversion, unit);
}

template <typename S, typename D>
std::string cExportGridList<S, D>::getColVcdType(unsigned col, unsigned& width) const
{
    width = 0;
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return std::string();
    return record->getColVcdType(curve, width);
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfSweepVariableIsComplex(
    unsigned col, complex_data_conversion_type& conversion) const
{
    if (col >= getNumberOfSweepVariables() ||
        mCurrentSweepValues[col].sweepValueType != exportGridSectionData::sweep_value_complex)
        return false;
    conversion = mCurrentSweepValues[col].complexConversion;
    return true;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfCurveIsComplex(unsigned col,
                                                  complex_data_conversion_type& conversion) const
{
    S* record = nullptr;
    unsigned curve = 0;
    return curveColumn(col, record, curve) && record->checkIfCurveIsComplex(curve, conversion);
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfCurveIsDigital(unsigned col, unsigned& width) const
{
    const D* description = getDescPtrFromColIndex(col);
    if (description == nullptr || !description->checkCurveIsDigital())
        return false;
    width = description->getTypeVectorSize();
    return true;
}

template <typename S, typename D>
const D* cExportGridList<S, D>::getDescPtrFromColIndex(unsigned col) const
{
    S* record = nullptr;
    unsigned curve = 0;
    return curveColumn(col, record, curve) ? record->getDescPtrFromCurveIndex(curve) : nullptr;
}

template <typename S, typename D>
D* cExportGridList<S, D>::getDescPtrFromColIndex(unsigned col)
{
    S* record = nullptr;
    unsigned curve = 0;
    return curveColumn(col, record, curve) ? record->getDescPtrFromCurveIndex(curve) : nullptr;
}

template <typename S, typename D>
bool cExportGridList<S, D>::findColIndex(const D& description,
                                         complex_data_conversion_type conversion,
                                         unsigned& col) const
{
    const auto holds = [&](unsigned k) {
        const col_to_curve_entry& entry = mColToCurveMap[k];
        complex_data_conversion_type view = qv3::derivedCurveFunction::conversion_own_values;
        const D* held = entry.first->getDescPtrFromCurveIndex(entry.second, view);
        return held != nullptr && *held == description && view == conversion;
    };
    if (col < mColToCurveMap.size() && holds(col))
        return true;
    for (col = 0; col < mColToCurveMap.size(); ++col)
        if (holds(col))
            return true;
    return false;
}

template <typename S, typename D>
bool cExportGridList<S, D>::checkIfColCanBeMoved(unsigned from, unsigned to, bool& left,
                                                 bool& right) const
{
    const unsigned sweeps = getNumberOfSweepVariables();
    const unsigned columns = getNumberOfColumns();
    if (from < sweeps && to < sweeps) {
        left = to != 0;
        right = to != sweeps - 1;
    } else if (from >= sweeps && to >= sweeps) {
        left = to != sweeps;
        right = to + 1 != columns;
    }
    return true;
}

template <typename S, typename D>
void cExportGridList<S, D>::setSweepVariableComplexConversion(
    unsigned col, complex_data_conversion_type conversion)
{
    if (col >= getNumberOfSweepVariables() ||
        mCurrentSweepValues[col].sweepValueType != exportGridSectionData::sweep_value_complex)
        return;
    mCurrentSweepValues[col].complexConversion = conversion;
    for (S& record : mSectionData)
        record.setSweepVariableComplexConversion(col, conversion);
    forgetPosition();
}

template <typename S, typename D>
void cExportGridList<S, D>::setCurveComplexConversion(unsigned col,
                                                      complex_data_conversion_type conversion)
{
    S* record = nullptr;
    unsigned curve = 0;
    if (curveColumn(col, record, curve))
        record->setCurveComplexConversion(curve, conversion);
}

template <typename S, typename D>
void cExportGridList<S, D>::setDigitalBusRepresentation(unsigned col,
                                                        digital_data_type representation)
{
    if (D* description = getDescPtrFromColIndex(col))
        description->digitalDataType = representation;
}

template <typename S, typename D>
bool cExportGridList<S, D>::splitComplexCurvesImpl()
{
    bool split = false;
    // Columns inserted by a split are visited too (a pair splits into single views).
    for (unsigned i = 0; i < mColToCurveMap.size(); ++i) {
        const col_to_curve_entry entry = mColToCurveMap[i];
        complex_data_conversion_type view = qv3::derivedCurveFunction::conversion_own_values;
        const D* description = entry.first->getDescPtrFromCurveIndex(entry.second, view);
        if (description == nullptr || !description->checkCurveIsComplex())
            continue;
        if (view == qv3::derivedCurveFunction::conversion_own_values ||
            view == qv3::derivedCurveFunction::conversion_identity)
            view = qv3::derivedCurveFunction::conversion_real_imaginary;
        complex_data_conversion_type first = view;
        complex_data_conversion_type second = view;
        qv3::derivedCurveFunction::split_conversion_type(view, first, second);
        if (first == qv3::derivedCurveFunction::conversion_none ||
            second == qv3::derivedCurveFunction::conversion_none || first == second)
            continue;
        splitComplexVariable(getNumberOfSweepVariables() + i, i);
        split = true;
    }
    return split;
}

template <typename S, typename D>
void cExportGridList<S, D>::splitComplexVariable(unsigned col, unsigned curveCol)
{
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve) || curveCol != col - getNumberOfSweepVariables())
        return;
    complex_data_conversion_type view = qv3::derivedCurveFunction::conversion_own_values;
    const D copy = *record->getDescPtrFromCurveIndex(curve, view);
    if (view == qv3::derivedCurveFunction::conversion_own_values ||
        view == qv3::derivedCurveFunction::conversion_identity)
        view = qv3::derivedCurveFunction::conversion_real_imaginary;
    complex_data_conversion_type first = view;
    complex_data_conversion_type second = view;
    qv3::derivedCurveFunction::split_conversion_type(view, first, second);
    record->setCurveComplexConversion(curve, first);
    const unsigned added = record->add(copy, second);
    mColToCurveMap.insert(mColToCurveMap.begin() + curveCol + 1, col_to_curve_entry(record, added));
    forgetPosition();
}

// ==== cells =======================================================================================

template <typename S, typename D>
std::string cExportGridList<S, D>::getValueImpl(unsigned col, unsigned row)
{
    static_cast<void>(initializeCurrentRowIndex(row));
    if (col < getNumberOfSweepVariables())
        return mCurrentSweepValues[col].getValueAsString(mPrecision, mFlagScientific,
                                                         mFlagUseLocalTime, mUniversalTimeOffset);
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return std::string();
    return record->getCurrentValue(curve, mCurrentSweepValues, getNumberOfSweepVariables() > 1,
                                   mInterpolateMissingValues, mPrecision, mFlagScientific,
                                   mGlobalDigitalBusType);
}

namespace exportGridSectionData
{

// Whether getValueImpl writes a real cell of this data type read from a real value array
// as the value's real text: the codes with texts of their own (texts, time stamps,
// integers, enumerations, logic) are read otherwise; with several sweep variables fewer
// of them are.
inline bool checkCellTextIsRealText(unsigned code, bool severalSweeps)
{
    if (code == 2 || code == 3 || code == 4 || code == 15 || code == 16 || code == 27 ||
        code == 28 || (code >= 7 && code <= 14))
        return false;
    return severalSweeps || !((code >= 33 && code <= 37) || (code >= 70 && code <= 78));
}

}  // namespace exportGridSectionData

template <typename S, typename D>
const typename cExportGridList<S, D>::cDirectColumn* cExportGridList<S, D>::directColumn(unsigned k)
{
    // One record standing at row with a sample there: its row index is row.
    if (!mFlagRowPositioned || !mLastPositioningResult || mSectionData.size() != 1)
        return nullptr;
    if (mDirectColumns.empty()) {
        const bool several = getNumberOfSweepVariables() > 1;
        mDirectColumns.resize(mColToCurveMap.size());
        for (std::size_t i = 0; i < mColToCurveMap.size(); ++i) {
            const auto& arrays =
                mColToCurveMap[i].first->curveArrays(mColToCurveMap[i].second, several);
            if (arrays.directReal) {
                mDirectColumns[i].d = arrays.yD;
                mDirectColumns[i].f = arrays.yF;
                mDirectColumns[i].stride = arrays.stride;
                mDirectColumns[i].count = arrays.nbOfValues;
                const D* description =
                    mColToCurveMap[i].first->getDescPtrFromCurveIndex(mColToCurveMap[i].second);
                mDirectColumns[i].realText =
                    description != nullptr && exportGridSectionData::checkCellTextIsRealText(
                                                  description->getDataType(), several);
            }
        }
    }
    return &mDirectColumns[k];
}

template <typename S, typename D>
void cExportGridList<S, D>::appendValueText(unsigned col, unsigned row, std::string& text)
{
    static_cast<void>(initializeCurrentRowIndex(row));
    const unsigned sweeps = getNumberOfSweepVariables();
    if (col < sweeps) {
        const cSweepValue& value = mCurrentSweepValues[col];
        if (value.sweepValueType == exportGridSectionData::sweep_value_real)
            exportGridSectionData::appendReal(text, value.realValue, mPrecision, mFlagScientific);
        else
            text += value.getValueAsString(mPrecision, mFlagScientific, mFlagUseLocalTime,
                                           mUniversalTimeOffset);
        return;
    }
    const unsigned k = col - sweeps;
    if (k < mColToCurveMap.size()) {
        const cDirectColumn* direct = directColumn(k);
        if (direct != nullptr && direct->realText && row < direct->count) {
            const double value = direct->d != nullptr
                                     ? direct->d[row * direct->stride]
                                     : static_cast<double>(direct->f[row * direct->stride]);
            exportGridSectionData::appendReal(text, value, mPrecision, mFlagScientific);
            return;
        }
    }
    text += getValueImpl(col, row);
}

template <typename S, typename D>
double cExportGridList<S, D>::getDoubleValueImpl(unsigned col, unsigned row)
{
    static_cast<void>(initializeCurrentRowIndex(row));
    const unsigned sweeps = getNumberOfSweepVariables();
    if (col < sweeps) {
        const cSweepValue& value = mCurrentSweepValues[col];
        switch (value.sweepValueType) {
        case exportGridSectionData::sweep_value_uint64:
            return static_cast<double>(value.integerValue);
        case exportGridSectionData::sweep_value_real:
        case exportGridSectionData::sweep_value_date:
            return value.realValue;
        default:
            return 0.0;
        }
    }
    const unsigned k = col - sweeps;
    if (k >= mColToCurveMap.size())
        return 0.0;
    if (const cDirectColumn* direct = directColumn(k); direct != nullptr && row < direct->count)
        return direct->d != nullptr ? direct->d[row * direct->stride]
                                    : static_cast<double>(direct->f[row * direct->stride]);
    const col_to_curve_entry& entry = mColToCurveMap[k];
    return entry.first->getCurrentDoubleValue(entry.second, mCurrentSweepValues,
                                              mInterpolateMissingValues);
}

template <typename S, typename D>
void cExportGridList<S, D>::getDoubleVectorValueImpl(unsigned col, unsigned row, double& re,
                                                     double& im)
{
    static_cast<void>(initializeCurrentRowIndex(row));
    if (col < getNumberOfSweepVariables()) {
        const cSweepValue& value = mCurrentSweepValues[col];
        if (value.sweepValueType == exportGridSectionData::sweep_value_complex) {
            re = value.realValue;
            im = value.imagValue;
        } else {
            re = std::numeric_limits<double>::quiet_NaN();
            im = re;
        }
        return;
    }
    S* record = nullptr;
    unsigned curve = 0;
    if (curveColumn(col, record, curve))
        record->getCurrentDoubleVectorValue(curve, mCurrentSweepValues, mInterpolateMissingValues,
                                            re, im);
}

template <typename S, typename D>
void cExportGridList<S, D>::getDoubleVectorValueImpl(unsigned col, unsigned row,
                                                     std::vector<double>& values)
{
    values.clear();
    static_cast<void>(initializeCurrentRowIndex(row));
    if (col < getNumberOfSweepVariables()) {
        const cSweepValue& value = mCurrentSweepValues[col];
        if (value.sweepValueType == exportGridSectionData::sweep_value_complex) {
            values.push_back(value.realValue);
            values.push_back(value.imagValue);
        }
        return;
    }
    S* record = nullptr;
    unsigned curve = 0;
    if (curveColumn(col, record, curve))
        record->getCurrentDoubleVectorValue(curve, mCurrentSweepValues, mInterpolateMissingValues,
                                            values);
}

template <typename S, typename D>
bool cExportGridList<S, D>::isEnabled(unsigned col, unsigned row)
{
    if (col < getNumberOfSweepVariables())
        return true;
    S* record = nullptr;
    unsigned curve = 0;
    if (!curveColumn(col, record, curve))
        return false;
    static_cast<void>(initializeCurrentRowIndex(row));
    return record->checkIsEnabled(curve);
}

template <typename S, typename D>
double cExportGridList<S, D>::getVariableScaleFactor(unsigned col) const
{
    if (col >= getNumberOfSweepVariables() ||
        mCurrentSweepValues[col].sweepValueType != exportGridSectionData::sweep_value_uint64 ||
        mSectionData.empty())
        return 0.0;
    return mSectionData.front().getSweepVariableScaleFactor(col);
}

namespace exportGridSectionData
{

// value x 10^15 + 0.5 truncated toward zero; false when NaN or beyond the signed 64-bit
// range.
inline bool femtoUnits(double value, std::int64_t& scaled)
{
    const double s = value * 1e15 + 0.5;
    if (!(s >= -9223372036854775808.0 && s < 9223372036854775808.0))
        return false;
    scaled = static_cast<std::int64_t>(s);
    return true;
}

// value - first in femto units, rounded to the resolution of the two values (the smallest
// power of ten of femto units at least one unit in the last place of the larger), so that
// the rounding of large values such as wall-clock time stamps does not count as a grain.
inline bool femtoUnitsFrom(double value, double first, std::int64_t& scaled)
{
    const double larger = std::max(std::fabs(value), std::fabs(first));
    const double ulp = std::nextafter(larger, std::numeric_limits<double>::infinity()) - larger;
    std::int64_t quantum = 1;
    while (static_cast<double>(quantum) < ulp * 1e15 && quantum < 1000000000000000000)
        quantum *= 10;
    const double steps = std::round((value - first) * 1e15 / static_cast<double>(quantum));
    if (!(std::fabs(steps) * static_cast<double>(quantum) < 9.2e18))
        return false;
    scaled = static_cast<std::int64_t>(steps) * quantum;
    return true;
}

}  // namespace exportGridSectionData

template <typename S, typename D>
double cExportGridList<S, D>::getLargestGrain(unsigned col)
{
    if (mNumberOfRows == 0)
        return 0.0;
    std::int64_t grain = 1000000000000000;
    const double first = getDoubleValueImpl(col, 0);
    for (unsigned row = 0; row < mNumberOfRows && grain > 1; ++row) {
        const double value = getDoubleValueImpl(col, row);
        std::int64_t scaled = 0;
        // Values beyond 9,223 s (wall-clock time stamps) count from the first row's value.
        if (!exportGridSectionData::femtoUnits(value, scaled) &&
            !exportGridSectionData::femtoUnitsFrom(value, first, scaled)) {
            grain = 1;
            break;
        }
        while (scaled % grain != 0)
            grain /= 10;
    }
    return static_cast<double>(grain) / 1e15;
}

template <typename S, typename D>
double cExportGridList<S, D>::getSmallestDelta(unsigned col)
{
    if (mNumberOfRows == 0)
        return 0.0;
    double smallest = 1e300;
    double previous = -1e300;
    for (unsigned row = 0; row < mNumberOfRows; ++row) {
        const double value = getDoubleValueImpl(col, row);
        const double d = std::fabs(value - previous);
        if (d < smallest && d != 0.0)
            smallest = d;
        previous = value;
    }
    return smallest;
}
