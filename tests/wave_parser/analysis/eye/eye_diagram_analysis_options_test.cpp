// The eye-diagram view of the option record: defaults and completion, views of other
// kinds, setDefaults, trigger modes by number and by name, the mode predicates and the
// restriction to an interval.
#include "wave_parser/analysis/eye/eye_diagram_analysis_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace eye_diagram_analysis_options_test
{

using qv3::cAnalysisOptions;
using qv3::cEyeDiagramAnalysisOptions;

namespace
{

// Doubles compared bit for bit in meaning: NaN equals NaN.
void expectDoubles(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "double " << i;
        else
            EXPECT_EQ(actual[i], expected[i]) << "double " << i;
    }
}

const double nan = std::nan("");
const std::vector<double> defaultDoubles{2e-10, 2, 2, 0, 1, 0, 1, 40, 60, 20, 80, nan, nan, 50, 50};
const std::vector<bool> defaultFlags{true, false, false, true, true, false};

}  // namespace

// A new view, a record of another kind handed over, one of kind 5 with three doubles, and
// setDefaults, which keeps the bin counts and the trigger mode.
TEST(EyeDiagramAnalysisOptions, DefaultsAndViews)
{
    const cEyeDiagramAnalysisOptions fresh;
    EXPECT_EQ(fresh.record().kind, 5);
    EXPECT_EQ(fresh.record().enumValues, (std::vector<std::uint32_t>{0, 0, 0}));
    expectDoubles(fresh.record().doubleValues, defaultDoubles);
    EXPECT_EQ(fresh.record().flags, defaultFlags);
    EXPECT_TRUE(fresh.record().integerValues.empty());
    EXPECT_TRUE(fresh.record().stringValues.empty());
    EXPECT_EQ(fresh.getTimeInterval(), 2e-10);
    EXPECT_EQ(fresh.getRiseFallTimeComputationUpperThreshold(), 80.0);
    EXPECT_TRUE(fresh.getFlagShowCurveDensity());
    EXPECT_EQ(cEyeDiagramAnalysisOptions::getFlagRestrictToIntervalIndex(), 5u);

    cAnalysisOptions fft;
    fft.kind = 1;
    fft.doubleValues = {7, 7, 7};
    fft.enumValues = {6, 1, 9};
    fft.flags = {false, true};
    const cEyeDiagramAnalysisOptions fromFft(fft);
    EXPECT_EQ(fromFft.record().kind, 5);
    EXPECT_EQ(fromFft.record().enumValues, (std::vector<std::uint32_t>{0, 0, 0}));
    expectDoubles(fromFft.record().doubleValues, defaultDoubles);
    EXPECT_EQ(fromFft.record().flags, defaultFlags);

    cAnalysisOptions stored;
    stored.kind = 5;
    stored.doubleValues = {1e-9, 3, 4};
    stored.flags = {false};
    stored.stringValues = {"carried"};
    cEyeDiagramAnalysisOptions view(stored);
    std::vector<double> expected = defaultDoubles;
    expected[0] = 1e-9;
    expected[1] = 3;
    expected[2] = 4;
    expectDoubles(view.record().doubleValues, expected);
    EXPECT_EQ(view.record().flags, (std::vector<bool>{false, false, false, true, true, false}));
    EXPECT_EQ(view.record().stringValues, std::vector<std::string>{"carried"});
    EXPECT_EQ(view.getNumberShownIntervals(), 4.0);

    view.setNumberOfBinsX(640);
    view.setNumberOfBinsY(480);
    view.setTriggerMode(9);
    view.setScaleX(3);
    view.setFlagShowVertical(true);
    view.setDefaults();
    EXPECT_EQ(view.getNumberOfBinsX(), 640u);
    EXPECT_EQ(view.getNumberOfBinsY(), 480u);
    EXPECT_EQ(view.getTriggerMode(), 9u);
    expectDoubles(view.record().doubleValues, defaultDoubles);
    EXPECT_EQ(view.record().flags, defaultFlags);
    EXPECT_TRUE(view.record().stringValues.empty());
}

// Names: every mode's own name (and its lower-case, underscored form) selects it; anything
// else selects 0.
TEST(EyeDiagramAnalysisOptions, TriggerModeNames)
{
    std::vector<std::string> names{"stale"};
    cEyeDiagramAnalysisOptions::getTriggerModesAsString(names);
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[0], "Automatic trigger period");
    EXPECT_EQ(names[13], "Use both edges of first curve for synchronization");
    EXPECT_EQ(cEyeDiagramAnalysisOptions::getTriggerModeAsString(14), "");
    EXPECT_EQ(cEyeDiagramAnalysisOptions::getTriggerModeAsString(0xFFFFFFFFu), "");

    cEyeDiagramAnalysisOptions options;
    for (std::uint32_t mode = 0; mode < 14; ++mode) {
        options.setTriggerMode(0u);
        options.setTriggerMode(names[mode]);
        EXPECT_EQ(options.getTriggerMode(), mode) << names[mode];
    }

    const struct
    {
        const char* name;
        std::uint32_t mode;
    } cases[] = {
        {"USER DEFINED PERIOD", 1},
        {"auto_SYNCHRONIZE_both_Edges", 10},
        {"Use_rising_edges_of_first_curve_as_trigger", 5},
        {"User defined  period", 0},  // two blanks
        {"", 0},
        {"User defined period ", 0},
        {"User-defined period", 0},
        {"13", 0},
    };
    for (const auto& c : cases) {
        options.setTriggerMode(7u);
        options.setTriggerMode(std::string(c.name));
        EXPECT_EQ(options.getTriggerMode(), c.mode) << '"' << c.name << '"';
    }

    // Numbers are stored as given.
    options.setTriggerMode(99u);
    EXPECT_EQ(options.getTriggerMode(), 99u);
    options.triggerMode() = 3;
    EXPECT_EQ(options.record().enumValues[2], 3u);
}

// The predicates for every mode 0 to 13, and 14 and the largest number answering false.
TEST(EyeDiagramAnalysisOptions, TriggerPredicates)
{
    // Columns: auto-correct, synchronization, rising, falling, external, auto trigger.
    const struct
    {
        std::uint32_t mode;
        bool autoCorrect, synchronization, rising, falling, external, autoTrigger;
    } cases[] = {
        {0, true, false, false, false, false, false},
        {1, false, false, false, false, false, false},
        {2, false, false, true, false, false, true},
        {3, false, false, false, true, false, true},
        {4, false, false, true, true, false, true},
        {5, false, false, true, false, true, false},
        {6, false, false, false, true, true, false},
        {7, false, false, true, true, true, false},
        {8, false, true, true, false, false, true},
        {9, false, true, false, true, false, true},
        {10, false, true, true, true, false, true},
        {11, false, true, true, false, true, false},
        {12, false, true, false, true, true, false},
        {13, false, true, true, true, true, false},
        {14, false, false, false, false, false, false},
        {31, false, false, false, false, false, false},
        {32, false, false, false, false, false, false},
        {0xFFFFFFFFu, false, false, false, false, false, false},
    };
    cEyeDiagramAnalysisOptions options;
    for (const auto& c : cases) {
        options.setTriggerMode(c.mode);
        EXPECT_EQ(options.checkAutoCorrectInterval(), c.autoCorrect) << c.mode;
        EXPECT_EQ(options.checkSynchronization(), c.synchronization) << c.mode;
        EXPECT_EQ(options.checkRisingEdgeTrigger(), c.rising) << c.mode;
        EXPECT_EQ(options.checkFallingEdgeTrigger(), c.falling) << c.mode;
        EXPECT_EQ(options.checkExternalTrigger(), c.external) << c.mode;
        EXPECT_EQ(options.checkAutoTrigger(), c.autoTrigger) << c.mode;
    }
}

// The bounds are stored without comparison; the reset clears the flag and both bounds.
TEST(EyeDiagramAnalysisOptions, RestrictToInterval)
{
    cEyeDiagramAnalysisOptions options;
    options.restrictToInterval(3, 1);
    EXPECT_TRUE(options.getFlagRestrictToInterval());
    EXPECT_EQ(options.getIntervalStart(), 3.0);
    EXPECT_EQ(options.getIntervalEnd(), 1.0);
    options.resetRestrictToInterval();
    EXPECT_FALSE(options.getFlagRestrictToInterval());
    EXPECT_TRUE(std::isnan(options.getIntervalStart()));
    EXPECT_TRUE(std::isnan(options.getIntervalEnd()));
    // The other flags are untouched.
    EXPECT_TRUE(options.getFlagShowUnfolded());
    EXPECT_TRUE(options.getFlagAutoZoomUnfolded());
}

}  // namespace eye_diagram_analysis_options_test
