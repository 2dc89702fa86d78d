// cFFTInterface: the FFT wrapper of the expression functions and the post-processing:
// complex and real transforms with a choice of normalisation, zero-padded input copies,
// FFT shifts of real and complex vectors, and the window functions.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/core/qv_complex.h"

namespace qv3
{

namespace FFTInterface
{

// Which transform is scaled: an integer, any value other than these three scales nothing.
using normalize_type = int;
// The forward transform by 1/n, the inverse unscaled.
constexpr normalize_type normalizeForward = 1;
// The inverse transform by 1/n, the forward unscaled (what every caller uses).
constexpr normalize_type normalizeInverse = 2;
// Both by 1/sqrt(n).
constexpr normalize_type normalizeSymmetric = 3;

}  // namespace FFTInterface

// Complex values in arrays of doubles are interleaved pairs, real part first. The object
// owns an input and an output buffer that grow on demand and never shrink; a pointer it
// returns stays valid until an operation on the same object grows that buffer. One
// object belongs to one thread at a time; the transforms themselves may run on several
// threads at once (each with its own object). Nothing is logged or thrown: failures come
// back as 0 or null.
class cFFTInterface
{
public:
    cFFTInterface();
    ~cFFTInterface();
    cFFTInterface(const cFFTInterface&) = delete;
    cFFTInterface& operator=(const cFFTInterface&) = delete;

    // Unscaled transforms between caller arrays (which may be the same): 1 on success,
    // 0 for n = 0, for odd n in the real forms, or when no plan could be built.
    // realFFT writes the n/2 + 1 bins 0 .. n/2; realInverseFFT reads them.
    static int FFT(const double_complex* input, double_complex* output, unsigned n);
    static int inverseFFT(const double_complex* input, double_complex* output, unsigned n);
    static int realFFT(const double* input, double_complex* output, unsigned n);
    static int realInverseFFT(const double_complex* input, double* output, unsigned n);

    // Forward and inverse complex transform of n points into the output buffer, scaled as
    // normalizeType says. Null for n = 0 or when memory or the plan fails.
    double_complex* FFT(const double_complex* input, unsigned n,
                        FFTInterface::normalize_type normalizeType);
    double_complex* iFFT(const double_complex* input, unsigned n,
                         FFTInterface::normalize_type normalizeType);
    // Forward transform of n real values: the bins 0 .. n/2, or with fullSpectrum all n
    // bins (the upper ones conjugates of the lower). Null for odd n or n = 0.
    double_complex* FFT(const double* input, unsigned n, bool fullSpectrum,
                        FFTInterface::normalize_type normalizeType);

    // Fill the input buffer with n doubles (or n complex values with zero imaginary
    // parts): the first min(size, count, n) source values, then zeros. Null only when
    // memory runs out.
    double* copyToInputVector(const std::vector<double>& vector, std::size_t count, unsigned n);
    double* copyToInputVector(const double* array, std::size_t count, unsigned n);
    double_complex* copyToComplexInputVector(const std::vector<double>& vector, std::size_t count,
                                             unsigned n);
    double_complex* copyToComplexInputVector(const double* array, std::size_t count, unsigned n);

    // out = in[k .. end) followed by in[0 .. k); in and out distinct, k <= in.size().
    void computeFFTShiftImpl(const std::vector<double>& in, std::vector<double>& out, unsigned k);
    // Zero frequency to the middle (index floor(N/2)) and back, for N reals or N/2
    // interleaved complex values; the inverse forms undo the forward ones for odd
    // lengths too.
    void computeRealFFTShift(const std::vector<double>& in, std::vector<double>& out);
    void computeRealInverseFFTShift(const std::vector<double>& in, std::vector<double>& out);
    void computeComplexFFTShift(const std::vector<double>& in, std::vector<double>& out);
    void computeComplexInverseFFTShift(const std::vector<double>& in, std::vector<double>& out);

    // Window functions: w is cleared and receives n values. Symmetric forms and
    // kaiser give [1] for n <= 1; triang gives [] for 0, the periodic forms give [] for 0
    // and the symmetric window of n + 1 points without its last point otherwise.
    static void hann(unsigned n, std::vector<double>& w);
    static void hannPeriodic(unsigned n, std::vector<double>& w);
    static void hamming(unsigned n, std::vector<double>& w);
    static void hammingPeriodic(unsigned n, std::vector<double>& w);
    static void blackman(unsigned n, std::vector<double>& w);
    static void blackmanPeriodic(unsigned n, std::vector<double>& w);
    static void bartlett(unsigned n, std::vector<double>& w);
    static void triang(unsigned n, std::vector<double>& w);
    // I0(beta sqrt(1 - r^2)) / I0(beta) for r from -1 to 1; beta is not checked.
    static void kaiser(unsigned n, double beta, std::vector<double>& w);

private:
    // A scratch array of doubles; its contents are undefined after it grows.
    struct cBuffer
    {
        std::unique_ptr<double[]> data;
        std::size_t capacity = 0;

        // Room for need doubles: the capacity becomes need, or capacity + 16 when need
        // exceeds it by less than that. false when memory runs out.
        bool grow(std::size_t need);
    };

    double* fillInput(const double* source, std::size_t available, std::size_t needDoubles,
                      bool asComplex);

    // Declared in this order so that the output buffer is released first.
    cBuffer input_;
    cBuffer output_;
};

}  // namespace qv3
