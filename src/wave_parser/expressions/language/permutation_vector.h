// cPermutationVector: a permutation of the indices 0 .. n - 1 with its moves, inverse,
// checks and plain-text files.
#pragma once

#include <memory>
#include <string>

namespace qv3
{

// Holds n indices; only verify() checks that they are a permutation. Positions given to
// perm, swap, rotate, setFromInverse and the values of initFromInverse's argument are
// unchecked. Reports go to standard output.
template <class I>
class cPermutationVector
{
public:
    // n entries, the identity.
    explicit cPermutationVector(I n = 0);
    cPermutationVector(const cPermutationVector&) = delete;
    cPermutationVector& operator=(const cPermutationVector&) = delete;

    I* values() { return m_values.get(); }
    const I* values() const { return m_values.get(); }
    I& operator[](I i) { return m_values[i]; }
    const I& operator[](I i) const { return m_values[i]; }
    I size() const { return m_size; }
    I allocatedSize() const { return m_allocatedSize; }

    void init();
    I perm(I i) const { return m_values[i]; }
    void swap(I i, I j);
    // The value at i moves to j, the ones between shift by one towards i.
    void rotate(I i, I j);
    // A larger n than allocated gets new entries (undefined, old values lost).
    void resize(I n);
    // Value at other[i] becomes i.
    void setFromInverse(const cPermutationVector& other, I i);
    // This becomes the inverse of other (same size only).
    void initFromInverse(const cPermutationVector& other);
    // Equal to other, differences printed.
    bool verify(const cPermutationVector& other) const;
    // No value twice and none outside 0 .. n - 1, each fault printed.
    bool verify() const;

    // Text files: "index<TAB>value" lines and an empty line. rf starts from the identity
    // and stores the pairs whose index is in range until the end or a token that is no
    // unsigned number.
    void rf(const std::string& path);
    void pf(const std::string& path) const;
    void cf(const std::string& path) const;
    void p() const;

private:
    std::unique_ptr<I[]> m_values;
    I m_size = 0;
    I m_allocatedSize = 0;
};

extern template class cPermutationVector<unsigned int>;

}  // namespace qv3
