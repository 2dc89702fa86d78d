// The eye-diagram result record: housekeeping, the writers of the analysis and the
// measured values of the eye result grid.
#include "wave_parser/analysis/eye/eye_diagram_curve_data.h"

#include "base/core/qv_numbers.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace qv3
{

namespace
{


// minimum (maximum) and its points become this edge when unset or beaten.
void updateExtremes(double time, double x1, double y1, double x2, double y2, double& minimum,
                    std::vector<double>& minimumPoints, double& maximum,
                    std::vector<double>& maximumPoints)
{
    if (std::isnan(minimum) || minimum > time) {
        minimum = time;
        minimumPoints = {x1, y1, x2, y2};
    }
    if (std::isnan(maximum) || maximum < time) {
        maximum = time;
        maximumPoints = {x1, y1, x2, y2};
    }
}

}  // namespace

eyeDiagramCurveData::cCurve::cCurve()
    : averageRiseTime(notANumber), averageFallTime(notANumber), minRiseTime(notANumber),
      minFallTime(notANumber), maxRiseTime(notANumber), maxFallTime(notANumber)
{}

cEyeDiagramCurveData::cEyeDiagramCurveData() : timeInterval(notANumber)
{
    clear();
}

// ---- housekeeping ----------------------------------------------------------------------------

void cEyeDiagramCurveData::clear()
{
    currentCurveIndex = 0;
    binningVector.clear();
    curves.clear();
    crossingTimes.clear();
    crossingSigmas.clear();
    crossingAmplitudes.clear();
    levels.clear();
    levelSigmas.clear();
    crossingTimeMin.clear();
    crossingTimeMax.clear();
}

void cEyeDiagramCurveData::setCurrentCurveIndex(unsigned index)
{
    currentCurveIndex = index;
    if (index >= curves.size())
        curves.resize(static_cast<std::size_t>(index) + 1);
}

void cEyeDiagramCurveData::resizeForLevels(unsigned n)
{
    crossingTimeMin.assign(n, 0.0);
    crossingTimeMax.assign(n, 0.0);
    crossingSigmas.assign(n, std::vector<double>());
}

void cEyeDiagramCurveData::resizeForMultipleLevels()
{
    resizeForLevels(static_cast<unsigned>(levels.size()));
}

// ---- writers ---------------------------------------------------------------------------------

eyeDiagramCurveData::cCurve* cEyeDiagramCurveData::currentCurve()
{
    return currentCurveIndex < curves.size() ? &curves[currentCurveIndex] : nullptr;
}

void cEyeDiagramCurveData::setAverageRiseTime(double time)
{
    if (cCurve* c = currentCurve())
        c->averageRiseTime = time;
}

void cEyeDiagramCurveData::setAverageFallTime(double time)
{
    if (cCurve* c = currentCurve())
        c->averageFallTime = time;
}

void cEyeDiagramCurveData::updateMinMaxRiseTime(double time, double x1, double y1, double x2,
                                                double y2)
{
    if (cCurve* c = currentCurve())
        updateExtremes(time, x1, y1, x2, y2, c->minRiseTime, c->minRiseTimePoints, c->maxRiseTime,
                       c->maxRiseTimePoints);
}

void cEyeDiagramCurveData::updateMinMaxFallTime(double time, double x1, double y1, double x2,
                                                double y2)
{
    if (cCurve* c = currentCurve())
        updateExtremes(time, x1, y1, x2, y2, c->minFallTime, c->minFallTimePoints, c->maxFallTime,
                       c->maxFallTimePoints);
}

void cEyeDiagramCurveData::resetCrossingTimeMinMax(unsigned k)
{
    // Both vectors are sized together; a record changed by hand is not written past either.
    if (k >= crossingTimeMin.size() || k >= crossingTimeMax.size())
        return;
    crossingTimeMin[k] = 0;
    crossingTimeMax[k] = 0;
}

void cEyeDiagramCurveData::increaseCrossingTimeMinMax(unsigned k, double left, double right)
{
    if (k >= crossingTimeMin.size() || k >= crossingTimeMax.size())
        return;
    if (left < crossingTimeMin[k])
        crossingTimeMin[k] = left;
    if (right > crossingTimeMax[k])
        crossingTimeMax[k] = right;
}

// ---- measured values -------------------------------------------------------------------------

bool cEyeDiagramCurveData::getLowLevel(double& level) const
{
    if (levels.size() < 2)
        return false;
    level = levels.front();
    return true;
}

bool cEyeDiagramCurveData::getHighLevel(double& level) const
{
    if (levels.size() < 2)
        return false;
    level = levels.back();
    return true;
}

bool cEyeDiagramCurveData::getAverageTimeInterval(double& interval) const
{
    const std::size_t n = crossingTimes.size();
    if (n == 0)
        return false;
    if (n == 1) {
        interval = timeInterval;
        return true;
    }
    double sum = 0;
    for (std::size_t i = 1; i < n; ++i)
        sum += crossingTimes[i] - crossingTimes[i - 1];
    interval = sum / static_cast<double>(n - 1);
    return true;
}

bool cEyeDiagramCurveData::getCrossingAmplitude(double& amplitude, unsigned k) const
{
    if (k >= crossingAmplitudes.size())
        return false;
    amplitude = crossingAmplitudes[k];
    return true;
}

bool cEyeDiagramCurveData::getFirstTimeInterval(double& start, double& end, double T) const
{
    const std::size_t n = crossingTimes.size();
    if (n == 0)
        return false;
    const double t0 = crossingTimes[0];
    if (n == 1) {
        start = t0;
        end = t0 + timeInterval;
        return true;
    }
    const double t1 = crossingTimes[1];
    if (!(t0 < 0)) {
        start = t0;
        end = t1;
    } else if (n == 2) {
        start = t0 + T;
        end = t1 + T;
    } else {
        start = t1;
        end = crossingTimes[2];
    }
    return true;
}

bool cEyeDiagramCurveData::getFirstTimePoint(double& time, double T) const
{
    const std::size_t n = crossingTimes.size();
    if (n == 0)
        return false;
    double t = crossingTimes[0];
    if (t < 0)
        t = n >= 2 ? crossingTimes[1] : T + t;
    if (t < 0.1 * T && n >= 2)
        t = crossingTimes[1];
    time = t;
    return true;
}

bool cEyeDiagramCurveData::getCenterOfFirstTimeInterval(double& time, double T) const
{
    const std::size_t n = crossingTimes.size();
    if (n == 0)
        return false;
    double c = 0;
    if (n == 1) {
        c = crossingTimes[0] + T / 2;
        if (c >= T)
            c -= T;
    } else {
        c = (crossingTimes[0] + crossingTimes[1]) / 2;
        if (c < T && n >= 3)
            c = (crossingTimes[1] + crossingTimes[2]) / 2;
    }
    time = c;
    return true;
}

bool cEyeDiagramCurveData::getAverageEyeWidth(double& start, double& end, double T,
                                              unsigned k) const
{
    const std::size_t n = crossingTimes.size();
    if (k >= crossingSigmas.size() || k >= crossingAmplitudes.size() || crossingSigmas[k].empty() ||
        n == 0)
        return false;
    const std::vector<double>& sigmas = crossingSigmas[k];
    const double s0 = sigmas[0];
    const double s1 = sigmas.size() >= 2 ? sigmas[1] : s0;
    const double t0 = crossingTimes[0];
    double a = t0 + 3 * s0;
    double b = 0;
    double period = 0;
    if (n >= 2) {
        b = crossingTimes[1] - 3 * s1;
        period = crossingTimes[1] - t0;
    } else {
        b = t0 + timeInterval - 3 * s1;
        period = T;
    }
    // A closed eye has width 0.
    if (b < a) {
        a = (a + b) / 2;
        b = a;
    }
    if (a < 0) {
        a += period;
        b += period;
    }
    start = a;
    end = b;
    return true;
}

bool cEyeDiagramCurveData::getEyeWidth(double& width, double T, unsigned k) const
{
    double start = 0;
    double end = 0;
    if (getAverageEyeWidth(start, end, T, k)) {
        width = end - start;
        return true;
    }
    if (crossingTimes.size() != 1 || k >= crossingSigmas.size() || crossingSigmas[k].empty())
        return false;
    width = T - 6 * crossingSigmas[k][0];
    return true;
}

bool cEyeDiagramCurveData::computeRmsJitter(double& start, double& end, double T, unsigned k) const
{
    if (k >= crossingSigmas.size())
        return false;
    const std::vector<double>& sigmas = crossingSigmas[k];
    double r = 0;
    if (!sigmas.empty()) {
        double squares = 0;
        for (const double s : sigmas)
            squares += s * s;
        r = std::sqrt(squares / static_cast<double>(sigmas.size()));
    }
    const std::size_t n = crossingTimes.size();
    double c = T;
    if (n > 0) {
        c = crossingTimes[0];
        if (c - r < 0 && n >= 2)
            c = crossingTimes[1];
    }
    start = c - r;
    end = c + r;
    return true;
}

bool cEyeDiagramCurveData::computePeakToPeakJitter(double& start, double& end, double T,
                                                   unsigned k) const
{
    if (k >= crossingTimeMin.size() || k >= crossingTimeMax.size())
        return false;
    const double m = crossingTimeMin[k];
    const double M = crossingTimeMax[k];
    const std::size_t n = crossingTimes.size();
    double c = T;
    if (n > 0) {
        c = crossingTimes[0];
        if (c + m < 0 && n >= 2)
            c = crossingTimes[1];
    }
    start = c + m;
    end = c + M;
    return true;
}

bool cEyeDiagramCurveData::checkLevelPair(unsigned k) const
{
    // In 64 bits, so that the largest k does not wrap to 0.
    const std::size_t next = static_cast<std::size_t>(k) + 1;
    return next < levels.size() && next < levelSigmas.size();
}

bool cEyeDiagramCurveData::computeSNR(double& snr, unsigned k) const
{
    if (!checkLevelPair(k))
        return false;
    const double sigmas = levelSigmas[k] + levelSigmas[k + 1];
    if (sigmas == 0)
        return false;
    snr = (levels[k + 1] - levels[k]) / sigmas;
    return true;
}

bool cEyeDiagramCurveData::getEyeHeight(double& low, double& high, unsigned k) const
{
    if (!checkLevelPair(k))
        return false;
    low = levels[k] + 3 * levelSigmas[k];
    high = levels[k + 1] - 3 * levelSigmas[k + 1];
    return true;
}

bool cEyeDiagramCurveData::getEyeAmplitude(double& low, double& high, unsigned k) const
{
    if (static_cast<std::size_t>(k) + 1 >= levels.size())
        return false;
    low = levels[k];
    high = levels[k + 1];
    return true;
}

}  // namespace qv3
