// The viewer's call-back interface: window kinds and their names both ways, the answers of
// a receiver that overrides nothing, and the act-only form of the action call-back.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"

namespace zovu_diridada_widget_virtual_test
{

namespace kinds = zovuDiridadaWidgetVirtual;

TEST(ViewerWindowKinds, NamesBothWays)
{
    const std::vector<std::string> names = {
        "unclear",     "analog", "analog_connected", "spreadsheet",
        "eye_diagram", "fft",    "auto_correlation", "cross_correlation",
        "convolution", "psd",    "analog_compare",   "calculator",
        "plugin",      "plot3d", "data_reduction",   "smith_chart"};
    for (unsigned value = 0; value < names.size(); ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(kinds::window_type_to_string(value), names[value]);
        EXPECT_EQ(kinds::window_type_to_string(static_cast<kinds::window_type>(value)),
                  names[value]);
        EXPECT_EQ(kinds::string_to_window_type(names[value]), static_cast<int>(value));
    }

    struct cCase
    {
        std::string text;
        kinds::window_type kind;
    };
    // Exact comparison: case and blanks count.
    const cCase texts[] = {{"fft", kinds::fft},
                           {"FFT", kinds::unclear},
                           {"", kinds::unclear},
                           {" fft", kinds::unclear},
                           {"fft ", kinds::unclear},
                           {"plot", kinds::unclear},
                           {"smith_chart", kinds::smith_chart}};
    for (const cCase& c : texts)
        EXPECT_EQ(kinds::string_to_window_type(c.text), c.kind) << '"' << c.text << '"';

    for (unsigned value : {16u, 17u, 255u, 4294967295u})
        EXPECT_EQ(kinds::window_type_to_string(value), "unclear") << value;
    EXPECT_EQ(kinds::window_type_to_string(static_cast<kinds::window_type>(-1)), "unclear");
}

// Overrides only the operation it must; keeps what reaches it.
class cBareViewerReceiver : public wxZovuDiridadaWidgetVirtual
{
public:
    using wxZovuDiridadaWidgetVirtualMinimum::zovuDiridadaVirtualCallBackAction;
    void zovuDiridadaVirtualCallBackAction(wxZovuDiridadaAction& action) override
    {
        received.push_back(action);
        action.flagHandled = true;
        action.setIntReturnValue(1, 0);
    }
    std::vector<wxZovuDiridadaAction> received;
};

TEST(ViewerCallBackInterface, ReceiverOverridingNothingAnswersTheDefaults)
{
    cBareViewerReceiver receiver;
    wxZovuDiridadaWidgetVirtual& viewer = receiver;
    qv3::cCurvePlotDataSection* section = nullptr;
    const std::vector<unsigned> indices = {1, 2};

    EXPECT_FALSE(viewer.zovuDiridadaVirtualOnKeyDown(qvSystemSettings::key_return, "\r"));
    EXPECT_FALSE(viewer.zovuDiridadaVirtualOnKeyUp(qvSystemSettings::key_escape, "", true));
    EXPECT_TRUE(viewer.zovuDiridadaVirtualCheckIsActiveTab(nullptr));
    EXPECT_FALSE(viewer.zovuDiridadaVirtualStatusBarMessage(1, "loaded %%", "x"));
    EXPECT_FALSE(viewer.zovuDiridadaVirtualStatusBarMessageFromThread(2, "failed", ""));
    EXPECT_FALSE(viewer.zovuDiridadaVirtualLogProgress("reading", "", 50, false));
    EXPECT_FALSE(viewer.zovuDiridadaVirtualLogProgressFromThread("reading", "", 100, true));
    alignas(8) unsigned char tableBytes[64] = {};
    EXPECT_FALSE(viewer.zovuDiridadaVirtualCallBackGetWaveformParserCallbackFunctions(
        *reinterpret_cast<_qv_wp_access_functions_type*>(tableBytes)));

    EXPECT_EQ(viewer.getCurveName(section, 3), "");
    const wxCurveStyle style = viewer.zovuDiridadaVirtualGetCurveStyle(section, 0, indices, {});
    const wxCurveStyle fresh;
    const auto fields = [](const wxCurveStyle& s) {
        return std::make_tuple(s.realColour, s.imagColour, s.realLineWidth, s.imagLineWidth,
                               s.realLineStyle, s.imagLineStyle, s.realSymbol, s.imagSymbol);
    };
    EXPECT_EQ(fields(style), fields(fresh));

    // The lists are left as they are.
    std::vector<qv3::cCurvePlotDataSection*> sections = {nullptr};
    std::vector<unsigned> curves = {7};
    viewer.computeSectionIdentifiers("top.x1", sections, curves);
    EXPECT_EQ(sections.size(), 1u);
    EXPECT_EQ(curves, std::vector<unsigned>{7});

    // The operations without an answer do nothing, and nothing reaches the action call-back.
    wxZovuDiridadaAction forwarded(true, 7);
    viewer.zovuDiridadaVirtualForwardAction(forwarded);
    viewer.zovuDiridadaVirtualHighlightCurve(2, true, false);
    viewer.zovuDiridadaVirtualHighlightCurve(section, 2, indices, true);
    viewer.zovuDiridadaVirtualClearHighlighting();
    viewer.zovuDiridadaVirtualClearHighlighting(2, true);
    viewer.zovuDiridadaVirtualSetCurveStyle(section, 0, indices, {}, fresh);
    viewer.zovuDiridadaVirtualPlotWindowActive(zovuDiridadaWidgetVirtual::fft);
    viewer.zovuDiridadaVirtualSetApplicationBusy(true, false);
    viewer.curvePropertiesChanged();
    EXPECT_FALSE(forwarded.flagHandled);
    EXPECT_TRUE(receiver.received.empty());
}

// The act-only form delivers a fresh action (act given, handled flag false) and drops it
// with whatever the receiver wrote into it.
TEST(ViewerCallBackInterface, ActOnlyFormDeliversAFreshAction)
{
    cBareViewerReceiver receiver;
    for (unsigned act : {309u, 180u, 0u}) {
        receiver.received.clear();
        receiver.zovuDiridadaVirtualCallBackAction(act);
        ASSERT_EQ(receiver.received.size(), 1u);
        const wxZovuDiridadaAction& action = receiver.received.front();
        EXPECT_EQ(action.commandId, act);
        EXPECT_FALSE(action.flagHandled);
        EXPECT_TRUE(action.stringArguments.empty());
        EXPECT_TRUE(action.intArguments.empty());
        EXPECT_TRUE(action.intReturnValues.empty());
        EXPECT_EQ(action.curveDescription.reference.section, nullptr);
    }
    // Through the minimum interface as well.
    wxZovuDiridadaWidgetVirtualMinimum& minimum = receiver;
    minimum.zovuDiridadaVirtualCallBackAction(309u);
    EXPECT_EQ(receiver.received.back().commandId, 309u);
}

}  // namespace zovu_diridada_widget_virtual_test
