// Value buffer of a curve: extrema over ranges, cuts and complex views; integrals.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace curve_plot_data_extrema_test
{

using qv3::cCurvePlotData;
using qv3::double_complex;
using qv3::float_complex;

namespace
{

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

template <typename T>
cCurvePlotData denseBuffer(const std::vector<T>& values)
{
    cCurvePlotData data;
    data.elementSize = sizeof(T);
    data.setSize(values.size());
    if (!values.empty())
        std::memcpy(data.getBuffer(), values.data(), values.size() * sizeof(T));
    return data;
}

// Compact x/y buffer: x block then y block.
template <typename X, typename Y>
cCurvePlotData pairBuffer(const std::vector<X>& x, const std::vector<Y>& y)
{
    cCurvePlotData data;
    data.elementSize = sizeof(X) + sizeof(Y);
    data.setSize(x.size());
    std::memcpy(data.getBuffer(), x.data(), x.size() * sizeof(X));
    std::memcpy(data.getBuffer() + x.size() * sizeof(X), y.data(), y.size() * sizeof(Y));
    return data;
}

struct Extremes
{
    double min;
    double max;
    std::uint64_t minIndex;
    std::uint64_t maxIndex;
};

void expectSame(double actual, double expected, const char* what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    else
        EXPECT_EQ(actual, expected) << what;
}

void expectExtremes(const Extremes& actual, const Extremes& expected)
{
    expectSame(actual.min, expected.min, "min");
    expectSame(actual.max, expected.max, "max");
    EXPECT_EQ(actual.minIndex, expected.minIndex);
    EXPECT_EQ(actual.maxIndex, expected.maxIndex);
}

// The rule written out plainly: zero and normal numbers count, the first valid value
// starts, strictly smaller or larger values replace.
template <typename T>
Extremes referenceExtremes(const T* values, std::uint64_t start, std::uint64_t end,
                           std::uint64_t stride = 1)
{
    Extremes e{notANumber, notANumber, start, start};
    bool found = false;
    for (std::uint64_t i = start; i < end; ++i) {
        const double v = values[i * stride];
        const double a = std::fabs(v);
        const bool valid =
            a == 0 || (a >= std::numeric_limits<T>::min() && a <= std::numeric_limits<T>::max());
        if (!valid)
            continue;
        if (!found || v < e.min) {
            e.min = v;
            e.minIndex = i;
        }
        if (!found || v > e.max) {
            e.max = v;
            e.maxIndex = i;
        }
        found = true;
    }
    return e;
}

Extremes doubleExtremes(const cCurvePlotData& data, std::uint64_t start, std::uint64_t end)
{
    Extremes e{};
    data.computeMinMaxValuesForDoubleValues(e.min, e.max, e.minIndex, e.maxIndex, start, end);
    return e;
}

Extremes floatExtremes(const cCurvePlotData& data, std::uint64_t start, std::uint64_t end)
{
    Extremes e{};
    data.computeMinMaxValuesForFloatValues(e.min, e.max, e.minIndex, e.maxIndex, start, end);
    return e;
}

// Values that exercise every rule: NaN, infinities, subnormal numbers, signed zeros
// and repeated extremes.
template <typename T>
std::vector<T> awkwardValues(std::size_t n, unsigned seed, int rarity = 20)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(0, rarity - 1);
    std::uniform_int_distribution<int> small(-50, 50);
    std::vector<T> values(n);
    for (T& v : values) {
        switch (kind(random)) {
        case 0:
            v = std::numeric_limits<T>::quiet_NaN();
            break;
        case 1:
            v = std::numeric_limits<T>::infinity();
            break;
        case 2:
            v = -std::numeric_limits<T>::infinity();
            break;
        case 3:
            v = std::numeric_limits<T>::denorm_min() * 3;
            break;
        case 4:
            v = -std::numeric_limits<T>::denorm_min();
            break;
        case 5:
            v = T(-0.0);
            break;
        case 6:
            v = T(0.0);
            break;
        default:
            v = static_cast<T>(small(random)) / 4;
            break;
        }
    }
    return values;
}

}  // namespace

// The first of equal extremes keeps its index; NaN is skipped.
TEST(CurvePlotDataExtrema, DenseDoubles)
{
    struct Case
    {
        std::vector<double> values;
        std::uint64_t start;
        std::uint64_t end;
        Extremes expected;
    };
    const std::vector<Case> cases = {
        {{3, notANumber, 1, 7, 1, 7}, 0, 6, {1, 7, 2, 3}},
        {{3, notANumber, 1, 7, 1, 7}, 3, 6, {1, 7, 4, 3}},
        {{3, notANumber, notANumber, notANumber}, 1, 4, {notANumber, notANumber, 1, 1}},
        {{3, 4}, 1, 1, {notANumber, notANumber, 1, 1}},
        {{inf, -inf, 2e-310, -5, 0}, 0, 5, {-5, 0, 3, 4}},
        {{0.0, -0.0, 0.0}, 0, 3, {0.0, 0.0, 0, 0}},
        {{5, 4, 3, 2, 1}, 0, 5, {1, 5, 4, 0}},
        {{1, 2}, 0, 99, {1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        expectExtremes(doubleExtremes(denseBuffer(c.values), c.start, c.end), c.expected);
    }
    // An empty buffer gives index 0 whatever the range.
    expectExtremes(doubleExtremes(cCurvePlotData(), 3, 5), {notANumber, notANumber, 0, 0});
}

// Subnormal and infinite floats are skipped by the dense search, counted by a cut.
TEST(CurvePlotDataExtrema, FloatValidityDiffersBetweenDenseAndCut)
{
    const float subnormal = std::numeric_limits<float>::denorm_min();
    const float finf = std::numeric_limits<float>::infinity();
    const cCurvePlotData data = denseBuffer<float>({2.f, subnormal, -finf, 3.f, finf});
    expectExtremes(floatExtremes(data, 0, 5), {2, 3, 0, 3});
    Extremes cut{};
    data.computeMinMaxValuesForFloatMatrix(cut.min, cut.max, cut.minIndex, cut.maxIndex, 0, 1, 5, 0,
                                           5);
    expectExtremes(cut, {-inf, inf, 2, 4});
}

// The vector search gives exactly the plain rule, across lanes and blocks.
TEST(CurvePlotDataExtrema, MatchesPlainRuleAcrossBlocks)
{
    const std::size_t sizes[] = {0, 1, 3, 4, 5, 7, 8, 9, 17, 2047, 2048, 2049, 4099, 10000, 30000};
    unsigned seed = 1;
    for (std::size_t n : sizes) {
        // Frequent awkward values in the small cases, rare ones (most blocks without
        // any) in the large ones.
        const int rarity = n > 10000 ? 40000 : 20;
        const std::vector<double> doubles = awkwardValues<double>(n, seed++, rarity);
        const std::vector<float> floats = awkwardValues<float>(n, seed++, rarity);
        const cCurvePlotData dense = denseBuffer(doubles);
        const cCurvePlotData denseFloat = denseBuffer(floats);
        const std::uint64_t ranges[][2] = {{0, n}, {n / 3, n}, {n / 5, n / 2}};
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << n << " [" << range[0] << "," << range[1] << ")");
            expectExtremes(doubleExtremes(dense, range[0], range[1]),
                           referenceExtremes(doubles.data(), range[0], range[1]));
            expectExtremes(floatExtremes(denseFloat, range[0], range[1]),
                           referenceExtremes(floats.data(), range[0], range[1]));
        }
        // Complex values: real and imaginary parts searched apart.
        if (n % 2 == 0 && n > 0) {
            const cCurvePlotData complex = denseBuffer(doubles);
            Extremes re{}, im{};
            complex.computeMinMaxValuesForDoubleComplexValues(re.min, re.max, im.min, im.max,
                                                              re.minIndex, re.maxIndex, im.minIndex,
                                                              im.maxIndex, 0, n / 2);
            SCOPED_TRACE(testing::Message() << "complex " << n);
            expectExtremes(re, referenceExtremes(doubles.data(), 0, n / 2, 2));
            expectExtremes(im, referenceExtremes(doubles.data() + 1, 0, n / 2, 2));
        }
    }
}

// Long runs take the first index of an extreme even when a later block repeats it.
TEST(CurvePlotDataExtrema, FirstIndexAcrossBlocks)
{
    std::vector<double> values(10000, 1.0);
    values[3000] = -2.0;
    values[9000] = -2.0;
    values[5000] = 8.0;
    values[5001] = 8.0;
    values[9999] = 8.0;
    expectExtremes(doubleExtremes(denseBuffer(values), 0, values.size()), {-2, 8, 3000, 5000});
    std::vector<double> falling(5000);
    for (std::size_t i = 0; i < falling.size(); ++i)
        falling[i] = -static_cast<double>(i);
    expectExtremes(doubleExtremes(denseBuffer(falling), 0, falling.size()), {-4999, 0, 4999, 0});
}

// Values that are not valid never become an extreme, also where they would be the
// smallest or largest of a block.
TEST(CurvePlotDataExtrema, InvalidValuesNeverWin)
{
    const double subnormal = std::numeric_limits<double>::denorm_min();
    std::vector<double> values(5000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 1.0 + static_cast<double>(i % 97);
    values[10] = notANumber;
    values[2500] = subnormal;  // below every other value of its block
    values[4000] = inf;        // above every other value of its block
    values[4001] = -inf;
    expectExtremes(doubleExtremes(denseBuffer(values), 0, values.size()), {1, 97, 0, 96});
    values[3000] = 0.5;
    values[3001] = -subnormal;
    expectExtremes(doubleExtremes(denseBuffer(values), 0, values.size()), {0.5, 97, 3000, 96});
    std::vector<double> onlyInvalid(3000, inf);
    onlyInvalid[5] = notANumber;
    onlyInvalid[2900] = subnormal;
    expectExtremes(doubleExtremes(denseBuffer(onlyInvalid), 0, onlyInvalid.size()),
                   {notANumber, notANumber, 0, 0});
}

// Complex values: each part is skipped alone when it is not valid.
TEST(CurvePlotDataExtrema, DenseComplexParts)
{
    const cCurvePlotData data =
        denseBuffer<float_complex>({{NAN, 5}, {1, NAN}, {4, -1}, {-2, 5}, {INFINITY, 9}});
    Extremes re{}, im{};
    data.computeMinMaxValuesForFloatComplexValues(re.min, re.max, im.min, im.max, re.minIndex,
                                                  re.maxIndex, im.minIndex, im.maxIndex, 0, 5);
    expectExtremes(re, {-2, 4, 3, 2});
    expectExtremes(im, {-1, 9, 2, 4});
    data.computeMinMaxValuesForFloatComplexValues(re.min, re.max, im.min, im.max, re.minIndex,
                                                  re.maxIndex, im.minIndex, im.maxIndex, 1, 2);
    expectExtremes(re, {1, 1, 1, 1});
    expectExtremes(im, {notANumber, notANumber, 1, 1});
}

// x and y extrema of a parameterized curve both cover start to end - 1.
TEST(CurvePlotDataExtrema, ParameterizedRange)
{
    const std::vector<double> x = {-50, 1, 5, 3, 4, 100, -7, 8, 9, 10};
    const std::vector<double> y = {-9, 9, 2, 6, 2, -99, 99, 0, 0, 0};
    const cCurvePlotData data = pairBuffer(x, y);
    Extremes xe{}, ye{};
    data.computeMinMaxValuesForParametrizedDoubleValues(
        xe.min, xe.max, ye.min, ye.max, xe.minIndex, xe.maxIndex, ye.minIndex, ye.maxIndex, 2, 5);
    expectExtremes(xe, {3, 5, 3, 2});
    expectExtremes(ye, {2, 6, 2, 3});

    const std::vector<float> xf = {1, 2, 3};
    const std::vector<float> yf = {NAN, 7, -1};
    const cCurvePlotData floats = pairBuffer(xf, yf);
    floats.computeMinMaxValuesForParametrizedFloatValues(
        xe.min, xe.max, ye.min, ye.max, xe.minIndex, xe.maxIndex, ye.minIndex, ye.maxIndex, 0, 3);
    expectExtremes(xe, {1, 3, 0, 2});
    expectExtremes(ye, {-1, 7, 2, 1});
}

// Integer y values need no validity test; an empty range finds nothing.
TEST(CurvePlotDataExtrema, ParameterizedIntegers)
{
    const std::vector<double> x = {0, 1, 2, 3};
    Extremes xe{}, ye{};
    const cCurvePlotData bytes = pairBuffer<double, std::uint8_t>(x, {200, 3, 255, 3});
    bytes.computeMinMaxValuesForDoubleParametrizedUInt8(
        xe.min, xe.max, ye.min, ye.max, xe.minIndex, xe.maxIndex, ye.minIndex, ye.maxIndex, 0, 4);
    expectExtremes(ye, {3, 255, 1, 2});
    const cCurvePlotData words = pairBuffer<double, std::uint32_t>(x, {7, 4000000000u, 0, 0});
    words.computeMinMaxValuesForDoubleParametrizedUInt32(
        xe.min, xe.max, ye.min, ye.max, xe.minIndex, xe.maxIndex, ye.minIndex, ye.maxIndex, 1, 4);
    expectExtremes(ye, {0, 4000000000.0, 2, 1});
    const cCurvePlotData signedWords =
        pairBuffer<double, std::int32_t>(x, {-5, 5, -2147483647 - 1, 2147483647});
    signedWords.computeMinMaxValuesForDoubleParametrizedInt32(
        xe.min, xe.max, ye.min, ye.max, xe.minIndex, xe.maxIndex, ye.minIndex, ye.maxIndex, 0, 4);
    expectExtremes(ye, {-2147483648.0, 2147483647.0, 2, 3});
    signedWords.computeMinMaxValuesForDoubleParametrizedInt32(
        xe.min, xe.max, ye.min, ye.max, xe.minIndex, xe.maxIndex, ye.minIndex, ye.maxIndex, 2, 2);
    expectExtremes(xe, {notANumber, notANumber, 2, 2});
    expectExtremes(ye, {notANumber, notANumber, 2, 2});
}

// Complex parameterized curves: x, real and imaginary extrema over the same range.
TEST(CurvePlotDataExtrema, ParameterizedComplex)
{
    const std::vector<double> x = {4, 2, 9, -1};
    const std::vector<double_complex> y = {{1, -1}, {NAN, 3}, {-4, 3}, {0, 0}};
    const cCurvePlotData data = pairBuffer(x, y);
    double v[6];
    std::uint64_t i[6];
    data.computeMinMaxValuesForParametrizedDoubleComplexValues(
        v[0], v[1], v[2], v[3], v[4], v[5], i[0], i[1], i[2], i[3], i[4], i[5], 0, 3);
    const double values[6] = {2, 9, -4, 1, -1, 3};
    const std::uint64_t indices[6] = {1, 2, 2, 0, 0, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v[k], values[k]) << k;
        EXPECT_EQ(i[k], indices[k]) << k;
    }
    const std::vector<float> xf = {1, 2};
    const std::vector<float_complex> yf = {{2, 2}, {-2, 1}};
    const cCurvePlotData floats = pairBuffer(xf, yf);
    floats.computeMinMaxValuesForParametrizedFloatComplexValues(
        v[0], v[1], v[2], v[3], v[4], v[5], i[0], i[1], i[2], i[3], i[4], i[5], 0, 2);
    const double floatValues[6] = {1, 2, -2, 2, 1, 2};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(v[k], floatValues[k]) << k;
}

// A cut reads offset + stride * k; indices are the sample numbers k.
TEST(CurvePlotDataExtrema, MatrixCuts)
{
    // Two interleaved cuts of 8 samples: cut 1 at offset 1, stride 2.
    const std::vector<double> matrix = {0, notANumber, 0, notANumber, 0, 6,  0, 2,
                                        0, -3,         0, 6,          0, -3, 0, notANumber};
    const cCurvePlotData data = denseBuffer(matrix);
    struct Case
    {
        std::uint64_t first;
        std::uint64_t last;
        Extremes expected;
    };
    const Case cases[] = {
        {0, 8, {-3, 6, 4, 2}},
        {3, 7, {-3, 6, 4, 5}},
        {0, 2, {notANumber, notANumber, 0, 0}},
        {4, 4, {notANumber, notANumber, 0, 0}},
    };
    for (const Case& c : cases) {
        Extremes e{};
        data.computeMinMaxValuesForDoubleMatrix(e.min, e.max, e.minIndex, e.maxIndex, 1, 2, 99,
                                                c.first, c.last);
        SCOPED_TRACE(c.first);
        expectExtremes(e, c.expected);
    }
    Extremes none{};
    cCurvePlotData::computeMinMaxValuesForDoubleMatrixImpl<double>(
        nullptr, none.min, none.max, none.minIndex, none.maxIndex, 0, 1, 0, 0, 5);
    expectExtremes(none, {notANumber, notANumber, 0, 0});
}

// A complex cut: parts searched apart; a NaN imaginary part in the first sample does
// not hide the imaginary extremes of the others.
TEST(CurvePlotDataExtrema, ComplexMatrixCuts)
{
    const std::vector<double_complex> matrix = {{9, 9}, {1, NAN}, {9, 9}, {NAN, -4},
                                                {9, 9}, {3, 2},   {9, 9}, {-1, 7}};
    const cCurvePlotData data = denseBuffer(matrix);
    Extremes re{}, im{};
    data.computeMinMaxValuesForDoubleComplexMatrix(re.min, re.max, im.min, im.max, re.minIndex,
                                                   re.maxIndex, im.minIndex, im.maxIndex, 1, 2, 4,
                                                   0, 4);
    expectExtremes(re, {-1, 3, 3, 2});
    expectExtremes(im, {-4, 7, 1, 3});

    const std::vector<float_complex> floats = {{NAN, NAN}, {2, 1}};
    const cCurvePlotData floatData = denseBuffer(floats);
    floatData.computeMinMaxValuesForFloatComplexMatrix(re.min, re.max, im.min, im.max, re.minIndex,
                                                       re.maxIndex, im.minIndex, im.maxIndex, 0, 1,
                                                       2, 0, 1);
    expectExtremes(re, {notANumber, notANumber, 0, 0});
    expectExtremes(im, {notANumber, notANumber, 0, 0});
}

// Extrema of a cut seen through a complex view; samples with a NaN part are missing.
TEST(CurvePlotDataExtrema, SweepMatrixThroughView)
{
    // Cut of complex samples with a stride of 2 complex values (4 doubles).
    const std::vector<double> values = {3, 4, 0, 0, NAN, 1, 0, 0,   0, 1,
                                        0, 0, 6, 8, 0,   0, 1, NAN, 0, 0};
    const cCurvePlotData data;
    std::vector<double> extrema = {7, 7, 7};
    std::vector<std::uint64_t> indices = {7, 7, 7};
    data.computeMinMaxValuesSweepMatrix(values.data(), 4, extrema, indices, 0, 5,
                                        qv3::derivedCurveFunction::conversion_magnitude);
    EXPECT_EQ(extrema, (std::vector<double>{1, 10}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{2, 3}));
    data.computeMinMaxValuesSweepMatrix(values.data(), 4, extrema, indices, 1, 3,
                                        qv3::derivedCurveFunction::conversion_real);
    EXPECT_EQ(extrema, (std::vector<double>{0, 0}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{2, 2}));
    data.computeMinMaxValuesSweepMatrix(values.data(), 4, extrema, indices, 4, 5,
                                        qv3::derivedCurveFunction::conversion_real);
    EXPECT_TRUE(std::isnan(extrema[0]) && std::isnan(extrema[1]));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{0, 0}));

    const std::vector<float> floats = {0, -2, 0, 5};
    data.computeMinMaxValuesSweepMatrix(floats.data(), 2, extrema, indices, 0, 2,
                                        qv3::derivedCurveFunction::conversion_imaginary);
    EXPECT_EQ(extrema, (std::vector<double>{-2, 5}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{0, 1}));
}

// A range through a complex view; the vectors get 4 entries for parameterized curves.
TEST(CurvePlotDataExtrema, DerivedRangeThroughView)
{
    const std::vector<double_complex> values = {{3, 4},  {1e-320, 1},   {0, 2},
                                                {-6, 8}, {INFINITY, 0}, {0, 1}};
    const cCurvePlotData data;
    std::vector<double> extrema;
    std::vector<std::uint64_t> indices;
    data.computeDerivedMinMaxValuesImpl(values.data(), extrema, indices, 0, 6,
                                        qv3::derivedCurveFunction::conversion_magnitude, false);
    EXPECT_EQ(extrema, (std::vector<double>{1, 10}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{5, 3}));

    extrema = {5, 5, 5, 5, 5};
    indices = {5, 5, 5, 5, 5};
    data.computeDerivedMinMaxValuesImpl(values.data(), extrema, indices, 1, 3,
                                        qv3::derivedCurveFunction::conversion_real, true);
    EXPECT_EQ(extrema, (std::vector<double>{0, 0, 5, 5}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{2, 2, 5, 5}));

    extrema.clear();
    indices.clear();
    data.computeDerivedMinMaxValuesImpl(values.data(), extrema, indices, 4, 5,
                                        qv3::derivedCurveFunction::conversion_real, true);
    ASSERT_EQ(extrema.size(), 4u);
    EXPECT_TRUE(std::isnan(extrema[0]) && std::isnan(extrema[1]));
    EXPECT_EQ(extrema[2], 0.0);
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{4, 4, 0, 0}));

    const std::vector<float_complex> floats = {{1, 1}, {-1, 1}};
    data.computeDerivedMinMaxValuesImpl(floats.data(), extrema, indices, 0, 2,
                                        qv3::derivedCurveFunction::conversion_angle, false);
    EXPECT_EQ(extrema, (std::vector<double>{-45, 45}));
    EXPECT_EQ(indices, (std::vector<std::uint64_t>{1, 0}));
}

// Trapezoid integral and the area between curve and zero.
TEST(CurvePlotDataIntegrals, RealAndAbsoluteIntegrals)
{
    struct Case
    {
        std::vector<double> x;
        std::vector<double> y;
        double integral;
        double absIntegral;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2}, {0, 1, 0}, 1, 1},
        {{0, 2}, {1, -1}, 0, 1},
        {{0, 4}, {-3, 1}, -4, 4.5 + 0.5},
        {{5}, {3}, 0, 0},
        {{}, {}, 0, 0},
        {{0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1, 1}, 6, 6},
        {{0, 1, 2, 3, 4, 5, 6}, {-1, -1, -1, -1, -1, -1, 2}, -4.5, 5 + 1.0 / 6 + 2.0 / 3},
        {{2, 1, 0}, {1, 1, 1}, -2, 2},
        {{0, 1, 2}, {0, NAN, 0}, NAN, NAN},
        {{0, 1, 2, 3, 4, 5, 6}, {1, -1, 1, 1, 1, 1, 1}, 4, 5},
        {{0, 1, 2, 3, 4, 5}, {1, 1, NAN, 1, 1, 1}, NAN, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.size());
        const double integral =
            cCurvePlotData::computeRealIntegral(c.x.data(), c.y.data(), c.x.size());
        const double absIntegral =
            cCurvePlotData::computeRealAbsIntegral(c.x.data(), c.y.data(), c.x.size());
        if (std::isnan(c.integral)) {
            EXPECT_TRUE(std::isnan(integral));
            EXPECT_TRUE(std::isnan(absIntegral));
        } else {
            EXPECT_DOUBLE_EQ(integral, c.integral);
            EXPECT_DOUBLE_EQ(absIntegral, c.absIntegral);
        }
    }
}

// Single-precision inputs are widened before any arithmetic.
TEST(CurvePlotDataIntegrals, MixedPrecisionInstances)
{
    const std::vector<float> xf = {0.f, 0.5f, 1.f};
    const std::vector<double> xd = {0, 0.5, 1};
    const std::vector<float> yf = {16777216.f, 16777217.f, 2.f};
    const std::vector<double> yd = {16777216, 16777217, 2};
    const double expected = (16777216.0 + 16777217.0) / 2 * 0.5 + (16777217.0 + 2) / 2 * 0.5;
    EXPECT_EQ(cCurvePlotData::computeRealIntegral(xd.data(), yd.data(), 3), expected);
    EXPECT_EQ(cCurvePlotData::computeRealIntegral(xf.data(), yd.data(), 3), expected);
    // 16777217 is not a float: the float y rounds it to 16777216 before the sum.
    const double floatY = (16777216.0 + 16777216.0) / 2 * 0.5 + (16777216.0 + 2) / 2 * 0.5;
    EXPECT_EQ(cCurvePlotData::computeRealIntegral(xd.data(), yf.data(), 3), floatY);
    EXPECT_EQ(cCurvePlotData::computeRealIntegral(xf.data(), yf.data(), 3), floatY);
    EXPECT_EQ(cCurvePlotData::computeRealAbsIntegral(xf.data(), yf.data(), 3), floatY);
    EXPECT_EQ(cCurvePlotData::computeRealAbsIntegral(xd.data(), yf.data(), 3), floatY);
    EXPECT_EQ(cCurvePlotData::computeRealAbsIntegral(xf.data(), yd.data(), 3), expected);

    // Longer curves: every combination of widths against the double sum.
    std::vector<float> xs, ys;
    for (int i = 0; i < 11; ++i) {
        xs.push_back(0.25f * static_cast<float>(i * i));
        ys.push_back(static_cast<float>(i % 4) - 1.5f);
    }
    const std::vector<double> xsd(xs.begin(), xs.end());
    const std::vector<double> ysd(ys.begin(), ys.end());
    double sum = 0;
    double area = 0;
    for (std::size_t i = 0; i + 1 < xsd.size(); ++i) {
        const double dx = xsd[i + 1] - xsd[i];
        sum += (ysd[i] + ysd[i + 1]) / 2 * dx;
        area += ysd[i] * ysd[i + 1] >= 0 ? std::fabs((ysd[i] + ysd[i + 1]) / 2 * dx)
                                         : (ysd[i] * ysd[i] + ysd[i + 1] * ysd[i + 1]) * dx / 2 /
                                               std::fabs(ysd[i] - ysd[i + 1]);
    }
    EXPECT_DOUBLE_EQ(cCurvePlotData::computeRealIntegral(xs.data(), ys.data(), 11), sum);
    EXPECT_DOUBLE_EQ(cCurvePlotData::computeRealIntegral(xsd.data(), ys.data(), 11), sum);
    EXPECT_DOUBLE_EQ(cCurvePlotData::computeRealIntegral(xs.data(), ysd.data(), 11), sum);
    EXPECT_DOUBLE_EQ(cCurvePlotData::computeRealAbsIntegral(xs.data(), ys.data(), 11), area);
    EXPECT_DOUBLE_EQ(cCurvePlotData::computeRealAbsIntegral(xsd.data(), ysd.data(), 11), area);
}

}  // namespace curve_plot_data_extrema_test
