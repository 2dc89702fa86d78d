// Curves and value books of the WSF and PSF reader model: the sweep variable and curves in
// fill order, units guessed per variable, member curves, groups, scalar curves, the entry
// search, sparse curves and the padding of curves that cannot be sparse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/fake_curve_reader.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_common.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace curve_plot_parser_wsf_common_values_test
{

namespace
{

using qv3::cCurvePlotVariable;
using cTexts = qv3::curvePlotParserWsfCommon::cTextProperties;
using testing::ElementsAre;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;

class WsfCommonValues : public testing::Test
{
protected:
    void SetUp() override
    {
        options.setLoggerCallBack(&logger);
        model.mFlagUseTypeMap = true;
        model.mFileName = path;
        model.createNewDataSection(std::string(), path);
        ASSERT_NE(model.mDataSection, nullptr);
    }

    // A type entry; returns its index.
    std::int32_t type(const std::string& name, codes::data_type code, const std::string& unit = "")
    {
        model.pushBackType(name, code, unit.empty() ? cTexts{} : cTexts{{"units", unit}},
                           qv3::curvePlotParserWsfCommon::cRealProperties{});
        return static_cast<std::int32_t>(model.mTypes.size() - 1);
    }
    // A sweep "time" in seconds and the named variables of one type each.
    void define(const std::vector<std::pair<std::string, std::int32_t>>& variables)
    {
        ASSERT_TRUE(
            model.pushBackSweep("time", type("sec", codes::data_double, "s"), std::string("s")));
        for (const auto& [name, index] : variables)
            ASSERT_TRUE(model.pushBackVariable(name, index, 0)) << name;
    }
    qv3::cCurvePlotDataSection& section() { return *model.mDataSection; }
    cCurvePlotVariable& curve(unsigned i) { return section().mVariables.at(i); }
    std::vector<std::string> curveNames()
    {
        std::vector<std::string> names;
        for (const cCurvePlotVariable& c : section().mVariables)
            names.push_back(c.mName);
        return names;
    }

    const std::string path = "/no/such/values.psf";
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    qv3::cCurvePlotParserWsfCommon model{data, options};
};

// Exactly one sweep: none or two fail.
TEST_F(WsfCommonValues, OneSweepExactly)
{
    const std::int32_t sec = type("sec", codes::data_double, "s");
    ASSERT_TRUE(model.pushBackVariable("v", sec, 0));
    EXPECT_FALSE(model.initializeVariables(true, 0));
    ASSERT_TRUE(model.pushBackSweep("t1", sec, std::string()));
    ASSERT_TRUE(model.pushBackSweep("t2", sec, std::string()));
    EXPECT_FALSE(model.initializeVariables(true, 0));
    model.mSweeps.pop_back();
    EXPECT_TRUE(model.initializeVariables(true, 0));
    ASSERT_EQ(section().mSweepVariables.size(), 1u);
    EXPECT_EQ(section().mSweepVariables[0].mName, "t1");
    EXPECT_EQ(section().mSweepVariables[0].getUnitIdentifier(), units::unit_second);
}

// Variables of one type without unit get the unit their own names suggest; the fill order
// is the sweep variable, then the curves; the entry tables point into it.
TEST_F(WsfCommonValues, CurvesInFillOrderWithTheirUnits)
{
    const std::int32_t node = type("node", codes::data_double);
    const std::int32_t volt = type("V", codes::data_double, "V");
    define({{"V(out)", node}, {"I(r1)", node}, {"vin", volt}});
    ASSERT_TRUE(model.initializeVariables(true, 0));
    EXPECT_THAT(curveNames(), ElementsAre("V(out)", "I(r1)", "vin"));
    EXPECT_EQ(curve(0).getUnitIdentifier(), units::unit_volt);
    EXPECT_EQ(curve(1).getUnitIdentifier(), units::unit_ampere);
    EXPECT_NE(curve(0).getType(), curve(1).getType());
    EXPECT_EQ(curve(2).getUnitIdentifier(), units::unit_volt);
    ASSERT_EQ(model.mFillOrder.size(), 4u);
    EXPECT_EQ(model.mFillOrder[0], &section().mSweepVariables[0]);
    EXPECT_EQ(model.mFillOrder[2], &curve(1));
    EXPECT_THAT(model.mEntryFirstPosition, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(model.mEntryCurveCount, ElementsAre(1, 1, 1, 1));
    for (cCurvePlotVariable* c : model.mFillOrder) {
        EXPECT_TRUE(c->allowGrowth);
        EXPECT_EQ(c->getNumberOfValues(), 0u);
    }
}

// A section that had other sweep variables keeps one: the first, renamed and retyped.
TEST_F(WsfCommonValues, OneSweepVariableRemains)
{
    qv3::cCurvePlotDataType* old = data.addType("old", codes::data_float, units::unit_volt);
    section().mSweepVariables.emplace_back(section().mDbSupport, old, "a", 0);
    section().mSweepVariables.emplace_back(section().mDbSupport, old, "b", 0);
    define({});
    ASSERT_TRUE(model.initializeVariables(true, 0));
    ASSERT_EQ(section().mSweepVariables.size(), 1u);
    EXPECT_EQ(section().mSweepVariables[0].mName, "time");
    EXPECT_EQ(section().mSweepVariables[0].getDataType(), codes::data_double);
}

// A struct-typed variable gets member curves name[field] (or name[i] without field
// names) derived from it when the options ask for them; they are not filled in order.
TEST_F(WsfCommonValues, MemberCurvesOfStructVariables)
{
    options.mFlagGenerateExpandedCurves = true;
    for (int i = 0; i < 2; ++i)
        model.pushBackStructMemberType("", codes::data_scalar_double, 0, {}, {});
    model.pushBackStructType("pair", codes::data_struct_scalar, 2, {}, {});
    model.pushBackStructMemberType("vgs", codes::data_scalar_double, 0, {{"units", "V"}}, {});
    model.pushBackStructType("op", codes::data_struct_scalar, 1, {}, {});
    define({{"p", 2}, {"m1", 4}});
    model.adjustAllStructTypes(codes::data_struct_vector);
    ASSERT_TRUE(model.createAllStructTypes());
    ASSERT_TRUE(model.initializeVariables(true, 0));
    EXPECT_THAT(curveNames(), ElementsAre("p", "p[0]", "p[1]", "m1", "m1[vgs]"));
    const struct
    {
        unsigned curve;
        unsigned component;
    } members[] = {{1, 0}, {2, 1}};
    for (const auto& m : members) {
        EXPECT_EQ(curve(m.curve).mDerivationConversion,
                  qv3::derivedCurveFunction::conversion_struct_member);
        EXPECT_EQ(curve(m.curve).mDerivationSource, 0u);
        EXPECT_EQ(curve(m.curve).mDerivationComponent, m.component);
        EXPECT_EQ(curve(m.curve).getDataType(), codes::data_double);
    }
    EXPECT_EQ(curve(4).mDerivationSource, 3u);
    EXPECT_EQ(curve(0).getDataType(), codes::data_struct_vector_double);
    EXPECT_THAT(model.mEntryFirstPosition, ElementsAre(0, 1, 2));
    ASSERT_EQ(model.mFillOrder.size(), 3u);
    EXPECT_EQ(model.mFillOrder[2], &curve(3));

    // Without the option only the struct curves.
    options.mFlagGenerateExpandedCurves = false;
    ASSERT_TRUE(model.createNewDataSection(std::string(), path) != nullptr);
    ASSERT_TRUE(model.initializeVariables(true, 0));
    EXPECT_THAT(curveNames(), ElementsAre("p", "m1"));
}

// A group fills the curves its members create; the members reach the same curves one by
// one. A variable without type gets the empty type; vector types need one dimension.
TEST_F(WsfCommonValues, GroupsUntypedAndVectorVariables)
{
    const std::int32_t volt = type("V", codes::data_double, "V");
    define({});
    ASSERT_TRUE(model.pushBackVariable("grp", -1, 2));
    ASSERT_TRUE(model.pushBackVariable("x", volt, 0));
    ASSERT_TRUE(model.pushBackVariable("y", volt, 0));
    ASSERT_TRUE(model.pushBackVariable("none", -1, 0));
    model.pushBackType("list", codes::data_string_vector, 3, cTexts{}, {});
    ASSERT_TRUE(
        model.pushBackVariable("names", static_cast<std::int32_t>(model.mTypes.size() - 1), 0));
    ASSERT_TRUE(model.initializeVariables(true, 0));
    EXPECT_THAT(curveNames(), ElementsAre("x", "y", "none", "names"));
    EXPECT_THAT(model.mEntryFirstPosition, ElementsAre(0, 1, 1, 2, 3, 4));
    EXPECT_THAT(model.mEntryCurveCount, ElementsAre(1, 2, 1, 1, 1, 1));
    EXPECT_THAT(model.mEntryWidth, ElementsAre(0, 0, 0, 0, 0, 3));
    EXPECT_EQ(model.mFillOrder[1], &curve(0));
    EXPECT_EQ(model.mFillOrder[2], &curve(1));
    ASSERT_NE(model.mEmptyType, nullptr);
    EXPECT_EQ(curve(2).getType(), model.mEmptyType);
    EXPECT_EQ(model.mEmptyType->mDataType, codes::data_empty);

    // A vector type without exactly one dimension fails the definitions.
    model.pushBackType("bare", codes::data_string_vector, cTexts{}, {});
    ASSERT_TRUE(
        model.pushBackVariable("bad", static_cast<std::int32_t>(model.mTypes.size() - 1), 0));
    EXPECT_FALSE(model.initializeVariables(true, 0));
}

// The entry of a name is searched from behind the previous one, around to it.
TEST_F(WsfCommonValues, VariableIndexWrapsAround)
{
    const std::int32_t volt = type("V", codes::data_double, "V");
    define({{"a", volt}, {"b", volt}, {"c", volt}});
    const struct
    {
        const char* name;
        std::uint32_t from;
        bool found;
        std::uint32_t entry;
    } cases[] = {
        {"a", 0, true, 1}, {"c", 2, true, 3},  {"a", 2, true, 1},   {"time", 3, true, 0},
        {"b", 2, true, 2}, {"b", 99, true, 2}, {"zz", 2, false, 2}, {"time", 0, true, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t entry = c.from;
        EXPECT_EQ(model.getVariableIndex(c.name, entry), c.found) << c.name << " from " << c.from;
        EXPECT_EQ(entry, c.entry) << c.name << " from " << c.from;
    }
}

// A curve behind the sweep's count becomes sparse; one that cannot (a text, an integer)
// makes every curve come to the sweep's count: texts padded empty, integers with their
// last value, surplus values cut.
TEST_F(WsfCommonValues, SparseCurvesAndPadding)
{
    const std::int32_t volt = type("V", codes::data_double, "V");
    const std::int32_t text = type("label", codes::data_string);
    const std::int32_t count = type("count", codes::data_int_64);
    define({{"V(a)", volt}, {"V(b)", volt}, {"state", text}, {"n", count}});
    ASSERT_TRUE(model.initializeVariables(true, 0));
    cCurvePlotVariable& sweep = *model.mFillOrder[0];
    cCurvePlotVariable& a = *model.mFillOrder[1];
    cCurvePlotVariable& b = *model.mFillOrder[2];
    cCurvePlotVariable& state = *model.mFillOrder[3];
    cCurvePlotVariable& n = *model.mFillOrder[4];
    // Point 0 complete; point 1 with V(a) only; the check runs as each point begins.
    EXPECT_FALSE(model.checkIfValuesInFillOrderHaveBeenCompressed(0));
    sweep.pushBackValue(0.0);
    a.pushBackValue(1.0);
    b.pushBackValue(10.0);
    state.pushBackStringValue("idle");
    n.pushBackValue(std::int64_t{7});
    EXPECT_FALSE(model.checkIfValuesInFillOrderHaveBeenCompressed(1));
    sweep.pushBackValue(1.0);
    a.pushBackValue(2.0);
    EXPECT_TRUE(model.checkIfValuesInFillOrderHaveBeenCompressed(2));
    EXPECT_EQ(a.getDataType(), codes::data_double);
    ASSERT_EQ(b.getDataType(), codes::data_sparse_16);
    EXPECT_EQ(b.getNumberOfValues(), 1u);
    EXPECT_EQ(b.getUnitIdentifier(), units::unit_volt);
    ASSERT_EQ(state.getNumberOfValues(), 2u);
    EXPECT_EQ(state.getStringValue(0), "idle");
    EXPECT_EQ(state.getStringValue(1), "");
    ASSERT_EQ(n.getNumberOfValues(), 2u);
    EXPECT_THAT(std::vector<std::int64_t>(n.int64Values(), n.int64Values() + 2), ElementsAre(7, 7));
    // Nothing off any more: nothing changes.
    EXPECT_FALSE(model.checkIfValuesInFillOrderHaveBeenCompressed(2));

    // Surplus values are cut, texts by their records.
    state.pushBackStringValue("x");
    state.pushBackStringValue("y");
    n.pushBackValue(std::int64_t{8});
    model.makeSureVariablesHaveSameNbOfValues();
    EXPECT_EQ(state.getNumberOfValues(), 2u);
    EXPECT_EQ(state.usedBytes, 8u + 4u + 8u);
    EXPECT_EQ(n.getNumberOfValues(), 2u);
    EXPECT_EQ(a.getNumberOfValues(), 2u);
    EXPECT_EQ(b.getNumberOfValues(), 1u);

    // The dangling sweep value of a point without values goes.
    model.removeLastTimeStep();
    EXPECT_EQ(sweep.getNumberOfValues(), 1u);
}

// Values while the sweep has none belong to no point: they are not made sparse but cut.
TEST_F(WsfCommonValues, ValuesBeforeTheFirstPointAreDropped)
{
    const std::int32_t volt = type("V", codes::data_double, "V");
    define({{"v", volt}});
    ASSERT_TRUE(model.initializeVariables(true, 0));
    model.mFillOrder[1]->pushBackValue(5.0);
    EXPECT_FALSE(model.checkIfValuesInFillOrderHaveBeenCompressed(0));
    EXPECT_EQ(model.mFillOrder[1]->getDataType(), codes::data_double);
    EXPECT_EQ(model.mFillOrder[1]->getNumberOfValues(), 0u);

    // Fewer than two curves in fill order: nothing to compare.
    model.mFillOrder.resize(1);
    EXPECT_FALSE(model.checkIfValuesInFillOrderHaveBeenCompressed(3));
    model.mFillOrder.clear();
    model.removeLastTimeStep();
}

// Scalar curves: one curve of the type, growing, not marked; member curves of struct
// values when the options ask for scalar ones.
TEST_F(WsfCommonValues, ScalarCurves)
{
    options.mFlagGenerateExpandedScalarCurves = true;
    const std::int32_t volt = type("V", codes::data_double, "V");
    model.pushBackStructMemberType("vgs", codes::data_scalar_double, 0, {{"units", "V"}}, {});
    model.pushBackStructMemberType("ids", codes::data_scalar_double, 0, {{"units", "A"}}, {});
    model.pushBackStructType("mos", codes::data_struct_scalar, 2, {}, {});
    unsigned index = 99;
    EXPECT_FALSE(model.createScalarVariable("x", 7, index));
    EXPECT_FALSE(model.createScalarVariable("x", -1, index));
    EXPECT_FALSE(model.createScalarVariable("x", std::string("missing"), index));
    EXPECT_EQ(index, 99u);
    ASSERT_TRUE(model.createScalarVariable("out", volt, index));
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(curve(0).allowGrowth);
    EXPECT_FALSE(curve(0).checkMustClose());
    EXPECT_EQ(curve(0).getUnitIdentifier(), units::unit_volt);
    ASSERT_TRUE(model.createScalarVariable("m1", std::string("mos"), index));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(curve(1).getDataType(), codes::data_struct_scalar_double);
    EXPECT_THAT(curveNames(), ElementsAre("out", "m1", "m1[vgs]", "m1[ids]"));
    EXPECT_EQ(curve(3).mDerivationSource, 1u);
    EXPECT_EQ(curve(3).mDerivationComponent, 1u);
    EXPECT_EQ(curve(3).getUnitIdentifier(), units::unit_ampere);
}

}  // namespace

}  // namespace curve_plot_parser_wsf_common_values_test
