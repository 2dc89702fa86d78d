// The argument holder of FFT, convolution and correlation runs.
#include "wave_parser/analysis/fft_analysis_arguments.h"

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

void cFFTAnalysisArguments::clear()
{
    mFirstArgument.clear();
    mFirstResampled.clear();
    mSecondArgument.clear();
    mSecondResampled.clear();
    mResult.clear();
}

void cFFTAnalysisArguments::setFirstArgumentCurve(cCurvePlotDataSection* section, unsigned index)
{
    mFirstArgument.setCurve(section, index);
}

void cFFTAnalysisArguments::setFirstArgumentCurve(cCurvePlotDataSection* section, unsigned index,
                                                  const std::vector<unsigned>& sweepVariableIndices,
                                                  const std::vector<unsigned>& sweepMatrixIndices)
{
    mFirstArgument.setCurve(section, index, sweepVariableIndices, sweepMatrixIndices);
}

void cFFTAnalysisArguments::setSecondArgumentCurve(cCurvePlotDataSection* section, unsigned index)
{
    mSecondArgument.setCurve(section, index);
}

void cFFTAnalysisArguments::setSecondArgumentCurve(
    cCurvePlotDataSection* section, unsigned index,
    const std::vector<unsigned>& sweepVariableIndices,
    const std::vector<unsigned>& sweepMatrixIndices)
{
    mSecondArgument.setCurve(section, index, sweepVariableIndices, sweepMatrixIndices);
}

void cFFTAnalysisArguments::setFirstResampledCurve(cCurvePlotDataSection* section, unsigned index)
{
    mFirstResampled.setCurve(section, index);
}

void cFFTAnalysisArguments::setSecondResampledCurve(cCurvePlotDataSection* section, unsigned index)
{
    mSecondResampled.setCurve(section, index);
}

void cFFTAnalysisArguments::setResultCurve(cCurvePlotDataSection* section, unsigned index)
{
    mResult.setCurve(section, index);
}

const cCurvePlotDataType* cFFTAnalysisArguments::getFirstArgumentXAxisTypePtr() const
{
    return mFirstArgument.getXAxisTypePtr();
}

std::string cFFTAnalysisArguments::getCompleteFirstArgumentName() const
{
    return mFirstArgument.getCompleteName();
}

std::string cFFTAnalysisArguments::getCompleteSecondArgumentName() const
{
    return mSecondArgument.getCompleteName();
}

std::string cFFTAnalysisArguments::getResultCurveName() const
{
    return mResult.getName();
}

bool cFFTAnalysisArguments::checkFirstArgument(std::string& text) const
{
    return mFirstArgument.checkCurve(text);
}

bool cFFTAnalysisArguments::checkSecondArgument(std::string& text) const
{
    return mSecondArgument.checkCurve(text);
}

bool cFFTAnalysisArguments::checkResult(std::string& text) const
{
    return mResult.check(text);
}

bool cFFTAnalysisArguments::loadFirstArgument(std::string& text)
{
    return mFirstArgument.load(true, text);
}

bool cFFTAnalysisArguments::createResultVariableIfNecessary(const cCurvePlotDataType* type,
                                                            cCurvePlotDataSection* section,
                                                            std::string& text)
{
    return mResult.createVariableIfNecessary(type, section, text);
}

bool cFFTAnalysisArguments::createFirstResampledVariableIfNecessary(const cCurvePlotDataType* type,
                                                                    cCurvePlotDataSection* section,
                                                                    std::string& text)
{
    return mFirstResampled.createVariableIfNecessary(type, section, text);
}

bool cFFTAnalysisArguments::createSecondResampledVariableIfNecessary(const cCurvePlotDataType* type,
                                                                     cCurvePlotDataSection* section,
                                                                     std::string& text)
{
    return mSecondResampled.createVariableIfNecessary(type, section, text);
}

}  // namespace qv3
