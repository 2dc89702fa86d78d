// Sweep variables of a section: the index arithmetic of sweep-matrix cuts, generated x
// axes, finding sweep variables, the analysis type and x unit they imply, and the reading
// of cut names (also through the section's curve lookups).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_query_fixture.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace curve_plot_data_section_sweep_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataSection;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace analysis = qv3::curvePlotDataSection;

using indices = std::vector<unsigned>;

// Sweep variables that claim these numbers of values (none held).
void addCountedSweeps(cQuerySection& s, const std::vector<std::uint64_t>& counts)
{
    const char* names[] = {"temp", "vdd", "time", "w"};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const unsigned k = s.section.addSweepVariable(s.type(codes::data_double), names[i], 0);
        s.section.mSweepVariables[k].nbOfValues = counts[i];
    }
}

}  // namespace

// temp 3, vdd 2, time 100: six cuts per curve, decomposed with the last permutation entry
// before the x axis varying fastest, and numbered curve by curve.
TEST(SweepMatrix, CutArithmetic)
{
    cQuerySection s;
    addCountedSweeps(s, {3, 2, 100});
    const cCurvePlotDataSection& section = s.section;
    const indices byDefault = {0, 1, 2};
    const indices vddFirst = {1, 0, 2};

    EXPECT_TRUE(section.checkDefinesSweepMatrix());
    EXPECT_EQ(section.computeNbOfCutsPerCurve(), 6u);
    EXPECT_EQ(section.computeNbOfCutsPerCurve(vddFirst), 6u);
    indices permutation;
    section.getDefaultSweepPermutationArray(permutation);
    EXPECT_EQ(permutation, byDefault);

    struct Case
    {
        indices permutation;
        std::uint64_t cut;
        bool valid;
        indices expected;
    };
    const Case cases[] = {
        {byDefault, 0, true, {0, 0, 0}}, {byDefault, 3, true, {1, 1, 0}},
        {byDefault, 4, true, {2, 0, 0}}, {byDefault, 5, true, {2, 1, 0}},
        {byDefault, 6, false, {}},       {vddFirst, 3, true, {0, 1, 0}},
        {vddFirst, 5, true, {2, 1, 0}},  {vddFirst, 6, false, {}},
    };
    for (const Case& c : cases) {
        indices out = {9, 9, 9};
        EXPECT_EQ(section.computeSweepIndicesForCut(c.cut, c.permutation, out), c.valid) << c.cut;
        if (c.valid) {
            EXPECT_EQ(out, c.expected) << c.cut;
        }
    }

    std::uint64_t nbCuts = 0;
    EXPECT_EQ(section.computeSweepMatrixCurveIndex(2, byDefault, {1, 1, 0}, nbCuts), 15u);
    EXPECT_EQ(nbCuts, 6u);
    // The curve index is the inverse of the decomposition, for both orders.
    for (const indices& p : {byDefault, vddFirst}) {
        for (std::uint64_t cut = 0; cut < 6; ++cut) {
            indices out;
            ASSERT_TRUE(section.computeSweepIndicesForCut(cut, p, out));
            EXPECT_EQ(section.computeSweepMatrixCurveIndex(4, p, out, nbCuts), cut + 4 * 6);
        }
    }
}

// Fewer than two sweep variables, vectors of the wrong length, a parameter without values
// and counts whose product leaves 64 bits.
TEST(SweepMatrix, DegenerateArithmetic)
{
    cQuerySection one;
    addCountedSweeps(one, {100});
    std::uint64_t nbCuts = 0;
    indices out = {7};
    EXPECT_FALSE(one.section.checkDefinesSweepMatrix());
    EXPECT_EQ(one.section.computeNbOfCutsPerCurve(), 1u);
    EXPECT_EQ(one.section.computeSweepMatrixCurveIndex(5, {0}, {0}, nbCuts), 5u);
    EXPECT_EQ(nbCuts, 1u);
    EXPECT_FALSE(one.section.computeSweepIndicesForCut(0, {0}, out));
    EXPECT_EQ(out, indices{7});

    cQuerySection three;
    addCountedSweeps(three, {3, 2, 100});
    EXPECT_EQ(three.section.computeNbOfCutsPerCurve({0, 1}), 1u);
    EXPECT_FALSE(three.section.computeSweepIndicesForCut(0, {0, 1}, out));
    EXPECT_EQ(three.section.computeSweepMatrixCurveIndex(5, {0, 1, 2}, {1, 1}, nbCuts), 5u);
    EXPECT_EQ(nbCuts, 1u);

    cQuerySection empty;
    addCountedSweeps(empty, {3, 0, 100});
    EXPECT_EQ(empty.section.computeNbOfCutsPerCurve(), 0u);
    EXPECT_FALSE(empty.section.computeSweepIndicesForCut(0, {0, 1, 2}, out));

    cQuerySection huge;
    addCountedSweeps(huge, {std::uint64_t{1} << 40, std::uint64_t{1} << 40, 10});
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(huge.section.computeNbOfCutsPerCurve(), most);
    EXPECT_EQ(huge.section.computeSweepMatrixCurveIndex(1, {0, 1, 2}, {0, 0, 0}, nbCuts), most);
    EXPECT_EQ(nbCuts, most);
    EXPECT_TRUE(
        huge.section.computeSweepIndicesForCut((std::uint64_t{1} << 40) + 3, {0, 1, 2}, out));
    EXPECT_EQ(out, (indices{1, 3, 0}));
}

// The trivial x axis: appended to a section without sweep variables, or replacing the first
// one in place; made values, start 0 and step 1.
TEST(SweepMatrix, TrivialGeneratedXAxis)
{
    qv3::cCurvePlotDataFile container;
    cQuerySection s;
    EXPECT_EQ(s.section.updateOrCreateTrivialArtSweepVariable(container, 40), 0);
    ASSERT_EQ(s.section.mSweepVariables.size(), 1u);
    const qv3::cCurvePlotSweepVariable& x = s.section.mSweepVariables[0];
    EXPECT_EQ(x.mName, "x");
    ASSERT_NE(x.mDataType, nullptr);
    EXPECT_EQ(x.mDataType->mDataType, codes::data_double);
    EXPECT_EQ(x.mDataType->mStringUnit, "");
    EXPECT_EQ(x.getDbSize(), 40u);
    EXPECT_EQ(x.mLocalDbType, qv3::fileDbSupport::db_generated_sweep);
    double start = -1;
    double step = -1;
    x.getXStartAndStepOrDefault(start, step);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(step, 1.0);

    cQuerySection loaded;
    loaded.addSweep("time", std::vector<double>{0, 1, 2});
    loaded.addSweep("temp", std::vector<double>{5, 6});
    loaded.section.mSweepVariables[0].setFlagMustClose(true);
    EXPECT_EQ(loaded.section.updateOrCreateTrivialArtSweepVariable(container, 7), 0);
    ASSERT_EQ(loaded.section.mSweepVariables.size(), 2u);
    const qv3::cCurvePlotSweepVariable& replaced = loaded.section.mSweepVariables[0];
    EXPECT_EQ(replaced.mName, "x");
    EXPECT_EQ(replaced.getNumberOfValues(), 0u);
    EXPECT_EQ(replaced.getDbSize(), 7u);
    EXPECT_FALSE(replaced.checkMustClose());
    EXPECT_TRUE(replaced.mMinMaxValues.empty());
    EXPECT_EQ(loaded.section.mSweepVariables[1].mName, "temp");
}

// The x axis made from the properties of the section and its curves: agreeing values are
// taken over, the largest recorded count wins, curves marked to close do not count, and
// disagreeing steps make nothing.
TEST(SweepMatrix, GeneratedXAxisFromProperties)
{
    namespace kinds = qv3::curvePlotProperties;
    qv3::cCurvePlotDataFile container;
    const auto curveWith = [](cQuerySection& s, double start, double step, std::uint64_t count,
                              const std::string& xName, const std::string& xUnit) {
        const unsigned c = s.section.addVariable(s.type(codes::data_double), "v");
        qv3::cCurvePlotProperties list;
        if (!std::isnan(start)) {
            list.addProperty(kinds::property_x_start, start);
            list.addProperty(kinds::property_x_step, step);
        }
        if (!xName.empty())
            list.addProperty(kinds::property_x_name, xName);
        if (!xUnit.empty())
            list.addProperty(kinds::property_x_unit, xUnit);
        s.section.addCurveProperties(c, list);
        s.section.mVariables[c].setDbSize(count);
        return c;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();

    cQuerySection agreeing;
    curveWith(agreeing, 1e-9, 2e-9, 10, "time", "s");
    curveWith(agreeing, 1e-9, 2e-9, 30, "", "");
    const unsigned closing = curveWith(agreeing, 5, 5, 99, "freq", "Hz");
    agreeing.section.mVariables[closing].setFlagMustClose(true);
    EXPECT_EQ(agreeing.section.updateOrCreateArtSweepVariable(container), 0);
    ASSERT_EQ(agreeing.section.mSweepVariables.size(), 1u);
    const qv3::cCurvePlotSweepVariable& x = agreeing.section.mSweepVariables[0];
    EXPECT_EQ(x.mName, "time");
    EXPECT_EQ(x.getDbSize(), 30u);
    EXPECT_EQ(x.getUnitIdentifier(), units::unit_second);
    double start = 0;
    double step = 0;
    x.getXStartAndStepOrDefault(start, step);
    EXPECT_EQ(start, 1e-9);
    EXPECT_EQ(step, 2e-9);

    cQuerySection differing;
    curveWith(differing, 0, 1, 10, "", "");
    curveWith(differing, 0, 2, 10, "", "");
    EXPECT_EQ(differing.section.updateOrCreateArtSweepVariable(container), -1);
    EXPECT_TRUE(differing.section.mSweepVariables.empty());

    // Names that disagree without start and step: the plain 0, 1, 2, ... axis.
    cQuerySection names;
    curveWith(names, none, none, 4, "a", "");
    curveWith(names, none, none, 6, "b", "");
    EXPECT_EQ(names.section.updateOrCreateArtSweepVariable(container), 0);
    ASSERT_EQ(names.section.mSweepVariables.size(), 1u);
    EXPECT_EQ(names.section.mSweepVariables[0].mName, "x");
    EXPECT_EQ(names.section.mSweepVariables[0].getDbSize(), 6u);

    // The section's own start and step rule over the curves' when both are given.
    cQuerySection own;
    own.section.mProperties.addProperty(kinds::property_x_start, 3.0);
    own.section.mProperties.addProperty(kinds::property_x_step, 0.5);
    curveWith(own, 3, 0.5, 2, "", "");
    EXPECT_EQ(own.section.updateOrCreateArtSweepVariable(container), 0);
    EXPECT_EQ(own.section.mSweepVariables[0].mName, "x");
    own.section.mSweepVariables[0].getXStartAndStepOrDefault(start, step);
    EXPECT_EQ(start, 3.0);
    EXPECT_EQ(step, 0.5);
}

// Sweep variables found by exact, stripped and lower-case stripped names from a start;
// identical ones found again instead of appended.
TEST(SweepMatrix, FindingSweepVariables)
{
    cQuerySection s;
    const auto* doubles = s.type(codes::data_double);
    s.section.addSweepVariable(doubles, "v(Temp)", 0);
    s.section.addSweepVariable(doubles, "temp", 0);
    s.section.addSweepVariable(doubles, "time", 1);
    const cCurvePlotDataSection& section = s.section;
    EXPECT_EQ(section.findSweepVariableIndex("temp"), 1u);
    EXPECT_EQ(section.findSweepVariableIndex("Temp"), 0u);
    EXPECT_EQ(section.findSweepVariableIndex(2, "temp"), 3u);
    EXPECT_EQ(section.findSweepVariableIndex(""), 3u);
    EXPECT_EQ(section.findSweepVariableIndex("TIME"), 3u);

    EXPECT_EQ(s.section.findSweepVariable(doubles, "time", 1), 2u);
    EXPECT_EQ(s.section.findSweepVariable(nullptr, "time", 1), 2u);
    EXPECT_EQ(s.section.findSweepVariable(doubles, "time", 0), 3u);
    EXPECT_EQ(s.section.mSweepVariables.size(), 4u);
}

// The analysis type and x unit that the sweep variables imply.
TEST(SweepMatrix, AnalysisTypeAndXUnit)
{
    struct Case
    {
        std::vector<units::dataUnit> sweeps;
        analysis::analysisType expected;
    };
    const Case cases[] = {
        {{units::unit_second}, analysis::analysis_tran},
        {{units::unit_herz}, analysis::analysis_ac},
        {{units::unit_volt}, analysis::analysis_undefined},
        {{units::unit_volt, units::unit_second}, analysis::analysis_undefined},
        {{}, analysis::analysis_undefined},
    };
    for (const Case& c : cases) {
        cQuerySection s;
        for (units::dataUnit unit : c.sweeps)
            s.section.addSweepVariable(s.type(codes::data_double, unit), "x", 0);
        s.section.mAnalysisType = analysis::analysis_dc;
        s.section.setAnalysisTypeFromSweepVariable();
        EXPECT_EQ(s.section.mAnalysisType, c.expected) << c.sweeps.size();
    }

    struct Update
    {
        analysis::analysisType before;
        units::dataUnit unit;
        analysis::analysisType after;
    };
    const Update updates[] = {
        {analysis::analysis_sst, units::unit_second, analysis::analysis_tsst},
        {analysis::analysis_fsst, units::unit_second, analysis::analysis_tsst},
        {analysis::analysis_tsst, units::unit_herz, analysis::analysis_fsst},
        {analysis::analysis_sst, units::unit_volt, analysis::analysis_sst},
        {analysis::analysis_tran, units::unit_herz, analysis::analysis_tran},
    };
    for (const Update& u : updates) {
        cQuerySection s;
        s.section.mAnalysisType = u.before;
        s.section.updateAnlysisTypeFromSweepVariable(u.unit);
        EXPECT_EQ(s.section.mAnalysisType, u.after) << u.before;
    }

    cQuerySection sweeps;
    sweeps.section.addSweepVariable(sweeps.type(codes::data_double, units::unit_second), "t", 0);
    sweeps.section.addSweepVariable(sweeps.type(codes::data_double, units::unit_no_unit), "x", 0);
    EXPECT_EQ(sweeps.section.getXAxisUnitIdentifier(), units::unit_no_unit);

    cQuerySection curves;
    EXPECT_EQ(curves.section.getXAxisUnitIdentifier(), units::unit_undefined);
    curves.section.addVariable(curves.type(codes::data_double), "v");
    const unsigned own =
        curves.section.addVariable(curves.type(codes::data_parameterized_double), "p");
    curves.curve(own).mXAxisType = curves.type(codes::data_double, units::unit_herz);
    EXPECT_EQ(curves.section.getXAxisUnitIdentifier(), units::unit_herz);
}

namespace
{

// Curves v(out) and i(r1) over temp (0, 27, 50), vdd (1.2, 1.8) and time.
void buildThreeSweeps(cQuerySection& s)
{
    s.addSweep("temp", std::vector<double>{0, 27, 50}, units::unit_centigrade);
    s.addSweep("vdd", std::vector<double>{1.2, 1.8}, units::unit_volt);
    s.addSweep("time", std::vector<double>{0, 1, 2, 3});
    s.section.addVariable(s.type(codes::data_double), "v(out)");
    s.section.addVariable(s.type(codes::data_double), "i(r1)");
}

}  // namespace

// Cut names are read back to the curve, the permutation and the sweep indices; names that
// repeat, omit or mismatch a sweep variable, or name a value not held, are not found.
TEST(SweepMatrix, CutNames)
{
    cQuerySection s;
    buildThreeSweeps(s);
    // A closing curve, so that the lookup among closing curves reaches the cut names.
    s.curve(1).setFlagMustClose(true);
    const cCurvePlotDataSection& section = s.section;
    const unsigned notFound = 2;
    struct Case
    {
        const char* name;
        unsigned curve;
        indices permutation;
        indices sweepIndices;
    };
    const Case cases[] = {
        {"v(out) vs time - temp=50 - vdd=1.8", 0, {0, 1, 2}, {2, 1, 0}},
        {"  i(r1) vs time - vdd=1.2 - temp=27", 1, {1, 0, 2}, {1, 0, 0}},
        {"V(OUT) - temp=5e1 - vdd=1.8", 0, {0, 1, 2}, {2, 1, 0}},
        {"out vs time - temp = 0 - vdd=1.80", 0, {0, 1, 2}, {0, 1, 0}},
        {"v(out) vs temp - vdd=1.8 - time=3", 0, {1, 2, 0}, {0, 1, 3}},
        {"v(out) - temp=27 -vdd=\"1.2\"", 0, {0, 1, 2}, {1, 0, 0}},
        {"v(out) vs time - temp=50", notFound, {}, {}},
        {"v(out) vs time - temp=50 - temp=0", notFound, {}, {}},
        {"v(out) vs temp - temp=50 - vdd=1.8", notFound, {}, {}},
        {"v(out) vs vdd - temp=50 - time=1", 0, {0, 2, 1}, {2, 0, 1}},
        {"v(out) vs vdd - temp=50 - vdd=1.8", notFound, {}, {}},
        {"v(out) - temp=51 - vdd=1.8", notFound, {}, {}},
        {"v(out) - volt=50 - vdd=1.8", notFound, {}, {}},
        {"w(x) - temp=50 - vdd=1.8", notFound, {}, {}},
        {"v(out) - temp - vdd=1.8", notFound, {}, {}},
        {"v(out) - temp= - vdd=1.8", notFound, {}, {}},
        {"v(out) vs time", notFound, {}, {}},
        {"v(out)", notFound, {}, {}},
        {" - temp=50 - vdd=1.8", notFound, {}, {}},
        {"", notFound, {}, {}},
    };
    for (const Case& c : cases) {
        indices permutation;
        indices sweepIndices;
        const unsigned found =
            section.findVariableIndexForSweepMatrix(c.name, permutation, sweepIndices);
        EXPECT_EQ(found, c.curve) << c.name;
        if (c.curve != notFound) {
            EXPECT_EQ(permutation, c.permutation) << c.name;
            EXPECT_EQ(sweepIndices, c.sweepIndices) << c.name;
        }
        // The lookups read cut names whatever their start and whatever the closing marks.
        EXPECT_EQ(section.findVariableIndex(1, c.name), c.curve) << c.name;
        EXPECT_EQ(section.findClosingVariableIndex(c.name), c.curve) << c.name;
    }

    // Every cut of every curve: its complete name reads back to the same cut.
    indices permutation = {1, 0, 2};
    for (unsigned curve = 0; curve < 2; ++curve) {
        for (std::uint64_t cut = 0; cut < section.computeNbOfCutsPerCurve(permutation); ++cut) {
            indices sweepIndices;
            ASSERT_TRUE(section.computeSweepIndicesForCut(cut, permutation, sweepIndices));
            const std::string name =
                section.mVariables[curve].getCompleteName(section, permutation, sweepIndices);
            indices readPermutation;
            indices readIndices;
            EXPECT_EQ(section.findVariableIndexForSweepMatrix(name, readPermutation, readIndices),
                      curve)
                << name;
            EXPECT_EQ(readPermutation, permutation) << name;
            EXPECT_EQ(readIndices, sweepIndices) << name;
        }
    }
}

// Values that are not numbers are matched against the value texts of the sweep variable;
// with at most one sweep variable the lookups do not read cut names.
TEST(SweepMatrix, CutNamesOfTextValuesAndSingleSweeps)
{
    cQuerySection s;
    const unsigned corner = s.section.addSweepVariable(s.type(codes::data_string), "corner", 0);
    for (const char* text : {"tt", "ff", "ss"})
        s.section.mSweepVariables[corner].pushBackStringValue(text);
    s.addSweep("time", std::vector<double>{0, 1});
    s.section.addVariable(s.type(codes::data_double), "v(out)");
    indices permutation;
    indices sweepIndices;
    EXPECT_EQ(s.section.findVariableIndexForSweepMatrix("v(out) vs time - corner=ss", permutation,
                                                        sweepIndices),
              0u);
    EXPECT_EQ(sweepIndices, (indices{2, 0}));
    EXPECT_EQ(
        s.section.findVariableIndexForSweepMatrix("v(out) - corner=sf", permutation, sweepIndices),
        1u);

    cQuerySection single;
    single.addSweep("time", std::vector<double>{0, 1});
    single.section.addVariable(single.type(codes::data_double), "v(out)");
    EXPECT_EQ(single.section.findVariableIndex("v(out) vs time"), 1u);
    EXPECT_EQ(
        single.section.findVariableIndexForSweepMatrix("v(out) vs time", permutation, sweepIndices),
        0u);
    EXPECT_EQ(permutation, indices{0});
}

}  // namespace curve_plot_data_section_sweep_test
