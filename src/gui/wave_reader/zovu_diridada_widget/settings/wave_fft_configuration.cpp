// The FFT and convolution settings: storage with its completion on reading, the repair of
// the options and their property-grid rows.
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_fft_configuration.h"

#include <limits>
#include <vector>

#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"

namespace
{

// The names the window-function row chooses from; the grid keeps them by reference.
const std::vector<std::string>& fftWindowFunctionNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        qv3::FFTAnalysisOptions::get_fft_window_function_types_as_string(list);
        return list;
    }();
    return names;
}

// Hands the collected lines of a repair back: report and one warning when anything was
// repaired.
bool finishFftRepair(const std::string& lines, std::string& report, qv3::cQvLogger& logger,
                     const char* warning)
{
    if (lines.empty())
        return true;
    report = lines;
    logger.warnMsg(warning);
    return false;
}

}  // namespace

void wxWaveFFTConfiguration::setDefaults()
{
    flagShowOriginalCurve = true;
    flagFftSpare = false;
    // A fresh view: its setDefaults would keep the window function and the resampling.
    options = qv3::cFFTAnalysisOptions();
}

void wxWaveFFTConfiguration::resetRestrictToInterval()
{
    options.setIntervalStart(0);
    options.setIntervalEnd(0);
    options.setFlagRestrictToInterval(false);
}

void wxWaveFFTConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    qv3::cAnalysisOptions& record = options.record();
    settingsRecordFields::serdeserRecord(
        serializer,
        [&] {
            serdeser(serializer, flagShowOriginalCurve);
            serdeser(serializer, flagFftSpare);
            serdeser(serializer, record.doubleValues);
            serdeser(serializer, record.flags);
            serdeser(serializer, record.integerValues);
            serdeser(serializer, record.enumValues);
            serdeser(serializer, record.stringValues);
        },
        [&] { options.completeWithDefaults(); });
}

bool wxWaveFFTConfiguration::verifyFFTPlotParameters(std::string& report, qv3::cQvLogger& logger)
{
    std::string lines;
    std::int64_t& samples = options.dimension();
    if (samples <= 0) {
        samples = 1024;
        lines += "fft configuration : nb of time samples <= 0 \n";
    }
    if (samples % 2 != 0) {
        // The largest count is odd: made even downward rather than overflowing.
        if (samples == std::numeric_limits<std::int64_t>::max())
            --samples;
        else
            ++samples;
        lines += "fft configuration : nb of time samples must be multiple of 2 \n";
    }
    if (options.getOverSamplingFactor() <= 0) {
        options.setOverSamplingFactor(1);
        lines += "fft configuration : oversampling factor <= 0 \n";
    }
    return finishFftRepair(
        lines, report, logger,
        "One or several parameters for FFT computations was changed due to a configuration "
        "error.");
}

bool wxWaveFFTConfiguration::verifyConvolutionPlotParameters(std::string& report,
                                                             qv3::cQvLogger& logger)
{
    std::string lines;
    if (options.getSamplingFrequency() <= 0) {
        options.setSamplingFrequency(1000000);
        lines += "convolution configuration : sampling frequency <= 0.0 \n";
    }
    return finishFftRepair(
        lines, report, logger,
        "One or several parameters for Convolution computations was changed due to a "
        "configuration error.");
}

void wxWaveFFTConfiguration::appendFFTComputationParametersToGrid(qv3::cFFTAnalysisOptions& options,
                                                                  bool enabled, bool withInterval,
                                                                  wxTreeGridProperties* grid)
{
    using view = qv3::cFFTAnalysisOptions;
    qv3::cAnalysisOptions& record = options.record();
    grid->addBoolVectorProperty("Inverse FFT", record.flags, view::getFlagFreqToTimeIndex(),
                                enabled);
    grid->addRefProperty("Number of Time Samples", options.dimension(), enabled);
    if (withInterval) {
        grid->addBoolVectorProperty("Restict to Interval", record.flags,
                                    view::getFlagRestrictToIntervalIndex(), enabled);
        grid->addRefVectorProperty("Interval Start", record.doubleValues, 0, enabled)->precision =
            20;
        grid->addRefVectorProperty("Interval End", record.doubleValues, 1, enabled)->precision = 20;
    }
    grid->addEnumProperty("Window Function", options.windowFunctionType(), fftWindowFunctionNames(),
                          enabled);
    grid->addRefVectorProperty("Fundamental Frequency", record.doubleValues, 2, enabled)
        ->precision = 20;
    grid->addRefVectorProperty("Sampling Frequency", record.doubleValues, 3, enabled)->precision =
        20;
    grid->addBoolVectorProperty("Normalize", record.flags, view::getFlagNormalizeIndex(), enabled);
    grid->addBoolVectorProperty("Normalize Inverse", record.flags,
                                view::getFlagNormalizeInverseIndex(), enabled);
    grid->addBoolVectorProperty("Generate Resampled Curves", record.flags,
                                view::getFlagGenerateResampledCurvesIndex(), enabled);
}

void wxWaveFFTConfiguration::appendFFTConfigToGrid(bool withInterval, wxTreeGridProperties* grid)
{
    grid->addPropertyWithExpander("FFT", "");
    grid->addPropertyWithExpander("Computation Parameters", "");
    appendFFTComputationParametersToGrid(options, true, withInterval, grid);
    grid->finishedExpander();
    grid->addPropertyWithExpander("Display Parameters", "");
    grid->addRefProperty("Show Original Curve", flagShowOriginalCurve, true);
    grid->finishedExpander();
    grid->finishedExpander();
}

void wxWaveFFTConfiguration::appendConvolutionConfigToGrid(bool /*flag*/,
                                                           wxTreeGridProperties* grid)
{
    qv3::cAnalysisOptions& record = options.record();
    grid->addPropertyWithExpander("Convolution", "");
    grid->addPropertyWithExpander("Convolution Computation Parameters", "");
    grid->addRefVectorProperty("Sampling Frequency", record.doubleValues, 3, true);
    grid->addBoolVectorProperty("Compute Periodic Convolution", record.flags,
                                qv3::cFFTAnalysisOptions::getFlagPeriodicConvolutionIndex(), true);
    grid->finishedExpander();
    grid->addPropertyWithExpander("Default Convolution Display Parameters", "");
    grid->addRefProperty("Show Original Curve", flagShowOriginalCurve, true);
    grid->finishedExpander();
    grid->finishedExpander();
}
