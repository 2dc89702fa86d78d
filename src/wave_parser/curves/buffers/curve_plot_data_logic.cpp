// Value buffer of a curve: logic and bus curves drawn as level steps: the hit test,
// the level crossing and the states at an x.
#include <cmath>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_window_scan.h"
#include "wave_parser/curves/buffers/curve_sample.h"
#include "wave_parser/curves/buffers/galloping_search.h"

namespace qv3
{

namespace
{

using curveWindowScan::noDistance;

enum class logicLayout
{
    sparse,
    parameterized,
    interleaved
};

// The records of one logic curve in one of the three layouts.
struct cLogicRecords
{
    logicLayout layout = logicLayout::sparse;
    const std::uint64_t* positions = nullptr;
    const double* xValues = nullptr;
    // States (sparse, parameterized) or whole records (interleaved), stride apart.
    const char* bytes = nullptr;
    std::uint64_t stride = 0;
    std::uint64_t width = 0;
    std::uint64_t count = 0;
    const cDerivedCurveFunction* conversions = nullptr;

    bool checkUsable() const
    {
        return count != 0 && width != 0 && xValues != nullptr && bytes != nullptr &&
               (layout != logicLayout::sparse || positions != nullptr);
    }
    double x(std::uint64_t i) const
    {
        switch (layout) {
        case logicLayout::sparse:
            return xValues[positions[i]];
        case logicLayout::parameterized:
            return xValues[i];
        case logicLayout::interleaved:
            return xValues[curveSample::readPosition(bytes + i * stride)];
        }
        return 0;
    }
    const char* states(std::uint64_t i) const
    {
        return bytes + i * stride + (layout == logicLayout::interleaved ? 8 : 0);
    }
    std::string text(std::uint64_t i) const { return std::string(states(i), width); }
    std::string simplified(std::uint64_t i) const
    {
        std::string value = text(i);
        cDerivedCurveFunction::simplifyDigitalValue(value);
        return value;
    }
    // Drawing level (0, 0.5, 1) of a one-bit record; undefined states look back.
    double level(std::uint64_t i) const
    {
        const unsigned char state = static_cast<unsigned char>(*states(i));
        switch (layout) {
        case logicLayout::sparse:
            return conversions->convertSparseLogicValueToDouble(state, bytes, stride, i);
        case logicLayout::parameterized:
            return conversions->convertParameterizedSparseLogicValueToDouble(state, bytes, stride,
                                                                             i);
        case logicLayout::interleaved:
            return conversions->convertInterleavedSparseLogicValueToDouble(state, bytes, stride, i);
        }
        return 0;
    }
};

// Where a search over the records starts: the last record whose plotted x is at most
// uP - window (or record 0). False when the window lies beyond either end of the
// records (index then on that end). The window is compared in plotted x, the same
// units as its width.
bool findStartRecord(const cLogicRecords& r, double uP, double window, bool logX, double logFloor,
                     std::uint64_t& index, std::uint64_t& start)
{
    const std::uint64_t last = r.count - 1;
    if (index > last)
        index = last;
    const auto u = [&](std::uint64_t k) { return curveSample::plottedX(r.x(k), logX, logFloor); };
    const double nearEdge = uP - window;
    if (nearEdge > u(last)) {
        index = last;
        return false;
    }
    if (u(0) > uP + window) {
        index = 0;
        return false;
    }
    const auto before = [&](std::uint64_t k) { return u(k) < nearEdge; };
    const auto beyond = [&](std::uint64_t k) { return nearEdge < u(k); };
    const std::uint64_t s = gallopingSearch::gallopWalk(index, last, before, beyond, u, nearEdge);
    index = s;
    start = s;
    return true;
}

// The levels a simplified bus value shows, high first, as plotted y.
template <typename Offer>
void offerShownLevels(unsigned high, unsigned middle, unsigned low, double yScale, Offer&& offer)
{
    if (high != 0)
        offer(yScale);
    if (middle != 0)
        offer(0.5 * yScale);
    if (low != 0)
        offer(0.0);
}

bool logicDistance(const cLogicRecords& r, double pointX, double pointY, std::uint64_t& index,
                   double& distance, double& closestX, double& closestY, std::string& text,
                   double yScale, double xWindow, bool pointsOnly, bool logX, double logFloor)
{
    if (!r.checkUsable())
        return false;
    distance = noDistance;
    const double uP = logX ? std::log10(pointX) : pointX;
    const double vP = pointY * yScale;
    std::uint64_t s = 0;
    if (!findStartRecord(r, uP, xWindow, logX, logFloor, index, s))
        return false;
    text = r.text(s);
    const std::uint64_t last = r.count - 1;
    const auto u = [&](std::uint64_t k) { return curveSample::plottedX(r.x(k), logX, logFloor); };
    const auto point = [&](double pu, double pv) {
        return cCurvePlotData::computePointToPointDistance(uP, vP, pu, pv, distance, closestX,
                                                           closestY);
    };
    const auto segment = [&](double u1, double v1, double u2, double v2) {
        return cCurvePlotData::computePointToLineDistance(uP, vP, u1, v1, u2, v2, distance,
                                                          closestX, closestY);
    };
    const double farEdge = uP + xWindow;
    double previousU = u(s);

    if (r.width == 1) {
        double previousLevel = r.level(s) * yScale;
        if (s == last || pointsOnly)
            point(previousU, previousLevel);
        if (s == last)
            return true;
        for (std::uint64_t j = s + 1;; ++j) {
            const double uj = u(j);
            const double lj = r.level(j) * yScale;
            if (pointsOnly) {
                if (point(uj, lj))
                    text = r.text(j);
            } else {
                if (segment(previousU, previousLevel, uj, previousLevel))
                    text = r.text(j - 1);
                if (segment(uj, previousLevel, uj, lj))
                    text = r.text(j);
            }
            if (uj > farEdge)
                break;
            index = j;
            if (j == last)
                break;
            previousU = uj;
            previousLevel = lj;
        }
        return true;
    }

    std::string current = r.simplified(s);
    if (s == last || pointsOnly) {
        unsigned high = 0, middle = 0, low = 0;
        r.conversions->analyzeDigitalValue(current, high, middle, low);
        offerShownLevels(high, middle, low, yScale, [&](double level) { point(previousU, level); });
    }
    if (s == last)
        return true;
    for (std::uint64_t j = s + 1;; ++j) {
        const double uj = u(j);
        std::string next = r.simplified(j);
        if (pointsOnly) {
            unsigned high = 0, middle = 0, low = 0;
            r.conversions->analyzeDigitalValue(next, high, middle, low);
            offerShownLevels(high, middle, low, yScale, [&](double level) {
                if (point(uj, level))
                    text = r.text(j);
            });
        } else {
            unsigned high = 0, middle = 0, low = 0, intoHigh = 0, leavesLow = 0, leavesHigh = 0,
                     intoLow = 0;
            r.conversions->analyzeDigitalValue(next, current, high, middle, low, intoHigh,
                                               leavesLow, leavesHigh, intoLow);
            offerShownLevels(high, middle, low, yScale, [&](double level) {
                if (segment(previousU, level, uj, level))
                    text = r.text(j - 1);
            });
            if ((intoHigh != 0 || leavesHigh != 0) && segment(uj, 0.5 * yScale, uj, yScale))
                text = r.text(j);
            if ((leavesLow != 0 || intoLow != 0) && segment(uj, 0.5 * yScale, uj, 0.0))
                text = r.text(j);
        }
        current.swap(next);
        if (uj > farEdge)
            break;
        index = j;
        if (j == last)
            break;
        previousU = uj;
    }
    return true;
}

bool logicCrossing(const cLogicRecords& r, double referenceX, double level, std::uint64_t& index,
                   double& distance, double& crossingX, std::string& text, double xWindow,
                   bool pointsOnly, bool logX, double logFloor)
{
    if (!r.checkUsable())
        return false;
    distance = noDistance;
    const double uR = logX ? std::log10(referenceX) : referenceX;
    std::uint64_t s = 0;
    if (!findStartRecord(r, uR, xWindow, logX, logFloor, index, s))
        return false;
    text = r.text(s);
    const std::uint64_t last = r.count - 1;
    // Drawn as points only the steps have no edges to cross.
    if (s == last || pointsOnly)
        return true;
    const auto u = [&](std::uint64_t k) { return curveSample::plottedX(r.x(k), logX, logFloor); };
    const auto offer = [&](std::uint64_t j, double uj) {
        const double d = std::fabs(uj - uR);
        if (d < distance) {
            distance = d;
            crossingX = uj;
            text = r.text(j);
        }
    };
    const double farEdge = uR + xWindow;
    double previousLevel = r.width == 1 ? r.level(s) : 0.0;
    std::string current = r.width == 1 ? std::string() : r.simplified(s);
    for (std::uint64_t j = s + 1;; ++j) {
        const double uj = u(j);
        if (r.width == 1) {
            const double lj = r.level(j);
            if ((previousLevel <= level && level <= lj) || (lj <= level && level <= previousLevel))
                offer(j, uj);
            previousLevel = lj;
        } else {
            std::string next = r.simplified(j);
            unsigned high = 0, middle = 0, low = 0, intoHigh = 0, leavesLow = 0, leavesHigh = 0,
                     intoLow = 0;
            r.conversions->analyzeDigitalValue(next, current, high, middle, low, intoHigh,
                                               leavesLow, leavesHigh, intoLow);
            const bool edge = intoHigh != 0 || leavesHigh != 0 || leavesLow != 0 || intoLow != 0;
            if (edge && 0 <= level && level <= 1)
                offer(j, uj);
            current.swap(next);
        }
        if (uj > farEdge)
            break;
        index = j;
        if (j == last)
            break;
    }
    return true;
}

// The last record whose x is at most x, walked from the index hint.
template <typename T, typename XOf>
bool logicValueAt(T x, std::uint64_t count, std::uint64_t& index, XOf&& xOf)
{
    if (count == 0)
        return false;
    const std::uint64_t last = count - 1;
    if (index > last)
        index = last;
    if (x > xOf(last)) {
        index = last;
        return false;
    }
    if (x < xOf(0)) {
        index = 0;
        return false;
    }
    const auto xKey = [&](std::uint64_t k) { return static_cast<double>(xOf(k)); };
    const auto before = [&](std::uint64_t k) { return xOf(k) < x; };
    const auto beyond = [&](std::uint64_t k) { return x < xOf(k); };
    index = gallopingSearch::gallopWalk(index, last, before, beyond, xKey, static_cast<double>(x));
    return true;
}

}  // namespace

bool cCurvePlotData::computeDistanceToSparseLogicValue(
    const std::uint64_t* positions, const double* xValues, const char* states,
    std::uint64_t stateStride, std::uint64_t stateWidth, double pointX, double pointY,
    std::uint64_t& index, double& distance, double& closestX, double& closestY, std::string& text,
    double yScale, double xWindow, bool pointsOnly, bool logX, double logFloor,
    std::uint64_t count) const
{
    const cLogicRecords r{logicLayout::sparse, positions,  xValues, states,
                          stateStride,         stateWidth, count,   this};
    return logicDistance(r, pointX, pointY, index, distance, closestX, closestY, text, yScale,
                         xWindow, pointsOnly, logX, logFloor);
}

bool cCurvePlotData::computeDistanceToParameterizedSparseLogicValue(
    const double* xValues, const char* states, std::uint64_t stateStride, std::uint64_t stateWidth,
    double pointX, double pointY, std::uint64_t& index, double& distance, double& closestX,
    double& closestY, std::string& text, double yScale, double xWindow, bool pointsOnly, bool logX,
    double logFloor, std::uint64_t count) const
{
    const cLogicRecords r{
        logicLayout::parameterized, nullptr, xValues, states, stateStride, stateWidth, count, this};
    return logicDistance(r, pointX, pointY, index, distance, closestX, closestY, text, yScale,
                         xWindow, pointsOnly, logX, logFloor);
}

bool cCurvePlotData::computeDistanceToInterleavedSparseLogicValue(
    const double* xValues, const char* records, std::uint64_t recordSize, double pointX,
    double pointY, std::uint64_t& index, double& distance, double& closestX, double& closestY,
    std::string& text, double yScale, double xWindow, bool pointsOnly, bool logX,
    double logFloor) const
{
    if (recordSize <= 8)
        return false;
    const cLogicRecords r{
        logicLayout::interleaved, nullptr, xValues, records, recordSize, recordSize - 8,
        getNumberOfValues(),      this};
    return logicDistance(r, pointX, pointY, index, distance, closestX, closestY, text, yScale,
                         xWindow, pointsOnly, logX, logFloor);
}

bool cCurvePlotData::findClosestXValueForGivenYSparseLogic(
    const std::uint64_t* positions, const double* xValues, const char* states,
    std::uint64_t stateStride, std::uint64_t stateWidth, double referenceX, double level,
    std::uint64_t& index, double& distance, double& crossingX, std::string& text, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::uint64_t count) const
{
    const cLogicRecords r{logicLayout::sparse, positions,  xValues, states,
                          stateStride,         stateWidth, count,   this};
    return logicCrossing(r, referenceX, level, index, distance, crossingX, text, xWindow,
                         pointsOnly, logX, logFloor);
}

bool cCurvePlotData::findClosestXValueForGivenYParameterizedSparseLogic(
    const double* xValues, const char* states, std::uint64_t stateStride, std::uint64_t stateWidth,
    double referenceX, double level, std::uint64_t& index, double& distance, double& crossingX,
    std::string& text, double xWindow, bool pointsOnly, bool logX, double logFloor,
    std::uint64_t count) const
{
    const cLogicRecords r{
        logicLayout::parameterized, nullptr, xValues, states, stateStride, stateWidth, count, this};
    return logicCrossing(r, referenceX, level, index, distance, crossingX, text, xWindow,
                         pointsOnly, logX, logFloor);
}

bool cCurvePlotData::findClosestXValueForGivenYInterleavedSparseLogic(
    const double* xValues, const char* records, std::uint64_t recordSize, double referenceX,
    double level, std::uint64_t& index, double& distance, double& crossingX, std::string& text,
    double xWindow, bool pointsOnly, bool logX, double logFloor) const
{
    if (recordSize <= 8)
        return false;
    const cLogicRecords r{
        logicLayout::interleaved, nullptr, xValues, records, recordSize, recordSize - 8,
        getNumberOfValues(),      this};
    return logicCrossing(r, referenceX, level, index, distance, crossingX, text, xWindow,
                         pointsOnly, logX, logFloor);
}

template <typename T>
bool cCurvePlotData::computeInterpolatedSparseLogicValue(T x, const std::uint64_t* positions,
                                                         const T* xValues, const char* states,
                                                         std::uint64_t stateWidth,
                                                         std::uint64_t& index,
                                                         std::string& text) const
{
    if (positions == nullptr || xValues == nullptr || states == nullptr)
        return false;
    if (!logicValueAt(x, getNumberOfValues(), index,
                      [&](std::uint64_t k) { return xValues[positions[k]]; }))
        return false;
    text.assign(states + index * stateWidth, stateWidth);
    return true;
}

template <typename T>
bool cCurvePlotData::computeInterpolatedParameterizedSparseLogicValue(T x, const T* xValues,
                                                                      const char* states,
                                                                      std::uint64_t stateWidth,
                                                                      std::uint64_t& index,
                                                                      std::string& text) const
{
    if (xValues == nullptr || states == nullptr)
        return false;
    if (!logicValueAt(x, getNumberOfValues(), index, [&](std::uint64_t k) { return xValues[k]; }))
        return false;
    text.assign(states + index * stateWidth, stateWidth);
    return true;
}

template <typename T>
bool cCurvePlotData::computeInterpolatedInterleavedSparseLogicValue(T x, const T* xValues,
                                                                    const char* records,
                                                                    std::uint64_t recordSize,
                                                                    std::uint64_t& index,
                                                                    std::string& text) const
{
    if (xValues == nullptr || records == nullptr || recordSize < 8)
        return false;
    const auto xOf = [&](std::uint64_t k) {
        return xValues[curveSample::readPosition(records + k * recordSize)];
    };
    if (!logicValueAt(x, getNumberOfValues(), index, xOf))
        return false;
    // The states follow the record's 8-byte position.
    text.assign(records + index * recordSize + 8, recordSize - 8);
    return true;
}

template bool cCurvePlotData::computeInterpolatedSparseLogicValue<double>(
    double, const std::uint64_t*, const double*, const char*, std::uint64_t, std::uint64_t&,
    std::string&) const;
template bool cCurvePlotData::computeInterpolatedParameterizedSparseLogicValue<double>(
    double, const double*, const char*, std::uint64_t, std::uint64_t&, std::string&) const;
template bool cCurvePlotData::computeInterpolatedInterleavedSparseLogicValue<double>(
    double, const double*, const char*, std::uint64_t, std::uint64_t&, std::string&) const;
template bool cCurvePlotData::computeInterpolatedInterleavedSparseLogicValue<std::uint64_t>(
    std::uint64_t, const std::uint64_t*, const char*, std::uint64_t, std::uint64_t&,
    std::string&) const;

}  // namespace qv3
