// Data vectors of curves over their section's x axis: real, complex, derived, struct
// member and parameterized curves, the writable form, the section's sweep data, the
// x-axis type of derived curves and the release of loaded values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_data_vectors_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::float_complex;

namespace
{

// Everything one general query answers, with the arrays as offsets into the buffers of
// the curves they belong to (-1: null).
struct Answer
{
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const double_complex* yCD = nullptr;
    const float_complex* yCF = nullptr;
    unsigned stride = 0;
    std::uint64_t count = 99;
    qv3::derivedCurveFunction::value_monotony_type monotony =
        qv3::derivedCurveFunction::value_monotony_type(99);
};

Answer ask(const cCurvePlotDataSection& section, unsigned curve, unsigned sweepIndex = 0)
{
    Answer a;
    section.mVariables[curve].computeDataVectors(section, a.xD, a.xF, a.yD, a.yF, a.yCD, a.yCF,
                                                 a.stride, sweepIndex, a.count, a.monotony);
    return a;
}

const char* bytes(const cCurvePlotVariable& curve)
{
    return curve.getBuffer();
}

template <typename T>
const char* at(const T* pointer)
{
    return reinterpret_cast<const char*>(pointer);
}

cCurvePlotDataType memberType(const char* name)
{
    return cCurvePlotDataType(name, data_double, unit_volt);
}

}  // namespace

// Real, complex, derived, struct-member, parameterized and x-only curves: which arrays
// they give, with which stride and count.
TEST(CurvePlotDataVectors, OverTheSectionsXAxis)
{
    const cCurvePlotDataType seconds("time", data_double, unit_second);
    const cCurvePlotDataType real("v", data_double, unit_volt);
    const cCurvePlotDataType complex("v", data_double_complex, unit_volt);
    const cCurvePlotDataType floats("v", data_float, unit_volt);
    const cCurvePlotDataType parameterized("v", data_parameterized_double, unit_volt);
    const cCurvePlotDataType byteLevels("b", data_double_parameterized_uint8, unit_no_unit);
    const cCurvePlotDataType logic("l", data_sparse_logic, unit_logic_state);
    cCurvePlotDataType m0 = memberType("a");
    cCurvePlotDataType m1 = memberType("b");
    cCurvePlotDataType m2 = memberType("c");
    cCurvePlotDataType record("r", data_struct_scalar_double, unit_no_unit);
    record.mSubTypes = {&m0, &m1, &m2};

    cCurvePlotDataSection section("tran", nullptr, 1);
    section.mSweepVariables.emplace_back(nullptr, &seconds, "time", 0);
    qvtest::setValues(section.mSweepVariables[0], std::vector<double>{0, 1, 2, 3});
    section.mSweepVariables[0].mMonotony = qv3::derivedCurveFunction::value_monotony_type(3);

    section.addVariable(&real, "v");  // 0
    qvtest::setValues(section.mVariables[0], std::vector<double>{5, 6, 7, 8, 9});
    section.addVariable(&complex, "c");  // 1
    qvtest::setValues(section.mVariables[1], std::vector<double_complex>{{1, 2}, {3, 4}, {5, 6}});
    section.addVariable(&complex, "re(c)");  // 2
    section.mVariables[2].defineDerivation(3, 1);
    section.addVariable(&record, "r");  // 3: six struct values of three members
    std::vector<double> members;
    for (int i = 0; i < 18; ++i)
        members.push_back(i);
    qvtest::setValues(section.mVariables[3], members, 6);
    section.addVariable(&real, "r.b");  // 4
    section.mVariables[4].defineDerivation(qv3::derivedCurveFunction::conversion_struct_member, 3,
                                           1);
    section.addVariable(&real, "r.past");  // 5
    section.mVariables[5].defineDerivation(qv3::derivedCurveFunction::conversion_struct_member, 3,
                                           3);
    section.addVariable(&real, "lost");  // 6
    section.mVariables[6].defineDerivation(3, 40);
    section.addVariable(&real, "loop");  // 7
    section.mVariables[7].defineDerivation(3, 8);
    section.addVariable(&real, "loop back");  // 8
    section.mVariables[8].defineDerivation(4, 7);
    section.addVariable(&parameterized, "p");  // 9
    qvtest::setValues(section.mVariables[9], std::vector<double>{0.5, 1.5, 10, 20}, 2);
    section.mVariables[9].mMonotony = qv3::derivedCurveFunction::value_monotony_type(4);
    section.addVariable(nullptr, "untyped");     // 10
    section.addVariable(&byteLevels, "levels");  // 11
    section.mVariables[11].setSize(3);
    section.addVariable(&floats, "f");  // 12
    qvtest::setValues(section.mVariables[12], std::vector<float>{1, 2, 3, 4, 5, 6});
    section.addVariable(&logic, "clk");  // 13
    qvtest::setValues(section.mVariables[13], std::vector<std::uint64_t>{0, 1}, 2);

    const double* time = section.mSweepVariables[0].doubleValues();
    const Answer realCurve = ask(section, 0);
    EXPECT_EQ(realCurve.xD, time);
    EXPECT_EQ(at(realCurve.yD), bytes(section.mVariables[0]));
    EXPECT_EQ(realCurve.count, 4u) << "no more values than x values";
    EXPECT_EQ(realCurve.stride, 1u);
    EXPECT_EQ(realCurve.monotony, 3);

    const Answer complexCurve = ask(section, 1);
    EXPECT_EQ(complexCurve.xD, time);
    EXPECT_EQ(at(complexCurve.yCD), bytes(section.mVariables[1]));
    EXPECT_EQ(complexCurve.yD, nullptr);
    EXPECT_EQ(complexCurve.count, 3u);

    const Answer derived = ask(section, 2);
    EXPECT_EQ(derived.yCD, complexCurve.yCD) << "a view answers for its source";
    EXPECT_EQ(derived.count, 3u);

    const Answer member = ask(section, 4);
    ASSERT_NE(member.yD, nullptr);
    EXPECT_EQ(member.yD[0], 1.0);
    EXPECT_EQ(member.yD[member.stride], 4.0);
    EXPECT_EQ(member.stride, 3u);
    EXPECT_EQ(member.xD, time);
    EXPECT_EQ(member.count, 4u) << "six struct values, but only four x values";

    for (const unsigned nothing : {5u, 6u, 7u, 8u, 10u}) {
        const Answer a = ask(section, nothing);
        EXPECT_EQ(a.count, 0u) << nothing;
        EXPECT_EQ(a.stride, 1u) << nothing;
        EXPECT_TRUE(a.xD == nullptr && a.xF == nullptr && a.yD == nullptr && a.yF == nullptr &&
                    a.yCD == nullptr && a.yCF == nullptr)
            << nothing;
    }

    const Answer own = ask(section, 9);
    EXPECT_EQ(at(own.xD), bytes(section.mVariables[9]));
    EXPECT_EQ(own.yD, own.xD + 2);
    EXPECT_EQ(own.count, 2u);
    EXPECT_EQ(own.monotony, 4);

    const Answer levels = ask(section, 11);
    EXPECT_EQ(at(levels.xD), bytes(section.mVariables[11]));
    EXPECT_EQ(levels.yD, nullptr);
    EXPECT_EQ(levels.count, 3u);

    // Without the sweep variable asked for there is no x array to limit the count.
    const Answer noX = ask(section, 12, 5);
    EXPECT_EQ(noX.xD, nullptr);
    EXPECT_EQ(noX.xF, nullptr);
    EXPECT_EQ(at(noX.yF), bytes(section.mVariables[12]));
    EXPECT_EQ(noX.count, 6u);
    EXPECT_EQ(ask(section, 12).count, 4u);

    const Answer xOnly = ask(section, 13);
    EXPECT_EQ(xOnly.xD, time);
    EXPECT_EQ(xOnly.yD, nullptr);
    EXPECT_EQ(xOnly.count, 2u);
}

// The sweep data: the array of the sweep variable's storage type, its count and
// monotony; an x axis of 64-bit integers gives curves no x array.
TEST(CurvePlotDataVectors, SweepData)
{
    const cCurvePlotDataType doubles("x", data_double, unit_second);
    const cCurvePlotDataType floats("x", data_float, unit_second);
    const cCurvePlotDataType integers("x", data_uint_64, unit_second);
    cCurvePlotDataSection section("s", nullptr, 1);
    section.mSweepVariables.emplace_back(nullptr, &doubles, "d", 0);
    qvtest::setValues(section.mSweepVariables[0], std::vector<double>{1, 2});
    section.mSweepVariables.emplace_back(nullptr, &floats, "f", 0);
    qvtest::setValues(section.mSweepVariables[1], std::vector<float>{1, 2, 3});
    section.mSweepVariables[1].mMonotony = qv3::derivedCurveFunction::value_monotony_type(5);
    section.mSweepVariables.emplace_back(nullptr, &integers, "u", 0);
    qvtest::setValues(section.mSweepVariables[2], std::vector<std::uint64_t>{7, 8, 9, 10});
    section.mSweepVariables.emplace_back(nullptr, &doubles, "empty", 0);

    const struct
    {
        unsigned index;
        bool d;
        bool f;
        bool u;
        std::uint64_t count;
        int monotony;
    } cases[] = {
        {0, true, false, false, 2, 0},   {1, false, true, false, 3, 5},
        {2, false, false, true, 4, 0},   {3, false, false, false, 0, 0},
        {4, false, false, false, 77, 0},
    };
    for (const auto& c : cases) {
        const double* d = nullptr;
        const float* f = nullptr;
        const std::uint64_t* u = nullptr;
        std::uint64_t count = 77;
        auto monotony = qv3::derivedCurveFunction::value_monotony_type(9);
        section.computeSweepDataVectors(d, f, u, c.index, count, monotony);
        EXPECT_EQ(d != nullptr, c.d) << c.index;
        EXPECT_EQ(f != nullptr, c.f) << c.index;
        EXPECT_EQ(u != nullptr, c.u) << c.index;
        EXPECT_EQ(count, c.count) << c.index;
        EXPECT_EQ(monotony, c.monotony) << c.index;
    }

    const cCurvePlotDataType real("v", data_double, unit_volt);
    section.addVariable(&real, "v");
    qvtest::setValues(section.mVariables[0], std::vector<double>{1, 2, 3, 4, 5});
    const Answer overIntegers = ask(section, 0, 2);
    EXPECT_EQ(overIntegers.xD, nullptr);
    EXPECT_EQ(overIntegers.xF, nullptr);
    EXPECT_EQ(overIntegers.count, 5u);
    const Answer overFloats = ask(section, 0, 1);
    EXPECT_NE(overFloats.xF, nullptr);
    EXPECT_EQ(overFloats.count, 3u);
    EXPECT_EQ(overFloats.monotony, 5);
}

// The writable form: dense curves over a sweep variable that holds values, the
// parameterized layouts, nothing for derived curves and other codes.
TEST(CurvePlotDataVectors, WritableForm)
{
    const cCurvePlotDataType seconds("time", data_float, unit_second);
    const cCurvePlotDataType real("v", data_double, unit_volt);
    const cCurvePlotDataType parameterized("v", data_parameterized_double_complex, unit_volt);
    const cCurvePlotDataType byteLevels("b", data_double_parameterized_uint8, unit_no_unit);
    cCurvePlotDataSection section("s", nullptr, 1);
    section.mSweepVariables.emplace_back(nullptr, &seconds, "time", 0);
    qvtest::setValues(section.mSweepVariables[0], std::vector<float>{0, 1, 2});
    section.mSweepVariables.emplace_back(nullptr, &seconds, "empty", 0);
    section.addVariable(&real, "v");
    qvtest::setValues(section.mVariables[0], std::vector<double>{1, 2, 3, 4});
    section.addVariable(&real, "re(v)");
    section.mVariables[1].defineDerivation(3, 0);
    section.addVariable(&parameterized, "p");
    qvtest::setValues(section.mVariables[2], std::vector<double>{0, 1, 5, 6, 7, 8}, 2);
    section.addVariable(&byteLevels, "levels");
    section.mVariables[3].setSize(2);

    double* xD = nullptr;
    float* xF = nullptr;
    double* yD = nullptr;
    float* yF = nullptr;
    double_complex* yCD = nullptr;
    float_complex* yCF = nullptr;
    std::uint64_t count = 0;
    auto monotony = qv3::derivedCurveFunction::monotony_undetermined;
    const auto query = [&](unsigned curve, unsigned sweepIndex) {
        section.mVariables[curve].computeDataVectorsNonConst(section, xD, xF, yD, yF, yCD, yCF,
                                                             sweepIndex, count, monotony);
    };
    query(0, 0);
    EXPECT_EQ(xF, section.mSweepVariables[0].floatValues());
    EXPECT_EQ(xD, nullptr);
    EXPECT_EQ(yD, section.mVariables[0].doubleValues());
    EXPECT_EQ(count, 3u);
    query(0, 1);
    EXPECT_EQ(xF, nullptr);
    EXPECT_EQ(count, 4u);
    query(1, 0);
    EXPECT_EQ(yD, nullptr);
    EXPECT_EQ(count, 0u);
    query(2, 0);
    EXPECT_EQ(xD, section.mVariables[2].doubleValues());
    EXPECT_EQ(reinterpret_cast<double*>(yCD), xD + 2);
    EXPECT_EQ(count, 2u);
    query(3, 0);
    EXPECT_EQ(xD, nullptr);
    EXPECT_EQ(count, 0u);
}

// The x-axis type of a parameterized curve, of a curve derived from one, else none.
TEST(CurvePlotDataVectors, DerivedXAxisType)
{
    const cCurvePlotDataType x("t", data_double, unit_second);
    const cCurvePlotDataType other("u", data_double, unit_second);
    const cCurvePlotDataType parameterized("v", data_parameterized_double, unit_volt);
    const cCurvePlotDataType real("v", data_double, unit_volt);
    cCurvePlotDataSection section("s", nullptr, 1);
    section.addVariable(&parameterized, "p");
    section.mVariables[0].mXAxisType = &x;
    section.addVariable(&parameterized, "mag(p)");
    section.mVariables[1].defineDerivation(5, 0);
    section.mVariables[1].mXAxisType = &other;
    section.addVariable(&real, "v");
    section.mVariables[2].mXAxisType = &other;
    section.addVariable(&parameterized, "lost");
    section.mVariables[3].defineDerivation(5, 9);
    section.mVariables[3].mXAxisType = &other;
    section.addVariable(&real, "re(v)");
    section.mVariables[4].defineDerivation(3, 2);

    EXPECT_EQ(section.getDerivedVariableXAxisType(section.mVariables[0]), &x);
    EXPECT_EQ(section.getDerivedVariableXAxisType(section.mVariables[1]), &x);
    EXPECT_EQ(section.getDerivedVariableXAxisType(section.mVariables[2]), nullptr);
    EXPECT_EQ(section.getDerivedVariableXAxisType(section.mVariables[3]), &other);
    EXPECT_EQ(section.getDerivedVariableXAxisType(section.mVariables[4]), nullptr);
}

// Values of a file that keeps them on disk are freed unless held; the container's
// forced release frees held ones too; in-memory files keep theirs.
TEST(CurvePlotDataVectors, ReleaseOfLoadedValues)
{
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* onDisk = container.addDataSection(
        "tran", "/nowhere/a.raw", qv3::fileDbSupport::db_nutmeg_binary_double);
    qv3::cCurvePlotDataSection* inMemory =
        container.addDataSection("table", "/nowhere/b.csv", qv3::fileDbSupport::db_csv);
    qv3::cCurvePlotDataType* type = container.addType("v", data_double, unit_volt);
    for (qv3::cCurvePlotDataSection* section : {onDisk, inMemory}) {
        section->addVariable(type, "free");
        section->addVariable(type, "held");
        section->mVariables[1].mReferenceCount = 2;
        for (cCurvePlotVariable& curve : section->mVariables) {
            qvtest::setValues(curve, std::vector<double>{1, 2});
            curve.mFlagDbAccess = false;
        }
    }
    const auto loaded = [](const qv3::cCurvePlotDataSection* section, unsigned curve) {
        return section->mVariables[curve].getAllocatedBytes() != 0;
    };

    container.collectGarbage();
    EXPECT_FALSE(loaded(onDisk, 0));
    EXPECT_TRUE(onDisk->mVariables[0].mFlagDbAccess);
    EXPECT_EQ(onDisk->mVariables[0].getNumberOfValues(), 0u);
    EXPECT_TRUE(loaded(onDisk, 1));
    EXPECT_FALSE(onDisk->mVariables[1].mFlagDbAccess);
    EXPECT_TRUE(loaded(inMemory, 0));
    EXPECT_TRUE(loaded(inMemory, 1));

    container.forceReleaseOfAllCurves();
    EXPECT_FALSE(loaded(onDisk, 1));
    EXPECT_EQ(onDisk->mVariables[1].mReferenceCount, 0);
    EXPECT_TRUE(loaded(inMemory, 1));
    EXPECT_EQ(inMemory->mVariables[1].mReferenceCount, 0);
}

}  // namespace curve_plot_data_vectors_test
