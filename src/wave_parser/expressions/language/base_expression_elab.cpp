// Elaboration of table functions and ranges, instantiated for cWaveformExpression.
#include "wave_parser/expressions/language/base_expression_elab.h"

#include "base/core/qv_sort.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace qv3
{

namespace
{

using namespace baseExpression;

constexpr double largestCoefficient = 1e8;

// A count or position stored in a table: false for NaN, negative and huge values.
bool readTableIndex(const std::vector<double>& values, std::size_t index, std::size_t& out)
{
    if (index >= values.size())
        return false;
    const double value = values[index];
    if (!(value > -1.0 && value < 9007199254740992.0))
        return false;
    out = static_cast<std::size_t>(value);
    return true;
}

// Orders points by abscissa, moving each ordinate (one or two entries) along.
class cPointOrder
{
public:
    cPointOrder(std::vector<double>& x, std::vector<double>& y, std::size_t width)
        : m_x(x), m_y(y), m_width(width)
    {}
    bool comp(std::size_t i, std::size_t j) const { return m_x[i] < m_x[j]; }
    void swap(std::size_t i, std::size_t j)
    {
        std::swap(m_x[i], m_x[j]);
        for (std::size_t k = 0; k < m_width; ++k)
            std::swap(m_y[m_width * i + k], m_y[m_width * j + k]);
    }

private:
    std::vector<double>& m_x;
    std::vector<double>& m_y;
    std::size_t m_width;
};

template <class T>
void keepFirstOperand(T& node)
{
    std::vector<T>& operands = node.operands();
    if (operands.size() > 1)
        operands.erase(operands.begin() + 1, operands.end());
}

// Complex division whose zero divisor gives zero.
double_complex divideOrZero(const double_complex& a, const double_complex& b)
{
    if (b == double_complex(0.0, 0.0))
        return double_complex(0.0, 0.0);
    return a / b;
}

}  // namespace

template <class T>
baseExpression::op_type cBaseExpressionElab<T>::elaborateRange(T& node)
{
    std::vector<T>& operands = node.operands();
    if (node.getOperator() != colon_type || operands.size() != 2)
        return failed_type;
    std::vector<T> bounds;
    if (operands[0].getOperator() == colon_type && operands[0].size() == 2) {
        bounds = {std::move(operands[0].operands()[0]), std::move(operands[0].operands()[1]),
                  std::move(operands[1])};
    } else if (operands[1].getOperator() == colon_type && operands[1].size() == 2) {
        bounds = {std::move(operands[0]), std::move(operands[1].operands()[0]),
                  std::move(operands[1].operands()[1])};
    } else {
        bounds = std::move(operands);
    }
    operands = std::move(bounds);

    bool numbers = true;
    for (const T& bound : operands)
        numbers = numbers && bound.checkIsNumber();
    if (!numbers) {
        node.setOperator(range_type);
        return elaborated_type;
    }
    const bool complex = node.checkIsComplex();
    std::vector<double_complex> triple;
    for (const T& bound : operands) {
        double_complex value;
        static_cast<void>(bound.getAsComplex(value));  // a miscounted number stays NaN
        triple.push_back(value);
    }
    if (triple.size() == 2)
        triple.insert(triple.begin() + 1, double_complex(1.0, 0.0));
    std::vector<double>& values = node.doubleValues();
    values.clear();
    for (const double_complex& value : triple) {
        values.push_back(value.real());
        if (complex)
            values.push_back(value.imag());
    }
    operands.clear();
    node.setOperator(complex ? complex_range_type : real_range_type);
    return elaborated_type;
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::elaboratePoly(T& node, const std::vector<op_type>& childKinds, op_type)
{
    if (childKinds.size() != 2 || node.size() < 2)
        return node.getOperator();
    const std::vector<double> coefficients = node.operands()[1].doubleValues();
    op_type code;
    if (childKinds[1] == real_vector_type)
        code = real_poly_table_type;
    else if (childKinds[1] == complex_vector_type)
        code = complex_poly_table_type;
    else
        return node.getOperator();
    std::vector<double>& values = node.doubleValues();
    values = coefficients;
    if (values.empty())
        values.assign(code == real_poly_table_type ? 1 : 2, 0.0);
    keepFirstOperand(node);
    node.setOperator(code);
    return code;
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::elaboratePiecewisePoly(T& node, const std::vector<op_type>&, op_type)
{
    const std::vector<T>& operands = node.operands();
    if (operands.size() != 3 || operands[1].getOperator() != real_vector_type ||
        operands[2].getOperator() != expression_vector_type)
        return node.getOperator();
    const std::vector<double>& boundaries = operands[1].doubleValues();
    const std::vector<T>& polynomials = operands[2].operands();
    if (boundaries.size() < 2 || polynomials.size() != boundaries.size() - 1)
        return vector_sizes_differ_type;
    bool complex = false;
    std::size_t total = 0;
    for (const T& polynomial : polynomials) {
        const op_type kind = polynomial.getOperator();
        if (kind != real_vector_type && kind != complex_vector_type)
            return node.getOperator();
        complex = complex || kind == complex_vector_type;
    }
    for (const T& polynomial : polynomials) {
        const std::size_t count = polynomial.doubleSize();
        total += polynomial.getOperator() == complex_vector_type ? count / 2 : count;
    }
    if (complex)
        total *= 2;
    const std::size_t m = polynomials.size();
    std::vector<double> table(total + 2 * m + 3, 0.0);
    table[0] = static_cast<double>(m);
    std::size_t position = m + 2;
    for (std::size_t j = 0; j < m; ++j) {
        table[j + 1] = static_cast<double>(position);
        table[position++] = boundaries[j];
        const T& polynomial = polynomials[j];
        const std::vector<double>& coefficients = polynomial.doubleValues();
        if (polynomial.getOperator() == complex_vector_type) {
            const std::size_t pairs = coefficients.size() / 2;
            std::copy(coefficients.begin(), coefficients.begin() + 2 * pairs,
                      table.begin() + position);
            position += 2 * pairs;
        } else if (complex) {
            for (double coefficient : coefficients) {
                table[position] = coefficient;
                position += 2;
            }
        } else {
            std::copy(coefficients.begin(), coefficients.end(), table.begin() + position);
            position += coefficients.size();
        }
    }
    table[m + 1] = static_cast<double>(position);
    table[position] = boundaries[m];
    node.doubleValues() = std::move(table);
    keepFirstOperand(node);
    node.setOperator(complex ? complex_piecewise_table_type : real_piecewise_table_type);
    return elaborated_type;
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::prepareInterpolation(T& node, const std::vector<op_type>&, op_type,
                                             std::vector<double>& x, std::vector<double>& y,
                                             bool& complex)
{
    complex = false;
    const std::vector<T>& operands = node.operands();
    if (operands.size() != 3)
        return bad_number_of_arguments_type;
    if (operands[1].getOperator() != real_vector_type)
        return node.getOperator();
    if (operands[2].getOperator() == complex_vector_type)
        complex = true;
    else if (operands[2].getOperator() != real_vector_type)
        return node.getOperator();
    const std::vector<double>& abscissas = operands[1].doubleValues();
    const std::vector<double>& ordinates = operands[2].doubleValues();
    if (abscissas.empty())
        return node.getOperator();
    const std::size_t width = complex ? 2 : 1;
    if (ordinates.size() / width != abscissas.size() || ordinates.size() % width != 0)
        return vector_sizes_differ_type;
    x = abscissas;
    y = ordinates;
    cPointOrder order(x, y, width);
    cQvSort<std::size_t, cPointOrder>(0, x.size(), order);
    // Of points with equal abscissas the first stays; NaN equals nothing and is kept.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i] == x[kept - 1])
            continue;
        x[kept] = x[i];
        for (std::size_t k = 0; k < width; ++k)
            y[width * kept + k] = y[width * i + k];
        ++kept;
    }
    x.resize(kept);
    y.resize(width * kept);
    return elaborated_type;
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::elaborateInterpolateLinear(T& node, const std::vector<op_type>& childKinds,
                                                   op_type nodeKind)
{
    if (node.size() != 3)
        return bad_number_of_arguments_type;
    std::vector<double> x;
    std::vector<double> y;
    bool complex;
    const op_type status = prepareInterpolation(node, childKinds, nodeKind, x, y, complex);
    if (status != elaborated_type)
        return status;
    return elaborateInterpolateLinearImpl(node, x, y, complex);
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::elaborateInterpolateLinearImpl(T& node, const std::vector<double>& x,
                                                       const std::vector<double>& y, bool complex)
{
    std::vector<double>& table = node.doubleValues();
    table.clear();
    const std::size_t n = x.size();
    if (n == 1) {
        // One interval from x0 to x0 whose polynomial is the constant y0.
        if (complex)
            table = {1.0, 3.0, 6.0, x[0], y[0], y[1], x[0]};
        else
            table = {1.0, 3.0, 5.0, x[0], y[0], x[0]};
    } else if (n >= 2) {
        const std::size_t m = n - 1;
        const std::size_t record = complex ? 5 : 3;
        table.reserve(m + 2 + record * m + 1);
        table.push_back(static_cast<double>(m));
        for (std::size_t j = 0; j <= m; ++j)
            table.push_back(static_cast<double>(m + 2 + record * j));
        for (std::size_t j = 0; j < m; ++j) {
            const double dx = x[j + 1] - x[j];
            table.push_back(x[j]);
            if (complex) {
                const double slopeRe = (y[2 * j + 2] - y[2 * j]) / dx;
                const double slopeIm = (y[2 * j + 3] - y[2 * j + 1]) / dx;
                table.push_back(slopeRe);
                table.push_back(slopeIm);
                table.push_back(y[2 * j] - slopeRe * x[j]);
                table.push_back(y[2 * j + 1] - slopeIm * x[j]);
            } else {
                const double slope = (y[j + 1] - y[j]) / dx;
                table.push_back(slope);
                table.push_back(y[j] - slope * x[j]);
            }
        }
        table.push_back(x[m]);
    }
    keepFirstOperand(node);
    node.setOperator(complex ? complex_piecewise_table_type : real_piecewise_table_type);
    return elaborated_type;
}

template <class T>
void cBaseExpressionElab<T>::computeSecondDerivation(const std::vector<double>& x,
                                                     const std::vector<double>& y,
                                                     std::vector<double>& y2) const
{
    const std::size_t n = x.size();
    y2.assign(n, 0.0);
    if (n < 2)
        return;
    std::vector<double> u(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sigma = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sigma * y2[i - 1] + 2.0;
        y2[i] = (sigma - 1.0) / p;
        u[i] =
            (6.0 * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                 (x[i + 1] - x[i - 1]) -
             sigma * u[i - 1]) /
            p;
    }
    y2[n - 1] = 0.0;
    for (std::size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

template <class T>
void cBaseExpressionElab<T>::computeSecondDerivation(const std::vector<double>& x,
                                                     const std::vector<double>& y,
                                                     std::vector<double_complex>& y2) const
{
    const std::size_t n = x.size();
    y2.assign(n, double_complex(0.0, 0.0));
    if (n < 2)
        return;
    const auto point = [&y](std::size_t i) { return double_complex(y[2 * i], y[2 * i + 1]); };
    std::vector<double_complex> u(n, double_complex(0.0, 0.0));
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sigma = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double_complex p = sigma * y2[i - 1] + 2.0;
        y2[i] = divideOrZero(double_complex(sigma - 1.0, 0.0), p);
        const double_complex difference = (point(i + 1) - point(i)) / (x[i + 1] - x[i]) -
                                          (point(i) - point(i - 1)) / (x[i] - x[i - 1]);
        u[i] = divideOrZero(6.0 * difference / (x[i + 1] - x[i - 1]) - sigma * u[i - 1], p);
    }
    y2[n - 1] = double_complex(0.0, 0.0);
    for (std::size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

template <class T>
void cBaseExpressionElab<T>::computeCoefficients(unsigned i, double& c0, double& c1, double& c2,
                                                 double& c3, const std::vector<double>& x,
                                                 const std::vector<double>& y,
                                                 const std::vector<double>& y2) const
{
    const double xa = x[i];
    const double xb = x[i + 1];
    const double d = xb - xa;
    c3 = (y2[i + 1] - y2[i]) / (6.0 * d);
    c2 = (xb * y2[i] - xa * y2[i + 1]) / (2.0 * d);
    c1 = (y[i + 1] - y[i]) / d + (xa * xa * y2[i + 1] - xb * xb * y2[i]) / (2.0 * d) +
         d * (y2[i] - y2[i + 1]) / 6.0;
    c0 = (xb * y[i] - xa * y[i + 1]) / d +
         (xb * xb * xb * y2[i] - xa * xa * xa * y2[i + 1]) / (6.0 * d) +
         d * (xa * y2[i + 1] - xb * y2[i]) / 6.0;
}

template <class T>
void cBaseExpressionElab<T>::computeCoefficients(unsigned i, double_complex& c0, double_complex& c1,
                                                 double_complex& c2, double_complex& c3,
                                                 const std::vector<double>& x,
                                                 const std::vector<double>& y,
                                                 const std::vector<double_complex>& y2) const
{
    const double xa = x[i];
    const double xb = x[i + 1];
    const double d = xb - xa;
    const double_complex ya(y[2 * i], y[2 * i + 1]);
    const double_complex yb(y[2 * i + 2], y[2 * i + 3]);
    c3 = (y2[i + 1] - y2[i]) / (6.0 * d);
    c2 = (xb * y2[i] - xa * y2[i + 1]) / (2.0 * d);
    c1 = (yb - ya) / d + (xa * xa * y2[i + 1] - xb * xb * y2[i]) / (2.0 * d) +
         d * (y2[i] - y2[i + 1]) / 6.0;
    c0 = (xb * ya - xa * yb) / d + (xb * xb * xb * y2[i] - xa * xa * xa * y2[i + 1]) / (6.0 * d) +
         d * (xa * y2[i + 1] - xb * y2[i]) / 6.0;
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::elaborateInterpolateSpline(T& node, const std::vector<op_type>& childKinds,
                                                   op_type nodeKind)
{
    std::vector<double> x;
    std::vector<double> y;
    bool complex;
    const op_type status = prepareInterpolation(node, childKinds, nodeKind, x, y, complex);
    if (status != elaborated_type)
        return status;
    const std::size_t n = x.size();
    if (n < 3)
        return elaborateInterpolateLinearImpl(node, x, y, complex);

    const std::size_t m = n - 1;
    const std::size_t record = complex ? 9 : 5;
    std::vector<double> table;
    table.reserve(m + 2 + record * m + 1);
    table.push_back(static_cast<double>(m));
    for (std::size_t j = 0; j <= m; ++j)
        table.push_back(static_cast<double>(m + 2 + record * j));
    double largest = 0.0;
    std::vector<double> y2;
    std::vector<double_complex> y2Complex;
    if (complex)
        computeSecondDerivation(x, y, y2Complex);
    else
        computeSecondDerivation(x, y, y2);
    // Records are written until a coefficient exceeds the limit; the table is then
    // replaced by the spline table below.
    for (std::size_t j = 0; j < m && !(largest > largestCoefficient); ++j) {
        table.push_back(x[j]);
        if (complex) {
            double_complex c[4];
            computeCoefficients(static_cast<unsigned>(j), c[0], c[1], c[2], c[3], x, y, y2Complex);
            for (int k = 3; k >= 0; --k) {
                table.push_back(c[k].real());
                table.push_back(c[k].imag());
                largest = std::max(largest, std::abs(c[k]));
            }
        } else {
            double c[4];
            computeCoefficients(static_cast<unsigned>(j), c[0], c[1], c[2], c[3], x, y, y2);
            for (int k = 3; k >= 0; --k) {
                table.push_back(c[k]);
                largest = std::max(largest, std::abs(c[k]));
            }
        }
    }
    table.push_back(x[m]);
    keepFirstOperand(node);
    if (largest > largestCoefficient) {
        // Coefficients in the absolute abscissa lose their precision far from zero: the
        // points and second derivatives are kept instead.
        table.assign(1, static_cast<double>(m));
        table.insert(table.end(), x.begin(), x.end());
        table.insert(table.end(), y.begin(), y.end());
        if (complex) {
            for (const double_complex& value : y2Complex) {
                table.push_back(value.real());
                table.push_back(value.imag());
            }
        } else {
            table.insert(table.end(), y2.begin(), y2.end());
        }
        node.setOperator(complex ? complex_spline_table_type : real_spline_table_type);
    } else {
        node.setOperator(complex ? complex_piecewise_table_type : real_piecewise_table_type);
    }
    node.doubleValues() = std::move(table);
    return elaborated_type;
}

template <class T>
baseExpression::op_type
cBaseExpressionElab<T>::elaborateInterpolatePoly(T& node, const std::vector<op_type>& childKinds,
                                                 op_type nodeKind)
{
    std::vector<double> x;
    std::vector<double> y;
    bool complex;
    const op_type status = prepareInterpolation(node, childKinds, nodeKind, x, y, complex);
    if (status != elaborated_type)
        return status;
    const std::size_t n = x.size();
    if (n < 3)
        return elaborateInterpolateLinearImpl(node, x, y, complex);
    try {
        // The coefficients cof[k] of x^k through the master polynomial, O(n^2).
        const std::size_t last = n - 1;
        std::vector<double> s(n, 0.0);
        std::vector<double_complex> cof(n, double_complex(0.0, 0.0));
        s[last] = -x[0];
        for (std::size_t i = 1; i <= last; ++i) {
            for (std::size_t j = last - i; j < last; ++j)
                s[j] -= x[i] * s[j + 1];
            s[last] -= x[i];
        }
        for (std::size_t j = 0; j <= last; ++j) {
            double phi = static_cast<double>(n);
            for (std::size_t k = last; k >= 1; --k)
                phi = static_cast<double>(k) * s[k] + x[j] * phi;
            const double_complex yj =
                complex ? double_complex(y[2 * j], y[2 * j + 1]) : double_complex(y[j], 0.0);
            const double_complex f = yj / phi;
            double b = 1.0;
            for (std::size_t k = n; k-- > 0;) {
                cof[k] += b * f;
                b = s[k] + x[j] * b;
            }
        }

        std::vector<double> table{1.0, 3.0, static_cast<double>(complex ? 2 * n + 4 : n + 4), x[0]};
        double largest = 0.0;
        for (std::size_t k = n; k-- > 0 && !(largest > largestCoefficient);) {
            table.push_back(cof[k].real());
            if (complex)
                table.push_back(cof[k].imag());
            largest = std::max(largest, complex ? std::abs(cof[k]) : std::abs(cof[k].real()));
        }
        table.push_back(x[last]);
        keepFirstOperand(node);
        if (largest > largestCoefficient) {
            table.assign(1, static_cast<double>(last));
            table.insert(table.end(), x.begin(), x.end());
            table.insert(table.end(), y.begin(), y.end());
            node.setOperator(complex ? complex_point_table_type : real_point_table_type);
        } else {
            node.setOperator(complex ? complex_piecewise_table_type : real_piecewise_table_type);
        }
        node.doubleValues() = std::move(table);
    } catch (const std::exception&) {
        return failed_type;
    }
    return elaborated_type;
}

template <class T>
void cBaseExpressionElab<T>::modifyIntervalsForExtrapolation(T& node) const
{
    switch (node.getOperator()) {
    case real_piecewise_table_type:
    case complex_piecewise_table_type: {
        std::vector<double>& values = node.doubleValues();
        std::size_t m;
        if (!readTableIndex(values, 0, m) || !(m + 2 < values.size()))
            return;
        std::size_t first;
        std::size_t last;
        if (readTableIndex(values, 1, first) && first < values.size())
            values[first] = -1e300;
        if (readTableIndex(values, m + 1, last) && last < values.size())
            values[last] = 1e300;
        return;
    }
    case real_point_table_type:
        node.setOperator(real_extrapolating_point_table_type);
        return;
    case real_spline_table_type:
        node.setOperator(real_extrapolating_spline_table_type);
        return;
    case complex_point_table_type:
        node.setOperator(complex_extrapolating_point_table_type);
        return;
    case complex_spline_table_type:
        node.setOperator(complex_extrapolating_spline_table_type);
        return;
    default:
        return;
    }
}

template class cBaseExpressionElab<cWaveformExpression>;

}  // namespace qv3
