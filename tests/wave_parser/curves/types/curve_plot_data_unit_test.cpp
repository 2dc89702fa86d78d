// Units of waveform data: texts, prefixes, complex views, axis compatibility, axis
// labels and the recognition of units from unit texts and curve names.
#include "wave_parser/curves/types/curve_plot_data_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curve_plot_data_unit_test
{

using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataType;
using qv3::derivedCurveFunction::complex_data_conversion_type;

namespace
{

complex_data_conversion_type view(unsigned code)
{
    return static_cast<complex_data_conversion_type>(code);
}

dataUnit unit(unsigned code)
{
    return static_cast<dataUnit>(code);
}

}  // namespace

// Short, long and full texts of every unit code, as the unit table gives them; a full
// text is the quantity word with the prefixed short text, a fixed title or the long text.
TEST(UnitTexts, EveryUnitCode)
{
    struct Case
    {
        unsigned code;
        const char* shortText;
        const char* longText;
        const char* fullText;
        bool fixed;
    };
    const Case cases[] = {
        {0, "", "undefined", "", false},
        {1, "", "undefined", "", false},
        {2, "", "undefined", "", false},
        {3, "s", "Second", "Time", false},
        {4, "h", "Hour", "Time", false},
        {5, "V", "Volt", "Voltage", false},
        {6, "A", "Ampere", "Current", false},
        {7, "K", "Kelvin", "Temperature", false},
        {8, "C", "degree centigrade", "Temperature", false},
        {9, "F", "Farenheit", "Temperature", false},
        {10, "W", "Watt", "Power", false},
        {11, "Hz", "Herz", "Frequeny", false},
        {12, "index", "integer index", "Node Index", false},
        {13, "A*turn", "Ampere*turn", "", false},
        {14, "Wb", "Weber", "", false},
        {15, "V/s", "Volt/second", "", false},
        {16, "A/s", "Ampere/second", "", false},
        {17, "1/s", "1/second", "", false},
        {18, "N*m", "Newton*meter", "", false},
        {19, "rads/s^2", "radians per second squared", "", false},
        {20, "rads/s", "radians per second", "", false},
        {21, "rads", "radians", "", false},
        {22, "grads", "gradians", "", false},
        {23, "N", "Newton", "", false},
        {24, "m/s^3", "meter per second cubed", "", false},
        {25, "m/s^2", "meter per second squared", "", false},
        {26, "m/s", "meter per second", "", false},
        {27, "m", "meter", "Length", false},
        {28, "coul", "Coulomb", "Charge", false},
        {29, "index", "Index", "Index", true},
        {30, "deg", "degree", "", false},
        {31, "V(db)", "V(db)", "Voltage [db]", true},
        {32, "A(db)", "A(db)", "Current [db]", true},
        {33, "V(mag)", "V(mag)", "Voltage [mag]", true},
        {34, "A(mag)", "A(mag)", "Current [mag]", true},
        {35, "deg", "degree", "", false},
        {36, "deg", "degree", "", false},
        {37, "V", "Re(V)", "", false},
        {38, "A", "Re(A)", "", false},
        {39, "V", "Im(V)", "", false},
        {40, "A", "Im(A)", "", false},
        {41, "db", "db", "db", true},
        {42, "par", "parameter", "parameter", true},
        {43, "ohm", "Ohm", "Ohm", false},
        {44, "H", "Henry", "Henry", false},
        {45, "F", "Farad", "Farad", false},
        {46, "S", "Siemens", "Siemens", false},
        {47, "S", "S Pararameter", "S Pararameter", true},
        {48, "Z", "Z Pararameter", "Z Pararameter", true},
        {49, "Y", "Y Pararameter", "Y Pararameter", true},
        {50, "G", "G Pararameter", "G Pararameter", true},
        {51, "H", "H Pararameter", "H Pararameter", true},
        {52, "NF", "Noise Figure", "Noise Figure", true},
        {53, "Noise", "Noise", "Noise", true},
        {54, "Coeff", "Reflection Coefficient", "Reflection Coefficient", true},
        {55, "Logic", "Logic State", "", false},
        {56, "Logic", "Logic State", "", false},
        {57, "Date", "Date", "", false},
        {58, "Count", "Count", "", false},
        {59, "kg", "Kg", "", false},
        {60, "cd", "Candela", "", false},
        {61, "mol", "Mole", "", false},
        {62, "Pa", "Pascal", "", false},
        {63, "J", "Joule", "", false},
        {64, "T", "Tesla", "", false},
        {65, "lm", "Lumen", "", false},
        {66, "lx", "Lux", "", false},
        {67, "Bq", "Becquerel", "", false},
        {68, "Gy", "Gray", "", false},
        {69, "Sv", "Sievert", "", false},
        {70, "kat", "Katal", "", false},
    };
    ASSERT_EQ(std::size(cases), nb_units);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(unitToShortString(unit(c.code)), c.shortText);
        EXPECT_EQ(unitToShortString(static_cast<int>(c.code)), c.shortText);
        EXPECT_EQ(unitToString(unit(c.code)), c.longText);
        EXPECT_EQ(unitToString(static_cast<int>(c.code)), c.longText);
        std::string milli = c.longText;
        if (c.fixed)
            milli = c.fullText;
        else if (*c.fullText != '\0')
            milli = std::string(c.fullText) + " [m" + c.shortText + "]";
        EXPECT_EQ(unitToFullString(unit(c.code), -3), milli);
    }
    EXPECT_EQ(unitToShortString(71), "");
    EXPECT_EQ(unitToString(71), "undefined");
    EXPECT_EQ(unitToString(-1), "undefined");
    EXPECT_EQ(unitToFullString(unit(71), 0), "undefined");
}

// Axis titles with and without prefixes.
TEST(UnitTexts, FullTexts)
{
    struct Case
    {
        unsigned unit;
        int exponent;
        const char* text;
    };
    const Case cases[] = {
        {5, -3, "Voltage [mV]"},       {5, 0, "Voltage [V]"},    {4, 0, "Time [h]"},
        {12, 0, "Node Index [index]"}, {31, -3, "Voltage [db]"}, {13, 3, "Ampere*turn"},
        {11, 6, "Frequeny [MHz]"},     {5, 21, "Voltage [V]"},   {47, 3, "S Pararameter"},
        {0, 3, "undefined"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitToFullString(unit(c.unit), c.exponent), c.text)
            << c.unit << " " << c.exponent;
}

// Prefixes of powers of ten and of normalisation factors, at and beyond the ends.
TEST(UnitTexts, Prefixes)
{
    const char* prefixes[] = {"a",    "10a",  "100a", "f",    "10f", "100f", "p",    "10p",
                              "100p", "n",    "10n",  "100n", "u",   "10u",  "100u", "m",
                              "10m",  "100m", "",     "10",   "100", "k",    "10k",  "100k",
                              "M",    "10M",  "100M", "G",    "10G", "100G", "T",    "10T",
                              "100T", "P",    "10P",  "100P", "E",   "10E",  "100E"};
    for (int exponent = -18; exponent <= 20; ++exponent)
        EXPECT_EQ(exponentToUnit(exponent), prefixes[exponent + 18]) << exponent;
    EXPECT_EQ(exponentToUnit(21), "");
    EXPECT_EQ(exponentToUnit(-19), "");

    struct Case
    {
        double factor;
        const char* prefix;
    };
    const Case cases[] = {
        {1000, "k"},
        {0.001, "m"},
        {0.005, "10m"},
        {0.05, "100m"},
        {1, ""},
        {990, "100"},
        {999.9, "k"},
        {1e-18, "a"},
        {1e21, ""},
        {0, ""},
        {-1000, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(norm_factor_to_unit(c.factor), c.prefix) << c.factor;
}

// Units seen through complex views: volts and amperes get their view units, the dB
// view maps every other unit to db, the angle view every unit to degree.
TEST(UnitViews, ConvertType)
{
    struct Case
    {
        unsigned unit;
        unsigned view;
        unsigned result;
    };
    const Case cases[] = {
        {5, 3, 37},  {6, 3, 38},  {11, 3, 11}, {5, 4, 39},  {6, 4, 40},  {3, 4, 3},   {5, 5, 33},
        {6, 5, 34},  {37, 5, 37}, {5, 6, 31},  {33, 6, 31}, {37, 6, 31}, {39, 6, 31}, {6, 6, 32},
        {34, 6, 32}, {38, 6, 32}, {40, 6, 32}, {31, 6, 41}, {0, 6, 41},  {11, 6, 41}, {5, 7, 30},
        {0, 7, 30},  {5, 2, 5},   {5, 8, 5},   {5, 0, 5},   {6, 11, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertType(unit(c.unit), view(c.view)), c.result) << c.unit << " " << c.view;
        EXPECT_EQ(convertType(static_cast<int>(c.unit), view(c.view)), static_cast<int>(c.result));
    }
    for (unsigned u = 0; u < nb_units; ++u)
        EXPECT_EQ(checkTypeIsReal(unit(u)), u >= 30 && u <= 41) << u;
}

// Which units may share an axis, also after a view of the second unit.
TEST(UnitViews, AxisCompatibility)
{
    struct Case
    {
        unsigned first;
        unsigned second;
        bool compatible;
    };
    const Case cases[] = {
        {5, 5, true},   {5, 33, true},  {37, 39, true},  {6, 40, true},   {5, 6, false},
        {5, 31, false}, {31, 41, true}, {41, 32, true},  {31, 32, false}, {30, 35, true},
        {36, 30, true}, {35, 5, false}, {41, 41, true},  {0, 2, false},   {0, 0, true},
        {3, 4, false},  {34, 38, true}, {33, 31, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkUnitsCompatible(unit(c.first), unit(c.second)), c.compatible)
            << c.first << " " << c.second;
        EXPECT_EQ(checkUnitsCompatible(static_cast<int>(c.first), static_cast<int>(c.second)),
                  c.compatible);
    }
    EXPECT_TRUE(checkUnitsCompatible(31, 5, view(6)));
    EXPECT_TRUE(checkUnitsCompatible(unit(30), unit(6), view(7)));
    EXPECT_FALSE(checkUnitsCompatible(5, 5, view(6)));
    EXPECT_TRUE(checkUnitsCompatible(unit(37), unit(5), view(3)));

    EXPECT_EQ(checkForCorrespondance(unit(5), unit(31)), 31u);
    EXPECT_EQ(checkForCorrespondance(unit(5), unit(32)), 5u);
    EXPECT_EQ(checkForCorrespondance(unit(6), unit(36)), 36u);
    EXPECT_EQ(checkForCorrespondance(unit(6), unit(39)), 6u);
    EXPECT_EQ(checkForCorrespondance(unit(3), unit(0)), 3u);
    EXPECT_EQ(checkForCorrespondance(unit(3), unit(32)), 32u);
}

// Axis labels and scale factors: engineering prefixes, units never scaled, time never
// above seconds, frequency never below hertz, and an own unit text kept unscaled.
TEST(UnitLabels, LabelAndScaleFactor)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        unsigned unit;
        unsigned view;
        double first;
        double second;
        const char* label;
        double scale;
    };
    const Case cases[] = {
        {5, 0, 0, 0.0025, "mV", 1e-3},
        {5, 0, 0, 0, "V", 1},
        {5, 0, -1500, 20, "kV", 1e3},
        {5, 0, 0.5, 999, "V", 1},
        {5, 0, 0.5, 0.9, "mV", 1e-3},
        {5, 0, 0, 1000, "kV", 1e3},
        {5, 0, 0, 0.001, "mV", 1e-3},
        {5, 0, 1e-21, 1e-20, "V", 1},
        {5, 0, 0, 1e18, "EV", 1e18},
        {5, 0, 0, 1e21, "V", 1},
        {5, 0, nan, 1, "V", 1},
        {5, 0, 0, std::numeric_limits<double>::infinity(), "V", 1},
        {5, 5, 0, 0.0025, "mV(mag)", 1e-3},
        {5, 6, 0, 5000, "V(db)", 1},
        {3, 0, 0, 5000, "s", 1},
        {3, 0, -5e-7, 2e-7, "ns", 1e-9},
        {11, 0, 0.001, 0.5, "Hz", 1},
        {11, 0, 10, 2e6, "MHz", 1e6},
        {8, 0, 0, 5000, "C", 1},
        {12, 0, 0, 5000, "index", 1},
        {29, 0, 0, 5000, "index", 1},
        {33, 0, 0, 5000, "kV(mag)", 1e3},
        {59, 0, 0, 0.0025, "mkg", 1e-3},
    };
    for (const Case& c : cases) {
        const cCurvePlotDataType type("", qv3::curvePlotProperties::data_double, unit(c.unit));
        std::string label = "stale";
        double scale = 0;
        type.getLabelAndScaleFactor(c.first, c.second, label, scale, view(c.view));
        EXPECT_EQ(label, c.label) << c.unit << " " << c.first << " " << c.second;
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.unit << " " << c.first << " " << c.second;
    }

    // A unit-0 type keeps its own text whatever the bounds; its value names come along.
    cCurvePlotDataType own("furlong", qv3::curvePlotProperties::data_discrete, unit(0),
                           std::vector<std::string>{"a", "b"});
    std::string label;
    double scale = 0;
    std::vector<std::string> names{"old"};
    own.getLabelAndScaleFactor(0, 0.0025, label, scale, names, view(0));
    EXPECT_EQ(label, "furlong");
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // A scalable unit without short text (code 71) keeps an empty label.
    const cCurvePlotDataType beyond("", qv3::curvePlotProperties::data_double, unit(71));
    beyond.getLabelAndScaleFactor(0, 0.0025, label, scale, view(0));
    EXPECT_EQ(label, "");
    EXPECT_DOUBLE_EQ(scale, 1e-3);
}

// Texts of a type's own unit through views and prefixes; units 0 and 1 show their own
// text, unit 2 "undefined".
TEST(UnitLabels, TypeUnitTexts)
{
    using qv3::curvePlotProperties::data_double;
    const cCurvePlotDataType volt("x", data_double, unit(5));
    EXPECT_EQ(volt.unitStr(), "V");
    EXPECT_EQ(volt.unitStr(view(6)), "V(db)");
    EXPECT_EQ(volt.unitFullStr(view(5)), "Voltage [mag]");
    EXPECT_EQ(volt.unitFullStr(-6), "Voltage [uV]");
    EXPECT_EQ(volt.getUnitTypeOrName(), "Volt");

    EXPECT_EQ(cCurvePlotDataType("furlong", data_double, unit(1)).getUnitTypeOrName(), "furlong");
    EXPECT_EQ(cCurvePlotDataType("", data_double, unit(1)).getUnitTypeOrName(), "undefined");
    cCurvePlotDataType noUnit("furlong", data_double, unit(2));
    EXPECT_EQ(noUnit.mStringUnit, "");
    noUnit.mStringUnit = "furlong";
    EXPECT_EQ(noUnit.getUnitTypeOrName(), "undefined");

    struct Case
    {
        unsigned unit;
        bool voltage;
        bool current;
        bool real;
        bool imaginary;
    };
    const Case cases[] = {{5, true, false, false, false},   {31, true, false, false, false},
                          {35, true, false, false, false},  {37, true, false, true, false},
                          {39, true, false, false, true},   {6, false, true, false, false},
                          {36, false, true, false, false},  {38, false, true, true, false},
                          {40, false, true, false, true},   {30, false, false, false, false},
                          {41, false, false, false, false}, {3, false, false, false, false}};
    for (const Case& c : cases) {
        const cCurvePlotDataType type("x", data_double, unit(c.unit));
        EXPECT_EQ(type.checkIsVoltagePlot(), c.voltage) << c.unit;
        EXPECT_EQ(type.checkIsCurrentPlot(), c.current) << c.unit;
        EXPECT_EQ(type.checkIsRealPart(), c.real) << c.unit;
        EXPECT_EQ(type.checkIsImagPart(), c.imaginary) << c.unit;
    }
}

// Components of hierarchical names (a final "." or "," hides the earlier ones, a ":"
// counts anywhere) and access-function words.
TEST(UnitRecognition, NameParts)
{
    struct Case
    {
        const char* name;
        const char* last;
        bool found;
    };
    const Case cases[] = {
        {"x1.x2.out", "out", true}, {"x1.out.", "x1.out.", false},
        {"a:b,", "b,", true},       {"a.b:", "a.b:", false},
        {"plain", "plain", false},  {"", "", false},
        {"a,b", "b", true},         {".", ".", false},
        {":", ":", false},          {"a:b.c", "c", true},
        {"a.b,", "a.b,", false},    {"a:b.c.", "b.c.", true},
    };
    for (const Case& c : cases) {
        std::string last = "stale";
        EXPECT_EQ(getLastPartOfInstance(c.name, last), c.found) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
        EXPECT_EQ(getLastPartOfInstance(c.name), c.last);
    }

    struct Function
    {
        const char* text;
        const char* function;
        const char* op;
    };
    const Function functions[] = {
        {"v(a)", "v", "v"}, {"(a)", "", ""},    {"ab(x", "", "ab"}, {"v()", "v", "v"},
        {"v(", "", "v"},    {"abc", "", "abc"}, {"", "", ""},       {"re(v(x))", "re", "re"},
    };
    for (const Function& f : functions) {
        EXPECT_EQ(getFunctionName(f.text), f.function) << f.text;
        EXPECT_EQ(getOperator(f.text), f.op) << f.text;
    }
}

// Unit codes of unit texts: access functions, nested views, hierarchical supply
// names, numbered probes, charges and the general table.
TEST(UnitRecognition, StringToUnit)
{
    struct Case
    {
        const char* text;
        unsigned unit;
    };
    const Case cases[] = {
        {"V(out)", 5},
        {"VDB(out)", 31},
        {"Vm", 33},
        {"I(R1)", 6},
        {"i23", 6},
        {"v#1f", 5},
        {"v#1g", 0},
        {"vdd", 0},
        {"x1.vdd", 5},
        {"x1.GND", 5},
        {"x1.out", 0},
        {"xa.v", 0},
        {"Time", 3},
        {"H", 44},
        {"h", 4},
        {"h(x)", 44},
        {"dB", 41},
        {"Re(V(out))", 37},
        {"re(x)", 0},
        {"re(I(x))", 38},
        {"IM(x)", 34},
        {"IM(V(a))", 39},
        {"im(i(a))", 40},
        {"fourdb(i(a))", 32},
        {"fourdb(x)", 41},
        {"fourdb(time(x))", 41},
        {"four(i(a))", 6},
        {"four(x)", 0},
        {"qbx", 2},
        {"qbe", 28},
        {"-5", 2},
        {"inoise", 53},
        {"onoise", 53},
        {"integer", 2},
        {"real:v", 37},
        {"REAL:I", 38},
        {"imag:v", 39},
        {"imag:i", 40},
        {"imeas_1", 6},
        {"vmeas", 5},
        {"vterm2", 5},
        {"v/s", 15},
        {"A/s", 16},
        {"Hz", 11},
        {"frequency", 11},
        {"degree centigrade", 8},
        {"deg", 30},
        {"time stamp", 57},
        {"count", 58},
        {"kat", 70},
        {"kg", 59},
        {"T", 64},
        {"m", 27},
        {"rads/s^2", 19},
        {"ohm", 43},
        {"F", 45},
        {"double", 2},
        {"array", 2},
        {"", 0},
        {"(a)", 0},
        {"(", 0},
        {"i", 6},
        {"ii", 40},
        {"ixp", 36},
        {"vxi", 39},
        {"i(", 6},
        {"idb", 32},
        {"ma", 0},
        {"re(re(re(v(x))))", 37},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringToUnit(c.text), c.unit) << c.text;

    // Deeply nested access functions do not exhaust the stack.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "four(";
    deep += "v(x)";
    EXPECT_EQ(stringToUnit(deep), unit_volt);
}

// Units guessed from curve names; a bracketed unit is cut off the name.
TEST(UnitRecognition, GuessFromName)
{
    struct Case
    {
        const char* name;
        unsigned unit;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"V(out)", 5, "V(out)"},
        {"current [mA]", 0, "current [mA]"},
        {"signal [V]", 5, "signal"},
        {"-x[V]", 5, "-x"},
        {"+x [ h ]", 0, "+x [ h ]"},
        {"x [H]", 4, "x"},
        {"re(v(out))", 37, "re(v(out))"},
        {"im(i(out))", 40, "im(i(out))"},
        {"time", 3, "time"},
        {"a+i(r1)", 6, "a+i(r1)"},
        {"a-v(r1)", 5, "a-v(r1)"},
        {"i(a)+x(b)", 6, "i(a)+x(b)"},
        {"x(a)+i(b)", 6, "x(a)+i(b)"},
        {"x(a)+y(b)-z", 0, "x(a)+y(b)-z"},
        {"ab", 0, "ab"},
        {"x1.vdd", 5, "x1.vdd"},
        {"vdd", 0, "vdd"},
        {"H", 44, "H"},
        {"h", 4, "h"},
        {"-h", 2, "-h"},
        {"IM(x)", 34, "IM(x)"},
        {"IM(V(a))", 39, "IM(V(a))"},
        {"fourdb(i(a))", 41, "fourdb(i(a))"},
        {"x[]", 0, "x[]"},
        {"]x[", 0, "]x["},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(guessUnitFromVariableName(name), c.unit) << c.name;
        EXPECT_EQ(name, c.nameAfter) << c.name;
        std::string forwarded = c.name;
        EXPECT_EQ(cCurvePlotDataType::guessUnitFromVariableName(forwarded), c.unit);
    }
}

}  // namespace curve_plot_data_unit_test
