// The eye diagram's sections: a curve cut at fixed multiples of the bit interval, at trigger
// edges of its own, or where the first curve was cut, and then folded into the grid.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace qv3
{

namespace
{

const char* const eyeTextCurveData = "Curve data could not be processed.";
const char* const eyeTextIntervalZero = "The bit interval is 0.";
const char* const eyeTextIntervalTooSmall = "The bit interval is too small.";
const char* const eyeTextTooFewSections = "Too few curve sections found.";
const char* const eyeTextHistogram = "Failed to compute histogram data.";

// The next boundary of the grid f, f + T, ... after a section starting at f whose first
// sample lies at xb: f + T, moved on by whole intervals over a gap in the data.
double eyeNextBoundary(double f, double T, double xb)
{
    double c = f + T;
    if (xb >= c)
        c += T * std::floor((xb - c) / T);
    return c;
}

}  // namespace

template <typename X, typename Y>
bool cEyeDiagramAnalysis::computeEyeDiagram(const X* x, const Y* y, int step, unsigned count,
                                            double low, double high)
{
    message.clear();
    if (x == nullptr || y == nullptr || count == 0 || step <= 0 ||
        curveData.currentCurveIndex >= curveData.curves.size()) {
        message = eyeTextCurveData;
        return false;
    }
    const double T = options.getTimeInterval();
    if (T == 0) {
        message = eyeTextIntervalZero;
        return false;
    }
    // A negative or NaN interval cannot cut anything.
    if (!(T > 0)) {
        message = eyeTextIntervalTooSmall;
        return false;
    }
    computeMinMaxXY();

    const bool restricted = options.getFlagRestrictToInterval();
    const double start = restricted && !std::isnan(options.getIntervalStart())
                             ? options.getIntervalStart()
                             : static_cast<double>(x[0]);
    const double limit =
        restricted && !std::isnan(options.getIntervalEnd()) ? options.getIntervalEnd() : 1e300;
    unsigned i0 = 0;
    while (i0 < count && static_cast<double>(x[i0]) < start)
        ++i0;
    if (i0 == count) {
        message = eyeTextCurveData;
        return false;
    }

    curveData.curves[curveData.currentCurveIndex].sections.clear();
    bool found = true;
    if (options.checkExternalTrigger() && curveData.currentCurveIndex != 0)
        copyFirstCurveSections(x, count, i0);
    else if (options.checkAutoTrigger() || options.checkExternalTrigger() ||
             options.checkSynchronization())
        found = computeTriggerSections(x, y, step, count, i0, start, limit, low, high);
    else
        found = computePeriodSections<X, Y>(x, count, i0, start, limit);
    if (!found)
        return false;
    if (curveData.curves[curveData.currentCurveIndex].sections.size() < 2) {
        message = eyeTextTooFewSections;
        return false;
    }
    if (!computeBinning(x, y, step, count)) {
        message = eyeTextHistogram;
        return false;
    }
    return true;
}

template <typename X, typename Y>
bool cEyeDiagramAnalysis::computePeriodSections(const X* x, unsigned count, unsigned i0,
                                                double start, double limit)
{
    std::vector<std::pair<unsigned, double>>& sections =
        curveData.curves[curveData.currentCurveIndex].sections;
    const double T = options.getTimeInterval();
    if (static_cast<double>(x[i0]) >= limit) {
        sections.emplace_back(i0, start);
        return true;
    }
    // The section from boundary f holds samples b .. e - 1, x[e] the first at or beyond the
    // next boundary c; sections of at most 2 samples are dropped, each other one is written
    // once, and the closing pair follows.
    double f = start;
    unsigned b = i0;
    double c = f;
    unsigned e = b;
    do {
        c = eyeNextBoundary(f, T, static_cast<double>(x[b]));
        if (c == f) {
            message = eyeTextIntervalTooSmall;
            return false;
        }
        c = std::min(c, limit);
        e = b;
        while (e < count && !(static_cast<double>(x[e]) >= c))
            ++e;
        if (e > b + 2)
            sections.emplace_back(b, f);
        // No sample taken and no boundary passed (NaN or a limit reached): nothing more.
        if (e == b && !(c > f))
            break;
        f = c;
        b = e;
    } while (e < count && static_cast<double>(x[e]) < limit);
    sections.emplace_back(e, c);
    return true;
}

template <typename X, typename Y>
bool cEyeDiagramAnalysis::computeTriggerSections(const X* x, const Y* y, int step, unsigned count,
                                                 unsigned i0, double start, double limit,
                                                 double low, double high)
{
    std::vector<std::pair<unsigned, double>>& sections =
        curveData.curves[curveData.currentCurveIndex].sections;
    if (static_cast<double>(x[i0]) >= limit) {
        sections.emplace_back(i0, start);
        return true;
    }
    const double T = options.getTimeInterval();
    const double unit = (high - low) * 0.01;
    const double lower = low + options.getRiseFallTimeComputationLowerThreshold() * unit;
    const double upper = low + options.getRiseFallTimeComputationUpperThreshold() * unit;
    const double risingLevel = low + options.getRisingEdgeTriggerLevel() * unit;
    const double fallingLevel = low + options.getFallingEdgeTriggerLevel() * unit;
    const bool synchronize = options.checkSynchronization();
    const bool risingEdges = options.checkRisingEdgeTrigger();
    const bool fallingEdges = options.checkFallingEdgeTrigger();
    const auto value = [&](unsigned i) {
        return static_cast<double>(y[static_cast<std::ptrdiff_t>(i) * step]);
    };

    bool risingArmed = false;
    bool fallingArmed = false;
    bool startedAtTrigger = false;
    double s = start;
    unsigned b = i0;
    unsigned i = i0;
    for (;;) {
        double h = limit;
        if (synchronize) {
            const double g = eyeNextBoundary(s, T, static_cast<double>(x[b]));
            if (g == s) {
                message = eyeTextIntervalTooSmall;
                return false;
            }
            h = std::min(g, limit);
        }
        bool fired = false;
        double triggerX = 0;
        for (i = b; i < count; ++i) {
            if (static_cast<double>(x[i]) >= h)
                break;
            const double v = value(i);
            double level = 0;
            if (fallingArmed && v <= fallingLevel) {
                fired = true;
                level = fallingLevel;
            } else if (!fallingArmed && fallingEdges && v >= upper) {
                fallingArmed = true;
            }
            if (!fired && risingArmed && v >= risingLevel) {
                fired = true;
                level = risingLevel;
            } else if (!fired && !risingArmed && risingEdges && v <= lower) {
                risingArmed = true;
            }
            if (fired) {
                // A trigger needs an armed flag, set by an earlier sample: i > i0.
                risingArmed = false;
                fallingArmed = false;
                const auto xp = static_cast<double>(x[i - 1]);
                const auto xi = static_cast<double>(x[i]);
                const double vp = value(i - 1);
                triggerX = v == vp ? (xp + xi) / 2 : xp + (xi - xp) * (level - vp) / (v - vp);
                break;
            }
        }
        if (startedAtTrigger && i > b + 2)
            sections.emplace_back(b, s);
        if (fired) {
            startedAtTrigger = true;
            s = triggerX;
        } else if (i == count || !synchronize || h >= limit) {
            // The samples ran out, or the next section would start at the limit.
            sections.emplace_back(i, h);
            return true;
        } else {
            s = h;
        }
        b = i;
        if (s >= limit) {
            sections.emplace_back(i, h);
            return true;
        }
    }
}

template <typename X>
void cEyeDiagramAnalysis::copyFirstCurveSections(const X* x, unsigned count, unsigned i0)
{
    std::vector<std::pair<unsigned, double>> copied = curveData.curves[0].sections;
    unsigned i = i0;
    for (std::pair<unsigned, double>& entry : copied) {
        while (i < count && static_cast<double>(x[i]) < entry.second)
            ++i;
        entry.first = i;
        if (i < count)
            ++i;
    }
    curveData.curves[curveData.currentCurveIndex].sections = std::move(copied);
}

template bool cEyeDiagramAnalysis::computeEyeDiagram<float, double>(const float*, const double*,
                                                                    int, unsigned, double, double);
template bool cEyeDiagramAnalysis::computeEyeDiagram<double, double>(const double*, const double*,
                                                                     int, unsigned, double, double);
template bool cEyeDiagramAnalysis::computeEyeDiagram<double, float>(const double*, const float*,
                                                                    int, unsigned, double, double);
template bool cEyeDiagramAnalysis::computeEyeDiagram<float, float>(const float*, const float*, int,
                                                                   unsigned, double, double);

}  // namespace qv3
