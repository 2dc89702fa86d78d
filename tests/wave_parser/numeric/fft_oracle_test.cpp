// The FFT wrapper and its windows against NumPy and SciPy (numeric_reference.py): random
// inputs of sizes 2 to 2^20 under every normalisation, shifts, and every window.
#include "wave_parser/numeric/fft_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "support/numeric_reference.h"

namespace fft_oracle_test
{

using qv3::cFFTInterface;
using qv3::double_complex;
namespace reference = qvNumericReference;

namespace
{

std::vector<double_complex> toComplex(const std::vector<double>& interleaved)
{
    std::vector<double_complex> values;
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2)
        values.emplace_back(interleaved[i], interleaved[i + 1]);
    return values;
}

// The largest distance to the reference, relative to the reference's largest magnitude.
template <typename T>
double relativeError(const T* actual, const std::vector<T>& expected)
{
    double largest = 0, error = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        largest = std::max(largest, static_cast<double>(std::abs(expected[i])));
        error = std::max(error, static_cast<double>(std::abs(actual[i] - expected[i])));
    }
    return largest > 0 ? error / largest : error;
}

std::vector<double> numbers(const std::vector<std::string>& row, std::size_t first)
{
    std::vector<double> values;
    for (std::size_t i = first; i < row.size(); ++i)
        values.push_back(reference::toDouble(row[i]));
    return values;
}

class FftOracle : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(reference::folder().empty())
            << "no references: /usr/bin/python3 with NumPy and SciPy is needed";
    }
};

}  // namespace

// fft, ifft and rfft with the forward, backward and ortho norms, and the unscaled inverse
// real transform (irfft with the forward norm), within 1e-12 of the largest magnitude.
TEST_F(FftOracle, Transforms)
{
    const auto table = reference::readTable("transforms.txt");
    ASSERT_GT(table.size(), 200u);
    std::map<std::string, int> checked;
    for (const auto& row : table) {
        ASSERT_EQ(row.size(), 5u);
        const std::string& kind = row[0];
        const unsigned n = static_cast<unsigned>(std::stoul(row[1]));
        const int norm = std::stoi(row[2]);
        const std::uint64_t seed = std::stoull(row[3]);
        SCOPED_TRACE(testing::Message() << kind << " n " << n << " norm " << norm);
        const std::vector<double> expected = reference::readDoubles(row[4]);
        cFFTInterface fft;
        double error = 1;
        if (kind == "fft" || kind == "ifft") {
            const std::vector<double_complex> x = toComplex(reference::splitmixInputs(seed, 2 * n));
            const double_complex* result =
                kind == "fft" ? fft.FFT(x.data(), n, norm) : fft.iFFT(x.data(), n, norm);
            ASSERT_NE(result, nullptr);
            error = relativeError(result, toComplex(expected));
        } else if (kind == "rfft") {
            const std::vector<double> x = reference::splitmixInputs(seed, n);
            const double_complex* result = fft.FFT(x.data(), n, false, norm);
            ASSERT_NE(result, nullptr);
            ASSERT_EQ(expected.size(), 2 * (n / 2 + 1));
            error = relativeError(result, toComplex(expected));
            // The two-sided form: the same lower half, the conjugates above.
            std::vector<double_complex> full = toComplex(expected);
            for (unsigned k = n / 2 + 1; k < n; ++k)
                full.push_back(std::conj(full[n - k]));
            result = fft.FFT(x.data(), n, true, norm);
            ASSERT_NE(result, nullptr);
            error = std::max(error, relativeError(result, full));
        } else if (kind == "irfft") {
            const std::vector<double_complex> bins =
                toComplex(reference::splitmixInputs(seed, 2 * (n / 2 + 1)));
            std::vector<double> result(n);
            ASSERT_EQ(cFFTInterface::realInverseFFT(bins.data(), result.data(), n), 1);
            error = relativeError(result.data(), expected);
        } else {
            FAIL() << "unknown kind";
        }
        EXPECT_LT(error, 1e-12);
        ++checked[kind];
    }
    EXPECT_GT(checked["fft"], 40);
    EXPECT_GT(checked["ifft"], 40);
    EXPECT_GT(checked["rfft"], 30);
    EXPECT_GT(checked["irfft"], 15);
}

// fftshift and ifftshift of real and complex vectors of lengths 0 to 11.
TEST_F(FftOracle, Shifts)
{
    const auto table = reference::readTable("shifts.txt");
    ASSERT_EQ(table.size(), 48u);
    cFFTInterface fft;
    for (const auto& row : table) {
        const std::string& kind = row[0];
        const std::size_t n = std::stoul(row[1]);
        SCOPED_TRACE(testing::Message() << kind << " " << n);
        std::vector<double> in;
        for (std::size_t i = 0; i < n; ++i) {
            in.push_back(static_cast<double>(i));
            if (kind.starts_with("complex"))
                in.push_back(100.0 * i);
        }
        std::vector<double> out;
        if (kind == "real")
            fft.computeRealFFTShift(in, out);
        else if (kind == "realInverse")
            fft.computeRealInverseFFTShift(in, out);
        else if (kind == "complex")
            fft.computeComplexFFTShift(in, out);
        else
            fft.computeComplexInverseFFTShift(in, out);
        EXPECT_EQ(out, numbers(row, 2));
    }
}

// Every window against scipy.signal.windows (symmetric and sym=False), numpy.bartlett and
// numpy.kaiser, to a few units in the last place of the window's peak (1).
TEST_F(FftOracle, Windows)
{
    using window = void (*)(unsigned, std::vector<double>&);
    const std::map<std::string, window> windows = {
        {"hann", &cFFTInterface::hann},
        {"hannPeriodic", &cFFTInterface::hannPeriodic},
        {"hamming", &cFFTInterface::hamming},
        {"hammingPeriodic", &cFFTInterface::hammingPeriodic},
        {"blackman", &cFFTInterface::blackman},
        {"blackmanPeriodic", &cFFTInterface::blackmanPeriodic},
        {"bartlett", &cFFTInterface::bartlett},
        {"triang", &cFFTInterface::triang},
    };
    const auto table = reference::readTable("windows.txt");
    ASSERT_EQ(table.size(), 8u * 13u);
    for (const auto& row : table) {
        const std::string& name = row[0];
        const unsigned n = static_cast<unsigned>(std::stoul(row[1]));
        const double beta = reference::toDouble(row[2]);
        SCOPED_TRACE(testing::Message() << name << " n " << n << " beta " << beta);
        const std::vector<double> expected = numbers(row, 3);
        std::vector<double> w;
        if (name == "kaiser")
            cFFTInterface::kaiser(n, beta, w);
        else
            windows.at(name)(n, w);
        ASSERT_EQ(w.size(), expected.size());
        // NumPy's I0 (a Chebyshev fit) is off by up to 7 units where Boost's is exact to
        // the last digit (checked with mpmath), so Kaiser windows get a wider margin.
        const double units = name == "kaiser" ? 16 : 4;
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], expected[i], units * std::numeric_limits<double>::epsilon()) << i;
    }
}

}  // namespace fft_oracle_test
