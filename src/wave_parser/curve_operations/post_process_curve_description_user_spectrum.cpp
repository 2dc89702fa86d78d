// The spectrum of an equidistantly sampled curve in place, and the frequency of a
// periodic curve from its crossings of a level.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <cmath>
#include <limits>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/numeric/fft_interface.h"

namespace qv3
{

bool cPostProcessCurveDescriptionUser::computeFFT(cCurvePlotDataFile& file,
                                                  cPostProcessCurveDescription& description,
                                                  double timeWindow, bool inverse)
{
    cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr || !(timeWindow > 0.0))
        return false;
    cWritableCurveArrays arrays;
    curve->computeDataVectorsParameterized(arrays);
    // An empty curve has no spectrum; it stays as it is.
    if (arrays.count == 0 || arrays.count > std::numeric_limits<unsigned>::max())
        return false;
    const auto n = static_cast<unsigned>(arrays.count);
    cFFTInterface transform;
    const double_complex* bins = nullptr;
    constexpr FFTInterface::normalize_type scaling = FFTInterface::normalizeInverse;
    if (arrays.yD != nullptr) {
        if (n % 2 == 0 && !inverse) {
            bins = transform.FFT(arrays.yD, n, true, scaling);
        } else {
            const double_complex* input = transform.copyToComplexInputVector(arrays.yD, n, n);
            if (input != nullptr)
                bins =
                    inverse ? transform.iFFT(input, n, scaling) : transform.FFT(input, n, scaling);
        }
    } else if (arrays.yCD != nullptr) {
        bins = inverse ? transform.iFFT(arrays.yCD, n, scaling)
                       : transform.FFT(arrays.yCD, n, scaling);
    }
    if (bins == nullptr) {
        emptyCurve(*curve);
        return false;
    }
    const std::vector<double_complex> values(bins, bins + n);
    const cCurvePlotDataType* yType = description.getYAxisTypePtr();
    const std::string yName = yType != nullptr ? yType->mStringUnit : std::string();
    const auto yUnit = yType != nullptr ? yType->mUnit : curvePlotDataType::unit_undefined;
    file.initWithCorrespondingParameterizedTypes(*curve, inverse ? "" : "hz",
                                                 inverse ? curvePlotDataType::unit_second
                                                         : curvePlotDataType::unit_herz,
                                                 yName, yUnit, true, false);
    sizeCurve(*curve, n);
    const cResultView t = resultView(*curve);
    if (t.xD == nullptr || t.yCD == nullptr) {
        emptyCurve(*curve);
        return false;
    }
    const double resolution = 1.0 / timeWindow;
    for (unsigned k = 0; k < n; ++k) {
        t.xD[k] = static_cast<double>(k) * resolution;
        t.yCD[k] = values[k];
    }
    curve->resetMinMaxInitialized();
    return true;
}

double
cPostProcessCurveDescriptionUser::computeFrequency(const cPostProcessCurveDescription& description,
                                                   const double_complex& level) const
{
    const cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr || description.section == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    const cOperandView s = sourceView(description, *curve);
    if (s.xD == nullptr || s.yD == nullptr || s.count > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<double>::quiet_NaN();
    return computeFrequencyForVector(s.xD, s.yD, static_cast<std::uint32_t>(s.count),
                                     static_cast<std::uint32_t>(s.stride), level.real());
}

template <typename X, typename Y>
double cPostProcessCurveDescriptionUser::computeFrequencyForVector(const X* x, const Y* y,
                                                                   std::uint32_t count,
                                                                   std::uint32_t stride,
                                                                   double level) const
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    if (count == 0)
        return none;
    const auto at = [&](std::uint32_t k) {
        return static_cast<double>(y[std::uint64_t(k) * stride]);
    };
    const auto crossing = [&](std::uint32_t k) {
        const double y0 = at(k - 1);
        const double y1 = at(k);
        const double x0 = x[k - 1];
        const double x1 = x[k];
        if (y0 == y1)
            return 0.5 * (x0 + x1);
        return x0 + (x1 - x0) * (level - y0) / (y1 - y0);
    };
    const bool rising = at(0) <= level;
    const auto reached = [&](double v) { return rising ? v >= level : v <= level; };
    const auto left = [&](double v) { return rising ? v < level : v > level; };
    std::uint32_t k = 1;
    while (k < count && !reached(at(k)))
        ++k;
    if (k >= count)
        return none;
    const double first = crossing(k);
    double last = none;
    std::uint32_t crossings = 0;
    ++k;
    while (k < count) {
        while (k < count && !left(at(k)))
            ++k;
        while (k < count && !reached(at(k)))
            ++k;
        if (k >= count)
            break;
        last = crossing(k);
        ++crossings;
        ++k;
    }
    if (crossings == 0 || std::isnan(first) || std::isnan(last) || last == first)
        return none;
    return 1.0 / (std::fabs(last - first) / crossings);
}

template double cPostProcessCurveDescriptionUser::computeFrequencyForVector(
    const double*, const double*, std::uint32_t, std::uint32_t, double) const;

}  // namespace qv3
