// Resampling of curves onto equidistant grids.
#include "wave_parser/analysis/fft_analysis_common.h"

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/analysis/fft_grid_sampling.h"

namespace qv3
{

double cFFTAnalysisCommon::lowerThreshold(double v)
{
    return v > 0 ? v * 0.999999999999 : v * 1.000000000001;
}

double cFFTAnalysisCommon::raiseThreshold(double v)
{
    return v > 0 ? v * 1.000000000001 : v * 0.999999999999;
}

float cFFTAnalysisCommon::lowerThreshold(float v)
{
    return v > 0 ? v * 0.9999999f : v * 1.0000001f;
}

float cFFTAnalysisCommon::raiseThreshold(float v)
{
    return v > 0 ? v * 1.0000001f : v * 0.9999999f;
}

bool cFFTAnalysisCommon::resampleVector(cCurvePlotDataSection& section, unsigned index, double step,
                                        double* realOut, double_complex* complexOut,
                                        std::uint64_t& count)
{
    if (index >= section.mVariables.size())
        return false;
    return resampleVariable(section, section.mVariables[index], step, realOut, complexOut, count);
}

bool cFFTAnalysisCommon::resampleVariable(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                                          double step, double* realOut, double_complex* complexOut,
                                          std::uint64_t& count)
{
    // The section form of the loader follows derivations; it needs the curve's index.
    const bool inSection = !section.mVariables.empty() && &curve >= &section.mVariables.front() &&
                           &curve <= &section.mVariables.back();
    const returnCode loaded =
        inSection
            ? curve.loadDataFromDb(nullptr, section,
                                   static_cast<unsigned>(&curve - &section.mVariables[0]), false)
            : curve.loadDataFromDb(nullptr);
    if (loaded != returnCode::ok) {
        errorText = "Could not load data from db.";
        return false;
    }
    curve.computeMinMaxValues(section);
    double lo, hi;
    if (curve.checkIsParameterizedCurve()) {
        lo = curve.getMinXAxisValue();
        hi = curve.getMaxXAxisValue();
    } else {
        if (section.mSweepVariables.empty()) {
            errorText = "No associated sweep variable found.";
            return false;
        }
        cCurvePlotSweepVariable& xAxis = section.mSweepVariables[0];
        if (xAxis.loadDataFromDb(nullptr, section, 0, true) != returnCode::ok) {
            errorText = "Could not load data from db.";
            return false;
        }
        xAxis.computeMinMaxValues();
        lo = xAxis.getMinYValue();
        hi = xAxis.getMaxYValue();
    }
    count = fftGridSampling::snapCount((hi - lo) / step + 1.0);
    if (count > fftGridSampling::maximumPoints) {
        errorText = "Too many points to resample.";
        return false;
    }
    return resampleVectorOnInterval(section, curve, lo, hi, step, realOut, complexOut, count);
}

bool cFFTAnalysisCommon::resampleVectorOnInterval(const cCurvePlotDataSection& section,
                                                  const cCurvePlotVariable& curve, double start,
                                                  double end, double step, double* realOut,
                                                  double_complex* complexOut, std::uint64_t count)
{
    using namespace curvePlotProperties;
    switch (curve.getDataType()) {
    case data_float:
    case data_double:
    case data_float_complex:
    case data_double_complex:
    case data_parameterized_float:
    case data_parameterized_double:
    case data_parameterized_float_complex:
    case data_parameterized_double_complex:
        break;
    default:
        return false;
    }
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const double_complex* yCD = nullptr;
    const float_complex* yCF = nullptr;
    unsigned stride = 1;
    std::uint64_t n = 0;
    derivedCurveFunction::value_monotony_type monotony;
    curve.computeDataVectors(section, xD, xF, yD, yF, yCD, yCF, stride, 0, n, monotony);
    // The direction is read from the ends: a sweep variable's monotony may not be known.
    const bool reversed =
        n > 1 && (xD != nullptr ? xD[n - 1] < xD[0] : (xF != nullptr && xF[n - 1] < xF[0]));
    const auto run = [&](const auto* x) {
        if (yD != nullptr || yF != nullptr) {
            if (realOut != nullptr)
                return yD != nullptr ? resampleVectorImpl(x, yD, n, start, end, step, realOut,
                                                          count, stride, reversed)
                                     : resampleVectorImpl(x, yF, n, start, end, step, realOut,
                                                          count, stride, reversed);
            if (complexOut == nullptr)
                return false;
            return yD != nullptr ? resampleVectorImpl(x, yD, n, start, end, step, complexOut, count,
                                                      stride, reversed)
                                 : resampleVectorImpl(x, yF, n, start, end, step, complexOut, count,
                                                      stride, reversed);
        }
        if (complexOut == nullptr)
            return false;
        if (yCD != nullptr)
            return resampleVectorImpl(x, yCD, n, start, end, step, complexOut, count, stride,
                                      reversed);
        if (yCF != nullptr)
            return resampleVectorImpl(x, yCF, n, start, end, step, complexOut, count, stride,
                                      reversed);
        return false;
    };
    if (xD != nullptr)
        return run(xD);
    if (xF != nullptr)
        return run(xF);
    return false;
}

template <typename X, typename Y, typename Out>
bool cFFTAnalysisCommon::resampleVectorImpl(const X* x, const Y* y, std::uint64_t n, double start,
                                            double end, double step, Out* out, std::uint64_t count,
                                            std::uint64_t stride, bool reversed)
{
    if (x == nullptr || y == nullptr || out == nullptr || n == 0 || count == 0) {
        errorText = "The curve data could not be processed.";
        return false;
    }
    fftGridSampling::sampleOnGrid(x, y, n, stride, reversed, start, end, step,
                                  fftGridSampling::sampleTolerance<X>(step, start, end), out,
                                  count);
    return true;
}

#define QV_INSTANTIATE_RESAMPLING(X, Y, Out)                                                       \
    template bool cFFTAnalysisCommon::resampleVectorImpl<X, Y, Out>(                               \
        const X*, const Y*, std::uint64_t, double, double, double, Out*, std::uint64_t,            \
        std::uint64_t, bool);

QV_INSTANTIATE_RESAMPLING(double, double, double)
QV_INSTANTIATE_RESAMPLING(double, float, double)
QV_INSTANTIATE_RESAMPLING(float, double, double)
QV_INSTANTIATE_RESAMPLING(float, float, double)
QV_INSTANTIATE_RESAMPLING(double, double, double_complex)
QV_INSTANTIATE_RESAMPLING(double, float, double_complex)
QV_INSTANTIATE_RESAMPLING(float, double, double_complex)
QV_INSTANTIATE_RESAMPLING(float, float, double_complex)
QV_INSTANTIATE_RESAMPLING(double, double_complex, double_complex)
QV_INSTANTIATE_RESAMPLING(double, float_complex, double_complex)
QV_INSTANTIATE_RESAMPLING(float, double_complex, double_complex)
QV_INSTANTIATE_RESAMPLING(float, float_complex, double_complex)
#undef QV_INSTANTIATE_RESAMPLING

}  // namespace qv3
