// The eye diagram's measurements on the filled grid: amplitude levels, crossing levels and
// times with their spread, level statistics, and the window statistics of the result grid.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/core/qv_numbers.h"

namespace qv3
{

namespace
{

const char* const eyeTextSectionsEmpty = "All computed curve sections are empty.";
const char* const eyeTextNoCrossings = "Failed to compute crossings.";

// Densities are smoothed as 0.7 old + 0.3 new. A smoothed density counts as low below 0.05
// of the largest cell of the column or row scanned; boundary walks start at 10 times that
// cell. (Thresholds relative to the data: the cells grow with the number of bits, so fixed
// ones would need wider gaps between levels the more bits are folded.)
constexpr double eyeSmoothOld = 0.7;
constexpr double eyeSmoothNew = 0.3;
constexpr double eyeLowDensity = 0.05;
constexpr double eyeWalkStart = 10;

// index / scale + offset: the value at an index of the grid (NaN for a scale of 0).
double eyeValueAt(double index, double scale, double offset)
{
    return scale != 0 ? index / scale + offset : notANumber;
}

// A spread in cells as a spread in values.
double eyeSpreadOf(double cells, double scale)
{
    return scale != 0 ? cells / std::fabs(scale) : notANumber;
}

// trunc(scale (value - offset)) clamped to lo .. hi (NaN gives lo).
std::int64_t eyeClampedIndex(double value, double scale, double offset, std::int64_t lo,
                             std::int64_t hi)
{
    const double v = std::trunc(scale * (value - offset));
    if (!(v > static_cast<double>(lo)))
        return lo;
    if (v >= static_cast<double>(hi))
        return hi;
    return static_cast<std::int64_t>(v);
}

// The index of value in 0 .. bins - 1, or -1 when it lies outside (NaN included).
std::int64_t eyeIndexInside(double value, double scale, double offset, std::int64_t bins)
{
    const double v = scale * (value - offset);
    if (!(v > -1.0) || !(v < static_cast<double>(bins)))
        return -1;
    return static_cast<std::int64_t>(v);
}

// A column read with period width lies in the grid.
bool eyeCheckPeriodicColumn(std::int64_t column, std::int64_t width)
{
    return column >= -width && column < 2 * width;
}

// A period width and a row of the grid for the peak operations (columns up to 2 width must
// stay within int).
bool eyeCheckPeakRow(const cEyeDiagramAnalysisOptions& options, int width, int row)
{
    return width >= 1 && width <= static_cast<std::int64_t>(options.getNumberOfBinsX()) &&
           width <= std::numeric_limits<int>::max() / 2 && row >= 0 &&
           row < static_cast<std::int64_t>(options.getNumberOfBinsY());
}

void eyeSetNaN(double& a, double& b, double& c, double& d)
{
    a = b = c = d = notANumber;
}

}  // namespace

// ---- grid access ----------------------------------------------------------------------------

bool cEyeDiagramAnalysis::checkGridFilled() const
{
    const std::uint64_t binsX = options.getNumberOfBinsX();
    const std::uint64_t binsY = options.getNumberOfBinsY();
    return binsX > 0 && binsY > 0 && curveData.binningVector.size() / binsX >= binsY;
}

double cEyeDiagramAnalysis::periodicCell(int column, int row, int width) const
{
    std::int64_t c = column;
    if (c < 0)
        c += width;
    else if (c >= width)
        c -= width;
    return curveData.binningVector[static_cast<std::size_t>(c + static_cast<std::int64_t>(row) *
                                                                    options.getNumberOfBinsX())];
}

// ---- the measurement --------------------------------------------------------------------------

bool cEyeDiagramAnalysis::computeEyeDiagramMeasurements()
{
    if (curveData.currentCurveIndex >= curveData.curves.size() ||
        curveData.curves[curveData.currentCurveIndex].sections.empty()) {
        message = eyeTextSectionsEmpty;
        return false;
    }
    if (!computeCrossingTimesAndAmplitude()) {
        message = eyeTextNoCrossings;
        return false;
    }
    computeHighAndLowLevel();
    return true;
}

bool cEyeDiagramAnalysis::computeCrossingTimesAndAmplitude()
{
    // New levels: the sigmas of earlier ones no longer apply.
    curveData.levelSigmas.clear();
    if (!estimateMultipleLevels())
        curveData.levels = {
            options.getOffsetY(),
            eyeValueAt(options.getNumberOfBinsY(), options.getScaleY(), options.getOffsetY())};
    curveData.resizeForMultipleLevels();
    return computeCrossingTimesAndAmplitudeMultipleLevels();
}

bool cEyeDiagramAnalysis::computeCrossingTimesAndAmplitudeMultipleLevels()
{
    curveData.crossingAmplitudes.clear();
    const std::vector<double> levels = curveData.levels;
    if (levels.size() < 2)
        return false;
    // The crossing searches read the grid with a period of the traversal's last column: a
    // crossing at the period's start may be found just after it by one pair and just before
    // the period's end by another. Each pair's times are therefore added as the copy (shifted
    // by whole periods) nearest to the mean so far.
    int first = 0;
    int last = 0;
    computeMinMaxXForTraversal(first, last);
    const double period = last >= 1 && options.getScaleX() != 0
                              ? static_cast<double>(last) / std::fabs(options.getScaleX())
                              : 0.0;
    const auto nearest = [period](double t, double reference) {
        if (!(period > 0) || !std::isfinite(t - reference))
            return t;
        return t - period * std::round((t - reference) / period);
    };
    std::vector<double> sum;
    double pairs = 0;
    for (unsigned k = 0; k + 1 < levels.size(); ++k) {
        double amplitude = 0;
        computeCrossingTimesAndAmplitude2Levels(amplitude, k, std::min(levels[k], levels[k + 1]),
                                                std::max(levels[k], levels[k + 1]));
        curveData.crossingAmplitudes.push_back(amplitude);
        if (sum.empty()) {
            sum = curveData.crossingTimes;
            pairs = 1;
        } else if (curveData.crossingTimes.size() == sum.size()) {
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += nearest(curveData.crossingTimes[i], sum[i] / pairs);
            pairs += 1;
        }
    }
    multiplyVector(sum, 1 / pairs);
    // Back into the period the searches report, offsetX up to offsetX + period.
    if (period > 0) {
        for (double& t : sum) {
            const double turns = std::floor((t - options.getOffsetX()) / period);
            if (std::isfinite(turns))
                t -= period * turns;
        }
    }
    curveData.crossingTimes = sum;
    return true;
}

bool cEyeDiagramAnalysis::computeCrossingTimesAndAmplitude2Levels(double& amplitude, unsigned k,
                                                                  double low, double high)
{
    amplitude = (low + high) / 2;
    const double lower = (2 * low + high) / 3;
    const double upper = (low + 2 * high) / 3;
    for (int pass = 0; pass < 10; ++pass) {
        const double previous = amplitude;
        estimateCrossingTimes(previous, k);
        estimateCrossingLevel(amplitude, lower, upper);
        double change = previous - amplitude;
        if (previous != 0)
            change /= previous;
        if (std::fabs(change) < 0.1)
            break;
    }
    curveData.resetCrossingTimeMinMax(k);
    estimateCrossingTimes(amplitude, k);
    return true;
}

void cEyeDiagramAnalysis::estimateCrossingTimes(double level, unsigned k)
{
    if (options.checkAutoTrigger() || options.checkExternalTrigger())
        estimateCrossingTimesWithTriggerSignal(level, k);
    else
        estimateCrossingTimesFixedWidth(level, k);
}

void cEyeDiagramAnalysis::estimateCrossingTimesFixedWidth(double level, unsigned k)
{
    curveData.crossingTimes.clear();
    if (k >= curveData.crossingSigmas.size())
        return;
    curveData.crossingSigmas[k].clear();
    if (!checkGridFilled())
        return;
    const std::int64_t row = eyeIndexInside(level, options.getScaleY(), options.getOffsetY(),
                                            options.getNumberOfBinsY());
    int first = 0;
    int period = 0;
    computeMinMaxXForTraversal(first, period);
    // A period of no columns has no crossing (and nothing to divide by).
    if (row < 0 || period < 1 || period > std::numeric_limits<int>::max() / 2)
        return;
    const int r = static_cast<int>(row);
    double center = 0;
    int left = 0;
    int right = 0;
    if (!detectHorizontalPeak(first, period, 2 * period, r, center) ||
        !affineHorizontalPeak(center, r, period, left, right))
        return;
    affineHorizontalRangeForJitter(center, r, period, left, right);
    double sigma = 0;
    computeSigmaForHorizontalPeak(center, r, period, left, right, sigma);
    const auto intoPeriod = [period](auto& v) {
        if (v < 0)
            v += period;
        else if (v >= period)
            v -= period;
    };
    intoPeriod(center);
    intoPeriod(left);
    intoPeriod(right);
    if (right < left)
        right += period;
    const double t = eyeValueAt(center, options.getScaleX(), options.getOffsetX());
    curveData.crossingTimes.push_back(t);
    curveData.crossingSigmas[k].push_back(sigma);
    curveData.increaseCrossingTimeMinMax(
        k, eyeValueAt(left, options.getScaleX(), options.getOffsetX()) - t,
        eyeValueAt(right, options.getScaleX(), options.getOffsetX()) - t);
}

void cEyeDiagramAnalysis::estimateCrossingTimesWithTriggerSignal(double level, unsigned k)
{
    curveData.crossingTimes.clear();
    if (k >= curveData.crossingSigmas.size())
        return;
    curveData.crossingSigmas[k].clear();
    if (!checkGridFilled())
        return;
    const std::int64_t row = eyeIndexInside(level, options.getScaleY(), options.getOffsetY(),
                                            options.getNumberOfBinsY());
    int first = 0;
    int last = 0;
    computeMinMaxXForTraversal(first, last);
    if (row < 0 || last < 1)
        return;
    const int r = static_cast<int>(row);
    // Each search starts at the right boundary of the peak before; it ends when no peak is
    // left, a peak cannot be refined, or the start would not move on.
    for (int start = first; curveData.crossingTimes.size() < 2;) {
        double center = 0;
        int left = 0;
        int right = 0;
        if (!detectHorizontalPeak(start, last, last, r, center) ||
            !affineHorizontalPeak(center, r, last, left, right))
            return;
        const int next = right;
        affineHorizontalRangeForJitter(center, r, last, left, right);
        double sigma = 0;
        computeSigmaForHorizontalPeak(center, r, last, left, right, sigma);
        const auto intoPeriod = [last](auto& v) {
            if (v < 0)
                v += last;
            else if (v >= last)
                v -= last;
        };
        intoPeriod(center);
        intoPeriod(left);
        intoPeriod(right);
        const double t = eyeValueAt(center, options.getScaleX(), options.getOffsetX());
        curveData.crossingTimes.push_back(t);
        curveData.crossingSigmas[k].push_back(sigma);
        curveData.increaseCrossingTimeMinMax(
            k, eyeValueAt(left, options.getScaleX(), options.getOffsetX()) - t,
            eyeValueAt(right, options.getScaleX(), options.getOffsetX()) - t);
        if (next <= start)
            return;
        start = next;
    }
}

void cEyeDiagramAnalysis::estimateCrossingLevel(double& level, double lower, double upper)
{
    if (!checkGridFilled())
        return;
    const std::int64_t binsY = options.getNumberOfBinsY();
    const auto r1 = static_cast<unsigned>(
        eyeClampedIndex(lower, options.getScaleY(), options.getOffsetY(), 0, binsY));
    const auto r2 = static_cast<unsigned>(
        eyeClampedIndex(upper, options.getScaleY(), options.getOffsetY(), 0, binsY));
    double sum = 0;
    unsigned found = 0;
    for (const double t : curveData.crossingTimes) {
        const std::int64_t column = eyeIndexInside(t, options.getScaleX(), options.getOffsetX(),
                                                   options.getNumberOfBinsX());
        double mean = 0;
        double sigma = 0;
        double first = 0;
        double last = 0;
        if (column >= 0 && computeVerticalAverageAndSigmaOnInterval(
                               static_cast<unsigned>(column), r1, r2, mean, sigma, first, last)) {
            sum += mean;
            ++found;
        }
    }
    if (found > 0)
        level = sum / found;
}

// ---- levels -------------------------------------------------------------------------------

bool cEyeDiagramAnalysis::estimateMultipleLevels()
{
    if (!checkGridFilled())
        return false;
    const std::int64_t binsX = options.getNumberOfBinsX();
    const std::int64_t binsY = options.getNumberOfBinsY();
    const std::vector<double>& grid = curveData.binningVector;
    const auto cell = [&](std::int64_t c, std::int64_t r) {
        return grid[static_cast<std::size_t>(c + r * binsX)];
    };
    int first = 0;
    int last = 0;
    computeMinMaxXForTraversal(first, last);
    // The column with the most empty cells between non-empty ones (the first on ties).
    std::int64_t best = binsX;
    std::int64_t bestGaps = 0;
    for (std::int64_t c = first; c < last; ++c) {
        std::int64_t lowest = -1;
        std::int64_t highest = -1;
        std::int64_t filled = 0;
        for (std::int64_t r = 0; r < binsY; ++r) {
            if (cell(c, r) != 0) {
                if (lowest < 0)
                    lowest = r;
                highest = r;
                ++filled;
            }
        }
        const std::int64_t gaps = lowest < 0 ? 0 : highest - lowest + 1 - filled;
        if (gaps > bestGaps) {
            best = c;
            bestGaps = gaps;
        }
    }
    if (best == binsX)
        return false;

    double largest = 0;
    for (std::int64_t r = 0; r < binsY; ++r)
        largest = std::max(largest, cell(best, r));
    const double low = eyeLowDensity * largest;
    std::vector<double> levels;
    std::vector<double> weights;
    double smoothed = 0;
    double weighted = 0;
    double density = 0;
    std::int64_t cells = 0;
    const auto keep = [&] {
        if (cells > 1) {
            levels.push_back(
                eyeValueAt(weighted / density, options.getScaleY(), options.getOffsetY()));
            weights.push_back(density);
        }
        weighted = 0;
        density = 0;
        cells = 0;
    };
    for (std::int64_t r = 0; r < binsY; ++r) {
        const double v = cell(best, r);
        smoothed = eyeSmoothOld * smoothed + eyeSmoothNew * v;
        weighted += v * static_cast<double>(r);
        if (v != 0) {
            ++cells;
            density += v;
        }
        if (smoothed < low)
            keep();
    }
    keep();
    while (eliminateLevelWithSmallestDistance(levels, weights)) {
    }
    if (levels.size() < 2)
        return false;
    curveData.levels = levels;
    return true;
}

bool cEyeDiagramAnalysis::eliminateLevelWithSmallestDistance(std::vector<double>& levels,
                                                             std::vector<double>& weights)
{
    if (levels.size() < 3)
        return false;
    weights.resize(levels.size(), 0.0);
    std::size_t k = 0;
    for (std::size_t i = 1; i + 1 < levels.size(); ++i) {
        if (levels[i + 1] - levels[i] < levels[k + 1] - levels[k])
            k = i;
    }
    const double gap = levels[k + 1] - levels[k];
    const double span = levels.back() - levels.front();
    // Coinciding levels always merge (and are not divided by).
    if (!(gap <= 0 || std::floor(span / gap) > static_cast<double>(levels.size())))
        return false;
    const double weight = weights[k] + weights[k + 1];
    levels[k] = weight > 0 ? (weights[k] * levels[k] + weights[k + 1] * levels[k + 1]) / weight
                           : (levels[k] + levels[k + 1]) / 2;
    weights[k] = weight;
    levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    return true;
}

void cEyeDiagramAnalysis::eliminateBadLevels(std::vector<double>& levels,
                                             std::vector<double>& weights)
{
    if (levels.size() < 2 || weights.size() < levels.size())
        return;
    double spacing = 0;
    double total = 0;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        const double w = weights[k] * weights[k + 1];
        spacing += w * (levels[k + 1] - levels[k]);
        total += w;
    }
    if (!(total > 0))
        return;
    const double d = spacing / total;
    if (!(d > 0) || !std::isfinite(d))
        return;
    const double steps = std::floor((levels.back() - levels.front()) / d + 0.5);
    // More rungs than the grid has rows cannot be told apart.
    const double most = std::max<double>(options.getNumberOfBinsY(), levels.size());
    if (!(steps >= 0) || steps > most)
        return;
    const double first = levels.front();
    levels.clear();
    for (std::size_t i = 0; i <= static_cast<std::size_t>(steps); ++i)
        levels.push_back(first + static_cast<double>(i) * d);
}

void cEyeDiagramAnalysis::computeHighAndLowLevel()
{
    const std::vector<double> times = curveData.crossingTimes;
    if (times.empty() || !checkGridFilled())
        return;
    const std::int64_t binsX = options.getNumberOfBinsX();
    const std::int64_t binsY = options.getNumberOfBinsY();
    const double T = options.getTimeInterval();
    const double lower = options.getLevelComputationIntervalLower() * 0.01;
    const double upper = options.getLevelComputationIntervalUpper() * 0.01;
    std::vector<int> windows;
    const auto addWindow = [&](double from, double span) {
        const std::int64_t a = eyeClampedIndex(from + span * lower, options.getScaleX(),
                                               options.getOffsetX(), 0, binsX - 1);
        const std::int64_t b = eyeClampedIndex(from + span * upper, options.getScaleX(),
                                               options.getOffsetX(), 0, binsX - 1);
        if (a < b) {
            windows.push_back(static_cast<int>(a));
            windows.push_back(static_cast<int>(b));
        }
    };
    double previous = times.back() - T;
    for (const double t : times) {
        addWindow(previous, t - previous);
        previous = t;
    }
    addWindow(previous, times.front() + T - previous);
    std::vector<int> bounds{0};
    for (const double amplitude : curveData.crossingAmplitudes)
        bounds.push_back(static_cast<int>(
            eyeClampedIndex(amplitude, options.getScaleY(), options.getOffsetY(), 0, binsY - 1)));
    bounds.push_back(static_cast<int>(binsY));
    // A band without density leaves the levels found and no sigmas.
    static_cast<void>(computeAverageLevelVector(windows, bounds));
}

bool cEyeDiagramAnalysis::computeAverageLevelVector(const std::vector<int>& columnRanges,
                                                    const std::vector<int>& rowBounds)
{
    if (!checkGridFilled())
        return false;
    const std::int64_t binsX = options.getNumberOfBinsX();
    const std::int64_t binsY = options.getNumberOfBinsY();
    const std::size_t windows = columnRanges.size() / 2;
    for (std::size_t w = 0; w < windows; ++w) {
        if (columnRanges[2 * w] < 0 || columnRanges[2 * w + 1] > binsX)
            return false;
    }
    for (const int bound : rowBounds) {
        if (bound < 0 || bound > binsY)
            return false;
    }
    const std::vector<double>& grid = curveData.binningVector;
    const std::size_t bands = rowBounds.size() < 2 ? 0 : rowBounds.size() - 1;
    std::vector<double> means;
    std::vector<double> sigmas;
    for (std::size_t band = 0; band < bands; ++band) {
        double density = 0;
        double moment = 0;
        for (std::size_t w = 0; w < windows; ++w) {
            for (std::int64_t c = columnRanges[2 * w]; c < columnRanges[2 * w + 1]; ++c) {
                for (std::int64_t r = rowBounds[band]; r < rowBounds[band + 1]; ++r) {
                    const double v = grid[static_cast<std::size_t>(c + r * binsX)];
                    density += v;
                    moment += v * static_cast<double>(r);
                }
            }
        }
        if (!(density > 0))
            return false;
        const double mean = moment / density;
        double spread = 0;
        for (std::size_t w = 0; w < windows; ++w) {
            for (std::int64_t c = columnRanges[2 * w]; c < columnRanges[2 * w + 1]; ++c) {
                for (std::int64_t r = rowBounds[band]; r < rowBounds[band + 1]; ++r) {
                    const double d = static_cast<double>(r) - mean;
                    spread += grid[static_cast<std::size_t>(c + r * binsX)] * d * d;
                }
            }
        }
        means.push_back(eyeValueAt(mean, options.getScaleY(), options.getOffsetY()));
        sigmas.push_back(eyeSpreadOf(std::sqrt(spread / density), options.getScaleY()));
    }
    if (bands > 0) {
        curveData.levels = means;
        curveData.levelSigmas = sigmas;
    }
    return true;
}

// ---- window statistics ------------------------------------------------------------------------

bool cEyeDiagramAnalysis::computeVerticalAverageAndSigmaOnInterval(unsigned column, unsigned row1,
                                                                   unsigned row2, double& mean,
                                                                   double& sigma, double& first,
                                                                   double& last)
{
    const unsigned lo = std::min(row1, row2);
    const unsigned hi = std::max(row1, row2);
    if (!checkGridFilled() || column >= options.getNumberOfBinsX() ||
        hi > options.getNumberOfBinsY()) {
        eyeSetNaN(mean, sigma, first, last);
        return false;
    }
    mean = 0;
    sigma = 0;
    const std::uint64_t binsX = options.getNumberOfBinsX();
    const auto cell = [&](std::uint64_t r) { return curveData.binningVector[column + r * binsX]; };
    double density = 0;
    double moment = 0;
    std::int64_t lowest = -1;
    std::int64_t highest = -1;
    for (std::uint64_t r = lo; r < hi; ++r) {
        const double v = cell(r);
        if (v != 0) {
            density += v;
            moment += v * static_cast<double>(r);
            if (lowest < 0)
                lowest = static_cast<std::int64_t>(r);
            highest = static_cast<std::int64_t>(r);
        }
    }
    if (!(density > 0)) {
        mean = notANumber;
        sigma = notANumber;
        return false;
    }
    const double m = moment / density;
    double spread = 0;
    for (std::int64_t r = lowest; r <= highest; ++r) {
        const double d = static_cast<double>(r) - m;
        spread += cell(static_cast<std::uint64_t>(r)) * d * d;
    }
    mean = eyeValueAt(m, options.getScaleY(), options.getOffsetY());
    sigma = eyeSpreadOf(std::sqrt(spread / density), options.getScaleY());
    first = eyeValueAt(static_cast<double>(lowest), options.getScaleY(), options.getOffsetY());
    last = eyeValueAt(static_cast<double>(highest), options.getScaleY(), options.getOffsetY());
    return true;
}

bool cEyeDiagramAnalysis::computeHorizontalAverageAndSigmaOnInterval(unsigned row, int column1,
                                                                     int column2, int wrapFirst,
                                                                     int wrapEnd, double& mean,
                                                                     double& sigma, double& first,
                                                                     double& last)
{
    const std::int64_t binsX = options.getNumberOfBinsX();
    const int lo = std::min(column1, column2);
    const int hi = std::max(column1, column2);
    const bool wrapped = wrapFirst < wrapEnd;
    if (!checkGridFilled() || row >= options.getNumberOfBinsY() || lo < 0 || hi > binsX ||
        (wrapped && (wrapFirst < 0 || wrapEnd > binsX))) {
        eyeSetNaN(mean, sigma, first, last);
        return false;
    }
    mean = 0;
    sigma = 0;
    const std::vector<double>& grid = curveData.binningVector;
    const auto cell = [&](std::int64_t c) {
        return grid[static_cast<std::size_t>(c + static_cast<std::int64_t>(row) * binsX)];
    };
    double density = 0;
    double moment = 0;
    std::int64_t lowest = -1;
    std::int64_t highest = -1;
    for (std::int64_t c = lo; c < hi; ++c) {
        const double v = cell(c);
        if (v != 0) {
            density += v;
            moment += v * static_cast<double>(c);
            if (lowest < 0)
                lowest = c;
            highest = c;
        }
    }
    // Columns just after the period's end count as lying just before the window.
    if (wrapped) {
        for (std::int64_t c = wrapFirst; c < wrapEnd; ++c) {
            const double v = cell(c);
            density += v;
            moment += v * static_cast<double>(c - maxX);
        }
    }
    if (lo == hi || !(density > 0)) {
        mean = notANumber;
        sigma = notANumber;
        return false;
    }
    const double m = moment / density;
    double spread = 0;
    for (std::int64_t c = lowest; lowest >= 0 && c <= highest; ++c) {
        const double d = static_cast<double>(c) - m;
        spread += cell(c) * d * d;
    }
    if (wrapped) {
        for (std::int64_t c = wrapFirst; c < wrapEnd; ++c) {
            const double d = static_cast<double>(c - maxX) - m;
            spread += cell(c) * d * d;
        }
    }
    mean = eyeValueAt(m, options.getScaleX(), options.getOffsetX());
    sigma = eyeSpreadOf(std::sqrt(spread / density), options.getScaleX());
    first = lowest < 0 ? notANumber
                       : eyeValueAt(static_cast<double>(lowest), options.getScaleX(),
                                    options.getOffsetX());
    last = highest < 0 ? notANumber
                       : eyeValueAt(static_cast<double>(highest), options.getScaleX(),
                                    options.getOffsetX());
    return true;
}

bool cEyeDiagramAnalysis::computeHorizontalAverageAndSigmaOnInterval(unsigned row, int column1,
                                                                     int column2, double& mean,
                                                                     double& sigma, double& first,
                                                                     double& last)
{
    return computeHorizontalAverageAndSigmaOnInterval(row, column1, column2, 0, 0, mean, sigma,
                                                      first, last);
}

// ---- peaks ------------------------------------------------------------------------------------

bool cEyeDiagramAnalysis::detectHorizontalPeak(int startColumn, int width, int endColumn, int row,
                                               double& center) const
{
    if (startColumn >= endColumn)
        return false;
    if (!checkGridFilled() || !eyeCheckPeakRow(options, width, row) ||
        !eyeCheckPeriodicColumn(startColumn, width) ||
        !eyeCheckPeriodicColumn(static_cast<std::int64_t>(endColumn) - 1, width)) {
        center = notANumber;
        return false;
    }
    double largest = 0;
    for (int c = startColumn; c < endColumn; ++c)
        largest = std::max(largest, periodicCell(c, row, width));
    const double low = eyeLowDensity * largest;
    double smoothed = 0;
    double moment = 0;
    double density = 0;
    int cells = 0;
    bool gapSeen = false;
    for (int c = startColumn; c < endColumn; ++c) {
        const double v = periodicCell(c, row, width);
        smoothed = eyeSmoothOld * smoothed + eyeSmoothNew * v;
        moment += static_cast<double>(c) * v;
        ++cells;
        density += v;
        if (smoothed < low) {
            if (gapSeen && cells > 1)
                break;
            moment = 0;
            density = 0;
            cells = 0;
            if (v == 0)
                gapSeen = true;
        }
    }
    if (!(density > 0))
        return false;
    double c = moment / density;
    c -= width * std::trunc(c / width);
    if (c < 0)
        c += width;
    center = c;
    return true;
}

bool cEyeDiagramAnalysis::affineHorizontalPeak(double& center, int row, int width, int& left,
                                               int& right) const
{
    if (!checkGridFilled() || !eyeCheckPeakRow(options, width, row) ||
        !(center >= 0 && center < width)) {
        center = notANumber;
        return false;
    }
    const bool trigger = options.checkAutoTrigger() || options.checkExternalTrigger();
    const int i = static_cast<int>(center);
    left = trigger ? 0 : -i;
    right = i;
    double largest = 0;
    for (int c = 0; c < width; ++c)
        largest = std::max(largest, periodicCell(c, row, width));
    const double low = eyeLowDensity * largest;
    double density = 0;
    double moment = 0;
    double smoothed = eyeWalkStart * largest;
    for (int c = i; c >= (trigger ? 0 : -width + 1); --c) {
        const double v = periodicCell(c, row, width);
        smoothed = eyeSmoothOld * smoothed + eyeSmoothNew * v;
        density += v;
        moment += v * c;
        if (smoothed < low && v == 0) {
            left = c;
            break;
        }
    }
    smoothed = eyeWalkStart * largest;
    for (int c = static_cast<int>(center + 1); c <= 2 * width - 1; ++c) {
        const double v = periodicCell(c, row, width);
        smoothed = eyeSmoothOld * smoothed + eyeSmoothNew * v;
        density += v;
        moment += v * c;
        if (smoothed < low && v == 0) {
            right = c;
            break;
        }
    }
    if (!(density > 0))
        return false;
    center = moment / density;
    return true;
}

void cEyeDiagramAnalysis::affineHorizontalRangeForJitter(double center, int row, int width,
                                                         int& left, int& right) const
{
    if (!checkGridFilled() || !eyeCheckPeakRow(options, width, row) ||
        !eyeCheckPeriodicColumn(left, width) || !eyeCheckPeriodicColumn(right, width) ||
        !(center >= -width && center <= 2.0 * width))
        return;
    while (left < center && periodicCell(left, row, width) == 0)
        ++left;
    while (right > center && periodicCell(right, row, width) == 0)
        --right;
}

void cEyeDiagramAnalysis::computeSigmaForHorizontalPeak(double center, int row, int width,
                                                        int start, int end, double& sigma) const
{
    if (start >= end) {
        sigma = 0;
        return;
    }
    if (!checkGridFilled() || !eyeCheckPeakRow(options, width, row) ||
        !eyeCheckPeriodicColumn(start, width) ||
        !eyeCheckPeriodicColumn(static_cast<std::int64_t>(end) - 1, width) ||
        !std::isfinite(center)) {
        sigma = notANumber;
        return;
    }
    double density = 0;
    double spread = 0;
    for (int c = start; c < end; ++c) {
        const double v = periodicCell(c, row, width);
        const double d = c - center;
        density += v;
        spread += v * d * d;
    }
    sigma = density > 0 ? eyeSpreadOf(std::sqrt(spread / density), options.getScaleX()) : 0;
}

int cEyeDiagramAnalysis::computeCurrentCrossingIntervalIndex(double y) const
{
    const std::vector<double>& amplitudes = curveData.crossingAmplitudes;
    for (std::size_t k = 0; k < amplitudes.size(); ++k) {
        if (amplitudes[k] > y)
            return static_cast<int>(k);
    }
    return static_cast<int>(amplitudes.size());
}

}  // namespace qv3
