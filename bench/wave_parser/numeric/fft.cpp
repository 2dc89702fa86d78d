// Cost of the FFT wrapper's complex and real forward transforms (plans cached per
// thread) next to the KISS FFT template's own transform with its plan built once outside
// the timing, for 2^10 to 2^22 points and awkward sizes (twice a prime, 3 * 5 * 7 * k,
// the prime 100,003). After the benchmarks NumPy's fft and rfft are timed on the same
// sizes through /usr/bin/python3. Run by hand:
//   build/bench/bench_fft [--benchmark_filter=...] [--no_numpy]
#include <benchmark/benchmark.h>

#include <kissfft/kissfft.hh>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/numeric/fft_interface.h"

using qv3::cFFTInterface;
using qv3::double_complex;

namespace
{

std::vector<double> randomValues(std::size_t count)
{
    std::mt19937_64 generator(count);
    std::uniform_real_distribution<double> uniform(-1, 1);
    std::vector<double> values(count);
    for (double& value : values)
        value = uniform(generator);
    return values;
}

std::vector<double_complex> randomComplex(std::size_t n)
{
    const std::vector<double> values = randomValues(2 * n);
    std::vector<double_complex> result;
    for (std::size_t i = 0; i < n; ++i)
        result.emplace_back(values[2 * i], values[2 * i + 1]);
    return result;
}

void setCounters(benchmark::State& state, std::size_t n)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["n"] = static_cast<double>(n);
}

void BM_WrapperComplex(benchmark::State& state)
{
    const auto n = static_cast<unsigned>(state.range(0));
    const std::vector<double_complex> x = randomComplex(n);
    cFFTInterface fft;
    // One call outside the timing, as the template's plan is built outside it: the
    // thread's plan and the object's output buffer are then in place.
    fft.FFT(x.data(), n, qv3::FFTInterface::normalizeInverse);
    for (auto _ : state)
        benchmark::DoNotOptimize(fft.FFT(x.data(), n, qv3::FFTInterface::normalizeInverse));
    setCounters(state, n);
}

void BM_KissComplex(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double_complex> x = randomComplex(n);
    std::vector<double_complex> out(n);
    const kissfft<double> plan(n, false);
    for (auto _ : state) {
        plan.transform(x.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, n);
}

void BM_WrapperReal(benchmark::State& state)
{
    const auto n = static_cast<unsigned>(state.range(0));
    const std::vector<double> x = randomValues(n);
    cFFTInterface fft;
    fft.FFT(x.data(), n, false, qv3::FFTInterface::normalizeInverse);
    for (auto _ : state)
        benchmark::DoNotOptimize(fft.FFT(x.data(), n, false, qv3::FFTInterface::normalizeInverse));
    setCounters(state, n);
}

// The template's real transform: n real values through a plan of n/2 points; bins 0 and
// n/2 packed into the first value.
void BM_KissReal(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> x = randomValues(n);
    std::vector<double_complex> out(n / 2);
    const kissfft<double> plan(n / 2, false);
    for (auto _ : state) {
        plan.transform_real(x.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, n);
}

// Powers of two and sizes with small factors, which the template handles directly.
void directSizes(benchmark::internal::Benchmark* b)
{
    for (int power = 10; power <= 22; power += 2)
        b->Arg(1 << power);
    b->Arg(2 * 4999)->Arg(3 * 5 * 7 * 1024)->Arg(3 * 5 * 7 * 10000);
}

// Sizes with a large prime factor: only the wrapper (Bluestein) finishes them quickly.
void awkwardSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(2 * 65537)->Arg(2 * 524287)->Arg(100003);
}

BENCHMARK(BM_WrapperComplex)
    ->Apply(directSizes)
    ->Apply(awkwardSizes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KissComplex)->Apply(directSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperReal)
    ->Apply(directSizes)
    ->Arg(2 * 65537)
    ->Arg(2 * 524287)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KissReal)->Apply(directSizes)->Unit(benchmark::kMicrosecond);

const char* const numpyScript = R"(
import sys, time
import numpy as np
for n in [int(a) for a in sys.argv[1:]]:
    rng = np.random.default_rng(n)
    z = rng.uniform(-1, 1, n) + 1j * rng.uniform(-1, 1, n)
    r = rng.uniform(-1, 1, n)
    for name, function, data in (('fft', np.fft.fft, z), ('rfft', np.fft.rfft, r)):
        if name == 'rfft' and n % 2:
            continue
        repeats = max(3, min(200, 2**22 // n))
        best = float('inf')
        for _ in range(repeats):
            start = time.perf_counter()
            function(data)
            best = min(best, time.perf_counter() - start)
        print('numpy %-5s n=%-9d %12.1f us' % (name, n, best * 1e6))
        sys.stdout.flush()
)";

void runNumpy()
{
    std::string command = "/usr/bin/python3 -";
    for (int power = 10; power <= 22; power += 2)
        command += " " + std::to_string(1 << power);
    for (const int n :
         {2 * 4999, 3 * 5 * 7 * 1024, 3 * 5 * 7 * 10000, 2 * 65537, 2 * 524287, 100003})
        command += " " + std::to_string(n);
    FILE* python = popen(command.c_str(), "w");
    if (python == nullptr) {
        std::perror("popen");
        return;
    }
    std::fputs(numpyScript, python);
    if (pclose(python) != 0)
        std::fprintf(stderr, "NumPy comparison failed (is python3-numpy installed?)\n");
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", runNumpy);
}
