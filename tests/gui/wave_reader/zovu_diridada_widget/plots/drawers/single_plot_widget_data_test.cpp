// The plotted curve record without a display: its comparison result through copies and
// assignments, visibility per part, identity and the bounding box it adds to a plot's.
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../support/curve_description_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"

namespace single_plot_widget_data_test
{

namespace derived = qv3::derivedCurveFunction;
using V = std::vector<double>;
constexpr double plotDataTestNaN = std::numeric_limits<double>::quiet_NaN();

// A section in memory with a real curve "v" and a complex curve "c" over "time".
class cPlotDataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        section = &data.inMemory("sec", "/nonexistent/plot_data.csv");
        data.addMemorySweep(*section, "time", {0, 1, 2});
        realIndex = data.addMemoryCurve(*section, "v", {1, 2, 3});
        complexIndex = data.addMemoryCurve(
            *section, "c", {},
            data.container.addType("v", qv3::curvePlotProperties::data_double_complex,
                                   qv3::curvePlotDataType::unit_volt));
        section->mVariables[complexIndex].setSize(3);
        secondY.flagSecondYAxis = true;
    }

    wxSinglePlotWidgetData record(unsigned index)
    {
        return wxSinglePlotWidgetData(settings, wxCurveDescription(section, index), x, y);
    }

    curveDescriptionTest::cSections data;
    qv3::cCurvePlotDataSection* section = nullptr;
    unsigned realIndex = 0;
    unsigned complexIndex = 0;
    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
    wxSinglePlotWidgetAxis secondY{settings};
};

bool plotDataResultIsCleared(const singlePlotWidgetData::wxCompResult& r)
{
    for (unsigned i = 0; i < qv3::cCurvePlotVariableComparison::nb_results; ++i)
        if (!std::isnan(r.mReal[i]) || !std::isnan(r.mImag[i]))
            return false;
    return r.comparisonState == 0 && r.initialCurveIndex == 0xFFFFFFFFu && !r.initialCurveFlag;
}

TEST_F(cPlotDataFixture, ComparisonResultIsOwnedByEachCopy)
{
    wxSinglePlotWidgetData source = record(realIndex);
    EXPECT_EQ(source.getComparisonPtr(), nullptr);
    wxSinglePlotWidgetData plainCopy(source);
    EXPECT_EQ(plainCopy.getComparisonPtr(), nullptr);

    qv3::cCurvePlotVariableComparison values;
    values.mReal[0] = 1.5;
    values.mReal[7] = 2.5;
    source.setRealComparisonResult(values);
    source.setCorrespondingInitialCurveIndex(5, 3, true);
    wxSinglePlotWidgetData copy(source);
    ASSERT_NE(copy.getComparisonPtr(), nullptr);
    EXPECT_NE(copy.getComparisonPtr(), source.getComparisonPtr());
    EXPECT_EQ(copy.getComparisonPtr()->mReal[7], 2.5);
    copy.setCorrespondingInitialCurveIndex(6, 9, false);
    copy.clearComparisonResult();
    unsigned index = 0;
    bool flag = false;
    ASSERT_TRUE(source.getCorrespondingInitialCurveIndex(index, flag));
    EXPECT_EQ(index, 3u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(source.getComparisonPtr()->mReal[0], 1.5);

    // Assigning a record without a result clears the target's and keeps it.
    const singlePlotWidgetData::wxCompResult* kept = source.getComparisonPtr();
    source = plainCopy;
    ASSERT_EQ(source.getComparisonPtr(), kept);
    EXPECT_TRUE(plotDataResultIsCleared(*kept));
    plainCopy.clearComparisonResult();  // nothing to clear: still none
    EXPECT_EQ(plainCopy.getComparisonPtr(), nullptr);

    wxSinglePlotWidgetData imagOnly = record(realIndex);
    imagOnly.setImagComparisonResult(values);
    ASSERT_NE(imagOnly.getComparisonPtr(), nullptr);
    EXPECT_TRUE(std::isnan(imagOnly.getComparisonPtr()->mReal[0]));
    EXPECT_EQ(imagOnly.getComparisonPtr()->mImag[0], 1.5);
    EXPECT_EQ(imagOnly.getComparisonPtr()->mImag[7], 2.5);
}

TEST_F(cPlotDataFixture, InitialCurveOnlyInStatesFiveAndSix)
{
    struct cCase
    {
        unsigned state;
        bool answers;
    };
    for (const cCase c :
         {cCase{0, false}, cCase{4, false}, cCase{5, true}, cCase{6, true}, cCase{7, false}}) {
        wxSinglePlotWidgetData r = record(realIndex);
        r.setCorrespondingInitialCurveIndex(c.state, 7, true);
        unsigned index = 42;
        bool flag = false;
        EXPECT_EQ(r.getCorrespondingInitialCurveIndex(index, flag), c.answers) << c.state;
        EXPECT_EQ(index, c.answers ? 7u : 42u) << c.state;
        EXPECT_EQ(flag, c.answers) << c.state;
    }
}

TEST_F(cPlotDataFixture, VisibilityPerPart)
{
    struct cCase
    {
        const char* what;
        bool complexCurve, imag;
        std::int32_t lineStyle, symbol;
        derived::complex_data_conversion_type view;
        bool shown, endPointsOnly;
    };
    const cCase cases[] = {
        {"real line", false, false, curveStyle::line_solid, 0, derived::conversion_real, true,
         false},
        {"real hidden", false, false, curveStyle::line_solid, 0, derived::conversion_none, false,
         false},
        {"no line, no symbol", false, false, curveStyle::line_none, 0, derived::conversion_real,
         false, true},
        {"data points", false, false, curveStyle::line_data_points, 0, derived::conversion_real,
         true, true},
        {"histogram", false, false, curveStyle::line_histogram, 0, derived::conversion_real, true,
         true},
        {"symbol only", false, false, curveStyle::line_none, 2, derived::conversion_real, true,
         true},
        {"imaginary of a real curve", false, true, curveStyle::line_solid, 0,
         derived::conversion_imaginary, false, false},
        {"imaginary of a complex curve", true, true, curveStyle::line_solid, 0,
         derived::conversion_imaginary, true, false},
        {"imaginary hidden", true, true, curveStyle::line_solid, 0, derived::conversion_none, false,
         false},
    };
    for (const cCase& c : cases) {
        wxSinglePlotWidgetData r = record(c.complexCurve ? complexIndex : realIndex);
        wxCurveStyle& style = r.curveDescription.style;
        (c.imag ? style.imagLineStyle : style.realLineStyle) = c.lineStyle;
        (c.imag ? style.imagSymbol : style.realSymbol) = c.symbol;
        (c.imag ? r.imagConversion : r.realConversion) = c.view;
        EXPECT_EQ(r.checkIsShown(c.imag), c.shown) << c.what;
        EXPECT_EQ(r.getFlagEndPointsOnly(c.imag), c.endPointsOnly) << c.what;
    }
    wxSinglePlotWidgetData complexRecord = record(complexIndex);
    complexRecord.realConversion = derived::conversion_none;
    EXPECT_TRUE(complexRecord.checkIsShown());
    complexRecord.imagConversion = derived::conversion_none;
    EXPECT_FALSE(complexRecord.checkIsShown());
    EXPECT_FALSE(record(realIndex).checkImagIsShown());
}

TEST_F(cPlotDataFixture, Identity)
{
    const wxSinglePlotWidgetData r = record(realIndex);
    EXPECT_TRUE(r.checkIfPlotIsIdentical(wxCurveDescriptionBase(section, realIndex)));
    EXPECT_FALSE(r.checkIfPlotIsIdentical(wxCurveDescriptionBase(section, complexIndex)));
    EXPECT_TRUE(r.checkIfPlotIsIdentical(section->mSectionId, realIndex));
    EXPECT_FALSE(r.checkIfPlotIsIdentical(section->mSectionId + 1, realIndex));
    const std::string sectionName = r.curveDescription.reference.sectionName(false);
    EXPECT_TRUE(r.checkIfPlotIsIdentical(sectionName, "v"));
    EXPECT_FALSE(r.checkIfPlotIsIdentical(sectionName, "V"));
    EXPECT_FALSE(r.checkIfPlotIsIdentical(sectionName + " ", "v"));
    EXPECT_FALSE(r.checkIfPlotIsIdentical(sectionName, std::string("v\0", 2)));
}

TEST_F(cPlotDataFixture, BoundingBoxes)
{
    struct cCase
    {
        const char* what;
        bool complexCurve;
        V extremes;
        bool realOnSecond;
        derived::complex_data_conversion_type realView;
        V expected;  // xMin, xMax, yMin, yMax, y2Min, y2Max, then the unset flags as 0/1
    };
    const double N = plotDataTestNaN;
    // The ranges start at x 0..10, y 0..10, y2 unset.
    const cCase cases[] = {
        {"under six extremes",
         false,
         {-5, 20, -5, 20, 0},
         false,
         derived::conversion_real,
         {0, 10, 0, 10, 0, 0, 0, 0, 1}},
        {"real part widens y",
         false,
         {-5, 20, -1, 30, 0, 0},
         false,
         derived::conversion_real,
         {-5, 20, -1, 30, 0, 0, 0, 0, 1}},
        {"real part on the second axis",
         false,
         {1, 2, 3, 4, 0, 0},
         true,
         derived::conversion_real,
         {0, 10, 0, 10, 3, 4, 0, 0, 0}},
        {"hidden real part",
         false,
         {1, 2, -100, 100, 0, 0},
         false,
         derived::conversion_none,
         {0, 10, 0, 10, 0, 0, 0, 0, 1}},
        {"NaN low end",
         false,
         {N, 20, N, 30, 0, 0},
         false,
         derived::conversion_real,
         {0, 10, 0, 10, 0, 0, 0, 0, 1}},
        {"NaN high end",
         false,
         {-5, N, -5, N, 0, 0},
         true,
         derived::conversion_real,
         {0, 10, 0, 10, 0, 0, 0, 0, 1}},
        {"imaginary part of a complex curve",
         true,
         {1, 2, 3, 4, -50, 50},
         false,
         derived::conversion_real,
         {0, 10, -50, 50, 0, 0, 0, 0, 1}},
        {"imaginary extremes of a real curve ignored",
         false,
         {1, 2, 3, 4, -50, 50},
         false,
         derived::conversion_real,
         {0, 10, 0, 10, 0, 0, 0, 0, 1}},
    };
    for (const cCase& c : cases) {
        wxSinglePlotWidgetData r = record(c.complexCurve ? complexIndex : realIndex);
        r.extremeValues = c.extremes;
        r.realConversion = c.realView;
        if (c.realOnSecond)
            r.realYAxis = &secondY;
        double v[6] = {0, 10, 0, 10, 0, 0};
        bool xUnset = false, yUnset = false, y2Unset = true;
        r.computeBoundingBox(v[0], v[2], v[4], v[1], v[3], v[5], xUnset, yUnset, y2Unset);
        const V got = {v[0], v[1],           v[2],           v[3],           v[4],
                       v[5], double(xUnset), double(yUnset), double(y2Unset)};
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // An unset range takes the pair as it is.
    wxSinglePlotWidgetData r = record(realIndex);
    r.extremeValues = {4, 5, 6, 7, 0, 0};
    double xMin = N, xMax = N, yMin = N, yMax = N, y2Min = N, y2Max = N;
    bool xUnset = true, yUnset = true, y2Unset = true;
    r.computeBoundingBox(xMin, yMin, y2Min, xMax, yMax, y2Max, xUnset, yUnset, y2Unset);
    EXPECT_EQ((V{xMin, xMax, yMin, yMax}), (V{4, 5, 6, 7}));
    EXPECT_FALSE(xUnset || yUnset);
    EXPECT_TRUE(y2Unset);
}

}  // namespace single_plot_widget_data_test
