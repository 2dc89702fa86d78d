// Annotation records without a display: kind names, interpolation points, information
// texts, equality, the numbers other parts take from a record, the drag text (alone and in
// a clipboard entry's XML curve list, checked by xmllint and read back by the viewer's XML
// reader, also under a comma-decimal locale), the interpolation expression, and the label
// geometry that needs no measurement (boxes, shifts, delta anchors, visibility).
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../support/curve_description_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"
#include "parsers/csv/lmz_wave_xml_parser.h"
#include "support/comma_locale.h"
#include "support/temporary_directory.h"
#include "wave_parser/expressions/language/waveform_expression.h"

namespace single_plot_widget_annotation_test
{

using singlePlotWidgetAnnotations::annotation_info_type;
using singlePlotWidgetAnnotations::annotation_type;
using singlePlotWidgetAnnotations::wxAnnotation;
namespace spwa = singlePlotWidgetAnnotations;
using V = std::vector<double>;
constexpr double annotationTestNaN = std::numeric_limits<double>::quiet_NaN();

wxAnnotation makeAnnotation(unsigned kind, const V& values, const std::string& text = "")
{
    return wxAnnotation(annotation_type(kind), values, qv3::cQvString(text));
}

TEST(AnnotationKinds, NamesAndSuffixes)
{
    struct cCase
    {
        std::string name;
        unsigned kind;
    };
    const cCase cases[] = {{"DELTA_X", 6},       {"delta x", 6},
                           {"delta", 4},         {"x_interval", 10},
                           {"X Interval", 10},   {"", 3},
                           {"foo", 0},           {"Rise Time", 12},
                           {"tangent_line", 11}, {"polynomial_extrapolation", 19},
                           {"text", 1}};
    for (const cCase& c : cases)
        EXPECT_EQ(wxAnnotation::getTypeFromString(c.name), c.kind) << c.name;

    struct cSuffix
    {
        std::string name;
        unsigned kind;
        bool imaginary;
    };
    const cSuffix suffixes[] = {{"rise_time_imag", 12, true}, {"text", 1, false},
                                {"point_REAL", 2, false},     {"_imag", 3, true},
                                {"imag", 0, false},           {"delta_x_Imag", 6, true}};
    for (const cSuffix& c : suffixes) {
        wxAnnotation a;
        bool imaginary = !c.imaginary;
        a.setType(c.name, imaginary);
        EXPECT_EQ(a.annotationType, c.kind) << c.name;
        EXPECT_EQ(imaginary, c.imaginary) << c.name;
    }
    EXPECT_EQ(wxAnnotation::getAnnotationTypeAsString(annotation_type(3)), "");
    EXPECT_EQ(wxAnnotation::getAnnotationTypeAsString(annotation_type(20)), "");
    EXPECT_EQ(wxAnnotation::getAnnotationTypeAsString(annotation_type(7)), "Delta X");
    EXPECT_EQ(wxAnnotation::getCurveInformationName(annotation_info_type(18)), "");
    EXPECT_EQ(wxAnnotation::getCurveInformationName(annotation_info_type(22)), "");
    EXPECT_EQ(wxAnnotation::getCurveInformationName(spwa::info_full_reference_curve_name),
              "Full Reference Curve Name");
    std::string name = "Spline_Extrapolation";
    EXPECT_TRUE(wxAnnotation::checkIsInterpolation(name));
    name = "tangent line";
    EXPECT_FALSE(wxAnnotation::checkIsInterpolation(name));
}

TEST(AnnotationInterpolation, SchemesPointsAndCurveIndex)
{
    struct cCase
    {
        unsigned kind;
        unsigned scheme;
        bool changed;
        unsigned after;
    };
    const cCase cases[] = {{14, 2, true, 16},
                           {16, 2, false, 16},
                           {14, 6, false, 14},
                           {19, 0, true, 14},
                           {11, 1, false, 11}};
    for (const cCase& c : cases) {
        wxAnnotation a = makeAnnotation(c.kind, {0, 0, -1, 1, 2});
        EXPECT_EQ(a.changeInterpolationScheme(c.scheme), c.changed) << c.kind << " " << c.scheme;
        EXPECT_EQ(a.annotationType, c.after);
    }

    wxAnnotation a = makeAnnotation(2, {7, 8}, "kept");
    a.createAnnotation(annotation_type(11), "v(out)", {1, 2});  // not an interpolation kind
    EXPECT_EQ(a.annotationType, 2u);
    EXPECT_EQ(a.text, "kept");
    a.flagPermanent = true;
    a.originCode = 7;
    a.createAnnotation(annotation_type(15), "v(out)", {});
    EXPECT_EQ(a.annotationType, 15u);
    EXPECT_EQ(a.text, "spline interpolation for v(out)");
    EXPECT_EQ(a.values, (V{0, 0, -1}));
    EXPECT_FALSE(a.flagPermanent);
    EXPECT_EQ(a.originCode, 7u);
    EXPECT_EQ(a.getCurveIndex(), unsigned(-1));
    a.createAnnotation(annotation_type(15), "v(out)", {1, 2});
    EXPECT_EQ(a.values, (V{0, 0, -1, 1, 2}));

    V replaced{9};
    a.appendOrReplaceInterpolationPoint(1, 5, replaced);
    EXPECT_EQ(a.values, (V{0, 0, -1, 1, 5}));
    EXPECT_EQ(replaced, (V{1, 2}));
    EXPECT_FALSE(a.removeOrReplaceInterpolationPoint(replaced));
    EXPECT_EQ(a.values, (V{0, 0, -1, 1, 2}));
    a.appendOrReplaceInterpolationPoint(3, 4, replaced);
    EXPECT_EQ(a.values, (V{0, 0, -1, 1, 2, 3, 4}));
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(a.removeOrReplaceInterpolationPoint(replaced));
    EXPECT_EQ(a.values, (V{0, 0, -1, 1, 2}));
    EXPECT_TRUE(a.removeOrReplaceInterpolationPoint(replaced));
    EXPECT_EQ(a.values, (V{0, 0, -1}));
    EXPECT_TRUE(a.removeOrReplaceInterpolationPoint(replaced));  // nothing left to undo
    EXPECT_EQ(a.values, (V{0, 0, -1}));

    a.setCurveIndex(4);
    EXPECT_EQ(a.getCurveIndex(), 4u);
    EXPECT_EQ(makeAnnotation(2, {1, 2, 3}).getCurveIndex(), unsigned(-1));
    EXPECT_EQ(makeAnnotation(14, {0, 0, annotationTestNaN}).getCurveIndex(), unsigned(-1));
}

TEST(AnnotationInformation, ItemTexts)
{
    struct cCase
    {
        const char* what;
        unsigned kind;
        V values;
        unsigned item;
        double xScale;
        const char* xUnit;
        double yScale;
        const char* yUnit;
        const char* expected;
    };
    const cCase cases[] = {
        {"point x", 2, {0.0015, 2}, 3, 1000, "m", 1, "V", "1.5m"},
        {"point y", 2, {0.0015, 2}, 4, 1000, "m", 1, "V", "2V"},
        {"point xy", 2, {0.0015, 2}, 5, 1000, "m", 1, "V", "(1.5m,2V)"},
        {"point x of one value", 2, {0.0015}, 3, 1, "", 1, "", "0.0015"},
        {"point y of one value", 2, {0.0015}, 4, 1, "", 1, "", ""},
        {"small and large", 2, {1.5e-5, 2.5e6}, 5, 1, "", 1, "", "(1.5e-05,2.5e+06)"},
        {"six digits", 2, {1.23456789, 0}, 3, 1, "", 1, "", "1.23457"},
        {"difference y", 8, {5, 1, 4}, 4, 1, "", 2, "", "8"},
        {"difference ref y", 8, {5, 1, 4}, 7, 1, "", 2, "", "2"},
        {"difference ref xy", 8, {5, 1, 4}, 8, 1, "", 2, "", "(5,2)"},
        {"difference delta y", 8, {5, 1, 4}, 10, 1, "", 2, "", "6"},
        {"difference x", 8, {5, 1, 4}, 3, 1, "", 2, "", "5"},
        {"difference delta x", 8, {5, 1, 4}, 9, 1, "", 2, "", ""},
        {"deviation", 9, {0, 1, 3}, 0, 1, "", 1, "V", "1V"},
        {"deviation y", 9, {0, 1, 3}, 4, 1, "", 1, "V", "2V"},
        {"deviation x", 9, {0, 1, 3}, 3, 1, "", 1, "V", "0"},
        {"deviation ref x", 9, {0, 1, 3}, 6, 1, "", 1, "V", ""},
        {"x interval x", 10, {1, 4, 2}, 3, 1, "", 1, "", "4"},
        {"x interval ref x", 10, {1, 4, 2}, 6, 1, "", 1, "", "1"},
        {"x interval delta x", 10, {1, 4, 2}, 9, 1, "", 1, "", "3"},
        {"tangent gradient", 11, {0, 1, 0.5}, 1, 1000, "m", 3, "V", "0.5"},
        {"delta x has no delta y", 6, {1, 2, 4, 8}, 10, 1, "", 1, "", ""},
        {"delta delta y", 4, {1, 2, 4, 8}, 10, 1, "", 1, "", "6"},
        {"delta ref xy", 5, {1, 2, 4, 8, 0, 0}, 8, 1, "", 1, "", "(1,2)"},
        {"fall time delta x", 13, {1, 2, 4, 8}, 9, 10, "s", 1, "", "30s"},
        {"interpolation points",
         14,
         {0, 0, -1, 0.001, 2, 0.003, 4},
         17,
         1000,
         "m",
         1,
         "V",
         "(1m,2V),(3m,4V)"},
        {"interpolation even count", 14, {0, 0, -1, 0.001, 2, 0.003}, 17, 1, "", 1, "", ""},
        {"text kind", 1, {1, 2}, 3, 1, "", 1, "", ""},
    };
    for (const cCase& c : cases) {
        const wxAnnotation a = makeAnnotation(c.kind, c.values);
        std::string text = "stale";
        const bool got = a.getCurveInformationValue(annotation_info_type(c.item), text, c.xScale,
                                                    c.xUnit, qv3::derivedCurveFunction::time_stamp,
                                                    c.yScale, c.yUnit, false, 0);
        EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_EQ(got, *c.expected != '\0') << c.what;
    }

    // A date x ignores the scale and unit; the names come with the long and short forms.
    const wxAnnotation dated = makeAnnotation(2, {1700000000.0, 1});
    std::string scaled;
    std::string plain;
    std::string name;
    ASSERT_TRUE(dated.getCurveInformation(spwa::info_x_value, name, scaled, 1000, "m",
                                          qv3::derivedCurveFunction::time_month_day_year, 1, "V",
                                          false, 0));
    EXPECT_EQ(name, "X Value");
    ASSERT_TRUE(dated.getCurveInformationValue(
        spwa::info_x_value, plain, qv3::derivedCurveFunction::time_month_day_year, false, 0));
    EXPECT_EQ(scaled, plain);
    EXPECT_NE(plain.find("11/14/2023"), std::string::npos) << plain;
    EXPECT_EQ(plain.find('m'), std::string::npos) << plain;
}

TEST(AnnotationEquality, ComparedRanges)
{
    struct cCase
    {
        const char* what;
        wxAnnotation left;
        wxAnnotation right;
        bool equal;
    };
    wxAnnotation highlighted = makeAnnotation(2, {1, 2, 0, 0}, "p");
    highlighted.flagHighlighted = true;
    highlighted.originCode = 3;
    highlighted.textWidth = 40;
    const cCase cases[] = {
        {"shift differs", makeAnnotation(2, {1, 2, 5, 5}, "p"), makeAnnotation(2, {1, 2}, "p"),
         true},
        {"flags and size", makeAnnotation(2, {1, 2}, "p"), highlighted, true},
        {"one value", makeAnnotation(2, {1}, "p"), makeAnnotation(2, {1}, "p"), false},
        {"right too short", makeAnnotation(2, {1, 2}, "p"), makeAnnotation(2, {1}, "p"), false},
        {"text differs", makeAnnotation(2, {1, 2}, "p"), makeAnnotation(2, {1, 2}, "P"), false},
        {"kind differs", makeAnnotation(4, {1, 2, 3, 4}), makeAnnotation(6, {1, 2, 3, 4}), false},
        {"NaN", makeAnnotation(8, {annotationTestNaN, 1, 2}),
         makeAnnotation(8, {annotationTestNaN, 1, 2}), false},
        {"reference curve", makeAnnotation(5, {1, 2, 3, 4, 0, 0}),
         makeAnnotation(5, {1, 2, 3, 4, 1, 0}), false},
        {"interpolation shift and index", makeAnnotation(14, {5, 5, 2, 1, 2, 3, 4}),
         makeAnnotation(14, {0, 0, -1, 1, 2, 3, 4}), true},
        {"interpolation point", makeAnnotation(14, {0, 0, -1, 1, 2}),
         makeAnnotation(14, {0, 0, -1, 1, 3}), false},
        {"empty kind 0", makeAnnotation(0, {}), makeAnnotation(0, {7}), true},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST(AnnotationExtraction, NumbersForOtherParts)
{
    unsigned curve = 5;
    bool imaginary = true;
    EXPECT_TRUE(makeAnnotation(7, {1, 2, 3, 4, 2.9, 1}).getReferenceCurveInfo(curve, imaginary));
    EXPECT_EQ(curve, 2u);
    EXPECT_TRUE(imaginary);
    curve = 5;
    EXPECT_FALSE(makeAnnotation(5, {1, 2, 3, 4, 2}).getReferenceCurveInfo(curve, imaginary));
    EXPECT_EQ(curve, 5u);  // untouched
    EXPECT_FALSE(makeAnnotation(4, {1, 2, 3, 4, 2, 1}).getReferenceCurveInfo(curve, imaginary));
    EXPECT_EQ(curve, unsigned(-1));
    EXPECT_FALSE(imaginary);

    struct cCase
    {
        unsigned kind;
        V values;
        bool hasX;
        double x;
        V copy;
    };
    const cCase cases[] = {
        {2, {1, 2}, true, 1, {1}},           {11, {1, 2, 3}, true, 1, {1}},
        {4, {1, 2, 3}, true, 3, {1, 3}},     {5, {1, 2, 3, 4, 5}, true, 3, {}},
        {8, {1, 2, 5}, true, 1, {1, 3}},     {9, {1, 2, 5}, true, 1, {1, 1.5}},
        {10, {1, 4, 2}, true, 4, {1, 3}},    {12, {1, 2, 3}, true, 3, {}},
        {13, {1, 2, 3, 4}, true, 3, {1, 3}}, {14, {0, 0, -1, 1, 2, 3, 4}, false, 0, {1, 3}},
        {1, {10, 20}, false, 0, {}},         {3, {}, false, 0, {}},
    };
    for (const cCase& c : cases) {
        const wxAnnotation a = makeAnnotation(c.kind, c.values);
        double x = -7;
        EXPECT_EQ(a.getCurveXAxisValue(x), c.hasX) << c.kind;
        if (c.hasX)
            EXPECT_EQ(x, c.x) << c.kind;
        V out{42};
        a.createDataPointVectorForCopy(out);
        EXPECT_EQ(out, c.copy) << c.kind;
    }
    double ref = 0;
    EXPECT_TRUE(makeAnnotation(10, {1.5, 4, 2}).getCurveRefXAxisValue(ref));
    EXPECT_EQ(ref, 1.5);
    EXPECT_FALSE(makeAnnotation(9, {1.5, 4, 2}).getCurveRefXAxisValue(ref));
    EXPECT_FALSE(makeAnnotation(4, {}).getCurveRefXAxisValue(ref));

    V xs;
    makeAnnotation(4, {1, 0, 9, 0}).appendMandatoryPoints(xs, 0, 5);
    makeAnnotation(10, {2, 5}).appendMandatoryPoints(xs, 0, 5);
    makeAnnotation(14, {0, 0, -1, -3, 0, 30, 0}).appendMandatoryPoints(xs, 0, 5);
    makeAnnotation(2, {annotationTestNaN, 0}).appendMandatoryPoints(xs, 0, 5);
    EXPECT_EQ(xs, (V{1, 2, 5, -3, 30}));

    wxAnnotation a = makeAnnotation(2, {1});
    a.copyData({2, 3, 4}, 2);
    a.copyData({5}, 7);
    EXPECT_EQ(a.values, (V{1, 2, 3, 5}));
}

// A curve list holding one curve with the annotation lines, as the clipboard writes it.
std::string annotationTestCurveList(const std::vector<std::string>& lines)
{
    std::string text =
        "<?xml version=\"1.0\" ?>\n<qv_lmzwave_curve_list instance_id=\"1\" >\n"
        "<curve section_id=\"0\" section=\"s\" name=\"c\" index=\"1\" unit=\"V\" >\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text + "</curve>\n</qv_lmzwave_curve_list>\n";
}

class AnnotationDragTextTest : public ::testing::Test
{
protected:
    void checkReadBack(const std::vector<wxAnnotation>& annotations, const std::string& text)
    {
        EXPECT_EQ(curveDescriptionTest::xmllintVerdict(folder, text), "") << text;
        qv3::cLmzWaveXmlParser reader;
        ASSERT_TRUE(reader.parseXmlString(text)) << text;
        ASSERT_EQ(reader.curves.size(), 1u) << text;
        const auto& read = reader.curves[0].annotations;
        ASSERT_EQ(read.size(), annotations.size()) << text;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const wxAnnotation& a = annotations[i];
            EXPECT_EQ(wxAnnotation::getTypeFromString(read[i].type), a.annotationType) << i;
            EXPECT_EQ(read[i].text, a.text) << i;
            unsigned first = 0;
            unsigned end = 0;
            a.computeEntriesToCompare(first, end);
            end = std::min<unsigned>(end, a.values.size());
            EXPECT_EQ(read[i].values, V(a.values.begin() + first, a.values.begin() + end)) << i;
        }
    }

    std::vector<wxAnnotation> hostileAnnotations() const
    {
        return {makeAnnotation(2, {1700000000.001, -0.1, 3, 4}, "a & b < c \"q\" > d\nline 2\tx"),
                makeAnnotation(1, {}, "no values"),
                makeAnnotation(15, {4, 5, 1, 1e-300, 2.5e300, 0.1, -0.0}, "spline &amp;"),
                makeAnnotation(3, {7, 8, 9}, "")};
    }

    qvtest::cTemporaryDirectory folder;
};

TEST_F(AnnotationDragTextTest, ElementFormAndReadBack)
{
    EXPECT_EQ(makeAnnotation(2, {1.5, 0.25, 7, 7}, "V1").createDndXmlString(),
              "<annotation type=\"point\" text=\"V1\" data=\"1.5 0.25\" />");
    EXPECT_EQ(makeAnnotation(1, {}, "hello").createDndXmlString(),
              "<annotation type=\"text\" text=\"hello\" />");
    EXPECT_EQ(makeAnnotation(6, {1, 2, 3, 4, 5}).createDndXmlString(),
              "<annotation type=\"delta_x\" text=\"\" data=\"1 2 3 4\" />");
    EXPECT_EQ(makeAnnotation(3, {7}).createDndXmlString(),
              "<annotation type=\"\" text=\"\" data=\"7\" />");

    const std::vector<wxAnnotation> annotations = hostileAnnotations();
    std::vector<std::string> lines;
    for (const wxAnnotation& a : annotations) {
        const std::string line = a.createDndXmlString();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;  // one line each
        EXPECT_EQ(curveDescriptionTest::xmllintVerdict(folder, line), "") << line;
        lines.push_back(line);
    }
    checkReadBack(annotations, annotationTestCurveList(lines));

    // The same under a comma-decimal locale.
    const char* comma = qvtest::commaLocaleName();
    ASSERT_NE(comma, nullptr);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, comma), nullptr);
    std::vector<std::string> commaLines;
    for (const wxAnnotation& a : annotations)
        commaLines.push_back(a.createDndXmlString());
    EXPECT_EQ(commaLines, lines);
    checkReadBack(annotations, annotationTestCurveList(commaLines));
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(AnnotationDragTextTest, ClipboardEntryLines)
{
    curveDescriptionTest::cSections data;
    qv3::cCurvePlotDataSection& section = data.inMemory("alpha", data.folder / "alpha.csv");
    data.addMemorySweep(section, "time", {0, 1});
    data.addMemoryCurve(section, "c0", {1, 2});
    data.addMemoryCurve(section, "c1", {1, 2});
    const std::vector<wxAnnotation> annotations = hostileAnnotations();

    wxZovuDiridadaClipBoard board;
    board.initDragAndDropCopyOperation();
    board.addDragAndDropEntry(wxCurveDescription(&section, 0), 0, false, nullptr,
                              qv3::derivedCurveFunction::conversion_real, annotations);
    board.addDragAndDropEntry(wxCurveDescription(&section, 1));
    board.addEntry(wxCurveDescription(&section, 1), 1, true, nullptr,
                   qv3::derivedCurveFunction::conversion_imaginary, {annotations[1]});
    ASSERT_EQ(board.clipboardEntries.size(), 1u);
    EXPECT_EQ(board.clipboardEntries.front().annotations.size(), 1u);
    EXPECT_TRUE(board.clipboardEntries.front().flagImaginaryPart);
    zovuDiridadaClipBoard::cClipBoardEntry copy = board.dragEntries.front();
    EXPECT_EQ(copy.annotations.size(), annotations.size());
    copy.setAnnotations({});
    EXPECT_TRUE(copy.annotations.empty());

    ASSERT_TRUE(board.createDndXmlStringFromEntries(3));
    const std::string& text = board.dragString;
    EXPECT_EQ(curveDescriptionTest::xmllintVerdict(folder, text), "") << text;
    // Each annotation line stands between its curve's element and the closing tag.
    const std::vector<std::string> lines = curveDescriptionTest::textLines(text);
    std::size_t first = 0;
    while (first < lines.size() && lines[first].rfind("<curve", 0) != 0)
        ++first;
    ASSERT_LT(first + annotations.size() + 1, lines.size()) << text;
    for (std::size_t i = 0; i < annotations.size(); ++i)
        EXPECT_EQ(lines[first + 1 + i], annotations[i].createDndXmlString());
    EXPECT_EQ(lines[first + 1 + annotations.size()], "</curve>");

    qv3::cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(text)) << text;
    ASSERT_EQ(reader.curves.size(), 2u);
    ASSERT_EQ(reader.curves[0].annotations.size(), annotations.size());
    EXPECT_TRUE(reader.curves[1].annotations.empty());
    EXPECT_EQ(reader.curves[0].annotations[0].text, annotations[0].text);
    EXPECT_EQ(reader.curves[0].annotations[0].values[0], 1700000000.001);
    board.clearDragAndDrop();
    board.clear();
}

TEST(AnnotationExpression, InterpolationTrees)
{
    struct cCase
    {
        unsigned kind;
        unsigned code;
    };
    const cCase cases[] = {{14, 212}, {15, 213}, {16, 211}, {17, 215}, {18, 216}, {19, 214}};
    for (const cCase& c : cases) {
        qv3::cWaveformExpression expression(std::string("stale"));
        ASSERT_TRUE(makeAnnotation(c.kind, {3, 3, 1, 1, 2, 3, 4, 5, 6})
                        .buildExpressionFromAnnotation(expression, "v(out)"));
        EXPECT_EQ(unsigned(expression.getOperator()), c.code);
        ASSERT_EQ(expression.size(), 3u);
        const auto& args = expression.operands();
        EXPECT_EQ(unsigned(args[0].getOperator()), 25u);
        EXPECT_EQ(args[0].stringValues(), (std::vector<std::string>{"v(out)"}));
        EXPECT_EQ(unsigned(args[1].getOperator()), 21u);
        EXPECT_EQ(args[1].doubleValues(), (V{1, 3, 5}));
        EXPECT_EQ(unsigned(args[2].getOperator()), 21u);
        EXPECT_EQ(args[2].doubleValues(), (V{2, 4, 6}));
        EXPECT_TRUE(expression.stringValues().empty());
    }
    qv3::cWaveformExpression expression(std::string("stale"));
    EXPECT_FALSE(makeAnnotation(14, {0, 0, -1, 1}).buildExpressionFromAnnotation(expression, "c"));
    EXPECT_EQ(unsigned(expression.getOperator()), 212u);  // the operator stays set
    EXPECT_EQ(expression.size(), 0u);
    EXPECT_FALSE(makeAnnotation(11, {0, 0, 1}).buildExpressionFromAnnotation(expression, "c"));
    EXPECT_EQ(unsigned(expression.getOperator()), 0u);
}

// Label boxes on axes of 10 pixels per unit, a measured size of 20 x 10.
class AnnotationLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (wxSinglePlotWidgetAxis* axis : {&x, &y}) {
            axis->minValue = 0;
            axis->originPixel = 0;
            axis->setScale(10);
            axis->maxValue = 100;
            axis->computeMinMaxUpdate(0, 1000);
        }
    }

    wxAnnotation sized(unsigned kind, const V& values)
    {
        wxAnnotation a = makeAnnotation(kind, values, "t");
        a.textWidth = 20;
        a.textHeight = 10;
        return a;
    }

    std::vector<int> box(const wxAnnotation& a)
    {
        std::vector<int> b(4);
        a.getBBox(b[0], b[1], b[2], b[3], x, y);
        return b;
    }

    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
};

TEST_F(AnnotationLabelTest, BoxesByKind)
{
    struct cCase
    {
        const char* what;
        unsigned kind;
        V values;
        std::vector<int> expected;  // left, lower, right, upper
    };
    const cCase cases[] = {
        {"text ignores the axes", 1, {50, 70}, {53, 60, 73, 70}},
        {"point", 2, {1, 2}, {13, 15, 33, 25}},
        {"point shifted", 2, {1, 2, -5, 4}, {8, 19, 28, 29}},
        {"integer y point", 3, {1, 40}, {13, 35, 33, 45}},
        {"delta midpoint", 4, {1, 2, 3, 6}, {23, 35, 43, 45}},
        {"delta anchor and shift", 4, {1, 2, 3, 6, 1, 1, 2, 3}, {24, 26, 44, 36}},
        {"delta reference curve", 5, {1, 2, 3, 6, 0, 0, 1, 1, 2, 3}, {24, 26, 44, 36}},
        {"delta x", 6, {1, 2, 3, 6}, {20, 63, 40, 73}},
        {"difference", 8, {1, 2, 6, 0, 3}, {13, 38, 33, 48}},
        {"x interval", 10, {1, 3, 5}, {20, 53, 40, 63}},
        {"tangent", 11, {1, 2, 0.5}, {13, 15, 33, 25}},
        {"rise hangs below", 12, {1, 2, 3, 6}, {23, 7, 43, 17}},
        {"fall stands above", 13, {1, 2, 3, 6}, {23, 23, 43, 33}},
        {"interpolation shifted", 16, {2, -2, -1, 1, 2}, {15, 13, 35, 23}},
        {"too short", 4, {1, 2, 3}, {0, 0, 0, 0}},
        {"kind 0", 0, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(box(sized(c.kind, c.values)), c.expected) << c.what;
}

TEST_F(AnnotationLabelTest, ShiftsAnchorsAndReset)
{
    wxAnnotation point = sized(2, {1, 2});
    point.updateIntegerShift(10, -4, x, y);
    EXPECT_EQ(point.values, (V{1, 2, 10, -4}));
    point.updateIntegerShift(10, -4, x, y);
    EXPECT_EQ(point.values, (V{1, 2, 20, -8}));
    point.resetIntegerShift();
    EXPECT_EQ(point.values, (V{1, 2, 0, 0}));

    wxAnnotation text = sized(1, {50, 70});
    text.updateIntegerShift(5, 6, x, y);
    EXPECT_EQ(text.values, (V{55, 76}));
    wxAnnotation interpolation = sized(14, {0, 0, -1, 1, 2});
    interpolation.updateIntegerShift(3, 4, x, y);
    interpolation.resetIntegerShift();
    EXPECT_EQ(interpolation.values, (V{3, 4, -1, 1, 2}));
    wxAnnotation tooShort = sized(11, {1});
    tooShort.updateIntegerShift(3, 4, x, y);
    EXPECT_EQ(tooShort.values, (V{1, 0, 0, 3, 4}));  // padded, then shifted
    wxAnnotation empty = sized(0, {});
    empty.updateIntegerShift(3, 4, x, y);
    EXPECT_TRUE(empty.values.empty());

    // A delta label dragged far right and down: the anchor sits on the nearest corner of the
    // two points' rectangle (3, 2), the rest of the movement is the shift; the box follows
    // the pointer exactly. Dragged back between the points, the shift returns to 0.
    wxAnnotation delta = sized(4, {1, 2, 3, 6});
    const std::vector<int> before = box(delta);
    delta.updateIntegerShift(200, -150, x, y);
    ASSERT_EQ(delta.values.size(), 8u);
    EXPECT_EQ(delta.values[6], 3);
    EXPECT_EQ(delta.values[7], 2);
    EXPECT_EQ(delta.values[4], 200 - 10);
    EXPECT_EQ(delta.values[5], -150 + 20);
    const std::vector<int> after = box(delta);
    EXPECT_EQ(after[0] - before[0], 200);
    EXPECT_EQ(after[1] - before[1], -150);
    delta.updateIntegerShift(-205, 140, x, y);
    EXPECT_EQ(delta.values[4], 0);
    EXPECT_EQ(delta.values[5], 0);
    EXPECT_DOUBLE_EQ(delta.values[6], 1.5);
    EXPECT_DOUBLE_EQ(delta.values[7], 3);
    delta.resetIntegerShift();
    EXPECT_EQ(delta.values, (V{1, 2, 3, 6, 0, 0, 2, 4}));

    wxAnnotation reference = sized(7, {4, 2, 0, 6, 1, 0});
    reference.updateIntegerShift(-100, 0, x, y);
    ASSERT_EQ(reference.values.size(), 10u);
    EXPECT_EQ(reference.values[8], 0);  // the smaller x bounds the anchor
    EXPECT_EQ(reference.values[6], -100 + 20);
}

TEST_F(AnnotationLabelTest, VisibilityEdgesAndHits)
{
    struct cCase
    {
        const char* what;
        unsigned kind;
        V values;
        bool drawn;
    };
    // Visible ranges x 0..10, y 0..10, top pixel 100, both cross sizes 0.5.
    const cCase cases[] = {
        {"point at x high", 2, {10, 5}, true},
        {"point beyond x high", 2, {10.001, 5}, false},
        {"point NaN", 2, {annotationTestNaN, 5}, false},
        {"difference at x low", 8, {0, 1, 2}, false},
        {"difference inside", 8, {0.1, 1, 2}, true},
        {"difference band within the tick margin", 8, {5, 10.9, 12}, true},
        {"difference band beyond", 8, {5, 11.1, 12}, false},
        {"x interval at y high", 10, {1, 2, 10}, false},
        {"x interval beyond by less than the margin", 10, {10.5, 11, 5}, true},
        {"delta spanning the view", 4, {-5, -5, 15, 15}, true},
        {"delta left of the view", 4, {-5, 5, -1, 6}, false},
        {"integer y row above the top", 3, {5, 101}, false},
        {"integer y row at the top", 3, {5, 100}, true},
        {"interpolation first point outside", 14, {0, 0, -1, 11, 5, 5, 5}, false},
        {"text", 1, {}, true},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(
            makeAnnotation(c.kind, c.values).checkIfAnnotationIsDrawn(0, 10, 0, 10, 100, 0.5, 0.5),
            c.drawn)
            << c.what;
    }
    const wxAnnotation point = sized(2, {1, 2});  // box 13..33 x 15..25
    EXPECT_TRUE(point.checkIsInBBox(13, 15, x, y));
    EXPECT_FALSE(point.checkIsInBBox(33, 20, x, y));
    EXPECT_FALSE(point.checkIsInBBox(20, 25, x, y));
    const wxAnnotation hidden = sized(2, {200, 2});  // beyond the axis' labelled range
    int left = 0, lower = 0, right = 0, upper = 0;
    hidden.getBBox(left, lower, right, upper, x, y);
    EXPECT_FALSE(hidden.checkIsInBBox(left, lower, x, y));
}

}  // namespace single_plot_widget_annotation_test
