// The extrema cache of curves: what each layout stores, generated x axes, the getters,
// derived curves and their sources, the location of a sweep-matrix cut (also for hostile
// sweep sizes), the extrema of a cut and the data vectors of a cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_variable_extrema_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace derived = qv3::derivedCurveFunction;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint64_t missing = cCurvePlotVariable::missing_index;

// Values as text, so that NaN compares equal to NaN.
std::string text(const std::vector<double>& values)
{
    std::ostringstream out;
    for (double v : values)
        out << v << " ";
    return out.str();
}

cCurvePlotDataType typeOf(codes::data_type code)
{
    return cCurvePlotDataType("v", code, units::unit_volt);
}

template <typename T>
cCurvePlotVariable curveOf(const cCurvePlotDataType& type, const std::vector<T>& values,
                           std::uint64_t count)
{
    cCurvePlotVariable curve(nullptr, &type, "v");
    setValues(curve, values, count);
    return curve;
}

// A section whose sweep variables hold (or claim to hold) these numbers of values.
cCurvePlotDataSection sweepSection(const std::vector<std::uint64_t>& counts)
{
    static const cCurvePlotDataType sweepType = typeOf(codes::data_double);
    cCurvePlotDataSection section("s", nullptr, 1);
    for (std::uint64_t n : counts) {
        section.mSweepVariables.emplace_back(nullptr, &sweepType, "p", 0);
        section.mSweepVariables.back().nbOfValues = n;
    }
    return section;
}

}  // namespace

// The cache each layout fills: y, then the imaginary part of complex values, then the own
// x values, each with its index; NaN at the first index where no value takes part.
TEST(CurveExtrema, CacheOfEachLayout)
{
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    const cCurvePlotDataType complex = typeOf(codes::data_double_complex);
    const cCurvePlotDataType parameterized = typeOf(codes::data_parameterized_double);
    const cCurvePlotDataType floatParameterized = typeOf(codes::data_parameterized_float);
    const cCurvePlotDataType uint8Levels = typeOf(codes::data_double_parameterized_uint8);
    const cCurvePlotDataType discrete("d", codes::data_discrete, units::unit_no_unit,
                                      std::vector<std::string>{"a", "b", "c", "d"});
    const cCurvePlotDataType sparseDiscrete("d", codes::data_interleaved_sparse_discrete,
                                            units::unit_no_unit,
                                            std::vector<std::string>{"a", "b", "c", "d", "e"});
    const cCurvePlotDataType levels("d", codes::data_parameterized_discrete, units::unit_no_unit,
                                    std::vector<std::string>{"lo", "mid", "hi"});
    const cCurvePlotDataType logic = typeOf(codes::data_sparse_logic);
    const cCurvePlotDataType strings = typeOf(codes::data_string);

    auto bytes = [](std::initializer_list<int> list) {
        std::vector<unsigned char> b;
        for (int v : list)
            b.push_back(static_cast<unsigned char>(v));
        return b;
    };
    std::vector<char> records(27, 0);
    for (int r = 0; r < 3; ++r) {
        const std::uint64_t position = 4 * r;
        std::memcpy(records.data() + 9 * r, &position, 8);
        records[9 * r + 8] = static_cast<char>(std::vector<int>{4, 255, 2}[r]);
    }
    std::vector<unsigned char> levelBytes(18, 0);
    for (int i = 0; i < 2; ++i) {
        const double x = 1.0 + i;
        std::memcpy(levelBytes.data() + 8 * i, &x, 8);
        levelBytes[16 + i] = static_cast<unsigned char>(i);
    }
    std::vector<unsigned char> byteLevels = levelBytes;  // x 1, 2; y 0, 1
    byteLevels[16] = 7;

    struct Case
    {
        const char* what;
        cCurvePlotVariable curve;
        std::vector<double> values;
        std::vector<std::uint64_t> indices;
    };
    std::vector<Case> cases;
    cases.push_back({"double",
                     curveOf(doubles, std::vector<double>{3, notANumber, 1, 1, 5}, 5),
                     {1, 5},
                     {2, 4}});
    cases.push_back({"all NaN",
                     curveOf(doubles, std::vector<double>{notANumber, notANumber}, 2),
                     {notANumber, notANumber},
                     {0, 0}});
    cases.push_back({"complex",
                     curveOf(complex, std::vector<double>{1, 0, -2, 4, 0, 2}, 3),
                     {-2, 1, 0, 4},
                     {1, 0, 0, 1}});
    cases.push_back({"parameterized",
                     curveOf(parameterized, std::vector<double>{1, 2, 3, 5, -1, 2}, 3),
                     {-1, 5, 1, 3},
                     {1, 0, 0, 2}});
    cases.push_back({"parameterized floats",
                     curveOf(floatParameterized, std::vector<float>{2, 1, 7, 8}, 2),
                     {7, 8, 1, 2},
                     {0, 1, 1, 0}});
    cases.push_back(
        {"double x, byte y", curveOf(uint8Levels, byteLevels, 2), {1, 7, 1, 2}, {1, 0, 0, 1}});
    cases.push_back({"discrete", curveOf(discrete, bytes({255, 3, 255, 1}), 4), {1, 3}, {3, 1}});
    cases.push_back({"discrete, all 255",
                     curveOf(discrete, bytes({255, 255}), 2),
                     {notANumber, notANumber},
                     {0, 0}});
    cases.push_back({"sparse discrete", curveOf(sparseDiscrete, records, 3), {2, 4}, {2, 0}});
    cases.push_back(
        {"parameterized discrete", curveOf(levels, levelBytes, 2), {0, 3, 1, 2}, {0, 0, 0, 1}});
    cases.push_back({"logic", curveOf(logic, std::vector<char>(18, 0), 2), {0, 1}, {0, 0}});
    cases.push_back({"strings",
                     curveOf(strings, std::vector<char>{'a', 'b'}, 2),
                     {notANumber, notANumber, notANumber, notANumber},
                     {0, 0, 0, 0}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.curve.computeMinMaxValues();
        EXPECT_EQ(text(c.curve.mMinMaxValues), text(c.values));
        EXPECT_EQ(c.curve.mMinMaxIndices, c.indices);
        // Filled once: a second call keeps what is there, the copy forms hand it out.
        const double first = c.curve.mMinMaxValues[0];
        c.curve.mMinMaxValues[0] = 42;
        c.curve.computeMinMaxValues();
        std::vector<double> copy;
        std::vector<std::uint64_t> copyIndices;
        c.curve.computeMinMaxValues(copy, copyIndices);
        EXPECT_EQ(copy[0], 42);
        c.curve.mMinMaxValues[0] = first;
        // A range: the last value only.
        const std::uint64_t n = c.curve.getNumberOfValues();
        c.curve.computeMinMaxValues(copy, copyIndices, n - 1, n + 100);
        EXPECT_EQ(copy.size(), c.values.size());
    }

    // The getters of the complex and parameterized caches.
    const cCurvePlotVariable& cx = cases[2].curve;
    EXPECT_EQ(cx.getMinYValue(), -2);
    EXPECT_EQ(cx.getMaxYValue(), 4);
    EXPECT_EQ(cx.getImagMaxYValueIndex(), 1u);
    EXPECT_TRUE(std::isnan(cx.getMinXAxisValue()));
    EXPECT_EQ(cx.getMinXAxisValueIndex(), missing);
    const cCurvePlotVariable& p = cases[3].curve;
    EXPECT_EQ(p.getImagMinYValue(), 1);  // the x minimum
    EXPECT_EQ(p.getMaxXAxisValue(), 3);
    EXPECT_EQ(p.getMaxXAxisValueIndex(), 2u);

    // A complex cache with fewer than 4 entries has no y extremes; setMinMaxValue keeps
    // the indices.
    cCurvePlotVariable shortCache(nullptr, &complex, "c");
    shortCache.setMinMaxValue(1, 2);
    EXPECT_TRUE(std::isnan(shortCache.getMinYValue()));
    EXPECT_TRUE(std::isnan(shortCache.getMaxYValue()));
    EXPECT_EQ(shortCache.getRealMaxYValue(), 2);
    EXPECT_EQ(shortCache.getRealMinYValueIndex(), missing);
}

// A generated x axis (kind override 38): X Start + i X Step at the ends of the range; a
// falling step puts the minimum at the end; an empty range gives NaN at its first index.
TEST(CurveExtrema, GeneratedXAxis)
{
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    qv3::cCurvePlotProperties properties;
    properties.addProperty(codes::property_x_start, 10.0);
    properties.addProperty(codes::property_x_step, -0.5);
    cCurvePlotVariable axis(nullptr, &doubles, "x");
    axis.mLocalDbType = qv3::fileDbSupport::db_generated_sweep;
    axis.setSize(5);
    axis.mProperties = &properties;
    axis.computeMinMaxValues();
    EXPECT_EQ(axis.mMinMaxValues, (std::vector<double>{8, 10}));
    EXPECT_EQ(axis.mMinMaxIndices, (std::vector<std::uint64_t>{4, 0}));

    axis.mProperties = nullptr;
    std::vector<double> values;
    std::vector<std::uint64_t> indices;
    axis.computeMinMaxValues(values, indices, 0, 5);
    EXPECT_EQ(values, (std::vector<double>{0, 4}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{0, 4}));
    axis.computeMinMaxValues(values, indices, 3, 3);
    EXPECT_EQ(text(values), text({notANumber, notANumber}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{3, 3}));
}

// Caches of derived curves: complex views of dense and parameterized sources, a member of
// a struct curve, the identity view; a source that does not load, or is out of range,
// leaves the cache empty.
TEST(CurveExtrema, DerivedCurves)
{
    const cCurvePlotDataType complex = typeOf(codes::data_double_complex);
    const cCurvePlotDataType parameterizedComplex =
        typeOf(codes::data_parameterized_double_complex);
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    const cCurvePlotDataType parameterized = typeOf(codes::data_parameterized_double);
    cCurvePlotDataType member = typeOf(codes::data_double);
    cCurvePlotDataType structure("s", codes::data_struct_scalar_double, units::unit_volt);
    for (int m = 0; m < 3; ++m)
        structure.pushBackSubType(&member);

    cCurvePlotDataSection section("s", nullptr, 1);
    section.mVariables.push_back(
        curveOf(complex, std::vector<double>{3, 4, 0, -1, -6, 8}, 3));  // |.| 5, 1, 10
    section.mVariables.push_back(
        curveOf(parameterizedComplex, std::vector<double>{1, 2, 0.5, 0, 1, 3, 0}, 2));
    // Three structs of three members; member 1: 7, -2, 4.
    section.mVariables.push_back(
        curveOf(structure, std::vector<double>{0, 7, 0, 0, -2, 0, 0, 4, 0}, 3));
    struct Case
    {
        unsigned source;
        derived::complex_data_conversion_type kind;
        unsigned component;
        const cCurvePlotDataType* type;
        std::vector<double> values;
        std::vector<std::uint64_t> indices;
    };
    for (const Case& c :
         {Case{0, derived::conversion_magnitude, 0, &doubles, {1, 10}, {1, 2}},
          Case{0, derived::conversion_imaginary, 0, &doubles, {-1, 8}, {1, 2}},
          Case{1, derived::conversion_real, 0, &parameterized, {0.5, 1, 1, 2}, {0, 1, 0, 1}},
          Case{2, derived::conversion_struct_member, 1, &doubles, {-2, 7}, {1, 0}},
          Case{0, derived::conversion_identity, 0, &complex, {-6, 3, -1, 8}, {2, 0, 1, 2}},
          Case{9, derived::conversion_magnitude, 0, &doubles, {}, {}}}) {
        SCOPED_TRACE(::testing::Message() << c.source << " " << c.kind);
        cCurvePlotVariable view(nullptr, c.type, "view");
        view.defineDerivation(c.kind, c.source, c.component);
        section.mVariables.push_back(view);
        cCurvePlotVariable& added = section.mVariables.back();
        added.computeMinMaxValues(section);
        EXPECT_EQ(added.mMinMaxValues, c.values);
        EXPECT_EQ(added.mMinMaxIndices, c.indices);
        // The own forms leave a derived curve alone.
        added.mMinMaxValues.clear();
        added.computeMinMaxValues();
        EXPECT_TRUE(added.mMinMaxValues.empty());
        section.mVariables.pop_back();
    }

    // The range form through the section: the last two magnitudes.
    cCurvePlotVariable magnitude(nullptr, &doubles, "m");
    magnitude.defineDerivation(derived::conversion_magnitude, 0, 0);
    std::vector<double> values;
    std::vector<std::uint64_t> indices;
    magnitude.computeMinMaxValues(section, values, indices, 1, 3);
    EXPECT_EQ(values, (std::vector<double>{1, 10}));
    magnitude.computeMinMaxValues(section, values, indices, 3, 3);  // empty: untouched
    EXPECT_EQ(values, (std::vector<double>{1, 10}));

    // A source whose data file is gone does not load: the cache stays empty.
    qv3::cFileDbSupport gone("/nonexistent/qv_test_gone.raw",
                             qv3::fileDbSupport::db_nutmeg_binary_double);
    cCurvePlotDataSection other("o", &gone, 2);
    other.mVariables.emplace_back(&gone, &complex, "c");
    other.mVariables[0].setDbSize(3);
    other.mVariables[0].addDbEntry(0, 16);
    other.mVariables.emplace_back(&gone, &doubles, "m");
    other.mVariables[1].defineDerivation(derived::conversion_magnitude, 0, 0);
    other.mVariables[1].computeMinMaxValues(other);
    EXPECT_TRUE(other.mVariables[1].mMinMaxValues.empty());
}

// Sweep variables of 3, 4 and 5 values with x the middle one and fixed value indices 2
// (first) and 1 (last) put the cut at 41 with stride 5 and 4 values; a curve of 50 values
// holds 2 of them. Fixed indices out of range and lists of the wrong length fail.
TEST(CurveExtrema, CutCoordinates)
{
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    struct Case
    {
        std::vector<std::uint64_t> sweeps;
        std::vector<unsigned> selection, indices;
        std::uint64_t values;
        bool result;
        std::uint64_t start, stride, count;
    };
    const std::uint64_t all = ~std::uint64_t{0};
    for (const Case& c : {
             Case{{3, 4, 5}, {0, 2, 1}, {2, 0, 1}, 60, true, 41, 5, 4},
             Case{{3, 4, 5}, {0, 2, 1}, {2, 0, 1}, 50, true, 41, 5, 2},
             Case{{3, 4, 5}, {0, 2, 1}, {2, 0, 1}, 41, true, 41, 5, 0},
             Case{{3, 4, 5}, {0, 2, 1}, {2, 0, 1}, 0, true, 41, 5, 0},
             Case{{3, 4, 5}, {1, 0, 2}, {2, 3, 0}, 60, true, 55, 1, 5},
             Case{{3, 4, 5}, {2, 1, 0}, {0, 3, 4}, 60, true, 19, 20, 3},
             Case{{3, 4, 5}, {0, 2, 1}, {3, 0, 1}, 60, false, 0, 0, 0},
             Case{{3, 4, 5}, {0, 2, 1}, {2, 0, 5}, 60, false, 0, 0, 0},
             Case{{3, 4, 5}, {0, 1}, {2, 0}, 60, false, 0, 0, 0},
             Case{{3, 4, 5}, {0, 2, 7}, {2, 0, 1}, 60, false, 0, 0, 0},
             Case{{}, {}, {}, 60, false, 0, 0, 0},
             // Hostile sizes: 2^40 * 2^24 wraps to 0 in 64 bits; the cut lies past every
             // value instead of at value 7.
             Case{{10, std::uint64_t{1} << 25, std::uint64_t{1} << 40},
                  {1, 2, 0},
                  {0, 1u << 24, 7},
                  50,
                  true,
                  all,
                  all,
                  0},
         }) {
        SCOPED_TRACE(::testing::Message() << c.values << " " << c.selection.size());
        cCurvePlotDataSection section = sweepSection(c.sweeps);
        cCurvePlotVariable curve(nullptr, &doubles, "v");
        curve.nbOfValues = c.values;
        std::uint64_t start = 9;
        std::uint64_t stride = 9;
        std::uint64_t count = 9;
        EXPECT_EQ(curve.computeSweepMatrixCoordinates(section, start, stride, count, c.selection,
                                                      c.indices),
                  c.result);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(stride, c.stride);
        EXPECT_EQ(count, c.count);
    }
}

// Extremes of rows of a cut: real and imaginary parts of the sweep-matrix codes, rows
// limited to the cut and to the stored values, the defaults 0 and 1 for other codes; the
// complex-view form; derived curves are left alone.
TEST(CurveExtrema, CutExtrema)
{
    const cCurvePlotDataType matrix = typeOf(codes::data_double_sweep_matrix);
    const cCurvePlotDataType complexMatrix = typeOf(codes::data_double_complex_sweep_matrix);
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    std::vector<double> fifty(50);
    for (int i = 0; i < 50; ++i)
        fifty[i] = (i * 37) % 50;  // value 41: 17, 46: 2
    cCurvePlotVariable curve = curveOf(matrix, fifty, 50);
    cCurvePlotDataSection section("s", nullptr, 1);

    std::vector<double> values;
    std::vector<std::uint64_t> indices;
    curve.computeMinMaxValuesSweepMatrix(section, 41, 5, 2, values, indices);
    EXPECT_EQ(values, (std::vector<double>{2, 17}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{1, 0}));
    // A caller's count beyond the values, rows beyond the count: only 41 and 46 exist.
    curve.computeMinMaxValuesSweepMatrix(41, 5, 4, values, indices, 0, 100);
    EXPECT_EQ(values, (std::vector<double>{2, 17}));
    curve.computeMinMaxValuesSweepMatrix(60, 5, 4, values, indices, 0, 4);
    EXPECT_EQ(text(values), text({notANumber, notANumber}));
    // Longer vectors keep their further entries.
    values = {0, 0, 9};
    indices = {0, 0, 9};
    curve.computeMinMaxValuesSweepMatrix(0, 10, 5, values, indices, 1, 3);
    EXPECT_EQ(values, (std::vector<double>{20, 40, 9}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{1, 2, 9}));

    cCurvePlotVariable dense = curveOf(doubles, fifty, 50);
    values.clear();
    dense.computeMinMaxValuesSweepMatrix(0, 1, 50, values, indices, 0, 50);
    EXPECT_EQ(values, (std::vector<double>{0, 1}));

    // (i, -i) for i = 0 to 5; the cut 1, 3, 5.
    std::vector<double> parts;
    for (int i = 0; i < 6; ++i) {
        parts.push_back(i);
        parts.push_back(-i);
    }
    cCurvePlotVariable complex = curveOf(complexMatrix, parts, 6);
    values.clear();
    complex.computeMinMaxValuesSweepMatrix(section, 1, 2, 3, values, indices);
    EXPECT_EQ(values, (std::vector<double>{1, 5, -5, -1}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{0, 2, 2, 0}));
    complex.computeMinMaxValuesSweepMatrix(section, 1, 2, 3, values, indices,
                                           derived::conversion_magnitude);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_DOUBLE_EQ(values[0], std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(values[1], 5 * std::sqrt(2.0));
    // Rows past the stored values are not read: the cut 3, 5, 7, ... holds two rows.
    complex.computeMinMaxValuesSweepMatrix(3, 2, 10, values, indices, 0, 10,
                                           derived::conversion_real);
    EXPECT_EQ(values, (std::vector<double>{3, 5}));
    // The real form of a view ignores curves that are not complex, and derived ones.
    values = {7};
    curve.computeMinMaxValuesSweepMatrix(0, 1, 50, values, indices, 0, 50,
                                         derived::conversion_real);
    EXPECT_EQ(values, (std::vector<double>{7}));
    cCurvePlotVariable view = complex;
    view.defineDerivation(derived::conversion_real, 0, 0);
    view.computeMinMaxValuesSweepMatrix(section, 1, 2, 3, values, indices);
    view.computeMinMaxValuesSweepMatrix(section, 1, 2, 3, values, indices,
                                        derived::conversion_real);
    EXPECT_EQ(values, (std::vector<double>{7}));
}

// The data vectors of a cut: y at the cut's first value, the cut's stride times the
// member stride of a struct view, the cut's count; a cut that cannot be located gives
// nothing; an empty selection is the whole curve.
TEST(CurveExtrema, CutDataVectors)
{
    const cCurvePlotDataType matrix = typeOf(codes::data_double_sweep_matrix);
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    cCurvePlotDataType member = typeOf(codes::data_double);
    cCurvePlotDataType structure("s", codes::data_struct_vector_double, units::unit_volt);
    structure.pushBackSubType(&member);
    structure.pushBackSubType(&member);

    cCurvePlotDataSection section = sweepSection({});
    for (std::uint64_t n : {3, 4, 5}) {
        section.mSweepVariables.emplace_back(nullptr, &doubles, "p", 0);
        setValues(section.mSweepVariables.back(), std::vector<double>(n, 1.0));
    }
    section.mVariables.push_back(curveOf(matrix, std::vector<double>(60, 2.0), 50));
    section.mVariables.push_back(curveOf(structure, std::vector<double>(120, 3.0), 60));
    cCurvePlotVariable memberView(nullptr, &doubles, "m");
    memberView.defineDerivation(derived::conversion_struct_member, 1, 1);
    section.mVariables.push_back(memberView);

    struct Answer
    {
        const double* xD = nullptr;
        const float* xF = nullptr;
        const double* yD = nullptr;
        const float* yF = nullptr;
        const double_complex* yCD = nullptr;
        const qv3::float_complex* yCF = nullptr;
        std::uint64_t stride = 0;
        std::uint64_t count = 0;
        derived::value_monotony_type monotony = derived::monotony_undetermined;
    };
    auto ask = [&](unsigned curve, const std::vector<unsigned>& selection,
                   const std::vector<unsigned>& indices) {
        Answer a;
        section.mVariables[curve].computeDataVectors(section, selection, indices, a.xD, a.xF, a.yD,
                                                     a.yF, a.yCD, a.yCF, a.stride, a.count,
                                                     a.monotony);
        return a;
    };
    const double* matrixValues = section.mVariables[0].doubleValues();
    Answer a = ask(0, {0, 2, 1}, {2, 0, 1});
    EXPECT_EQ(a.yD, matrixValues + 41);
    EXPECT_EQ(a.stride, 5u);
    EXPECT_EQ(a.count, 2u);
    EXPECT_EQ(a.xD, section.mSweepVariables[1].doubleValues());

    // Member 1 of 60 structs of 2: cut value 41 is double 83, consecutive values 10 apart.
    a = ask(2, {0, 2, 1}, {2, 0, 1});
    EXPECT_EQ(a.yD, section.mVariables[1].doubleValues() + 83);
    EXPECT_EQ(a.stride, 10u);
    EXPECT_EQ(a.count, 4u);

    a = ask(0, {0, 2, 1}, {3, 0, 1});
    EXPECT_EQ(a.yD, nullptr);
    EXPECT_EQ(a.xD, nullptr);
    EXPECT_EQ(a.stride, 1u);
    EXPECT_EQ(a.count, 0u);

    a = ask(0, {}, {});
    EXPECT_EQ(a.yD, matrixValues);
    EXPECT_EQ(a.stride, 1u);
    EXPECT_EQ(a.count, 3u);  // limited by the 3 x values of sweep variable 0
}

// x extremes and monotony of the x axis a curve uses: its own for parameterized curves,
// else those of the sweep variable asked for (NaN and 0 beyond them).
TEST(CurveExtrema, XAxisOfACurveInItsSection)
{
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    const cCurvePlotDataType parameterized = typeOf(codes::data_parameterized_double);
    cCurvePlotDataSection section = sweepSection({});
    section.mSweepVariables.emplace_back(nullptr, &doubles, "x", 0);
    section.mSweepVariables[0].setMinMaxValue(-1, 9);
    section.mSweepVariables[0].mMonotony = derived::monotony_strictly_increasing;
    cCurvePlotVariable dense(nullptr, &doubles, "d");
    cCurvePlotVariable own = curveOf(parameterized, std::vector<double>{3, 1, 0, 0}, 2);
    own.computeMinMaxValues();
    own.computeMonotonyType();

    EXPECT_EQ(dense.getMinXAxisValue(section, 0), -1);
    EXPECT_EQ(dense.getMaxXAxisValue(section, 0), 9);
    EXPECT_TRUE(std::isnan(dense.getMinXAxisValue(section, 1)));
    EXPECT_FALSE(dense.checkIsNotMonotone(section, 0));
    EXPECT_TRUE(dense.checkIsNotMonotone(section, 1));
    EXPECT_EQ(own.getMinXAxisValue(section, 0), 1);
    EXPECT_EQ(own.getMaxXAxisValue(section, 5), 3);
    EXPECT_FALSE(own.checkIsNotMonotone(section, 0));  // strictly decreasing
}

// The cache on standard output, 14 lines; missing entries as NaN and all-ones indices.
TEST(CurveExtrema, PrintedCache)
{
    const cCurvePlotDataType doubles = typeOf(codes::data_double);
    cCurvePlotVariable curve = curveOf(doubles, std::vector<double>{4, 2}, 2);
    curve.computeMinMaxValues();
    ::testing::internal::CaptureStdout();
    curve.pMM();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 14);
    EXPECT_NE(out.find("miny == 2\nmaxy == 4\nreal miny == 2\n"), std::string::npos);
    EXPECT_NE(out.find("real maxy index == 0\nimag miny index == " + std::to_string(missing)),
              std::string::npos);
    EXPECT_NE(out.find("minx == nan\n"), std::string::npos);
}

}  // namespace curve_plot_variable_extrema_test
