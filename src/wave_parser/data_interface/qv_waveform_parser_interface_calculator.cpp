// The waveform data function interface: curve reduction through its calculator, into a
// result section or as arrays handed to the caller.
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

void cQvWaveformParserInterface::initCalculator(int id)
{
    mCalculator.mDataFile = &mDataFile;
    cCurvePlotDataSection* section = getSectionFromId(id, false);
    if (section != nullptr && section->getDbType() == fileDbSupport::db_user_defined) {
        mCalculator.mResultSection = section;
        return;
    }
    // The calculator's own section, when it still exists and is still its own: a section
    // of kind 46 named "Calculator" (identifiers start again after the container was
    // cleared, so the number alone could name a section of someone else).
    if (mCalculator.mCalculatorSectionId != 0) {
        section = getSectionFromId(static_cast<int>(mCalculator.mCalculatorSectionId), false);
        if (section != nullptr && section->getDbType() == fileDbSupport::db_user_defined &&
            section->name() == "Calculator") {
            mCalculator.mResultSection = section;
            return;
        }
    }
    section = mDataFile.addDataSection("Calculator", "", fileDbSupport::db_user_defined);
    section->setAnalysisType(curvePlotDataSection::analysis_post_process);
    mCalculator.mCalculatorSectionId = section->mSectionId;
    mCalculator.mResultSection = section;
}

bool cQvWaveformParserInterface::findCalculatorSource(int id, int index,
                                                      cPostProcessCurveDescription& source)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return false;
    const auto sweeps = static_cast<int>(section->mSweepVariables.size());
    if (index < sweeps)
        return false;
    source = cPostProcessCurveDescription(section, static_cast<unsigned>(index - sweeps));
    return true;
}

int cQvWaveformParserInterface::calcReduceCurve(int id, int index, double tolerance, int& resultId,
                                                int& resultIndex)
{
    initCalculator(resultId);
    cPostProcessCurveDescription source;
    if (!findCalculatorSource(id, index, source))
        return qv_return_error;
    cPostProcessCurveDescription result;
    if (cCurvePlotDataSection* target = getSectionFromId(resultId, false);
        target != nullptr && target == mCalculator.mResultSection) {
        const auto targetSweeps = static_cast<int>(target->mSweepVariables.size());
        result.section = target;
        result.curveIndex = static_cast<std::uint32_t>(resultIndex - targetSweeps);
    }
    if (mCalculator.calcReduceCurve(source, tolerance, result) != 0 || result.section == nullptr)
        return qv_return_error;
    resultId = static_cast<int>(result.section->mSectionId);
    resultIndex = static_cast<int>(result.curveIndex + result.section->mSweepVariables.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::calcGetReducedCurveData(int id, int index, double tolerance,
                                                        int* xType, std::int64_t* xSize,
                                                        const double** x, int* yType,
                                                        std::int64_t* ySize, const double** y)
{
    mCalculator.mResultSection = nullptr;
    mCalculator.mDataFile = &mDataFile;
    cWaveformExpressionEvaluator& evaluator = mCalculator.mEvaluator;
    evaluator.setLogicLevel0(mParserOptions.mLogicLevel0);
    evaluator.setLogicLevel1(mParserOptions.mLogicLevel1);
    evaluator.setLogicLevelX(mParserOptions.mLogicLevelX);
    evaluator.setLogicLevelZ(mParserOptions.mLogicLevelZ);
    evaluator.setLogicRiseFallTime(mParserOptions.mLogicRiseFallTime);
    cPostProcessCurveDescription source;
    if (!findCalculatorSource(id, index, source))
        return qv_return_error;
    return mCalculator.calcGetReducedCurveData(source, tolerance, xType, xSize, x, yType, ySize, y,
                                               mParserOptions.mEnumReductionLevels);
}

}  // namespace qv3
