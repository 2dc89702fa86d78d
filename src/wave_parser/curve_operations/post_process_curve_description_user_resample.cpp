// Curves resampled onto a grid or onto given x values, cut to an x interval, integrated
// and averaged over an x interval.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "wave_parser/analysis/fft_grid_sampling.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{

namespace
{

// The target takes the source's names, units and complexity, with double x and y blocks.
void typeResampledCurve(cCurvePlotDataFile& file, cCurvePlotVariable& target,
                        const cPostProcessCurveDescription& source)
{
    if (source.checkIsAlgebraicCurve())
        file.initWithCorrespondingAlgebraicTypes(target, source, false, false);
    else
        file.initWithCorrespondingParameterizedTypes(target, source, false, false);
}

// The linear interpolation of (a, ya) .. (b, yb) at x; the mean on a segment of no width.
double interpolateOnSegment(double a, double ya, double b, double yb, double x)
{
    if (a == b)
        return 0.5 * (ya + yb);
    return ya + (yb - ya) * (x - a) / (b - a);
}

}  // namespace

std::uint64_t cPostProcessCurveDescriptionUser::countGridPoints(double start, double step,
                                                                double end, bool& valid)
{
    valid = true;
    const double quotient = (end - start) / step;
    if (!std::isfinite(quotient))
        return 0;
    if (quotient <= -1.0) {
        valid = false;
        return 0;
    }
    // A quotient a rounding error below a whole number counts as that number.
    const std::uint64_t n = fftGridSampling::snapCount(quotient);
    if (n > maximumResampledPoints)
        valid = false;
    return n;
}

bool cPostProcessCurveDescriptionUser::resampleCurve(cCurvePlotDataFile& file,
                                                     cPostProcessCurveDescription& target,
                                                     const cPostProcessCurveDescription& source,
                                                     double start, double step, double end)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    if (out == nullptr || source.getCurvePtr() == nullptr)
        return false;
    bool valid = true;
    const std::uint64_t n = countGridPoints(start, step, end, valid);
    if (!valid)
        return false;
    typeResampledCurve(file, *out, source);
    sizeCurve(*out, n);
    const cResultView t = resultView(*out);
    if (t.xD == nullptr) {
        emptyCurve(*out);
        return false;
    }
    for (std::uint64_t i = 0; i < n; ++i)
        t.xD[i] = start + step * static_cast<double>(i);
    return resampleCurveImpl(target, source);
}

bool cPostProcessCurveDescriptionUser::resampleCurve(cCurvePlotDataFile& file,
                                                     cPostProcessCurveDescription& target,
                                                     const cPostProcessCurveDescription& source,
                                                     const std::vector<double>& xValues)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    if (out == nullptr || source.getCurvePtr() == nullptr ||
        xValues.size() > maximumResampledPoints)
        return false;
    typeResampledCurve(file, *out, source);
    sizeCurve(*out, xValues.size());
    const cResultView t = resultView(*out);
    if (t.xD == nullptr) {
        emptyCurve(*out);
        return false;
    }
    std::copy(xValues.begin(), xValues.end(), t.xD);
    return resampleCurveImpl(target, source);
}

bool cPostProcessCurveDescriptionUser::resampleCurveImpl(cPostProcessCurveDescription& target,
                                                         const cPostProcessCurveDescription& source)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (out == nullptr || in == nullptr)
        return false;
    const cResultView t = resultView(*out);
    if (t.xD == nullptr || (t.yD == nullptr && t.yCD == nullptr)) {
        emptyCurve(*out);
        return false;
    }
    const std::uint64_t n = t.count;
    if (n == 0)
        return true;
    const unsigned sweepIndex = source.getSweepVariableIndex();
    std::uint64_t offset = 0;
    std::uint64_t stride = 1;
    std::uint64_t count = 0;
    if (!source.computeSweepMatrixCoordinates(offset, stride, count)) {
        offset = 0;
        stride = 1;
        count = sourceView(source, *in).count;
    }
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    std::uint64_t hint = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        double re = undefined;
        double im = undefined;
        if (!source.findInterpolatedValue(t.xD[i], sweepIndex, offset, stride, count, hint, re,
                                          im)) {
            re = undefined;
            im = undefined;
        }
        if (t.yD != nullptr)
            t.yD[i] = re;
        else
            t.yCD[i] = double_complex(re, im);
    }
    out->resetMinMaxInitialized();
    return true;
}

bool cPostProcessCurveDescriptionUser::reduceWaveformToInterval(
    cPostProcessCurveDescription& target, const cPostProcessCurveDescription& source, double xFrom,
    double xTo) const
{
    cCurvePlotVariable* out = target.getCurvePtr();
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (out == nullptr || in == nullptr || source.section == nullptr)
        return false;
    const std::uint64_t i0 = in->findApproxXValueIndex(*source.section, xFrom);
    const std::uint64_t i1 = in->findApproxXValueIndex(*source.section, xTo);
    if (i0 >= i1)
        return false;
    const cOperandView s = sourceView(source, *in);
    sizeCurve(*out, i1 - i0);
    const cResultView t = resultView(*out);
    if (s.xD == nullptr || s.yD == nullptr || t.xD == nullptr || t.yD == nullptr || i1 > s.count) {
        emptyCurve(*out);
        return false;
    }
    for (std::uint64_t k = 0; k < i1 - i0; ++k) {
        t.xD[k] = s.xD[i0 + k];
        t.yD[k] = s.yD[(i0 + k) * static_cast<std::uint64_t>(s.stride)];
    }
    out->resetMinMaxInitialized();
    return true;
}

double_complex
cPostProcessCurveDescriptionUser::integrateCurve(cPostProcessCurveDescription& description,
                                                 double xFrom, double xTo) const
{
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    const double_complex none(undefined, undefined);
    cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr || description.section == nullptr)
        return none;
    const cOperandView s = sourceView(description, *curve);
    if (s.xD == nullptr || s.yD == nullptr)
        return none;
    const bool whole = std::isnan(xFrom) && std::isnan(xTo);
    // The bounds as an interval of x; a NaN bound leaves that side open.
    const double low = std::isnan(xFrom) ? -std::numeric_limits<double>::infinity() : xFrom;
    const double high = std::isnan(xTo) ? std::numeric_limits<double>::infinity() : xTo;
    double sum = 0.0;
    const std::uint64_t stride = static_cast<std::uint64_t>(s.stride);
    for (std::uint64_t k = 0; k + 1 < s.count; ++k) {
        const double a = s.xD[k];
        const double b = s.xD[k + 1];
        const double ya = s.yD[k * stride];
        const double yb = s.yD[(k + 1) * stride];
        if (whole) {
            sum += (b - a) * 0.5 * (ya + yb);
            continue;
        }
        // The part of the segment inside the bounds, its ends interpolated; the sign
        // follows the walking direction of x.
        const double from = std::max(std::min(a, b), low);
        const double to = std::min(std::max(a, b), high);
        if (!(to > from))
            continue;
        const double yFrom = interpolateOnSegment(a, ya, b, yb, from);
        const double yTo = interpolateOnSegment(a, ya, b, yb, to);
        const double part = (to - from) * 0.5 * (yFrom + yTo);
        sum += b >= a ? part : -part;
    }
    return double_complex(sum, undefined);
}

double_complex
cPostProcessCurveDescriptionUser::computeCurveAverage(cPostProcessCurveDescription& description,
                                                      double xFrom, double xTo) const
{
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr)
        return double_complex(undefined, undefined);
    const double_complex integral = integrateCurve(description, xFrom, xTo);
    computeMinMaxXValues(description, *curve, xFrom, xTo);
    const double width = xTo - xFrom;
    if (width == 0.0 || std::isnan(width))
        return double_complex(undefined, undefined);
    if (std::isnan(integral.real()))
        return integral;
    const double re = integral.real() / width;
    const double im = std::isnan(integral.imag()) ? integral.imag() : integral.imag() / width;
    return double_complex(re, im);
}

}  // namespace qv3
