// Reload change detection of one section: the record before and the comparison after.
#include "wave_parser/curves/model/curve_plot_data_section_changes.h"

#include <iostream>

#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace qv3
{

cCurvePlotDataSectionChanges::cCurvePlotDataSectionChanges(const cCurvePlotDataSection& section)
{
    init(section);
}

void cCurvePlotDataSectionChanges::init(const cCurvePlotDataSection& section)
{
    mName = section.mName;
    mStepIndex = section.mStepIndex;
    mStepParameters.clear();
    section.computeListOfStepParameters(mStepParameters);
    mAlterIndex = section.mAlterIndex;
    mAdditionalDifferentiatorIndex = section.mAdditionalDifferentiatorIndex;
    mFlagUsesSectionName = section.mFlagUsesSectionName;
    mFlagUsesAnalysisType = section.mFlagUsesAnalysisType;
    mAnalysisType = section.mAnalysisType;
    mNumberOfSweepVariables = static_cast<std::uint32_t>(section.mSweepVariables.size());
    mNumberOfVariables = static_cast<std::uint32_t>(section.mVariables.size());
    mValidVariables.assign(std::size_t{mNumberOfSweepVariables} + mNumberOfVariables, true);
    std::size_t i = 0;
    for (const cCurvePlotSweepVariable& sweep : section.mSweepVariables)
        mValidVariables[i++] = !sweep.checkMustClose();
    for (const cCurvePlotVariable& curve : section.mVariables)
        mValidVariables[i++] = !curve.checkMustClose();
}

void cCurvePlotDataSectionChanges::clear()
{
    mName.clear();
    mStepIndex = 0;
    mStepParameters.clear();
    mAlterIndex = 0;
    mAdditionalDifferentiatorIndex = 0;
    mFlagUsesSectionName = false;
    mFlagUsesRunIndex = false;
    mFlagUsesAnalysisType = false;
    mNumberOfSweepVariables = 0;
    mNumberOfVariables = 0;
    mAnalysisType = 35;
    mValidVariables.clear();
}

void cCurvePlotDataSectionChanges::compareSection(cCurvePlotDataSection& section) const
{
    section.setReloadNameChanged(false);
    section.setReloadNewSection(false);
    section.setReloadVariablesAdded(false);
    section.setReloadVariablesRemoved(false);

    std::vector<curvePlotProperties::cProperty> parameters;
    section.computeListOfStepParameters(parameters);
    bool nameChanged = section.mName != mName || section.mStepIndex != mStepIndex ||
                       parameters.size() != mStepParameters.size() ||
                       section.mAlterIndex != mAlterIndex ||
                       section.mAdditionalDifferentiatorIndex != mAdditionalDifferentiatorIndex ||
                       section.mFlagUsesSectionName != mFlagUsesSectionName ||
                       section.mFlagUsesAnalysisType != mFlagUsesAnalysisType ||
                       section.mAnalysisType != mAnalysisType;
    for (std::size_t i = 0; !nameChanged && i < parameters.size(); ++i)
        nameChanged = !(parameters[i] == mStepParameters[i]);
    if (nameChanged)
        section.setReloadNameChanged(true);

    const std::size_t nbSweeps = section.mSweepVariables.size();
    const std::size_t nbCurves = section.mVariables.size();
    if (nbSweeps > mNumberOfSweepVariables || nbCurves > mNumberOfVariables)
        section.setReloadVariablesAdded(true);
    if (nbSweeps < mNumberOfSweepVariables || nbCurves < mNumberOfVariables)
        section.setReloadVariablesRemoved(true);

    // A variable at a recorded position is compared with the record there; one past the
    // recorded ones is an addition.
    const auto compare = [&](const cCurvePlotVariable& item, std::size_t k, std::size_t end) {
        if (k >= end) {
            section.setReloadVariablesAdded(true);
            return;
        }
        const bool mustClose = item.checkMustClose();
        if (mustClose && mValidVariables[k])
            section.setReloadVariablesRemoved(true);
        else if (!mustClose && !mValidVariables[k])
            section.setReloadVariablesAdded(true);
    };
    std::size_t k = 0;
    for (const cCurvePlotSweepVariable& sweep : section.mSweepVariables) {
        compare(sweep, k, mNumberOfSweepVariables);
        ++k;
    }
    k = mNumberOfSweepVariables;
    const std::size_t end = std::size_t{mNumberOfSweepVariables} + mNumberOfVariables;
    for (const cCurvePlotVariable& curve : section.mVariables) {
        compare(curve, k, end);
        ++k;
    }
}

void cCurvePlotDataSectionChanges::p() const
{
    std::cout << "=============== section changes =============\n"
              << "mName == " << mName << '\n'
              << "mStepIndex == " << mStepIndex << '\n'
              << "mStepParameters == " << mStepParameters.size() << '\n'
              << "mAlterIndex == " << mAlterIndex << '\n'
              << "mAdditionalDifferentiatorIndex == " << mAdditionalDifferentiatorIndex << '\n'
              << "mFlagUsesSectionName == " << (mFlagUsesSectionName ? 1 : 0) << '\n'
              << "mFlagUsesRunIndex == " << (mFlagUsesRunIndex ? 1 : 0) << '\n'
              << "mFlagUsesAnalysisType == " << (mFlagUsesAnalysisType ? 1 : 0) << '\n'
              << "mNumberOfSweepVariables == " << mNumberOfSweepVariables << '\n'
              << "mNumberOfVariables == " << mNumberOfVariables << '\n'
              << "mAnalysisType == " << mAnalysisType << '\n'
              << "mValidVariables == " << mValidVariables.size() << '\n';
}

}  // namespace qv3
