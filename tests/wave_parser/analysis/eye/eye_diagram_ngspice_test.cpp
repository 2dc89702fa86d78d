// The eye-diagram analysis on a circuit simulated by ngspice: a PRBS7 bit pattern through an
// RC low-pass (tests/data/nutmeg/eye_rc.cir), read with the SPICE3 raw reader and reached
// through a curve reference, as the viewer reaches its curves. ngspice's own "meas tran"
// 20 % to 80 % times of every edge (eye_rc.meas) are the oracle: the analysis extrapolates
// them to the full swing, so its rise and fall times are those divided by 0.6.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "eye_diagram_test_support.h"
#include "nutmeg_test_support.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace eye_diagram_ngspice_test
{

namespace
{

std::string eyeNgspiceFixture(const char* name)
{
    std::string path = QV_TEST_DATA_DIR;
    path += "/nutmeg/";
    path += name;
    return path;
}

struct cEyeMeasured
{
    std::vector<double> rises;
    std::vector<double> falls;
};

cEyeMeasured eyeNgspiceMeasurements()
{
    cEyeMeasured measured;
    std::ifstream in(eyeNgspiceFixture("eye_rc.meas"));
    std::string kind;
    unsigned k = 0;
    std::string seconds;
    while (in >> kind >> k >> seconds)
        (kind == "rise" ? measured.rises : measured.falls).push_back(std::stod(seconds));
    return measured;
}

}  // namespace

TEST(EyeDiagramNgspice, RcRiseAndFallTimes)
{
    using namespace qvtest::nutmeg;
    cReadContext context;
    ASSERT_EQ(readRaw(context, eyeNgspiceFixture("eye_rc_binary.raw"), eInput::mapped),
              qv3::returnCode::ok);
    ASSERT_EQ(context.file.mDataSections.size(), 1u);
    qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();

    // The curve v(out) through a reference, loaded from the file as a plot would load it.
    qv3::cPostProcessCurveDescription reference;
    for (unsigned i = 0; i < section.mVariables.size(); ++i) {
        if (section.mVariables[i].mName == "v(out)")
            reference.setCurve(&section, i);
    }
    ASSERT_TRUE(reference.check());
    std::string text;
    ASSERT_TRUE(reference.load(true, text)) << text;
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const qv3::double_complex* yCD = nullptr;
    const qv3::float_complex* yCF = nullptr;
    std::uint64_t stride = 0;
    std::uint64_t count = 0;
    qv3::derivedCurveFunction::value_monotony_type monotony{};
    reference.curve().computeDataVectors(section, reference.sweepVariableIndices,
                                         reference.sweepMatrixIndices, xD, xF, yD, yF, yCD, yCF,
                                         stride, count, monotony);
    ASSERT_TRUE(xD != nullptr && yD != nullptr);
    ASSERT_GT(count, 1000u);

    const cEyeMeasured measured = eyeNgspiceMeasurements();
    ASSERT_EQ(measured.rises.size(), 6u);
    ASSERT_EQ(measured.falls.size(), 6u);

    // Bits of 1 ns in period mode on a plot 2000 rows high: the levels, and so the
    // thresholds, are found within one row (0.0006 of the swing), which moves the crossing
    // of a threshold on the RC edge by less than 0.3 % of its time.
    eyeDiagramTest::cEyeOwner owner(400, 2000, 1e-9, 1);
    const eyeDiagramTest::cEyeCurve<> curve{xD, yD, static_cast<int>(stride),
                                            static_cast<unsigned>(count)};
    ASSERT_TRUE(owner.run(std::vector{curve})) << owner.message;
    ASSERT_EQ(owner.record.levels.size(), 2u);
    EXPECT_NEAR(owner.record.levels[0], 0.0, 1e-3);
    EXPECT_NEAR(owner.record.levels[1], 1.0, 1e-3);

    const qv3::eyeDiagramCurveData::cCurve& c = owner.record.curves[0];
    const auto expectTimes = [](const std::vector<double>& meas, double average, double minimum,
                                double maximum) {
        const double sum = std::accumulate(meas.begin(), meas.end(), 0.0);
        const double mean = sum / static_cast<double>(meas.size()) / 0.6;
        const double low = *std::min_element(meas.begin(), meas.end()) / 0.6;
        const double high = *std::max_element(meas.begin(), meas.end()) / 0.6;
        EXPECT_NEAR(average, mean, 3e-3 * mean);
        EXPECT_NEAR(minimum, low, 3e-3 * low);
        EXPECT_NEAR(maximum, high, 3e-3 * high);
    };
    expectTimes(measured.rises, c.averageRiseTime, c.minRiseTime, c.maxRiseTime);
    expectTimes(measured.falls, c.averageFallTime, c.minFallTime, c.maxFallTime);
}

}  // namespace eye_diagram_ngspice_test
