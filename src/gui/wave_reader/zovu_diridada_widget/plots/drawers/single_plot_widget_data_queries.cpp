// Point queries of a plotted curve: the value at x, the nearest crossing of a y value, the
// distance of a point and the nearest sample, each through the view of a part and, in a
// sweep-matrix section, over the reference's cut; missing values NaN, failed searches 1e300.
#include <cmath>
#include <limits>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace derived = qv3::derivedCurveFunction;

namespace
{

constexpr double plotQueryNaN = std::numeric_limits<double>::quiet_NaN();

// The cut the reference selects: whole curve (no cut) outside sweep matrices.
struct cPlotQueryCut
{
    bool matrix = false;
    unsigned sweepIndex = 0;
    std::uint64_t offset = 0, stride = 1, count = 0;
};

// False when the section defines a sweep matrix but the reference has no valid cut.
bool plotQuerySelectCut(const qv3::cPostProcessCurveDescription& reference, cPlotQueryCut& cut)
{
    if (reference.section == nullptr || !reference.section->checkDefinesSweepMatrix())
        return true;
    cut.matrix = true;
    cut.sweepIndex = reference.getSweepVariableIndex();
    return reference.computeSweepMatrixCoordinates(cut.offset, cut.stride, cut.count);
}

}  // namespace

// ---- values at x -----------------------------------------------------------------------------

namespace
{

// The value of curve at x through view (or the derivation's view without one).
double plotQueryInterpolated(const qv3::cPostProcessCurveDescription& reference, double x,
                             std::uint64_t& index, bool logX, double logFloor, bool pointsOnly,
                             const derived::complex_data_conversion_type* view, bool useCut)
{
    const qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
    if (curve == nullptr)
        return plotQueryNaN;
    const qv3::cCurvePlotDataSection& section = *reference.section;
    cPlotQueryCut cut;
    if (useCut && !plotQuerySelectCut(reference, cut))
        return plotQueryNaN;
    double re = plotQueryNaN, im = 0;
    bool found = false;
    if (cut.matrix) {
        if (pointsOnly)
            found = view ? curve->findCorresponingValue(section, x, cut.sweepIndex, cut.offset,
                                                        cut.stride, cut.count, index, re, im, *view)
                         : curve->findCorresponingValue(section, x, cut.sweepIndex, cut.offset,
                                                        cut.stride, cut.count, index, re, im);
        else
            found = view ? curve->findInterpolatedValue(section, x, cut.sweepIndex, cut.offset,
                                                        cut.stride, cut.count, index, re, im, *view,
                                                        logX, logFloor)
                         : curve->findInterpolatedValue(section, x, cut.sweepIndex, cut.offset,
                                                        cut.stride, cut.count, index, re, im, logX,
                                                        logFloor);
    } else {
        if (pointsOnly)
            found = view ? curve->findCorresponingValue(section, x, index, re, im, *view)
                         : curve->findCorresponingValue(section, x, index, re, im);
        else
            found = view ? curve->findInterpolatedValue(section, x, index, re, im, *view, logX,
                                                        logFloor)
                         : curve->findInterpolatedValue(section, x, index, re, im, logX, logFloor);
    }
    return found ? re : plotQueryNaN;
}

}  // namespace

double wxSinglePlotWidgetData::findInterpolatedValue(double x, std::uint64_t& index, bool logX,
                                                     double logFloor, bool pointsOnly) const
{
    return plotQueryInterpolated(curveDescription.reference, x, index, logX, logFloor, pointsOnly,
                                 nullptr, true);
}

double wxSinglePlotWidgetData::findInterpolatedRealValue(double x, std::uint64_t& index, bool logX,
                                                         double logFloor, bool pointsOnly) const
{
    return plotQueryInterpolated(curveDescription.reference, x, index, logX, logFloor, pointsOnly,
                                 &realConversion, true);
}

double wxSinglePlotWidgetData::findInterpolatedImagValue(double x, std::uint64_t& index, bool logX,
                                                         double logFloor, bool pointsOnly) const
{
    return plotQueryInterpolated(curveDescription.reference, x, index, logX, logFloor, pointsOnly,
                                 &imagConversion, true);
}

double wxSinglePlotWidgetData::findInterpolatedDerivedValue(double x, std::uint64_t& index,
                                                            bool logX, double logFloor,
                                                            bool pointsOnly) const
{
    return plotQueryInterpolated(curveDescription.reference, x, index, logX, logFloor, pointsOnly,
                                 nullptr, false);
}

// ---- crossings and distances -------------------------------------------------------------------

namespace
{

// The curve searched and its view: the curve itself through view over the reference's cut,
// or (derived) the source curve through the derivation's view over the whole curve. Null
// when there is nothing to search.
const qv3::cCurvePlotVariable* plotQuerySearched(const qv3::cPostProcessCurveDescription& reference,
                                                 bool derivedForm,
                                                 derived::complex_data_conversion_type& view,
                                                 cPlotQueryCut& cut)
{
    const qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
    if (curve == nullptr)
        return nullptr;
    if (!derivedForm)
        return plotQuerySelectCut(reference, cut) ? curve : nullptr;
    if (curve->mDerivationConversion == derived::conversion_own_values ||
        curve->mDerivationSource >= reference.section->mVariables.size())
        return nullptr;
    view = curve->mDerivationConversion;
    return &reference.section->mVariables[curve->mDerivationSource];
}

double plotQueryCrossing(const qv3::cPostProcessCurveDescription& reference, bool derivedForm,
                         derived::complex_data_conversion_type view, std::uint64_t& index,
                         double refX, double y, double xWindow, bool pointsOnly, bool logX,
                         double logFloor, double& x, std::string& text)
{
    cPlotQueryCut cut;
    const qv3::cCurvePlotVariable* curve = plotQuerySearched(reference, derivedForm, view, cut);
    if (curve == nullptr)
        return wxSinglePlotWidgetData::noDistance;
    const qv3::cCurvePlotDataSection& section = *reference.section;
    double distance = wxSinglePlotWidgetData::noDistance, found = x;
    const bool ok =
        cut.matrix
            ? curve->findClosestXValueForGivenY(section, refX, y, cut.sweepIndex, cut.offset,
                                                cut.stride, cut.count, index, distance, found, view,
                                                xWindow, pointsOnly, logX, logFloor, text)
            : curve->findClosestXValueForGivenY(section, refX, y, index, distance, found, view,
                                                xWindow, pointsOnly, logX, logFloor, text);
    if (!ok || !(distance < wxSinglePlotWidgetData::noDistance))
        return wxSinglePlotWidgetData::noDistance;
    x = found;
    return distance;
}

double plotQueryDistance(const qv3::cPostProcessCurveDescription& reference, bool derivedForm,
                         derived::complex_data_conversion_type view, std::uint64_t& index, double x,
                         double y, double yScale, double xWindow, bool pointsOnly, bool logX,
                         double logFloor, double& closestX, double& closestY, std::string& text)
{
    cPlotQueryCut cut;
    const qv3::cCurvePlotVariable* curve = plotQuerySearched(reference, derivedForm, view, cut);
    if (curve == nullptr)
        return wxSinglePlotWidgetData::noDistance;
    const qv3::cCurvePlotDataSection& section = *reference.section;
    double distance = wxSinglePlotWidgetData::noDistance, fx = closestX, fy = closestY;
    const bool ok =
        cut.matrix
            ? curve->computeDistanceToValue(section, x, y, cut.sweepIndex, cut.offset, cut.stride,
                                            cut.count, index, distance, fx, fy, text, view, yScale,
                                            xWindow, pointsOnly, logX, logFloor)
            : curve->computeDistanceToValue(section, x, y, index, distance, fx, fy, text, view,
                                            yScale, xWindow, pointsOnly, logX, logFloor);
    if (!ok || !(distance < wxSinglePlotWidgetData::noDistance))
        return wxSinglePlotWidgetData::noDistance;
    closestX = fx;
    closestY = fy;
    return distance;
}

}  // namespace

double wxSinglePlotWidgetData::findClosestXValueForGivenY(std::uint64_t& index, double refX,
                                                          double y, double xWindow, bool pointsOnly,
                                                          bool logX, double logFloor, double& x,
                                                          std::string& text) const
{
    return plotQueryCrossing(curveDescription.reference, false, derived::conversion_real, index,
                             refX, y, xWindow, pointsOnly, logX, logFloor, x, text);
}

double wxSinglePlotWidgetData::findClosestXValueForGivenYReal(std::uint64_t& index, double refX,
                                                              double y, double xWindow,
                                                              bool pointsOnly, bool logX,
                                                              double logFloor, double& x,
                                                              std::string& text) const
{
    return plotQueryCrossing(curveDescription.reference, false, realConversion, index, refX, y,
                             xWindow, pointsOnly, logX, logFloor, x, text);
}

double wxSinglePlotWidgetData::findClosestXValueForGivenYImag(std::uint64_t& index, double refX,
                                                              double y, double xWindow,
                                                              bool pointsOnly, bool logX,
                                                              double logFloor, double& x,
                                                              std::string& text) const
{
    return plotQueryCrossing(curveDescription.reference, false, imagConversion, index, refX, y,
                             xWindow, pointsOnly, logX, logFloor, x, text);
}

double wxSinglePlotWidgetData::findClosestXValueForGivenYDerived(std::uint64_t& index, double refX,
                                                                 double y, double xWindow,
                                                                 bool pointsOnly, bool logX,
                                                                 double logFloor, double& x,
                                                                 std::string& text) const
{
    return plotQueryCrossing(curveDescription.reference, true, derived::conversion_own_values,
                             index, refX, y, xWindow, pointsOnly, logX, logFloor, x, text);
}

double wxSinglePlotWidgetData::computeDistanceToValue(std::uint64_t& index, double x, double y,
                                                      double yScale, double xWindow,
                                                      bool pointsOnly, bool logX, double logFloor,
                                                      double& closestX, double& closestY,
                                                      std::string& text) const
{
    return plotQueryDistance(curveDescription.reference, false, derived::conversion_real, index, x,
                             y, yScale, xWindow, pointsOnly, logX, logFloor, closestX, closestY,
                             text);
}

double wxSinglePlotWidgetData::computeDistanceToRealValue(std::uint64_t& index, double x, double y,
                                                          double yScale, double xWindow,
                                                          bool pointsOnly, bool logX,
                                                          double logFloor, double& closestX,
                                                          double& closestY) const
{
    std::string scratchText;
    return plotQueryDistance(curveDescription.reference, false, realConversion, index, x, y, yScale,
                             xWindow, pointsOnly, logX, logFloor, closestX, closestY, scratchText);
}

double wxSinglePlotWidgetData::computeDistanceToImagValue(std::uint64_t& index, double x, double y,
                                                          double yScale, double xWindow,
                                                          bool pointsOnly, bool logX,
                                                          double logFloor, double& closestX,
                                                          double& closestY) const
{
    std::string scratchText;
    return plotQueryDistance(curveDescription.reference, false, imagConversion, index, x, y, yScale,
                             xWindow, pointsOnly, logX, logFloor, closestX, closestY, scratchText);
}

double wxSinglePlotWidgetData::computeDistanceToDerivedValue(
    std::uint64_t& index, double x, double y, double yScale, double xWindow, bool pointsOnly,
    bool logX, double logFloor, double& closestX, double& closestY, std::string& text) const
{
    return plotQueryDistance(curveDescription.reference, true, derived::conversion_own_values,
                             index, x, y, yScale, xWindow, pointsOnly, logX, logFloor, closestX,
                             closestY, text);
}

// ---- nearest sample and gradient ---------------------------------------------------------------

double wxSinglePlotWidgetData::findClosestXValue(double x, std::uint64_t& index) const
{
    const qv3::cPostProcessCurveDescription& reference = curveDescription.reference;
    const qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
    double found = noDistance;
    if (curve == nullptr ||
        !curve->findClosestXValue(*reference.section, reference.getSweepVariableIndex(), x, index,
                                  found))
        return noDistance;
    return found;
}

namespace
{

double plotQueryGradient(const qv3::cPostProcessCurveDescription& reference, double x, double y,
                         double third, std::uint64_t index,
                         derived::complex_data_conversion_type view)
{
    const qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
    double gradient = plotQueryNaN, second = plotQueryNaN;
    if (curve == nullptr ||
        !curve->computeInterpolatedGradient(reference, x, y, third, index, gradient, second, view))
        return plotQueryNaN;
    return gradient;
}

}  // namespace

double wxSinglePlotWidgetData::findGradientReal(double x, double y, double third,
                                                std::uint64_t index) const
{
    return plotQueryGradient(curveDescription.reference, x, y, third, index, realConversion);
}

double wxSinglePlotWidgetData::findGradientImag(double x, double y, double third,
                                                std::uint64_t index) const
{
    return plotQueryGradient(curveDescription.reference, x, y, third, index, imagConversion);
}

double wxSinglePlotWidgetData::findGradientForAnnotation(double x, double y, double third,
                                                         std::uint64_t index, bool imag) const
{
    return plotQueryGradient(curveDescription.reference, x, y, third, index,
                             imag ? imagConversion : realConversion);
}
