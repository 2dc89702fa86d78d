// cQvVector for real and complex values.
#include "wave_parser/expressions/language/qv_vector.h"

#include "base/text/qv_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <type_traits>

namespace qv3
{

namespace qvVectorText
{

template <class T>
inline constexpr bool isComplexValue = std::is_same_v<T, double_complex>;

// The next blank-separated token; false at the end.
bool readVectorToken(std::istream& in, std::string& token)
{
    return static_cast<bool>(in >> token);
}

bool parseVectorReal(const std::string& text, double& value)
{
    return cQvString(text).toDouble(value);
}

// A value as written: a real, "(re,im)" or "(re)"; a parenthesised value may continue
// over further tokens until its ")".
template <class T>
bool readVectorValue(std::istream& in, T& value)
{
    std::string token;
    if (!readVectorToken(in, token))
        return false;
    if (token.front() != '(') {
        double x = 0.0;
        if (!parseVectorReal(token, x))
            return false;
        value = T(x);
        return true;
    }
    std::string next;
    while (token.back() != ')' && token.size() < 256 && readVectorToken(in, next))
        token += next;
    if (token.back() != ')')
        return false;
    const std::string inner = token.substr(1, token.size() - 2);
    const std::size_t comma = inner.find(',');
    double re = 0.0;
    double im = 0.0;
    if (!parseVectorReal(inner.substr(0, comma), re))
        return false;
    if (comma != std::string::npos && !parseVectorReal(inner.substr(comma + 1), im))
        return false;
    if constexpr (isComplexValue<T>)
        value = T(re, im);
    else
        value = T(re);
    return true;
}

void writeVectorNumber(std::FILE* file, double x)
{
    std::fprintf(file, "%.20e", x);
}

}  // namespace qvVectorText

template <class T, class R, class I>
cQvVector<T, R, I>::cQvVector(const cQvMathOptionsVector* options) : m_options(options)
{
    initThreads(nullptr);
}

template <class T, class R, class I>
cQvVector<T, R, I>::cQvVector(I n, const cQvMathOptionsVector* options) : m_options(options)
{
    allocate(n);
    m_size = n;
    initThreads(nullptr);
}

template <class T, class R, class I>
cQvVector<T, R, I>::cQvVector(T* values, I n, const cQvMathOptionsVector* options)
    : m_options(options), m_values(values), m_size(n), m_allocatedSize(n),
      m_flagExternalMemory(true)
{
    initThreads(nullptr);
}

template <class T, class R, class I>
cQvVector<T, R, I>::cQvVector(const cQvVector& other) : m_options(other.m_options)
{
    initThreads(nullptr);
}

template <class T, class R, class I>
cQvVector<T, R, I>& cQvVector<T, R, I>::operator=(const cQvVector& other)
{
    static_cast<void>(other);  // nothing is taken over: the target only becomes empty
    m_ownValues.reset();
    m_values = nullptr;
    m_size = 0;
    m_allocatedSize = 0;
    m_flagExternalMemory = false;
    initThreads(nullptr);
    return *this;
}

template <class T, class R, class I>
void cQvVector<T, R, I>::allocate(I n)
{
    // new T[n]: reals uninitialised, complex values 0.
    m_ownValues.reset(n > 0 ? new T[n] : nullptr);
    m_values = m_ownValues.get();
    m_allocatedSize = n;
    m_flagExternalMemory = false;
}

template <class T, class R, class I>
void cQvVector<T, R, I>::initThreads(const cQvMathOptionsVector* options)
{
    if (m_options == nullptr)
        m_options = options;
    m_beginThread.clear();
    m_endThread.clear();
    std::size_t slices = 1;
    if (m_options != nullptr) {
        const std::size_t perSlice =
            static_cast<std::size_t>(std::max(m_options->minimumSizePerThread, 1));
        const std::size_t threads =
            static_cast<std::size_t>(std::max(m_options->numberOfThreads, 1));
        const std::size_t q = static_cast<std::size_t>(m_size) / perSlice;
        slices = threads < q ? threads : std::max<std::size_t>(q, 1);
    }
    const std::size_t size = m_size;
    const std::size_t length = (size + slices - 1) / slices;
    for (std::size_t i = 0; i < slices; ++i) {
        m_beginThread.push_back(m_values + std::min(i * length, size));
        m_endThread.push_back(m_values + std::min((i + 1) * length, size));
    }
}

template <class T, class R, class I>
void cQvVector<T, R, I>::useExternalMemory(T* values, I n)
{
    m_ownValues.reset();
    m_values = values;
    m_size = n;
    m_allocatedSize = n;
    m_flagExternalMemory = true;
    initThreads(nullptr);
}

template <class T, class R, class I>
void cQvVector<T, R, I>::resize(I n, const cQvMathOptionsVector* options)
{
    if (m_options == nullptr)
        m_options = options;
    if (n > m_allocatedSize)
        allocate(n);
    m_size = n;
    initThreads(nullptr);
}

template <class T, class R, class I>
void cQvVector<T, R, I>::resizeAndCopy(I n)
{
    if (n > m_allocatedSize) {
        std::unique_ptr<T[]> fresh(new T[n]);
        if constexpr (qvVectorText::isComplexValue<T>)
            std::fill(fresh.get(), fresh.get() + n, T());
        std::copy(m_values, m_values + m_size, fresh.get());
        m_ownValues = std::move(fresh);
        m_values = m_ownValues.get();
        m_allocatedSize = n;
        m_flagExternalMemory = false;
    }
    m_size = n;
    initThreads(nullptr);
}

template <class T, class R, class I>
void cQvVector<T, R, I>::reset()
{
    std::fill(m_values, m_values + m_size, T());
}

template <class T, class R, class I>
void cQvVector<T, R, I>::unitVector(I i)
{
    reset();
    if (i < m_size)
        m_values[i] = T(1);
}

template <class T, class R, class I>
R cQvVector<T, R, I>::norm() const
{
    R sum = 0;
    for (I i = 0; i < m_size; ++i)
        sum += std::norm(m_values[i]);
    return std::sqrt(sum);
}

template <class T, class R, class I>
R cQvVector<T, R, I>::maxNorm(I& index) const
{
    R largest = 0;
    index = 0;
    for (I i = 0; i < m_size; ++i) {
        const R magnitude = std::abs(m_values[i]);
        if (magnitude > largest) {
            largest = magnitude;
            index = i;
        }
    }
    return largest;
}

template <class T, class R, class I>
R cQvVector<T, R, I>::normalize()
{
    const R n = norm();
    if (n != 0)
        div(n);
    return n;
}

template <class T, class R, class I>
void cQvVector<T, R, I>::conjugate()
{
    if constexpr (qvVectorText::isComplexValue<T>)
        for (I i = 0; i < m_size; ++i)
            m_values[i] = std::conj(m_values[i]);
}

template <class T, class R, class I>
void cQvVector<T, R, I>::fillRandom(const T& min, const T& max)
{
    const auto draw = [](double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(std::rand()) / 2147483647.0);
    };
    for (I i = 0; i < m_size; ++i) {
        if constexpr (qvVectorText::isComplexValue<T>) {
            const double re = draw(min.real(), max.real());
            const double im = draw(min.imag(), max.imag());
            m_values[i] = T(re, im);
        } else {
            m_values[i] = draw(min, max);
        }
    }
}

template <class T, class R, class I>
void cQvVector<T, R, I>::computeMinimumAndMaximum(R& minimum, R& maximum, I count) const
{
    if (m_size == 0) {
        minimum = -1;
        maximum = 1;
        return;
    }
    minimum = maximum = std::real(m_values[0]);
    const I end = count == m_size ? m_size : std::min(count, m_size);
    const auto visit = [&](R x) {
        if (x < minimum)
            minimum = x;
        if (x > maximum)
            maximum = x;
    };
    for (I i = 0; i < end; ++i) {
        visit(std::real(m_values[i]));
        if constexpr (qvVectorText::isComplexValue<T>)
            visit(m_values[i].imag());
    }
}

template <class T, class R, class I>
R cQvVector<T, R, I>::compare(const cQvVector& other) const
{
    cQvVector d;
    d.resize(m_size, nullptr);
    d.copy(other);
    const R a = d.norm();
    for (I i = 0; i < m_size; ++i)
        d[i] -= m_values[i];
    I index = 0;
    const R b = d.norm();
    const R e = d.maxNorm(index);
    const R c = norm();
    std::cout << "vector norm = " << c << "\n"
              << "file vector norm = " << a << "\n"
              << "abs difference = " << b << "\n"
              << "max difference = " << e << " for index = " << index << "\n";
    if (a != 0)
        return b / a;
    if (c != 0)
        return b / c;
    return b;
}

template <class T, class R, class I>
void cQvVector<T, R, I>::rf(const std::string& path)
{
    reset();
    std::ifstream in(path);
    if (!in) {
        std::cout << "could not open file " << path << " !!!\n";
        return;
    }
    std::string token;
    for (I pairs = 0; pairs < m_size; ++pairs) {
        if (!qvVectorText::readVectorToken(in, token))
            return;
        unsigned long long index = 0;
        T value{};
        // A token that is no number ends the reading.
        if (!cQvString(token).toUint64(index) || !qvVectorText::readVectorValue(in, value))
            return;
        if (index < m_size)
            m_values[index] = value;
    }
}

template <class T, class R, class I>
void cQvVector<T, R, I>::pf(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::cout << "could not open file " << path << " !!!\n";
        return;
    }
    for (I i = 0; i < m_size; ++i) {
        std::fprintf(file, "%llu\t", static_cast<unsigned long long>(i));
        if constexpr (qvVectorText::isComplexValue<T>) {
            std::fputc('(', file);
            qvVectorText::writeVectorNumber(file, m_values[i].real());
            std::fputc(',', file);
            qvVectorText::writeVectorNumber(file, m_values[i].imag());
            std::fputc(')', file);
        } else {
            qvVectorText::writeVectorNumber(file, m_values[i]);
        }
        if (i + 1 < m_size)
            std::fputc('\n', file);
    }
    std::fclose(file);
}

template <class T, class R, class I>
void cQvVector<T, R, I>::cf(const std::string& path) const
{
    cQvVector fromFile(m_size, m_options);
    fromFile.rf(path);
    static_cast<void>(compare(fromFile));  // the report is what a caller asks for
}

template <class T, class R, class I>
void cQvVector<T, R, I>::pn(const std::string& name) const
{
    std::cout << "-" << name << "-\n";
    for (I i = 0; i < m_size; ++i)
        std::cout << m_values[i] << "\n";
    std::cout << "--\n";
}

template class cQvVector<double, double, unsigned int>;
template class cQvVector<double_complex, double, unsigned int>;

}  // namespace qv3
