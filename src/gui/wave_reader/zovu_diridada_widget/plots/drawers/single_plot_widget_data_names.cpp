// Names of a plotted curve (legend, tool tips, annotation texts, grids) and the values of
// annotation information items with the placeholder replacement of annotation texts.
#include <cstdint>
#include <sstream>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace derived = qv3::derivedCurveFunction;
using singlePlotWidgetAnnotations::annotation_info_type;

// ---- names -----------------------------------------------------------------------------------

namespace
{

std::string plotNamesViewText(derived::complex_data_conversion_type view)
{
    return qv3::cDerivedCurveFunction().getFunctionAsString(view);
}

std::string plotNamesWrap(derived::complex_data_conversion_type view, const std::string& base)
{
    const std::string viewText = plotNamesViewText(view);
    return viewText.empty() ? base : viewText + "(" + base + ")";
}

}  // namespace

std::string wxSinglePlotWidgetData::getRealPartCurveName(bool complete) const
{
    return plotNamesWrap(realConversion, complete ? curveDescription.getCompleteName()
                                                  : curveDescription.getName());
}

std::string wxSinglePlotWidgetData::getImagPartCurveName(bool complete) const
{
    return plotNamesWrap(imagConversion, complete ? curveDescription.getCompleteName()
                                                  : curveDescription.getName());
}

std::string wxSinglePlotWidgetData::getRealCurveName(bool complete) const
{
    if (curveNeedsConversion())
        return getRealPartCurveName(complete);
    return complete ? curveDescription.getCompleteName() : curveDescription.getName();
}

std::string wxSinglePlotWidgetData::getCurveName(bool imag, bool complete) const
{
    if (checkCurveIsComplex())
        return imag ? getImagPartCurveName(complete) : getRealPartCurveName(complete);
    return getRealCurveName(complete);
}

bool wxSinglePlotWidgetData::checkShowParameterValues() const
{
    const std::uint32_t type = settings->browserParameterType;
    return type == zovuDiridadaConfiguration::browser_parameter_values ||
           type == zovuDiridadaConfiguration::browser_parameter_hierarchy;
}

std::string wxSinglePlotWidgetData::getFullCurveName(bool imag) const
{
    const std::string name = getCurveName(imag, true);
    const std::string section = curveDescription.reference.sectionName(checkShowParameterValues());
    return section.empty() ? name : name + " - " + section;
}

std::string wxSinglePlotWidgetData::getCurveNameWithShortSectionName(
    bool imag, const std::vector<bool>& sectionParts, bool showValues,
    const std::map<const qv3::cCurvePlotDataSection*, std::vector<bool>>& sweepFlags) const
{
    const qv3::cPostProcessCurveDescription& reference = curveDescription.reference;
    const std::string sectionPart = reference.sectionName(sectionParts, showValues);
    if (reference.section != nullptr && reference.section->checkDefinesSweepMatrix()) {
        const auto found = sweepFlags.find(reference.section);
        if (found != sweepFlags.end()) {
            std::string name = reference.getSweepMatrixCutName(found->second);
            if (!sectionPart.empty())
                name += " - " + sectionPart;
            if (checkCurveIsComplex())
                name = plotNamesWrap(imag ? imagConversion : realConversion, name);
            return name;
        }
    }
    std::string name = getCurveName(imag, false);
    if (!sectionPart.empty())
        name += " - " + sectionPart;
    return name;
}

std::string wxSinglePlotWidgetData::getStringExpression() const
{
    const qv3::cCurvePlotVariable* curve = curveDescription.getCurvePlotVariablePtr();
    if (curve == nullptr)
        return std::string();
    return curve->getStringExpression();
}

std::string wxSinglePlotWidgetData::getCurveStepParameters() const
{
    const qv3::cCurvePlotDataSection* section = curveDescription.reference.section;
    if (section == nullptr)
        return std::string();
    std::ostringstream out;
    section->addRunParametersToName(out, false, true);
    return out.str();
}

// ---- annotation values -----------------------------------------------------------------------

namespace
{

// The x of an XY text of a digital curve: a date, or scaled with the axis' unit text.
std::string plotNamesDigitalX(const wxSinglePlotWidgetAxis* xAxis, bool scaleFactors, double x)
{
    if (xAxis != nullptr && xAxis->checkIsTimeStampConvertedToDate())
        return xAxis->convertTimeStampToString(x);
    if (scaleFactors && xAxis != nullptr)
        return singlePlotWidgetAnnotations::wxAnnotation::formatInformationNumber(
                   x * xAxis->labelScaleFactor) +
               xAxis->unitPrefix;
    return singlePlotWidgetAnnotations::wxAnnotation::formatInformationNumber(x);
}

}  // namespace

bool wxSinglePlotWidgetData::getCurveInformationValue(
    annotation_info_type item, const wxAnnotation& a, std::string& text, bool imag,
    const singlePlotWidgetLegend::cLegendNameParts& legend) const
{
    using namespace singlePlotWidgetAnnotations;
    text.clear();
    const bool digital = checkCurveIsDigital();
    const qv3::cCurvePlotVariable* curve = curveDescription.getCurvePlotVariablePtr();
    const bool derivedCurve =
        curve != nullptr && curve->mDerivationConversion != derived::conversion_own_values;
    // The digital value text at x, searching from index.
    const auto digitalValue = [&](double x, std::uint64_t& index, std::string& out) {
        if (derivedCurve)
            static_cast<void>(findInterpolatedDerivedValue(x, index, false, 0, false));
        else
            static_cast<void>(findInterpolatedValue(x, index, false, 0, false));
        return curveDescription.getDigitalCurveValue(out, index);
    };

    switch (item) {
    case info_expression:
        text = getStringExpression();
        return !text.empty();
    case info_y_value:
    case info_xy_value:
    case info_reference_y_value:
    case info_reference_xy_value:
        if (digital) {
            const bool reference =
                item == info_reference_y_value || item == info_reference_xy_value;
            double x = 0;
            if (!(reference ? a.getCurveRefXAxisValue(x) : a.getCurveXAxisValue(x)))
                return false;
            std::uint64_t index = 0;
            std::string value;
            static_cast<void>(digitalValue(x, index, value));  // the index alone may be found
            if (item == info_xy_value || item == info_reference_xy_value)
                text = "(" +
                       plotNamesDigitalX(xAxis, settings->flagUseScaleFactorsInAnnotations, x) +
                       "," + value + ")";
            else
                text = value;
            return true;
        }
        break;
    case info_delta_y_value:
        if (digital) {
            double x = 0, refX = 0;
            if (!a.getCurveXAxisValue(x) || !a.getCurveRefXAxisValue(refX))
                return false;
            std::uint64_t index = 0;
            std::string value, referenceValue;
            if (!digitalValue(x, index, value) || !digitalValue(refX, index, referenceValue))
                return false;
            text = referenceValue + " -> " + value;
            return true;
        }
        break;
    case info_simple_curve_name:
    case info_simple_reference_curve_name:
        text = getCurveName(imag, false);
        return true;
    case info_reduced_curve_name:
    case info_reduced_reference_curve_name:
        text = getCurveNameWithShortSectionName(
            imag, legend.sectionNameFlags, checkShowParameterValues(), legend.sweepFlagsBySection);
        return !text.empty();
    case info_full_curve_name:
    case info_full_reference_curve_name:
        text = getFullCurveName(imag);
        return !text.empty();
    case info_run_parameters:
    case info_reference_run_parameters:
        text = getCurveStepParameters();
        return !text.empty();
    case info_complete_curve_information: {
        const qv3::cPostProcessCurveDescription& reference = curveDescription.reference;
        if (curve != nullptr && reference.section != nullptr)
            text = curve->computeFullCurveInfoStr(
                *reference.section, reference.sweepVariableIndices, reference.sweepMatrixIndices,
                imag ? imagConversion : realConversion);
        return !text.empty();
    }
    default:
        break;
    }

    int offset = 0;
    const bool localTime = settings->checkIfLocalTimeIsUsed(offset);
    const auto xConversion = xAxis != nullptr ? xAxis->getRealTimeStampConversion()
                                              : derived::double_data_conversion_type{};
    const wxSinglePlotWidgetAxis* yAxis = imag ? imagYAxis : realYAxis;
    if (settings->flagUseScaleFactorsInAnnotations && xAxis != nullptr && yAxis != nullptr)
        return a.getCurveInformationValue(item, text, xAxis->labelScaleFactor, xAxis->unitPrefix,
                                          xConversion, yAxis->labelScaleFactor, yAxis->unitPrefix,
                                          localTime, offset);
    return a.getCurveInformationValue(item, text, xConversion, localTime, offset);
}

bool wxSinglePlotWidgetData::getCurveInformation(
    annotation_info_type item, const wxAnnotation& a, std::string& label, std::string& text,
    bool imag, const singlePlotWidgetLegend::cLegendNameParts& legend) const
{
    label = wxAnnotation::getCurveInformationName(item);
    return getCurveInformationValue(item, a, text, imag, legend);
}

namespace
{

std::string plotNamesLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void wxSinglePlotWidgetData::replaceAnnotationTextPlaceholers(
    wxAnnotation& a, bool imag, const singlePlotWidgetLegend::cLegendNameParts& legend) const
{
    std::string work = a.text;
    std::string lower = plotNamesLower(work);
    for (unsigned item = singlePlotWidgetAnnotations::info_deviation;
         item <= singlePlotWidgetAnnotations::info_all_points; ++item) {
        const auto info = static_cast<annotation_info_type>(item);
        const std::string placeholder =
            "<" + plotNamesLower(wxAnnotation::getCurveInformationName(info)) + ">";
        const std::size_t at = lower.find(placeholder);
        if (at == std::string::npos)
            continue;
        std::string value;
        if (!getCurveInformationValue(info, a, value, imag, legend))
            continue;
        work = work.substr(0, at) + value + work.substr(at + placeholder.size());
        lower = plotNamesLower(work);
    }
    qv3::cQvString text(work);
    text.allowNewlineCharacters();
    a.text = text;
    a.clearTextDimensions();
}
