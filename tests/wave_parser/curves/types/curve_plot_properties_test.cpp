// Typed property lists: records, searches, merges, display order, text forms, and the
// time texts of TDMS time stamps.
#include "wave_parser/curves/types/curve_plot_properties.h"

#include <gtest/gtest.h>

#include <time.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_environment.h"
#include "wave_parser/curves/types/int128.h"

namespace curve_plot_properties_test
{

using namespace qv3::curvePlotProperties;
using qv3::cCurvePlotProperties;
using qv3::cInt128;

namespace
{

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::string dumped(const cProperty& property)
{
    std::ostringstream out;
    property.dumpProperty(out);
    return out.str();
}

cProperty withInteger(cProperty property, long long value)
{
    property.mInteger = value;
    return property;
}

}  // namespace

// What each constructor sets, and the value predicates over it.
TEST(CurveProperty, ConstructorsAndPredicates)
{
    struct Case
    {
        cProperty property;
        unsigned kind;
        const char* name;
        const char* text;
        bool integer;
        bool real;
        bool complex;
        bool empty;
    };
    const Case cases[] = {
        {cProperty(), 0, "", "", false, false, false, true},
        {cProperty(property_run_index, 3LL), 3, "", "", true, false, false, false},
        {cProperty(property_temperature, 27.0), 5, "", "", false, true, false, false},
        {cProperty(property_x_start, 1.0, 2.0), 9, "", "", false, false, true, false},
        {cProperty(property_run_parameter, "vdd", 1.8), 2, "vdd", "", false, true, false, false},
        {cProperty(property_run_parameter, "z", 1.0, 2.0), 2, "z", "", false, false, true, false},
        {cProperty(property_analysis_name, std::string("tran")), 8, "", "tran", false, false, false,
         false},
        {cProperty(property_run_parameter, "p", std::string("fast")), 2, "p", "fast", false, false,
         false, false},
        {cProperty("n", 5LL), 1, "n", "", true, false, false, false},
        {cProperty("f", 0.5f), 1, "f", "", false, true, false, false},
        {cProperty("d", 0.25), 1, "d", "", false, true, false, false},
        {cProperty("c", 1.0, -1.0), 1, "c", "", false, false, true, false},
        {cProperty("t", std::string("x")), 1, "t", "x", false, false, false, false},
        {cProperty("t", "x", 2.0), 1, "t", "x", false, true, false, false},
        {cProperty("t", "x", 2.0, 3.0), 1, "t", "x", false, false, true, false},
        {cProperty("t", std::string()), 1, "t", "", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.property.mType, c.kind);
        EXPECT_EQ(c.property.mName, c.name);
        EXPECT_EQ(c.property.mText, c.text);
        EXPECT_EQ(c.property.isInteger(), c.integer);
        EXPECT_EQ(c.property.isDouble(), c.real);
        EXPECT_EQ(c.property.isComplex(), c.complex);
        EXPECT_EQ(c.property.isEmpty(), c.empty);
    }
    EXPECT_EQ(cProperty("f", 0.1f).mReal, static_cast<double>(0.1f));
    EXPECT_EQ(cProperty().mInteger, -2147483647LL);

    EXPECT_TRUE(cProperty() == cProperty());
    EXPECT_FALSE(cProperty() == withInteger(cProperty(), 1));
    EXPECT_TRUE(cProperty("a", 1.0) == cProperty("a", 1.0));
    EXPECT_FALSE(cProperty("a", 1.0) == cProperty("a", 1.0, 0.0));
    EXPECT_FALSE(cProperty("a", 1.0) == cProperty("b", 1.0));
    EXPECT_TRUE(cProperty("a", 1.0).corresponds(cProperty("a", std::string("x"))));
    EXPECT_FALSE(cProperty("a", 1.0).corresponds(cProperty(property_run_parameter, "a", 1.0)));

    cProperty cleared("a", "b", 1.0, 2.0);
    cleared.mInteger = 4;
    cleared.clear();
    EXPECT_TRUE(cleared == cProperty());
}

// Display texts of kinds and VCD variable types.
TEST(CurveProperty, KindAndVcdTexts)
{
    const char* kinds[] = {"",
                           "",
                           "Run Parameter",
                           "Run Index",
                           "Alter Index",
                           "Temperature",
                           "File Name",
                           "Analysis Type",
                           "Analysis Name",
                           "X Start",
                           "X Stop",
                           "X Step",
                           "",
                           "",
                           "Scale",
                           "Variable Type",
                           "Expression",
                           "Color",
                           "Line Style",
                           "Symbol",
                           "Initial Section",
                           "Initial Curve",
                           "Model",
                           "Region",
                           "Assert",
                           "Instance",
                           "Expression",
                           "Severity",
                           "Status",
                           "Used By Link To Schematic",
                           "Parent Section Id",
                           "File Variant",
                           ""};
    for (unsigned kind = 0; kind < std::size(kinds); ++kind) {
        const cProperty property(static_cast<property_type>(kind), "own", std::string());
        EXPECT_EQ(property.getTypeAsString(), kind == 1 ? "own" : kinds[kind]) << kind;
    }

    const char* vcd[] = {"",        "event",   "integer", "parameter", "real",  "realtime", "reg",
                         "supply0", "supply1", "time",    "triand",    "trior", "trireg",   "tri0",
                         "tri1",    "tri",     "wand",    "wire",      "wor",   "port"};
    for (long long value = 0; value < 20; ++value)
        EXPECT_EQ(cProperty::convertVcdVariableTypeToString(value), vcd[value]);
    EXPECT_EQ(cProperty::convertVcdVariableTypeToString(20), "");
    EXPECT_EQ(cProperty::convertVcdVariableTypeToString(-1), "");
    EXPECT_EQ(cProperty::convertVcdVariableTypeToString((1LL << 32) + 17), "");
}

// Text forms of single entries.
TEST(CurveProperty, DumpTexts)
{
    struct Case
    {
        cProperty property;
        const char* text;
    };
    const Case cases[] = {
        {cProperty(property_temperature, 27.0), "Temperature : 27"},
        {cProperty(property_run_parameter, "vdd", 1.8), "Run Parameter : vdd = 1.8"},
        {cProperty("a", std::string("b")), "a : b"},
        {cProperty("a", 2.0), "a : 2"},
        {cProperty("a", "b", 2.0), "a : b = 2"},
        {cProperty("a", "b", 1.0, 2.0), "a : b = (1,2)"},
        {withInteger(cProperty("a", std::string("b")), 5), "a : b = 5"},
        {cProperty("a", 5LL), "a : 5"},
        {cProperty("a", 1.0, -2.5), "a : (1,-2.5)"},
        {cProperty("a", std::string()), "a : "},
        {cProperty(property_variable_type, 17LL), "Variable Type : wire"},
        {withInteger(cProperty(property_variable_type, std::string("reg")), 17),
         "Variable Type : 17"},
        {cProperty(property_variable_type, std::string("reg")), "Variable Type : reg"},
        {cProperty(property_analysis_name, std::string("tran")), "Analysis Name : tran"},
        {cProperty(property_run_parameter, "p", std::string("fast")), "Run Parameter : p = fast"},
        {withInteger(cProperty(property_run_parameter, "p", std::string()), 3),
         "Run Parameter : p = 3"},
        {cProperty(property_run_parameter, "p", 1.0, 2.0), "Run Parameter : p = (1,2)"},
        {cProperty(property_run_parameter, "p", std::string()), "Run Parameter : p"},
        {cProperty(property_x_start, 3LL), "X Start : 3"},
        {cProperty(property_x_start, 1.0, 2.0), "X Start : (1,2)"},
        {cProperty(property_x_name, std::string("time")), " : time"},
        {cProperty(property_scale, 1234567.0), "Scale : 1.23457e+06"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dumped(c.property), c.text);

    std::ostringstream out;
    double re = 0;
    double im = 0;
    cProperty("a", 1.0, 2.0).dumpNumericValue(out, re, im);
    EXPECT_EQ(out.str(), "(1,2)");
    EXPECT_EQ(re, 1.0);
    EXPECT_EQ(im, 2.0);
    cProperty("a", 3.0).dumpNumericValue(out, re, im);
    EXPECT_TRUE(std::isnan(im));
}

// Searches: first match, later entries for the x axis, reals only where a real is
// asked for.
TEST(CurvePropertyList, Searches)
{
    cCurvePlotProperties list;
    double start = 0;
    double step = 0;
    list.getXStartAndStep(start, step);
    EXPECT_TRUE(std::isnan(start) && std::isnan(step));

    EXPECT_EQ(list.addProperty(property_x_start, 1.0), 0u);
    EXPECT_EQ(list.addProperty(property_x_start, 2.0), 1u);
    list.addProperty("wf_increment", 0.5);
    list.addProperty(property_temperature, 27LL);
    list.addProperty(property_temperature, 25.0);
    list.addProperty(property_x_name, std::string("t"));
    list.addProperty("wf_xunit_string", std::string("s"));
    list.addProperty(property_color, std::string("red"));
    list.addProperty(property_symbol, std::string("o"));
    list.addProperty(property_color, std::string("blue"));
    list.addProperty("name", std::string("first"));
    list.addProperty(property_run_parameter, "name", std::string("param"));
    list.getXStartAndStep(start, step);
    EXPECT_EQ(start, 2.0);
    EXPECT_EQ(step, 0.5);

    double temperature = 0;
    EXPECT_TRUE(list.findTemperatureProperty(temperature));
    EXPECT_EQ(temperature, 25.0);
    double unchanged = 7;
    EXPECT_FALSE(list.findDoubleProperty(property_scale, unchanged));
    EXPECT_EQ(unchanged, 7.0);
    EXPECT_EQ(list.findProperty(property_temperature)->mInteger, 27);
    EXPECT_EQ(list.findProperty(property_scale), nullptr);
    EXPECT_EQ(list.findStringDefinedProperty("name")->mText, "first");
    EXPECT_EQ(list.findStringDefinedProperty("nothing"), nullptr);

    std::string name = "stale";
    std::string unit = "stale";
    list.getXNameAndUnit(name, unit);
    EXPECT_EQ(name, "t");
    EXPECT_EQ(unit, "s");
    std::string colour, lineStyle, symbol;
    EXPECT_TRUE(list.getCurvePlotProperties(colour, lineStyle, symbol));
    EXPECT_EQ(colour, "blue");
    EXPECT_EQ(lineStyle, "");
    EXPECT_EQ(symbol, "o");
    EXPECT_FALSE(cCurvePlotProperties().getCurvePlotProperties(colour, lineStyle, symbol));

    // A start holding a real and an integer reports the integer.
    cCurvePlotProperties both;
    both.addProperty(withInteger(cProperty(property_x_start, 1.5), 4));
    both.addProperty("wf_start_offset", std::string("no number"));
    both.addProperty(property_x_step, 1.0, 1.0);
    both.getXStartAndStep(start, step);
    EXPECT_EQ(start, 4.0);
    EXPECT_TRUE(std::isnan(step));

    cCurvePlotProperties vcd;
    EXPECT_EQ(vcd.getVcdVariableTypeAsString(), "");
    vcd.addProperty(property_variable_type, 17LL);
    vcd.addProperty(property_variable_type, std::string("reg"));
    EXPECT_EQ(vcd.getVcdVariableTypeAsString(), "wire");
    vcd.findProperty(property_variable_type)->mText = "own";
    EXPECT_EQ(vcd.getVcdVariableTypeAsString(), "own");
}

// Merges replace the first entry of the same kind and name and append the others;
// removals by name and by indices as they stood before the call.
TEST(CurvePropertyList, MergesAndRemovals)
{
    cCurvePlotProperties list;
    list.addProperty(property_run_parameter, "vdd", 1.8);
    list.addProperty("vdd", 1.0);
    cCurvePlotProperties other;
    other.addProperty(property_run_parameter, "vdd", 3.3);
    other.addProperty(property_run_parameter, "vss", 0.0);
    other.addProperty("x", std::string("1"));
    other.addProperty("x", std::string("2"));
    list.mergeProperties(other);
    ASSERT_EQ(list.getNbOfProperties(), 4u);
    EXPECT_EQ(list.getProperties()[0].mReal, 3.3);
    EXPECT_EQ(list.getProperties()[1].mReal, 1.0);
    EXPECT_EQ(list.getProperties()[2].mName, "vss");
    EXPECT_EQ(list.getProperties()[3].mText, "2");

    cCurvePlotProperties self;
    self.addProperty("a", 1.0);
    self.appendNewProperties(self);
    EXPECT_EQ(self.getNbOfProperties(), 1u);

    cCurvePlotProperties five;
    for (long long i = 0; i < 5; ++i)
        five.addProperty("p" + std::to_string(i), i);
    five.removeProperties({1, 3, 7});
    ASSERT_EQ(five.getNbOfProperties(), 3u);
    EXPECT_EQ(five.getProperties()[0].mName, "p0");
    EXPECT_EQ(five.getProperties()[1].mName, "p2");
    EXPECT_EQ(five.getProperties()[2].mName, "p4");
    five.removeProperty("p2");
    five.removeProperty("none");
    ASSERT_EQ(five.getNbOfProperties(), 2u);
    EXPECT_EQ(five.getProperties()[1].mName, "p4");
    five.clearProperties();
    EXPECT_EQ(five.getNbOfProperties(), 0u);
}

// Display order skips run parameters; the display form tells by storage code whether
// text, number or both carry the value.
TEST(CurvePropertyList, DisplayOrder)
{
    cCurvePlotProperties list;
    list.addProperty(property_run_parameter, "vdd", 1.8);
    list.addProperty(property_temperature, 27.0);
    list.addProperty("a", std::string("b"));
    cProperty out;
    int index = 0;
    EXPECT_TRUE(list.getProperty(index, out));
    EXPECT_EQ(out.mType, property_temperature);
    index = 1;
    EXPECT_TRUE(list.getProperty(index, out));
    EXPECT_EQ(out.mName, "a");
    index = 2;
    EXPECT_FALSE(list.getProperty(index, out));
    EXPECT_EQ(index, 0);

    struct Case
    {
        cProperty property;
        unsigned type;
        const char* name;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {cProperty(property_temperature, 27.0), 18, "Temperature", "stale", 27},
        {cProperty("a", std::string("b")), 2, "a", "b", -1},
        {cProperty("a", "b", 2.0), 5, "a", "b", 2},
        {cProperty("a", "b", 1.0, 2.0), 2, "a", "b = (1,2)", -1},
        {withInteger(cProperty("a", std::string("b")), 7), 5, "a", "b", 7},
        {cProperty("a", 5LL), 18, "a", "stale", 5},
        {cProperty(property_expression, 1.5, -2.0), 2, "Expression", "(1.5,-2)", -1},
        {cProperty(property_analysis_name, std::string()), 2, "Analysis Name", "", -1},
        {cProperty(property_scale, 1234567.0, 1.0), 2, "Scale", "(1.23457e+06,1)", -1},
    };
    for (const Case& c : cases) {
        cCurvePlotProperties one;
        one.addProperty(c.property);
        int first = 0;
        data_type type = data_unclear;
        std::string name;
        std::string text = "stale";
        double value = -1;
        EXPECT_TRUE(one.getProperty(first, type, name, text, value));
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

// Dumps of whole lists: all entries, or only the shown kinds, with line breaks only
// between texts.
TEST(CurvePropertyList, DumpLists)
{
    cCurvePlotProperties list;
    list.addProperty(property_temperature, 27.0);
    list.addProperty(property_run_parameter, "vdd", 1.8);
    list.addProperty("a", std::string("b"));
    list.addProperty(property_color, std::string("red"));

    std::stringstream all;
    EXPECT_TRUE(list.dumpProperties(all, false, true));
    EXPECT_EQ(all.str(), "Temperature : 27\nRun Parameter : vdd = 1.8\na : b\nColor : red");
    std::stringstream shown;
    EXPECT_TRUE(list.dumpProperties(shown, true, false));
    EXPECT_EQ(shown.str(), "\nTemperature : 27\na : b");
    std::stringstream appended;
    appended << "head";
    EXPECT_TRUE(list.dumpProperties(appended, false, false));
    EXPECT_EQ(appended.str(), "head\nTemperature : 27\na : b");

    cCurvePlotProperties hidden;
    hidden.addProperty(property_run_parameter, "vdd", 1.8);
    hidden.addProperty(property_color, std::string("red"));
    for (const bool lineBreakFirst : {false, true}) {
        std::stringstream out;
        EXPECT_EQ(hidden.dumpProperties(out, lineBreakFirst, false), lineBreakFirst);
        EXPECT_EQ(out.str(), "");
    }
    std::stringstream held;
    held << "x";
    EXPECT_TRUE(hidden.dumpProperties(held, false, false));
    EXPECT_EQ(held.str(), "x");
    std::stringstream empty;
    EXPECT_FALSE(cCurvePlotProperties().dumpProperties(empty, false, true));
    EXPECT_TRUE(cCurvePlotProperties().dumpProperties(empty, true, true));
    EXPECT_EQ(empty.str(), "");

    testing::internal::CaptureStdout();
    hidden.pProperties();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Run Parameter : vdd = 1.8\nColor : red\n");
}

// TDMS time stamps: local time since 1904, the fraction to the nearest millisecond,
// a fraction that rounds to a whole second carried into the seconds.
TEST(TdmsTime, TimeTexts)
{
    struct Case
    {
        const char* zone;
        long long high;
        unsigned long long low;
        unsigned conversion;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", 0, 0, 2, "01/01/1904 00:00:00.000"},
        {"UTC0", 0, 1ULL << 63, 2, "01/01/1904 00:00:00.500"},
        {"UTC0", 0, ~0ULL, 2, "01/01/1904 00:00:01.000"},
        {"UTC0", 59, ~0ULL, 2, "01/01/1904 00:01:00.000"},
        {"UTC0", 0, 1ULL << 54, 2, "01/01/1904 00:00:00.001"},
        {"UTC0", -1, 0, 5, "1903-12-31 23:59:59.000"},
        {"UTC0", 366LL * 86400 + 3661, 0, 3, "01/01/1905 01:01:01.000"},
        {"UTC0", 0, 0, 4, "01.01.1904 00:00:00.000"},
        {"CET-1", 0, 0, 2, "01/01/1904 00:00:00.000"},
        {"EST5EDT", 2713996800LL, 0, 5, "1990-01-01 00:00:00.000"},
        {"EST5EDT", 2729635200LL, 0, 5, "1990-07-01 01:00:00.000"},
        {"UTC0", LLONG_MAX, 0, 2, ""},
        {"UTC0", LLONG_MIN, 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qvtest::cScopedEnvironment zone("TZ", std::string(c.zone));
        tzset();
        const cInt128 stamp(c.high, c.low);
        EXPECT_EQ(
            stamp.convertToTdmsTimeString(
                static_cast<qv3::derivedCurveFunction::double_data_conversion_type>(c.conversion)),
            c.text);
        if (c.conversion == 2) {
            EXPECT_EQ(stamp.convertToTdmsTimeStringDefault(), c.text);
        }
    }
    tzset();
    const cInt128 zero;
    EXPECT_EQ(zero.mHigh, 0);
    EXPECT_EQ(zero.mLow, 0u);
}

}  // namespace curve_plot_properties_test
