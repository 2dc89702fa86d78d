// The expression language's random generator.
#include "wave_parser/expressions/language/pseudo_random_numbers_64.h"

namespace qv3
{

void cPseudoRandomNumbers64::seed(std::uint64_t value)
{
    if (value == 0)
        value = 11;
    if (value == m_v)
        value = 12;
    m_u = value ^ m_v;
    static_cast<void>(nextInteger());  // the steps only mix the state
    m_v = m_u;
    static_cast<void>(nextInteger());
    m_w = m_v;
    static_cast<void>(nextInteger());
}

std::uint64_t cPseudoRandomNumbers64::nextInteger()
{
    m_u = m_u * 2862933555777941757ull + 7046029254386353087ull;
    m_v ^= m_v >> 17;
    m_v ^= m_v << 31;
    m_v ^= m_v >> 8;
    m_w = 4294957665ull * (m_w & 0xFFFFFFFFull) + (m_w >> 32);
    std::uint64_t x = m_u ^ (m_u << 21);
    x ^= x >> 35;
    x ^= x << 4;
    return (x + m_v) ^ m_w;
}

double cPseudoRandomNumbers64::nextFraction()
{
    return static_cast<double>(nextInteger()) * 0x1p-64;
}

void cPseudoRandomNumbers64::setState(std::uint64_t u, std::uint64_t v, std::uint64_t w)
{
    m_u = u;
    m_v = v;
    m_w = w;
}

void cPseudoRandomNumbers64::getState(std::uint64_t& u, std::uint64_t& v, std::uint64_t& w) const
{
    u = m_u;
    v = m_v;
    w = m_w;
}

}  // namespace qv3
