#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"

#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace derived = qv3::derivedCurveFunction;

// ---- comparison result -----------------------------------------------------------------------

namespace singlePlotWidgetData
{

void wxCompResult::clear()
{
    qv3::cCurvePlotVariableComparison::clear();
    comparisonState = 0;
    initialCurveIndex = noInitialCurve;
    initialCurveFlag = false;
}

void wxCompResult::setCorrespondingInitialCurveIndex(unsigned state, unsigned index, bool flag)
{
    comparisonState = state;
    initialCurveIndex = index;
    initialCurveFlag = flag;
}

bool wxCompResult::getCorrespondingInitialCurveIndex(unsigned& index, bool& flag) const
{
    if (comparisonState != 5 && comparisonState != 6)
        return false;
    index = initialCurveIndex;
    flag = initialCurveFlag;
    return true;
}

}  // namespace singlePlotWidgetData

// ---- record ----------------------------------------------------------------------------------

wxSinglePlotWidgetData::wxSinglePlotWidgetData(wxZovuDiridadaConfiguration& settings,
                                               const wxCurveDescription& description,
                                               const wxSinglePlotWidgetAxis& xAxis,
                                               const wxSinglePlotWidgetAxis& yAxis)
    : wxSinglePlotWidgetAnnotations(settings, description, xAxis, yAxis)
{}

wxSinglePlotWidgetData::wxSinglePlotWidgetData(const wxSinglePlotWidgetData& other)
    : wxSinglePlotWidgetAnnotations(other)
{
    setResultPtr(other.comparison.get());
}

wxSinglePlotWidgetData& wxSinglePlotWidgetData::operator=(const wxSinglePlotWidgetData& other)
{
    if (this == &other)
        return *this;
    wxSinglePlotWidgetAnnotations::operator=(other);
    setResultPtr(other.comparison.get());
    return *this;
}

wxSinglePlotWidgetData::wxCompResult& wxSinglePlotWidgetData::result()
{
    if (!comparison)
        comparison = std::make_unique<wxCompResult>();
    return *comparison;
}

void wxSinglePlotWidgetData::setResultPtr(const wxCompResult* other)
{
    if (other != nullptr)
        result() = *other;
    else if (comparison)
        comparison->clear();
}

void wxSinglePlotWidgetData::setRealComparisonResult(
    const qv3::cCurvePlotVariableComparison& values)
{
    result().copyToReal(values);
}

void wxSinglePlotWidgetData::setImagComparisonResult(
    const qv3::cCurvePlotVariableComparison& values)
{
    result().copyRealToImag(values);
}

void wxSinglePlotWidgetData::setCorrespondingInitialCurveIndex(unsigned state, unsigned index,
                                                               bool flag)
{
    result().setCorrespondingInitialCurveIndex(state, index, flag);
}

bool wxSinglePlotWidgetData::getCorrespondingInitialCurveIndex(unsigned& index, bool& flag) const
{
    return comparison && comparison->getCorrespondingInitialCurveIndex(index, flag);
}

void wxSinglePlotWidgetData::clearComparisonResult()
{
    if (comparison)
        comparison->clear();
}

// ---- visibility ------------------------------------------------------------------------------

bool wxSinglePlotWidgetData::checkRealIsShown() const
{
    return realConversion != derived::conversion_none;
}

bool wxSinglePlotWidgetData::checkImagIsShown() const
{
    return checkCurveIsComplex() && imagConversion != derived::conversion_none;
}

bool wxSinglePlotWidgetData::checkIsShown(bool imag) const
{
    if (imag)
        return checkImagIsShown() && (checkImagLineIsShown() || checkImagSymbolIsShown());
    return checkRealIsShown() && (checkRealLineIsShown() || checkRealSymbolIsShown());
}

bool wxSinglePlotWidgetData::checkIsShown() const
{
    return checkIsShown(false) || checkIsShown(true);
}

bool wxSinglePlotWidgetData::getFlagEndPointsOnly(bool imag) const
{
    return imag ? !checkImagLineIsShown() : !checkRealLineIsShown();
}

bool wxSinglePlotWidgetData::checkIsMarkedForClosing() const
{
    return curveDescription.reference.checkIsMarkedForClosing();
}

// ---- identity --------------------------------------------------------------------------------

bool wxSinglePlotWidgetData::checkIfPlotIsIdentical(const wxCurveDescriptionBase& other) const
{
    return curveDescription.reference == other.reference;
}

bool wxSinglePlotWidgetData::checkIfPlotIsIdentical(unsigned sectionId, unsigned index) const
{
    const qv3::cCurvePlotDataSection* section = curveDescription.reference.section;
    const unsigned ownId = section != nullptr ? section->mSectionId : 0u;
    return sectionId == ownId && index == curveDescription.reference.curveIndex;
}

bool wxSinglePlotWidgetData::checkIfPlotIsIdentical(const std::string& sectionName,
                                                    const std::string& curveName) const
{
    return sectionName == curveDescription.reference.sectionName(false) &&
           curveName == curveDescription.getName();
}

// ---- bounding box ----------------------------------------------------------------------------

namespace
{

void plotDataWidenRange(double lo, double hi, double& min, double& max, bool& unset)
{
    if (std::isnan(lo) || std::isnan(hi))
        return;
    if (unset) {
        min = lo;
        max = hi;
        unset = false;
        return;
    }
    if (min > lo)
        min = lo;
    if (hi > max)
        max = hi;
}

}  // namespace

void wxSinglePlotWidgetData::computeBoundingBox(double& xMin, double& yMin, double& y2Min,
                                                double& xMax, double& yMax, double& y2Max,
                                                bool& xUnset, bool& yUnset, bool& y2Unset) const
{
    if (extremeValues.size() < 6)
        return;
    plotDataWidenRange(getMinX(), getMaxX(), xMin, xMax, xUnset);
    auto widenY = [&](double lo, double hi, const wxSinglePlotWidgetAxis* axis) {
        if (axis != nullptr && axis->flagSecondYAxis)
            plotDataWidenRange(lo, hi, y2Min, y2Max, y2Unset);
        else
            plotDataWidenRange(lo, hi, yMin, yMax, yUnset);
    };
    if (realConversion != derived::conversion_none)
        widenY(getRealMinY(), getRealMaxY(), realYAxis);
    if (checkCurveIsComplex() && imagConversion != derived::conversion_none)
        widenY(getImagMinY(), getImagMaxY(), imagYAxis);
}
