#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_legend.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/plot_coordinates.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace legendTypes = singlePlotWidgetLegend;

namespace
{

// The close button's glyph.
constexpr unsigned legendCloseGlyph = 72;

bool legendIsShownType(unsigned type)
{
    return type == legendTypes::legend_in_plot_window || type == legendTypes::legend_on_the_left ||
           type == legendTypes::legend_on_the_right ||
           type == legendTypes::legend_automatically_shown;
}

bool legendIsDocked(unsigned type)
{
    return type == legendTypes::legend_on_the_left || type == legendTypes::legend_on_the_right;
}

}  // namespace

wxSinglePlotWidgetLegend::wxSinglePlotWidgetLegend(gtkQvWidget* parent,
                                                   wxZovuDiridadaConfiguration& configuration,
                                                   std::vector<wxSinglePlotWidgetData>& curves)
    : parentWidget(parent), curves(&curves),
      configuration(&configuration), selectionBrush{0xFFFFFF, qvDrawContext::brush_solid}
{
    scrollBarThickness = static_cast<int>(6 * screenScale());
}

double wxSinglePlotWidgetLegend::screenScale() const
{
    return configuration->screenScaleFactor;
}

int wxSinglePlotWidgetLegend::decorationSize() const
{
    if (parentWidget == nullptr)
        return 12;
    return static_cast<int>(12 * parentWidget->getApplicationRoot().getScreenScaleFactor());
}

bool wxSinglePlotWidgetLegend::checkIsFloating() const
{
    return !legendIsDocked(legendType);
}

// ---- layout ----------------------------------------------------------------------------------

std::string wxSinglePlotWidgetLegend::getEntryName(const wxSinglePlotWidgetData& curve,
                                                   bool imag) const
{
    return curve.getCurveNameWithShortSectionName(
        imag, sectionNameFlags, curve.checkShowParameterValues(), sweepFlagsBySection);
}

void wxSinglePlotWidgetLegend::updateForData(std::vector<wxSinglePlotWidgetData>& data,
                                             int& maxWidth, int& maxHeight, unsigned& counter)
{
    const auto measure = [this](const std::string& name, int& w, int& h) {
        w = h = 0;
        if (parentWidget != nullptr)
            parentWidget->getWidgetTextExtent(name, w, h);
    };
    for (counter = 0; counter < data.size(); ++counter) {
        const wxSinglePlotWidgetData& curve = data[counter];
        int w = 0, h = 0;
        if (curve.checkCurveIsComplex()) {
            int wi = 0, hi = 0;
            measure(getEntryName(curve, false), w, h);
            measure(getEntryName(curve, true), wi, hi);
            w = std::max(w, wi);
            if (curve.checkRealIsShown()) {
                entryCurveIndex.push_back(counter);
                entryImagPart.push_back(false);
            }
            if (curve.checkImagIsShown()) {
                entryCurveIndex.push_back(counter);
                entryImagPart.push_back(true);
            }
        } else if (curve.checkRealIsShown()) {
            measure(getEntryName(curve, false), w, h);
            entryCurveIndex.push_back(counter);
            entryImagPart.push_back(false);
        }
        maxWidth = std::max(maxWidth, w);
        maxHeight = std::max(maxHeight, h);
    }
}

void wxSinglePlotWidgetLegend::update(int maxX, int maxY)
{
    if (maxX <= 0 || maxY <= 0)
        return;
    const int titleHeight = decorationSize();
    entryCurveIndex.clear();
    entryImagPart.clear();
    numberOfEntries = visibleEntries = 0;
    if (parentWidget != nullptr)
        parentWidget->setWidgetFont(qv3::cQvString(configuration->legendFont));
    int maxWidth = 0, maxHeight = 0;
    unsigned counter = 0;
    updateForData(*curves, maxWidth, maxHeight, counter);

    const int previousBody = bodyHeight;
    numberOfEntries = visibleEntries = static_cast<unsigned>(entryCurveIndex.size());
    entryHeight = maxHeight + scrollBarThickness;
    numberOfColumns = 1;
    contentWidth = static_cast<int>(maxWidth + scrollBarThickness + 45 * screenScale());
    flagHorizontalScrollBar = false;
    if (legendIsDocked(legendType)) {
        flagHorizontalScrollBar = width < contentWidth;
        const int space = flagHorizontalScrollBar ? bodyHeight - scrollBarThickness : bodyHeight;
        const int fit = entryHeight > 0 ? std::max(0, space) / entryHeight : 0;
        visibleEntries = std::min(numberOfEntries, static_cast<unsigned>(fit));
    } else {
        bodyHeight = static_cast<int>(numberOfEntries) * entryHeight;
        if (bodyHeight > maxY * 0.5 && entryHeight > 0) {
            visibleEntries = static_cast<unsigned>(maxY * 0.5 / entryHeight);
            bodyHeight = entryHeight * static_cast<int>(visibleEntries);
        }
        width = contentWidth * numberOfColumns;
        if (visibleEntries != numberOfEntries)
            width += scrollBarThickness + 1;
        width = std::min(width, maxX / 3);
        flagHorizontalScrollBar = width < contentWidth;
    }
    numberOfRows = static_cast<int>((visibleEntries + numberOfColumns - 1) / numberOfColumns);
    if (!legendIsDocked(legendType)) {
        bodyHeight = numberOfRows * entryHeight;
        if (flagHorizontalScrollBar)
            bodyHeight += scrollBarThickness;
        totalHeight = titleHeight + bodyHeight;
    }
    firstVisibleEntry = std::min(firstVisibleEntry, numberOfEntries - visibleEntries);
    horizontalOffset =
        flagHorizontalScrollBar ? std::max(0, std::min(horizontalOffset, contentWidth - width)) : 0;
    if (bodyHeight < previousBody && (legendType == legendTypes::legend_automatically_hidden ||
                                      legendType == legendTypes::legend_in_plot_window ||
                                      legendType == legendTypes::legend_automatically_shown))
        y += previousBody - bodyHeight;
    if (legendType == legendTypes::legend_automatically_hidden ||
        legendType == legendTypes::legend_automatically_shown) {
        x = maxX - width;
        y = maxY - totalHeight;
    } else if (!legendIsDocked(legendType)) {
        if (x + width > maxX || y + totalHeight > maxY)
            setPositionImpl(x, y, maxX, maxY);
    }
}

bool wxSinglePlotWidgetLegend::setFixedPosition(int newX, int newY, int newWidth, int height)
{
    if (!legendIsDocked(legendType))
        return false;
    const bool changed = newX != x || newY != y || newWidth != width || height != bodyHeight ||
                         height != totalHeight || numberOfColumns != 1;
    x = newX;
    y = newY;
    width = newWidth;
    bodyHeight = totalHeight = height;
    numberOfColumns = 1;
    return changed;
}

void wxSinglePlotWidgetLegend::setPosition(int right, int top)
{
    if (legendType != legendTypes::legend_none && legendType != legendTypes::legend_in_plot_window)
        return;
    x = right - width;
    y = top - totalHeight;
    rightGap = topGap = 0;
}

void wxSinglePlotWidgetLegend::setPositionImpl(int px, int py, int maxX, int maxY)
{
    x = std::max(px, 0);
    if (x + width > maxX)
        x = maxX - width;
    y = std::max(py, 0);
    if (y + totalHeight > maxY)
        y = maxY - totalHeight;
    rightGap = maxX - x - width;
    topGap = maxY - y - totalHeight;
}

bool wxSinglePlotWidgetLegend::moveLegend(int px, int py, int maxX, int maxY)
{
    if (legendType == legendTypes::legend_automatically_hidden || legendIsDocked(legendType) ||
        legendType == legendTypes::legend_automatically_shown)
        return false;
    const int oldX = x, oldY = y;
    setPositionImpl(px - grabX, py - grabY, maxX, maxY);
    return x != oldX || y != oldY;
}

void wxSinglePlotWidgetLegend::rePositionLegend(int maxX, int maxY)
{
    if (legendType == legendTypes::legend_automatically_hidden || legendIsDocked(legendType) ||
        legendType == legendTypes::legend_automatically_shown)
        return;
    x = std::min(std::max(0, maxX - rightGap - width), maxX - width);
    y = std::min(std::max(0, maxY - topGap - totalHeight), maxY - totalHeight);
    rightGap = maxX - x - width;
    topGap = maxY - y - totalHeight;
}

bool wxSinglePlotWidgetLegend::showLegendIfPossible(bool show, int maxX, int maxY)
{
    if (numberOfEntries == 0 || legendIsDocked(legendType))
        return false;
    const unsigned before = legendType;
    if (!show) {
        if (legendType == legendTypes::legend_in_plot_window)
            legendType = legendTypes::legend_none;
        else if (legendType == legendTypes::legend_automatically_shown)
            legendType = legendTypes::legend_automatically_hidden;
        return true;
    }
    if (legendType == legendTypes::legend_none)
        legendType = legendTypes::legend_in_plot_window;
    else if (legendType == legendTypes::legend_automatically_hidden)
        legendType = legendTypes::legend_automatically_shown;
    if (legendType != before) {
        update(maxX, maxY);
        if (legendType == legendTypes::legend_in_plot_window)
            setPosition(maxX, maxY);
    }
    return true;
}

bool wxSinglePlotWidgetLegend::checkIfLegendIsShown() const
{
    return legendIsShownType(legendType);
}

bool wxSinglePlotWidgetLegend::checkIfLegendCanBeToggled() const
{
    return numberOfEntries != 0 && (legendType == legendTypes::legend_none ||
                                    legendType == legendTypes::legend_automatically_hidden ||
                                    legendType == legendTypes::legend_in_plot_window ||
                                    legendType == legendTypes::legend_automatically_shown);
}

bool wxSinglePlotWidgetLegend::checkIfVerticalScrollBarIsUsed() const
{
    return visibleEntries != numberOfEntries;
}

void wxSinglePlotWidgetLegend::getX1Y1(int& right, int& top) const
{
    right = x + width;
    top = y + totalHeight;
}

bool wxSinglePlotWidgetLegend::checkLegendIntersectsAxes(int xLimit, int yLimit) const
{
    return x < xLimit || y < yLimit;
}

// ---- scrolling -------------------------------------------------------------------------------

bool wxSinglePlotWidgetLegend::scrollEntries(int n)
{
    const long long first = firstVisibleEntry;
    const long long last = static_cast<long long>(numberOfEntries) - visibleEntries;
    if (n > 0) {
        if (first <= 0)
            return false;
        firstVisibleEntry = static_cast<unsigned>(std::max<long long>(first - n, 0));
        return true;
    }
    if (first + visibleEntries >= numberOfEntries)
        return false;
    firstVisibleEntry = static_cast<unsigned>(std::min<long long>(first - n, last));
    return true;
}

bool wxSinglePlotWidgetLegend::scrollPixels(int n)
{
    const int last = contentWidth - width;
    if (n > 0) {
        if (horizontalOffset <= 0)
            return false;
        horizontalOffset = std::max(horizontalOffset - n, 0);
        return true;
    }
    if (horizontalOffset >= last)
        return false;
    horizontalOffset = std::min(horizontalOffset - n, last);
    return true;
}

bool wxSinglePlotWidgetLegend::scroll(bool up)
{
    return scrollEntries(up ? 1 : -1);
}

bool wxSinglePlotWidgetLegend::horizontalScroll(bool left)
{
    return scrollPixels(left ? 10 : -10);
}

bool wxSinglePlotWidgetLegend::moveTab()
{
    return scrollPixels(-width);
}

bool wxSinglePlotWidgetLegend::moveShiftTab()
{
    return scrollPixels(width);
}

bool wxSinglePlotWidgetLegend::movePageUp()
{
    return scrollEntries(static_cast<int>(visibleEntries));
}

bool wxSinglePlotWidgetLegend::movePageDown()
{
    return scrollEntries(-static_cast<int>(visibleEntries));
}

bool wxSinglePlotWidgetLegend::moveHome()
{
    return scrollEntries(static_cast<int>(numberOfEntries));
}

bool wxSinglePlotWidgetLegend::moveEnd()
{
    return scrollEntries(-static_cast<int>(numberOfEntries));
}

void wxSinglePlotWidgetLegend::getScrollBarPosition(int& top, int& length) const
{
    const int track = flagHorizontalScrollBar ? bodyHeight - scrollBarThickness : bodyHeight;
    length =
        numberOfEntries > 0
            ? static_cast<int>(static_cast<long long>(track) * visibleEntries / numberOfEntries) - 4
            : 0;
    length = std::max(length, entryHeight / 2);
    const unsigned hidden = numberOfEntries - visibleEntries;
    const double fraction =
        hidden > 0 ? 1.0 - static_cast<double>(firstVisibleEntry) / hidden : 1.0;
    top = static_cast<int>((track - length - 4) * fraction + length + 2);
    if (flagHorizontalScrollBar)
        top += scrollBarThickness;
}

void wxSinglePlotWidgetLegend::getHorizontalScrollBarPosition(int& right, int& length) const
{
    const int knob = contentWidth > 0
                         ? static_cast<int>(static_cast<long long>(width) * width / contentWidth)
                         : width;
    length = knob - 4;
    const int hidden = contentWidth - width;
    right = static_cast<int>(
        (hidden > 0 ? static_cast<double>(width - length - 4) * horizontalOffset / hidden : 0.0) +
        length + 1);
}

bool wxSinglePlotWidgetLegend::scrollToPosition(int /*px*/, int py)
{
    if (visibleEntries == numberOfEntries)
        return false;
    verticalGrabY = py;
    const int v = py - y;
    int top = 0, length = 0;
    getScrollBarPosition(top, length);
    if (top - length <= v && v <= top)
        return false;
    const int hidden = static_cast<int>(numberOfEntries - visibleEntries);
    const int divisor = bodyHeight - length - 2;
    const double along =
        divisor > 0 ? static_cast<double>(v - length) / divisor : static_cast<double>(v - length);
    const int wanted = std::clamp(static_cast<int>(hidden * (1.0 - along)), 0, hidden);
    if (static_cast<unsigned>(wanted) == firstVisibleEntry)
        return false;
    firstVisibleEntry = static_cast<unsigned>(wanted);
    return true;
}

bool wxSinglePlotWidgetLegend::horizontalScrollToPosition(int px, int /*py*/)
{
    if (width >= contentWidth)
        return false;
    horizontalGrabX = px;
    const int u = px - x;
    int right = 0, length = 0;
    getHorizontalScrollBarPosition(right, length);
    if (right - length <= u && u <= right)
        return false;
    const int knob = length + 4;
    const int hidden = contentWidth - width;
    const int divisor = width - knob + 2;
    const double along = divisor > 0 ? static_cast<double>(u - length / 2) / divisor
                                     : static_cast<double>(u - length / 2);
    const int wanted = std::clamp(static_cast<int>(hidden * along), 0, hidden);
    if (wanted == horizontalOffset)
        return false;
    horizontalOffset = wanted;
    return true;
}

bool wxSinglePlotWidgetLegend::moveScrollBar(int /*px*/, int py)
{
    if (visibleEntries == numberOfEntries)
        return false;
    const int track = flagHorizontalScrollBar ? bodyHeight - scrollBarThickness : bodyHeight;
    // A track of 4 pixels or less has no room to drag in.
    if (track <= 4)
        return false;
    const long long hidden = static_cast<long long>(numberOfEntries) - visibleEntries;
    const long long n = std::clamp<long long>(static_cast<long long>(verticalGrabY - py) *
                                                      numberOfEntries / (track - 4) +
                                                  firstVisibleEntry,
                                              0, hidden);
    if (n == firstVisibleEntry)
        return false;
    firstVisibleEntry = static_cast<unsigned>(n);
    verticalGrabY = py;
    return true;
}

bool wxSinglePlotWidgetLegend::moveHorizontalScrollBar(int px)
{
    if (width >= contentWidth || width <= 4)
        return false;
    const long long n =
        std::clamp<long long>(horizontalOffset - static_cast<long long>(horizontalGrabX - px) *
                                                     contentWidth / (width - 4),
                              0, contentWidth - width);
    if (n == horizontalOffset)
        return false;
    horizontalOffset = static_cast<int>(n);
    horizontalGrabX = px;
    return true;
}

// ---- hit tests -------------------------------------------------------------------------------

bool wxSinglePlotWidgetLegend::checkInBBox(int px, int py) const
{
    const int a = px - x, b = py - y;
    return checkIfLegendIsShown() && 0 < a && a < width && 0 < b && b < totalHeight;
}

bool wxSinglePlotWidgetLegend::checkOverDecoration(int px, int py)
{
    if (!checkIfLegendIsShown() || legendType == legendTypes::legend_automatically_shown)
        return false;
    const int a = px - x, b = py - y;
    if (!(0 < a && a < width && bodyHeight < b && b < totalHeight))
        return false;
    grabX = a;
    grabY = b;
    return true;
}

bool wxSinglePlotWidgetLegend::checkOverCloseButton(int px, int py) const
{
    const int a = px - x, b = py - y;
    return checkIfLegendIsShown() && width - decorationSize() < a && a < width && bodyHeight < b &&
           b < totalHeight;
}

bool wxSinglePlotWidgetLegend::checkOverScrollBar(int px, int py) const
{
    if (!checkIfLegendIsShown() || visibleEntries == numberOfEntries)
        return false;
    const int a = px - x, b = py - y;
    const int lower = flagHorizontalScrollBar ? scrollBarThickness : 1;
    return width - scrollBarThickness <= a && a < width && lower <= b && b < bodyHeight;
}

bool wxSinglePlotWidgetLegend::checkOverHorizontalScrollBar(int px, int py) const
{
    const int a = px - x, b = py - y;
    return checkIfLegendIsShown() && flagHorizontalScrollBar && 0 < b && b <= scrollBarThickness &&
           0 < a && a < width;
}

unsigned wxSinglePlotWidgetLegend::getCurveIndex(int px, int py, bool& imag) const
{
    if (px < x || px > x + width || py < y || py > y + bodyHeight || entryHeight <= 0)
        return noCurve;
    const unsigned entry =
        firstVisibleEntry + static_cast<unsigned>((y + bodyHeight - py) / entryHeight);
    if (entry >= entryCurveIndex.size())
        return noCurve;
    imag = entryImagPart[entry];
    return entryCurveIndex[entry];
}

// ---- entries ---------------------------------------------------------------------------------

const wxSinglePlotWidgetData* wxSinglePlotWidgetLegend::getCurvePtr(unsigned entry) const
{
    if (entry >= entryCurveIndex.size() || entryCurveIndex[entry] >= curves->size())
        return nullptr;
    return &(*curves)[entryCurveIndex[entry]];
}

std::string wxSinglePlotWidgetLegend::getCurveName(unsigned entry) const
{
    const wxSinglePlotWidgetData* curve = getCurvePtr(entry);
    return curve != nullptr ? getEntryName(*curve, entryImagPart[entry]) : std::string();
}

bool wxSinglePlotWidgetLegend::getFlagImagPart(unsigned entry) const
{
    return entry < entryImagPart.size() && entryImagPart[entry];
}

void wxSinglePlotWidgetLegend::computeSectionNameGeneFlags()
{
    sectionNameFlags.assign(5, false);
    std::set<std::string> names;
    std::set<int> analyses;
    std::set<std::uint32_t> alters, runs, differentiators;
    std::vector<const qv3::cCurvePlotDataSection*> matrices;
    for (const wxSinglePlotWidgetData& curve : *curves) {
        const qv3::cCurvePlotDataSection* section = curve.curveDescription.reference.section;
        if (section == nullptr)
            continue;
        const std::string file = section->fileName();
        names.insert(file.empty() ? section->name() : file);
        if (section->mAnalysisType != qv3::curvePlotDataSection::analysis_undefined)
            analyses.insert(section->mAnalysisType);
        alters.insert(section->mAlterIndex);
        runs.insert(section->mStepIndex);
        differentiators.insert(section->mAdditionalDifferentiatorIndex);
        if (section->checkDefinesSweepMatrix() &&
            std::find(matrices.begin(), matrices.end(), section) == matrices.end())
            matrices.push_back(section);
    }
    sectionNameFlags[0] = names.size() > 1;
    sectionNameFlags[1] = analyses.size() > 1;
    sectionNameFlags[2] = alters.size() > 1;
    sectionNameFlags[3] = runs.size() > 1;
    sectionNameFlags[4] = differentiators.size() > 1;

    sweepFlagsBySection.clear();
    for (const qv3::cCurvePlotDataSection* section : matrices) {
        std::vector<bool>& flags = sweepFlagsBySection[section];
        flags.assign(section->mSweepVariables.size(), false);
        const std::vector<unsigned>* first = nullptr;
        for (const wxSinglePlotWidgetData& curve : *curves) {
            const qv3::cPostProcessCurveDescription& reference = curve.curveDescription.reference;
            if (reference.section != section)
                continue;
            if (first == nullptr) {
                first = &reference.sweepMatrixIndices;
                continue;
            }
            for (std::size_t k = 0; k < first->size() && k < flags.size(); ++k)
                if (k >= reference.sweepMatrixIndices.size() ||
                    reference.sweepMatrixIndices[k] != (*first)[k])
                    flags[k] = true;
        }
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void wxSinglePlotWidgetLegend::clear(gtkQvMemoryDrawContextInverted& dc) const
{
    const unsigned background = configuration->basicSettings.getBackgroundColor();
    dc.setDcPen(background);
    dc.setDcBrush(background);
    plotRect(dc, x, y, width - 1, bodyHeight - 1);
}

void wxSinglePlotWidgetLegend::draw(gtkQvMemoryDrawContextInverted& dc, int, int, int maxX,
                                    int maxY, unsigned frameColour)
{
    const bool floatingType = legendType == legendTypes::legend_in_plot_window ||
                              legendType == legendTypes::legend_automatically_shown;
    if (!checkIfLegendIsShown() || (floatingType && curves->empty()))
        return;
    const int closeSize = decorationSize();
    const unsigned background = configuration->basicSettings.getBackgroundColor();
    dc.setDcPen(frameColour);
    dc.setDcBrush(background);
    if (floatingType) {
        x = std::max(0, std::min(x, maxX - width));
        y = std::max(0, std::min(y, maxY - bodyHeight));
    }
    plotRect(dc, x, y, width - 1, totalHeight - 1);
    if (bodyHeight < totalHeight) {
        plotLine(dc, x, y + bodyHeight, x + width - 1, y + bodyHeight);
        plotLine(dc, x, y + bodyHeight, x, y + totalHeight - 1);
        plotLine(dc, x + width - 1, y + bodyHeight, x + width - 1, y + totalHeight - 1);
        const int left = x + width - (totalHeight - bodyHeight) - 2;
        const int lower = y + bodyHeight + 1;
        dc.dBitmapChangeColors(legendCloseGlyph, frameColour, background, left,
                               dc.invertY(lower + closeSize));
    }

    int areaBottom = y, areaHeight = bodyHeight;
    if (flagHorizontalScrollBar) {
        int right = 0, length = 0;
        getHorizontalScrollBarPosition(right, length);
        if (legendType == legendTypes::legend_on_the_left)
            ++right;
        if (scrollBarThickness >= 4) {
            for (int row = y + 3; row <= y + scrollBarThickness - 1; ++row)
                plotLine(dc, x + right - length, row, x + right, row);
            plotLine(dc, x, y + scrollBarThickness + 1, x + width - 1, y + scrollBarThickness + 1);
        } else {
            plotLine(dc, x, y + 4, x + width - 1, y + 4);
        }
        areaBottom = y + scrollBarThickness;
        areaHeight = bodyHeight - scrollBarThickness;
    }
    int clipWidth = width;
    int textLimit = x + width;
    if (visibleEntries != numberOfEntries) {
        const int s = x + width - scrollBarThickness - 1;
        plotLine(dc, s, areaBottom + 1, s, y + bodyHeight);
        int top = 0, length = 0;
        getScrollBarPosition(top, length);
        for (int column = s + 2; column <= s + scrollBarThickness - 2; ++column)
            plotLine(dc, column, y + top, column, y + top - length);
        clipWidth = width - scrollBarThickness - 1;
        textLimit = s;
    }
    if (clipWidth > 0 && areaHeight > 0)
        dc.setDcClippingRegion(x, dc.invertY(areaBottom + areaHeight), clipWidth, areaHeight);
    selectionBrush = qvDrawContext::cQvBrush{frameColour, qvDrawContext::brush_solid};
    const int textX = static_cast<int>(x + 40 * screenScale() - horizontalOffset);
    int top = y + bodyHeight;
    const unsigned end = std::min(firstVisibleEntry + visibleEntries, numberOfEntries);
    for (unsigned entry = firstVisibleEntry; entry < end; ++entry, top -= entryHeight) {
        if (entry >= entryCurveIndex.size() || entryCurveIndex[entry] >= curves->size())
            break;
        drawLegendEntry(dc, (*curves)[entryCurveIndex[entry]], entryImagPart[entry], textX, top,
                        frameColour, textLimit);
    }
    dc.destroyDcClippingRegion();
}

void wxSinglePlotWidgetLegend::drawLegendEntry(gtkQvMemoryDrawContextInverted& dc,
                                               const wxSinglePlotWidgetData& curve, bool imag,
                                               int textX, int top, unsigned colour,
                                               int textLimit) const
{
    dc.setDcFont(configuration->legendFont);
    dc.getDcTextAscentHeight(dc.invertedTextAscent);
    const bool complexCurve = curve.curveDescription.reference.checkCurveIsComplex();
    if (!complexCurve) {
        if (!curve.checkRealIsShown())
            return;
        imag = false;
    }
    const wxCurveStyle& style = curve.curveDescription.style;
    const bool selected = imag ? curve.flagImagSelected : curve.flagRealSelected;
    const bool highlighted = imag ? curve.flagImagHighlighted : curve.flagRealHighlighted;
    if (selected) {
        dc.setDcPenTransparent();
        dc.setDcBrush(selectionBrush);
        plotRect(dc, textX, top - entryHeight, contentWidth - 1, entryHeight - 1);
        dc.dcTextColour = configuration->basicSettings.getBackgroundColor();
    } else {
        dc.dcTextColour = colour;
    }
    drawTruncatedText(dc, getEntryName(curve, imag), textX, top, textLimit);
    drawEntry(dc, textX, top, imag ? style.getImagPen() : style.getRealPen(),
              imag ? style.checkDrawImagLine() : style.checkDrawRealLine(),
              imag ? style.imagSymbol : style.realSymbol,
              imag ? style.imagLineStyle : style.realLineStyle, highlighted);
}

void wxSinglePlotWidgetLegend::drawEntry(gtkQvMemoryDrawContextInverted& dc, int textX, int top,
                                         qvDrawContext::cQvPen pen, bool lineDrawn, int symbol,
                                         int lineStyle, bool highlighted) const
{
    const double s = screenScale();
    const int mid = top - entryHeight / 2;
    if (highlighted) {
        if (configuration->flagUseHighlightLineColor)
            pen.colour = configuration->highlightColor;
        pen.extraWidth = static_cast<unsigned>(
            std::clamp<std::int64_t>(configuration->highlightLineWidthIncrease, 0, 64));
    }
    dc.setDcPen(pen);
    dc.setDcBrushTransparent();
    if (lineDrawn)
        plotLine(dc, static_cast<int>(textX - 35 * s), mid, static_cast<int>(textX - 5 * s), mid);
    qvDrawContext::cQvPen solid = pen;
    solid.style = qvDrawContext::solid;
    dc.setDcPen(solid);
    const int cx = static_cast<int>(textX - 20 * s);
    const int size = static_cast<int>(std::min<std::int64_t>(
        std::clamp<std::int64_t>(configuration->symbolSize, 0, 64), entryHeight / 2));
    switch (symbol) {
    case curveStyle::symbol_crosses:
        dc.dCross(cx, mid, size);
        break;
    case curveStyle::symbol_circles:
        dc.dCircleRadius(cx, dc.invertY(mid), size);
        break;
    case curveStyle::symbol_rectangles:
        plotRect(dc, cx - size + 1, mid - size + 1, 2 * size - 1, 2 * size - 2);
        break;
    case curveStyle::symbol_diamonds:
        dc.dDiamond(cx, mid, size);
        break;
    case curveStyle::symbol_up_triangles:
        dc.dUpTriangle(cx, mid, size);
        break;
    case curveStyle::symbol_down_triangles:
        dc.dDownTriangle(cx, mid, size);
        break;
    case curveStyle::symbol_left_triangles:
        dc.dLeftTriangle(cx, mid, size);
        break;
    case curveStyle::symbol_right_triangles:
        dc.dRightTriangle(cx, mid, size);
        break;
    default:
        break;
    }
    const bool bars =
        lineStyle == curveStyle::line_histogram || symbol == curveStyle::symbol_histogram;
    if (bars) {
        const int half = static_cast<int>(5 * s);
        for (const double at : {20.0, 30.0, 10.0}) {
            const int column = static_cast<int>(textX - at * s);
            plotLine(dc, column, mid - half, column, mid + half);
        }
    }
    if (lineStyle == curveStyle::line_data_points) {
        const unsigned w = pen.width + pen.extraWidth;
        const double third = bars ? 10.0 : 20.0;
        for (const double at : {30.0, 10.0, third}) {
            const int column = static_cast<int>(textX - at * s);
            if (w < 2) {
                dc.dPoint(column, dc.invertY(mid));
            } else {
                dc.setDcPen(pen.colour, 1);
                dc.setDcBrush(pen.colour);
                dc.dCircleDiameter(column, dc.invertY(mid), static_cast<int>(w));
            }
        }
        dc.setDcBrushTransparent();
    }
}

std::string wxSinglePlotWidgetLegend::computeTruncatedText(gtkQvMemoryDrawContextInverted& dc,
                                                           const std::string& text, int available)
{
    int w = 0, h = 0;
    dc.getDcTextExtent(text, w, h);
    if (w <= available)
        return text;
    long long n = w > 0 ? static_cast<long long>(text.size()) * available / w - 3 : 0;
    // The first n bytes, cut back to a UTF-8 character boundary, and "...".
    const auto cut = [&text](long long count) {
        std::size_t end = static_cast<std::size_t>(count);
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        return text.substr(0, end) + "...";
    };
    if (n <= 0)
        return "...";
    std::string shown = cut(n);
    dc.getDcTextExtent(shown, w, h);
    while (w > available && n > 0) {
        --n;
        shown = n > 0 ? cut(n) : std::string("...");
        dc.getDcTextExtent(shown, w, h);
    }
    return shown;
}

void wxSinglePlotWidgetLegend::drawTruncatedText(gtkQvMemoryDrawContextInverted& dc,
                                                 const std::string& text, int textX, int top,
                                                 int limit) const
{
    int w = 0, h = 0;
    dc.getDcTextExtent(text, w, h);
    if (textX >= limit || w == 0)
        return;
    plotText(dc, computeTruncatedText(dc, text, limit - textX), textX, top - (entryHeight - h) / 2);
}
