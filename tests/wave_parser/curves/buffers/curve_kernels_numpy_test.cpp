// The curve kernels against an independent oracle: trapezoid integrals, interpolation,
// level crossings and distances over random curves (fixed seeds, rising and falling x,
// missing samples) whose expected values NumPy computes (numeric_reference.py, written
// once per script version into the build folder).
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/numeric_reference.h"

namespace curve_kernels_numpy_test
{

using qv3::cCurvePlotData;
using namespace qv3::derivedCurveFunction;

namespace
{

constexpr double none = 1e300;
// Wide enough for every curve of the reference: the whole curve is searched.
constexpr double wholeCurve = 1e9;

// Tolerances, relative to the expected value (absolute below 1): the kernels sum and
// divide in another order than NumPy; float samples give float results.
constexpr double doubleTolerance = 1e-9;
constexpr double floatTolerance = 2e-6;

bool near(double actual, double expected, double tolerance)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

// The lines of the reference, split into words; read once per process.
const std::vector<std::vector<std::string>>& referenceCases()
{
    static const std::vector<std::vector<std::string>> cases =
        qvNumericReference::readTable("curve_kernels.txt");
    return cases;
}

// Reads the words of one case in order.
class cCaseReader
{
public:
    explicit cCaseReader(const std::vector<std::string>& caseWords) : words(caseWords) {}
    const std::string& word() { return words.at(next++); }
    double number() { return qvNumericReference::toDouble(word()); }
    std::uint64_t count() { return std::strtoull(word().c_str(), nullptr, 10); }
    std::vector<double> numbers(std::uint64_t n)
    {
        std::vector<double> values;
        for (std::uint64_t i = 0; i < n; ++i)
            values.push_back(number());
        return values;
    }

private:
    const std::vector<std::string>& words;
    std::size_t next = 0;
};

// The cases of one kernel with their curve: y type, x direction, x and y.
struct cCurveCase
{
    cCaseReader reader;
    bool floatY;
    bool falling;
    std::vector<double> x;
    std::vector<double> y;
    std::string name;
};

std::vector<cCurveCase> casesOf(const std::string& kernel)
{
    std::vector<cCurveCase> found;
    for (const auto& words : referenceCases()) {
        if (words.empty() || words[0] != kernel)
            continue;
        cCaseReader reader(words);
        reader.word();
        const bool typed = kernel == "integral" || kernel == "interp";
        const bool floatY = typed && reader.word() == "f";
        const bool falling = reader.word() == "down";
        const std::uint64_t n = reader.count();
        std::vector<double> x = reader.numbers(n);
        std::vector<double> y = reader.numbers(n);
        const std::string name = kernel + (floatY ? " float" : " double") +
                                 (falling ? " falling" : " rising") + " n " + std::to_string(n);
        found.push_back({reader, floatY, falling, std::move(x), std::move(y), name});
    }
    return found;
}

enum class layout
{
    dense,      // y in its own array
    pairs,      // the y block of a compact x/y buffer: all x, then all y
    matrixCut,  // every third element of a sweep matrix, from the second one on
};
const layout allLayouts[] = {layout::dense, layout::pairs, layout::matrixCut};
const char* layoutName(layout l)
{
    return l == layout::dense ? "dense" : l == layout::pairs ? "x/y" : "matrix cut";
}

// A curve laid out as a kernel reads it: x and y pointers, y offset and stride.
template <typename Y>
class cCurveView
{
public:
    cCurveView(const std::vector<double>& xValues, const std::vector<double>& yValues, layout l)
        : count(xValues.size())
    {
        std::vector<Y> ys(yValues.begin(), yValues.end());
        if (l == layout::pairs) {
            pairs.elementSize = sizeof(double) + sizeof(Y);
            pairs.setSize(count);
            std::memcpy(pairs.getBuffer(), xValues.data(), count * sizeof(double));
            std::memcpy(pairs.getBuffer() + count * sizeof(double), ys.data(), count * sizeof(Y));
            x = reinterpret_cast<const double*>(pairs.getBuffer());
            y = reinterpret_cast<const Y*>(pairs.getBuffer() + count * sizeof(double));
            return;
        }
        xs = xValues;
        x = xs.data();
        if (l == layout::dense) {
            storage = ys;
        } else {
            // The other elements of the matrix are values no kernel may pick up.
            storage.assign(3 * count + 1, static_cast<Y>(1e30));
            for (std::size_t i = 0; i < count; ++i)
                storage[1 + 3 * i] = ys[i];
            offset = 1;
            stride = 3;
        }
        y = storage.data();
    }

    const double* x = nullptr;
    const Y* y = nullptr;
    std::uint64_t offset = 0;
    std::uint64_t stride = 1;
    std::uint64_t count;

private:
    std::vector<double> xs;
    std::vector<Y> storage;
    cCurvePlotData pairs;
};

value_monotony_type monotonyOf(const cCurveCase& c)
{
    return c.falling ? monotony_strictly_decreasing : monotony_strictly_increasing;
}

template <typename Y>
void checkIntegral(cCurveCase& c, layout l)
{
    // The integrals read contiguous values only.
    if (l == layout::matrixCut)
        return;
    const double trapz = c.reader.number();
    const double area = c.reader.number();
    const cCurveView<Y> view(c.x, c.y, l);
    const double tolerance = sizeof(Y) == sizeof(float) ? floatTolerance : doubleTolerance;
    EXPECT_TRUE(
        near(cCurvePlotData::computeRealIntegral(view.x, view.y, view.count), trapz, tolerance))
        << c.name << " " << layoutName(l);
    EXPECT_TRUE(
        near(cCurvePlotData::computeRealAbsIntegral(view.x, view.y, view.count), area, tolerance))
        << c.name << " " << layoutName(l);
}

template <typename Y>
void checkInterpolation(cCurveCase& c, layout l)
{
    const std::uint64_t queries = c.reader.count();
    const std::vector<double> at = c.reader.numbers(queries);
    const std::vector<double> expected = c.reader.numbers(queries);
    const cCurveView<Y> view(c.x, c.y, l);
    const double tolerance = sizeof(Y) == sizeof(float) ? floatTolerance : doubleTolerance;
    const cCurvePlotData data;
    for (std::uint64_t q = 0; q < queries; ++q) {
        // Any start hint gives the same value.
        std::uint64_t start = (q * 7919) % view.count;
        Y result = Y(-777);
        const bool ok = data.computeInterpolatedValue(
            at[q], view.x, view.y, start, result, conversion_real, false, 0.0, view.offset,
            view.stride, view.count, monotonyOf(c), false);
        const std::string where = c.name + " " + layoutName(l) + " at " + std::to_string(at[q]);
        if (std::isnan(expected[q]))
            EXPECT_TRUE(!ok || std::isnan(result)) << where << " gave " << result;
        else
            EXPECT_TRUE(ok && near(result, expected[q], tolerance))
                << where << " gave " << result << ", NumPy " << expected[q];
    }
}

void checkCrossing(cCurveCase& c, layout l)
{
    const double level = c.reader.number();
    const std::uint64_t references = c.reader.count();
    const cCurveView<double> view(c.x, c.y, l);
    const cCurvePlotData data;
    for (std::uint64_t r = 0; r < references; ++r) {
        const double reference = c.reader.number();
        const double expectedDistance = c.reader.number();
        const double expectedCrossing = c.reader.number();
        std::uint64_t index = (r * 7919) % view.count;
        double distance = -777;
        double crossing = -777;
        EXPECT_TRUE(data.findClosestXValueForGivenY(
            view.x, view.y, reference, level, index, distance, crossing, conversion_real,
            wholeCurve, false, false, 0.0, view.offset, view.stride, view.count, monotonyOf(c)));
        const std::string where = c.name + " " + layoutName(l) + " level " + std::to_string(level) +
                                  " reference " + std::to_string(reference);
        if (expectedDistance == none) {
            EXPECT_EQ(distance, none) << where << " crossing at " << crossing;
            continue;
        }
        EXPECT_TRUE(near(distance, expectedDistance, doubleTolerance))
            << where << " distance " << distance << ", NumPy " << expectedDistance;
        EXPECT_TRUE(near(crossing, expectedCrossing, doubleTolerance))
            << where << " crossing " << crossing << ", NumPy " << expectedCrossing;
    }
}

void checkDistance(cCurveCase& c, layout l)
{
    const double yScale = c.reader.number();
    const std::uint64_t points = c.reader.count();
    const cCurveView<double> view(c.x, c.y, l);
    const cCurvePlotData data;
    for (std::uint64_t p = 0; p < points; ++p) {
        const double px = c.reader.number();
        const double py = c.reader.number();
        const double expectedDistance = c.reader.number();
        const double expectedX = c.reader.number();
        const double expectedY = c.reader.number();
        std::uint64_t index = (p * 7919) % view.count;
        double distance = none;
        double closestX = -777;
        double closestY = -777;
        EXPECT_TRUE(data.computeDistanceToValue(
            view.x, view.y, px, py, index, distance, closestX, closestY, conversion_real, yScale,
            wholeCurve, false, false, 0.0, view.offset, view.stride, view.count, monotonyOf(c)));
        const std::string where = c.name + " " + layoutName(l) + " point " + std::to_string(px) +
                                  " " + std::to_string(py);
        if (expectedDistance == none) {
            EXPECT_EQ(distance, none) << where;
            continue;
        }
        EXPECT_TRUE(near(distance, expectedDistance, doubleTolerance))
            << where << " distance " << distance << ", NumPy " << expectedDistance;
        EXPECT_TRUE(near(closestX, expectedX, doubleTolerance) &&
                    near(closestY, expectedY, doubleTolerance))
            << where << " nearest " << closestX << " " << closestY << ", NumPy " << expectedX << " "
            << expectedY;
    }
}

// Runs check over every case of the kernel in every layout; the reference must hold
// cases for rising and falling x and for curves with missing samples.
template <typename Check>
void checkKernel(const std::string& kernel, Check check)
{
    std::vector<cCurveCase> cases = casesOf(kernel);
    ASSERT_GE(cases.size(), 20u) << "no reference from " << QV_NUMERIC_REFERENCE_SCRIPT;
    std::size_t withGaps = 0;
    std::size_t falling = 0;
    for (const cCurveCase& c : cases) {
        withGaps += std::any_of(c.y.begin(), c.y.end(), [](double v) { return std::isnan(v); });
        falling += c.falling;
    }
    EXPECT_GT(withGaps, 0u);
    EXPECT_GT(falling, 0u);
    for (const layout l : allLayouts)
        for (cCurveCase c : cases)
            check(c, l);
}

}  // namespace

// Trapezoid integral (numpy.trapz) and the area between curve and zero, with double and
// float samples; a missing sample makes both NaN.
TEST(CurveKernelsAgainstNumPy, Integrals)
{
    checkKernel("integral", [](cCurveCase& c, layout l) {
        c.floatY ? checkIntegral<float>(c, l) : checkIntegral<double>(c, l);
    });
}

// Interpolated values inside the curve (numpy.interp); between a sample and a missing
// one there is none.
TEST(CurveKernelsAgainstNumPy, Interpolation)
{
    checkKernel("interp", [](cCurveCase& c, layout l) {
        c.floatY ? checkInterpolation<float>(c, l) : checkInterpolation<double>(c, l);
    });
}

// The crossing of a level nearest to a reference x, from the sign changes of y - level.
TEST(CurveKernelsAgainstNumPy, LevelCrossings)
{
    checkKernel("crossing", checkCrossing);
}

// The point of the polyline nearest to a point, with y scaled as plotted.
TEST(CurveKernelsAgainstNumPy, Distances)
{
    checkKernel("distance", checkDistance);
}

}  // namespace curve_kernels_numpy_test
