// wxSinglePlotWidgetYAxis: a vertical axis of a plot window (the first or the second y
// axis, both at the left of the plot area): linear ticks with labels centred on them, the
// axis line and label, scroll bar, tick marks, grids and the scroll-bar hit test. A
// logarithmic y axis gets no ticks.
#pragma once

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"

// Coordinates are those of the inverted plot context (y upward). GUI thread only.
class wxSinglePlotWidgetYAxis : public wxSinglePlotWidgetAxis
{
public:
    explicit wxSinglePlotWidgetYAxis(const wxZovuDiridadaConfiguration& settings);

    void computeAxesTicks(gtkQvMemoryDrawContextInverted& dc, int unused, int top);
    void computeAxesTicksLinear(gtkQvMemoryDrawContextInverted& dc, int top);
    void computeAxesTicksLog(gtkQvMemoryDrawContextInverted&, int) {}
    // Tick spacing for min..max with labels of at most maxWidth pixels (the label spacing is
    // twice the label height).
    void computeTicksLinear(gtkQvMemoryDrawContextInverted& dc, int end, double min, double max,
                            double& distance, int& labelPrecision, int& ticksPerLabel, int& spacing,
                            int& height, int maxWidth);
    void drawTickLabelsLog(gtkQvMemoryDrawContextInverted& dc, int base, int labelX,
                           unsigned relativeColour, bool showRelative);
    void draw(gtkQvMemoryDrawContextInverted& dc, int unused, int top, unsigned relativeColour,
              int axisLabelMinX, int tickLabelMinX, bool keepScrollBar, bool showRelative);
    void drawArrow(gtkQvMemoryDrawContextInverted& dc, int, int top, int minX);
    void drawGridZero(gtkQvMemoryDrawContextInverted& dc, bool zeroOn, bool coarseOn, bool fineOn,
                      int shift, int leftX, int bottomY, int rightX, int topY) const;
    void drawGridCoarse(gtkQvMemoryDrawContextInverted& dc, bool zeroOn, bool coarseOn, bool fineOn,
                        int shift, int leftX, int bottomY, int rightX, int topY) const;
    void drawGridFine(gtkQvMemoryDrawContextInverted& dc, bool zeroOn, bool coarseOn, bool fineOn,
                      int shift, int leftX, int bottomY, int rightX, int topY) const;
    bool checkMouseIsOverScrollBar(int x, int y, int, int topEnd) const;

    // Widest label that fits left of the axis; set by the plot window when it lays out.
    int maxLabelWidth = 0;
};
