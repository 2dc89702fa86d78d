// Single logic values drawn as levels: a segment at the level of each state up to the next
// change and a transition at each change, solid for plain 0 and 1, long dashes for every
// other state, then the marks of the style at the levels. Three storage layouts.
#include <algorithm>
#include <cmath>
#include <memory>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_logic.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_level_marks.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_logic_curve.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_logic_levels.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_start_search.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace logicValueDerived = qv3::derivedCurveFunction;

// ---- the drawer ------------------------------------------------------------------------------

template <typename X, typename U, typename S>
int wxPlotDrawerDigitalValueBase<X, U, S>::levelOf(char cls) const
{
    switch (plotDrawerLogic::levelKind(cls)) {
    case 0:
        return levelLow;
    case 1:
        return levelMiddle;
    case 2:
        return levelHigh;
    default:
        return lastLevel;
    }
}

template <typename X, typename U, typename S>
void wxPlotDrawerDigitalValueBase<X, U, S>::drawLineBuffered()
{
    const int heldLevel = levelOf(heldClass);
    dc->setDcPen(plotDrawerLogic::isDefinite(heldClass) ? solidPen : dashedPen);
    line(heldColumn, heldLevel, newColumn, heldLevel);
    const int newKind = plotDrawerLogic::levelKind(newClass);
    if (newKind < 0)
        return;  // an undefined stretch continues at the last level
    const int newLevel = levelOf(newClass);
    const int heldKind = plotDrawerLogic::levelKind(heldClass);
    if (heldKind >= 0 ? heldKind != newKind : heldLevel != newLevel) {
        dc->setDcPen(plotDrawerLogic::isDefinite(newClass) ? solidPen : dashedPen);
        line(newColumn, heldLevel, newColumn, newLevel);
    }
    lastLevel = newLevel;
}

namespace
{

template <typename tLayout, typename X, typename U, typename S>
void logicValueSkip(const tLayout& layout, const S* base, const X** x, const U** position,
                    const S** value, const S* end, double xMin, double xMax, unsigned xStride,
                    unsigned stride, bool viaPosition)
{
    if (stride == 0)
        return;
    const auto xOf = [&]() {
        const std::size_t k = static_cast<std::size_t>(*value - base) / stride;
        return layout.valid(k) ? layout.xAt(k) : xMin;
    };
    const auto step = [&]() {
        *value += stride;
        if (viaPosition)
            ++*position;
        else
            *x += xStride;
    };
    while (*value < end && xOf() < xMin)
        step();
    while (*value < end && xOf() > xMax)
        step();
}

}  // namespace

template <typename X, typename U, typename S>
void wxPlotDrawerDigitalValue<X, U, S>::skipInvisibleSymbols(const X** x, const U** position,
                                                             const S** value, const S* end,
                                                             double xMin, double xMax,
                                                             unsigned xStride,
                                                             unsigned stride) const
{
    logicValueSkip(layout, layout.vectors, x, position, value, end, xMin, xMax, xStride, stride,
                   true);
}

template <typename X, typename U, typename S>
void wxPlotDrawerDigitalValueParameterized<X, U, S>::skipInvisibleSymbols(
    const X** x, const U** position, const S** value, const S* end, double xMin, double xMax,
    unsigned xStride, unsigned stride) const
{
    logicValueSkip(layout, layout.vectors, x, position, value, end, xMin, xMax, xStride, stride,
                   false);
}

template class wxPlotDrawerDigitalValueBase<double, unsigned long long, char>;
template class wxPlotDrawerDigitalValue<double, unsigned long long, char>;
template class wxPlotDrawerDigitalValueParameterized<double, unsigned long long, char>;

// ---- driving functions -----------------------------------------------------------------------

namespace
{

// After sample k became the held one in column c: the following samples of column c that are
// plain 0/1 states (none beyond xHi) are drawn as the union of their transitions, one
// vertical line per direction (entered: the direction of the transition into sample k, 1 up,
// -1 down, 0 none of them); the last of them becomes the held sample. Returns its index (k
// when none was merged).
template <typename tDrawer, typename tColumnOf, typename tClassAt>
std::size_t logicValueMergeColumn(tDrawer& drawer, const plotLogicLevels::cLevels& levels,
                                  std::size_t k, std::size_t n, double xHi, int entered,
                                  const tColumnOf& columnOf, const tClassAt& classAt)
{
    if (!plotDrawerLogic::isDefinite(drawer.heldClass))
        return k;
    const auto& layout = drawer.layout;
    const int c = drawer.heldColumn;
    const auto inColumn = [&](std::size_t m) {
        const double x = layout.xAt(m);
        return x <= xHi && columnOf(x) == c;
    };
    if (!(drawer.heldX <= xHi))
        return k;
    bool up = false, down = false;
    const std::size_t j =
        plotLogicLevels::mergeColumn(levels, layout, k, n, drawer.bitIndex, 1, inColumn, up, down);
    if (j == k)
        return k;
    // The transition into sample k is drawn already.
    drawer.dc->setDcPen(drawer.solidPen);
    const int h = drawer.dc->invertedHeight;
    if (up && entered != 1)
        drawer.dc->dLine(c, h - drawer.levelLow, c, h - drawer.levelHigh);
    if (down && entered != -1)
        drawer.dc->dLine(c, h - drawer.levelHigh, c, h - drawer.levelLow);
    drawer.heldClass = classAt(j);
    drawer.heldX = layout.xAt(j);
    drawer.lastLevel = drawer.levelOf(drawer.heldClass);
    return j;
}

template <typename tDrawer>
void logicValueDraw(wxSinglePlotWidgetData& record, gtkQvMemoryDrawContextInverted& dc,
                    tDrawer& drawer, std::size_t n, logicValueDerived::value_monotony_type monotony,
                    plotLogicCurve::eScan scan, wxPlotDrawerColBuffer& buffer, unsigned bitIndex)
{
    using namespace plotDrawerLogic;
    if (record.xAxis == nullptr || record.realYAxis == nullptr)
        return;
    const wxCurveStyle& style = record.curveDescription.style;
    plotLogicCurve::cRange r;
    qvDrawContext::cQvPen pen;
    if (!plotLogicCurve::beginCurve(record, dc, drawer.layout, n, monotony, scan,
                                    plotLogicCurve::histogramStyle(style), r, pen))
        return;

    const wxSinglePlotWidgetAxis& xAxis = *record.xAxis;
    const wxSinglePlotWidgetAxis& yAxis = *record.realYAxis;
    plotLogicCurve::attachDrawer(drawer, dc, record, buffer);
    drawer.levelLow = levelRow(yAxis, 0.0);
    drawer.levelHigh = levelRow(yAxis, 1.0);
    drawer.levelMiddle = levelRow(yAxis, 0.5);
    drawer.lastLevel = drawer.levelLow;
    drawer.bitIndex = bitIndex;
    drawer.solidPen = plotLogicCurve::penOfStyle(pen, qvDrawContext::solid);
    drawer.dashedPen = plotLogicCurve::penOfStyle(pen, qvDrawContext::long_dashed);

    const auto classAt = [&](std::size_t k) {
        return qv3::cDerivedCurveFunction::simplifyDigitalValue(drawer.layout.bytes(k)[bitIndex]);
    };
    const auto columnOf = [&xAxis](double x) {
        return plotDrawer::clampPixel(xAxis.toPixel(limitX(xAxis, x)));
    };
    if (style.checkDrawRealLine() && !r.symbolsOnly) {
        std::size_t k = r.start;
        while (k < n && !drawer.layout.valid(k))
            ++k;
        if (k < n) {
            drawer.heldX = drawer.layout.xAt(k);
            drawer.heldColumn = columnOf(drawer.heldX);
            drawer.heldClass = classAt(k);
            if (levelKind(drawer.heldClass) >= 0)
                drawer.lastLevel = drawer.levelOf(drawer.heldClass);
            // Levels let an increasing curve draw columns of plain 0/1 changes at once.
            const plotLogicLevels::cLevels* levels = nullptr;
            if (r.increasing && n >= 2 * plotLogicLevels::blockSize) {
                if (!record.logicLevels)
                    record.logicLevels = std::make_shared<plotLogicLevels::cLevels>();
                levels =
                    &plotLogicLevels::levelsOf(*record.logicLevels,
                                               plotLogicLevels::keyOf(drawer.layout, n, bitIndex, 1,
                                                                      record.valuesGenerationKey()),
                                               drawer.layout, n);
            }
            for (++k; k < n && drawer.heldX <= r.xHi; ++k) {
                if (!drawer.layout.valid(k))
                    continue;
                const double x = drawer.layout.xAt(k);
                drawer.newX = limitX(xAxis, x);
                drawer.newColumn = columnOf(x);
                drawer.newClass = classAt(k);
                const int entered = drawer.heldClass == classLow && drawer.newClass == classHigh ? 1
                                    : drawer.heldClass == classHigh && drawer.newClass == classLow
                                        ? -1
                                        : 0;
                drawer.drawLineBuffered();
                drawer.heldColumn = drawer.newColumn;
                drawer.heldClass = drawer.newClass;
                drawer.heldX = x;
                if (levels != nullptr)
                    k = logicValueMergeColumn(drawer, *levels, k, n, r.xHi, entered, columnOf,
                                              classAt);
            }
        }
    }

    // Marks: skip the samples left of the range (and, when the first one reached lies right
    // of it, those right of it), then one per sample up to the first right of xHi.
    const double xMin = r.xStart, xMax = r.xHi;
    std::size_t first = r.start;
    const auto xAtOrBelow = [&](std::size_t k) {
        return drawer.layout.valid(k) ? drawer.layout.xAt(k) : xMin;
    };
    while (first < n && xAtOrBelow(first) < xMin)
        ++first;
    while (first < n && xAtOrBelow(first) > xMax)
        ++first;
    plotLevelMarks::drawMarks(dc, buffer, xAxis, yAxis, style.realLineStyle, style.realSymbol,
                              record.getCurrentRealSolidPen(), record.getSymbolSize(),
                              [&](auto&& visit) {
                                  for (std::size_t k = first; k < n; ++k) {
                                      if (!drawer.layout.valid(k))
                                          continue;
                                      const double x = drawer.layout.xAt(k);
                                      if (x > xMax)
                                          break;
                                      const char c = classAt(k);
                                      const int row = levelKind(c) == 2   ? drawer.levelHigh
                                                      : levelKind(c) == 1 ? drawer.levelMiddle
                                                                          : drawer.levelLow;
                                      visit(plotDrawer::clampPixel(xAxis.toPixel(x)), row);
                                  }
                              });
}

}  // namespace

std::uint64_t wxSinglePlotWidgetData::valuesGenerationKey() const
{
    const qv3::cPostProcessCurveDescription& reference = curveDescription.reference;
    const qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
    if (curve == nullptr)
        return 0;
    std::uint64_t key = curve->getValuesGeneration();
    const auto mix = [&key](std::uint64_t generation) {
        key = (key ^ generation) * 1099511628211ull + 0x9E3779B97F4A7C15ull;
    };
    if (curve->mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values &&
        reference.section != nullptr &&
        curve->mDerivationSource < reference.section->mVariables.size())
        mix(reference.section->mVariables[curve->mDerivationSource].getValuesGeneration());
    if (const qv3::cCurvePlotSweepVariable* sweep = curveDescription.xAxisSweepVariableOrNull())
        mix(sweep->getValuesGeneration());
    return key;
}

template <typename X, typename U>
void wxSinglePlotWidgetData::drawLogicValue(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                            const U* positions, const char* states,
                                            logicValueDerived::value_monotony_type monotony,
                                            unsigned first, unsigned count,
                                            wxPlotDrawerColBuffer& buffer, unsigned stride,
                                            unsigned bitIndex, std::uint64_t xCount)
{
    (void)first;
    if (x == nullptr || positions == nullptr || states == nullptr || bitIndex >= stride)
        return;
    wxPlotDrawerDigitalValue<double, unsigned long long, char> drawer;
    drawer.layout = {x, positions, states, stride, xCount};
    logicValueDraw(*this, dc, drawer, count, monotony, plotLogicCurve::eScan::sparse, buffer,
                   bitIndex);
}

template <typename X>
void wxSinglePlotWidgetData::drawLogicValueInterleaved(
    gtkQvMemoryDrawContextInverted& dc, const X* x, const char* records,
    logicValueDerived::value_monotony_type monotony, unsigned first, unsigned count,
    wxPlotDrawerColBuffer& buffer, unsigned width, unsigned bitIndex, std::uint64_t xCount)
{
    (void)first;
    if (x == nullptr || records == nullptr || bitIndex >= width)
        return;
    wxPlotDrawerDigitalValueInterleaved<double, unsigned long long, char> drawer;
    drawer.layout = {x, records, std::size_t(width) + 8, xCount};
    logicValueDraw(*this, dc, drawer, count, monotony, plotLogicCurve::eScan::interleaved, buffer,
                   bitIndex);
}

template <typename X>
void wxSinglePlotWidgetData::drawParameterizedLogicValue(
    gtkQvMemoryDrawContextInverted& dc, const X* x, const char* states,
    logicValueDerived::value_monotony_type monotony, unsigned first, unsigned count,
    wxPlotDrawerColBuffer& buffer, unsigned stride, unsigned bitIndex)
{
    if (x == nullptr || states == nullptr || bitIndex >= stride || first >= count)
        return;
    wxPlotDrawerDigitalValueParameterized<double, unsigned long long, char> drawer;
    drawer.layout = {x + first, states + std::size_t(first) * stride, stride};
    logicValueDraw(*this, dc, drawer, count - first, monotony, plotLogicCurve::eScan::parameterized,
                   buffer, bitIndex);
}

template <typename X, typename T>
void wxSinglePlotWidgetData::skipFirstSparseEntriesInterleavedMonotoneIncreasing(
    const X* x, const T** cursor, unsigned count, double xLo, double minX, double maxX,
    unsigned recordSize, std::uint64_t xCount)
{
    if (x == nullptr || cursor == nullptr || *cursor == nullptr || recordSize < 8)
        return;
    const plotDrawerLogic::cInterleavedLayout layout{x, reinterpret_cast<const char*>(*cursor),
                                                     recordSize, xCount};
    const std::size_t start =
        plotStartSearch::increasingStartBy(count, xLo, minX, maxX, [&layout](std::size_t k) {
            return plotDrawerLogic::searchX(layout, k);
        });
    *cursor += start * recordSize / sizeof(T);
}

template void wxSinglePlotWidgetData::drawLogicValue<double, unsigned long long>(
    gtkQvMemoryDrawContextInverted&, const double*, const unsigned long long*, const char*,
    logicValueDerived::value_monotony_type, unsigned, unsigned, wxPlotDrawerColBuffer&, unsigned,
    unsigned, std::uint64_t);
template void wxSinglePlotWidgetData::drawLogicValueInterleaved<double>(
    gtkQvMemoryDrawContextInverted&, const double*, const char*,
    logicValueDerived::value_monotony_type, unsigned, unsigned, wxPlotDrawerColBuffer&, unsigned,
    unsigned, std::uint64_t);
template void wxSinglePlotWidgetData::drawParameterizedLogicValue<double>(
    gtkQvMemoryDrawContextInverted&, const double*, const char*,
    logicValueDerived::value_monotony_type, unsigned, unsigned, wxPlotDrawerColBuffer&, unsigned,
    unsigned);
template void
wxSinglePlotWidgetData::skipFirstSparseEntriesInterleavedMonotoneIncreasing<double, char>(
    const double*, const char**, unsigned, double, double, double, unsigned, std::uint64_t);
template void
wxSinglePlotWidgetData::skipFirstSparseEntriesInterleavedMonotoneIncreasing<double, unsigned char>(
    const double*, const unsigned char**, unsigned, double, double, double, unsigned,
    std::uint64_t);
