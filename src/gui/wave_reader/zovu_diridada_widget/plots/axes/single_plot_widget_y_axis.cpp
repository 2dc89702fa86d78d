// wxSinglePlotWidgetYAxis: linear ticks, drawing, grids and hit test.
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_y_axis.h"

#include <cmath>

namespace
{

bool yAxisPixelFits(double value)
{
    return std::fabs(value) < 1e9;
}

}  // namespace

wxSinglePlotWidgetYAxis::wxSinglePlotWidgetYAxis(const wxZovuDiridadaConfiguration& settings)
    : wxSinglePlotWidgetAxis(settings)
{
    resetLabel("y");
}

void wxSinglePlotWidgetYAxis::computeAxesTicks(gtkQvMemoryDrawContextInverted& dc, int, int top)
{
    tickLabels.clear();
    referenceLabelIndex = -1;
    if (!flagLogAxis)
        computeAxesTicksLinear(dc, top);
}

void wxSinglePlotWidgetYAxis::computeTicksLinear(gtkQvMemoryDrawContextInverted& dc, int end,
                                                 double min, double max, double& distance,
                                                 int& labelPrecision, int& ticksPerLabel,
                                                 int& spacing, int& height, int maxWidth)
{
    computeTickDistance(min, max, distance);
    int width = 0;
    computeLabelPrecision(dc, min, max, distance, labelPrecision, maxWidth, width, height);
    int textHeight = 0;
    dc.getDcTextHeight(textHeight);
    spacing = width > 2 * textHeight ? width + 2 * textHeight : 2 * width;
    computeTicksLinearAll(2.0 * height, end, min, max, distance, ticksPerLabel);
}

void wxSinglePlotWidgetYAxis::computeAxesTicksLinear(gtkQvMemoryDrawContextInverted& dc, int top)
{
    if (top <= originPixel)
        return;
    const double visMin = toDouble(originPixel);
    const double visMax = toDouble(top);
    double distance = 0;
    int ticksPerLabel = 1;
    int labelPrecision = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    if (cachedScale != scale) {
        int spacing = 0;
        computeTicksLinear(dc, top, visMin, visMax, distance, labelPrecision, ticksPerLabel,
                           spacing, labelHeight, maxLabelWidth);
        cachedScale = scale;
        cachedTickDistance = distance;
        cachedTicksPerLabel = ticksPerLabel;
    } else {
        distance = cachedTickDistance;
        ticksPerLabel = cachedTicksPerLabel;
        computeLabelPrecision(dc, visMin, visMax, distance, labelPrecision, maxLabelWidth,
                              labelWidth, labelHeight);
    }
    if (!(distance > 0))
        return;
    // Below an axis label at the top, tick labels keep their height and 7 pixels clear.
    const int reserve = label.empty() ? 0 : labelHeight + 7;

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
                if (zero)
                    tick.value = 0;
                if (px + reserve < top) {
                    tick.text = doubleToStr(labelPrecision, zero ? 0.0 : t * labelScaleFactor,
                                            tick.residual);
                    replaceByEnumStringValue(tick.text, tick.value);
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
                computeDeltaLabels(dc, labelPrecision, bestIndex, distance * labelScaleFactor);
                referenceLabelIndex = bestIndex;
            }
        }
    }
    if (fallback || tickLabels.empty())
        layoutRelativeFallback(dc, top, distance, labelPrecision, false, true);
    // Every label is centred on its tick.
    int width = 0;
    int height = 0;
    computeTicksLabeTextExtent(dc, width, height);
    for (cTickLabel& tick : tickLabels) {
        if (!tick.text.empty())
            tick.textPosition = static_cast<int>(std::trunc(tick.pixel + height / 2.0));
    }
}

// ---- drawing -------------------------------------------------------------------------------------

void wxSinglePlotWidgetYAxis::drawTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int base,
                                                int labelX, unsigned relativeColour,
                                                bool showRelative)
{
    const unsigned textColour = dc.dcTextColour;
    const int count = static_cast<int>(tickLabels.size());
    for (int i = 0; i < count; ++i) {
        const cTickLabel& tick = tickLabels[i];
        int length = 3;
        if (tick.textPosition >= 0) {
            length = 5;
            const bool absolute = referenceLabelIndex < 0 || i == referenceLabelIndex;
            if (!tick.text.empty() && (absolute || showRelative)) {
                dc.dcTextColour = absolute ? textColour : relativeColour;
                dc.dText(tick.text, labelX, dc.invertTextY(tick.textPosition));
                dc.dcTextColour = textColour;
            }
        }
        if (!yAxisPixelFits(tick.pixel))
            continue;
        const int y = static_cast<int>(std::trunc(tick.pixel));
        dc.dLine(base, dc.invertY(y), base - length, dc.invertY(y));
    }
}

void wxSinglePlotWidgetYAxis::draw(gtkQvMemoryDrawContextInverted& dc, int, int top,
                                   unsigned relativeColour, int axisLabelMinX, int tickLabelMinX,
                                   bool keepScrollBar, bool showRelative)
{
    if (!(scale > 0) || !yAxisPixelFits(originPixel))
        return;
    const bool needsBar = checkNeedsScrollBar(top, keepScrollBar);
    drawArrow(dc, 0, top, axisLabelMinX);
    const int cross = axisPosition;
    const int u = scrollBarThickness;
    int base = cross;
    if (needsBar) {
        int position = 0;
        int length = 0;
        getScrollBarSize(position, length, top);
        const int origin = static_cast<int>(std::trunc(originPixel));
        dc.dLine(cross - u, dc.invertY(origin), cross, dc.invertY(origin));
        dc.dLine(cross - u, dc.invertY(top), cross, dc.invertY(top));
        dc.dLine(cross - u, dc.invertY(origin), cross - u, dc.invertY(top));
        if (u >= 4) {
            for (int x = cross - 2; x >= cross - u + 2; --x)
                dc.dLine(x, dc.invertY(position), x, dc.invertY(position + length));
        }
        base = cross - u;
    }
    int width = 0;
    int height = 0;
    computeTicksLabeTextExtent(dc, width, height);
    int labelX = cross - width - u - 11;
    if (labelX <= tickLabelMinX)
        labelX = tickLabelMinX + 1;
    drawTickLabelsLog(dc, base, labelX, relativeColour, showRelative);
}

void wxSinglePlotWidgetYAxis::drawArrow(gtkQvMemoryDrawContextInverted& dc, int, int top, int minX)
{
    if (!(scale > 0) || !yAxisPixelFits(originPixel))
        return;
    const int cross = axisPosition;
    if (!label.empty()) {
        int width = 0;
        int height = 0;
        dc.getDcTextExtent(label, width, height);
        int x = cross - 4 - scrollBarThickness - width;
        if (x <= minX)
            x = minX + 1;
        dc.dText(label, x, dc.invertTextY(top - 5));
    }
    dc.dLine(cross, dc.invertY(static_cast<int>(std::trunc(originPixel))), cross, dc.invertY(top));
}

void wxSinglePlotWidgetYAxis::drawGridZero(gtkQvMemoryDrawContextInverted& dc, bool zeroOn,
                                           bool coarseOn, bool fineOn, int shift, int leftX,
                                           int bottomY, int rightX, int topY) const
{
    drawGridLines(dc, false, gridLevelsZero(zeroOn, coarseOn, fineOn), settings.getZeroLineColor(),
                  shift, leftX, bottomY, rightX, topY);
}

void wxSinglePlotWidgetYAxis::drawGridCoarse(gtkQvMemoryDrawContextInverted& dc, bool zeroOn,
                                             bool coarseOn, bool fineOn, int shift, int leftX,
                                             int bottomY, int rightX, int topY) const
{
    drawGridLines(dc, false, gridLevelsCoarse(zeroOn, coarseOn, fineOn),
                  settings.getCoarseGridColor(), shift, leftX, bottomY, rightX, topY);
}

void wxSinglePlotWidgetYAxis::drawGridFine(gtkQvMemoryDrawContextInverted& dc, bool zeroOn,
                                           bool coarseOn, bool fineOn, int shift, int leftX,
                                           int bottomY, int rightX, int topY) const
{
    drawGridLines(dc, false, gridLevelsFine(zeroOn, coarseOn, fineOn), settings.getFineGridColor(),
                  shift, leftX, bottomY, rightX, topY);
}

bool wxSinglePlotWidgetYAxis::checkMouseIsOverScrollBar(int x, int y, int, int topEnd) const
{
    return flagNeedsScrollBar && originPixel <= y && y <= topEnd &&
           axisPosition - scrollBarThickness <= x && x <= axisPosition;
}
