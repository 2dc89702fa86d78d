// The eye diagram's edges on the unfolded samples: rise and fall times, edge times, the
// bit interval from their spacing, and the small vector helpers of the analysis.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "base/core/qv_numbers.h"

namespace qv3
{

// Named rather than anonymous: closures of the member templates below hold these types.
namespace eyeDiagramEdges
{

inline const char* const eyeEdgeTextCurveData = "Curve data could not be processed.";
inline const char* const eyeEdgeTextNoEdges = "Could not detect rising or falling edges.";

// Bins of the histogram of edge distances.
inline constexpr std::size_t eyeHistogramBins = 1024;

// The x where the segment (xp, yp) - (xi, yi) reaches level (the middle of the segment when
// it is flat).
inline double eyeCrossingOf(double level, double xp, double yp, double xi, double yi)
{
    return yi == yp ? (xp + xi) / 2 : xp + (xi - xp) * (level - yp) / (yi - yp);
}

// The five-state edge detector between a lower threshold A and an upper one B: start, low,
// rising (A crossed upward), falling (B crossed downward), high. An edge is complete when
// both thresholds were crossed in one direction without turning back over the first one.
class cEyeEdgeDetector
{
public:
    enum eEdge
    {
        edge_none,
        edge_rise,
        edge_fall
    };

    cEyeEdgeDetector(double lower, double upper) : A(lower), B(upper) {}

    eEdge look(double xp, double yp, double xi, double yi)
    {
        switch (state) {
        case state_start:
            if (yi < A)
                state = state_low;
            else if (yi > B)
                state = state_high;
            return edge_none;
        case state_low:
            if (yi >= A) {
                timeA = eyeCrossingOf(A, xp, yp, xi, yi);
                state = state_rising;
                if (yi >= B) {
                    timeB = eyeCrossingOf(B, xp, yp, xi, yi);
                    state = state_high;
                    return edge_rise;
                }
            }
            return edge_none;
        case state_rising:
            if (yi <= A) {
                state = state_low;
            } else if (yi >= B) {
                timeB = eyeCrossingOf(B, xp, yp, xi, yi);
                state = state_high;
                return edge_rise;
            }
            return edge_none;
        case state_high:
            if (yi <= B) {
                timeB = eyeCrossingOf(B, xp, yp, xi, yi);
                state = state_falling;
                if (yi <= A) {
                    timeA = eyeCrossingOf(A, xp, yp, xi, yi);
                    state = state_low;
                    return edge_fall;
                }
            }
            return edge_none;
        case state_falling:
            if (yi >= B) {
                state = state_high;
            } else if (yi <= A) {
                timeA = eyeCrossingOf(A, xp, yp, xi, yi);
                state = state_low;
                return edge_fall;
            }
            return edge_none;
        }
        return edge_none;
    }

    const double A;
    const double B;
    // Where the last edge crossed A and B.
    double timeA = 0;
    double timeB = 0;

private:
    enum eState
    {
        state_start,
        state_low,
        state_rising,
        state_falling,
        state_high
    };
    eState state = state_start;
};

// Walks the samples from the first at or after the interval start while x does not pass the
// interval end: visit(previous, current), the first sample with itself as previous. False
// when no sample lies at or after the start.
template <typename X, typename Visit>
bool eyeWalkSamples(const cEyeDiagramAnalysisOptions& options, const X* x, unsigned count,
                    Visit&& visit)
{
    const bool restricted = options.getFlagRestrictToInterval();
    const double start = restricted && !std::isnan(options.getIntervalStart())
                             ? options.getIntervalStart()
                             : static_cast<double>(x[0]);
    const double limit =
        restricted && !std::isnan(options.getIntervalEnd()) ? options.getIntervalEnd() : 1e300;
    unsigned i = 0;
    while (i < count && static_cast<double>(x[i]) < start)
        ++i;
    if (i == count)
        return false;
    visit(i, i);
    for (++i; i < count && !(static_cast<double>(x[i]) > limit); ++i)
        visit(i - 1, i);
    return true;
}

}  // namespace eyeDiagramEdges

using eyeDiagramEdges::cEyeEdgeDetector;
using eyeDiagramEdges::eyeCrossingOf;
using eyeDiagramEdges::eyeEdgeTextCurveData;
using eyeDiagramEdges::eyeEdgeTextNoEdges;
using eyeDiagramEdges::eyeHistogramBins;
using eyeDiagramEdges::eyeWalkSamples;

template <typename X, typename Y>
bool cEyeDiagramAnalysis::computeRiseFallTimes(const X* x, const Y* y, int step, unsigned count)
{
    if (x == nullptr || y == nullptr || count == 0 || step <= 0 || curveData.levels.size() < 2)
        return false;
    const double low = curveData.levels.front();
    const double high = curveData.levels.back();
    const double lowerPercent = options.getRiseFallTimeComputationLowerThreshold();
    const double upperPercent = options.getRiseFallTimeComputationUpperThreshold();
    const double fraction = (upperPercent - lowerPercent) * 0.01;
    if (!(fraction > 0))
        return false;
    // A measurement repeated on the same record starts afresh (the sections stay).
    if (curveData.currentCurveIndex < curveData.curves.size()) {
        cEyeDiagramCurveData::cCurve& curve = curveData.curves[curveData.currentCurveIndex];
        const cEyeDiagramCurveData::cCurve fresh;
        curve.averageRiseTime = fresh.averageRiseTime;
        curve.averageFallTime = fresh.averageFallTime;
        curve.minRiseTime = fresh.minRiseTime;
        curve.minFallTime = fresh.minFallTime;
        curve.maxRiseTime = fresh.maxRiseTime;
        curve.maxFallTime = fresh.maxFallTime;
        curve.minRiseTimePoints.clear();
        curve.minFallTimePoints.clear();
        curve.maxRiseTimePoints.clear();
        curve.maxFallTimePoints.clear();
    }
    cEyeEdgeDetector detector(low + lowerPercent * (high - low) * 0.01,
                              low + upperPercent * (high - low) * 0.01);
    const double T = options.getTimeInterval();
    double riseSum = 0;
    double fallSum = 0;
    unsigned rises = 0;
    unsigned falls = 0;
    const auto at = [&](unsigned i) {
        return static_cast<double>(y[static_cast<std::ptrdiff_t>(i) * step]);
    };
    const bool walked = eyeWalkSamples(options, x, count, [&](unsigned p, unsigned i) {
        const cEyeEdgeDetector::eEdge edge =
            detector.look(static_cast<double>(x[p]), at(p), static_cast<double>(x[i]), at(i));
        if (edge == cEyeEdgeDetector::edge_none)
            return;
        const double time = std::fabs(detector.timeB - detector.timeA) / fraction;
        if (!(time < T))
            return;
        if (edge == cEyeEdgeDetector::edge_rise) {
            riseSum += time;
            ++rises;
            curveData.updateMinMaxRiseTime(time, detector.timeA, detector.A, detector.timeB,
                                           detector.B);
        } else {
            fallSum += time;
            ++falls;
            curveData.updateMinMaxFallTime(time, detector.timeB, detector.B, detector.timeA,
                                           detector.A);
        }
    });
    if (!walked) {
        message = eyeEdgeTextCurveData;
        return false;
    }
    if (falls > 0)
        curveData.setAverageFallTime(fallSum / falls);
    if (rises > 0)
        curveData.setAverageRiseTime(riseSum / rises);
    return true;
}

template <typename X, typename Y>
bool cEyeDiagramAnalysis::computeRisingFallingEdgeTimePoints(const X* x, const Y* y, int step,
                                                             unsigned count, double low,
                                                             double high,
                                                             std::vector<double>& rising,
                                                             std::vector<double>& falling)
{
    rising.clear();
    falling.clear();
    const double fraction = (options.getRiseFallTimeComputationUpperThreshold() -
                             options.getRiseFallTimeComputationLowerThreshold()) *
                            0.01;
    if (!(fraction > 0))
        return false;
    if (x == nullptr || y == nullptr || count == 0 || step <= 0) {
        message = eyeEdgeTextCurveData;
        return false;
    }
    // Fixed thresholds at 40 % and 60 %, the edge time where the last sample pair before the
    // edge's end crossed 50 %.
    cEyeEdgeDetector detector(low + 0.4 * (high - low), low + 0.6 * (high - low));
    const double mid = (low + high) / 2;
    const double interval = curveData.timeInterval;
    bool crossed = false;
    double midTime = 0;
    const auto at = [&](unsigned i) {
        return static_cast<double>(y[static_cast<std::ptrdiff_t>(i) * step]);
    };
    const bool walked = eyeWalkSamples(options, x, count, [&](unsigned p, unsigned i) {
        const auto xp = static_cast<double>(x[p]);
        const auto xi = static_cast<double>(x[i]);
        const double yp = at(p);
        const double yi = at(i);
        if ((yi <= mid && mid < yp) || (yp < mid && mid <= yi)) {
            crossed = true;
            midTime = eyeCrossingOf(mid, xp, yp, xi, yi);
        }
        const cEyeEdgeDetector::eEdge edge = detector.look(xp, yp, xi, yi);
        if (edge == cEyeEdgeDetector::edge_none || !crossed)
            return;
        if (!(std::fabs(detector.timeB - detector.timeA) / fraction < interval))
            return;
        (edge == cEyeEdgeDetector::edge_rise ? rising : falling).push_back(midTime);
    });
    if (!walked) {
        message = eyeEdgeTextCurveData;
        return false;
    }
    if (rising.size() >= 2 || falling.size() >= 2)
        return true;
    message = eyeEdgeTextNoEdges;
    return false;
}

template <typename X, typename Y>
bool cEyeDiagramAnalysis::autoCorrectTimeIntervalUntilStable(const X* x, const Y* y, int step,
                                                             unsigned count, double low,
                                                             double high)
{
    message.clear();
    curveData.timeInterval = options.getTimeInterval();
    std::vector<double> rising;
    std::vector<double> falling;
    if (!computeRisingFallingEdgeTimePoints(x, y, step, count, low, high, rising, falling))
        return false;
    double largest = 0;
    findLargestInterval(rising, largest);
    findLargestInterval(falling, largest);
    if (!(largest > 0))
        return false;
    double smallest = largest;
    findSmallestInterval(rising, smallest);
    findSmallestInterval(falling, smallest);
    if (largest == smallest) {
        curveData.timeInterval = largest;
        return true;
    }
    const double width = std::min(largest / eyeHistogramBins, smallest / 2);
    std::vector<double> histogram(eyeHistogramBins, 0.0);
    computeStatistics(rising, width, histogram);
    computeStatistics(falling, width, histogram);
    const unsigned best = computeBestIndex(histogram);
    if (best > eyeHistogramBins || best < 2)
        return false;
    const double b = best;
    const double period = b * width;
    const double distance = ((b + 1) * width) * ((b - 1) * width) / (2 * width);
    if (!(distance > 0))
        return false;
    double sum = 0;
    double periods = 0;
    computeAverageInterval(rising, period, sum, periods, distance);
    computeAverageInterval(falling, period, sum, periods, distance);
    curveData.timeInterval = periods != 0 ? sum / periods : period;
    return true;
}

unsigned cEyeDiagramAnalysis::computeBestIndex(const std::vector<double>& histogram)
{
    const std::size_t n = histogram.size();
    unsigned best = std::numeric_limits<unsigned>::max();
    if (n < 2)
        return best;
    double bestScore = histogram[0];
    for (std::size_t b = 1; b + 1 < n; ++b) {
        // The harmonics of b, each with its neighbours weighted by a triangle of half width
        // b / 2.
        double sum = 0;
        for (std::size_t m = b; m < n; m += b) {
            sum += histogram[m];
            for (std::size_t j = 1; j < b / 2; ++j) {
                const double weight = 1 - 2.0 * static_cast<double>(j) / static_cast<double>(b);
                sum += weight * histogram[m - j];
                if (m + j < n)
                    sum += weight * histogram[m + j];
            }
        }
        const double score = std::log(static_cast<double>(b)) * sum;
        if (score > bestScore) {
            best = static_cast<unsigned>(b);
            bestScore = score;
        }
    }
    return best;
}

void cEyeDiagramAnalysis::computeAverageInterval(const std::vector<double>& times, double period,
                                                 double& sum, double& count, double maxDistance)
{
    const std::size_t n = times.size();
    if (n == 0)
        return;
    const auto contribute = [&](double length) {
        const double m = std::floor(length / period + 0.5);
        if (m != 0) {
            sum += length;
            count += m;
        }
    };
    std::size_t i = 0;
    // The first partner: n (which counts as far) halved while it lies more than maxDistance
    // after the first time.
    std::size_t j = n / 2;
    while (j > 0 && times[j] - times[0] > maxDistance && times[j] > times[0])
        j /= 2;
    while (j < n) {
        double length = times[j] - times[i];
        if (length <= 0) {
            if (++j >= n)
                break;
            length = times[j] - times[i];
        }
        if (length > maxDistance) {
            if (++i >= n)
                break;
            continue;
        }
        contribute(length);
        ++j;
    }
    if (i + 2 <= n) {
        for (std::size_t k = i + 1; k + 1 < n; ++k) {
            const double length = times[n - 1] - times[k];
            if (length <= maxDistance)
                contribute(length);
        }
    }
}

void cEyeDiagramAnalysis::computeStatistics(const std::vector<double>& times, double binWidth,
                                            std::vector<double>& histogram)
{
    for (std::size_t k = 0; k + 1 < times.size(); ++k) {
        const double bin = std::floor((times[k + 1] - times[k]) / binWidth);
        if (bin >= 0 && bin < static_cast<double>(histogram.size()))
            histogram[static_cast<std::size_t>(bin)] += 1;
    }
}

void cEyeDiagramAnalysis::computeApproxError(const std::vector<double>& times, double period,
                                             double& error)
{
    for (std::size_t k = 1; k < times.size(); ++k) {
        const double elapsed = times[k] - times[0];
        const double m = std::floor(elapsed / period + 0.5);
        if (m == 0)
            continue;
        const double deviation = std::fabs(elapsed - m * period);
        if (deviation > error) {
            error = deviation;
            if (deviation > 0.45 * period) {
                error = times[k];
                return;
            }
        }
    }
}

void cEyeDiagramAnalysis::findSmallestInterval(const std::vector<double>& times, double& smallest)
{
    for (std::size_t k = 0; k + 1 < times.size(); ++k)
        smallest = std::min(smallest, times[k + 1] - times[k]);
}

void cEyeDiagramAnalysis::findLargestInterval(const std::vector<double>& times, double& largest)
{
    for (std::size_t k = 0; k + 1 < times.size(); ++k) {
        const double d = times[k + 1] - times[k];
        if (d > largest)
            largest = d;
    }
}

void cEyeDiagramAnalysis::findSmallestInterval(const std::vector<double>& a,
                                               const std::vector<double>& b, double& smallest)
{
    std::size_t i = 1;
    std::size_t j = 1;
    while (i < a.size() && j < b.size()) {
        if (a[i] > b[j]) {
            smallest = std::min(smallest, a[i] - b[j]);
            ++j;
        } else if (b[j] > a[i]) {
            smallest = std::min(smallest, b[j] - a[i]);
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
}

void cEyeDiagramAnalysis::addVectors(std::vector<double>& a, const std::vector<double>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        a[i] += b[i];
}

void cEyeDiagramAnalysis::multiplyVector(std::vector<double>& a, double factor)
{
    for (double& v : a)
        v *= factor;
}

void cEyeDiagramAnalysis::vectorPower2(std::vector<double>& a)
{
    for (double& v : a)
        v *= v;
}

void cEyeDiagramAnalysis::vectorSqrt(std::vector<double>& a)
{
    for (double& v : a)
        v = std::sqrt(v);
}

template bool cEyeDiagramAnalysis::computeRiseFallTimes<double, float>(const double*, const float*,
                                                                       int, unsigned);
template bool cEyeDiagramAnalysis::computeRiseFallTimes<float, double>(const float*, const double*,
                                                                       int, unsigned);
template bool cEyeDiagramAnalysis::computeRiseFallTimes<double, double>(const double*,
                                                                        const double*, int,
                                                                        unsigned);
template bool cEyeDiagramAnalysis::computeRiseFallTimes<float, float>(const float*, const float*,
                                                                      int, unsigned);
template bool cEyeDiagramAnalysis::computeRisingFallingEdgeTimePoints<double, double>(
    const double*, const double*, int, unsigned, double, double, std::vector<double>&,
    std::vector<double>&);
template bool cEyeDiagramAnalysis::computeRisingFallingEdgeTimePoints<float, float>(
    const float*, const float*, int, unsigned, double, double, std::vector<double>&,
    std::vector<double>&);
template bool cEyeDiagramAnalysis::computeRisingFallingEdgeTimePoints<double, float>(
    const double*, const float*, int, unsigned, double, double, std::vector<double>&,
    std::vector<double>&);
template bool cEyeDiagramAnalysis::computeRisingFallingEdgeTimePoints<float, double>(
    const float*, const double*, int, unsigned, double, double, std::vector<double>&,
    std::vector<double>&);
template bool cEyeDiagramAnalysis::autoCorrectTimeIntervalUntilStable<double, float>(
    const double*, const float*, int, unsigned, double, double);
template bool cEyeDiagramAnalysis::autoCorrectTimeIntervalUntilStable<float, double>(
    const float*, const double*, int, unsigned, double, double);
template bool cEyeDiagramAnalysis::autoCorrectTimeIntervalUntilStable<float, float>(const float*,
                                                                                    const float*,
                                                                                    int, unsigned,
                                                                                    double, double);
template bool cEyeDiagramAnalysis::autoCorrectTimeIntervalUntilStable<double, double>(
    const double*, const double*, int, unsigned, double, double);

}  // namespace qv3
