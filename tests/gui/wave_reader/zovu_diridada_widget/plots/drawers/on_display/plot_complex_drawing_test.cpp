// Complex curves drawn by their plotted record into an inverted memory context, read back:
// the magnitude, dB and angle views column by column against NumPy, the two parts with their
// own pens, culling above both ranges unless histogram, and struct members of a source.
#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plot_typed_drawing_fixture.h"
#include "support/numeric_reference.h"

namespace plot_complex_drawing_test
{

using namespace typedDrawingTest;
namespace codes = qv3::curvePlotProperties;
namespace views = qv3::derivedCurveFunction;
using V = std::vector<double>;

class cComplexDrawingFixture : public cTypedDrawingFixture
{
protected:
    // A double complex curve over xs of the pairs (re, im) of zs (real parts first).
    wxSinglePlotWidgetData& complexCurve(const V& xs, const V& pairs, std::int32_t lineStyle = 0,
                                         std::int32_t symbol = 0)
    {
        std::string bytes;
        for (double v : pairs)
            appendRaw(bytes, v);
        return curve(xs, codes::data_double_complex, 0, pairs.size() / 2, bytes, lineStyle, symbol);
    }

    // The views of the parts, with the extremes of the views computed again.
    void view(views::complex_data_conversion_type real, views::complex_data_conversion_type imag)
    {
        record->realConversion = real;
        record->imagConversion = imag;
        record->extremeValues.clear();
        record->computeDerivedMinMaxValuesIfNecessary(false);
    }

    std::set<unsigned> coloursOfInk() const
    {
        std::set<unsigned> colours;
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                if (lit(c, r))
                    colours.insert(at(c, r));
        return colours;
    }
};

TEST_F(cComplexDrawingFixture, ViewsAgainstNumPy)
{
    const std::string folder =
        qvNumericReference::referenceFolder(QV_PLOT_COMPLEX_REFERENCE_SCRIPT, "plot_complex");
    ASSERT_FALSE(folder.empty()) << "plot_complex_reference.py failed (NumPy needed)";
    std::map<std::string, std::map<std::string, double>> p;
    for (const auto& row : qvNumericReference::readTableAt(folder + "/cases.txt"))
        for (std::size_t k = 1; k < row.size(); ++k) {
            const auto equal = row[k].find('=');
            p[row[0]][row[k].substr(0, equal)] =
                qvNumericReference::toDouble(row[k].substr(equal + 1));
        }
    const auto array = [&folder](const std::string& name) {
        return qvNumericReference::readDoublesAt(folder + "/" + name + ".f64");
    };
    const V xs = array("samples.xs");
    const V zs = array("samples.zs");
    const int columns = static_cast<int>(p["samples"]["columns"]);
    ASSERT_EQ(xs.size(), 20000u);
    ASSERT_EQ(zs.size(), 2 * xs.size());

    const std::pair<const char*, views::complex_data_conversion_type> cases[] = {
        {"magnitude", views::conversion_magnitude},
        {"db", views::conversion_magnitude_db},
        {"angle", views::conversion_angle},
    };
    for (const auto& [name, conversion] : cases) {
        SCOPED_TRACE(name);
        plot(columns + 10, 200, p["samples"]["xscale"], p[name]["yscale"], p[name]["ymin"]);
        complexCurve(xs, zs);
        view(conversion, views::conversion_none);
        draw();
        const V lo = array(std::string(name) + ".lo"), hi = array(std::string(name) + ".hi");
        const V elo = array(std::string(name) + ".elo"), ehi = array(std::string(name) + ".ehi");
        ASSERT_EQ(lo.size(), static_cast<std::size_t>(columns));
        expectColumnRuns(white, columns, lo, hi, elo, ehi);
        EXPECT_TRUE(inkedRows(columns, white).empty());
    }
}

TEST_F(cComplexDrawingFixture, PartsPensAndCulling)
{
    plot(120, 80, 1, 1, 0);
    const V xs = {10, 50, 90};
    // Real parts at 20, imaginary parts at 60: both parts, each in its colour.
    complexCurve(xs, {20, 60, 20, 60, 20, 60});
    draw();
    EXPECT_TRUE(solidRow(20, 11, 89)) << picture();
    EXPECT_TRUE(solidRow(60, 11, 89));
    EXPECT_EQ(at(50, 20), ink);
    EXPECT_EQ(at(50, 60), imagInk);

    // A hidden first part (its pen transparent): only the second part.
    complexCurve(xs, {20, 60, 20, 60, 20, 60});
    view(views::conversion_none, views::conversion_imaginary);
    draw();
    EXPECT_EQ(coloursOfInk(), (std::set<unsigned>{imagInk})) << picture();
    EXPECT_TRUE(solidRow(60, 11, 89));

    // Above both ranges: nothing, unless a part draws histograms (bars only, no line).
    complexCurve(xs, {200, 300, 250, 350, 220, 320});
    draw();
    EXPECT_TRUE(inkSet().empty()) << picture();
    complexCurve(xs, {200, 300, 250, 350, 220, 320}, 0, curveStyle::symbol_histogram);
    draw();
    std::set<int> columnsLit;
    for (const auto& [c, r] : inkSet())
        columnsLit.insert(c);
    EXPECT_EQ(columnsLit, (std::set<int>{10, 50, 90})) << picture();

    // The part above its range with the other inside: both line passes run.
    complexCurve(xs, {200, 60, 250, 60, 220, 60});
    draw();
    EXPECT_TRUE(solidRow(60, 11, 89)) << picture();
}

TEST_F(cComplexDrawingFixture, FloatSamplesAndViewsOfTheSecondPart)
{
    // Float pairs and float x draw the picture of the same values in doubles.
    plot(120, 80, 1, 10, 0);
    const V xs = {10, 30, 50, 70, 90};
    const V pairs = {3, 4, 0, 2, -1, 1, 0.5, -0.5, 2, 0};
    complexCurve(xs, pairs);
    view(views::conversion_magnitude, views::conversion_real);
    draw();
    const auto doubles = inkSet();
    ASSERT_FALSE(doubles.empty());
    std::string bytes;
    for (double v : pairs)
        appendRaw(bytes, static_cast<float>(v));
    curve(xs, codes::data_float_complex, 0, pairs.size() / 2, bytes);
    view(views::conversion_magnitude, views::conversion_real);
    draw();
    EXPECT_EQ(inkSet(), doubles);
    // The magnitude of (3, 4) (row 50) falls to that of (0, 2) (row 20) in red.
    EXPECT_TRUE(litInColumn(11, 48, 51) > 0 && litInColumn(29, 19, 23) > 0) << picture();
}

// A member of a struct curve (a derived view of its source) draws as a curve of that member's
// values: every third double from the member's place.
TEST_F(cComplexDrawingFixture, DerivedCurvesOfASource)
{
    plot(120, 80, 1, 1, 0);
    const V xs = {10, 30, 50, 70, 90};
    // Members (a, b, c) per sample; member 1 runs 20, 40, 30, 60, 10.
    const V members = {1, 20, 5, 2, 40, 5, 3, 30, 5, 4, 60, 5, 5, 10, 5};
    curve(xs, codes::data_double, 0, 5, [] {
        std::string bytes;
        for (double v : {20.0, 40.0, 30.0, 60.0, 10.0})
            appendRaw(bytes, v);
        return bytes;
    }());
    draw();
    const auto expected = inkSet();
    ASSERT_FALSE(expected.empty());

    qv3::cCurvePlotDataSection& section = data.inMemory("struct", "/nonexistent/struct.csv");
    data.addMemorySweep(section, "time", xs);
    section.mSweepVariables[0].mMonotony = monotony;
    qv3::cCurvePlotDataType* member =
        data.container.addType("m", codes::data_double, qv3::curvePlotDataType::unit_volt);
    const unsigned source = section.addVariable(
        data.container.addType("s", codes::data_struct_scalar_double,
                               qv3::curvePlotDataType::unit_volt, {member, member, member}),
        "s");
    qv3::cCurvePlotVariable& s = section.mVariables[source];
    s.mFlagDbAccess = false;
    s.setSize(5);
    ASSERT_NE(s.doubleValues(), nullptr);
    std::memcpy(s.doubleValues(), members.data(), members.size() * sizeof(double));
    const unsigned derivedIndex = section.addVariable(member, "s.b");
    section.mVariables[derivedIndex].defineDerivation(views::conversion_struct_member, source, 1);
    section.mVariables[derivedIndex].mFlagDbAccess = false;
    wxCurveStyle style;
    style.realColour = ink;
    record = std::make_unique<wxSinglePlotWidgetData>(
        settings, wxCurveDescription(&section, derivedIndex, style), x, y);
    record->computeDerivedMinMaxValuesIfNecessary(false);
    clear();
    draw();
    EXPECT_EQ(inkSet(), expected) << picture();
}

}  // namespace plot_complex_drawing_test
