// wxSinglePlotWidgetAxis: tick spacing (decimal and calendar), the first tick, label
// precision, the number-to-text rule of every axis label and the clean-up of label lists.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"

namespace
{

// Whole numbers of this magnitude and above are not converted to 64-bit integers.
constexpr double plotAxisIntegerLimit = 9.2e18;

// 10^exponent without overflowing the intermediate power for subnormal results.
double plotAxisPowerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

// value * 10^-exponent, in two steps where one power alone would leave the double range.
double plotAxisMantissa(double value, int exponent)
{
    if (exponent < -300 || exponent > 300) {
        const int half = exponent / 2;
        return value * plotAxisPowerOfTen(-half) * plotAxisPowerOfTen(-(exponent - half));
    }
    return value * plotAxisPowerOfTen(-exponent);
}

}  // namespace

// ---- spacing ------------------------------------------------------------------------------------

void wxSinglePlotWidgetAxis::computeTickDistance(double min, double max, double& distance) const
{
    const double range = std::fabs(max - min);
    if (range == 0) {
        distance = 0;
        return;
    }
    distance = plotAxisPowerOfTen(plotAxisDecimalExponent(range));
    if (!(distance > 0))
        return;
    while (3 * distance > range)
        distance *= 0.1;
}

int wxSinglePlotWidgetAxis::computeTicksLinearAll(double labelSpacing, double endPixel, double min,
                                                  double max, double& distance,
                                                  int& ticksPerLabel) const
{
    if (distance > 0) {
        const double range = max - min;
        ticksPerLabel = 2;
        if (10 * distance > range) {
            if (5 * distance > range) {
                distance *= 0.2;
                ticksPerLabel = 5;
            } else {
                distance *= 0.5;
                ticksPerLabel = 2;
            }
        }
        // Counts stay reals until they are known to be small.
        double fit = labelSpacing > 0 ? std::trunc((endPixel - originPixel) / labelSpacing) : 1;
        if (!(fit > 0))
            fit = 1;
        double ticks = std::trunc(range / distance);
        if (!(ticks >= 1))
            ticks = 1;
        while (ticksPerLabel * fit < ticks && ticksPerLabel < (1 << 29))
            ticksPerLabel *= 2;
    }
    if (ticksPerLabel == 0)
        ticksPerLabel = 1;
    return ticksPerLabel;
}

void wxSinglePlotWidgetAxis::computeFirstTick(double start, double distance, double& base,
                                              long long& index, long double& tick,
                                              int ticksPerLabel, bool& stalled) const
{
    if (ticksPerLabel <= 0)
        ticksPerLabel = 1;
    base = distance * (std::trunc(minValue / distance) - 5);
    // Quotients beyond the 64-bit range (or NaN) end the ticks as a stall does.
    const double quotient = std::trunc((start - base) / distance);
    if (!(std::fabs(quotient) < plotAxisIntegerLimit)) {
        stalled = true;
        tick = start;
        index = 0;
        return;
    }
    const long long k = static_cast<long long>(quotient);
    tick = static_cast<long double>(k) * distance + base;
    const long double shifted =
        tick >= 0 ? (tick + 0.01L * distance) / distance : (tick - 0.01L * distance) / distance;
    if (!(std::fabs(shifted) < plotAxisIntegerLimit)) {
        stalled = true;
        index = 0;
        return;
    }
    index = static_cast<long long>(shifted) % ticksPerLabel;
    while (start > tick) {
        const long double next = tick + distance;
        if (next == tick) {
            stalled = true;
            return;
        }
        tick = next;
        ++index;
    }
}

int wxSinglePlotWidgetAxis::computeTimeStampPrecision(double min, double max) const
{
    const double half = std::fabs(max - min) / 2;
    if (!(half > 60) || !std::isfinite(half))
        return 0;
    if (half <= 3600)
        return 1;
    if (half <= 86400)
        return 2;
    if (half <= 604800)
        return 3;
    if (half <= 2592000)
        return 4;
    if (half < 31536000)
        return 5;
    return 6 + plotAxisDecimalExponent(half / 31536000);
}

int wxSinglePlotWidgetAxis::computeTickDistanceTimeStamp(double min, double max, double& distance,
                                                         int& ticksPerLabel) const
{
    ticksPerLabel = 1;
    const int unit = computeTimeStampPrecision(min, max);
    if (unit == 0)
        return 0;
    const double range = std::fabs(max - min);
    double base = 0;
    int baseTicks = 1;
    switch (unit) {
    case 1:
        base = 60;
        baseTicks = 5;
        break;
    case 2:
        base = 3600;
        baseTicks = 6;
        break;
    case 3:
        base = 86400;
        baseTicks = 7;
        break;
    case 4:
        base = 604800;
        baseTicks = 4;
        break;
    case 5:
        base = 2592000;
        baseTicks = 6;
        break;
    default:
        base = 31536000 * plotAxisPowerOfTen(unit - 6);
        baseTicks = 5;
        break;
    }
    ticksPerLabel = baseTicks;
    distance = base;
    if (range > 10 * base) {
        if (range <= 30 * base) {
            distance = base;
        } else if (range <= 50 * base) {
            distance = 2 * base;
        } else if (range <= 200 * base) {
            distance = 5 * base;
        } else {
            for (double v = base;;) {
                v *= 10;
                if (range <= 30 * v) {
                    distance = v;
                    break;
                }
                if (range <= 50 * v) {
                    distance = 2 * v;
                    break;
                }
                if (range <= 200 * v) {
                    distance = 5 * v;
                    break;
                }
            }
        }
        if (distance != base)
            ticksPerLabel = static_cast<int>(std::trunc(distance / base));
    } else {
        if (unit <= 3) {
            distance = range >= 5 * base ? base / 2 : range < 3 * base ? base / 6 : base / 4;
        } else if (unit == 4) {
            distance = range < 5 * base ? 86400 : base;
        } else if (unit == 5) {
            distance = range < 5 * base ? 604800 : base;
        } else if (unit == 6) {
            distance = range < 5 * base ? 2592000 : base;
        } else if (range >= 10 * base) {
            distance = base;
        } else if (range >= 5 * base) {
            distance = base / 2;
        } else if (range >= 3 * base) {
            distance = base / 5;
        } else {
            for (double v = base;;) {
                v *= 0.1;
                if (10 * v <= range) {
                    distance = v;
                    break;
                }
                if (5 * v <= range) {
                    distance = v / 2;
                    break;
                }
                if (3 * v <= range) {
                    distance = v / 5;
                    break;
                }
            }
        }
        if (distance != base)
            ticksPerLabel = static_cast<int>(std::trunc(base / distance));
    }
    return unit;
}

// ---- precision --------------------------------------------------------------------------------------

int wxSinglePlotWidgetAxis::computeExponent(double value) const
{
    if (value == 0)
        return 1;
    return plotAxisDecimalExponent(std::fabs(value));
}

void wxSinglePlotWidgetAxis::computeRequiredPrecision(double a, double b, double distance,
                                                      int& labelPrecision) const
{
    const double m = std::max(std::fabs(a), std::fabs(b)) * std::fabs(labelScaleFactor);
    const int e = m == 0 ? 4 : plotAxisDecimalExponent(m) + 3;
    const double d = std::fabs(labelScaleFactor * distance);
    const int md = d == 0 ? 1 : plotAxisDecimalExponent(d);
    if (e >= 0 && e <= 6)
        labelPrecision = std::max(0, -md);
    else
        labelPrecision = std::max(0, e - md - 3);
}

void wxSinglePlotWidgetAxis::computeLabelPrecision(double a, double b, double distance,
                                                   int& labelPrecision) const
{
    computeRequiredPrecision(a, b, distance, labelPrecision);
    labelPrecision = std::min(labelPrecision, 10);
}

void wxSinglePlotWidgetAxis::computeLabelPrecision(gtkQvMemoryDrawContextInverted& dc, double min,
                                                   double max, double distance, int& labelPrecision,
                                                   int& width, int& height) const
{
    computeLabelPrecision(min, max, distance, labelPrecision);
    width = 1;
    height = 1;
    for (double v : {distance, min, max}) {
        int w = 0;
        int h = 0;
        getTextExtent(dc, labelPrecision, v, w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

void wxSinglePlotWidgetAxis::computeLabelPrecision(gtkQvMemoryDrawContextInverted& dc, double min,
                                                   double max, double distance, int& labelPrecision,
                                                   int maxWidth, int& width, int& height) const
{
    computeLabelPrecision(min, max, distance, labelPrecision);
    width = 0;
    height = 0;
    for (double v : {std::fabs(distance), std::fabs(min), std::fabs(max)}) {
        getTextExtent(dc, labelPrecision, v, width, height);
        while (width > maxWidth && labelPrecision > 2) {
            --labelPrecision;
            getTextExtent(dc, labelPrecision, v, width, height);
        }
    }
}

// ---- label texts ---------------------------------------------------------------------------------

std::string wxSinglePlotWidgetAxis::doubleToStr(int labelPrecision, double value,
                                                double& residual) const
{
    // 10^precision must fit the 64-bit integer below.
    labelPrecision = std::clamp(labelPrecision, 0, 10);
    if (value == 0) {
        residual = 0;
        return "0.0";
    }
    if (!std::isfinite(value)) {
        residual = HUGE_VAL;
        return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    }
    std::string text;
    if (value < 0)
        text = "-";
    const double magnitude = std::fabs(value);
    int exponent = plotAxisDecimalExponent(magnitude);
    const bool exponentForm = exponent < -3 || exponent > 3;
    const double mantissa = exponentForm ? plotAxisMantissa(magnitude, exponent) : magnitude;
    if (!exponentForm)
        exponent = 0;
    std::uint64_t s = 1;
    for (int k = 0; k < labelPrecision; ++k)
        s *= 10;
    const std::uint64_t g = static_cast<std::uint64_t>(std::llround(mantissa * double(s)));
    if (g == 0) {
        residual = magnitude;
        return "0.0";
    }
    if (exponentForm && g / s >= 10) {
        ++exponent;
        s *= 10;
    }
    text += std::to_string(g / s);
    text += '.';
    std::uint64_t r = g - (g / s) * s;
    std::uint64_t digitScale = s;
    for (int k = 0; k < labelPrecision && r != 0; ++k) {
        digitScale /= 10;
        const std::uint64_t digit = r / digitScale;
        r -= digit * digitScale;
        text += static_cast<char>('0' + digit);
    }
    if (exponentForm)
        text += "e" + std::to_string(exponent);
    const double shown = static_cast<double>(g) / static_cast<double>(s);
    residual = std::fabs(magnitude - (exponentForm ? shown * plotAxisPowerOfTen(exponent) : shown));
    if (!std::isfinite(residual))
        residual = std::fabs(plotAxisMantissa(magnitude, exponent) - shown);
    return text;
}

std::string wxSinglePlotWidgetAxis::doubleToStr(int labelPrecision, double value) const
{
    double residual = 0;
    return doubleToStr(labelPrecision, value, residual);
}

void wxSinglePlotWidgetAxis::getTextExtent(gtkQvMemoryDrawContextInverted& dc, int labelPrecision,
                                           const double& value, int& width, int& height) const
{
    dc.getDcTextExtent(doubleToStr(labelPrecision, value * labelScaleFactor), width, height);
}

double wxSinglePlotWidgetAxis::computeLabelTextWidth(double a, double b, double c,
                                                     int labelPrecision, double charWidth) const
{
    if (!(charWidth > 0))
        return 0;
    double width = charWidth;
    for (double v : {c, a, b})
        width = std::max(width, double(doubleToStr(labelPrecision, v * labelScaleFactor).size()) *
                                    charWidth);
    return width;
}

void wxSinglePlotWidgetAxis::computeTicksLabeTextExtent(gtkQvMemoryDrawContextInverted& dc,
                                                        int& width, int& height) const
{
    width = 0;
    height = 0;
    for (const cTickLabel& tick : tickLabels) {
        if (tick.text.empty())
            continue;
        int w = 0;
        int h = 0;
        dc.getDcTextExtent(tick.text, w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

void wxSinglePlotWidgetAxis::computeDeltaLabels(gtkQvMemoryDrawContextInverted& dc,
                                                int referenceIndex, double delta)
{
    int deltaPrecision = 0;
    int width = 0;
    int height = 0;
    computeLabelPrecision(dc, 0, double(tickLabels.size()) * delta, delta, deltaPrecision, width,
                          height);
    computeDeltaLabels(dc, deltaPrecision, referenceIndex, delta);
}

void wxSinglePlotWidgetAxis::computeDeltaLabels(gtkQvMemoryDrawContextInverted& /*dc*/,
                                                int deltaPrecision, int referenceIndex,
                                                double delta)
{
    for (std::size_t i = 0; i < tickLabels.size(); ++i) {
        if (static_cast<long long>(i) == referenceIndex || tickLabels[i].text.empty())
            continue;
        const double steps = double(static_cast<long long>(i) - referenceIndex);
        tickLabels[i].text = doubleToStr(deltaPrecision, steps * delta);
    }
}

void wxSinglePlotWidgetAxis::computeDeltaLabelsLog(gtkQvMemoryDrawContextInverted& /*dc*/,
                                                   int deltaPrecision)
{
    if (referenceLabelIndex < 0 || referenceLabelIndex >= static_cast<int>(tickLabels.size()))
        return;
    const double reference = tickLabels[referenceLabelIndex].value;
    for (std::size_t i = 0; i < tickLabels.size(); ++i) {
        if (static_cast<int>(i) == referenceLabelIndex || tickLabels[i].text.empty())
            continue;
        tickLabels[i].text =
            doubleToStr(deltaPrecision, labelScaleFactor * (tickLabels[i].value - reference));
    }
}

void wxSinglePlotWidgetAxis::removeDuplicatedLabels()
{
    cTickLabel* kept = nullptr;
    for (cTickLabel& tick : tickLabels) {
        if (tick.text.empty())
            continue;
        if (kept == nullptr || tick.text != kept->text) {
            kept = &tick;
            continue;
        }
        if (kept->residual > tick.residual) {
            kept->text.clear();
            kept = &tick;
        } else {
            tick.text.clear();
        }
    }
}

bool wxSinglePlotWidgetAxis::checkLabelsContainZero() const
{
    return std::any_of(tickLabels.begin(), tickLabels.end(),
                       [](const cTickLabel& tick) { return tick.value == 0; });
}
