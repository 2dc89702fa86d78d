// Permanent annotations of a plotted curve: built from a gesture's or command's values on
// the curve's points, tested again after a reload, and drawn with the auxiliary curve an
// interpolation annotation owns.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace derived = qv3::derivedCurveFunction;
namespace spwa = singlePlotWidgetAnnotations;

bool wxSinglePlotWidgetData::defineDataPointForAnnotation(bool imag, bool logX, wxAnnotation& a,
                                                          double x, std::uint64_t& index) const
{
    const double value = imag ? findInterpolatedImagValue(x, index, logX, 0, false)
                              : findInterpolatedRealValue(x, index, logX, 0, false);
    if (std::isnan(value))
        return false;
    a.values.push_back(x);
    a.values.push_back(value);
    return true;
}

namespace
{

// Kinds 14 to 19: 0, 0, -1, then the point of every x that is new and defined; false when
// none is. ignored counts the x left out.
bool plotPermanentInterpolation(const wxSinglePlotWidgetData& record, bool imag, bool logX,
                                spwa::wxAnnotation& a, const std::vector<double>& values,
                                std::size_t& ignored)
{
    a.values = {0, 0, -1};
    ignored = 0;
    std::uint64_t index = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double x = values[k];
        const bool repeated =
            std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), x) !=
            values.begin() + static_cast<std::ptrdiff_t>(k);
        if (repeated || !record.defineDataPointForAnnotation(imag, logX, a, x, index))
            ++ignored;
    }
    return ignored < values.size();
}

}  // namespace

wxSinglePlotWidgetData::wxAnnotation* wxSinglePlotWidgetData::annotationPermanentFromAction(
    bool imag, bool logX, wxAnnotation& a, const std::vector<double>& values,
    const singlePlotWidgetLegend::cLegendNameParts& legend)
{
    const std::size_t n = values.size();
    const auto copyFirst = [&](std::size_t count) {
        a.values.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    };
    std::uint64_t index = 0;
    const auto point = [&](double x) {
        return defineDataPointForAnnotation(imag, logX, a, x, index);
    };
    a.values.clear();
    bool accepted = false;
    switch (a.annotationType) {
    case spwa::annotation_point:
        if (n >= 2) {
            copyFirst(2);
            accepted = true;
        } else if (n == 1) {
            accepted = point(values[0]);
        }
        break;
    case spwa::annotation_delta:
    case spwa::annotation_delta_x:
        if (n >= 4) {
            copyFirst(4);
            accepted = true;
        } else if (n == 2) {
            accepted = point(values[0]) && point(values[1]);
        }
        break;
    case spwa::annotation_delta_reference_curve:
    case spwa::annotation_delta_x_reference_curve:
        if (n >= 6) {
            copyFirst(6);
            accepted = true;
        }
        break;
    case spwa::annotation_difference:
        if (n >= 3) {
            copyFirst(3);
            accepted = true;
        } else if (n == 2 && point(values[0])) {
            a.values.push_back(a.values[1] + values[1]);
            accepted = true;
        }
        break;
    case spwa::annotation_deviation:
        if (n >= 3) {
            a.values = {values[0], values[1] - values[2], values[1] + values[2]};
            accepted = true;
        } else if (n == 2 && point(values[0])) {
            const double y = a.values[1];
            a.values.push_back(y + values[1]);
            a.values[1] = y - values[1];
            accepted = true;
        }
        break;
    case spwa::annotation_x_interval:
        if (n >= 3) {
            copyFirst(3);
            accepted = true;
        } else if (n == 2 && point(values[0])) {
            a.values.push_back(a.values[1]);
            a.values[1] = values[0] + values[1];
            accepted = true;
        }
        break;
    case spwa::annotation_tangent_line:
        if (n >= 3) {
            copyFirst(3);
            accepted = true;
        } else if (n == 1 && point(values[0])) {
            const double gradient =
                findGradientForAnnotation(a.values[0], a.values[1], 0, index, imag);
            if (!std::isnan(gradient)) {
                a.values.push_back(gradient);
                accepted = true;
            }
        }
        break;
    case spwa::annotation_rise_time:
    case spwa::annotation_fall_time: {
        const bool rise = a.annotationType == spwa::annotation_rise_time;
        const auto holds = [rise](double y0, double y1) { return rise ? y1 > y0 : y0 > y1; };
        if (n >= 4) {
            if (holds(values[1], values[3])) {
                copyFirst(4);
                accepted = true;
            }
        } else if (n == 2 && point(values[0]) && point(values[1])) {
            accepted = holds(a.values[1], a.values[3]);
        }
        break;
    }
    case spwa::annotation_linear_interpolation:
    case spwa::annotation_spline_interpolation:
    case spwa::annotation_polynomial_interpolation:
    case spwa::annotation_linear_extrapolation:
    case spwa::annotation_spline_extrapolation:
    case spwa::annotation_polynomial_extrapolation:
        if (n >= 1) {
            std::size_t ignored = 0;
            accepted = plotPermanentInterpolation(*this, imag, logX, a, values, ignored);
            if (accepted && ignored > 0)
                settings->logger.warnMsg("Creating annotation : " + std::to_string(ignored) +
                                         " of " + std::to_string(n) + " data points were ignored.");
        }
        break;
    default:
        break;
    }
    if (!accepted) {
        settings->logger.debugMsg("Not enough valid points for defining an annotation.");
        a.clear();
        return &a;
    }
    replaceAnnotationTextPlaceholers(a, imag, legend);
    return annotatePermanent(imag, a);
}

// ---- after a reload ----------------------------------------------------------------------------

bool wxSinglePlotWidgetData::checkAnnotationPointIsObsolete(std::uint64_t& index, bool imag,
                                                            bool logX, double x, double y) const
{
    const double v = imag ? findInterpolatedImagValue(x, index, logX, 0, false)
                          : findInterpolatedRealValue(x, index, logX, 0, false);
    if (std::isnan(v))
        return true;
    const double mean = std::fabs(v + y) / 2;
    const double difference = std::fabs(v - y);
    const double relative = mean != 0 ? difference / mean : difference;
    return !(relative < 1e-5);
}

bool wxSinglePlotWidgetData::checkAnnotationIsObsolete(bool imag, bool logX,
                                                       const wxAnnotation& a) const
{
    const std::vector<double>& p = a.values;
    const std::size_t n = p.size();
    std::uint64_t index = 0;
    const auto off = [&](double x, double y) {
        return checkAnnotationPointIsObsolete(index, imag, logX, x, y);
    };
    switch (a.annotationType) {
    case spwa::annotation_text:
        return false;
    case spwa::annotation_point:
    case spwa::annotation_tangent_line:
        return n < 2 || off(p[0], p[1]);
    case spwa::annotation_delta:
    case spwa::annotation_delta_x:
    case spwa::annotation_rise_time:
    case spwa::annotation_fall_time:
        return n >= 4 && (off(p[0], p[1]) || off(p[2], p[3]));
    // Between two curves: the point on this curve (the reference point lies on the other).
    case spwa::annotation_delta_reference_curve:
    case spwa::annotation_delta_x_reference_curve:
        return n >= 4 && off(p[2], p[3]);
    case spwa::annotation_difference:
        return n >= 2 && off(p[0], p[1]);
    case spwa::annotation_deviation:
        return n >= 3 && off(p[0], (p[1] + p[2]) / 2);
    case spwa::annotation_x_interval:
        return n >= 3 && off(p[0], p[2]);
    case spwa::annotation_linear_interpolation:
    case spwa::annotation_spline_interpolation:
    case spwa::annotation_polynomial_interpolation:
    case spwa::annotation_linear_extrapolation:
    case spwa::annotation_spline_extrapolation:
    case spwa::annotation_polynomial_extrapolation:
        if (n >= 5 && n % 2 == 1)
            for (std::size_t k = 3; k + 1 < n; k += 2)
                if (off(p[k], p[k + 1]))
                    return true;
        return false;
    default:
        return true;
    }
}

bool wxSinglePlotWidgetData::clearAnnotationsAfterReload(bool logX)
{
    bool removed = false;
    for (int part = 0; part < 2; ++part) {
        const bool imag = part == 1;
        std::vector<wxAnnotation>& list = imag ? imagAnnotations : realAnnotations;
        const auto end = std::remove_if(list.begin(), list.end(), [&](const wxAnnotation& a) {
            return checkAnnotationIsObsolete(imag, logX, a);
        });
        removed = removed || end != list.end();
        list.erase(end, list.end());
    }
    return removed;
}

// ---- drawing ---------------------------------------------------------------------------------

namespace
{

// Puts the record's display state back when it goes out of scope.
class cPlotPermanentRestore
{
public:
    explicit cPlotPermanentRestore(wxSinglePlotWidgetAnnotations* owner) : saved(owner)
    {
        saved.saveState();
    }
    ~cPlotPermanentRestore() { saved.restoreState(); }
    cPlotPermanentRestore(const cPlotPermanentRestore&) = delete;
    cPlotPermanentRestore& operator=(const cPlotPermanentRestore&) = delete;

private:
    spwa::cSaveState saved;
};

}  // namespace

void wxSinglePlotWidgetData::drawAssociatedCurve(gtkQvMemoryDrawContextInverted& dc,
                                                 const wxAnnotation& a,
                                                 qv3::cCurvePlotDataSection* resultSection,
                                                 bool imag, bool highlighted,
                                                 wxPlotDrawerColBuffer& buffer)
{
    if (!a.checkIsInterpolation() || resultSection == nullptr)
        return;
    const unsigned curveIndex = a.getCurveIndex();
    if (curveIndex >= resultSection->mVariables.size())
        return;
    qv3::cCurvePlotVariable& curve = resultSection->mVariables[curveIndex];
    qv3::cPostProcessCurveDescription reference(resultSection, curveIndex);
    // Everything below may throw (the expression engine, loading): the state comes back.
    const cPlotPermanentRestore restore(this);
    static_cast<void>(updateAlgebraicCurveImpl(curve, reference, false));
    wxCurveStyle& style = curveDescription.style;
    if (imag) {
        realConversion = imagConversion;
        realYAxis = imagYAxis;
        style.realColour = style.imagColour;
        style.realLineWidth = style.imagLineWidth;
    } else {
        imagConversion = realConversion;
        imagYAxis = realYAxis;
        style.imagColour = style.realColour;
        style.imagLineWidth = style.realLineWidth;
    }
    style.realLineStyle = style.imagLineStyle = curveStyle::line_solid;
    style.realSymbol = style.imagSymbol = curveStyle::symbol_none;
    if (highlighted) {
        flagRealSelected = flagRealHighlighted = flagImagSelected = flagImagHighlighted = true;
    } else {
        flagRealHighlighted = flagImagHighlighted = false;
    }
    curve.computeMinMaxValues(*resultSection);
    extremeValues.assign(6, std::numeric_limits<double>::quiet_NaN());
    extremeIndices.assign(6, 0u);
    extremeValues[0] = curve.getMinXAxisValue();
    extremeValues[1] = curve.getMaxXAxisValue();
    extremeValues[2] = extremeValues[4] = curve.getMinYValue();
    extremeValues[3] = extremeValues[5] = curve.getMaxYValue();
    flagHighlightPass = highlighted;
    const std::uint64_t count = curve.getNumberOfValues();
    static_cast<void>(drawParametrizedCurve(
        dc, curve, 0, static_cast<unsigned>(std::min<std::uint64_t>(count, 0xFFFFFFFFu)), buffer));
}

namespace
{

// One part's annotations: all (or those whose highlighted flag is wanted) with the drawer of
// the part, the auxiliary curves before the labels.
template <typename tSetPen>
void plotPermanentDrawPart(wxSinglePlotWidgetData& record, gtkQvMemoryDrawContextInverted& dc,
                           qv3::cCurvePlotDataSection* resultSection, int maxLabelWidth,
                           wxPlotDrawerColBuffer& buffer, bool imag, bool highlightLayer,
                           tSetPen&& setPen)
{
    std::vector<spwa::wxAnnotation>& list = imag ? record.imagAnnotations : record.realAnnotations;
    const auto view = imag ? record.imagConversion : record.realConversion;
    const wxSinglePlotWidgetAxis* y = imag ? record.imagYAxis : record.realYAxis;
    const bool partHighlighted = imag ? record.flagImagHighlighted : record.flagRealHighlighted;
    if (list.empty() || view == derived::conversion_none || record.xAxis == nullptr || y == nullptr)
        return;
    if (!highlightLayer && partHighlighted)
        return;
    spwa::wxAnnotation::cValueDrawer drawer;
    drawer.begin(dc, *record.xAxis, *y, &buffer);
    // Drawing an auxiliary curve may not add or remove annotations: iterate by index.
    for (std::size_t k = 0; k < list.size(); ++k) {
        const bool wanted = highlightLayer ? (partHighlighted || list[k].flagHighlighted)
                                           : !list[k].flagHighlighted;
        if (!wanted)
            continue;
        setPen();
        record.drawAssociatedCurve(dc, list[k], resultSection, imag, highlightLayer, buffer);
        setPen();  // the auxiliary curve drew with its own pen
        list[k].drawMaxWidth(dc, drawer, maxLabelWidth);
    }
}

}  // namespace

void wxSinglePlotWidgetData::drawAnnotations(gtkQvMemoryDrawContextInverted& dc,
                                             qv3::cCurvePlotDataSection* resultSection,
                                             int maxLabelWidth, wxPlotDrawerColBuffer& buffer)
{
    plotPermanentDrawPart(*this, dc, resultSection, maxLabelWidth, buffer, true, false,
                          [&] { setImagAnnotationPen(dc); });
    plotPermanentDrawPart(*this, dc, resultSection, maxLabelWidth, buffer, false, false,
                          [&] { setRealAnnotationPen(dc); });
}

void wxSinglePlotWidgetData::drawHighLightedAnnotations(gtkQvMemoryDrawContextInverted& dc,
                                                        qv3::cCurvePlotDataSection* resultSection,
                                                        int maxLabelWidth,
                                                        wxPlotDrawerColBuffer& buffer)
{
    plotPermanentDrawPart(*this, dc, resultSection, maxLabelWidth, buffer, true, true,
                          [&] { setImagPen(dc, true); });
    plotPermanentDrawPart(*this, dc, resultSection, maxLabelWidth, buffer, false, true,
                          [&] { setRealPen(dc, true); });
}
