// cQvVector and cQvMathOptionsVector: a small numeric vector (real or complex values) with
// norms, random filling, extrema, comparison, plain-text files and slices for parallel
// workers.
#pragma once

#include "base/core/qv_complex.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv3
{

// How a vector is cut into slices: at least minimumSizePerThread values a slice, at most
// numberOfThreads slices (values below 1 count as 1). Read only; never owned by a vector.
struct cQvMathOptionsVector
{
    int minimumSizePerThread = 1;
    int numberOfThreads = 1;
};

// Values of type T (double or double_complex), norms of type R, indices of type I. The
// buffer is the vector's own unless it uses external memory (the caller's, never
// released). Indexing is unchecked. The slices (beginThread, endThread) cut the values
// into parts callers may hand to parallel workers; the vector's own operations run over
// all of them in turn. Reports go to standard output. Copies and assignments give empty
// vectors with the options kept: values are copied with resize and copy.
template <class T, class R, class I>
class cQvVector
{
public:
    explicit cQvVector(const cQvMathOptionsVector* options = nullptr);
    // n values of an own buffer: reals uninitialised, complex values 0.
    cQvVector(I n, const cQvMathOptionsVector* options);
    // The caller's n values.
    cQvVector(T* values, I n, const cQvMathOptionsVector* options);
    cQvVector(const cQvVector& other);
    cQvVector& operator=(const cQvVector& other);
    ~cQvVector() = default;

    const cQvMathOptionsVector* options() const { return m_options; }
    T* values() { return m_values; }
    const T* values() const { return m_values; }
    I size() const { return m_size; }
    I allocatedSize() const { return m_allocatedSize; }
    bool flagExternalMemory() const { return m_flagExternalMemory; }
    const std::vector<T*>& beginThread() const { return m_beginThread; }
    const std::vector<T*>& endThread() const { return m_endThread; }
    T& operator[](I i) { return m_values[i]; }
    const T& operator[](I i) const { return m_values[i]; }

    // Takes the options when it has none yet and cuts the slices again.
    void initThreads(const cQvMathOptionsVector* options);
    void useExternalMemory(T* values, I n);
    // n values; a larger n than allocated gets a new buffer without the old values.
    void resize(I n, const cQvMathOptionsVector* options);
    // The same keeping the old values (added complex values are 0).
    void resizeAndCopy(I n);
    // The source's values to the start of these; throws std::logic_error when the slice
    // counts differ or this vector is shorter.
    template <class V>
    void copy(const V& source)
    {
        if (source.beginThread().size() != m_beginThread.size())
            throw std::logic_error("cQvVector::copy: the slice counts differ");
        if (source.size() > m_size)
            throw std::logic_error("cQvVector::copy: the target is shorter");
        for (I i = 0; i < source.size(); ++i)
            m_values[i] = source[i];
    }

    void reset();
    // reset, then value i = 1 when i is below the size.
    void unitVector(I i);
    // sqrt of the sum of |v|^2; 0 when empty.
    R norm() const;
    // The largest |v| and the first position holding it; 0 and 0 when empty or all 0.
    R maxNorm(I& index) const;
    // Divided by the norm unless that is 0; answers the norm.
    R normalize();
    // Multiplied by 1/d unless d is 0.
    template <class D>
    void div(const D& d)
    {
        if (d == D(0))
            return;
        const D inverse = D(1) / d;
        for (I i = 0; i < m_size; ++i)
            m_values[i] *= inverse;
    }
    // Imaginary parts negated (nothing for reals).
    void conjugate();
    // min + (max - min) r / 2147483647 with r from std::rand(), per part.
    void fillRandom(const T& min, const T& max);
    // Over the first count values (all when count is the size; count must not exceed it),
    // real and imaginary parts alike; -1 and 1 when empty.
    void computeMinimumAndMaximum(R& minimum, R& maximum, I count) const;
    // Prints the norms and the largest difference; answers |other - this| / |other| (or
    // relative to |this|, or absolute, when a norm is 0).
    R compare(const cQvVector& other) const;

    // Text files: one line "index<TAB>value" per value. rf resets, then reads index and
    // value pairs until size pairs or the end (pairs with an index beyond are skipped; a
    // token that is no number ends the reading); cf compares with a file; pn and p print.
    void rf(const std::string& path);
    void pf(const std::string& path) const;
    void cf(const std::string& path) const;
    void pn(const std::string& name) const;
    void p() const { pn(""); }

private:
    void allocate(I n);

    const cQvMathOptionsVector* m_options = nullptr;
    T* m_values = nullptr;
    I m_size = 0;
    I m_allocatedSize = 0;
    bool m_flagExternalMemory = false;
    std::unique_ptr<T[]> m_ownValues;
    std::vector<T*> m_beginThread;
    std::vector<T*> m_endThread;
};

using cQvRealVector = cQvVector<double, double, unsigned int>;
using cQvComplexVector = cQvVector<double_complex, double, unsigned int>;

extern template class cQvVector<double, double, unsigned int>;
extern template class cQvVector<double_complex, double, unsigned int>;

}  // namespace qv3
