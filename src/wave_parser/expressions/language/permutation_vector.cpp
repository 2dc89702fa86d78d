// cPermutationVector of unsigned indices.
#include "wave_parser/expressions/language/permutation_vector.h"

#include "base/text/qv_string.h"

#include <fstream>
#include <iostream>
#include <vector>

namespace qv3
{

template <class I>
cPermutationVector<I>::cPermutationVector(I n)
{
    resize(n);
    init();
}

template <class I>
void cPermutationVector<I>::init()
{
    for (I i = 0; i < m_size; ++i)
        m_values[i] = i;
}

template <class I>
void cPermutationVector<I>::swap(I i, I j)
{
    const I value = m_values[i];
    m_values[i] = m_values[j];
    m_values[j] = value;
}

template <class I>
void cPermutationVector<I>::rotate(I i, I j)
{
    if (i == j)
        return;
    const I moved = m_values[i];
    if (i < j) {
        for (I k = i; k < j; ++k)
            m_values[k] = m_values[k + 1];
    } else {
        for (I k = i; k > j; --k)
            m_values[k] = m_values[k - 1];
    }
    m_values[j] = moved;
}

template <class I>
void cPermutationVector<I>::resize(I n)
{
    if (n > m_allocatedSize) {
        m_values.reset(new I[n]);
        m_allocatedSize = n;
    }
    m_size = n;
}

template <class I>
void cPermutationVector<I>::setFromInverse(const cPermutationVector& other, I i)
{
    m_values[other[i]] = i;
}

template <class I>
void cPermutationVector<I>::initFromInverse(const cPermutationVector& other)
{
    if (other.size() != m_size)
        return;
    for (I i = 0; i < m_size; ++i)
        setFromInverse(other, i);
}

template <class I>
bool cPermutationVector<I>::verify(const cPermutationVector& other) const
{
    if (other.size() != m_size) {
        std::cout << "sizes differ \n";
        return false;
    }
    bool same = true;
    for (I i = 0; i < m_size; ++i) {
        if (m_values[i] != other[i]) {
            std::cout << "permutations are not consistent for index == " << i << "\n";
            same = false;
        }
    }
    return same;
}

template <class I>
bool cPermutationVector<I>::verify() const
{
    std::vector<bool> seen(m_size, false);
    bool valid = true;
    for (I i = 0; i < m_size; ++i) {
        const I v = m_values[i];
        if (v >= m_size) {
            // No position of the table: not a permutation.
            std::cout << i << " ~ " << v << " is out of range.\n";
            valid = false;
            continue;
        }
        if (seen[v]) {
            std::cout << i << " ~ " << v << " is contained more than once.\n";
            valid = false;
        }
        seen[v] = true;
    }
    return valid;
}

template <class I>
void cPermutationVector<I>::rf(const std::string& path)
{
    init();
    std::ifstream in(path);
    if (!in) {
        std::cout << "could not open file " << path << " !!!\n";
        return;
    }
    std::string indexText;
    std::string valueText;
    while (in >> indexText >> valueText) {
        unsigned long long index = 0;
        unsigned long long value = 0;
        // A token that is no unsigned number ends the reading.
        if (!cQvString(indexText).toUint64(index) || !cQvString(valueText).toUint64(value) ||
            value > static_cast<I>(-1))
            return;
        if (index < m_size)
            m_values[index] = static_cast<I>(value);
    }
}

template <class I>
void cPermutationVector<I>::pf(const std::string& path) const
{
    std::ofstream out(path);
    if (!out) {
        std::cout << "could not open file " << path << " !!!\n";
        return;
    }
    for (I i = 0; i < m_size; ++i)
        out << i << "\t" << m_values[i] << "\n";
    out << "\n";
}

template <class I>
void cPermutationVector<I>::cf(const std::string& path) const
{
    cPermutationVector fromFile(m_size);
    fromFile.rf(path);
    std::size_t differences = 0;
    for (I i = 0; i < m_size; ++i)
        if (fromFile[i] != m_values[i])
            ++differences;
    if (differences != 0)
        std::cout << "comparison failed (" << differences << " differences)\n";
}

template <class I>
void cPermutationVector<I>::p() const
{
    std::cout << "vector size = " << m_size << "\n";
    for (I i = 0; i < m_size; ++i)
        std::cout << i << "\t" << m_values[i] << "\n";
}

template class cPermutationVector<unsigned int>;

}  // namespace qv3
