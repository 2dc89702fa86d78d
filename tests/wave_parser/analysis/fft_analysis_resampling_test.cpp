// The argument holder of FFT runs (checks, texts, loading, result curves) and the
// resampling of curves onto equidistant grids, with numpy.interp as oracle.
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/fft_analysis_test_support.h"

namespace fft_analysis_resampling_test
{

using namespace qv3::curvePlotProperties;
using fftAnalysisTest::cCurves;
using qv3::cFFTAnalysisArguments;
using qv3::cFFTAnalysisCommon;
using qv3::double_complex;

// Every check of a fresh holder, of unusable types and of a result that resolves.
TEST(FFTAnalysisArguments, Checks)
{
    cCurves curves;
    cFFTAnalysisArguments args;
    std::string text;
    for (auto check :
         {&cFFTAnalysisArguments::checkFirstArgument, &cFFTAnalysisArguments::checkSecondArgument,
          &cFFTAnalysisArguments::checkResult}) {
        text.clear();
        EXPECT_FALSE((args.*check)(text));
        EXPECT_EQ(text, "Bad curve definition.");
    }
    EXPECT_EQ(args.getResultCurveName(), "");

    struct Case
    {
        data_type code;
        const char* text;
    };
    for (const Case& c :
         {Case{data_float_vector, "Incompatible data type."}, Case{data_scalar_double, ""},
          Case{data_double, ""}, Case{data_string, "Incompatible data type."}}) {
        const unsigned index = curves.data->addVariable(
            curves.container.addType("v", c.code, qv3::curvePlotDataType::unit_volt), "v");
        args.setFirstArgumentCurve(curves.data, index);
        args.setSecondArgumentCurve(curves.data, index, {0}, {0});
        text.clear();
        EXPECT_EQ(args.checkFirstArgument(text), *c.text == '\0') << c.code;
        EXPECT_EQ(text, c.text);
        text.clear();
        EXPECT_EQ(args.checkSecondArgument(text), *c.text == '\0') << c.code;
        EXPECT_EQ(args.secondArgumentDescription().sweepVariableIndices, std::vector<unsigned>{0});
    }
    args.setFirstArgumentCurve(curves.data, 99);
    EXPECT_FALSE(args.checkFirstArgument(text));
    EXPECT_EQ(text, "Bad curve index.");
    EXPECT_FALSE(args.loadFirstArgument(text));
    EXPECT_EQ(text, "Bad curve index.");
}

// A result that resolves is retyped in place; one that does not gets a new unnamed curve.
TEST(FFTAnalysisArguments, ResultCurves)
{
    cCurves curves;
    const unsigned old = curves.addCurve(*curves.results, "old", {0, 1}, std::vector<double>{1, 2});
    const auto* complex = curves.container.addType("v", data_parameterized_double_complex,
                                                   qv3::curvePlotDataType::unit_volt);
    cFFTAnalysisArguments args;
    std::string text;
    args.setResultCurve(curves.results, old);
    EXPECT_TRUE(args.checkResult(text));
    EXPECT_TRUE(args.createResultVariableIfNecessary(complex, curves.results, text));
    EXPECT_EQ(curves.results->mVariables.size(), 1u);
    EXPECT_EQ(args.resultCurve().mDataType, complex);
    EXPECT_EQ(args.getResultCurveName(), "old");

    cFFTAnalysisArguments copy = args;
    copy.clear();
    EXPECT_TRUE(copy.createFirstResampledVariableIfNecessary(complex, curves.results, text));
    EXPECT_TRUE(copy.createSecondResampledVariableIfNecessary(complex, curves.results, text));
    EXPECT_EQ(curves.results->mVariables.size(), 3u);
    EXPECT_EQ(copy.firstResampledDescription().curveIndex, 1u);
    EXPECT_EQ(copy.secondResampledDescription().curveIndex, 2u);
    EXPECT_FALSE(copy.createResultVariableIfNecessary(nullptr, curves.results, text));
    EXPECT_EQ(text, "No type defined.");
    EXPECT_EQ(args.getResultCurveName(), "old");  // the copy was independent
}

TEST(FFTAnalysisArguments, LoadAndXAxis)
{
    cCurves curves;
    const unsigned swept = curves.addSweptCurve(*curves.data, "v", std::vector<double>{0, 2, 1},
                                                std::vector<double>{1, 2, 3});
    cFFTAnalysisArguments args;
    std::string text;
    args.setFirstArgumentCurve(curves.data, swept);
    EXPECT_FALSE(args.loadFirstArgument(text));
    EXPECT_EQ(text, "Can't post-process curves with non-monotone x-axis data.");
    EXPECT_EQ(args.getFirstArgumentXAxisTypePtr(), curves.data->mSweepVariables[0].mDataType);

    const unsigned own =
        curves.addCurve(*curves.results, "p", {0, 1, 2}, std::vector<double>{1, 2, 3});
    args.setFirstArgumentCurve(curves.results, own);
    text.clear();
    EXPECT_TRUE(args.loadFirstArgument(text));
    EXPECT_EQ(args.getFirstArgumentXAxisTypePtr(), curves.results->mVariables[own].mXAxisType);
    EXPECT_EQ(args.getCompleteFirstArgumentName(), "p - " + curves.results->completeName(false));
}

namespace
{

// The values of a curve of section resampled on [start, end] with step, count points.
std::vector<double> resampled(cCurves& curves, unsigned index, double start, double end,
                              double step, std::uint64_t count)
{
    cFFTAnalysisCommon sampler;
    std::vector<double> out(count, -99);
    EXPECT_TRUE(sampler.resampleVectorOnInterval(*curves.data, curves.data->mVariables[index],
                                                 start, end, step, out.data(), nullptr, count));
    return out;
}

}  // namespace

// The sampling walk: regular and irregular grids, a grid point in the last segment of the data,
// counts from a span that is not an exact multiple, reversed x, and wall-clock seconds.
TEST(FFTAnalysisResampling, Grids)
{
    cCurves curves;
    std::vector<double> x, y;
    for (int i = 0; i <= 10; ++i) {
        x.push_back(i);
        y.push_back(i * i);
    }
    const unsigned squares = curves.addCurve(*curves.data, "squares", x, y);
    cFFTAnalysisCommon sampler;
    std::uint64_t count = 0;
    std::vector<double> out(21);
    ASSERT_TRUE(sampler.resampleVector(*curves.data, squares, 0.5, out.data(), nullptr, count));
    EXPECT_EQ(count, 21u);
    EXPECT_EQ(out[20], 100.0);
    EXPECT_EQ(out[3], (1.0 + 4.0) / 2);

    // A start below the data holds the first value; above all samples everything is 0.
    EXPECT_EQ(resampled(curves, squares, -2, 10, 1, 4), (std::vector<double>{0, 0, 0, 1}));
    const unsigned shifted =
        curves.addCurve(*curves.data, "shifted", {5, 6}, std::vector<double>{7, 9});
    EXPECT_EQ(resampled(curves, shifted, 3, 6, 1, 4), (std::vector<double>{7, 7, 7, 9}));
    EXPECT_EQ(resampled(curves, shifted, 6.5, 9, 1, 3), (std::vector<double>{0, 0, 0}));

    // Samples sharing an x give their mean; after them the line starts from the later one.
    const unsigned doubled =
        curves.addCurve(*curves.data, "doubled", {0, 1, 1, 2}, std::vector<double>{0, 4, 8, 10});
    EXPECT_EQ(resampled(curves, doubled, 0, 2, 0.5, 5), (std::vector<double>{0, 2, 6, 9, 10}));

    // Samples 0, 3, ..., 12 on [0, 10]: the point at 10 lies inside the data (between 9
    // and 12) and is interpolated; only points beyond the end are 0.
    const unsigned sparse = curves.addCurve(*curves.data, "sparse", {0, 3, 6, 9, 12},
                                            std::vector<double>{0, 3, 6, 9, 12});
    std::vector<double> expected;
    for (int i = 0; i <= 10; ++i)
        expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(resampled(curves, sparse, 0, 10, 1, 12), expected);

    // 0.3 / 0.1 + 1 is 3.9999999999999996: four points, the last on the last sample.
    const unsigned tenths =
        curves.addCurve(*curves.data, "tenths", {0, 0.1, 0.2, 0.30000000000000004},
                        std::vector<double>{1, 2, 3, 4});
    out.assign(4, -1);
    ASSERT_TRUE(sampler.resampleVector(*curves.data, tenths, 0.1, out.data(), nullptr, count));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(out, (std::vector<double>{1, 2, 3, 4}));

    // Decreasing x gives the values of the same samples stored increasing.
    const unsigned falling =
        curves.addCurve(*curves.data, "falling", {3, 2, 1, 0}, std::vector<double>{30, 20, 10, 0});
    EXPECT_EQ(resampled(curves, falling, 0, 3, 0.5, 7),
              (std::vector<double>{0, 5, 10, 15, 20, 25, 30}));

    // Wall-clock seconds, a millisecond apart: the grid lies on the samples, up to the last.
    std::vector<double> wallX, wallY;
    for (int i = 0; i < 1000; ++i) {
        wallX.push_back(1.7e9 + i * 0.001);
        wallY.push_back(std::sin(i * 0.01));
    }
    const unsigned wall = curves.addCurve(*curves.data, "wall", wallX, wallY);
    out.assign(1000, 0);
    ASSERT_TRUE(sampler.resampleVector(*curves.data, wall, 0.001, out.data(), nullptr, count));
    EXPECT_EQ(count, 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(out[i], wallY[i]) << i;
}

// Float x and y, complex values into a complex array, curves over a sweep variable.
TEST(FFTAnalysisResampling, ElementTypes)
{
    cCurves curves;
    const unsigned floats = curves.addSweptCurve(*curves.data, "f", std::vector<float>{0, 1, 2},
                                                 std::vector<float>{0.5f, 1.5f, 2.5f});
    cFFTAnalysisCommon sampler;
    std::vector<double> real(5);
    ASSERT_TRUE(sampler.resampleVectorOnInterval(*curves.data, curves.data->mVariables[floats], 0,
                                                 2, 0.5, real.data(), nullptr, 5));
    EXPECT_EQ(real, (std::vector<double>{0.5, 1, 1.5, 2, 2.5}));
    std::vector<double_complex> complex(3);
    ASSERT_TRUE(sampler.resampleVectorOnInterval(*curves.data, curves.data->mVariables[floats], 0,
                                                 2, 1, nullptr, complex.data(), 3));
    EXPECT_EQ(complex[2], double_complex(2.5, 0));

    const unsigned c = curves.addSweptCurve(*curves.results, "c", std::vector<double>{0, 2},
                                            std::vector<double_complex>{{0, 4}, {2, 0}});
    ASSERT_TRUE(sampler.resampleVectorOnInterval(*curves.results, curves.results->mVariables[c], 0,
                                                 2, 1, nullptr, complex.data(), 3));
    EXPECT_EQ(complex, (std::vector<double_complex>{{0, 4}, {1, 2}, {2, 0}}));
    // Complex values need the complex array.
    EXPECT_FALSE(sampler.resampleVectorOnInterval(*curves.results, curves.results->mVariables[c], 0,
                                                  2, 1, real.data(), nullptr, 3));
}

TEST(FFTAnalysisResampling, Failures)
{
    cCurves curves;
    cFFTAnalysisCommon sampler;
    std::vector<double> out(4);
    std::uint64_t count = 0;
    const double x[] = {0, 1};
    const double y[] = {1, 2};
    sampler.errorText = "kept";
    EXPECT_FALSE(sampler.resampleVector(*curves.data, 0, 1, out.data(), nullptr, count));
    EXPECT_EQ(sampler.errorText, "kept");
    for (std::uint64_t n : {0u, 2u})
        for (std::uint64_t points : {0u, 2u}) {
            if (n != 0 && points != 0)
                continue;
            sampler.errorText.clear();
            EXPECT_FALSE(sampler.resampleVectorImpl(x, y, n, 0, 1, 1, out.data(), points));
            EXPECT_EQ(sampler.errorText, "The curve data could not be processed.");
        }
    const double* none = nullptr;
    EXPECT_FALSE(sampler.resampleVectorImpl(x, none, 2, 0, 1, 1, out.data(), 2));

    // A plain curve in a section without sweep variable.
    const unsigned plain = curves.data->addVariable(
        curves.container.addType("v", data_double, qv3::curvePlotDataType::unit_volt), "v");
    curves.data->mVariables[plain].setSize(2);
    sampler.errorText.clear();
    EXPECT_FALSE(sampler.resampleVector(*curves.data, plain, 1, out.data(), nullptr, count));
    EXPECT_EQ(sampler.errorText, "No associated sweep variable found.");
    // Codes the resampling does not read, and too many points.
    const unsigned matrix = curves.data->addVariable(
        curves.container.addType("v", data_double_sweep_matrix, qv3::curvePlotDataType::unit_volt),
        "m");
    sampler.errorText = "kept";
    EXPECT_FALSE(sampler.resampleVectorOnInterval(*curves.data, curves.data->mVariables[matrix], 0,
                                                  1, 1, out.data(), nullptr, 2));
    EXPECT_EQ(sampler.errorText, "kept");
    const unsigned wide =
        curves.addCurve(*curves.data, "wide", {0, 1e10}, std::vector<double>{1, 2});
    EXPECT_FALSE(sampler.resampleVector(*curves.data, wide, 1, nullptr, nullptr, count));
    EXPECT_EQ(sampler.errorText, "Too many points to resample.");
}

// Random samples against numpy.interp, a grid starting below the data and running past it.
TEST(FFTAnalysisResampling, AgainstNumpyInterp)
{
    for (const char* name : {"resample_real", "resample_complex"}) {
        SCOPED_TRACE(name);
        const fftAnalysisTest::cReferenceCase& c = fftAnalysisTest::referenceCase(name);
        if (c.name.empty())
            return;
        cCurves curves;
        const std::vector<double> x = c.array("x");
        const auto count = static_cast<std::uint64_t>(c.number("count"));
        cFFTAnalysisCommon sampler;
        if (c.number("complex") != 0) {
            const unsigned index = curves.addCurve(*curves.data, "c", x, c.complexArray("y"));
            std::vector<double_complex> out(count);
            ASSERT_TRUE(sampler.resampleVectorOnInterval(
                *curves.data, curves.data->mVariables[index], c.number("start"), c.number("end"),
                c.number("step"), nullptr, out.data(), count));
            EXPECT_LT(fftAnalysisTest::relativeError(out, c.complexArray("grid")), 1e-12);
        } else {
            const unsigned index = curves.addCurve(*curves.data, "r", x, c.array("y"));
            std::vector<double> out(count);
            ASSERT_TRUE(sampler.resampleVectorOnInterval(
                *curves.data, curves.data->mVariables[index], c.number("start"), c.number("end"),
                c.number("step"), out.data(), nullptr, count));
            EXPECT_LT(fftAnalysisTest::relativeError(out, c.array("grid")), 1e-12);
        }
    }
}

}  // namespace fft_analysis_resampling_test
