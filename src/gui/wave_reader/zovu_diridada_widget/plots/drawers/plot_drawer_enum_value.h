// The drawers of enumeration curves: each state value is a row on the y axis, held as a
// horizontal line up to the next sample, with a vertical step at each change; the samples of
// one pixel column merge into one vertical run. State 255 is a gap. Dense (one state byte per
// x value) and sparse (records of a position and a state byte) forms.
#pragma once

#include <cstdint>
#include <cstring>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_logic.h"

template <typename X, typename U, typename S>
class wxPlotDrawerEnumValueBase
{
public:
    // The start sample becomes the held one.
    void prime(double x, S state);
    // The step from the held sample to (x, state).
    void drawStep(double x, S state);
    // Draws the run still open after the last sample.
    void flushRun();
    // Row of a state (one pixel below the plot for 0 on a logarithmic axis; clamped).
    int rowOf(S state) const
    {
        return plotDrawerLogic::levelRow(*yAxis, static_cast<double>(state));
    }
    // Column of an x limited to the visible range (the edge pixels outside it); x becomes
    // the limited value.
    int columnOf(double& x) const;

    gtkQvMemoryDrawContextInverted* dc = nullptr;
    const wxSinglePlotWidgetAxis* xAxis = nullptr;
    const wxSinglePlotWidgetAxis* yAxis = nullptr;
    double yVisibleMin = 0;
    double yVisibleMax = 0;
    wxPlotDrawerColBuffer* colBuffer = nullptr;
    int pixelX[2] = {0, 0};
    int pixelY[2] = {0, 0};
    double pointX[2] = {0, 0};
    S stateValue[2] = {0, 0};
    S gapValue = 255;
    bool columnOpen = false;
    int columnMinY = 0;
    int columnMaxY = 0;

protected:
    void line(int x0, int y0, int x1, int y1)
    {
        dc->dLine(x0, dc->invertedHeight - y0, x1, dc->invertedHeight - y1);
    }
    void widenRun(int row);
    void flushRunAt(int column);
};

// One state byte per x value: sample (x[i], value[i]).
template <typename X, typename U, typename S>
class wxPlotDrawerDenseEnumValue : public wxPlotDrawerEnumValueBase<X, U, S>
{
public:
    void drawLine(const X* x, const S* value) { this->drawStep(static_cast<double>(*x), *value); }

    plotDrawerLogic::cParameterizedLayout layout;
};

// Records of 9 bytes: a 64-bit position into x, then the state byte.
template <typename X, typename U, typename S>
class wxPlotDrawerSparseEnumValue : public wxPlotDrawerEnumValueBase<X, U, S>
{
public:
    void drawLine(const X* x, const S* record)
    {
        U position = 0;
        std::memcpy(&position, record, sizeof position);
        this->drawStep(static_cast<double>(x[position & 0xFFFFFFFFull]), record[8]);
    }

    plotDrawerLogic::cInterleavedLayout layout;
};

extern template class wxPlotDrawerEnumValueBase<double, unsigned long long, unsigned char>;
