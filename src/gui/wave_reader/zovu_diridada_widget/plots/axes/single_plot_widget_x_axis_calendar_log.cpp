// wxSinglePlotWidgetXAxis: the tick layouts of time stamps shown as dates and of
// logarithmic axes.
#include <cmath>
#include <cstdlib>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"

namespace
{

// Residual of time-stamp labels: none of them becomes a reference label.
constexpr double calendarLabelResidual = 1e300;
constexpr double calendarIntegerLimit = 9.0e15;

}  // namespace

int wxSinglePlotWidgetXAxis::localHourOfDay(double timeStamp)
{
    // The time-of-day text ("HH:MM:SS.mmm") is made by the shared, thread-safe conversion.
    const std::string text = qv3::cDerivedCurveFunction::convertValueToString(
        qv3::derivedCurveFunction::time_of_day, timeStamp, 5, false, true, 0);
    if (text.size() < 3 || text[2] != ':' || text[0] < '0' || text[0] > '9' || text[1] < '0' ||
        text[1] > '9')
        return 0;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

int wxSinglePlotWidgetXAxis::computeTicksLinearTimeStamp(gtkQvMemoryDrawContextInverted& dc,
                                                         int end, double min, double max,
                                                         double& distance, int& unit,
                                                         int& ticksPerLabel, int& spacing,
                                                         int& height)
{
    unit = computeTickDistanceTimeStamp(min, max, distance, ticksPerLabel);
    if (unit != 0)
        return unit;
    int scratchPrecision = 0;
    computeTicksLinear(dc, end, min, max, distance, scratchPrecision, ticksPerLabel, spacing,
                       height);
    return ticksPerLabel;
}

void wxSinglePlotWidgetXAxis::computeAxesTicksLinearTimeStamp(gtkQvMemoryDrawContextInverted& dc,
                                                              int end, int limit)
{
    if (end <= originPixel)
        return;
    const double visMin = toDouble(originPixel);
    const double visMax = toDouble(end);
    double distance = 0;
    int ticksPerLabel = 1;
    if (cachedScale != scale) {
        int unit = 0;
        int spacing = 0;
        int height = 0;
        computeTicksLinearTimeStamp(dc, end, visMin, visMax, distance, unit, ticksPerLabel, spacing,
                                    height);
        cachedScale = scale;
        cachedTickDistance = distance;
        cachedTicksPerLabel = ticksPerLabel;
    } else {
        distance = cachedTickDistance;
        ticksPerLabel = cachedTicksPerLabel;
    }
    if (ticksPerLabel <= 0)
        ticksPerLabel = 1;
    int labelWidth = 0;
    int labelHeight = 0;
    dc.getDcTextExtent(convertTimeStampToString(100000), labelWidth, labelHeight);
    if (!(distance > 0))
        return;

    const double labelStep = ticksPerLabel * distance;
    double start = labelStep * (std::trunc(minValue / labelStep) - 5);
    if (labelStep > 3600) {
        // Steps of hours and more start at the viewer's midnight.
        int offset = 0;
        if (settings.checkIfLocalTimeIsUsed(offset))
            start -= 3600.0 * localHourOfDay(start);
        else
            start -= offset;
    }
    bool fallback = false;
    const double quotient = std::trunc((visMin - start) / distance);
    long long index = 0;
    double t = start;
    if (!(std::fabs(quotient) < calendarIntegerLimit)) {
        fallback = true;
    } else {
        const long long k = static_cast<long long>(quotient);
        t = start + static_cast<double>(k) * distance;
        index = k % ticksPerLabel;
        while (t < visMin) {
            const double next = t + distance;
            if (next == t) {
                fallback = true;
                break;
            }
            t = next;
            ++index;
        }
    }
    if (!fallback) {
        int previousPixel = -100000;
        while (t < visMax) {
            int px = 0;
            if (!truncatedPixel(t, px) || px == previousPixel) {
                fallback = true;
                break;
            }
            cTickLabel tick;
            tick.pixel = px;
            tick.value = t;
            if (index % ticksPerLabel != 0) {
                tick.kind = singlePlotWidgetAxis::tick_fine;
            } else {
                tick.kind = std::fabs(t) < 0.01 * distance ? singlePlotWidgetAxis::tick_zero
                                                           : singlePlotWidgetAxis::tick_labelled;
                if (px + labelWidth / 2 < limit && originPixel < px - labelWidth / 2) {
                    tick.text = convertTimeStampToStringForAxes(t);
                    tick.residual = calendarLabelResidual;
                }
            }
            tickLabels.push_back(std::move(tick));
            const double next = t + distance;
            if (next == t) {
                fallback = true;
                break;
            }
            if (next >= visMax)
                break;
            ++index;
            previousPixel = px;
            t = next;
        }
    }
    if (fallback || tickLabels.empty())
        layoutRelativeFallback(dc, end, distance, 0, true, false);
    simplifyTickLabelsLog(dc, 0, limit);
}

void wxSinglePlotWidgetXAxis::computeAxesTicksLog(gtkQvMemoryDrawContextInverted& dc, int end,
                                                  int limit)
{
    if (end <= originPixel)
        return;
    const double visMin = toDouble(originPixel);
    const double visMax = toDouble(end);
    if (visMin == visMax)
        return;
    const double decades = std::log10(visMax / visMin);
    if (!(decades > 0) || !std::isfinite(decades) || !(visMin > 0))
        return;
    const int eMin = computeExponent(visMin);
    const int eMax = computeExponent(visMax);
    const int a = decades > 2 ? 0 : computeExponent(decades);
    // Sub-steps finer than the values can tell apart are left out.
    if (a < -15)
        return;
    const double subTicks = std::pow(10.0, 1 - a) - std::pow(10.0, -a);
    const bool dated = checkIsTimeStampConvertedToDate();

    double bestResidual = 1e300;
    int bestIndex = -1;
    bool duplicate = false;
    std::string previousText;
    // Appends a labelled tick and applies the best-label and duplicate rules to its text.
    const auto appendLabelled = [&](int kind, int px, double value) {
        cTickLabel tick;
        tick.kind = kind;
        tick.pixel = px;
        tick.value = value;
        if (dated) {
            tick.text = convertTimeStampToStringForAxes(value);
            tick.residual = calendarLabelResidual;
        } else {
            tick.text = doubleToStr(10, value * labelScaleFactor, tick.residual);
        }
        int width = 0;
        int height = 0;
        dc.getDcTextExtent(tick.text, width, height);
        if (width / 2 + px < limit) {
            if (tick.residual < bestResidual) {
                bestResidual = tick.residual;
                bestIndex = static_cast<int>(tickLabels.size());
            }
            if (tick.text == previousText)
                duplicate = true;
            previousText = tick.text;
        }
        tickLabels.push_back(std::move(tick));
    };

    for (int e = eMin; e <= eMax; ++e) {
        const double base = std::pow(10.0, e);
        if (base > visMax)
            break;
        const double step = std::pow(10.0, e + a);
        const double decadeEnd = std::pow(10.0, e + 1) - 0.5 * step;
        long long k = 1;
        double previousPosition = base;
        int previousPixel = 0;
        if (base >= visMin) {
            int px = 0;
            if (!truncatedPixel(base, px))
                continue;
            const int kind = a != 0 ? singlePlotWidgetAxis::tick_zero
                                    : (e == 0 ? singlePlotWidgetAxis::tick_zero
                                              : singlePlotWidgetAxis::tick_labelled);
            appendLabelled(kind, px, base);
            previousPixel = px;
        } else {
            double n = std::floor((visMin - base) / step);
            if (!(n < calendarIntegerLimit))
                continue;
            if (n > 1)
                n -= 1;
            k = n > 0 ? static_cast<long long>(n) : 1;
            previousPosition = n > 0 ? base + (n - 1) * step : base;
            if (!truncatedPixel(previousPosition, previousPixel))
                continue;
        }
        if (!(static_cast<double>(k) < subTicks) || base + k * step == previousPosition)
            continue;
        long long modulus = 0;
        for (;;) {
            const double s = base + static_cast<double>(k) * step;
            if (s > visMax || s >= decadeEnd)
                break;
            int px = 0;
            if (!truncatedPixel(s, px))
                break;
            if (k % 10 == 0 || modulus == 0) {
                const int gap = px - previousPixel;
                modulus = gap >= 20 ? 1 : gap >= 15 ? 2 : gap >= 10 ? 5 : 10;
            }
            if (s >= visMin) {
                if (k % 10 == 0)
                    appendLabelled(singlePlotWidgetAxis::tick_labelled, px, s);
                else if (k % modulus == 0)
                    appendLabelled(singlePlotWidgetAxis::tick_fine, px, s);
            }
            ++k;
            if (!(static_cast<double>(k) < subTicks) || base + static_cast<double>(k) * step == s)
                break;
            previousPixel = px;
        }
    }
    if (bestIndex >= 0 && duplicate) {
        referenceLabelIndex = bestIndex;
        computeDeltaLabelsLog(dc, 3);
    }
    simplifyTickLabelsLog(dc, 0, limit);
}
