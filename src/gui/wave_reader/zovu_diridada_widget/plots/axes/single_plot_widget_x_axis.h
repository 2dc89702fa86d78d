// wxSinglePlotWidgetXAxis: the horizontal axis of a plot window: linear, time-stamp and
// logarithmic tick layouts with labels thinned to 20 pixels apart, the axis line and label,
// scroll bar, tick marks, grids and the scroll-bar hit test.
#pragma once

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"

// Coordinates are those of the inverted plot context: x to the right, y upward from the
// bottom of the drawing area. The plot window calls computeAxesTicks on every repaint, then
// the grid drawers, then draw. GUI thread only.
class wxSinglePlotWidgetXAxis : public wxSinglePlotWidgetAxis
{
public:
    explicit wxSinglePlotWidgetXAxis(const wxZovuDiridadaConfiguration& settings);

    // Rebuilds the tick list up to end x: logarithmic, time-stamp or linear layout.
    void computeAxesTicks(gtkQvMemoryDrawContextInverted& dc, int end, int unused);
    // Linear ticks; no label reaches past limit.
    void computeAxesTicksLinear(gtkQvMemoryDrawContextInverted& dc, int end, int limit);
    // Ticks of time stamps shown as dates, spaced in calendar units.
    void computeAxesTicksLinearTimeStamp(gtkQvMemoryDrawContextInverted& dc, int end, int limit);
    // Decade and sub-decade ticks of a logarithmic axis.
    void computeAxesTicksLog(gtkQvMemoryDrawContextInverted& dc, int end, int limit);
    // Tick spacing for min..max: distance, label precision, ticks per label, label spacing
    // (in the width's place) and label height.
    void computeTicksLinear(gtkQvMemoryDrawContextInverted& dc, int end, double min, double max,
                            double& distance, int& labelPrecision, int& ticksPerLabel, int& spacing,
                            int& height);
    // Calendar spacing, else the linear one; returns the unit, or the linear ticks per label.
    int computeTicksLinearTimeStamp(gtkQvMemoryDrawContextInverted& dc, int end, double min,
                                    double max, double& distance, int& unit, int& ticksPerLabel,
                                    int& spacing, int& height);
    // Label placement: the reference label, then kinds 0, 1, 2 into the gaps, 20 pixels apart.
    void simplifyTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int left, int right);
    void simplifyTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int left, int right, int kind,
                               int first, int end);
    void drawTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int base, int top,
                           unsigned relativeColour);
    void draw(gtkQvMemoryDrawContextInverted& dc, int end, int unused, unsigned relativeColour,
              bool keepScrollBar);
    // Axis line and axis label (no arrow head); returns the label's left x.
    int drawArrow(gtkQvMemoryDrawContextInverted& dc, int end, int, int, int labelWidth);
    int drawArrow(gtkQvMemoryDrawContextInverted& dc, int end, int);
    void drawGridZero(gtkQvMemoryDrawContextInverted& dc, bool zeroOn, bool coarseOn, bool fineOn,
                      int shift, int leftX, int bottomY, int rightX, int topY) const;
    void drawGridCoarse(gtkQvMemoryDrawContextInverted& dc, bool zeroOn, bool coarseOn, bool fineOn,
                        int shift, int leftX, int bottomY, int rightX, int topY) const;
    void drawGridFine(gtkQvMemoryDrawContextInverted& dc, bool zeroOn, bool coarseOn, bool fineOn,
                      int shift, int leftX, int bottomY, int rightX, int topY) const;
    bool checkMouseIsOverScrollBar(int x, int y, int rightEnd, int) const;

private:
    // The tick spacing with the label width before it became the spacing.
    void computeTicksLinearImpl(gtkQvMemoryDrawContextInverted& dc, int end, double min, double max,
                                double& distance, int& labelPrecision, int& ticksPerLabel,
                                int& labelWidth, int& spacing, int& height);
    // Hour of the day of a time stamp in local time, through the shared time-stamp texts.
    static int localHourOfDay(double timeStamp);
};
