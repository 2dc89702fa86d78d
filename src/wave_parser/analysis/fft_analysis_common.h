// cFFTAnalysisCommon: sampling of a curve onto an equidistant grid of x values by linear
// interpolation, for FFT-based analyses; base of the FFT analysis, which it gives the
// error text (waveform post-processing).
#pragma once

#include <cstdint>
#include <string>

#include "base/core/qv_complex.h"

namespace qv3
{

class cCurvePlotDataSection;
class cCurvePlotVariable;

// Grid point k lies at start + k step. A sample counts as lying on a grid point, or on a
// bound, within a small fraction of the step (fftGridSampling::sampleTolerance), so that
// samples of wall-clock time stamps are not shifted by a tolerance relative to |x|. The
// caller supplies the output arrays. Failures answer false with the reason in errorText
// (unchanged for some refusals, as each operation says). No virtual operations.
class cFFTAnalysisCommon
{
public:
    // v lowered or raised by a relative 1e-12 (1e-7 for the float forms), away from zero
    // for the lower bound of a positive v and so on.
    static double lowerThreshold(double v);
    static double raiseThreshold(double v);
    static float lowerThreshold(float v);
    static float raiseThreshold(float v);

    // resampleVariable for curve index of section; false (text unchanged) for an index
    // out of range.
    bool resampleVector(cCurvePlotDataSection& section, unsigned index, double step,
                        double* realOut, double_complex* complexOut, std::uint64_t& count);
    // The whole x range of the curve: loads it ("Could not load data from db."), takes its
    // own x range or that of the section's first sweep variable ("No associated sweep
    // variable found."), sets count to the number of grid points (span / step + 1,
    // snapped to the nearest integer within a relative 1e-9) and samples. The output
    // array must hold count values. More than 2^31 points: "Too many points to
    // resample.".
    bool resampleVariable(cCurvePlotDataSection& section, cCurvePlotVariable& curve, double step,
                          double* realOut, double_complex* complexOut, std::uint64_t& count);
    // Samples the curve's values at start + k step, k < count. Real values go to realOut
    // when given, else to complexOut with imaginary parts 0; complex values need
    // complexOut. Curves of codes 17 to 20 use the section's first sweep variable as x,
    // codes 29 to 32 their own x. Other codes, a missing x axis or output: false, text
    // unchanged.
    bool resampleVectorOnInterval(const cCurvePlotDataSection& section,
                                  const cCurvePlotVariable& curve, double start, double end,
                                  double step, double* realOut, double_complex* complexOut,
                                  std::uint64_t count);
    // The sampling walk over n samples (x[i], y[i stride]), x increasing (decreasing when
    // reversed): interpolated values up to the last sample, the first value before it, 0
    // beyond it or beyond end. "The curve data could not be processed." for missing
    // arrays, n = 0 or count = 0. X: float or double; Y: float, double, float_complex or
    // double_complex; Out: double (real Y) or double_complex.
    template <typename X, typename Y, typename Out>
    bool resampleVectorImpl(const X* x, const Y* y, std::uint64_t n, double start, double end,
                            double step, Out* out, std::uint64_t count, std::uint64_t stride = 1,
                            bool reversed = false);

    std::string errorText;
};

}  // namespace qv3
