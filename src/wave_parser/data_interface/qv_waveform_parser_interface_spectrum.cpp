// The waveform data function interface: FFT, convolution, cross- and auto-correlation of
// curves into a user-defined result section, through the spectrum analyses with copies
// of the interface's options.
#include "wave_parser/analysis/convolution_analysis.h"
#include "wave_parser/analysis/fft_analysis.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

int cQvWaveformParserInterface::checkSpectrumSource(int id, int curve,
                                                    cCurvePlotDataSection*& section)
{
    section = getSectionFromId(id);
    if (section == nullptr || curve < 0)
        return qv_return_error;
    if (static_cast<unsigned>(curve) >= section->mVariables.size()) {
        errorMsg("The curve index is invalid.");
        return qv_return_bad_index;
    }
    return qv_return_ok;
}

int cQvWaveformParserInterface::checkSpectrumResult(int resultId, cCurvePlotDataSection*& result)
{
    result = getSectionFromId(resultId);
    if (result == nullptr)
        return qv_return_bad_index;
    if (result->getDbType() != fileDbSupport::db_user_defined) {
        errorMsg("The result section has not been defined using \"add_section\".");
        return qv_return_error;
    }
    return qv_return_ok;
}

int cQvWaveformParserInterface::FFTComputeFFT(int id, int curve, int resultId)
{
    cCurvePlotDataSection* section = nullptr;
    cCurvePlotDataSection* result = nullptr;
    if (const int checked = checkSpectrumSource(id, curve, section); checked != qv_return_ok)
        return checked;
    if (const int checked = checkSpectrumResult(resultId, result); checked != qv_return_ok)
        return checked;
    const std::size_t before = result->mVariables.size();
    const cCurvePlotDataType* type = section->mVariables[static_cast<unsigned>(curve)].getType();
    const unsigned n = result->addVariable(type, "");
    cFFTAnalysisOptions options = mFFTOptions;
    cFFTAnalysis analysis(options, *result, mDataFile);
    cFFTAnalysisArguments arguments;
    arguments.setFirstArgumentCurve(section, static_cast<unsigned>(curve));
    arguments.setResultCurve(result, n);
    if (analysis.computeFFTAndAddCurve(arguments))
        return qv_return_ok;
    if (!analysis.errorText.empty())
        errorMsg("FFT : " + analysis.errorText);
    result->mVariables.resize(before);
    return qv_return_error;
}

int cQvWaveformParserInterface::runConvolution(unsigned id1, unsigned curve1, unsigned id2,
                                               unsigned curve2, unsigned resultId, bool conjugate,
                                               bool autoCorrelation)
{
    cCurvePlotDataSection* first = nullptr;
    cCurvePlotDataSection* second = nullptr;
    cCurvePlotDataSection* result = nullptr;
    // Identifiers and indices are compared as the unsigned numbers they are given as.
    const auto checkSource = [&](unsigned id, unsigned curve, cCurvePlotDataSection*& section) {
        section = getSectionFromId(static_cast<int>(id));
        if (section == nullptr)
            return static_cast<int>(qv_return_error);
        if (curve >= section->mVariables.size()) {
            errorMsg("The curve index is invalid.");
            return static_cast<int>(qv_return_bad_index);
        }
        return static_cast<int>(qv_return_ok);
    };
    if (const int checked = checkSource(id1, curve1, first); checked != qv_return_ok)
        return checked;
    if (!autoCorrelation) {
        if (const int checked = checkSource(id2, curve2, second); checked != qv_return_ok)
            return checked;
    }
    if (const int checked = checkSpectrumResult(static_cast<int>(resultId), result);
        checked != qv_return_ok)
        return checked;
    const std::size_t before = result->mVariables.size();
    cFFTAnalysisOptions options = mConvolutionOptions;
    cConvolutionAnalysis analysis(options, *result, mDataFile);
    bool done = false;
    if (autoCorrelation)
        done = analysis.computeAutoCorrelationAndAddCurve(*first, curve1);
    else if (conjugate)
        done = analysis.computeCrossCorrelationAndAddCurve(*first, curve1, *second, curve2);
    else
        done = analysis.computeConvolutionAndAddCurve(*first, curve1, *second, curve2);
    if (done)
        return qv_return_ok;
    if (!analysis.getErrorText().empty())
        errorMsg(analysis.getErrorText());
    // Whatever the analysis added (resampled curves, a partial result) goes again.
    if (result->mVariables.size() > before)
        result->mVariables.resize(before);
    return qv_return_error;
}

int cQvWaveformParserInterface::FFTComputeConvolution(unsigned id1, unsigned curve1, unsigned id2,
                                                      unsigned curve2, unsigned resultId)
{
    return runConvolution(id1, curve1, id2, curve2, resultId, false, false);
}

int cQvWaveformParserInterface::FFTComputeCrossCorrelation(unsigned id1, unsigned curve1,
                                                           unsigned id2, unsigned curve2,
                                                           unsigned resultId)
{
    return runConvolution(id1, curve1, id2, curve2, resultId, true, false);
}

int cQvWaveformParserInterface::FFTComputeAutoCorrelation(int id, int curve, int resultId)
{
    cCurvePlotDataSection* section = nullptr;
    if (const int checked = checkSpectrumSource(id, curve, section); checked != qv_return_ok)
        return checked;
    return runConvolution(static_cast<unsigned>(id), static_cast<unsigned>(curve), 0, 0,
                          static_cast<unsigned>(resultId), false, true);
}

}  // namespace qv3
