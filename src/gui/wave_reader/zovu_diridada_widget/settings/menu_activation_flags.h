// zovuDiridadaClipBoard::cMenuActivationFlags: which menu entries, tool-bar buttons and
// side-bar entries are enabled or checked for the page and plot window active now. The
// active page fills a fresh record, compares it with the one it last published and, when
// anything differs, publishes it (the viewer's clipboard object holds the current record).
#pragma once

#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"
#include "wave_parser/analysis/analysis_options.h"
#include "wave_parser/curves/types/derived_curve_function.h"

class gtkQvWidget;

namespace zovuDiridadaClipBoard
{

// A plain copyable record. Every field but the two option records is a menu state;
// clearMenuActivationFlags and checkMenuFlagsChanged cover those states only.
class cMenuActivationFlags
{
public:
    cMenuActivationFlags() { clearMenuActivationFlags(); }

    // Every menu state to its cleared value: false, 0 and null, but complexConversion 8
    // (real and imaginary part) and flagPlotEmpty, flagLogXAxisPossible,
    // flagComplexConversionPossible and flagContextMenuOption true; gridLines emptied
    // (its storage kept). The option records stay.
    void clearMenuActivationFlags();
    // True when any menu state differs (grid lines: length or any entry); the option
    // records take no part.
    bool checkMenuFlagsChanged(const cMenuActivationFlags& other) const;

    // The annotation kind being placed: each setter stores the first state of its kind,
    // each test answers for every state of the kind (singlePlotWidgetImpl's predicates).
    void setValueAnnotationIsActive();
    void setNameAnnotationIsActive();
    void setTangentLineAnnotationIsActive();
    void setLinearInterpolationAnnotationIsActive();
    void setSplineInterpolationAnnotationIsActive();
    void setPolynomialInterpolationAnnotationIsActive();
    void setCompareSameCurveAnnotationIsActive();
    void setMeasureDxSameCurveAnnotationIsActive();
    void setMeasureDySameCurveAnnotationIsActive();
    void setCompareAnnotationIsActive();
    void setMeasureDxAnnotationIsActive();
    void setMeasureDyAnnotationIsActive();
    void setNoAnnotationIsActive();
    bool checkValueAnnotationIsActive() const;
    bool checkNameAnnotationIsActive() const;
    bool checkTangentLineAnnotationIsActive() const;
    bool checkLinearInterpolationAnnotationIsActive() const;
    bool checkSplineInterpolationAnnotationIsActive() const;
    bool checkPolynomialInterpolationAnnotationIsActive() const;
    bool checkCompareSameCurveAnnotationIsActive() const;
    bool checkMeasureDxSameCurveAnnotationIsActive() const;
    bool checkMeasureDySameCurveAnnotationIsActive() const;
    bool checkCompareAnnotationIsActive() const;
    bool checkMeasureDxAnnotationIsActive() const;
    bool checkMeasureDyAnnotationIsActive() const;

    // The page that filled the record (not owned).
    gtkQvWidget* activePage = nullptr;
    zovuDiridadaWidgetVirtual::window_type windowType = zovuDiridadaWidgetVirtual::unclear;
    bool flagCutPossible = false;
    bool flagCopyPossible = false;
    bool flagRemovePossible = false;
    bool flagMinimizePossible = false;
    // 9 entries when the plot has grid lines: zero lines of x, y and second y, coarse grids
    // of x, y and second y, fine grids of x, y and second y.
    std::vector<bool> gridLines;
    bool flagLogXAxis = false;
    qv3::derivedCurveFunction::complex_data_conversion_type complexConversion =
        qv3::derivedCurveFunction::conversion_real_imaginary;
    bool flagLegendShown = false;
    bool flagLegendCanBeToggled = false;
    bool flagCursorMode = false;
    bool flagSplitHorizontallyPossible = false;
    bool flagSplitVerticallyPossible = false;
    bool flagPreviousViewPortExists = false;
    bool flagNextViewPortExists = false;
    bool flagConnectPossible = false;
    bool flagPlotsConnected = false;
    bool flagSecondYAxis = false;
    bool flagAutoScrollPossible = false;
    bool flagAutoScroll = false;
    bool flagPlotMaximized = false;
    // The plot's annotation state, 0 (none) to 42.
    unsigned annotationType = 0;
    bool flagCursorsShown = false;
    bool flagClosePlotPossible = false;
    bool flagMaximizePossible = false;
    bool flagCloseOtherPlotsPossible = false;
    int numberOfAnnotations = 0;
    int numberOfPendingAnnotations = 0;
    bool flagPlotEmpty = true;
    bool flagUndoPossible = false;
    bool flagRedoPossible = false;
    // Spreadsheet pages.
    bool flagSplitComplexCurves = false;
    bool flagInvertRowsAndColumns = false;
    bool flagRepeatValuesPossible = false;
    bool flagInterpolateMissingValues = false;
    bool flagRepeatValues = false;
    // Calculator pages.
    bool flagShowCalculatorKeyboard = false;
    bool flagLogXAxisPossible = true;
    bool flagComplexConversionPossible = true;
    // Copied from the plot's context-menu activation; no entry of the viewer's bars reads it.
    bool flagContextMenuOption = true;
    // Option records of an analysis page (computation, FFT results).
    qv3::cAnalysisOptions analysisOptions;
    qv3::cAnalysisOptions analysisResultOptions;
};

}  // namespace zovuDiridadaClipBoard
