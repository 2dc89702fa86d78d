#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_ruler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "base/core/qv_sort.h"
#include "base/threads/qv_scoped_try_lock.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_y_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/plot_coordinates.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_legend.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace derived = qv3::derivedCurveFunction;
namespace rulerConfig = zovuDiridadaConfiguration;

namespace
{

constexpr double rulerNaN = std::numeric_limits<double>::quiet_NaN();

// A number as a standard stream writes it by default: precision significant digits, "."
// whatever the locale.
std::string rulerNumber(double value, int precision)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(std::clamp(precision, 1, 17));
    out << value;
    return out.str();
}

// The value text with its unit, the unit only for a value other than 0.
std::string rulerValueText(double value, int precision, const std::string& unit)
{
    return rulerNumber(value, precision) + (value != 0 ? unit : std::string());
}

bool rulerUsesLabels(std::uint32_t style)
{
    return style >= rulerConfig::ruler_values_in_annotations &&
           style <= rulerConfig::ruler_values_and_names_in_non_overlapping_annotations;
}

// The curve's own view code (0 for its own values, 11 a struct member).
derived::complex_data_conversion_type rulerDerivation(const wxSinglePlotWidgetData& curve)
{
    const qv3::cCurvePlotVariable* variable = curve.curveDescription.getCurvePlotVariablePtr();
    return variable != nullptr ? variable->mDerivationConversion : derived::conversion_own_values;
}

bool rulerSearchesDerived(const wxSinglePlotWidgetData& curve)
{
    const auto view = rulerDerivation(curve);
    return view != derived::conversion_own_values && view != derived::conversion_struct_member;
}

}  // namespace

// ---- sorter ----------------------------------------------------------------------------------

void wxSinglePlotWidgetRulerSorter::initPermutationVector()
{
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
}

void wxSinglePlotWidgetRulerSorter::swap(unsigned i, unsigned j)
{
    std::swap(order[i], order[j]);
}

bool wxSinglePlotWidgetRulerSorter::comp(unsigned i, unsigned j) const
{
    const std::uint32_t a = order[i], b = order[j];
    if (heights[a] != heights[b])
        return heights[a] > heights[b];
    if (values[a] != values[b])
        return values[a] > values[b];
    return a > b;
}

// ---- the legend's view -----------------------------------------------------------------------

wxSinglePlotWidgetRuler::wxSinglePlotWidgetRuler(const wxSinglePlotWidgetXAxis& xAxis,
                                                 const wxSinglePlotWidgetYAxis& y0Axis,
                                                 const wxSinglePlotWidgetYAxis& y1Axis,
                                                 wxSinglePlotWidgetLegend& legend)
    : xAxis(xAxis), y0Axis(y0Axis), y1Axis(y1Axis), legend(legend)
{}

unsigned wxSinglePlotWidgetRuler::computeVectorSizes() const
{
    return static_cast<unsigned>(legend.entryCurveIndex.size());
}

wxSinglePlotWidgetData* wxSinglePlotWidgetRuler::getCurvePtrFromCurveIndex(unsigned index)
{
    return index < data().size() ? &data()[index] : nullptr;
}

std::vector<wxSinglePlotWidgetData>& wxSinglePlotWidgetRuler::data()
{
    return legend.data();
}

const std::vector<wxSinglePlotWidgetData>& wxSinglePlotWidgetRuler::data() const
{
    return legend.data();
}

wxZovuDiridadaConfiguration& wxSinglePlotWidgetRuler::confData() const
{
    return legend.confData();
}

const std::vector<unsigned>& wxSinglePlotWidgetRuler::plotDataIndices() const
{
    return legend.entryCurveIndex;
}

const std::vector<bool>& wxSinglePlotWidgetRuler::flagImagPart() const
{
    return legend.entryImagPart;
}

void wxSinglePlotWidgetRuler::clear()
{
    values.clear();
    yPixels.clear();
    pointIndices.clear();
    usesY1Axis.clear();
}

const wxSinglePlotWidgetAxis& wxSinglePlotWidgetRuler::partAxis(const wxSinglePlotWidgetData& curve,
                                                                bool imag) const
{
    const wxSinglePlotWidgetAxis* axis = imag ? curve.imagYAxis : curve.realYAxis;
    if (axis == nullptr)
        return y0Axis;
    return *axis;
}

bool wxSinglePlotWidgetRuler::partUsesY1(const wxSinglePlotWidgetData& curve, bool imag) const
{
    const wxSinglePlotWidgetAxis* axis = imag ? curve.imagYAxis : curve.realYAxis;
    return axis != nullptr && axis->flagSecondYAxis;
}

double wxSinglePlotWidgetRuler::logFloor() const
{
    return xAxis.flagLogAxis ? 1e-100 : 0;
}

bool wxSinglePlotWidgetRuler::endPointsOnly(const wxSinglePlotWidgetData& curve, bool imag) const
{
    return (confData().flagSnapToExistingXValues || searchRuler) &&
           curve.getFlagEndPointsOnly(imag);
}

bool wxSinglePlotWidgetRuler::checkShowDifference() const
{
    return referenceRuler != nullptr && confData().flagMeasureDifferences && referenceRuler->shown;
}

// ---- position --------------------------------------------------------------------------------

bool wxSinglePlotWidgetRuler::setPosition(int px, int py)
{
    if (kind == singlePlotWidgetRuler::ruler_normal) {
        const int oldPixel = xPixel;
        if (confData().flagSnapToExistingXValues && !searchRuler) {
            computeXCoordinateOnGrid(px);
        } else {
            previousX = x;
            xPixel = px;
            x = xAxis.toDouble(px);
            computeXCoordinateOnGridForNonMonotoneCurves(px);
        }
        previousY = y;
        yPixel = py;
        y = y0Axis.toDouble(py);
        if (xPixel == oldPixel && shown)
            return false;
        computeDoubleYCoordinates();
        computeIntegerYCoordinates();
        shown = true;
        return true;
    }
    if (kind >= singlePlotWidgetRuler::ruler_cross_hair &&
        kind <= singlePlotWidgetRuler::ruler_horizontal_line) {
        previousX = x;
        xPixel = px;
        x = xAxis.toDouble(px);
        previousY = y;
        yPixel = py;
        y = y0Axis.toDouble(py);
        shown = true;
        return true;
    }
    return false;
}

bool wxSinglePlotWidgetRuler::setPositionLocked(int px, int py)
{
    qv3::cCurvePlotDataFile* container = confData().dataContainer;
    if (container == nullptr || kind != singlePlotWidgetRuler::ruler_normal) {
        flagMovePending = false;
        return setPosition(px, py);
    }
    const qv3::cQvScopedTryLock lock(container->mMutex);
    if (!lock.flagIsLocked) {
        flagMovePending = true;
        pendingX = px;
        pendingY = py;
        return false;
    }
    flagMovePending = false;
    return setPosition(px, py);
}

bool wxSinglePlotWidgetRuler::redoPendingMove()
{
    return flagMovePending && setPositionLocked(pendingX, pendingY);
}

void wxSinglePlotWidgetRuler::computeIntegerPosition()
{
    if (!shown)
        return;
    xPixel = static_cast<int>(xAxis.toPixel(x));
    yPixel = static_cast<int>(y0Axis.toPixel(y));
    if (kind == singlePlotWidgetRuler::ruler_normal)
        computeIntegerYCoordinates();
}

void wxSinglePlotWidgetRuler::computeDoublePosition()
{
    if (shown && kind == singlePlotWidgetRuler::ruler_normal)
        computeDoubleYCoordinates();
}

void wxSinglePlotWidgetRuler::computeXCoordinateOnGrid(int px)
{
    const double target = xAxis.toDouble(px);
    const unsigned entries = computeVectorSizes();
    pointIndices.resize(entries, 0);
    bool haveBest = false;
    double best = 0, bestDistance = 1.1e300;
    const qv3::cCurvePlotDataSection* rememberedSection = nullptr;
    unsigned rememberedSweep = 0;
    std::uint64_t rememberedIndex = 0;
    for (unsigned e = 0; e < entries; ++e) {
        wxSinglePlotWidgetData* curve = getCurvePtrFromCurveIndex(legend.entryCurveIndex[e]);
        if (curve == nullptr)
            break;
        if (!curve->checkIsShown())
            continue;
        const qv3::cPostProcessCurveDescription& reference = curve->curveDescription.reference;
        const qv3::cCurvePlotVariable* variable = reference.getCurvePtr();
        if (variable == nullptr) {
            pointIndices[e] = 0;
            continue;
        }
        const bool ownX = variable->checkIsParameterizedCurve() || reference.checkIsSparseCurve();
        const unsigned sweep = ownX ? 0u : reference.getSweepVariableIndex();
        if (!ownX && reference.section == rememberedSection && sweep == rememberedSweep) {
            pointIndices[e] = rememberedIndex;
            continue;
        }
        rememberedSection = ownX ? nullptr : reference.section;
        rememberedSweep = sweep;
        double found = 0;
        if (variable->findClosestXValue(*reference.section, sweep, target, pointIndices[e],
                                        found) &&
            std::fabs(found - target) < bestDistance) {
            best = found;
            bestDistance = std::fabs(found - target);
            haveBest = true;
        }
        rememberedIndex = pointIndices[e];
    }
    previousX = x;
    if (haveBest) {
        x = best;
        xPixel = static_cast<int>(xAxis.toPixel(best));
    } else {
        xPixel = px;
        x = target;
    }
}

void wxSinglePlotWidgetRuler::computeXCoordinateOnGridForNonMonotoneCurves(int px)
{
    const double target = xAxis.toDouble(px);
    const unsigned entries = computeVectorSizes();
    pointIndices.resize(entries, 0);
    const qv3::cCurvePlotDataSection* rememberedSection = nullptr;
    unsigned rememberedSweep = 0;
    std::uint64_t rememberedIndex = 0;
    for (unsigned e = 0; e < entries; ++e) {
        wxSinglePlotWidgetData* curve = getCurvePtrFromCurveIndex(legend.entryCurveIndex[e]);
        if (curve == nullptr)
            break;
        const qv3::cPostProcessCurveDescription& reference = curve->curveDescription.reference;
        const qv3::cCurvePlotVariable* variable = reference.getCurvePtr();
        if (variable == nullptr) {
            pointIndices[e] = 0;
            continue;
        }
        double found = 0;
        if (variable->checkIsParameterizedCurve()) {
            if (variable->checkIsNotMonotone()) {
                static_cast<void>(variable->findClosestXValue(*reference.section, 0, target,
                                                              pointIndices[e], found));
                rememberedSection = nullptr;
            }
            continue;
        }
        const unsigned sweep = reference.getSweepVariableIndex();
        if (reference.section == rememberedSection && sweep == rememberedSweep) {
            pointIndices[e] = rememberedIndex;
            continue;
        }
        rememberedSweep = sweep;
        if (variable->checkIsNotMonotone(*reference.section, sweep)) {
            rememberedSection = reference.section;
            static_cast<void>(variable->findClosestXValue(*reference.section, sweep, target,
                                                          pointIndices[e], found));
            rememberedIndex = pointIndices[e];
        }
    }
}

// ---- values ----------------------------------------------------------------------------------

void wxSinglePlotWidgetRuler::computeDoubleYCoordinates(const wxSinglePlotWidgetData& curve,
                                                        bool& usesY1, double& value,
                                                        std::uint64_t& pointIndex, bool imag)
{
    if (!curve.checkIsShown(imag)) {
        value = rulerNaN;
        return;
    }
    const bool pointsOnly = endPointsOnly(curve, imag);
    usesY1 = partUsesY1(curve, imag);
    const bool logX = xAxis.flagLogAxis;
    if (curve.checkCurveIsComplex())
        value = imag ? curve.findInterpolatedImagValue(x, pointIndex, logX, logFloor(), pointsOnly)
                     : curve.findInterpolatedRealValue(x, pointIndex, logX, logFloor(), pointsOnly);
    else if (rulerSearchesDerived(curve))
        value = curve.findInterpolatedDerivedValue(x, pointIndex, logX, logFloor(), pointsOnly);
    else
        value = curve.findInterpolatedValue(x, pointIndex, logX, logFloor(), pointsOnly);
}

void wxSinglePlotWidgetRuler::computeDoubleYCoordinates()
{
    const unsigned entries = computeVectorSizes();
    if (entries == 0) {
        clear();
        return;
    }
    const std::uint32_t style = confData().rulerStyle;
    const bool makeLabels = rulerUsesLabels(style) && !searchRuler;
    const unsigned slot = referenceRuler != nullptr ? 1u : 0u;
    const bool showDifference = makeLabels && checkShowDifference();
    values.resize(entries, -1e300);
    usesY1Axis.resize(entries, false);
    pointIndices.resize(entries, 0);
    yPixels.resize(entries, -1000);
    std::vector<double> points = {x, 0};
    std::string unit;
    for (unsigned e = 0; e < entries; ++e) {
        wxSinglePlotWidgetData* curve = getCurvePtrFromCurveIndex(legend.entryCurveIndex[e]);
        if (curve == nullptr)
            break;
        const bool imag = legend.entryImagPart[e];
        bool usesY1 = usesY1Axis[e];
        computeDoubleYCoordinates(*curve, usesY1, values[e], pointIndices[e], imag);
        usesY1Axis[e] = usesY1;
        if (makeLabels)
            createAnnotation(*curve, usesY1, values[e], imag, points, 1, unit, 0, slot,
                             showDifference, e, pointIndices[e]);
    }
}

void wxSinglePlotWidgetRuler::createAnnotation(wxSinglePlotWidgetData& curve, bool usesY1,
                                               double value, bool imag, std::vector<double>& points,
                                               double factor, std::string& unit, unsigned,
                                               unsigned slot, bool showDifference, unsigned entry,
                                               std::uint64_t pointIndex)
{
    wxAnnotation label;
    if (!std::isnan(value)) {
        std::string text;
        createAnnotationLabel(curve, usesY1, value, imag, points, factor, unit, 0, 0,
                              showDifference, entry, pointIndex, text);
        label = wxAnnotation(singlePlotWidgetAnnotations::annotation_point, points,
                             qv3::cQvString(text));
    }
    curve.createRulerAnnotation(imag, slot, label);
}

void wxSinglePlotWidgetRuler::createAnnotationLabel(
    const wxSinglePlotWidgetData& curve, bool usesY1, double value, bool /*imag*/,
    std::vector<double>& points, double factor, std::string& unit, unsigned, unsigned,
    bool showDifference, unsigned entry, std::uint64_t pointIndex, std::string& text) const
{
    if (points.size() < 2)
        points.resize(2, 0);
    points[1] = value;
    text.clear();
    std::string digital;
    if (curve.curveDescription.getDigitalCurveValue(digital, pointIndex)) {
        text = digital;
        std::string reference;
        if (showDifference && referenceRuler->getDigitalCurveValue(reference, entry) &&
            !reference.empty())
            text += " y[0]=" + reference;
    } else {
        const wxSinglePlotWidgetAxis& axis = usesY1 ? y1Axis : y0Axis;
        std::string shownUnit = unit;
        if (confData().flagNormalizeValues) {
            factor = axis.labelScaleFactor;
            shownUnit = axis.unitPrefix;
        }
        text = rulerValueText(value * factor, axis.precision, shownUnit);
        if (showDifference && entry < referenceRuler->values.size() &&
            !std::isnan(referenceRuler->values[entry]))
            text += " dy=" + rulerValueText(value * factor - factor * referenceRuler->values[entry],
                                            axis.precision, shownUnit);
    }
    const std::uint32_t style = confData().rulerStyle;
    if (style == rulerConfig::ruler_values_and_names_in_annotations ||
        style == rulerConfig::ruler_values_and_names_in_non_overlapping_annotations) {
        const std::string name = curve.curveDescription.getName();
        if (!name.empty())
            text = text.empty() ? name : name + "\n" + text;
    }
}

bool wxSinglePlotWidgetRuler::getDigitalCurveValue(std::string& text, unsigned entry) const
{
    if (entry >= pointIndices.size() || entry >= legend.entryCurveIndex.size() ||
        legend.entryCurveIndex[entry] >= data().size())
        return false;
    const wxSinglePlotWidgetData& curve = data()[legend.entryCurveIndex[entry]];
    if (!curve.checkIsDiscreteCurve())
        return false;
    std::uint64_t p = pointIndices[entry];
    const bool pointsOnly =
        (confData().flagSnapToExistingXValues || searchRuler) && curve.getFlagEndPointsOnly(false);
    if (rulerDerivation(curve) != derived::conversion_own_values)
        static_cast<void>(
            curve.findInterpolatedDerivedValue(x, p, xAxis.flagLogAxis, logFloor(), pointsOnly));
    else
        static_cast<void>(
            curve.findInterpolatedValue(x, p, xAxis.flagLogAxis, logFloor(), pointsOnly));
    return curve.curveDescription.getDigitalCurveValue(text, p);
}

std::string wxSinglePlotWidgetRuler::convertXAxisTimeStampToString(double value) const
{
    return xAxis.convertTimeStampToString(value);
}

bool wxSinglePlotWidgetRuler::checkIsXAxisTimeStampConvertedToDate() const
{
    return xAxis.checkIsTimeStampConvertedToDate();
}

bool wxSinglePlotWidgetRuler::checkIsInAnnotationBBox(int px, int py) const
{
    return xLabel.checkIsInBBox(px, py, xAxis, y0Axis);
}

std::string wxSinglePlotWidgetRuler::xText(bool withDifference, const char* prefix,
                                           const char* differencePrefix) const
{
    const bool normalise = confData().flagNormalizeValues;
    const bool date = checkIsXAxisTimeStampConvertedToDate();
    const auto scaled = [&](double v) {
        return normalise ? rulerValueText(v * xAxis.labelScaleFactor, 6, xAxis.unitPrefix)
                         : rulerNumber(v, 6);
    };
    if (!withDifference)
        return date ? convertXAxisTimeStampToString(x) : prefix + scaled(x);
    return differencePrefix + scaled(x - referenceRuler->x) + (date ? "s" : "");
}

void wxSinglePlotWidgetRuler::computeIntegerYCoordinates()
{
    const unsigned entries = computeVectorSizes();
    if (entries == 0) {
        clear();
    } else if (entries != values.size()) {
        computeDoubleYCoordinates();
    }
    const std::uint32_t style = confData().rulerStyle;
    if (rulerUsesLabels(style) && !searchRuler) {
        labelsPlaced = false;
        std::string text = xText(false, "", "");
        if (confData().flagMeasureDifferences && referenceRuler != nullptr && referenceRuler->shown)
            text += xText(true, "", " dx=");
        int ascent = 0;
        if (legend.parentWidget != nullptr) {
            legend.parentWidget->setWidgetFont(qv3::cQvString(confData().axisFont));
            legend.parentWidget->getWidgetTextAscentHeight(ascent);
        }
        const bool highlighted = xLabel.flagHighlighted;
        xLabel = wxAnnotation(singlePlotWidgetAnnotations::annotation_integer_y_point,
                              {x, static_cast<double>(xAxis.axisPosition - ascent)},
                              qv3::cQvString(text));
        xLabel.flagHighlighted = highlighted;
    }
    if (style == rulerConfig::ruler_values_in_annotations)
        return;
    yPixels.assign(entries, -1000);
    for (unsigned e = 0; e < entries && e < values.size(); ++e) {
        const wxSinglePlotWidgetData* curve = getCurvePtrFromCurveIndex(legend.entryCurveIndex[e]);
        if (curve == nullptr)
            break;
        yPixels[e] = -100;
        const wxSinglePlotWidgetAxis& axis = partAxis(*curve, legend.entryImagPart[e]);
        const double v = values[e];
        if (axis.labelMinValue <= v && v <= axis.labelMaxValue)
            yPixels[e] = static_cast<int>(axis.toPixel(v));
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void wxSinglePlotWidgetRuler::drawNormalRuler(gtkQvMemoryDrawContextInverted& dc, int left,
                                              int bottom, int right, int top,
                                              wxPlotDrawerColBuffer& buffer)
{
    repositionAnnotations(dc, left, bottom, right, top);
    const unsigned foreground = confData().basicSettings.getForegroundColor();
    dc.dcTextColour = foreground;
    dc.setDcPen(foreground, 1,
                referenceRuler != nullptr ? qvDrawContext::solid : qvDrawContext::long_dashed);
    if (left <= xPixel && xPixel < right)
        plotLine(dc, xPixel, xAxis.axisPosition, xPixel, top);
    dc.setDcPen(foreground, 1, qvDrawContext::solid);
    const bool showDifference = checkShowDifference();
    const std::uint32_t style = confData().rulerStyle;
    dc.setDcFont(confData().axisFont);
    dc.getDcTextAscentHeight(dc.invertedTextAscent);
    int h = 0;
    if (style == rulerConfig::ruler_simple_values) {
        const std::string text = xText(false, "x=", "");
        if (showDifference) {
            const std::string difference = xText(true, "", "dx=");
            int w = 0;
            dc.getDcTextExtent(difference, w, h);
            plotText(dc, text, xPixel + 2, xAxis.axisPosition + h + 15);
            plotText(dc, difference, xPixel + 2, xAxis.axisPosition + 15);
        } else {
            plotText(dc, text, xPixel + 2, xAxis.axisPosition + 15);
        }
    }
    if (rulerUsesLabels(style)) {
        drawAnnotation(dc, buffer);
        return;
    }
    const bool normalise = confData().flagNormalizeValues;
    for (std::size_t e = 0; e < yPixels.size() && e < values.size(); ++e) {
        const int Y = yPixels[e];
        const double v = values[e];
        if (!(Y > xAxis.axisPosition) || std::isnan(v))
            continue;
        const wxSinglePlotWidgetAxis& axis = usesY1Axis[e] ? y1Axis : y0Axis;
        const double factor = normalise ? axis.labelScaleFactor : 1;
        const std::string unit = normalise ? axis.unitPrefix : std::string();
        plotLine(dc, xPixel - 1, Y, xPixel + 3, Y);
        if (style != rulerConfig::ruler_simple_values)
            continue;
        plotText(dc, rulerValueText(v * factor, axis.precision, unit), xPixel + 2, Y + 7);
        if (showDifference && Y - h > xAxis.axisPosition && e < referenceRuler->values.size() &&
            !std::isnan(referenceRuler->values[e]))
            plotText(dc,
                     "dy=" + rulerValueText(v * factor - factor * referenceRuler->values[e],
                                            axis.precision, unit),
                     xPixel + 2, Y + 7 - h);
    }
}

void wxSinglePlotWidgetRuler::draw(gtkQvMemoryDrawContextInverted& dc, int left, int bottom,
                                   int right, int top, wxPlotDrawerColBuffer& buffer)
{
    if (!shown)
        return;
    if (kind == singlePlotWidgetRuler::ruler_normal) {
        drawNormalRuler(dc, left, bottom, right, top, buffer);
        return;
    }
    if (kind < singlePlotWidgetRuler::ruler_cross_hair ||
        kind > singlePlotWidgetRuler::ruler_horizontal_line)
        return;
    const bool vertical = kind == singlePlotWidgetRuler::ruler_cross_hair ||
                          kind == singlePlotWidgetRuler::ruler_vertical_line;
    const bool horizontal = kind == singlePlotWidgetRuler::ruler_cross_hair ||
                            kind == singlePlotWidgetRuler::ruler_horizontal ||
                            kind == singlePlotWidgetRuler::ruler_horizontal_line;
    const bool texts = (kind == singlePlotWidgetRuler::ruler_cross_hair ||
                        kind == singlePlotWidgetRuler::ruler_horizontal) &&
                       confData().rulerStyle == rulerConfig::ruler_simple_values;
    const unsigned foreground = confData().basicSettings.getForegroundColor();
    dc.dcTextColour = foreground;
    dc.setDcPen(foreground, 1,
                referenceRuler != nullptr ? qvDrawContext::solid : qvDrawContext::long_dashed);
    const bool showDifference = checkShowDifference();
    dc.setDcFont(confData().axisFont);
    dc.getDcTextAscentHeight(dc.invertedTextAscent);
    if (vertical) {
        plotLine(dc, xPixel, xAxis.axisPosition, xPixel, top);
        if (texts) {
            const std::string text = xText(false, "x=", "");
            if (showDifference) {
                const std::string difference = xText(true, "", "dx=");
                int w = 0, h = 0;
                dc.getDcTextExtent(difference, w, h);
                plotText(dc, text, xPixel + 2, xAxis.axisPosition + h + 15);
                plotText(dc, difference, xPixel + 2, xAxis.axisPosition + 15);
            } else {
                plotText(dc, text, xPixel + 2, xAxis.axisPosition + 15);
            }
        }
    }
    if (horizontal) {
        plotLine(dc, y1Axis.axisPosition, yPixel, right, yPixel);
        if (texts) {
            const bool normalise = confData().flagNormalizeValues;
            const auto scaled = [&](double v) {
                return normalise ? rulerValueText(v * y0Axis.labelScaleFactor, 6, y0Axis.unitPrefix)
                                 : rulerNumber(v, 6);
            };
            const std::string text = "y=" + scaled(y);
            int w = 0, h = 0;
            if (showDifference) {
                const std::string difference = "dy=" + scaled(y - referenceRuler->y);
                dc.getDcTextExtent(difference, w, h);
                plotText(dc, text, y0Axis.axisPosition + 5, yPixel + 2 * h + 2);
                plotText(dc, difference, y0Axis.axisPosition + 5, yPixel + h + 2);
            } else {
                dc.getDcTextExtent(text, w, h);
                plotText(dc, text, y0Axis.axisPosition + 5, yPixel + h + 2);
            }
        }
    }
}

void wxSinglePlotWidgetRuler::drawAnnotation(gtkQvMemoryDrawContextInverted& dc,
                                             wxPlotDrawerColBuffer& buffer)
{
    if (!shown || !rulerUsesLabels(confData().rulerStyle))
        return;
    wxAnnotation::cValueDrawer drawer;
    drawer.begin(dc, xAxis, y0Axis, &buffer);
    const wxZovuDiridadaConfiguration& settings = confData();
    const unsigned foreground = settings.basicSettings.getForegroundColor();
    if (xLabel.flagHighlighted)
        dc.setDcPen(settings.flagUseHighlightLineColor ? settings.highlightColor : foreground,
                    static_cast<unsigned>(
                        std::clamp<std::int64_t>(settings.highlightLineWidthIncrease, 0, 64) + 1));
    else
        dc.setDcPen(foreground);
    dc.setDcBrush(settings.basicSettings.getBackgroundColor());
    dc.dcTextColour = foreground;
    dc.setDcFont(settings.annotationFont);
    dc.getDcTextAscentHeight(dc.invertedTextAscent);
    xLabel.draw(dc, drawer);
}

void wxSinglePlotWidgetRuler::repositionAnnotations(gtkQvMemoryDrawContextInverted& dc, int left,
                                                    int bottom, int right, int top)
{
    const std::uint32_t style = confData().rulerStyle;
    if (!shown || labelsPlaced || kind != singlePlotWidgetRuler::ruler_normal ||
        (style != rulerConfig::ruler_values_in_non_overlapping_annotations &&
         style != rulerConfig::ruler_values_and_names_in_non_overlapping_annotations))
        return;
    labelsPlaced = true;
    dc.setDcFont(confData().annotationFont);
    dc.getDcTextAscentHeight(dc.invertedTextAscent);
    if (xPixel < left || xPixel >= right)
        return;
    std::vector<int>& Y = yPixels;
    std::vector<int>& H = labelHeights;
    std::vector<int>& S = labelShifts;
    const std::size_t n = Y.size();
    if (labelOrder.size() != n) {
        labelOrder.resize(n, 0);
        H.resize(n, 0);
        S.resize(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            labelOrder[i] = static_cast<std::uint32_t>(i);
    }
    std::vector<double> sortValues = values;
    sortValues.resize(n, rulerNaN);
    if (n > 1) {
        wxSinglePlotWidgetRulerSorter sorter(Y, sortValues, labelOrder);
        qv3::cQvSort<unsigned, wxSinglePlotWidgetRulerSorter>().sort(static_cast<unsigned>(n),
                                                                     sorter);
    }
    std::size_t first = 0;
    while (first < n && Y[labelOrder[first]] > top)
        ++first;
    std::size_t last = first;
    while (last < n && !(Y[labelOrder[last]] < bottom))
        ++last;
    if (last < n)
        ++last;  // the first entry below the bottom belongs to the range

    const unsigned slot = referenceRuler != nullptr ? 1u : 0u;
    // The label of an entry, null when its curve is gone.
    const auto labelOf = [&](std::uint32_t e) -> wxAnnotation* {
        if (e >= legend.entryCurveIndex.size())
            return nullptr;
        wxSinglePlotWidgetData* curve = getCurvePtrFromCurveIndex(legend.entryCurveIndex[e]);
        if (curve == nullptr)
            return nullptr;
        std::vector<wxAnnotation>& slots =
            legend.entryImagPart[e] ? curve->imagRulerAnnotations : curve->realRulerAnnotations;
        if (slots.size() < 2)
            slots.resize(2);
        return &slots[slot];
    };
    int maxWidth = 0;
    for (std::size_t k = first; k < last; ++k) {
        const std::uint32_t e = labelOrder[k];
        S[e] = 0;
        H[e] = 0;
        if (wxAnnotation* label = labelOf(e)) {
            label->computeTextDimensions(dc, 1000000);
            label->resetIntegerShift();
            H[e] = std::max(label->textHeight, 0);
            maxWidth = std::max(maxWidth, label->textWidth);
        }
    }
    const auto c = [&](std::uint32_t e) { return Y[e] + S[e]; };
    for (std::size_t k = first; k < last; ++k) {
        const std::uint32_t e = labelOrder[k];
        const int limit = k == first ? top : c(labelOrder[k - 1]) - H[labelOrder[k - 1]] / 2;
        const int ceiling = std::min(limit, c(e) + 60) - H[e] / 2;
        int lift = 0;
        bool lifted = false;
        if (k + 1 < last) {
            const std::size_t q = std::min(k + 9, last - 1);
            int sumH = 0;
            for (std::size_t j = k + 1; j <= q; ++j)
                sumH += H[labelOrder[j]];
            const int d = c(e) - c(labelOrder[q]);
            if (sumH > d) {
                lift = sumH - d;
                lifted = true;
            }
        } else if (c(e) < bottom) {
            lift = bottom - c(e);
            lifted = true;
        }
        if (!lifted && k + 1 < last) {
            const std::uint32_t next = labelOrder[k + 1];
            lift = std::max(0, c(next) + (H[e] + H[next]) / 2 - c(e));
        }
        if (c(e) + lift <= ceiling)
            S[e] += lift;
        else
            S[e] = ceiling - Y[e];
        S[e] = std::max(S[e], -60);
    }
    int offset = 20;
    if (xPixel + 20 + maxWidth > right && xPixel > right / 2) {
        offset = -20 - maxWidth;
        if (offset < -xPixel)
            offset = -20;
    }
    for (std::size_t k = first; k < last; ++k) {
        const std::uint32_t e = labelOrder[k];
        wxAnnotation* label = labelOf(e);
        if (label == nullptr)
            continue;
        const wxSinglePlotWidgetData* curve = getCurvePtrFromCurveIndex(legend.entryCurveIndex[e]);
        label->updateIntegerShift(offset, S[e], xAxis, partAxis(*curve, legend.entryImagPart[e]));
    }
}

// ---- searches --------------------------------------------------------------------------------

void wxSinglePlotWidgetRuler::computeDoubleDistance(const wxSinglePlotWidgetData& curve,
                                                    double& distance, double& xOut, double& yOut,
                                                    std::string& text, std::uint64_t& pointIndex,
                                                    bool imag, double px, double py, double ratio,
                                                    double tolerance) const
{
    if (!curve.checkIsShown(imag))
        return;
    distance = wxSinglePlotWidgetData::noDistance;
    const bool pointsOnly = curve.getFlagEndPointsOnly(imag);
    const bool logX = xAxis.flagLogAxis;
    if (curve.checkCurveIsComplex())
        distance = imag
                       ? curve.computeDistanceToImagValue(pointIndex, px, py, ratio, tolerance,
                                                          pointsOnly, logX, logFloor(), xOut, yOut)
                       : curve.computeDistanceToRealValue(pointIndex, px, py, ratio, tolerance,
                                                          pointsOnly, logX, logFloor(), xOut, yOut);
    else if (rulerSearchesDerived(curve))
        distance = curve.computeDistanceToDerivedValue(
            pointIndex, px, py, ratio, tolerance, pointsOnly, logX, logFloor(), xOut, yOut, text);
    else
        distance = curve.computeDistanceToValue(pointIndex, px, py, ratio, tolerance, pointsOnly,
                                                logX, logFloor(), xOut, yOut, text);
}

void wxSinglePlotWidgetRuler::findClosestXValueForGivenYOnCurve(
    const wxSinglePlotWidgetData& curve, double& distance, double& xOut, std::uint64_t& pointIndex,
    bool imag, double px, double yValue, double tolerance, std::string& text) const
{
    if (!curve.checkIsShown(imag))
        return;
    distance = wxSinglePlotWidgetData::noDistance;
    const bool pointsOnly = curve.getFlagEndPointsOnly(imag);
    const bool logX = xAxis.flagLogAxis;
    if (curve.checkCurveIsComplex())
        distance =
            imag ? curve.findClosestXValueForGivenYImag(pointIndex, px, yValue, tolerance,
                                                        pointsOnly, logX, logFloor(), xOut, text)
                 : curve.findClosestXValueForGivenYReal(pointIndex, px, yValue, tolerance,
                                                        pointsOnly, logX, logFloor(), xOut, text);
    else if (rulerSearchesDerived(curve))
        distance = curve.findClosestXValueForGivenYDerived(
            pointIndex, px, yValue, tolerance, pointsOnly, logX, logFloor(), xOut, text);
    else
        distance = curve.findClosestXValueForGivenY(pointIndex, px, yValue, tolerance, pointsOnly,
                                                    logX, logFloor(), xOut, text);
}

template <typename tSearch, typename tAccept>
bool wxSinglePlotWidgetRuler::searchAllEntries(double tolerance, unsigned& curve, bool& imag,
                                               unsigned excludedAxis, tSearch&& search,
                                               tAccept&& accept)
{
    const unsigned entries = computeVectorSizes();
    if (entries == 0) {
        pointIndices.clear();
        return false;
    }
    pointIndices.resize(entries, 0);
    double best = wxSinglePlotWidgetData::noDistance;
    for (unsigned k = entries; k-- > 0;) {
        wxSinglePlotWidgetData* record = getCurvePtrFromCurveIndex(legend.entryCurveIndex[k]);
        if (record == nullptr)
            break;
        qv3::cPostProcessCurveDescription& reference = record->curveDescription.reference;
        if (qv3::cCurvePlotVariable* variable = reference.getCurvePtr())
            static_cast<void>(record->updateAlgebraicCurveImpl(*variable, reference, false));
        const bool partImag = legend.entryImagPart[k];
        const unsigned axisNumber = partUsesY1(*record, partImag) ? 1u : 0u;
        if (axisNumber == excludedAxis)
            continue;
        double d = best + 100;
        search(*record, k, partImag, axisNumber, d);
        if (d < best) {
            accept();
            curve = legend.entryCurveIndex[k];
            imag = partImag;
            closestPointIndex = pointIndices[k];
            if (static_cast<long long>(xAxis.scale * d) == 0)
                return true;
            best = d;
        }
    }
    return tolerance > best;
}

bool wxSinglePlotWidgetRuler::computeSmallestDoubleDistances(int px, int py, int tolerancePixels,
                                                             unsigned& curve, bool& imag,
                                                             double& xOut, double& yOut,
                                                             std::string& text,
                                                             unsigned excludedAxis)
{
    const double xv = xAxis.toDouble(px);
    const double tolerance = tolerancePixels * xAxis.valuePerPixel;
    const double yv[2] = {y0Axis.toDouble(py), y1Axis.toDouble(py)};
    const double ratio[2] = {y0Axis.scale / xAxis.scale, y1Axis.scale / xAxis.scale};
    closestPointIndex = 0;
    text.clear();
    double xk = 0, yk = 0;
    std::string textk;
    return searchAllEntries(
        tolerance, curve, imag, excludedAxis,
        [&](const wxSinglePlotWidgetData& record, unsigned k, bool partImag, unsigned axis,
            double& d) {
            textk.clear();
            computeDoubleDistance(record, d, xk, yk, textk, pointIndices[k], partImag, xv, yv[axis],
                                  ratio[axis], tolerance);
            yk /= ratio[axis];
        },
        [&] {
            xOut = xAxis.flagLogAxis ? std::pow(10.0, xk) : xk;
            yOut = yk;
            text = textk;
        });
}

bool wxSinglePlotWidgetRuler::computeSmallestDoubleDistances(int px, int py, int tolerancePixels,
                                                             unsigned& curve, bool& imag)
{
    double xOut = 0, yOut = 0;
    std::string text;
    return computeSmallestDoubleDistances(px, py, tolerancePixels, curve, imag, xOut, yOut, text,
                                          noAxisExcluded);
}

bool wxSinglePlotWidgetRuler::findClosestCurveIndex(int px, int py, unsigned& curve, bool& imag,
                                                    double& xOut, double& yOut, std::string& text,
                                                    unsigned excludedAxis)
{
    return computeSmallestDoubleDistances(px, py, 6, curve, imag, xOut, yOut, text, excludedAxis);
}

bool wxSinglePlotWidgetRuler::findClosestCurveIndex(int px, int py, unsigned& curve, bool& imag,
                                                    double& xOut, double& yOut, std::string& text)
{
    return computeSmallestDoubleDistances(px, py, 6, curve, imag, xOut, yOut, text, noAxisExcluded);
}

bool wxSinglePlotWidgetRuler::findClosestCurveIndex(int px, int py, unsigned& curve, bool& imag)
{
    return computeSmallestDoubleDistances(px, py, 6, curve, imag);
}

bool wxSinglePlotWidgetRuler::findClosestPointOnCurve(int px, int py, unsigned curve, bool imag,
                                                      double& xOut, double& yOut, std::string& text)
{
    const double xv = xAxis.toDouble(px);
    const double tolerance = 30 * xAxis.valuePerPixel;
    const unsigned entries = computeVectorSizes();
    if (entries == 0)
        return false;
    pointIndices.resize(entries, 0);
    const wxSinglePlotWidgetData* record = getCurvePtrFromCurveIndex(curve);
    if (record == nullptr)
        return false;
    for (unsigned k = 0; k < entries; ++k) {
        if (legend.entryCurveIndex[k] != curve || legend.entryImagPart[k] != imag)
            continue;
        const bool second = partUsesY1(*record, imag);
        const double ratio = (second ? y1Axis.scale : y0Axis.scale) / xAxis.scale;
        const double yv = (second ? y1Axis : y0Axis).toDouble(py);
        double d = tolerance, xk = 0, yk = 0;
        computeDoubleDistance(*record, d, xk, yk, text, pointIndices[k], imag, xv, yv, ratio,
                              tolerance);
        if (!(tolerance > d))
            return false;
        xOut = xAxis.flagLogAxis ? std::pow(10.0, xk) : xk;
        yOut = yk / ratio;
        return true;
    }
    return false;
}

bool wxSinglePlotWidgetRuler::findClosestXValueForGivenYOnCurve(int px, double yValue,
                                                                unsigned curve, bool imag,
                                                                double& xOut, std::string& text)
{
    const double xv = xAxis.toDouble(px);
    const double tolerance = 30 * xAxis.valuePerPixel;
    const unsigned entries = computeVectorSizes();
    pointIndices.resize(entries, 0);
    if (entries == 0)
        return false;
    const wxSinglePlotWidgetData* record = getCurvePtrFromCurveIndex(curve);
    if (record == nullptr)
        return false;
    for (unsigned k = 0; k < entries; ++k) {
        if (legend.entryCurveIndex[k] != curve || legend.entryImagPart[k] != imag)
            continue;
        double d = tolerance, xk = 0;
        findClosestXValueForGivenYOnCurve(*record, d, xk, pointIndices[k], imag, xv, yValue,
                                          tolerance, text);
        if (!(tolerance > d))
            return false;
        xOut = xAxis.flagLogAxis ? std::pow(10.0, xk) : xk;
        return true;
    }
    return false;
}

bool wxSinglePlotWidgetRuler::findClosestXValueForGivenYCurveIndex(int px, double yValue,
                                                                   unsigned& curve, bool& imag,
                                                                   double& xOut, std::string& text,
                                                                   unsigned excludedAxis)
{
    const double xv = xAxis.toDouble(px);
    const double tolerance = 30 * xAxis.valuePerPixel;
    curve = noAxisExcluded;
    imag = false;
    text.clear();
    double xk = 0;
    std::string textk;
    return searchAllEntries(
        tolerance, curve, imag, excludedAxis,
        [&](const wxSinglePlotWidgetData& record, unsigned k, bool partImag, unsigned, double& d) {
            textk.clear();
            findClosestXValueForGivenYOnCurve(record, d, xk, pointIndices[k], partImag, xv, yValue,
                                              tolerance, textk);
        },
        [&] {
            xOut = xAxis.flagLogAxis ? std::pow(10.0, xk) : xk;
            text = textk;
        });
}
