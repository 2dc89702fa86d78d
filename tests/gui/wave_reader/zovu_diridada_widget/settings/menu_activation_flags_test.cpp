// The menu-activation flags: the cleared record, the annotation kinds (setters, tests and the
// plot window's predicates over every state), and the comparison that decides whether a
// page publishes its flags (every menu state counts, the option records do not).
#include "gui/wave_reader/zovu_diridada_widget/settings/menu_activation_flags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/annotation_state_predicates.h"

namespace menu_activation_flags_test
{

using zovuDiridadaClipBoard::cMenuActivationFlags;

// Every bool menu state with its cleared value.
struct cBoolState
{
    const char* name;
    bool cMenuActivationFlags::*field;
    bool cleared;
};
const std::vector<cBoolState>& menuBoolStates()
{
    using F = cMenuActivationFlags;
    static const std::vector<cBoolState> states = {
        {"flagCutPossible", &F::flagCutPossible, false},
        {"flagCopyPossible", &F::flagCopyPossible, false},
        {"flagRemovePossible", &F::flagRemovePossible, false},
        {"flagMinimizePossible", &F::flagMinimizePossible, false},
        {"flagLogXAxis", &F::flagLogXAxis, false},
        {"flagLegendShown", &F::flagLegendShown, false},
        {"flagLegendCanBeToggled", &F::flagLegendCanBeToggled, false},
        {"flagCursorMode", &F::flagCursorMode, false},
        {"flagSplitHorizontallyPossible", &F::flagSplitHorizontallyPossible, false},
        {"flagSplitVerticallyPossible", &F::flagSplitVerticallyPossible, false},
        {"flagPreviousViewPortExists", &F::flagPreviousViewPortExists, false},
        {"flagNextViewPortExists", &F::flagNextViewPortExists, false},
        {"flagConnectPossible", &F::flagConnectPossible, false},
        {"flagPlotsConnected", &F::flagPlotsConnected, false},
        {"flagSecondYAxis", &F::flagSecondYAxis, false},
        {"flagAutoScrollPossible", &F::flagAutoScrollPossible, false},
        {"flagAutoScroll", &F::flagAutoScroll, false},
        {"flagPlotMaximized", &F::flagPlotMaximized, false},
        {"flagCursorsShown", &F::flagCursorsShown, false},
        {"flagClosePlotPossible", &F::flagClosePlotPossible, false},
        {"flagMaximizePossible", &F::flagMaximizePossible, false},
        {"flagCloseOtherPlotsPossible", &F::flagCloseOtherPlotsPossible, false},
        {"flagPlotEmpty", &F::flagPlotEmpty, true},
        {"flagUndoPossible", &F::flagUndoPossible, false},
        {"flagRedoPossible", &F::flagRedoPossible, false},
        {"flagSplitComplexCurves", &F::flagSplitComplexCurves, false},
        {"flagInvertRowsAndColumns", &F::flagInvertRowsAndColumns, false},
        {"flagRepeatValuesPossible", &F::flagRepeatValuesPossible, false},
        {"flagInterpolateMissingValues", &F::flagInterpolateMissingValues, false},
        {"flagRepeatValues", &F::flagRepeatValues, false},
        {"flagShowCalculatorKeyboard", &F::flagShowCalculatorKeyboard, false},
        {"flagLogXAxisPossible", &F::flagLogXAxisPossible, true},
        {"flagComplexConversionPossible", &F::flagComplexConversionPossible, true},
        {"flagContextMenuOption", &F::flagContextMenuOption, true},
    };
    return states;
}

// A record with every menu state away from its cleared value.
cMenuActivationFlags everyStateSet()
{
    cMenuActivationFlags flags;
    static int page = 0;
    flags.activePage = reinterpret_cast<gtkQvWidget*>(&page);
    flags.windowType = zovuDiridadaWidgetVirtual::spreadsheet;
    for (const cBoolState& state : menuBoolStates())
        flags.*state.field = !state.cleared;
    flags.gridLines.assign(9, true);
    flags.complexConversion = qv3::derivedCurveFunction::conversion_magnitude_db;
    flags.annotationType = 35;
    flags.numberOfAnnotations = 4;
    flags.numberOfPendingAnnotations = -1;
    flags.analysisOptions.kind = qv3::analysisOptions::kind_fft;
    flags.analysisOptions.doubleValues = {1.5};
    flags.analysisResultOptions.flags = {true};
    return flags;
}

TEST(MenuActivationFlags, ClearedRecord)
{
    for (bool fromConstruction : {true, false}) {
        SCOPED_TRACE(fromConstruction ? "constructed" : "cleared");
        cMenuActivationFlags flags = fromConstruction ? cMenuActivationFlags() : everyStateSet();
        const std::size_t capacity = flags.gridLines.capacity();
        if (!fromConstruction)
            flags.clearMenuActivationFlags();
        EXPECT_EQ(flags.activePage, nullptr);
        EXPECT_EQ(flags.windowType, zovuDiridadaWidgetVirtual::unclear);
        for (const cBoolState& state : menuBoolStates())
            EXPECT_EQ(flags.*state.field, state.cleared) << state.name;
        EXPECT_TRUE(flags.gridLines.empty());
        EXPECT_EQ(flags.gridLines.capacity(), capacity);  // the storage is kept
        EXPECT_EQ(flags.complexConversion, 8u);
        EXPECT_EQ(flags.annotationType, 0u);
        EXPECT_EQ(flags.numberOfAnnotations, 0);
        EXPECT_EQ(flags.numberOfPendingAnnotations, 0);
        if (!fromConstruction) {
            // The option records stay.
            EXPECT_EQ(flags.analysisOptions.kind, qv3::analysisOptions::kind_fft);
            EXPECT_EQ(flags.analysisOptions.doubleValues, std::vector<double>{1.5});
            EXPECT_EQ(flags.analysisResultOptions.flags, std::vector<bool>{true});
        }
    }
}

// Each kind: its setter stores the first state of its run, its test and the plot window's
// predicate answer for every state of the run and for no other state from 0 to 44.
TEST(MenuActivationFlags, AnnotationKindsCoverTheirRuns)
{
    using F = cMenuActivationFlags;
    struct cKind
    {
        const char* name;
        void (F::*set)();
        bool (F::*test)() const;
        bool (*predicate)(unsigned);
        unsigned first;
        unsigned last;
    };
    namespace p = singlePlotWidgetImpl;
    const cKind kinds[] = {
        {"value", &F::setValueAnnotationIsActive, &F::checkValueAnnotationIsActive,
         p::checkValueAnnotationIsActive, 1, 2},
        {"name", &F::setNameAnnotationIsActive, &F::checkNameAnnotationIsActive,
         p::checkNameAnnotationIsActive, 3, 4},
        {"tangent", &F::setTangentLineAnnotationIsActive, &F::checkTangentLineAnnotationIsActive,
         p::checkTangentLineAnnotationIsActive, 5, 6},
        {"linear", &F::setLinearInterpolationAnnotationIsActive,
         &F::checkLinearInterpolationAnnotationIsActive,
         p::checkLinearInterpolationAnnotationIsActive, 7, 10},
        {"spline", &F::setSplineInterpolationAnnotationIsActive,
         &F::checkSplineInterpolationAnnotationIsActive,
         p::checkSplineInterpolationAnnotationIsActive, 11, 14},
        {"polynomial", &F::setPolynomialInterpolationAnnotationIsActive,
         &F::checkPolynomialInterpolationAnnotationIsActive,
         p::checkPolynomialInterpolationAnnotationIsActive, 15, 18},
        {"compare same curve", &F::setCompareSameCurveAnnotationIsActive,
         &F::checkCompareSameCurveAnnotationIsActive, p::checkCompareSameCurveAnnotationIsActive,
         19, 22},
        {"dx same curve", &F::setMeasureDxSameCurveAnnotationIsActive,
         &F::checkMeasureDxSameCurveAnnotationIsActive,
         p::checkMeasureDxSameCurveAnnotationIsActive, 23, 26},
        {"dy same curve", &F::setMeasureDySameCurveAnnotationIsActive,
         &F::checkMeasureDySameCurveAnnotationIsActive,
         p::checkMeasureDySameCurveAnnotationIsActive, 27, 30},
        {"compare", &F::setCompareAnnotationIsActive, &F::checkCompareAnnotationIsActive,
         p::checkCompareAnnotationIsActive, 31, 34},
        {"dx", &F::setMeasureDxAnnotationIsActive, &F::checkMeasureDxAnnotationIsActive,
         p::checkMeasureDxAnnotationIsActive, 35, 38},
        {"dy", &F::setMeasureDyAnnotationIsActive, &F::checkMeasureDyAnnotationIsActive,
         p::checkMeasureDyAnnotationIsActive, 39, 42},
    };
    for (const cKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        cMenuActivationFlags flags;
        (flags.*kind.set)();
        EXPECT_EQ(flags.annotationType, kind.first);
        for (unsigned state = 0; state <= 44; ++state) {
            const bool inRun = state >= kind.first && state <= kind.last;
            flags.annotationType = state;
            EXPECT_EQ((flags.*kind.test)(), inRun) << state;
            EXPECT_EQ(kind.predicate(state), inRun) << state;
        }
        flags.setNoAnnotationIsActive();
        EXPECT_EQ(flags.annotationType, 0u);
        EXPECT_FALSE((flags.*kind.test)());
    }
}

// Any one menu state changed is a change, the option records alone are none; copies carry
// both option records.
TEST(MenuActivationFlags, ChangeTestCoversEveryMenuStateButNotTheOptions)
{
    const cMenuActivationFlags cleared;
    std::vector<std::pair<std::string, std::function<void(cMenuActivationFlags&)>>> changes;
    for (const cBoolState& state : menuBoolStates())
        changes.emplace_back(
            state.name, [&state](cMenuActivationFlags& f) { f.*state.field = !(f.*state.field); });
    static int page = 0;
    changes.emplace_back("activePage", [](cMenuActivationFlags& f) {
        f.activePage = reinterpret_cast<gtkQvWidget*>(&page);
    });
    changes.emplace_back("windowType", [](cMenuActivationFlags& f) {
        f.windowType = zovuDiridadaWidgetVirtual::fft;
    });
    changes.emplace_back("complexConversion", [](cMenuActivationFlags& f) {
        f.complexConversion = qv3::derivedCurveFunction::conversion_real;
    });
    changes.emplace_back("annotationType", [](cMenuActivationFlags& f) { f.annotationType = 36; });
    changes.emplace_back("numberOfAnnotations",
                         [](cMenuActivationFlags& f) { f.numberOfAnnotations = 1; });
    changes.emplace_back("numberOfPendingAnnotations",
                         [](cMenuActivationFlags& f) { f.numberOfPendingAnnotations = 2; });
    changes.emplace_back("gridLines longer",
                         [](cMenuActivationFlags& f) { f.gridLines.assign(9, false); });
    for (const auto& [name, change] : changes) {
        cMenuActivationFlags changed = cleared;
        change(changed);
        EXPECT_TRUE(changed.checkMenuFlagsChanged(cleared)) << name;
        EXPECT_TRUE(cleared.checkMenuFlagsChanged(changed)) << name;
    }

    // Grid lines: only a length or an entry counts.
    cMenuActivationFlags nine = cleared;
    nine.gridLines.assign(9, false);
    cMenuActivationFlags eight = nine;
    eight.gridLines.pop_back();
    EXPECT_TRUE(eight.checkMenuFlagsChanged(nine));
    cMenuActivationFlags oneOn = nine;
    oneOn.gridLines[8] = true;
    EXPECT_TRUE(oneOn.checkMenuFlagsChanged(nine));
    cMenuActivationFlags sameLines = nine;
    sameLines.gridLines.reserve(64);
    EXPECT_FALSE(sameLines.checkMenuFlagsChanged(nine));

    // Records differing only in their option records compare unchanged.
    cMenuActivationFlags options = cleared;
    options.analysisOptions.kind = qv3::analysisOptions::kind_eye_diagram;
    options.analysisOptions.doubleValues = {1, 2, 3};
    options.analysisResultOptions.stringValues = {"x"};
    EXPECT_FALSE(options.checkMenuFlagsChanged(cleared));
    EXPECT_FALSE(everyStateSet().checkMenuFlagsChanged(everyStateSet()));

    // A copy carries every field, the option records too; a copy onto itself changes nothing.
    cMenuActivationFlags copy;
    copy = everyStateSet();
    EXPECT_FALSE(copy.checkMenuFlagsChanged(everyStateSet()));
    EXPECT_EQ(copy.analysisOptions.doubleValues, std::vector<double>{1.5});
    EXPECT_EQ(copy.analysisResultOptions.flags, std::vector<bool>{true});
    cMenuActivationFlags& self = copy;
    copy = self;
    EXPECT_EQ(copy.gridLines, std::vector<bool>(9, true));
    EXPECT_FALSE(copy.checkMenuFlagsChanged(everyStateSet()));
}

}  // namespace menu_activation_flags_test
