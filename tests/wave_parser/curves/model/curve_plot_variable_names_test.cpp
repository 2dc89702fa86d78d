// Names of a curve: stripped names, instance paths cut to a depth, the split of a path
// into levels, device and node tests, the variable kind and the unit guess.
#include "wave_parser/curves/model/curve_plot_variable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curve_plot_variable_names_test
{

using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;

namespace
{

cCurvePlotVariable named(const std::string& name, const cCurvePlotDataType* type = nullptr)
{
    return cCurvePlotVariable(nullptr, type, name);
}

}  // namespace

// The text between the first "(" and the last ")", when there is any.
TEST(CurveNames, StrippedNames)
{
    struct Case
    {
        const char* name;
        const char* stripped;
        const char* lower;
    };
    const Case cases[] = {
        {"V(out)", "out", "out"},     {"I(V1)", "V1", "v1"}, {"f(a(b))", "a(b)", "a(b)"},
        {"V()", "V()", "v()"},        {"V(a", "V(a", "v(a"}, {")x(", ")x(", ")x("},
        {"NET", "NET", "net"},        {"", "", ""},          {"V(X.Y.Z)", "X.Y.Z", "x.y.z"},
        {"Re(V(A))", "V(A)", "v(a)"},
    };
    for (const Case& c : cases) {
        const cCurvePlotVariable curve = named(c.name);
        EXPECT_EQ(curve.getStrippedNameCaseSensitive(), c.stripped) << c.name;
        EXPECT_EQ(curve.getStrippedNameLowerCase(), c.lower) << c.name;
    }
}

// The lower-case instance path cut to a depth; a depth beyond the path gives the whole
// path.
TEST(CurveNames, HierarchicalNames)
{
    struct Case
    {
        const char* name;
        unsigned depth;
        const char* path;
    };
    const Case cases[] = {
        {"V(X1.X2.OUT)", 0, "x1.x2"},
        {"V(X1.X2.OUT)", 1, "x1"},
        {"V(X1.X2.OUT)", 2, "x1.x2"},
        {"V(X1.X2.OUT)", 3, "x1.x2"},
        {"v(x1.x2.out)", 0, "x1.x2"},
        {"V(X.Y.Z)", 0, "x.y"},
        {"top.sub.net", 0, "top.sub"},
        {"top.sub.net", 1, "top"},
        {"I(R1)", 0, ""},
        {"net", 0, ""},
        {".a", 0, ""},
        {"V(a.b", 0, "a"},
        {"", 0, ""},
        {"a.b(c.d.e)", 0, "c.d"},
        {"a.b(c.d.e)", 1, "a"},
        {"V(A.B(C).D)", 0, "a"},
        {"x)y.z", 0, "x)y"},
    };
    for (const Case& c : cases) {
        std::string out = "unchanged";
        named(c.name).computeHierarchicalName(out, c.depth);
        EXPECT_EQ(out, c.path) << c.name << " depth " << c.depth;
    }
}

// Runs of separators count as one; only a separator at the very start gives an empty
// part.
TEST(CurveNames, SplitHierarchicalName)
{
    using Parts = std::vector<std::string>;
    struct Case
    {
        const char* name;
        Parts parts;
    };
    const Case cases[] = {
        {"a//b", {"a", "b"}}, {"/top/a", {"", "top", "a"}},
        {"a.b.", {"a", "b"}}, {"x|y.z", {"x", "y", "z"}},
        {".", {""}},          {"", {}},
        {"plain", {"plain"}}, {"a./|b", {"a", "b"}},
        {"|a", {"", "a"}},    {"V(x1.out)", {"V(x1", "out)"}},
    };
    for (const Case& c : cases) {
        Parts parts{"left over"};
        cCurvePlotVariable::splitHierarchicalName(c.name, parts);
        EXPECT_EQ(parts, c.parts) << c.name;
    }
}

// Current and voltage curves match their lower-case stripped name in a set of
// lower-case names; other units and untyped curves never match.
TEST(CurveNames, DeviceAndNodeTests)
{
    const cCurvePlotDataType amperes("i", qv3::curvePlotProperties::data_double, unit_ampere);
    const cCurvePlotDataType volts("v", qv3::curvePlotProperties::data_double, unit_volt);
    const std::set<std::string> devices{"r5", "m1"};
    const std::set<std::string> nodes{"out", "x1.n2"};
    EXPECT_TRUE(named("I(R5)", &amperes).checkIsCurrentPlotForDeviceCaseInsensitive(devices));
    EXPECT_FALSE(named("I(R6)", &amperes).checkIsCurrentPlotForDeviceCaseInsensitive(devices));
    EXPECT_FALSE(named("V(R5)", &volts).checkIsCurrentPlotForDeviceCaseInsensitive(devices));
    EXPECT_FALSE(named("I(R5)").checkIsCurrentPlotForDeviceCaseInsensitive(devices));
    EXPECT_TRUE(named("V(X1.N2)", &volts).checkIsVoltagePlotForNodeCaseInsensitive(nodes));
    EXPECT_TRUE(named("out", &volts).checkIsVoltagePlotForNodeCaseInsensitive(nodes));
    EXPECT_FALSE(named("I(out)", &amperes).checkIsVoltagePlotForNodeCaseInsensitive(nodes));
    EXPECT_FALSE(named("V(OUT)", &volts).checkIsVoltagePlotForNodeCaseInsensitive({"OUT"}));
}

// The variable kind comes from the property list; the unit guess from the data type.
TEST(CurveNames, KindAndUnitGuess)
{
    cCurvePlotVariable curve = named("clk");
    EXPECT_EQ(curve.getVariableKindAsString(), "");
    qv3::cCurvePlotProperties properties;
    curve.mProperties = &properties;
    EXPECT_EQ(curve.getVariableKindAsString(), "");
    properties.addProperty(qv3::curvePlotProperties::property_variable_type, 17LL);
    EXPECT_EQ(curve.getVariableKindAsString(), "wire");

    const cCurvePlotDataType anything("x", qv3::curvePlotProperties::data_double, unit_no_unit);
    EXPECT_EQ(named("V(out)").guessUnitFromName(), unit_undefined);
    EXPECT_EQ(named("V(out)", &anything).guessUnitFromName(), unit_volt);
    EXPECT_EQ(named("I(R1)", &anything).guessUnitFromName(), unit_ampere);
    const cCurvePlotVariable kept = named("V(out)", &anything);
    kept.guessUnitFromName();
    EXPECT_EQ(kept.mName, "V(out)");
}

}  // namespace curve_plot_variable_names_test
