// FFT back end: plans over the KISS FFT template, Bluestein's method for sizes with a
// large prime factor, the real transforms built on a complex transform of half the size,
// and the per-thread plan cache.
#include "wave_parser/numeric/fft_backend.h"

#include <kissfft/kissfft.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace qv3::fftBackend
{

namespace
{

using cpx = double_complex;
using cKissPlan = kissfft<double>;

const double pi = 3.14159265358979323846;

std::size_t largestPrimeFactor(std::size_t n)
{
    std::size_t largest = 1;
    for (std::size_t p = 2; p * p <= n; p += (p == 2 ? 1 : 2)) {
        while (n % p == 0) {
            largest = p;
            n /= p;
        }
    }
    return n > 1 ? n : largest;
}

// The smallest size of at least n whose prime factors are 2, 3 and 5, all of which the
// template has butterflies for.
std::size_t nextFastSize(std::size_t n)
{
    std::size_t best = 1;
    while (best < n)
        best *= 2;
    for (std::size_t p5 = 1; p5 < best; p5 *= 5) {
        for (std::size_t p35 = p5; p35 < best; p35 *= 3) {
            std::size_t candidate = p35;
            while (candidate < n)
                candidate *= 2;
            if (candidate < best)
                best = candidate;
        }
    }
    return best;
}

bool overlaps(const void* a, std::size_t aBytes, const void* b, std::size_t bBytes)
{
    const auto aBegin = reinterpret_cast<std::uintptr_t>(a);
    const auto bBegin = reinterpret_cast<std::uintptr_t>(b);
    return aBegin < bBegin + bBytes && bBegin < aBegin + aBytes;
}

// The largest divisor of n not above its square root.
std::size_t fourStepRows(std::size_t n)
{
    auto d = static_cast<std::size_t>(std::sqrt(static_cast<double>(n)));
    while (d * d > n)
        --d;
    while (d > 1 && n % d != 0)
        --d;
    return d;
}

// A complex DFT of n = n1 n2 points as n2 transforms of n1 points and n1 of n2 points
// (the four-step method). One transform of the template over a large n walks the whole
// array with wide strides at every stage; these small ones stay in the cache. Columns and
// rows move through a scratch block of fourStepBlock transforms at a time, so that the
// large arrays are read and written in runs of neighbouring values.
class cFourStepPlan
{
public:
    static constexpr std::size_t fourStepBlock = 16;

    cFourStepPlan(std::size_t n1, std::size_t n2, bool inverse)
        : n1_(n1), n2_(n2), columns_(n1, inverse), rows_(n2, inverse), twiddles_(n1 * n2),
          work_(n1 * n2), block_(fourStepBlock * std::max(n1, n2)), blockOut_(block_.size())
    {
        // twiddles_[k1 n2 + j2] = e^(-+ 2 pi i k1 j2 / n), the exponent reduced exactly.
        const std::size_t n = n1 * n2;
        const double sign = inverse ? 2.0 : -2.0;
        for (std::size_t k1 = 0; k1 < n1; ++k1) {
            std::size_t exponent = 0;  // k1 j2 mod n
            for (std::size_t j2 = 0; j2 < n2; ++j2) {
                twiddles_[k1 * n2 + j2] =
                    std::polar(1.0, sign * pi * static_cast<double>(exponent) / n);
                exponent = (exponent + k1) % n;
            }
        }
    }

    std::size_t weight() const
    {
        return n1_ + n2_ + twiddles_.size() + work_.size() + block_.size() + blockOut_.size();
    }

    // With x_(j1 n2 + j2) and X_(k1 + n1 k2): a transform over j1 for each j2, the twiddle
    // W_n^(j2 k1), then a transform over j2 for each k1. in is read completely before out
    // is written, so the two may overlap.
    void run(const cpx* in, cpx* out)
    {
        for (std::size_t j2 = 0; j2 < n2_; j2 += fourStepBlock) {
            const std::size_t width = std::min(fourStepBlock, n2_ - j2);
            for (std::size_t j1 = 0; j1 < n1_; ++j1)
                for (std::size_t b = 0; b < width; ++b)
                    block_[b * n1_ + j1] = in[j1 * n2_ + j2 + b];
            for (std::size_t b = 0; b < width; ++b)
                columns_.transform(&block_[b * n1_], &blockOut_[b * n1_]);
            for (std::size_t k1 = 0; k1 < n1_; ++k1)
                for (std::size_t b = 0; b < width; ++b)
                    work_[k1 * n2_ + j2 + b] =
                        blockOut_[b * n1_ + k1] * twiddles_[k1 * n2_ + j2 + b];
        }
        for (std::size_t k1 = 0; k1 < n1_; k1 += fourStepBlock) {
            const std::size_t width = std::min(fourStepBlock, n1_ - k1);
            for (std::size_t b = 0; b < width; ++b)
                rows_.transform(&work_[(k1 + b) * n2_], &blockOut_[b * n2_]);
            for (std::size_t k2 = 0; k2 < n2_; ++k2)
                for (std::size_t b = 0; b < width; ++b)
                    out[k1 + b + n1_ * k2] = blockOut_[b * n2_ + k2];
        }
    }

private:
    std::size_t n1_;
    std::size_t n2_;
    cKissPlan columns_;
    cKissPlan rows_;
    std::vector<cpx> twiddles_;
    std::vector<cpx> work_;
    std::vector<cpx> block_;
    std::vector<cpx> blockOut_;
};

// A complex DFT of one size and direction. The template's transform needs distinct
// input and output; run() copies an overlapping input aside first.
class cComplexPlan
{
public:
    cComplexPlan(std::size_t n, bool inverse) : n_(n)
    {
        if (largestPrimeFactor(n) <= bluesteinPrimeFactorLimit) {
            const std::size_t rows = fourStepRows(n);
            if (n >= fourStepMinimum && n <= fourStepMaximum &&
                rows >= cFourStepPlan::fourStepBlock)
                fourStep_.emplace(rows, n / rows, inverse);
            else
                direct_.emplace(n, inverse);
            return;
        }
        // Bluestein: with w_k = e^(-+ i pi k^2 / n), X_k = w_k sum_j (x_j w_j) conj(w_(k-j)),
        // a cyclic convolution of a fast size m >= 2n - 1.
        m_ = nextFastSize(2 * n - 1);
        convolution_.emplace(m_, false);
        chirp_.resize(n);
        const double sign = inverse ? 1.0 : -1.0;
        std::size_t square = 0;  // k^2 mod 2n, kept exact for every n
        for (std::size_t k = 0; k < n; ++k) {
            chirp_[k] = std::polar(1.0, sign * pi * static_cast<double>(square) / n);
            square = (square + 2 * k + 1) % (2 * n);
        }
        std::vector<cpx> kernel(m_, cpx(0, 0));
        kernel[0] = std::conj(chirp_[0]);
        for (std::size_t k = 1; k < n; ++k)
            kernel[k] = kernel[m_ - k] = std::conj(chirp_[k]);
        kernelSpectrum_.resize(m_);
        convolution_->transform(kernel.data(), kernelSpectrum_.data());
        // The inverse transform of the convolution is unscaled: fold 1/m in here.
        const double scale = 1.0 / static_cast<double>(m_);
        for (cpx& value : kernelSpectrum_)
            value *= scale;
        work_.resize(m_);
        spectrum_.resize(m_);
    }

    // Complex values the plan holds (twiddles, chirp, kernel and scratch).
    std::size_t weight() const
    {
        if (fourStep_)
            return fourStep_->weight();
        return n_ + copy_.capacity() + chirp_.size() + kernelSpectrum_.size() + work_.size() +
               spectrum_.size() + m_;
    }

    void run(const cpx* in, cpx* out)
    {
        if (fourStep_) {
            fourStep_->run(in, out);
            return;
        }
        if (overlaps(in, n_ * sizeof(cpx), out, n_ * sizeof(cpx))) {
            copy_.assign(in, in + n_);
            in = copy_.data();
        }
        if (direct_) {
            direct_->transform(in, out);
            return;
        }
        for (std::size_t k = 0; k < n_; ++k)
            work_[k] = in[k] * chirp_[k];
        std::fill(work_.begin() + n_, work_.end(), cpx(0, 0));
        convolution_->transform(work_.data(), spectrum_.data());
        // The inverse DFT as conj(DFT(conj(.))), so one forward plan serves both ways.
        for (std::size_t j = 0; j < m_; ++j)
            spectrum_[j] = std::conj(spectrum_[j] * kernelSpectrum_[j]);
        convolution_->transform(spectrum_.data(), work_.data());
        for (std::size_t k = 0; k < n_; ++k)
            out[k] = std::conj(work_[k]) * chirp_[k];
    }

private:
    std::size_t n_;
    std::optional<cKissPlan> direct_;
    std::optional<cFourStepPlan> fourStep_;
    std::size_t m_ = 0;
    std::optional<cKissPlan> convolution_;
    std::vector<cpx> chirp_;
    std::vector<cpx> kernelSpectrum_;
    std::vector<cpx> work_;
    std::vector<cpx> spectrum_;
    std::vector<cpx> copy_;
};

// A real DFT of an even size n through a complex DFT of h = n/2 points on the pairs
// (x_2j, x_2j+1) and a split into the transforms of the even and odd samples.
class cRealPlan
{
public:
    cRealPlan(std::size_t n, bool inverse) : h_(n / 2), half_(n / 2, inverse), twiddles_(n / 2)
    {
        // twiddles_[k] = e^(-i pi k / h) = e^(-2 pi i k / n).
        for (std::size_t k = 0; k < h_; ++k)
            twiddles_[k] = std::polar(1.0, -pi * static_cast<double>(k) / h_);
        if (inverse)
            scratch_.resize(h_);
    }

    std::size_t weight() const { return half_.weight() + twiddles_.size() + scratch_.size(); }

    void forward(const double* in, cpx* out)
    {
        half_.run(reinterpret_cast<const cpx*>(in), out);
        // With Z the transform of the pairs, E_k = (Z_k + conj Z_(h-k)) / 2 and
        // O_k = -i (Z_k - conj Z_(h-k)) / 2: X_k = E_k + W^k O_k and
        // X_(h-k) = conj(E_k - W^k O_k).
        for (std::size_t k = 1, l = h_ - 1; k < l; ++k, --l) {
            const cpx zk = out[k];
            const cpx zl = std::conj(out[l]);
            const cpx even = 0.5 * (zk + zl);
            const cpx diff = zk - zl;
            const cpx odd(0.5 * diff.imag(), -0.5 * diff.real());
            const cpx turned = twiddles_[k] * odd;
            out[k] = even + turned;
            out[l] = std::conj(even - turned);
        }
        if (h_ % 2 == 0 && h_ >= 2)
            out[h_ / 2] = std::conj(out[h_ / 2]);
        const cpx z0 = out[0];
        out[0] = cpx(z0.real() + z0.imag(), 0.0);
        out[h_] = cpx(z0.real() - z0.imag(), 0.0);
    }

    void inverse(const cpx* in, double* out)
    {
        // Z_k = (X_k + conj X_(h-k)) + i conj(W^k) (X_k - conj X_(h-k)), whose inverse
        // transform is n/2 times the pairs, i.e. the unscaled inverse of the real DFT.
        scratch_[0] = cpx(in[0].real() + in[h_].real(), in[0].real() - in[h_].real());
        for (std::size_t k = 1; k < h_; ++k) {
            const cpx a = in[k];
            const cpx b = std::conj(in[h_ - k]);
            const cpx turned = std::conj(twiddles_[k]) * (a - b);
            scratch_[k] = (a + b) + cpx(-turned.imag(), turned.real());
        }
        half_.run(scratch_.data(), reinterpret_cast<cpx*>(out));
    }

private:
    std::size_t h_;
    cComplexPlan half_;
    std::vector<cpx> twiddles_;
    std::vector<cpx> scratch_;
};

enum class planKind
{
    complexForward,
    complexInverse,
    realForward,
    realInverse,
};

struct cCachedPlan
{
    std::size_t n = 0;
    planKind kind = planKind::complexForward;
    std::uint64_t lastUse = 0;
    std::unique_ptr<cComplexPlan> complexPlan;
    std::unique_ptr<cRealPlan> realPlan;

    bool filled() const { return complexPlan || realPlan; }
    std::size_t weight() const
    {
        return complexPlan ? complexPlan->weight() : realPlan ? realPlan->weight() : 0;
    }
    void release()
    {
        complexPlan.reset();
        realPlan.reset();
    }
};

// Plans of this thread: building one costs about as much as a transform, and plans hold
// scratch space, so they are never shared between threads (no lock needed). What the
// plans hold together is bounded, since a thread keeps them for its whole life.
struct cPlanCache
{
    std::array<cCachedPlan, cachedPlansPerThread> entries;
    std::uint64_t clock = 0;

    // The entry of n and kind, or the least recently used one emptied for it.
    cCachedPlan& find(std::size_t n, planKind kind)
    {
        cCachedPlan* oldest = &entries[0];
        std::uint64_t oldestUse = UINT64_MAX;
        for (cCachedPlan& entry : entries) {
            if (entry.filled() && entry.n == n && entry.kind == kind) {
                entry.lastUse = ++clock;
                return entry;
            }
            // An entry whose plan could not be built counts as free.
            const std::uint64_t use = entry.filled() ? entry.lastUse : 0;
            if (use < oldestUse) {
                oldest = &entry;
                oldestUse = use;
            }
        }
        // Release the old plan before building the new one, so that two large plans
        // never coexist here.
        oldest->release();
        oldest->n = n;
        oldest->kind = kind;
        oldest->lastUse = ++clock;
        return *oldest;
    }

    // Drops the least recently used plans until the rest fit in the budget; a plan that
    // alone exceeds it (current included) is not kept.
    void keepWithinBudget()
    {
        for (;;) {
            std::size_t total = 0;
            cCachedPlan* oldest = nullptr;
            for (cCachedPlan& entry : entries) {
                if (!entry.filled())
                    continue;
                total += entry.weight();
                if (oldest == nullptr || entry.lastUse < oldest->lastUse)
                    oldest = &entry;
            }
            if (total <= cachedValuesPerThread || oldest == nullptr)
                return;
            oldest->release();
        }
    }
};

thread_local cPlanCache planCache;

// Runs use(plan) on the cached plan of n and kind, building it first when needed; false
// when memory runs out.
template <typename Plan, typename Use>
bool withPlan(std::size_t n, planKind kind, std::unique_ptr<Plan> cCachedPlan::*member, Use use)
{
    try {
        cCachedPlan& entry = planCache.find(n, kind);
        if (!(entry.*member)) {
            const bool inverse = kind == planKind::complexInverse || kind == planKind::realInverse;
            entry.*member = std::make_unique<Plan>(n, inverse);
        }
        use(*(entry.*member));
        planCache.keepWithinBudget();
    } catch (const std::bad_alloc&) {
        planCache.keepWithinBudget();
        return false;
    }
    return true;
}

}  // namespace

bool transformComplex(const double_complex* in, double_complex* out, std::size_t n, bool inverse)
{
    if (n == 0)
        return false;
    return withPlan(n, inverse ? planKind::complexInverse : planKind::complexForward,
                    &cCachedPlan::complexPlan, [&](cComplexPlan& plan) { plan.run(in, out); });
}

bool transformRealForward(const double* in, double_complex* out, std::size_t n)
{
    if (n == 0 || n % 2 != 0)
        return false;
    return withPlan(n, planKind::realForward, &cCachedPlan::realPlan,
                    [&](cRealPlan& plan) { plan.forward(in, out); });
}

bool transformRealInverse(const double_complex* in, double* out, std::size_t n)
{
    if (n == 0 || n % 2 != 0)
        return false;
    return withPlan(n, planKind::realInverse, &cCachedPlan::realPlan,
                    [&](cRealPlan& plan) { plan.inverse(in, out); });
}

}  // namespace qv3::fftBackend
