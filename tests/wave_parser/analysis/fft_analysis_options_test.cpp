// The post-processing option record and its FFT view: defaults and completion, copies,
// views of other kinds, names, the interval and the consistency of dimension,
// fundamental frequency, sampling frequency and sampling step.
#include "wave_parser/analysis/fft_analysis_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fft_analysis_options_test
{

using qv3::cAnalysisOptions;
using qv3::cFFTAnalysisOptions;
namespace names = qv3::FFTAnalysisOptions;

// A new record, clearOptionVectors on a filled one (kind and enumerations stay), and a
// copy that does not share its strings.
TEST(AnalysisOptions, ClearAndCopy)
{
    cAnalysisOptions fresh;
    EXPECT_EQ(fresh.kind, 0);
    fresh.clearOptionVectors();
    EXPECT_TRUE(fresh.doubleValues.empty() && fresh.flags.empty() && fresh.integerValues.empty() &&
                fresh.enumValues.empty() && fresh.stringValues.empty());

    cAnalysisOptions record;
    record.kind = 5;
    record.auxiliaryValue = 7;
    record.doubleValues = {1.5, 2.5};
    record.flags = {true};
    record.integerValues = {9};
    record.enumValues = {1, 2, 3};
    record.stringValues = {"eye"};
    cAnalysisOptions copy = record;
    copy.stringValues[0] = "changed";
    EXPECT_EQ(record.stringValues[0], "eye");

    record.clearOptionVectors();
    EXPECT_EQ(record.kind, 5);
    EXPECT_EQ(record.auxiliaryValue, 0);
    EXPECT_EQ(record.enumValues, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(record.doubleValues.empty() && record.flags.empty() &&
                record.integerValues.empty() && record.stringValues.empty());
}

// The defaults of a new view; a record of another kind gives only defaults, one of kind 1
// keeps its values and gains the missing ones; setDefaults keeps the enumerations.
TEST(FFTAnalysisOptions, DefaultsAndViews)
{
    const cFFTAnalysisOptions options;
    EXPECT_EQ(options.record().kind, 1);
    EXPECT_EQ(options.getDimension(), 1024);
    EXPECT_EQ(options.getOverSamplingFactor(), 1);
    EXPECT_EQ(options.getWindowFunctionType(), 0u);
    EXPECT_EQ(options.getFrequencyResamplingType(), 1u);
    EXPECT_EQ(options.record().doubleValues, std::vector<double>(6, 0.0));
    EXPECT_EQ(options.record().flags, (std::vector<bool>{false, false, false, true, false, true,
                                                         false, false, false, false}));

    cAnalysisOptions eye;
    eye.kind = 5;
    eye.integerValues = {4096};
    EXPECT_EQ(cFFTAnalysisOptions(eye).getDimension(), 1024);

    cAnalysisOptions stored;
    stored.kind = 1;
    stored.integerValues = {4096};
    stored.flags = {true};
    stored.stringValues = {"kept"};
    cFFTAnalysisOptions view(stored);
    EXPECT_EQ(view.getDimension(), 4096);
    EXPECT_EQ(view.getOverSamplingFactor(), 1);
    EXPECT_TRUE(view.getFlagRestrictToInterval());
    EXPECT_TRUE(view.getFlagNormalizeInverse());
    EXPECT_EQ(view.record().stringValues, std::vector<std::string>{"kept"});

    view.windowFunctionType() = 6;
    view.frequencyResamplingType() = 0;
    view.setSamplingFrequency(10);
    view.setDefaults();
    EXPECT_EQ(view.getWindowFunctionType(), 6u);
    EXPECT_EQ(view.getFrequencyResamplingType(), 0u);
    EXPECT_EQ(view.getSamplingFrequency(), 0.0);
    EXPECT_EQ(view.getDimension(), 1024);

    EXPECT_EQ(view.record().flags.size(), 10u);
    view.setFlagExtractFrequencyFromData(true);
    view.setFlagExtractIntervalFromCursors(true);
    EXPECT_EQ(view.record().flags[cFFTAnalysisOptions::getFlagExtractFrequencyFromDataIndex()],
              true);
    EXPECT_EQ(view.record().flags[cFFTAnalysisOptions::getFlagExtractIntervalFromCursorsIndex()],
              true);
    view.setZero();
    EXPECT_EQ(view.getOverSamplingFactor(), 0);
    EXPECT_FALSE(view.getFlagUseFFT());
    EXPECT_FALSE(view.getFlagExtractFrequencyFromData());
    EXPECT_FALSE(view.getFlagExtractIntervalFromCursors());
    view.verifyEntries();
    EXPECT_EQ(view.getOverSamplingFactor(), 1);
}

TEST(FFTAnalysisOptions, NamesAndInterval)
{
    std::vector<std::string> list{"stale"};
    names::get_fft_window_function_types_as_string(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Rectangular", "Triangular", "Kaiser (beta = 0.5)",
                                              "Bartlett", "Blackman (periodic)",
                                              "Hamming (periodic)", "Hann (periodic)"}));
    EXPECT_EQ(names::get_fft_window_function_type_as_string(7), "");
    names::get_fft_frequency_resampling_types_as_string(list);
    EXPECT_EQ(list, (std::vector<std::string>{"None", "Triangles"}));
    const std::vector<std::string> resampling{"None", "Triangles", "", "Box", "Gaussian", ""};
    for (std::uint32_t code = 0; code < resampling.size(); ++code)
        EXPECT_EQ(names::get_fft_frequency_resampling_type_as_string(code), resampling[code]);

    cFFTAnalysisOptions options;
    options.restrictToInterval(1, 2);
    EXPECT_TRUE(options.getFlagRestrictToInterval());
    EXPECT_EQ(options.getIntervalStart(), 1.0);
    EXPECT_EQ(options.getIntervalEnd(), 2.0);
    options.restrictToInterval(5, 5);
    EXPECT_FALSE(options.getFlagRestrictToInterval());
    EXPECT_EQ(options.getIntervalStart(), 0.0);
    EXPECT_EQ(options.getIntervalEnd(), 0.0);
}

// handleRedundantEntries(): with a dimension the fundamental frequency wins over the
// sampling frequency, which wins over the step; without one the dimension is derived.
TEST(FFTAnalysisOptions, RedundantEntries)
{
    struct Case
    {
        const char* what;
        std::int64_t d, o;
        double f0, fs, ts;
        bool inverse;
        std::int64_t expectedD;
        double expectedF0, expectedFs, expectedTs;
    };
    const Case cases[] = {
        {"fs gives f0 and ts", 1024, 1, 0, 1048576, 0, false, 1024, 1024, 1048576, 1.0 / 1048576},
        {"f0 wins over fs", 1024, 1, 1000, 500000, 0, false, 1024, 1000, 1024000, 1.0 / 1024000},
        {"ts gives fs and f0", 1000, 1, 0, 0, 0.001, false, 1000, 1, 1000, 0.001},
        {"dimension derived", 0, 1, 1024, 1048576, 0, false, 1024, 1024, 1048576, 1.0 / 1048576},
        {"fs raised to f0", 0, 1, 2048, 1024, 0, false, 1, 2048, 2048, 1.0 / 2048},
        {"inverse: N = D O", 256, 4, 1000, 0, 0, true, 256, 1000, 1024000, 1.0 / 1024000},
        {"inverse: D = N / O", 0, 4, 1024, 1048576, 0, true, 256, 1024, 1048576, 1.0 / 1048576},
        {"nothing given", 0, 0, 0, 0, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cFFTAnalysisOptions options;
        options.setDimension(c.d);
        options.setOverSamplingFactor(c.o);
        options.setFundamentalFrequency(c.f0);
        options.setSamplingFrequency(c.fs);
        options.setSamplingRate(c.ts);
        options.setFlagFreqToTime(c.inverse);
        options.handleRedundantEntries();
        EXPECT_EQ(options.getDimension(), c.expectedD);
        EXPECT_GE(options.getOverSamplingFactor(), 1);
        EXPECT_DOUBLE_EQ(options.getFundamentalFrequency(), c.expectedF0);
        EXPECT_DOUBLE_EQ(options.getSamplingFrequency(), c.expectedFs);
        EXPECT_DOUBLE_EQ(options.getSamplingRate(), c.expectedTs);
    }

    // A single kind: the step changed (no comparison of f0 with fs when deriving D).
    cFFTAnalysisOptions options;
    options.setDimension(0);
    options.setFundamentalFrequency(4000);
    options.setSamplingRate(0.001);
    options.handleRedundantEntries(names::parameter_sampling_rate);
    EXPECT_EQ(options.getSamplingFrequency(), 1000.0);
    EXPECT_EQ(options.getDimension(), 0);
    // A NaN fundamental frequency counts as given and derives no dimension.
    options.setFundamentalFrequency(std::numeric_limits<double>::quiet_NaN());
    options.setSamplingFrequency(1000);
    options.handleRedundantEntries(names::parameter_fundamental_frequency);
    EXPECT_EQ(options.getDimension(), 0);
}

}  // namespace fft_analysis_options_test
