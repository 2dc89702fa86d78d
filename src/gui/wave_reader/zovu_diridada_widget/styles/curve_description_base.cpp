// The curve description without locks: set-up and read access to the referenced curve.
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description_base.h"

#include "base/core/logged_exception.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotSweepVariable;
using qv3::cCurvePlotVariable;
using qv3::cLoggedException;

wxCurveDescriptionBase::wxCurveDescriptionBase(cCurvePlotDataSection* section, unsigned index)
{
    init(section, index);
}

wxCurveDescriptionBase::wxCurveDescriptionBase(cCurvePlotDataSection* section, unsigned index,
                                               const wxCurveStyle& style)
{
    init(section, index, style);
}

void wxCurveDescriptionBase::init(cCurvePlotDataSection* section, unsigned index,
                                  const wxCurveStyle& newStyle)
{
    init(section, index);
    style = newStyle;
}

void wxCurveDescriptionBase::init(cCurvePlotDataSection* section, unsigned index)
{
    if (section != nullptr && index >= section->getCompleteNumberOfVariables())
        reference.setCurve(nullptr, 0);
    else
        reference.setCurve(section, index);
}

void wxCurveDescriptionBase::initIfNecessary(cCurvePlotDataSection* section, unsigned index,
                                             const wxCurveStyle& newStyle)
{
    if (section != reference.section || index != reference.curveIndex)
        init(section, index, newStyle);
}

void wxCurveDescriptionBase::invalidate()
{
    reference.setCurve(nullptr, 0);
}

// ---- the curve ---------------------------------------------------------------------------------

bool wxCurveDescriptionBase::checkIsVariable() const
{
    return reference.getCurvePtr() != nullptr;
}

cCurvePlotVariable* wxCurveDescriptionBase::getCurvePlotVariablePtr()
{
    return reference.getCurvePtr();
}

const cCurvePlotVariable* wxCurveDescriptionBase::getCurvePlotVariablePtr() const
{
    return reference.getCurvePtr();
}

cCurvePlotVariable& wxCurveDescriptionBase::curvePlotVariable()
{
    if (reference.section == nullptr)
        throw cLoggedException("wxCurveDescriptionBase::curvePlotVariable");
    return reference.curve();
}

const cCurvePlotVariable& wxCurveDescriptionBase::curvePlotVariable() const
{
    if (reference.section == nullptr)
        throw cLoggedException("wxCurveDescriptionBase::curvePlotVariable");
    return reference.curve();
}

const cCurvePlotVariable& wxCurveDescriptionBase::curvePlotVariableOrIdentical() const
{
    const cCurvePlotVariable* curve = reference.getCurvePtrOrIdenticalDerived();
    if (curve == nullptr)
        throw cLoggedException("wxCurveDescriptionBase::curvePlotVariable");
    return *curve;
}

const cCurvePlotSweepVariable* wxCurveDescriptionBase::xAxisSweepVariable() const
{
    return reference.getCurvePlotSweepVariablePtr();
}

cCurvePlotSweepVariable& wxCurveDescriptionBase::curvePlotSweepVariable()
{
    cCurvePlotSweepVariable* sweep = reference.getCurvePlotSweepVariablePtr();
    if (sweep == nullptr)
        throw cLoggedException("wxCurveDescriptionBase::curvePlotSweepVariable");
    return *sweep;
}

const cCurvePlotSweepVariable& wxCurveDescriptionBase::curvePlotSweepVariable() const
{
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    if (sweep == nullptr)
        throw cLoggedException("wxCurveDescriptionBase::curvePlotSweepVariable");
    return *sweep;
}

unsigned wxCurveDescriptionBase::size() const
{
    return reference.getNbOfValues();
}

const float* wxCurveDescriptionBase::floatVariable() const
{
    return curvePlotVariable().floatValues();
}

const double* wxCurveDescriptionBase::doubleVariable() const
{
    return curvePlotVariable().doubleValues();
}

const qv3::float_complex* wxCurveDescriptionBase::floatComplexVariable() const
{
    return curvePlotVariable().floatComplexValues();
}

const qv3::double_complex* wxCurveDescriptionBase::doubleComplexVariable() const
{
    return curvePlotVariable().doubleComplexValues();
}

const float* wxCurveDescriptionBase::floatSweepVariable() const
{
    if (reference.section == nullptr)
        return nullptr;
    if (const cCurvePlotSweepVariable* sweep = xAxisSweepVariable())
        return sweep->floatValues();
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr && curve->checkIsParameterizedCurve() ? curve->floatValues() : nullptr;
}

const double* wxCurveDescriptionBase::doubleSweepVariable() const
{
    if (reference.section == nullptr)
        return nullptr;
    if (const cCurvePlotSweepVariable* sweep = xAxisSweepVariable())
        return sweep->doubleValues();
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr && curve->checkIsParameterizedCurve() ? curve->doubleValues() : nullptr;
}

bool wxCurveDescriptionBase::checkForLogarithmicSweepVariable() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return false;
    if (curve->checkIsParameterizedCurve())
        return curve->checkForLogarithmicScale();
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    return sweep != nullptr && sweep->checkForLogarithmicScale();
}

double wxCurveDescriptionBase::getMinX() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return 0;
    if (curve->checkIsParameterizedCurve())
        return curve->getMinXAxisValue();
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    return sweep != nullptr ? sweep->getMinYValue() : 0;
}

double wxCurveDescriptionBase::getMaxX() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return 0;
    if (curve->checkIsParameterizedCurve())
        return curve->getMaxXAxisValue();
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    return sweep != nullptr ? sweep->getMaxYValue() : 0;
}

double wxCurveDescriptionBase::getRealMinY() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr ? curve->getRealMinYValue() : 0;
}

double wxCurveDescriptionBase::getRealMaxY() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr ? curve->getRealMaxYValue() : 0;
}

double wxCurveDescriptionBase::getImagMinY() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr ? curve->getImagMinYValue() : 0;
}

double wxCurveDescriptionBase::getImagMaxY() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr ? curve->getImagMaxYValue() : 0;
}

bool wxCurveDescriptionBase::getDigitalCurveValue(std::string& text, std::uint64_t index) const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr &&
           curve->getDigitalCurveValue(*reference.section, text, index, reference.digitalDataType);
}

bool wxCurveDescriptionBase::checkIfImagPenIsDifferentAndCurveIsComplex() const
{
    const qvDrawContext::cQvPen real = style.getRealPen();
    const qvDrawContext::cQvPen imag = style.getImagPen();
    if (real.colour == imag.colour && real.width == imag.width &&
        real.extraWidth == imag.extraWidth && real.style == imag.style)
        return false;
    return reference.checkCurveIsComplex();
}

// ---- names and units ---------------------------------------------------------------------------

std::string wxCurveDescriptionBase::getName() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr ? curve->mName : std::string();
}

std::string wxCurveDescriptionBase::getCompleteName() const
{
    const cCurvePlotDataSection* section = reference.section;
    if (section == nullptr)
        return std::string();
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return std::string();
    if (section->checkDefinesSweepMatrix())
        return curve->getCompleteName(*section, reference.sweepVariableIndices,
                                      reference.sweepMatrixIndices);
    return curve->mName;
}

std::string wxCurveDescriptionBase::getFullCurveName(bool withRunParameters) const
{
    return "waveform(\"" + reference.sectionName(withRunParameters) + "\",\"" + getName() + "\")";
}

std::string wxCurveDescriptionBase::getFileName() const
{
    return reference.section != nullptr ? reference.section->fileName() : std::string();
}

std::string wxCurveDescriptionBase::getSweepVariableName() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    if (curve == nullptr || curve->checkIsParameterizedCurve() || sweep == nullptr)
        return "x";
    return sweep->mName;
}

std::string wxCurveDescriptionBase::getVariableUnitStr() const
{
    return curvePlotVariable().getUnitStr();
}

std::string wxCurveDescriptionBase::getSweepVariableUnitStr() const
{
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    return sweep != nullptr ? sweep->getUnitStr() : std::string();
}

qv3::curvePlotDataType::dataUnit wxCurveDescriptionBase::getVariableUnitIdentifier() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    return curve != nullptr ? curve->getUnitIdentifier() : qv3::curvePlotDataType::dataUnit{};
}

qv3::curvePlotDataType::dataUnit wxCurveDescriptionBase::getSweepVariableUnitIdentifier() const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return qv3::curvePlotDataType::dataUnit{};
    if (curve->checkIsParameterizedCurve())
        return curve->getXAxisUnitIdentifier();
    const cCurvePlotSweepVariable* sweep = xAxisSweepVariable();
    return sweep != nullptr ? sweep->getUnitIdentifier() : qv3::curvePlotDataType::dataUnit{};
}

void wxCurveDescriptionBase::getVariableLabelAndScaleFactor(
    double min, double max, std::string& label, double& scale,
    qv3::derivedCurveFunction::complex_data_conversion_type conversion,
    std::vector<std::string>& names) const
{
    if (const cCurvePlotVariable* curve = getCurvePlotVariablePtr())
        curve->getLabelAndScaleFactor(min, max, label, scale, names, conversion);
}

void wxCurveDescriptionBase::getSweepVariableLabelAndScaleFactor(double min, double max,
                                                                 std::string& label,
                                                                 double& scale) const
{
    const cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return;
    if (curve->checkIsParameterizedCurve()) {
        curve->getXAxisLabelAndScaleFactor(label, scale);
        return;
    }
    if (const cCurvePlotSweepVariable* sweep = xAxisSweepVariable())
        sweep->getLabelAndScaleFactor(min, max, label, scale,
                                      qv3::derivedCurveFunction::conversion_identity);
}
