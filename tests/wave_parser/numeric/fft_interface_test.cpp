// The FFT wrapper on hand-worked cases: normalisations, the real transform and its
// spectrum completion, refused sizes, input copies, shifts, windows, buffers and threads.
#include "wave_parser/numeric/fft_interface.h"

#include <gtest/gtest.h>
#include <kissfft/kissfft.hh>

#include <cmath>
#include <complex>
#include <limits>
#include <thread>
#include <vector>

#include "support/numeric_reference.h"
#include "wave_parser/numeric/fft_backend.h"

namespace fft_interface_test
{

using qv3::cFFTInterface;
using qv3::double_complex;
namespace normalize = qv3::FFTInterface;

namespace
{

std::vector<double_complex> toVector(const double_complex* values, std::size_t count)
{
    return values == nullptr ? std::vector<double_complex>()
                             : std::vector<double_complex>(values, values + count);
}

void expectNear(const std::vector<double_complex>& actual,
                const std::vector<double_complex>& expected, double tolerance = 1e-15)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].real(), expected[i].real(), tolerance) << "bin " << i;
        EXPECT_NEAR(actual[i].imag(), expected[i].imag(), tolerance) << "bin " << i;
    }
}

// The largest distance between two spectra, bitwise-equal ones give 0.
double largestDifference(const std::vector<double_complex>& a, const std::vector<double_complex>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

std::vector<double_complex> randomComplex(std::uint64_t seed, std::size_t n)
{
    const std::vector<double> values = qvNumericReference::splitmixInputs(seed, 2 * n);
    std::vector<double_complex> result;
    for (std::size_t i = 0; i < n; ++i)
        result.emplace_back(values[2 * i], values[2 * i + 1]);
    return result;
}

// The DFT by its definition, in long double, for small sizes.
std::vector<double_complex> naiveDft(const std::vector<double_complex>& x, bool inverse)
{
    const std::size_t n = x.size();
    const long double turn = (inverse ? 2 : -2) * 3.141592653589793238462643383279503L / n;
    std::vector<double_complex> result(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<long double> sum = 0;
        for (std::size_t j = 0; j < n; ++j)
            sum += std::complex<long double>(x[j].real(), x[j].imag()) *
                   std::polar(1.0L, turn * static_cast<long double>((j * k) % n));
        result[k] =
            double_complex(static_cast<double>(sum.real()), static_cast<double>(sum.imag()));
    }
    return result;
}

}  // namespace

// KISS FFT in double precision: the impulse gives four ones (a float build would still
// pass this; the oracle test below catches the precision), scaled by each normalisation.
TEST(FftInterface, NormalisationOfTheImpulse)
{
    struct Case
    {
        bool inverse;
        std::vector<double_complex> input;
        normalize::normalize_type type;
        std::vector<double_complex> expected;
    };
    const std::vector<double_complex> impulse{1, 0, 0, 0};
    const std::vector<double_complex> ones{1, 1, 1, 1};
    const Case cases[] = {
        {false, impulse, normalize::normalizeForward, {0.25, 0.25, 0.25, 0.25}},
        {false, impulse, normalize::normalizeInverse, ones},
        {false, impulse, normalize::normalizeSymmetric, {0.5, 0.5, 0.5, 0.5}},
        {false, impulse, 0, ones},
        {false, impulse, 7, ones},
        {true, ones, normalize::normalizeInverse, impulse},
        {true, ones, normalize::normalizeForward, {4, 0, 0, 0}},
        {true, ones, normalize::normalizeSymmetric, {2, 0, 0, 0}},
        {true, ones, -1, {4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inverse " << c.inverse << " type " << c.type);
        cFFTInterface fft;
        const double_complex* result =
            c.inverse ? fft.iFFT(c.input.data(), 4, c.type) : fft.FFT(c.input.data(), 4, c.type);
        expectNear(toVector(result, 4), c.expected, 0);
    }
}

// The real forward transform of [1, 2, 3, 4]: the half spectrum, the full one (with the
// conjugated bin n/2, whose zero imaginary part turns negative), and scaled.
TEST(FftInterface, RealTransformHalfAndFull)
{
    const double input[] = {1, 2, 3, 4};
    cFFTInterface fft;
    expectNear(toVector(fft.FFT(input, 4, false, normalize::normalizeInverse), 3),
               {10, {-2, 2}, -2});
    const double_complex* full = fft.FFT(input, 4, true, normalize::normalizeInverse);
    expectNear(toVector(full, 4), {10, {-2, 2}, -2, {-2, -2}});
    EXPECT_TRUE(std::signbit(full[2].imag()));
    expectNear(toVector(fft.FFT(input, 4, true, normalize::normalizeForward), 4),
               {2.5, {-0.5, 0.5}, -0.5, {-0.5, -0.5}});
    expectNear(toVector(fft.FFT(input, 4, false, normalize::normalizeSymmetric), 3),
               {5, {-1, 1}, -1});

    double_complex bins[3];
    ASSERT_EQ(cFFTInterface::realFFT(input, bins, 4), 1);
    expectNear(toVector(bins, 3), {10, {-2, 2}, -2});
    double back[4];
    ASSERT_EQ(cFFTInterface::realInverseFFT(bins, back, 4), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(back[i], 4 * input[i], 1e-14);
}

// Odd sizes are refused by every real form; n = 0 by every form.
TEST(FftInterface, RefusedSizes)
{
    const double real[5] = {1, 2, 3, 4, 5};
    double realOut[5];
    double_complex complexIn[5] = {1, 2, 3, 4, 5};
    double_complex complexOut[5];
    const unsigned zero = 0;
    cFFTInterface fft;
    EXPECT_EQ(fft.FFT(real, 5, false, normalize::normalizeInverse), nullptr);
    EXPECT_EQ(fft.FFT(real, 5, true, normalize::normalizeInverse), nullptr);
    EXPECT_EQ(cFFTInterface::realFFT(real, complexOut, 5), 0);
    EXPECT_EQ(cFFTInterface::realInverseFFT(complexIn, realOut, 5), 0);

    EXPECT_EQ(fft.FFT(complexIn, zero, normalize::normalizeInverse), nullptr);
    EXPECT_EQ(fft.iFFT(complexIn, zero, normalize::normalizeInverse), nullptr);
    EXPECT_EQ(fft.FFT(real, zero, false, normalize::normalizeInverse), nullptr);
    EXPECT_EQ(cFFTInterface::FFT(complexIn, complexOut, zero), 0);
    EXPECT_EQ(cFFTInterface::inverseFFT(complexIn, complexOut, zero), 0);
    EXPECT_EQ(cFFTInterface::realFFT(real, complexOut, zero), 0);
    EXPECT_EQ(cFFTInterface::realInverseFFT(complexIn, realOut, zero), 0);

    // The odd sizes the complex transform takes, direct and through Bluestein.
    for (const unsigned n : {1u, 3u, 5u}) {
        EXPECT_EQ(cFFTInterface::FFT(complexIn, complexOut, n), 1);
        expectNear(toVector(complexOut, n),
                   naiveDft(std::vector<double_complex>(complexIn, complexIn + n), false), 1e-14);
    }
}

// Input copies: as many values as the source, the count and n allow, zeros after them.
TEST(FftInterface, InputCopies)
{
    struct Case
    {
        std::vector<double> source;
        std::size_t count;
        unsigned n;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, 10, 4, {1, 2, 3, 0}},
        {{1, 2, 3}, 2, 4, {1, 2, 0, 0}},
        {{1, 2, 3}, 10, 2, {1, 2}},
        {{}, 10, 3, {0, 0, 0}},
        {{1, 2, 3}, 3, 0, {}},
    };
    cFFTInterface fft;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " n " << c.n);
        const double* real = fft.copyToInputVector(c.source, c.count, c.n);
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(std::vector<double>(real, real + c.n), c.expected);
        real = fft.copyToInputVector(c.source.data(), std::min(c.count, c.source.size()), c.n);
        EXPECT_EQ(std::vector<double>(real, real + c.n), c.expected);

        std::vector<double_complex> complexExpected;
        for (const double value : c.expected)
            complexExpected.emplace_back(value, 0);
        const double_complex* complex = fft.copyToComplexInputVector(c.source, c.count, c.n);
        ASSERT_NE(complex, nullptr);
        EXPECT_EQ(toVector(complex, c.n), complexExpected);
        complex =
            fft.copyToComplexInputVector(c.source.data(), std::min(c.count, c.source.size()), c.n);
        EXPECT_EQ(toVector(complex, c.n), complexExpected);
    }
    // A complex vector of interleaved doubles goes through the real copy, count and n
    // doubled; the input buffer keeps only what the last copy wrote.
    const std::vector<double> interleaved{1, -1, 2, -2};
    const double* copied = fft.copyToInputVector(interleaved, 4, 6);
    const double_complex* asComplex = reinterpret_cast<const double_complex*>(copied);
    EXPECT_EQ(toVector(asComplex, 3), (std::vector<double_complex>{{1, -1}, {2, -2}, 0}));
    const double_complex* spectrum = fft.FFT(asComplex, 3, normalize::normalizeInverse);
    expectNear(toVector(spectrum, 3), naiveDft({{1, -1}, {2, -2}, 0}, false), 1e-14);
}

// Real and complex shifts of even and odd lengths, and their inverses.
TEST(FftInterface, Shifts)
{
    using shift = void (cFFTInterface::*)(const std::vector<double>&, std::vector<double>&);
    struct Case
    {
        shift operation;
        std::vector<double> in;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {&cFFTInterface::computeRealFFTShift, {0, 1, 2, 3}, {2, 3, 0, 1}},
        {&cFFTInterface::computeRealFFTShift, {0, 1, 2, 3, 4}, {3, 4, 0, 1, 2}},
        {&cFFTInterface::computeRealInverseFFTShift, {3, 4, 0, 1, 2}, {0, 1, 2, 3, 4}},
        {&cFFTInterface::computeRealInverseFFTShift, {2, 3, 0, 1}, {0, 1, 2, 3}},
        {&cFFTInterface::computeRealFFTShift, {7}, {7}},
        {&cFFTInterface::computeRealFFTShift, {}, {}},
        {&cFFTInterface::computeComplexFFTShift, {0, 0, 1, 1, 2, 2}, {2, 2, 0, 0, 1, 1}},
        {&cFFTInterface::computeComplexInverseFFTShift, {2, 2, 0, 0, 1, 1}, {0, 0, 1, 1, 2, 2}},
        {&cFFTInterface::computeComplexFFTShift,
         {0, 0, 1, 1, 2, 2, 3, 3},
         {2, 2, 3, 3, 0, 0, 1, 1}},
        {&cFFTInterface::computeComplexInverseFFTShift,
         {2, 2, 3, 3, 0, 0, 1, 1},
         {0, 0, 1, 1, 2, 2, 3, 3}},
        {&cFFTInterface::computeComplexFFTShift, {5, 6}, {5, 6}},
    };
    cFFTInterface fft;
    for (const Case& c : cases) {
        std::vector<double> out{99, 98};
        (fft.*c.operation)(c.in, out);
        EXPECT_EQ(out, c.expected);
    }
    std::vector<double> out;
    fft.computeFFTShiftImpl({0, 1, 2, 3, 4}, out, 5);
    EXPECT_EQ(out, (std::vector<double>{0, 1, 2, 3, 4}));
}

// Windows at the small sizes, where they have rules of their own.
TEST(FftInterface, WindowsAtSmallSizes)
{
    using window = void (*)(unsigned, std::vector<double>&);
    const std::vector<double> one{1};
    const std::vector<double> none;
    struct Case
    {
        const char* name;
        window function;
        std::vector<double> at0, at1, at2, at3;
    };
    const Case cases[] = {
        {"hann", &cFFTInterface::hann, one, one, {0, 0}, {0, 1, 0}},
        {"hannPeriodic", &cFFTInterface::hannPeriodic, none, {0}, {0, 1}, {0, 0.75, 0.75}},
        {"hamming", &cFFTInterface::hamming, one, one, {0.08, 0.08}, {0.08, 1, 0.08}},
        {"hammingPeriodic",
         &cFFTInterface::hammingPeriodic,
         none,
         {0.08},
         {0.08, 1},
         {0.08, 0.77, 0.77}},
        {"blackman", &cFFTInterface::blackman, one, one, {0, 0}, {0, 1, 0}},
        {"blackmanPeriodic", &cFFTInterface::blackmanPeriodic, none, {0}, {0, 1}, {0, 0.63, 0.63}},
        {"bartlett", &cFFTInterface::bartlett, one, one, {0, 0}, {0, 1, 0}},
        {"triang", &cFFTInterface::triang, none, one, {0.5, 0.5}, {0.5, 1, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double>* expected[] = {&c.at0, &c.at1, &c.at2, &c.at3};
        for (unsigned n = 0; n < 4; ++n) {
            std::vector<double> w{42, 43, 44, 45, 46};
            c.function(n, w);
            ASSERT_EQ(w.size(), expected[n]->size()) << "n " << n;
            for (std::size_t i = 0; i < w.size(); ++i)
                EXPECT_NEAR(w[i], (*expected[n])[i], 1e-15) << "n " << n << " i " << i;
        }
    }
    struct Sized
    {
        window function;
        unsigned n;
        std::vector<double> expected;
    };
    const Sized sized[] = {
        {&cFFTInterface::hann, 5, {0, 0.5, 1, 0.5, 0}},
        {&cFFTInterface::hannPeriodic, 4, {0, 0.5, 1, 0.5}},
        {&cFFTInterface::bartlett, 5, {0, 0.5, 1, 0.5, 0}},
        {&cFFTInterface::bartlett, 4, {0, 2.0 / 3, 2.0 / 3, 0}},
        {&cFFTInterface::triang, 4, {0.25, 0.75, 0.75, 0.25}},
        {&cFFTInterface::triang, 5, {1.0 / 3, 2.0 / 3, 1, 2.0 / 3, 1.0 / 3}},
    };
    std::vector<double> w;
    for (const Sized& c : sized) {
        c.function(c.n, w);
        ASSERT_EQ(w.size(), c.expected.size());
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.expected[i], 1e-15) << c.n << " " << i;
    }
    for (const double beta : {0.0, 0.5, -2.0, 1e3}) {
        cFFTInterface::kaiser(0, beta, w);
        EXPECT_EQ(w, one);
        cFFTInterface::kaiser(1, beta, w);
        EXPECT_EQ(w, one);
    }
    cFFTInterface::kaiser(3, 0, w);
    EXPECT_EQ(w, (std::vector<double>{1, 1, 1}));
}

// An input that is the object's own output buffer (the spectrum fed back) is read before
// it is overwritten, and caller arrays may be transformed in place.
TEST(FftInterface, AliasedInputAndOutput)
{
    const std::vector<double_complex> x = randomComplex(5, 12);
    cFFTInterface fft;
    const double_complex* spectrum = fft.FFT(x.data(), 12, normalize::normalizeInverse);
    const double_complex* back = fft.iFFT(spectrum, 12, normalize::normalizeInverse);
    EXPECT_EQ(back, spectrum);
    expectNear(toVector(back, 12), x, 1e-15);

    for (const unsigned n : {12u, 101u}) {
        const std::vector<double_complex> input = randomComplex(n, n);
        std::vector<double_complex> inPlace = input;
        ASSERT_EQ(cFFTInterface::FFT(inPlace.data(), inPlace.data(), n), 1);
        EXPECT_LT(largestDifference(inPlace, naiveDft(input, false)), 1e-12) << n;
    }
    std::vector<double> real = qvNumericReference::splitmixInputs(9, 10);
    const std::vector<double> original = real;
    real.resize(12);  // room for the 6 bins
    auto* bins = reinterpret_cast<double_complex*>(real.data());
    ASSERT_EQ(cFFTInterface::realFFT(real.data(), bins, 10), 1);
    std::vector<double_complex> expected(original.begin(), original.end());
    expected = naiveDft(expected, false);
    expected.resize(6);
    EXPECT_LT(largestDifference(toVector(bins, 6), expected), 1e-13);
    ASSERT_EQ(cFFTInterface::realInverseFFT(bins, real.data(), 10), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(real[i], 10 * original[i], 1e-13);
}

// Plans are cached per thread: sizes used in turn (more than the cache holds, direct and
// Bluestein) on several threads at once give the same bits as on one thread.
TEST(FftInterface, ConcurrentTransformsAndPlanReuse)
{
    const unsigned sizes[] = {6, 64, 101, 210, 1009, 4096, 202};
    static_assert(std::size(sizes) > qv3::fftBackend::cachedPlansPerThread);
    std::vector<std::vector<double_complex>> inputs;
    std::vector<std::vector<double_complex>> expected;
    for (const unsigned n : sizes) {
        inputs.push_back(randomComplex(n, n));
        cFFTInterface fft;
        expected.push_back(toVector(fft.FFT(inputs.back().data(), n, 2), n));
    }
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            cFFTInterface fft;
            for (int round = 0; round < 6; ++round) {
                for (std::size_t i = 0; i < std::size(sizes); ++i) {
                    const std::size_t s = (i + t) % std::size(sizes);
                    const double_complex* result = fft.FFT(inputs[s].data(), sizes[s], 2);
                    if (largestDifference(toVector(result, sizes[s]), expected[s]) != 0)
                        ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
    for (std::size_t s = 0; s < std::size(sizes); ++s) {
        if (sizes[s] <= 1009) {
            EXPECT_LT(largestDifference(expected[s], naiveDft(inputs[s], false)), 1e-12)
                << sizes[s];
        }
    }
}

// Large sizes run as two sets of small transforms (the four-step path): against one
// transform of the template over the whole size (the direct path), forward and inverse,
// in place, on even and odd sizes and factor pairs of unequal length; and the real forward
// transform on a half of such a size, odd included.
TEST(FftInterface, FourStepPathEqualsDirectTransform)
{
    const auto largestMagnitude = [](const std::vector<double_complex>& values) {
        double largest = 0;
        for (const double_complex& value : values)
            largest = std::max(largest, std::abs(value));
        return largest;
    };
    // 2^16 = 256 x 256, 2^17 = 256 x 512, 3^10 = 243 x 243, 5^7 = 125 x 625,
    // 3^4 5^2 7^2 = 315 x 315.
    for (const std::size_t n : {65536u, 131072u, 59049u, 78125u, 99225u}) {
        ASSERT_GE(n, qv3::fftBackend::fourStepMinimum);
        const std::vector<double_complex> x = randomComplex(n, n);
        for (const bool inverse : {false, true}) {
            std::vector<double_complex> direct(n);
            kissfft<double>(n, inverse).transform(x.data(), direct.data());
            std::vector<double_complex> ours = x;
            ASSERT_TRUE(qv3::fftBackend::transformComplex(ours.data(), ours.data(), n, inverse));
            EXPECT_LT(largestDifference(ours, direct), 1e-14 * largestMagnitude(direct))
                << n << (inverse ? " inverse" : " forward");
        }
    }
    for (const std::size_t n : {2u * 65536u, 2u * 59049u}) {
        const std::vector<double> real = qvNumericReference::splitmixInputs(n, n);
        const std::vector<double_complex> complexInput(real.begin(), real.end());
        std::vector<double_complex> direct(n);
        kissfft<double>(n, false).transform(complexInput.data(), direct.data());
        direct.resize(n / 2 + 1);
        std::vector<double_complex> ours(n / 2 + 1);
        ASSERT_TRUE(qv3::fftBackend::transformRealForward(real.data(), ours.data(), n));
        EXPECT_LT(largestDifference(ours, direct), 1e-14 * largestMagnitude(direct)) << n;
    }
}

}  // namespace fft_interface_test
