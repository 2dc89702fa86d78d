// wxZovuDiridadaWidgetVirtual: the call-back interface through which every part of the
// waveform viewer reports to its owner (pages and notebooks to the main window, the main
// window to its host), and the kinds of viewer pages and plot windows with their names.
#pragma once

#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qv3
{
class cCurvePlotDataSection;
}  // namespace qv3
namespace singlePlotWidgetAnnotations
{
class wxAnnotation;
}  // namespace singlePlotWidgetAnnotations

class gtkQvWidget;
class wxCurveDescription;
class wxEyePlot;
class wxSinglePlotWidgetImpl;
class wxZovuDiridadaAction;
struct _qv_wp_access_functions_type;

namespace zovuDiridadaWidgetVirtual
{

// Kind of a viewer page or plot window. Stored in settings and command files: never
// renumber.
enum window_type : int
{
    unclear = 0,
    analog = 1,
    analog_connected = 2,
    spreadsheet = 3,
    eye_diagram = 4,
    fft = 5,
    auto_correlation = 6,
    cross_correlation = 7,
    convolution = 8,
    psd = 9,
    analog_compare = 10,
    calculator = 11,
    plugin = 12,
    plot3d = 13,
    data_reduction = 14,
    smith_chart = 15
};
inline constexpr unsigned numberOfWindowTypes = 16;

// The kind's name ("fft"); "unclear" for any value outside 0 to 15.
std::string window_type_to_string(window_type type);
std::string window_type_to_string(unsigned type);
// The kind whose name equals the text exactly (case and blanks count); 0 when none does.
window_type string_to_window_type(const std::string& text);

}  // namespace zovuDiridadaWidgetVirtual

// The one operation every receiver has: an action record carried up the chain.
class wxZovuDiridadaWidgetVirtualMinimum
{
public:
    virtual ~wxZovuDiridadaWidgetVirtualMinimum() = default;

    virtual void zovuDiridadaVirtualCallBackAction(wxZovuDiridadaAction& action) = 0;
    // Sends a fresh action with this act (handled flag false) and drops it: whatever the
    // receiver writes into it is lost. A receiver that overrides the operation above hides
    // this form: it adds
    // `using wxZovuDiridadaWidgetVirtualMinimum::zovuDiridadaVirtualCallBackAction;`.
    void zovuDiridadaVirtualCallBackAction(unsigned act);
};

// Every operation but the first has a default body, so a receiver overrides only what it
// handles; a bool result tells whether the receiver handled the call (default false, but
// true for zovuDiridadaVirtualCheckIsActiveTab). The two ...FromThread operations may be
// called from any thread, all others on the GUI thread only. Overriding one of two
// overloads hides the other: receivers bring it back with a using-declaration.
class wxZovuDiridadaWidgetVirtual : public wxZovuDiridadaWidgetVirtualMinimum
{
public:
    using window_type = zovuDiridadaWidgetVirtual::window_type;
    using cSection = qv3::cCurvePlotDataSection;
    using cIndices = std::vector<unsigned>;

    ~wxZovuDiridadaWidgetVirtual() override = default;

    virtual void zovuDiridadaVirtualForwardAction(wxZovuDiridadaAction& action);
    virtual bool zovuDiridadaVirtualOnKeyDown(qvSystemSettings::key_code_type key,
                                              const std::string& text);
    virtual bool zovuDiridadaVirtualOnKeyUp(qvSystemSettings::key_code_type key,
                                            const std::string& text, bool flag);
    virtual void zovuDiridadaVirtualShowAnalogPlotProperties(
        const wxSinglePlotWidgetImpl* plot, const std::vector<wxSinglePlotWidgetImpl*>& pagePlots);
    virtual void zovuDiridadaVirtualShowEyePlotProperties(wxEyePlot* plot);
    virtual void zovuDiridadaVirtualHighlightCurve(unsigned curveIndex, bool first, bool second);
    virtual void zovuDiridadaVirtualHighlightCurve(cSection* section, unsigned curveIndex,
                                                   const cIndices& sweepIndices, bool flag);
    virtual void zovuDiridadaVirtualHighlightCurveFromBrowser(cSection* section,
                                                              unsigned curveIndex,
                                                              const cIndices& sweepIndices,
                                                              bool flag);
    virtual void zovuDiridadaVirtualClearHighlighting();
    virtual void zovuDiridadaVirtualClearCurveHighlighting(cSection* section, unsigned curveIndex,
                                                           const cIndices& sweepIndices, bool flag);
    virtual void zovuDiridadaVirtualClearCurveHighlightingFromBrowser(cSection* section,
                                                                      unsigned curveIndex,
                                                                      const cIndices& sweepIndices,
                                                                      bool flag);
    virtual void zovuDiridadaVirtualCurveActivatedFromBrowser(cSection* section,
                                                              unsigned curveIndex,
                                                              const cIndices& sweepIndices,
                                                              bool flag);
    virtual void zovuDiridadaVirtualClearHighlighting(unsigned curveIndex, bool flag);
    virtual void zovuDiridadaVirtualHighlightAnnotation(
        wxSinglePlotWidgetImpl* plot, unsigned annotationIndex, bool first, bool second,
        const singlePlotWidgetAnnotations::wxAnnotation& annotation);
    virtual void zovuDiridadaVirtualClearAnnotation(
        wxSinglePlotWidgetImpl* plot, unsigned annotationIndex, bool first, bool second,
        const singlePlotWidgetAnnotations::wxAnnotation& annotation, bool third);
    // A default-constructed style.
    virtual wxCurveStyle zovuDiridadaVirtualGetCurveStyle(cSection* section, unsigned curveIndex,
                                                          const cIndices& sweepIndices,
                                                          const cIndices& secondIndices);
    virtual void zovuDiridadaVirtualSetCurveStyle(cSection* section, unsigned curveIndex,
                                                  const cIndices& sweepIndices,
                                                  const cIndices& secondIndices,
                                                  const wxCurveStyle& style);
    virtual void zovuDiridadaVirtualPlotWindowActive(window_type type);
    virtual void zovuDiridadaVirtualPlotClipboardCurvesInActiveWindow();
    virtual void zovuDiridadaVirtualSetCursorPosition(const std::string& position);
    virtual void zovuDiridadaVirtualSetActiveTab(gtkQvWidget* page);
    // True.
    virtual bool zovuDiridadaVirtualCheckIsActiveTab(gtkQvWidget* page);
    virtual void zovuDiridadaVirtualActivateStatusBar(bool flag);
    // Severity: the logger levels; "%%" in text stands for argument.
    virtual bool zovuDiridadaVirtualStatusBarMessage(unsigned severity, const std::string& text,
                                                     const std::string& argument);
    virtual bool zovuDiridadaVirtualStatusBarMessageFromThread(unsigned severity,
                                                               const std::string& text,
                                                               const std::string& argument);
    virtual bool zovuDiridadaVirtualLogProgress(const std::string& text,
                                                const std::string& argument, unsigned percent,
                                                bool flag);
    virtual bool zovuDiridadaVirtualLogProgressFromThread(const std::string& text,
                                                          const std::string& argument,
                                                          unsigned percent, bool flag);
    virtual void zovuDiridadaVirtualSetBrowserActive(bool flag);
    virtual void zovuDiridadaVirtualCurveHighlighted(const wxCurveDescription& curve, bool flag);
    virtual void zovuDiridadaVirtualCurveUnhighlighted(const wxCurveDescription& curve, bool flag);
    virtual void zovuDiridadaVirtualCurveActivated(const wxCurveDescription& curve, bool flag);
    virtual void curvePropertiesChanged();
    // An empty text.
    virtual std::string getCurveName(cSection* section, unsigned curveIndex);
    virtual void zovuDiridadaVirtualReloadAllFiles();
    virtual void zovuDiridadaVirtualCloseMarkedSections();
    virtual void zovuDiridadaVirtualSetApplicationBusy(bool busy, bool flag);
    virtual void zovuDiridadaVirtualDisableInteractiveMode(bool flag);
    // Leaves both lists unchanged.
    virtual void computeSectionIdentifiers(const std::string& name,
                                           std::vector<cSection*>& sections,
                                           std::vector<unsigned>& curveIndices);
    virtual bool zovuDiridadaVirtualCallBackGetWaveformParserCallbackFunctions(
        _qv_wp_access_functions_type& table);
};
