// Curve lookup by name in a section: the eight passes with start positions, the
// kind-filtered searches, wildcards, the lookup among closing curves, find-or-append
// and unique curve names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_data_section_lookup_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;

namespace
{

const cCurvePlotDataType voltage("V", data_double, unit_volt);
const cCurvePlotDataType current("I", data_double, unit_ampere);
const cCurvePlotDataType logic("D", data_discrete_logic, unit_logic_state);

// Curves 0 to 6 in this order.
cCurvePlotDataSection makeSection()
{
    cCurvePlotDataSection section("tran", nullptr, 1);
    section.addVariable(&voltage, "v(out)");
    section.addVariable(&voltage, "V(OUT)");
    section.addVariable(&voltage, "V(x1/out)");
    section.addVariable(&voltage, "a/b");
    section.addVariable(&voltage, "c.d");
    section.addVariable(&current, "I(R1)");
    section.addVariable(&logic, "clk");
    return section;
}

}  // namespace

// Each name is found by the first pass that matches, from the given start.
TEST(CurvePlotDataSectionLookup, EightPasses)
{
    const cCurvePlotDataSection section = makeSection();
    const struct
    {
        unsigned start;
        const char* name;
        unsigned expected;
        const char* pass;
    } cases[] = {
        {0, "V(OUT)", 1, "1: exact, although a curve before it differs only in case"},
        {0, "v(out)", 0, "1"},
        {0, "V(Out)", 0, "2: case-insensitive, the first"},
        {1, "v(out)", 1, "2 from start 1"},
        {0, "out", 0, "3: stripped"},
        {0, "OUT", 1, "3: stripped keeps case"},
        {0, "Out", 0, "4: lower-case stripped"},
        {0, "x1/out", 2, "3: the bare path"},
        {0, "x1.out", 2, "7: the dotted stripped name"},
        {0, "X1.OUT", 2, "8: dotted and lower-cased"},
        {0, "a.b", 3, "5: '/' in the name read as '.'"},
        {0, "c/d", 4, "5: '/' in the request read as '.'"},
        {0, "A.B", 3, "6: dotted and lower-cased"},
        {0, "r1", 5, "4"},
        {2, "out", 7, "nothing from start 2"},
        {0, "missing", 7, "nothing"},
        {7, "clk", 7, "start at the end"},
        {100, "clk", 7, "start beyond the end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(section.findVariableIndex(c.start, c.name), c.expected)
            << c.name << ": " << c.pass;
    EXPECT_EQ(section.findVariableIndex("V(x1/out)"), 2u);

    // Exact name and type object; any type without one.
    EXPECT_EQ(section.findVariableIndex(0, &voltage, "I(R1)"), 7u);
    EXPECT_EQ(section.findVariableIndex(0, &current, "I(R1)"), 5u);
    EXPECT_EQ(section.findVariableIndex(0, nullptr, "I(R1)"), 5u);
    EXPECT_EQ(section.findVariableIndex(0, nullptr, "i(r1)"), 7u);
    EXPECT_EQ(section.findVariableIndexCaseSensitive(0, "V(OUT)"), 1u);
    EXPECT_EQ(section.findVariableIndexCaseSensitive(2, "V(OUT)"), 7u);
}

// The kind-filtered searches go on after a curve of the wrong kind and report the
// number of curves plus one when none qualifies (0 for an empty section).
TEST(CurvePlotDataSectionLookup, KindFilteredSearches)
{
    const cCurvePlotDataSection section = makeSection();
    EXPECT_EQ(section.findCurrentVariableIndex("r1"), 5u);
    EXPECT_EQ(section.findCurrentVariableIndex("out"), 8u);
    EXPECT_EQ(section.findVoltageVariableIndex("OUT"), 1u);
    EXPECT_EQ(section.findVoltageVariableIndex("clk"), 8u);
    EXPECT_EQ(section.findVoltageOrLogicVariableIndex("clk"), 6u);
    EXPECT_EQ(section.findVoltageOrLogicVariableIndex("r1"), 8u);
    EXPECT_EQ(cCurvePlotDataSection("e", nullptr, 2).findVoltageVariableIndex("x"), 0u);

    // A current found after a voltage of the same stripped name.
    cCurvePlotDataSection mixed("m", nullptr, 3);
    mixed.addVariable(&voltage, "v(n1)");
    mixed.addVariable(&current, "i(n1)");
    EXPECT_EQ(mixed.findCurrentVariableIndex("n1"), 1u);
    EXPECT_EQ(mixed.findVoltageVariableIndex("n1"), 0u);
}

// A found name gives that one curve; otherwise patterns go over names, stripped names,
// then lower-case stripped names, the first pass with matches winning.
TEST(CurvePlotDataSectionLookup, Wildcards)
{
    const cCurvePlotDataSection section = makeSection();
    const struct
    {
        const char* name;
        bool wildcards;
        std::vector<unsigned> expected;
        std::vector<unsigned> voltageOrLogic;
    } cases[] = {
        {"V*", true, {1, 2}, {1, 2}},
        {"V*", false, {}, {}},
        {"OUT", true, {1}, {1}},
        {"c?d", true, {4}, {4}},
        {"o*", true, {0}, {0}},
        {"r*", true, {5}, {}},
        {"*", true, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 6}},
        {"z*", true, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned> out = {99};
        section.findAllVariableIndices(c.name, c.wildcards, out);
        EXPECT_EQ(out, c.expected) << c.name << " " << c.wildcards;
        section.findAllVariableIndicesVoltageOrLogic(c.name, c.wildcards, out);
        EXPECT_EQ(out, c.voltageOrLogic) << c.name << " " << c.wildcards;
    }
}

// Only closing curves are looked at; the start moves to the first of them, whether it
// matches or not, and past the end when there is none.
TEST(CurvePlotDataSectionLookup, ClosingLookupMovesItsStart)
{
    cCurvePlotDataSection section = makeSection();
    for (unsigned i = 2; i < 7; ++i)
        section.mVariables[i].setFlagMustClose(true);

    const struct
    {
        unsigned start;
        const char* name;
        unsigned expected;
        unsigned newStart;
    } cases[] = {
        {0, "c.d", 4, 2},    {0, "v(out)", 7, 2}, {0, "C.D", 4, 2}, {0, "x1/out", 2, 2},
        {0, "X1/OUT", 2, 2}, {0, "x1.out", 7, 2}, {3, "a/b", 3, 3}, {5, "a/b", 7, 5},
        {7, "clk", 7, 7},    {9, "clk", 7, 7},
    };
    for (const auto& c : cases) {
        unsigned start = c.start;
        EXPECT_EQ(section.findClosingVariableIndexUpdateStart(start, c.name), c.expected) << c.name;
        EXPECT_EQ(start, c.newStart) << c.name << " from " << c.start;
    }
    EXPECT_EQ(section.findClosingVariableIndex("c.d"), 4u);

    // Found again: the curve is no longer closing and the next search starts after it.
    section.mVariables[2].setFlagMustClose(false);
    unsigned start = 0;
    EXPECT_EQ(section.findClosingVariableIndexUpdateStart(start, "none"), 7u);
    EXPECT_EQ(start, 3u);

    cCurvePlotDataSection open = makeSection();
    start = 0;
    EXPECT_EQ(open.findClosingVariableIndexUpdateStart(start, "v(out)"), 7u);
    EXPECT_EQ(start, 7u);
}

// Readers find a curve or append it; only the check-type forms refuse without a type.
TEST(CurvePlotDataSectionLookup, FindOrAppend)
{
    qv3::cFileDbSupport file("F");
    cCurvePlotDataSection section("s", file, 1);
    EXPECT_EQ(section.findVariableCheckType(&voltage, "a"), 0u);
    EXPECT_EQ(section.mVariables[0].mFileDbSupport, &file);
    EXPECT_EQ(section.mVariables[0].mDataType, &voltage);
    EXPECT_EQ(section.findVariableCheckType(&voltage, "a"), 0u);
    EXPECT_EQ(section.findVariableCheckType(&current, "a"), 1u);
    EXPECT_EQ(section.findNextVariableCheckType(0, nullptr, "b"), 2u);
    EXPECT_EQ(section.getCompleteNumberOfVariables(), 2u);
    EXPECT_EQ(section.findNextVariableCheckType(1, nullptr, "a"), 1u);

    EXPECT_EQ(section.findVariableDontCheckType(&current, "A"), 0u);
    EXPECT_EQ(section.findNextVariableDontCheckType(2, &current, "A"), 2u);
    EXPECT_EQ(section.mVariables[2].mName, "A");

    section.mVariables[1].setFlagMustClose(true);
    EXPECT_EQ(section.findClosingVariableDontCheckType(&voltage, "a"), 1u);
    unsigned start = 0;
    EXPECT_EQ(section.findClosingNextVariableDontCheckType(start, &voltage, "a"), 1u);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(section.findClosingNextVariableUpdateStart(start, &voltage, "a"), 1u);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(section.findClosingVariableIndex("new"), 3u);
    EXPECT_EQ(section.getCompleteNumberOfVariables(), 3u);
    EXPECT_EQ(section.findClosingNextVariableUpdateStart(start, &voltage, "new"), 3u);
    EXPECT_EQ(section.mVariables[3].mName, "new");
}

// A free name is kept; taken names get _1, _2 ... from a counter that keeps growing and
// skips taken candidates; past 99,999,999 the result is empty.
TEST(CurvePlotDataSectionLookup, GenerateUniqueCurveName)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    EXPECT_EQ(section.generateUniqueCurveName("N"), "N");
    EXPECT_EQ(section.mUniqueCurveNameCounter, 1u);
    section.addVariable(&voltage, "N");
    EXPECT_EQ(section.generateUniqueCurveName("n"), "n");
    EXPECT_EQ(section.generateUniqueCurveName("N"), "N_1");
    EXPECT_EQ(section.mUniqueCurveNameCounter, 2u);
    EXPECT_EQ(section.generateUniqueCurveName("N"), "N_2");
    section.addVariable(&voltage, "N_3");
    section.addVariable(&voltage, "N_4");
    EXPECT_EQ(section.generateUniqueCurveName("N"), "N_5");
    EXPECT_EQ(section.mUniqueCurveNameCounter, 6u);

    section.mUniqueCurveNameCounter = 99999999;
    section.addVariable(&voltage, "N_99999999");
    EXPECT_EQ(section.generateUniqueCurveName("N"), "N_99999999");
    EXPECT_EQ(section.generateUniqueCurveName("N"), "");
}

}  // namespace curve_plot_data_section_lookup_test
