// The waveform data function interface against ngspice: raw files ngspice wrote, loaded
// through the reader front end, read back through value iterators and the typed getters,
// equal the vectors ngspice printed from them (bit for bit for binary files).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nutmeg_test_support.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace waveform_parser_ngspice_test
{

using qv3::cQvWaveformParserInterface;

// Text files hold what ngspice printed with fewer digits than the reference's 17.
bool ngspiceValueMatches(double read, double expected, bool binary)
{
    if (binary)
        return read == expected || (std::isnan(read) && std::isnan(expected));
    return std::abs(read - expected) <= 1e-14 * std::max(1e-300, std::abs(expected)) ||
           std::abs(read - expected) <= 1e-300;
}

class WaveformNgspiceFixture : public testing::TestWithParam<std::string>
{};

TEST_P(WaveformNgspiceFixture, IteratorsAndGettersReadWhatNgspicePrinted)
{
    const std::string name = GetParam();
    const bool binary = name.find("binary") != std::string::npos;
    const auto reference =
        qvtest::nutmeg::readReference(qvtest::nutmeg::fixturePath(name + ".raw.values"));
    ASSERT_FALSE(reference.empty());
    qv3::cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    qv3::cCurvePlotParser parser;
    parser.setLoggerCallBack(&wp);
    ASSERT_EQ(parser.parse(data, qvtest::nutmeg::fixturePath(name + ".raw"),
                           qv3::curvePlotParser::parser_nutmeg),
              qv3::returnCode::ok);
    ASSERT_EQ(wp.getNumberOfSections(), static_cast<int>(reference.size()));

    std::size_t compared = 0;
    for (std::size_t plot = 0; plot < reference.size(); ++plot) {
        const int id = wp.getSectionId(static_cast<unsigned>(plot));
        const char** names = nullptr;
        int count = 0;
        ASSERT_EQ(wp.getAllCurveNames(id, &names, &count), 0);
        const std::vector<std::string> variables(names, names + count);
        const int sweeps = count - wp.getNbCurves(id);
        for (int variable = 0; variable < count; ++variable) {
            const auto* expected = reference[plot].find(variables[variable]);
            if (expected == nullptr)
                continue;
            SCOPED_TRACE(name + " " + variables[variable]);
            void* handle = wp.curveValueIteratorDefine(id, variable);
            ASSERT_NE(handle, nullptr);
            std::vector<_qv_wp_value_type> read;
            _qv_wp_value_type x{};
            _qv_wp_value_type y{};
            while (wp.curveValueIteratorReadNext(handle, nullptr, &x, &y) == 0)
                read.push_back(y);
            ASSERT_EQ(wp.curveValueIteratorRelease(handle), 0);
            // A sweep variable of a nested sweep holds its distinct values only.
            if (variable < sweeps && read.size() != expected->re.size())
                continue;
            ASSERT_EQ(read.size(), expected->re.size());
            // ngspice prints some real vectors (dB of a voltage) as complex ones with 0
            // imaginary parts.
            bool complex = false;
            for (const double im : expected->im)
                complex = complex || im != 0.0;
            for (std::size_t k = 0; k < read.size(); ++k) {
                if (complex || read[k].data_type != 10)
                    ASSERT_EQ(read[k].data_type, expected->complex ? 12 : 10) << k;
                EXPECT_TRUE(ngspiceValueMatches(read[k].real_value, expected->re[k], binary))
                    << k << ": " << read[k].real_value << " vs " << expected->re[k];
                if (expected->complex)
                    EXPECT_TRUE(ngspiceValueMatches(read[k].imag_value, expected->im[k], binary))
                        << k;
            }
            // The getters hand out the same values.
            if (variable >= sweeps && !expected->complex) {
                const int curve = variable - sweeps;
                for (std::size_t k = 0; k < read.size(); k += 7)
                    EXPECT_EQ(wp.getVariableDataDouble(id, curve, static_cast<int>(k)),
                              read[k].real_value);
            }
            ++compared;
        }
    }
    EXPECT_GE(compared, 3u);
}

// releaseCurve on a curve a live iterator holds (lock count 1) keeps its values; once the
// iterator is released they go, and the next iterator reads them from the file again.
TEST(WaveformNgspiceLocks, ReleaseCurveKeepsValuesAnIteratorHolds)
{
    qv3::cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    qv3::cCurvePlotParser parser;
    parser.setLoggerCallBack(&wp);
    ASSERT_EQ(parser.parse(data, qvtest::nutmeg::fixturePath("tran_binary.raw"),
                           qv3::curvePlotParser::parser_nutmeg),
              qv3::returnCode::ok);
    const int id = wp.getSectionId(0);
    const int sweeps = [&] {
        int count = 0;
        const char** names = nullptr;
        static_cast<void>(wp.getAllCurveNames(id, &names, &count));
        return count - wp.getNbCurves(id);
    }();
    const qv3::cCurvePlotVariable* curve = wp.getVariable(id, 0);
    ASSERT_NE(curve, nullptr);
    void* handle = wp.curveValueIteratorDefine(id, sweeps);
    ASSERT_NE(handle, nullptr);
    const std::uint64_t n = curve->getNumberOfValues();
    ASSERT_GT(n, 0u);
    ASSERT_EQ(curve->mReferenceCount, 1);
    EXPECT_EQ(wp.releaseCurve(id, sweeps), 0);
    EXPECT_EQ(curve->getNumberOfValues(), n);
    ASSERT_EQ(wp.curveValueIteratorRelease(handle), 0);
    EXPECT_EQ(curve->mReferenceCount, 0);
    EXPECT_EQ(wp.releaseCurve(id, sweeps), 0);
    EXPECT_EQ(curve->getNumberOfValues(), 0u);
    void* again = wp.curveValueIteratorDefine(id, sweeps);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(curve->getNumberOfValues(), n);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WaveformNgspiceFixture,
                         testing::Values("tran_ascii", "tran_binary", "ac_ascii", "ac_binary",
                                         "dc_nested_ascii", "dc_nested_binary", "plots_ascii",
                                         "plots_binary"));

}  // namespace waveform_parser_ngspice_test
