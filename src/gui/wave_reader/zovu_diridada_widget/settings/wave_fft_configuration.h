// wxWaveFFTConfiguration: one set of FFT options of the post-processing settings with the
// choice of showing the unprocessed curve, the repair of FFT and convolution options and
// their property-grid rows. The post-processing settings hold two: the FFT record and the
// convolution record.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/analysis/fft_analysis_options.h"

namespace qv3
{
class cDataBaseSerializer;
class cQvLogger;
}  // namespace qv3
class wxTreeGridProperties;

namespace waveFFTConfiguration
{

// FFT measurements, in the manner of the cursor and eye measurements; there are none.
enum measure_fft_type : std::uint32_t
{};

}  // namespace waveFFTConfiguration

// A plain record. Reading it back completes options whose vectors were stored short (an
// older or damaged record) with the defaults of the missing entries, also when the read
// failed part-way; the kind number of the options is not stored. The owner clears the
// interval restriction after loading (resetRestrictToInterval).
//
// Property rows hold references into the option vectors and into the record: rebuild them
// after the record was read or replaced.
class wxWaveFFTConfiguration
{
public:
    using measure_fft_type = waveFFTConfiguration::measure_fft_type;

    // Default options, the original curve shown.
    wxWaveFFTConfiguration() = default;

    // ---- FFT measurements (none) ---------------------------------------------------------------
    static unsigned getNbMeasuredFFTValues() { return 0; }
    static std::string getMeasuredFFTValuesAsString(measure_fft_type) { return ""; }
    static std::string getMeasuredFFTValuesAsString(unsigned) { return ""; }
    static std::string getMeasuredFFTValuesAsShortString(measure_fft_type) { return ""; }
    static std::string getMeasuredFFTValuesAsShortString(unsigned) { return ""; }
    bool getMeasuredFFTValuesEnabled(measure_fft_type) const { return false; }
    bool getMeasuredFFTValuesEnabled(unsigned) const { return false; }
    void enableMeasuredFFTValues(measure_fft_type, bool) {}
    void enableMeasuredFFTValues(unsigned, bool) {}
    bool getLocalFFTValuesMeasured() const { return false; }

    // ---- life cycle and storage ----------------------------------------------------------------
    // Options to their defaults (enumerations included), original curve shown, spare off.
    void setDefaults();
    // Interval 0 to 0, restriction off.
    void resetRestrictToInterval();
    // flagShowOriginalCurve, flagFftSpare, then the options' value, flag, integer,
    // enumeration and text vectors.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);

    // ---- repair ------------------------------------------------------------------------------
    // FFT options: a number of time samples at or below 0 becomes 1024, an odd one is made
    // even; an oversampling factor at or below 0 becomes 1. Convolution options: a sampling
    // frequency at or below 0 becomes 1e6 (NaN passes). Each repair adds a report line; when
    // any was made, report becomes those lines, the logger gets one warning and the result
    // is false. Otherwise true and report untouched.
    bool verifyFFTPlotParameters(std::string& report, qv3::cQvLogger& logger);
    bool verifyConvolutionPlotParameters(std::string& report, qv3::cQvLogger& logger);

    // ---- property rows ---------------------------------------------------------------------------
    // Inverse FFT, number of time samples, the interval rows (only withInterval), window
    // function, fundamental and sampling frequency, normalisations, resampled curves.
    static void appendFFTComputationParametersToGrid(qv3::cFFTAnalysisOptions& options,
                                                     bool enabled, bool withInterval,
                                                     wxTreeGridProperties* grid);
    // The group "FFT" of this record: computation and display groups.
    void appendFFTConfigToGrid(bool withInterval, wxTreeGridProperties* grid);
    // The group "Convolution" of this record: sampling frequency, periodic convolution and
    // the display group. The flag has no effect.
    void appendConvolutionConfigToGrid(bool flag, wxTreeGridProperties* grid);

    qv3::cFFTAnalysisOptions options;
    // The unprocessed input curve is shown beside the result.
    bool flagShowOriginalCurve = true;
    // Carried through storage and copies; nothing reads it.
    bool flagFftSpare = false;
};
