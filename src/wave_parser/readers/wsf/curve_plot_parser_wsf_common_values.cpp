// The curves of the WSF and PSF reader model and the books of its value list: sweep
// variable, curves in fill order, member curves, scalar curves, sparse curves and padding.
#include <algorithm>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_common.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace codes = curvePlotProperties;

namespace
{

// Drops the values of a curve from value `keep` on. Texts and text vectors are records of
// their own length, so they are walked to find where value `keep` begins.
void keepFirstValues(cCurvePlotVariable& curve, std::uint64_t keep)
{
    const std::uint64_t n = curve.getNumberOfValues();
    if (n <= keep)
        return;
    const codes::data_type code = curve.getDataType();
    if (code != codes::data_string && code != codes::data_string_vector) {
        curve.removePreviousValues(n - keep);
        return;
    }
    std::uint64_t offset = 0;
    std::string text;
    std::vector<std::string> texts;
    for (std::uint64_t i = 0; i < keep && offset < curve.usedBytes; ++i) {
        if (code == codes::data_string) {
            curve.getStringValueAtPosition(offset, text);
        } else {
            texts.clear();
            curve.getStringVectorAtPosition(offset, texts);
        }
    }
    curve.usedBytes = offset;
    curve.nbOfValues = keep;
}

}  // namespace

void cCurvePlotParserWsfCommon::setSingleSweepVariable(cCurvePlotDataType* type,
                                                       const std::string& name)
{
    std::vector<cCurvePlotSweepVariable>& sweeps = mDataSection->mSweepVariables;
    const auto identical = std::find_if(sweeps.begin(), sweeps.end(),
                                        [type, &name](const cCurvePlotSweepVariable& sweep) {
                                            return sweep.isIdentical(type, name, 0);
                                        });
    if (identical == sweeps.end() && sweeps.empty()) {
        sweeps.emplace_back(mDataSection->mDbSupport, type, name, 0);
    } else if (identical != sweeps.begin()) {
        // The first sweep variable becomes this one: it keeps its place for its users.
        sweeps.front().setType(type);
        sweeps.front().mName = name;
    }
    sweeps.erase(sweeps.begin() + 1, sweeps.end());
}

cCurvePlotDataType* cCurvePlotParserWsfCommon::curveTypeOfVariable(cType& entry,
                                                                   const std::string& name)
{
    cCurvePlotDataType* type = entry.mCurveDataType;
    if (type == nullptr) {
        type = mDataFile.addType(entry.mLabel, entry.mDataType,
                                 adaptTypeUnitFromVariableName(entry, name));
    } else if (entry.mUnit == curvePlotDataType::unit_undefined && !type->checkIsStruct()) {
        // A type shared by many variables takes the unit each name suggests.
        const dataUnit unit = adaptTypeUnitFromVariableName(entry, name);
        if (unit != curvePlotDataType::unit_undefined)
            type = mDataFile.addType(entry.mLabel, entry.mDataType, unit);
    }
    entry.mCurveDataType = type;
    return type;
}

void cCurvePlotParserWsfCommon::createMemberCurves(const cCurvePlotDataType& type,
                                                   const std::string& name, unsigned source)
{
    for (std::size_t i = 0; i < type.mSubTypes.size(); ++i) {
        const cCurvePlotDataType* member = type.mSubTypes[i];
        if (member == nullptr)
            continue;
        const std::string field =
            member->mFieldName.empty() ? std::to_string(i) : member->mFieldName;
        const unsigned curve = findOrCreateClosingNextVariable(member, name + "[" + field + "]");
        if (curve < mDataSection->mVariables.size())
            mDataSection->mVariables[curve].defineDerivation(
                derivedCurveFunction::conversion_struct_member, source, static_cast<unsigned>(i));
    }
}

bool cCurvePlotParserWsfCommon::initializeVariables(bool growable, std::uint64_t sizeHint)
{
    mEntryFirstPosition.clear();
    mEntryCurveCount.clear();
    mEntryWidth.clear();
    clearReloadFillOrder();
    if (mSweeps.size() != 1 || mDataSection == nullptr)
        return false;
    const cSweep& sweep = mSweeps.front();
    if (sweep.mTypeIndex < 0 || static_cast<std::size_t>(sweep.mTypeIndex) >= mTypes.size())
        return false;
    cType& sweepType = mTypes[static_cast<std::size_t>(sweep.mTypeIndex)];
    const std::string& unitName = sweep.mUnitText.empty() ? sweep.mName : sweep.mUnitText;
    cCurvePlotDataType* type = sweepType.mCurveDataType;
    if (type == nullptr) {
        type = mDataFile.addType(sweepType.mLabel, sweepType.mDataType,
                                 adaptTypeUnitFromVariableName(sweepType, unitName));
    } else if (!type->checkIsStruct() &&
               (sweepType.mUnit == curvePlotDataType::unit_undefined || !sweep.mUnitText.empty())) {
        const dataUnit unit = adaptTypeUnitFromVariableName(
            sweepType,
            sweepType.mUnit == curvePlotDataType::unit_undefined ? unitName : sweep.mUnitText);
        if (unit != curvePlotDataType::unit_undefined)
            type = mDataFile.addType(sweepType.mLabel, sweepType.mDataType, unit);
    }
    sweepType.mCurveDataType = type;
    if (type == nullptr)
        return false;
    setSingleSweepVariable(type, sweep.mName);

    appendToReloadFillOrder(0);
    mEntryFirstPosition.push_back(0);
    mEntryCurveCount.push_back(1);
    mEntryWidth.push_back(0);
    for (const cVar& variable : mVariables) {
        const auto first = static_cast<std::uint32_t>(mReloadFillOrder.size());
        std::uint32_t count = 1;
        std::int32_t width = 0;
        if (variable.mGroupCount != 0) {
            // The members that follow create the curves one record of the group fills.
            count = variable.mGroupCount;
        } else if (variable.mTypeIndex < 0) {
            if (mEmptyType == nullptr)
                mEmptyType = mDataFile.addType(std::string(), codes::data_empty,
                                               curvePlotDataType::unit_undefined);
            pushVariableToFillOrder(mEmptyType, variable.mName);
        } else {
            if (static_cast<std::size_t>(variable.mTypeIndex) >= mTypes.size())
                return false;
            cType& entry = mTypes[static_cast<std::size_t>(variable.mTypeIndex)];
            if (curvePlotParserWsfCommon::isVectorCode(entry.mDataType)) {
                if (entry.mDimensions.size() != 1)
                    return false;
                width = entry.mDimensions.front();
            }
            cCurvePlotDataType* curveType = curveTypeOfVariable(entry, variable.mName);
            if (curveType == nullptr)
                return false;
            const unsigned curve = pushVariableToFillOrder(curveType, variable.mName);
            if (mOptions.mFlagGenerateExpandedCurves && curveType->checkIsStruct())
                createMemberCurves(*curveType, variable.mName, curve);
        }
        mEntryFirstPosition.push_back(first);
        mEntryCurveCount.push_back(count);
        mEntryWidth.push_back(width);
    }
    createFillOrderFromReloadFillOrder(growable, sizeHint);
    return true;
}

bool cCurvePlotParserWsfCommon::createScalarVariable(const std::string& name,
                                                     std::int32_t typeIndex, unsigned& curve)
{
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= mTypes.size() ||
        mDataSection == nullptr)
        return false;
    const auto index = static_cast<std::size_t>(typeIndex);
    cCurvePlotDataType* type = createSingleType(mTypes[index], index);
    if (type == nullptr)
        return false;
    curve = findOrCreateClosingNextVariable(type, name);
    cCurvePlotVariable& variable = mDataSection->mVariables[curve];
    variable.setFlagMustClose(false);
    variable.allowGrowth = true;
    variable.setType(type);
    if (mOptions.mFlagGenerateExpandedScalarCurves && type->checkIsStruct())
        createMemberCurves(*type, name, curve);
    return true;
}

bool cCurvePlotParserWsfCommon::createScalarVariable(const std::string& name,
                                                     const std::string& typeName, unsigned& curve)
{
    return createScalarVariable(name, findTypeIndex(typeName, curvePlotDataType::unit_undefined),
                                curve);
}

bool cCurvePlotParserWsfCommon::getVariableIndex(const std::string& name,
                                                 std::uint32_t& entry) const
{
    const std::uint64_t sweeps = mSweeps.size();
    const std::uint64_t total = sweeps + mVariables.size();
    const std::uint64_t current = entry;
    const auto matches = [&](std::uint64_t k) {
        const std::string& candidate = k < sweeps ? mSweeps[k].mName : mVariables[k - sweeps].mName;
        if (candidate != name)
            return false;
        entry = static_cast<std::uint32_t>(k);
        return true;
    };
    // Values in definition order are found at the first comparison.
    for (std::uint64_t k = std::max(sweeps, current + 1); k < total; ++k) {
        if (matches(k))
            return true;
    }
    for (std::uint64_t k = 0; k < sweeps; ++k) {
        if (matches(k))
            return true;
    }
    for (std::uint64_t k = sweeps; k < std::min(current + 1, total); ++k) {
        if (matches(k))
            return true;
    }
    return false;
}

void cCurvePlotParserWsfCommon::removeLastTimeStep()
{
    if (!mFillOrder.empty())
        mFillOrder.front()->removePreviousValues(1);
}

void cCurvePlotParserWsfCommon::startPoint(std::uint64_t& point, bool& loneSweep)
{
    if (loneSweep) {
        removeLastTimeStep();
    } else {
        ++point;
        checkIfValuesInFillOrderHaveBeenCompressed(point);
        loneSweep = true;
    }
}

void cCurvePlotParserWsfCommon::endValueList(std::uint64_t& point, bool loneSweep)
{
    // A point of a sweep value alone is dropped.
    if (loneSweep) {
        removeLastTimeStep();
    } else {
        ++point;
        checkIfValuesInFillOrderHaveBeenCompressed(point);
    }
}

bool cCurvePlotParserWsfCommon::recordInterrupted(std::uint64_t& records)
{
    if (++records % interrupt_poll_interval != 0 || !mOptions.checkActionIsInterrupted())
        return false;
    debugMsg("Parsing interrupted.");
    mFlagInterrupted = true;
    return true;
}

bool cCurvePlotParserWsfCommon::checkIfValuesInFillOrderHaveBeenCompressed(std::uint64_t points)
{
    if (mFillOrder.size() < 2)
        return false;
    const std::uint64_t p = std::min(points, mFillOrder.front()->getNumberOfValues());
    bool converted = false;
    bool failed = false;
    for (std::size_t i = 1; i < mFillOrder.size(); ++i) {
        cCurvePlotVariable& curve = *mFillOrder[i];
        if (curve.checkIsSparseCurve() || curve.getNumberOfValues() == p)
            continue;
        // Values while the sweep has none belong to no point: they cannot be placed.
        const auto limit =
            static_cast<unsigned>(std::min<std::uint64_t>(p, std::numeric_limits<unsigned>::max()));
        if (p != 0 && curve.convertToSparseCurve(mDataFile, limit))
            converted = true;
        else
            failed = true;
    }
    if (failed)
        makeSureVariablesHaveSameNbOfValues();
    return converted;
}

void cCurvePlotParserWsfCommon::makeSureVariablesHaveSameNbOfValues()
{
    if (mFillOrder.empty())
        return;
    const std::uint64_t n = mFillOrder.front()->getNumberOfValues();
    for (std::size_t i = 1; i < mFillOrder.size(); ++i) {
        cCurvePlotVariable& curve = *mFillOrder[i];
        if (curve.elementSize == 0)
            continue;
        const std::uint64_t count = curve.getNumberOfValues();
        if (count > n) {
            keepFirstValues(curve, n);
            continue;
        }
        const codes::data_type code = curve.getDataType();
        const bool repeats = (code >= codes::data_char && code <= codes::data_uint_64) ||
                             (code >= codes::data_float && code <= codes::data_double_complex);
        // Without a value to repeat, or of a code without padding, the curve stays short.
        if (repeats ? count == 0
                    : !(code == codes::data_string || curvePlotParserWsfCommon::isVectorCode(code)))
            continue;
        for (std::uint64_t missing = n - count; missing > 0; --missing) {
            switch (code) {
            case codes::data_string:
                curve.pushBackStringValue(std::string());
                break;
            case codes::data_float_vector:
                curve.pushBackValueVector(std::vector<float>());
                break;
            case codes::data_double_vector:
                curve.pushBackValueVector(std::vector<double>());
                break;
            case codes::data_string_vector: {
                const std::uint64_t vectors = curve.getNumberOfValues();
                curve.pushBackStringVector({});
                curve.nbOfValues = vectors + 1;
                break;
            }
            default:
                curve.repeatPreviousValue();
                break;
            }
        }
    }
}

}  // namespace qv3
