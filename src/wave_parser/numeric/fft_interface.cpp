// The FFT wrapper: buffers, scaling, spectrum completion, input copies and FFT shifts.
#include "wave_parser/numeric/fft_interface.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

#include "wave_parser/numeric/fft_backend.h"

namespace qv3
{

namespace
{

void scale(double_complex* values, std::size_t count, double factor)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] *= factor;
}

// The factor normalizeType asks for on the side given by scaledType (1/n or 1/sqrt(n)),
// or 0 when nothing is scaled.
double scaleFactor(FFTInterface::normalize_type normalizeType,
                   FFTInterface::normalize_type scaledType, unsigned n)
{
    if (normalizeType == scaledType)
        return 1.0 / n;
    if (normalizeType == FFTInterface::normalizeSymmetric)
        return std::sqrt(1.0 / n);
    return 0;
}

}  // namespace

bool cFFTInterface::cBuffer::grow(std::size_t need)
{
    if (need <= capacity)
        return true;
    const std::size_t newCapacity = need - capacity < 16 ? capacity + 16 : need;
    data.reset();
    capacity = 0;
    try {
        data = std::make_unique_for_overwrite<double[]>(newCapacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    capacity = newCapacity;
    return true;
}

cFFTInterface::cFFTInterface() = default;
cFFTInterface::~cFFTInterface() = default;

int cFFTInterface::FFT(const double_complex* input, double_complex* output, unsigned n)
{
    return fftBackend::transformComplex(input, output, n, false) ? 1 : 0;
}

int cFFTInterface::inverseFFT(const double_complex* input, double_complex* output, unsigned n)
{
    return fftBackend::transformComplex(input, output, n, true) ? 1 : 0;
}

int cFFTInterface::realFFT(const double* input, double_complex* output, unsigned n)
{
    return fftBackend::transformRealForward(input, output, n) ? 1 : 0;
}

int cFFTInterface::realInverseFFT(const double_complex* input, double* output, unsigned n)
{
    return fftBackend::transformRealInverse(input, output, n) ? 1 : 0;
}

double_complex* cFFTInterface::FFT(const double_complex* input, unsigned n,
                                   FFTInterface::normalize_type normalizeType)
{
    if (n == 0 || !output_.grow(2 * std::size_t(n)))
        return nullptr;
    auto* output = reinterpret_cast<double_complex*>(output_.data.get());
    if (!fftBackend::transformComplex(input, output, n, false))
        return nullptr;
    if (const double factor = scaleFactor(normalizeType, FFTInterface::normalizeForward, n))
        scale(output, n, factor);
    return output;
}

double_complex* cFFTInterface::iFFT(const double_complex* input, unsigned n,
                                    FFTInterface::normalize_type normalizeType)
{
    if (n == 0 || !output_.grow(2 * std::size_t(n)))
        return nullptr;
    auto* output = reinterpret_cast<double_complex*>(output_.data.get());
    if (!fftBackend::transformComplex(input, output, n, true))
        return nullptr;
    if (const double factor = scaleFactor(normalizeType, FFTInterface::normalizeInverse, n))
        scale(output, n, factor);
    return output;
}

double_complex* cFFTInterface::FFT(const double* input, unsigned n, bool fullSpectrum,
                                   FFTInterface::normalize_type normalizeType)
{
    if (n == 0)
        return nullptr;
    // The buffer grows before odd sizes are refused.
    if (!output_.grow(fullSpectrum ? 2 * std::size_t(n) : std::size_t(n) + 2) || n % 2 != 0)
        return nullptr;
    auto* output = reinterpret_cast<double_complex*>(output_.data.get());
    if (!fftBackend::transformRealForward(input, output, n))
        return nullptr;
    const unsigned half = n / 2;
    if (fullSpectrum) {
        // A real signal's spectrum is conjugate symmetric; the last step conjugates bin
        // n/2 in place, which only flips the sign of its zero imaginary part.
        for (unsigned i = 0; i < half; ++i)
            output[n - 1 - i] = std::conj(output[1 + i]);
    }
    if (const double factor = scaleFactor(normalizeType, FFTInterface::normalizeForward, n))
        scale(output, fullSpectrum ? n : half + 1, factor);
    return output;
}

double* cFFTInterface::fillInput(const double* source, std::size_t available,
                                 std::size_t needDoubles, bool asComplex)
{
    if (!input_.grow(needDoubles))
        return nullptr;
    double* buffer = input_.data.get();
    std::fill(buffer, buffer + needDoubles, 0.0);
    const std::size_t stride = asComplex ? 2 : 1;
    const std::size_t copied = std::min(available, needDoubles / stride);
    for (std::size_t i = 0; i < copied; ++i)
        buffer[i * stride] = source[i];
    return buffer;
}

double* cFFTInterface::copyToInputVector(const std::vector<double>& vector, std::size_t count,
                                         unsigned n)
{
    return fillInput(vector.data(), std::min(vector.size(), count), n, false);
}

double* cFFTInterface::copyToInputVector(const double* array, std::size_t count, unsigned n)
{
    return fillInput(array, count, n, false);
}

double_complex* cFFTInterface::copyToComplexInputVector(const std::vector<double>& vector,
                                                        std::size_t count, unsigned n)
{
    return reinterpret_cast<double_complex*>(
        fillInput(vector.data(), std::min(vector.size(), count), 2 * std::size_t(n), true));
}

double_complex* cFFTInterface::copyToComplexInputVector(const double* array, std::size_t count,
                                                        unsigned n)
{
    return reinterpret_cast<double_complex*>(fillInput(array, count, 2 * std::size_t(n), true));
}

void cFFTInterface::computeFFTShiftImpl(const std::vector<double>& in, std::vector<double>& out,
                                        unsigned k)
{
    assert(k <= in.size() && &in != &out);
    out.clear();
    out.reserve(in.size());
    out.insert(out.end(), in.begin() + k, in.end());
    out.insert(out.end(), in.begin(), in.begin() + k);
}

void cFFTInterface::computeRealFFTShift(const std::vector<double>& in, std::vector<double>& out)
{
    const std::size_t count = in.size();
    computeFFTShiftImpl(in, out, static_cast<unsigned>(count - count / 2));
}

void cFFTInterface::computeRealInverseFFTShift(const std::vector<double>& in,
                                               std::vector<double>& out)
{
    computeFFTShiftImpl(in, out, static_cast<unsigned>(in.size() / 2));
}

void cFFTInterface::computeComplexFFTShift(const std::vector<double>& in, std::vector<double>& out)
{
    const std::size_t count = in.size();
    computeFFTShiftImpl(in, out, static_cast<unsigned>(count - 2 * (count / 4)));
}

void cFFTInterface::computeComplexInverseFFTShift(const std::vector<double>& in,
                                                  std::vector<double>& out)
{
    computeFFTShiftImpl(in, out, static_cast<unsigned>((in.size() / 2) & ~std::size_t(1)));
}

}  // namespace qv3
