// The menu-activation flags: clearing, comparing, and the annotation kind.
#include "gui/wave_reader/zovu_diridada_widget/settings/menu_activation_flags.h"

#include <tuple>

#include "gui/wave_reader/zovu_diridada_widget/settings/annotation_state_predicates.h"

namespace zovuDiridadaClipBoard
{

namespace
{

// Every menu state of the record, for comparing two records at once. A new state field
// goes here and into clearMenuActivationFlags.
auto menuStatesOf(const cMenuActivationFlags& f)
{
    return std::tie(
        f.activePage, f.windowType, f.flagCutPossible, f.flagCopyPossible, f.flagRemovePossible,
        f.flagMinimizePossible, f.gridLines, f.flagLogXAxis, f.complexConversion, f.flagLegendShown,
        f.flagLegendCanBeToggled, f.flagCursorMode, f.flagSplitHorizontallyPossible,
        f.flagSplitVerticallyPossible, f.flagPreviousViewPortExists, f.flagNextViewPortExists,
        f.flagConnectPossible, f.flagPlotsConnected, f.flagSecondYAxis, f.flagAutoScrollPossible,
        f.flagAutoScroll, f.flagPlotMaximized, f.annotationType, f.flagCursorsShown,
        f.flagClosePlotPossible, f.flagMaximizePossible, f.flagCloseOtherPlotsPossible,
        f.numberOfAnnotations, f.numberOfPendingAnnotations, f.flagPlotEmpty, f.flagUndoPossible,
        f.flagRedoPossible, f.flagSplitComplexCurves, f.flagInvertRowsAndColumns,
        f.flagRepeatValuesPossible, f.flagInterpolateMissingValues, f.flagRepeatValues,
        f.flagShowCalculatorKeyboard, f.flagLogXAxisPossible, f.flagComplexConversionPossible,
        f.flagContextMenuOption);
}

}  // namespace

void cMenuActivationFlags::clearMenuActivationFlags()
{
    activePage = nullptr;
    windowType = zovuDiridadaWidgetVirtual::unclear;
    flagCutPossible = false;
    flagCopyPossible = false;
    flagRemovePossible = false;
    flagMinimizePossible = false;
    gridLines.clear();
    flagLogXAxis = false;
    complexConversion = qv3::derivedCurveFunction::conversion_real_imaginary;
    flagLegendShown = false;
    flagLegendCanBeToggled = false;
    flagCursorMode = false;
    flagSplitHorizontallyPossible = false;
    flagSplitVerticallyPossible = false;
    flagPreviousViewPortExists = false;
    flagNextViewPortExists = false;
    flagConnectPossible = false;
    flagPlotsConnected = false;
    flagSecondYAxis = false;
    flagAutoScrollPossible = false;
    flagAutoScroll = false;
    flagPlotMaximized = false;
    annotationType = 0;
    flagCursorsShown = false;
    flagClosePlotPossible = false;
    flagMaximizePossible = false;
    flagCloseOtherPlotsPossible = false;
    numberOfAnnotations = 0;
    numberOfPendingAnnotations = 0;
    flagPlotEmpty = true;
    flagUndoPossible = false;
    flagRedoPossible = false;
    flagSplitComplexCurves = false;
    flagInvertRowsAndColumns = false;
    flagRepeatValuesPossible = false;
    flagInterpolateMissingValues = false;
    flagRepeatValues = false;
    flagShowCalculatorKeyboard = false;
    flagLogXAxisPossible = true;
    flagComplexConversionPossible = true;
    flagContextMenuOption = true;
}

bool cMenuActivationFlags::checkMenuFlagsChanged(const cMenuActivationFlags& other) const
{
    return menuStatesOf(*this) != menuStatesOf(other);
}

// ---- the annotation kind ---------------------------------------------------------------------

void cMenuActivationFlags::setValueAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::valueAnnotationStates[0];
}
void cMenuActivationFlags::setNameAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::nameAnnotationStates[0];
}
void cMenuActivationFlags::setTangentLineAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::tangentLineAnnotationStates[0];
}
void cMenuActivationFlags::setLinearInterpolationAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::linearInterpolationAnnotationStates[0];
}
void cMenuActivationFlags::setSplineInterpolationAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::splineInterpolationAnnotationStates[0];
}
void cMenuActivationFlags::setPolynomialInterpolationAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::polynomialInterpolationAnnotationStates[0];
}
void cMenuActivationFlags::setCompareSameCurveAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::compareSameCurveAnnotationStates[0];
}
void cMenuActivationFlags::setMeasureDxSameCurveAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::measureDxSameCurveAnnotationStates[0];
}
void cMenuActivationFlags::setMeasureDySameCurveAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::measureDySameCurveAnnotationStates[0];
}
void cMenuActivationFlags::setCompareAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::compareAnnotationStates[0];
}
void cMenuActivationFlags::setMeasureDxAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::measureDxAnnotationStates[0];
}
void cMenuActivationFlags::setMeasureDyAnnotationIsActive()
{
    annotationType = singlePlotWidgetImpl::measureDyAnnotationStates[0];
}
void cMenuActivationFlags::setNoAnnotationIsActive()
{
    annotationType = 0;
}

bool cMenuActivationFlags::checkValueAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkValueAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkNameAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkNameAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkTangentLineAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkTangentLineAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkLinearInterpolationAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkLinearInterpolationAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkSplineInterpolationAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkSplineInterpolationAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkPolynomialInterpolationAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkPolynomialInterpolationAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkCompareSameCurveAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkCompareSameCurveAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkMeasureDxSameCurveAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkMeasureDxSameCurveAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkMeasureDySameCurveAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkMeasureDySameCurveAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkCompareAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkCompareAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkMeasureDxAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkMeasureDxAnnotationIsActive(annotationType);
}
bool cMenuActivationFlags::checkMeasureDyAnnotationIsActive() const
{
    return singlePlotWidgetImpl::checkMeasureDyAnnotationIsActive(annotationType);
}

}  // namespace zovuDiridadaClipBoard
