// cPseudoRandomNumbers64: the seedable 64-bit generator of the expression language.
#pragma once

#include <cstdint>

namespace qv3
{

// A combined generator of three 64-bit states (a linear congruential step, a xorshift and
// a multiply-with-carry), all arithmetic modulo 2^64. Not shared between threads.
class cPseudoRandomNumbers64
{
public:
    // A fixed state until the first seeding.
    cPseudoRandomNumbers64() = default;

    // Mixes the seed with the current state (0 counts as 11; a seed equal to the current v
    // as 12), so a seed repeats a sequence only from the same state.
    void seed(std::uint64_t value);
    // One step: the next 64-bit number.
    std::uint64_t nextInteger();
    // One step as a fraction in [0, 1]: the number rounded to a double, times 2^-64 (1
    // only when the number rounds up to 2^64).
    double nextFraction();

    void setState(std::uint64_t u, std::uint64_t v, std::uint64_t w);
    void getState(std::uint64_t& u, std::uint64_t& v, std::uint64_t& w) const;

private:
    std::uint64_t m_u = 0x2545F4914F6CDD1Dull;
    std::uint64_t m_v = 4101842887655102017ull;
    std::uint64_t m_w = 1;
};

}  // namespace qv3
