// The plotted curve's point queries against NumPy over random curves and their sentinels,
// its names, the annotation information items and placeholders, permanent annotations from
// gesture values and the check after a reload.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../../support/curve_description_test_support.h"
#include "base/logging/qv_logger_call_back.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "support/numeric_reference.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace single_plot_widget_data_queries_test
{

namespace derived = qv3::derivedCurveFunction;
namespace spwa = singlePlotWidgetAnnotations;
using V = std::vector<double>;
constexpr double queriesNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double queriesMiss = wxSinglePlotWidgetData::noDistance;

class cQueriesLog : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.emplace_back(level, text);
    }
    std::vector<std::pair<unsigned, std::string>> messages;
};

// Curves in memory over their own sweep variable, one section each; records over one pair
// of axes.
class cPlotQueriesFixture : public ::testing::Test
{
protected:
    void SetUp() override { settings.logger.setLoggerCallBack(&log); }
    void TearDown() override { settings.logger.setLoggerCallBack(nullptr); }

    qv3::cCurvePlotDataSection& section(const V& xs)
    {
        qv3::cCurvePlotDataSection& s =
            data.inMemory("s" + std::to_string(++sections), "/nonexistent/queries.csv");
        data.addMemorySweep(s, "time", xs);
        s.mSweepVariables[0].mMonotony = derived::monotony_increasing;
        return s;
    }

    wxSinglePlotWidgetData record(qv3::cCurvePlotDataSection& s, unsigned index)
    {
        wxSinglePlotWidgetData r(settings, wxCurveDescription(&s, index), x, y);
        r.computeDerivedMinMaxValuesIfNecessary(false);
        return r;
    }

    wxSinglePlotWidgetData curve(const V& xs, const V& ys, const std::string& name = "v")
    {
        qv3::cCurvePlotDataSection& s = section(xs);
        return record(s, data.addMemoryCurve(s, name, ys));
    }

    curveDescriptionTest::cSections data;
    unsigned sections = 0;
    cQueriesLog log;
    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
    singlePlotWidgetLegend::cLegendNameParts legend;
};

// ---- point queries against NumPy -----------------------------------------------------------------

// Values at x (linear and log10 x), the nearest sample and the nearest crossing of a level
// agree with NumPy within 1e-9 relative.
TEST_F(cPlotQueriesFixture, QueriesAgreeWithNumPy)
{
    const std::string folder =
        qvNumericReference::referenceFolder(QV_PLOT_DATA_QUERY_REFERENCE_SCRIPT, "plot_data_query");
    ASSERT_FALSE(folder.empty()) << "plot_data_query_reference.py failed (NumPy needed)";
    const auto array = [&](const std::string& name, const char* field) {
        return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
    };
    const auto near = [](double a, double b) {
        return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b));
    };
    unsigned checked = 0;
    for (const auto& row : qvNumericReference::readTableAt(folder + "/cases.txt")) {
        const std::string name = row.at(1);
        SCOPED_TRACE(name);
        const wxSinglePlotWidgetData r = curve(array(name, "x"), array(name, "y"));
        const V qx = array(name, "qx"), value = array(name, "value"),
                logValue = array(name, "logvalue"), closest = array(name, "closest");
        std::uint64_t hint = 0, logHint = 0, closestHint = 0;
        for (std::size_t k = 0; k < qx.size(); ++k) {
            EXPECT_PRED2(near, r.findInterpolatedValue(qx[k], hint, false, 0, false), value[k]);
            EXPECT_PRED2(near, r.findInterpolatedRealValue(qx[k], logHint, true, 0, false),
                         logValue[k]);
            EXPECT_EQ(r.findClosestXValue(qx[k], closestHint), closest[k]);
            ++checked;
        }
        const V levels = array(name, "levels"), refs = array(name, "refs"),
                crossX = array(name, "crossx"), crossD = array(name, "crossd");
        const V xs = array(name, "x");
        const double window = 2 * (xs.back() - xs.front());
        for (std::size_t k = 0; k < levels.size(); ++k) {
            std::uint64_t index = 0;
            double found = -7;
            std::string text;
            const double d = r.findClosestXValueForGivenY(index, refs[k], levels[k], window, false,
                                                          false, 0, found, text);
            if (crossD[k] >= queriesMiss) {
                EXPECT_EQ(d, queriesMiss);
                EXPECT_EQ(found, -7) << "the out x stays without a crossing";
            } else {
                EXPECT_PRED2(near, d, crossD[k]);
                EXPECT_PRED2(near, found, crossX[k]);
            }
        }
    }
    EXPECT_GT(checked, 300u);
}

// The sentinels and the rules callers rely on, case by case.
TEST_F(cPlotQueriesFixture, SentinelsAndSearchRules)
{
    // Two crossings of 1 at the same distance from x = 2: the left one wins.
    const wxSinglePlotWidgetData tent = curve({0, 1, 2, 3, 4}, {0, 2, 0, 2, 0});
    std::uint64_t index = 0;
    double found = 0;
    std::string text;
    EXPECT_EQ(tent.findClosestXValueForGivenY(index, 2, 1, 10, false, false, 0, found, text), 0.5);
    EXPECT_EQ(found, 1.5);
    // Points only: the sample that equals the level; without: the interpolated crossing.
    const wxSinglePlotWidgetData ramp = curve({0, 1, 2, 3}, {0, 1, 2, 3});
    index = 0;
    EXPECT_EQ(ramp.findClosestXValueForGivenY(index, 1.2, 2, 10, true, false, 0, found, text), 0.8);
    EXPECT_EQ(found, 2);
    index = 0;
    EXPECT_NEAR(ramp.findClosestXValueForGivenY(index, 0, 1.5, 10, false, false, 0, found, text),
                1.5, 1e-12);
    EXPECT_NEAR(found, 1.5, 1e-12);
    index = 0;
    EXPECT_TRUE(std::isnan(ramp.findInterpolatedValue(1.5, index, false, 0, true)))
        << "no sample at 1.5";
    // Logarithmic x: the crossing and its distance in decades.
    const wxSinglePlotWidgetData decades = curve({1, 10, 100, 1000}, {0, 1, 2, 3});
    index = 0;
    const double d =
        decades.findClosestXValueForGivenY(index, 1000, 1.5, 10, false, true, 0, found, text);
    EXPECT_NEAR(found, 1.5, 1e-12) << "log10 of the crossing at 10^1.5";
    EXPECT_NEAR(d, 1.5, 1e-12);
    // Outside the x range: NaN and no distance.
    index = 0;
    EXPECT_TRUE(std::isnan(ramp.findInterpolatedValue(7, index, false, 0, false)));
    double cx = -1, cy = -1;
    EXPECT_EQ(ramp.computeDistanceToValue(index, 50, 0, 1, 1, false, false, 0, cx, cy, text),
              queriesMiss);
    EXPECT_EQ(cx, -1);
    // A distance: the point (1, 2) is sqrt(0.5) from the ramp.
    index = 0;
    EXPECT_NEAR(ramp.computeDistanceToValue(index, 1, 2, 1, 5, false, false, 0, cx, cy, text),
                std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(cx, 1.5, 1e-12);
    EXPECT_NEAR(cy, 1.5, 1e-12);
    // Derived forms on a curve that is not derived.
    index = 0;
    EXPECT_EQ(ramp.findClosestXValueForGivenYDerived(index, 1, 1, 10, false, false, 0, found, text),
              queriesMiss);
    EXPECT_EQ(ramp.computeDistanceToDerivedValue(index, 1, 1, 1, 10, false, false, 0, cx, cy, text),
              queriesMiss);
}

TEST_F(cPlotQueriesFixture, NoValidCutOfASweepMatrix)
{
    qv3::cCurvePlotDataSection& s = section({0, 1, 2});
    data.addMemorySweep(s, "temp", {25, 50});
    const unsigned index = data.addMemoryCurve(s, "v", {0, 1, 2, 3, 4, 5});
    wxSinglePlotWidgetData r(settings, wxCurveDescription(&s, index), x, y);
    r.curveDescription.reference.initForSweepMatrix({1, 0}, {0, 7});  // temp index 7: no cut
    std::uint64_t hint = 0;
    double found = -1, cy = -1;
    std::string text;
    EXPECT_TRUE(std::isnan(r.findInterpolatedValue(1, hint, false, 0, false)));
    EXPECT_TRUE(std::isnan(r.findInterpolatedRealValue(1, hint, false, 0, false)));
    EXPECT_TRUE(std::isnan(r.findInterpolatedImagValue(1, hint, false, 0, true)));
    EXPECT_EQ(r.findClosestXValueForGivenY(hint, 1, 1, 10, false, false, 0, found, text),
              queriesMiss);
    EXPECT_EQ(r.computeDistanceToRealValue(hint, 1, 1, 1, 10, false, false, 0, found, cy),
              queriesMiss);
    EXPECT_EQ(hint, 0u) << "no kernel ran";
    EXPECT_EQ(found, -1);
}

TEST_F(cPlotQueriesFixture, ImaginaryViewOfAMagnitudeAngleCurve)
{
    qv3::cCurvePlotDataSection& s = section({0, 1, 2});
    const unsigned index = data.addMemoryCurve(
        s, "c", {},
        data.container.addType("v", qv3::curvePlotProperties::data_double_complex,
                               qv3::curvePlotDataType::unit_volt));
    qv3::cCurvePlotVariable& c = s.mVariables[index];
    c.setSize(3);
    c.doubleComplexValues()[0] = {1, 1};
    c.doubleComplexValues()[1] = {0, 2};
    c.doubleComplexValues()[2] = {-1, 0};
    wxSinglePlotWidgetData r = record(s, index);
    r.realConversion = derived::conversion_magnitude;
    r.imagConversion = derived::conversion_angle;
    std::uint64_t hint = 0;
    EXPECT_NEAR(r.findInterpolatedImagValue(1, hint, false, 0, false), 90, 1e-9) << "the angle";
    EXPECT_NEAR(r.findInterpolatedRealValue(1, hint, false, 0, false), 2, 1e-12);
}

// ---- names -------------------------------------------------------------------------------------

TEST_F(cPlotQueriesFixture, PartNames)
{
    qv3::cCurvePlotDataSection& s = section({0, 1});
    const unsigned complexIndex = data.addMemoryCurve(
        s, "n", {},
        data.container.addType("v", qv3::curvePlotProperties::data_double_complex,
                               qv3::curvePlotDataType::unit_volt));
    s.mVariables[complexIndex].setSize(2);
    const unsigned realIndex = data.addMemoryCurve(s, "w", {1, 2});
    struct cCase
    {
        const char* what;
        bool complexCurve;
        derived::complex_data_conversion_type realView, imagView;
        const char* first;
        const char* second;
    };
    const cCase cases[] = {
        {"default views", true, derived::conversion_real, derived::conversion_imaginary, "Re(n)",
         "Im(n)"},
        {"real and imaginary", true, derived::conversion_real_imaginary,
         derived::conversion_real_imaginary, "n", "n"},
        {"hidden", true, derived::conversion_none, derived::conversion_none, "n", "n"},
        {"magnitude of a real curve", false, derived::conversion_magnitude,
         derived::conversion_imaginary, "Mag(w)", "Mag(w)"},
        {"plain real curve", false, derived::conversion_real, derived::conversion_imaginary, "w",
         "w"},
    };
    for (const cCase& c : cases) {
        wxSinglePlotWidgetData r = record(s, c.complexCurve ? complexIndex : realIndex);
        r.realConversion = c.realView;
        r.imagConversion = c.imagView;
        EXPECT_EQ(r.getCurveName(false, false), c.first) << c.what;
        EXPECT_EQ(r.getCurveName(true, false), c.second) << c.what;
        // No section part chosen: the part name alone, no " - ".
        EXPECT_EQ(r.getCurveNameWithShortSectionName(false, {false, false, false, false, false},
                                                     false, {}),
                  c.first)
            << c.what;
    }
    const wxSinglePlotWidgetData plain = record(s, realIndex);
    EXPECT_EQ(plain.getFullCurveName(false), "w - " + s.completeName(false));
    EXPECT_EQ(plain.getCurveNameWithShortSectionName(false, {true, false, false, false, false},
                                                     false, {}),
              "w - " + s.completeName({true, false, false, false, false}, false));
    EXPECT_EQ(plain.getCurveStepParameters(), "") << "no run parameters";
    EXPECT_EQ(plain.getStringExpression(), "");
    s.pushBackStepParameter("temp", 25.0);
    s.pushBackStepParameter("vdd", 3.3);
    EXPECT_EQ(plain.getCurveStepParameters(), "temp = 25,vdd = 3.3");
}

// ---- information items and placeholders -----------------------------------------------------

TEST_F(cPlotQueriesFixture, Placeholders)
{
    x.labelScaleFactor = 1000;
    x.unitPrefix = "ms";
    y.labelScaleFactor = 1;
    y.unitPrefix = "V";
    const wxSinglePlotWidgetData r = curve({0, 1, 2}, {5, 6, 7}, "vout");
    struct cCase
    {
        const char* what;
        spwa::annotation_type kind;
        V values;
        const char* text;
        bool scaleFactors;
        const char* expected;
    };
    const cCase cases[] = {
        {"capitals", spwa::annotation_point, {1, 6}, "at <X VALUE>", true, "at 1000ms"},
        {"first occurrence only",
         spwa::annotation_point,
         {1, 6},
         "<y value> <y value>",
         true,
         "6V <y value>"},
        {"reference x by item 6",
         spwa::annotation_delta,
         {1, 6, 2, 7},
         "<reference x value>",
         true,
         "1000ms"},
        {"line break",
         spwa::annotation_point,
         {1, 6},
         "<simple curve name>\\n<y value>",
         true,
         "vout\n6V"},
        {"scale factors off", spwa::annotation_point, {1, 6}, "<x value>", false, "1"},
        {"unknown stays",
         spwa::annotation_point,
         {1, 6},
         "<run parameters>",
         true,
         "<run parameters>"},
    };
    for (const cCase& c : cases) {
        settings.flagUseScaleFactorsInAnnotations = c.scaleFactors;
        spwa::wxAnnotation a(c.kind, c.values, qv3::cQvString(c.text));
        a.textWidth = 40;
        r.replaceAnnotationTextPlaceholers(a, false, legend);
        EXPECT_EQ(std::string(a.text), c.expected) << c.what;
        EXPECT_EQ(a.textWidth, -1) << c.what;
    }
    std::string label, text;
    const spwa::wxAnnotation point(spwa::annotation_point, {1, 6}, qv3::cQvString(""));
    EXPECT_TRUE(r.getCurveInformation(spwa::info_simple_reference_curve_name, point, label, text,
                                      false, legend));
    EXPECT_EQ(text, "vout");
    EXPECT_FALSE(r.getCurveInformationValue(spwa::info_expression, point, text, false, legend));
}

// ---- permanent annotations ------------------------------------------------------------------

TEST_F(cPlotQueriesFixture, PermanentAnnotationsFromActionValues)
{
    wxSinglePlotWidgetData r = curve({0, 1, 2, 3}, {0, 10, 20, 30});
    struct cCase
    {
        const char* what;
        spwa::annotation_type kind;
        V action;
        V stored;  // empty: refused
    };
    const cCase cases[] = {
        {"point outside the x range", spwa::annotation_point, {5}, {}},
        {"point on the curve", spwa::annotation_point, {1.5}, {1.5, 15}},
        {"point copied", spwa::annotation_point, {1, 99, 7}, {1, 99}},
        {"delta", spwa::annotation_delta, {1, 2}, {1, 10, 2, 20}},
        {"delta of three values", spwa::annotation_delta, {1, 2, 3}, {}},
        {"two curves need six", spwa::annotation_delta_reference_curve, {1, 2}, {}},
        {"difference", spwa::annotation_difference, {1, 4}, {1, 10, 14}},
        {"deviation x y d", spwa::annotation_deviation, {1, 50, 3}, {1, 47, 53}},
        {"deviation x d", spwa::annotation_deviation, {1, 3}, {1, 7, 13}},
        {"x interval", spwa::annotation_x_interval, {1, 0.5}, {1, 1.5, 10}},
        {"rise on rising points", spwa::annotation_rise_time, {1, 2}, {1, 10, 2, 20}},
        {"rise on falling points", spwa::annotation_rise_time, {1, 20, 2, 10}, {}},
        {"fall on rising points", spwa::annotation_fall_time, {1, 2}, {}},
        {"fall copied", spwa::annotation_fall_time, {1, 20, 2, 10}, {1, 20, 2, 10}},
        {"text kind", spwa::annotation_text, {1, 2}, {}},
    };
    for (const cCase& c : cases) {
        log.messages.clear();
        spwa::wxAnnotation a(c.kind, {}, qv3::cQvString("t"));
        const spwa::wxAnnotation* stored =
            r.annotationPermanentFromAction(false, false, a, c.action, legend);
        if (c.stored.empty()) {
            EXPECT_EQ(stored, &a) << c.what;
            EXPECT_EQ(a.annotationType, spwa::annotation_none) << c.what;
            ASSERT_EQ(log.messages.size(), 1u) << c.what;
            EXPECT_EQ(log.messages[0],
                      std::make_pair(6u, std::string("Not enough valid points for defining an "
                                                     "annotation.")))
                << c.what;
        } else {
            ASSERT_NE(stored, &a) << c.what;
            EXPECT_EQ(stored->values, c.stored) << c.what;
            EXPECT_TRUE(stored->flagPermanent) << c.what;
        }
    }
    // A tangent stores the gradient at the point.
    spwa::wxAnnotation tangent(spwa::annotation_tangent_line, {}, qv3::cQvString(""));
    const spwa::wxAnnotation* t =
        r.annotationPermanentFromAction(false, false, tangent, {1.5}, legend);
    ASSERT_EQ(t->values.size(), 3u);
    EXPECT_NEAR(t->values[2], 10, 1e-9);
    // Interpolation through 1, 2, 2, 3: three points, one of four ignored.
    log.messages.clear();
    spwa::wxAnnotation line(spwa::annotation_linear_interpolation, {}, qv3::cQvString(""));
    const spwa::wxAnnotation* l =
        r.annotationPermanentFromAction(false, false, line, {1, 2, 2, 3}, legend);
    EXPECT_EQ(l->values, (V{0, 0, -1, 1, 10, 2, 20, 3, 30}));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], std::make_pair(5u, std::string("Creating annotation : 1 of 4 data "
                                                              "points were ignored.")));
}

// After a reload: annotations whose points still lie on the curve stay, whatever their kind;
// a point moved by a relative 1e-6 stays, by 1e-4 it goes.
TEST_F(cPlotQueriesFixture, ReloadKeepsAnnotationsOnTheCurve)
{
    qv3::cCurvePlotDataSection& s = section({0, 1, 2, 3});
    const unsigned index = data.addMemoryCurve(s, "v", {1, 2, 3, 4});
    wxSinglePlotWidgetData r = record(s, index);
    const V action2[] = {{0.5, 2.5}};
    const spwa::annotation_type fromPoints[] = {
        spwa::annotation_point,        spwa::annotation_delta,     spwa::annotation_delta_x,
        spwa::annotation_difference,   spwa::annotation_deviation, spwa::annotation_x_interval,
        spwa::annotation_tangent_line, spwa::annotation_rise_time,
    };
    for (const spwa::annotation_type kind : fromPoints) {
        spwa::wxAnnotation a(kind, {}, qv3::cQvString(""));
        const V& action = (kind == spwa::annotation_point || kind == spwa::annotation_tangent_line)
                              ? V{0.5}
                              : action2[0];
        ASSERT_NE(r.annotationPermanentFromAction(false, false, a, action, legend), &a) << kind;
    }
    // Two-curve kinds hold the point on this curve third and fourth; a fall on falling data.
    r.annotatePermanent(false, spwa::wxAnnotation(spwa::annotation_delta_reference_curve,
                                                  {9, 9, 1, 2, 0, 0}, qv3::cQvString("")));
    r.annotatePermanent(false, spwa::wxAnnotation(spwa::annotation_delta_x_reference_curve,
                                                  {9, 9, 2, 3, 0, 0}, qv3::cQvString("")));
    r.annotatePermanent(
        false, spwa::wxAnnotation(spwa::annotation_fall_time, {2, 3, 1, 2}, qv3::cQvString("")));
    const std::size_t all = r.realAnnotations.size();
    ASSERT_EQ(all, 11u);
    EXPECT_FALSE(r.clearAnnotationsAfterReload(false)) << "unchanged data keeps every one";
    EXPECT_EQ(r.realAnnotations.size(), all);

    // Only the point at x = 1 (value 2) is checked from here on.
    r.realAnnotations = {spwa::wxAnnotation(spwa::annotation_point, {1, 2}, qv3::cQvString(""))};
    double* values = s.mVariables[index].doubleValues();
    values[1] = 2 * (1 + 1e-6);
    EXPECT_FALSE(r.clearAnnotationsAfterReload(false));
    EXPECT_EQ(r.realAnnotations.size(), 1u);
    values[1] = 2 * (1 + 1e-4);
    EXPECT_TRUE(r.clearAnnotationsAfterReload(false));
    EXPECT_TRUE(r.realAnnotations.empty());
    // A Delta with fewer than four values is never removed; a Point with fewer than two is.
    r.realAnnotations = {spwa::wxAnnotation(spwa::annotation_delta, {1}, qv3::cQvString("")),
                         spwa::wxAnnotation(spwa::annotation_point, {1}, qv3::cQvString(""))};
    EXPECT_TRUE(r.clearAnnotationsAfterReload(false));
    ASSERT_EQ(r.realAnnotations.size(), 1u);
    EXPECT_EQ(r.realAnnotations[0].annotationType, spwa::annotation_delta);
}

}  // namespace single_plot_widget_data_queries_test
