// The viewer's call-back interface: the names of the window kinds and the default answers.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"

#include <array>
#include <string_view>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"

namespace zovuDiridadaWidgetVirtual
{

namespace
{

// By value: the names are exchanged with command files and settings.
constexpr std::array<std::string_view, numberOfWindowTypes> windowTypeNames = {
    "unclear",     "analog", "analog_connected", "spreadsheet",
    "eye_diagram", "fft",    "auto_correlation", "cross_correlation",
    "convolution", "psd",    "analog_compare",   "calculator",
    "plugin",      "plot3d", "data_reduction",   "smith_chart"};

}  // namespace

std::string window_type_to_string(window_type type)
{
    return window_type_to_string(static_cast<unsigned>(type));
}

std::string window_type_to_string(unsigned type)
{
    return std::string(windowTypeNames[type < numberOfWindowTypes ? type : 0u]);
}

window_type string_to_window_type(const std::string& text)
{
    for (unsigned type = 0; type < numberOfWindowTypes; ++type)
        if (windowTypeNames[type] == text)
            return static_cast<window_type>(type);
    return unclear;
}

}  // namespace zovuDiridadaWidgetVirtual

void wxZovuDiridadaWidgetVirtualMinimum::zovuDiridadaVirtualCallBackAction(unsigned act)
{
    wxZovuDiridadaAction action;
    action.commandId = act;
    action.flagHandled = false;
    zovuDiridadaVirtualCallBackAction(action);
}

// ---- default answers -----------------------------------------------------------------------

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualForwardAction(wxZovuDiridadaAction&) {}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualOnKeyDown(qvSystemSettings::key_code_type,
                                                               const std::string&)
{
    return false;
}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualOnKeyUp(qvSystemSettings::key_code_type,
                                                             const std::string&, bool)
{
    return false;
}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualShowAnalogPlotProperties(
    const wxSinglePlotWidgetImpl*, const std::vector<wxSinglePlotWidgetImpl*>&)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualShowEyePlotProperties(wxEyePlot*) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualHighlightCurve(unsigned, bool, bool) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualHighlightCurve(cSection*, unsigned,
                                                                    const cIndices&, bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualHighlightCurveFromBrowser(cSection*, unsigned,
                                                                               const cIndices&,
                                                                               bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualClearHighlighting() {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualClearCurveHighlighting(cSection*, unsigned,
                                                                            const cIndices&, bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualClearCurveHighlightingFromBrowser(
    cSection*, unsigned, const cIndices&, bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCurveActivatedFromBrowser(cSection*, unsigned,
                                                                               const cIndices&,
                                                                               bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualClearHighlighting(unsigned, bool) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualHighlightAnnotation(
    wxSinglePlotWidgetImpl*, unsigned, bool, bool, const singlePlotWidgetAnnotations::wxAnnotation&)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualClearAnnotation(
    wxSinglePlotWidgetImpl*, unsigned, bool, bool, const singlePlotWidgetAnnotations::wxAnnotation&,
    bool)
{}

wxCurveStyle wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualGetCurveStyle(cSection*, unsigned,
                                                                           const cIndices&,
                                                                           const cIndices&)
{
    return wxCurveStyle();
}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualSetCurveStyle(cSection*, unsigned,
                                                                   const cIndices&, const cIndices&,
                                                                   const wxCurveStyle&)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualPlotWindowActive(window_type) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualPlotClipboardCurvesInActiveWindow() {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualSetCursorPosition(const std::string&) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualSetActiveTab(gtkQvWidget*) {}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCheckIsActiveTab(gtkQvWidget*)
{
    return true;
}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualActivateStatusBar(bool) {}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualStatusBarMessage(unsigned, const std::string&,
                                                                      const std::string&)
{
    return false;
}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualStatusBarMessageFromThread(unsigned,
                                                                                const std::string&,
                                                                                const std::string&)
{
    return false;
}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualLogProgress(const std::string&,
                                                                 const std::string&, unsigned, bool)
{
    return false;
}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualLogProgressFromThread(const std::string&,
                                                                           const std::string&,
                                                                           unsigned, bool)
{
    return false;
}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualSetBrowserActive(bool) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCurveHighlighted(const wxCurveDescription&,
                                                                      bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCurveUnhighlighted(const wxCurveDescription&,
                                                                        bool)
{}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCurveActivated(const wxCurveDescription&, bool)
{}

void wxZovuDiridadaWidgetVirtual::curvePropertiesChanged() {}

std::string wxZovuDiridadaWidgetVirtual::getCurveName(cSection*, unsigned)
{
    return std::string();
}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualReloadAllFiles() {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCloseMarkedSections() {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualSetApplicationBusy(bool, bool) {}

void wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualDisableInteractiveMode(bool) {}

void wxZovuDiridadaWidgetVirtual::computeSectionIdentifiers(const std::string&,
                                                            std::vector<cSection*>&,
                                                            std::vector<unsigned>&)
{}

bool wxZovuDiridadaWidgetVirtual::zovuDiridadaVirtualCallBackGetWaveformParserCallbackFunctions(
    _qv_wp_access_functions_type&)
{
    return false;
}
