// wxSinglePlotWidgetXAxis: linear ticks, label placement, drawing, grids and hit test.
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"

#include <cmath>

namespace
{

// Pixels between two shown x labels.
constexpr int xAxisLabelGap = 20;

bool xAxisPixelFits(double value)
{
    return std::fabs(value) < 1e9;
}

}  // namespace

wxSinglePlotWidgetXAxis::wxSinglePlotWidgetXAxis(const wxZovuDiridadaConfiguration& settings)
    : wxSinglePlotWidgetAxis(settings)
{
    resetLabel("x");
}

void wxSinglePlotWidgetXAxis::computeAxesTicks(gtkQvMemoryDrawContextInverted& dc, int end, int)
{
    int width = 0;
    int height = 0;
    const std::string text = composeAxisLabelText();
    if (!text.empty())
        dc.getDcTextExtent(text, width, height);
    tickLabels.clear();
    referenceLabelIndex = -1;
    flagLastTimeLabelValid = false;
    // No tick label reaches into the 20 pixels before the axis label at the right end.
    const int limit = end - width - xAxisLabelGap;
    if (flagLogAxis)
        computeAxesTicksLog(dc, end, limit);
    else if (checkIsTimeStampConvertedToDate())
        computeAxesTicksLinearTimeStamp(dc, end, limit);
    else
        computeAxesTicksLinear(dc, end, limit);
}

void wxSinglePlotWidgetXAxis::computeTicksLinearImpl(gtkQvMemoryDrawContextInverted& dc, int end,
                                                     double min, double max, double& distance,
                                                     int& labelPrecision, int& ticksPerLabel,
                                                     int& labelWidth, int& spacing, int& height)
{
    computeTickDistance(min, max, distance);
    computeLabelPrecision(dc, min, max, distance, labelPrecision, labelWidth, height);
    int textHeight = 0;
    dc.getDcTextHeight(textHeight);
    spacing = labelWidth > 2 * textHeight ? labelWidth + 2 * textHeight : 2 * labelWidth;
    computeTicksLinearAll(spacing, end, min, max, distance, ticksPerLabel);
}

void wxSinglePlotWidgetXAxis::computeTicksLinear(gtkQvMemoryDrawContextInverted& dc, int end,
                                                 double min, double max, double& distance,
                                                 int& labelPrecision, int& ticksPerLabel,
                                                 int& spacing, int& height)
{
    int labelWidth = 0;
    computeTicksLinearImpl(dc, end, min, max, distance, labelPrecision, ticksPerLabel, labelWidth,
                           spacing, height);
}

void wxSinglePlotWidgetXAxis::computeAxesTicksLinear(gtkQvMemoryDrawContextInverted& dc, int end,
                                                     int limit)
{
    if (end <= originPixel)
        return;
    const double visMin = toDouble(originPixel);
    const double visMax = toDouble(end);
    double distance = 0;
    int ticksPerLabel = 1;
    int labelPrecision = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    if (cachedScale != scale) {
        int spacing = 0;
        computeTicksLinearImpl(dc, end, visMin, visMax, distance, labelPrecision, ticksPerLabel,
                               labelWidth, spacing, labelHeight);
        cachedScale = scale;
        cachedTickDistance = distance;
        cachedTicksPerLabel = ticksPerLabel;
    } else {
        // Scrolling keeps the scale: the labels keep their step.
        distance = cachedTickDistance;
        ticksPerLabel = cachedTicksPerLabel;
        computeLabelPrecision(dc, visMin, visMax, distance, labelPrecision, labelWidth,
                              labelHeight);
    }
    if (!(distance > 0))
        return;

    double base = 0;
    long long index = 0;
    long double first = 0;
    bool stalled = false;
    computeFirstTick(visMin, distance, base, index, first, ticksPerLabel, stalled);
    bool fallback = stalled;
    if (!stalled) {
        double t = static_cast<double>(first);
        int previousPixel = -100000;
        double bestResidual = 1e300;
        int bestIndex = -1;
        bool duplicate = false;
        std::string previousText;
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
                const bool zero = std::fabs(t) < 0.01 * distance;
                tick.kind =
                    zero ? singlePlotWidgetAxis::tick_zero : singlePlotWidgetAxis::tick_labelled;
                if (labelWidth / 2 + px < limit) {
                    tick.text = doubleToStr(labelPrecision, zero ? 0.0 : t * labelScaleFactor,
                                            tick.residual);
                    if (zero)
                        tick.residual -= 1000;
                    if (tick.residual < bestResidual) {
                        bestResidual = tick.residual;
                        bestIndex = static_cast<int>(tickLabels.size());
                    }
                    if (tick.text == previousText)
                        duplicate = true;
                    previousText = tick.text;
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
        if (!fallback && !tickLabels.empty() && bestIndex >= 0 && duplicate) {
            if (checkLabelsContainZero()) {
                removeDuplicatedLabels();
            } else {
                referenceLabelIndex = bestIndex;
                computeDeltaLabels(dc, bestIndex, distance * labelScaleFactor);
            }
        }
    }
    if (fallback || tickLabels.empty())
        layoutRelativeFallback(dc, end, distance, labelPrecision, false, false);
    simplifyTickLabelsLog(dc, 0, limit);
}

// ---- label placement -----------------------------------------------------------------------------

void wxSinglePlotWidgetXAxis::simplifyTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int left,
                                                    int right)
{
    const int count = static_cast<int>(tickLabels.size());
    const int reference = referenceLabelIndex;
    if (reference >= 0 && reference < count) {
        cTickLabel& tick = tickLabels[reference];
        const int x = static_cast<int>(std::trunc(tick.pixel));
        int width = 0;
        int height = 0;
        if (!tick.text.empty())
            dc.getDcTextExtent(tick.text, width, height);
        tick.textPosition = x - width / 2;
        simplifyTickLabelsLog(dc, left, x - width / 2, 0, 0, reference);
        simplifyTickLabelsLog(dc, x + width / 2, right, 0, reference + 1, count);
    } else {
        simplifyTickLabelsLog(dc, left, right, 0, 0, count);
    }
}

void wxSinglePlotWidgetXAxis::simplifyTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int left,
                                                    int right, int kind, int first, int end)
{
    if (kind > singlePlotWidgetAxis::tick_fine || first >= end)
        return;
    int pending = first;
    for (int i = first; i < end; ++i) {
        cTickLabel& tick = tickLabels[i];
        if (tick.kind != kind)
            continue;
        const int x = static_cast<int>(std::trunc(tick.pixel));
        int width = 0;
        int height = 0;
        if (!tick.text.empty())
            dc.getDcTextExtent(tick.text, width, height);
        const int textLeft = x - width / 2;
        const int textRight = x + width / 2;
        if (pending < i)
            simplifyTickLabelsLog(dc, left, textLeft, kind + 1, pending, i);
        if ((textLeft - xAxisLabelGap > left && textRight + xAxisLabelGap < right) ||
            i == referenceLabelIndex) {
            tick.textPosition = textLeft;
            left = textRight;
        }
        pending = i + 1;
    }
    if (pending < end)
        simplifyTickLabelsLog(dc, left, right, kind + 1, pending, end);
}

// ---- drawing -------------------------------------------------------------------------------------

void wxSinglePlotWidgetXAxis::drawTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int base,
                                                int top, unsigned relativeColour)
{
    const unsigned textColour = dc.dcTextColour;
    const int count = static_cast<int>(tickLabels.size());
    for (int i = 0; i < count; ++i) {
        const cTickLabel& tick = tickLabels[i];
        int length = 3;
        if (tick.textPosition >= 0) {
            length = 5;
            const bool relative = referenceLabelIndex >= 0 && i != referenceLabelIndex;
            dc.dcTextColour = relative ? relativeColour : textColour;
            if (!tick.text.empty())
                dc.dText(tick.text, tick.textPosition, dc.invertTextY(top));
            dc.dcTextColour = textColour;
        }
        if (!xAxisPixelFits(tick.pixel))
            continue;
        const int x = static_cast<int>(std::trunc(tick.pixel));
        dc.dLine(x, dc.invertY(base), x, dc.invertY(base - length));
    }
}

void wxSinglePlotWidgetXAxis::draw(gtkQvMemoryDrawContextInverted& dc, int end, int,
                                   unsigned relativeColour, bool keepScrollBar)
{
    if (!(scale > 0) || !xAxisPixelFits(originPixel))
        return;
    const bool needsBar = checkNeedsScrollBar(end, keepScrollBar);
    const std::string text = composeAxisLabelText();
    int width = 0;
    int height = 0;
    if (!text.empty())
        dc.getDcTextExtent(text, width, height);
    drawArrow(dc, end, 0, 0, width);
    const int cross = axisPosition;
    const int u = scrollBarThickness;
    int base = cross;
    int top = cross - 5;
    if (needsBar) {
        int position = 0;
        int length = 0;
        getScrollBarSize(position, length, end);
        const int origin = static_cast<int>(std::trunc(originPixel));
        dc.dLine(origin, dc.invertY(cross), origin, dc.invertY(cross - u));
        dc.dLine(end - 1, dc.invertY(cross), end - 1, dc.invertY(cross - u));
        dc.dLine(origin, dc.invertY(cross - u), end, dc.invertY(cross - u));
        if (u >= 4) {
            for (int y = cross - 2; y >= cross - u + 2; --y)
                dc.dLine(position, dc.invertY(y), position + length, dc.invertY(y));
        }
        base = cross - u;
        top = cross - 5 - u;
    }
    drawTickLabelsLog(dc, base, top, relativeColour);
}

int wxSinglePlotWidgetXAxis::drawArrow(gtkQvMemoryDrawContextInverted& dc, int end, int, int,
                                       int labelWidth)
{
    if (!(scale > 0) || !xAxisPixelFits(originPixel))
        return end;
    const int cross = axisPosition;
    const int u = scrollBarThickness;
    dc.dLine(static_cast<int>(std::trunc(originPixel)), dc.invertY(cross), end, dc.invertY(cross));
    int top = cross - u / 2;
    if (flagNeedsScrollBar)
        top -= u / 2;
    const int x = end - (labelWidth + xAxisLabelGap);
    const std::string text = composeAxisLabelText();
    if (!text.empty())
        dc.dText(text, x, dc.invertTextY(top));
    return x;
}

int wxSinglePlotWidgetXAxis::drawArrow(gtkQvMemoryDrawContextInverted& dc, int end, int)
{
    int width = 0;
    int height = 0;
    const std::string text = composeAxisLabelText();
    if (!text.empty())
        dc.getDcTextExtent(text, width, height);
    return drawArrow(dc, end, 0, 0, width);
}

void wxSinglePlotWidgetXAxis::drawGridZero(gtkQvMemoryDrawContextInverted& dc, bool zeroOn,
                                           bool coarseOn, bool fineOn, int shift, int leftX,
                                           int bottomY, int rightX, int topY) const
{
    drawGridLines(dc, true, gridLevelsZero(zeroOn, coarseOn, fineOn), settings.getZeroLineColor(),
                  shift, leftX, bottomY, rightX, topY);
}

void wxSinglePlotWidgetXAxis::drawGridCoarse(gtkQvMemoryDrawContextInverted& dc, bool zeroOn,
                                             bool coarseOn, bool fineOn, int shift, int leftX,
                                             int bottomY, int rightX, int topY) const
{
    drawGridLines(dc, true, gridLevelsCoarse(zeroOn, coarseOn, fineOn),
                  settings.getCoarseGridColor(), shift, leftX, bottomY, rightX, topY);
}

void wxSinglePlotWidgetXAxis::drawGridFine(gtkQvMemoryDrawContextInverted& dc, bool zeroOn,
                                           bool coarseOn, bool fineOn, int shift, int leftX,
                                           int bottomY, int rightX, int topY) const
{
    drawGridLines(dc, true, gridLevelsFine(zeroOn, coarseOn, fineOn), settings.getFineGridColor(),
                  shift, leftX, bottomY, rightX, topY);
}

bool wxSinglePlotWidgetXAxis::checkMouseIsOverScrollBar(int x, int y, int rightEnd, int) const
{
    return flagNeedsScrollBar && originPixel <= x && x <= rightEnd &&
           axisPosition - scrollBarThickness <= y && y <= axisPosition;
}
