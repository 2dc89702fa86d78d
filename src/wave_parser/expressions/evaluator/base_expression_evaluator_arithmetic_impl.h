// Definitions of cBaseExpressionEvaluator's binary value step (evalEx2) and of the
// arithmetic entries on it. Included by base_expression_evaluator.cpp, and by the unit of
// any room whose value steps run on evalEx2 with functors of their own.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/core/qv_numbers.h"
#include "wave_parser/numeric/base_expression_operators.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qv3
{

namespace baseExpressionEvaluatorArithmetic
{

inline bool checkIsUndefined(double re, double im)
{
    return std::isnan(re) || std::isnan(im);
}

// Calls f(i) for i below n, four at a time: the compiler turns four independent element
// operations into vector instructions where its loop vectorizer at -O2 does not.
template <class F>
inline void forEachElementInFours(std::size_t n, F&& f)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        f(i);
        f(i + 1);
        f(i + 2);
        f(i + 3);
    }
    for (; i < n; ++i)
        f(i);
}

// The kernels write their result over the vector operand's own values (one result vector,
// no allocation per element). Complex vectors are real, imaginary pairs. An element with a
// NaN part gives NaN (both parts), a NaN scalar NaN everywhere.

// values[i] op s, or s op values[i] when the scalar comes first.
template <bool scalarFirst, class Op>
void applyRealScalar(std::vector<double>& values, double s, const Op& op)
{
    if (std::isnan(s)) {
        std::fill(values.begin(), values.end(), notANumber);
        return;
    }
    double* v = values.data();
    forEachElementInFours(values.size(), [v, s, &op](std::size_t i) {
        const double x = v[i];
        const double r = scalarFirst ? op.op2(s, x) : op.op2(x, s);
        if constexpr (baseExpressionOperator::checkRealFormKeepsNaN<Op>())
            v[i] = r;
        else
            v[i] = std::isnan(x) ? notANumber : r;
    });
}

// a[i] op b[i] into a.
template <class Op>
void applyRealReal(std::vector<double>& a, const std::vector<double>& b, const Op& op)
{
    double* v = a.data();
    const double* w = b.data();
    forEachElementInFours(a.size(), [v, w, &op](std::size_t i) {
        const double r = op.op2(v[i], w[i]);
        if constexpr (baseExpressionOperator::checkRealFormKeepsNaN<Op>())
            v[i] = r;
        else
            v[i] = std::isnan(v[i]) || std::isnan(w[i]) ? notANumber : r;
    });
}

inline void storeComplex(double* pair, bool undefinedOperand, const double_complex& value)
{
    pair[0] = undefinedOperand ? notANumber : value.real();
    pair[1] = undefinedOperand ? notANumber : value.imag();
}

// A complex vector (pairs) with a scalar of the form S (double_complex, or double for the
// mixed forms), scalar first or second; written over the pairs.
template <bool scalarFirst, class S, class Op>
void applyComplexScalar(std::vector<double>& pairs, const S& s, bool scalarUndefined, const Op& op)
{
    if (scalarUndefined) {
        std::fill(pairs.begin(), pairs.end(), notANumber);
        return;
    }
    double* v = pairs.data();
    const std::size_t n = pairs.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double_complex x(v[2 * i], v[2 * i + 1]);
        const double_complex r = scalarFirst ? op.op2(s, x) : op.op2(x, s);
        storeComplex(v + 2 * i, checkIsUndefined(x.real(), x.imag()), r);
    }
}

// Real elements with a complex scalar into new pairs (the mixed forms).
template <bool scalarFirst, class Op>
std::vector<double> applyRealComplexScalar(const std::vector<double>& values,
                                           const double_complex& s, const Op& op)
{
    std::vector<double> pairs(2 * values.size(), notANumber);
    if (checkIsUndefined(s.real(), s.imag()))
        return pairs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = values[i];
        const double_complex r = scalarFirst ? op.op2(s, x) : op.op2(x, s);
        storeComplex(pairs.data() + 2 * i, std::isnan(x), r);
    }
    return pairs;
}

// Complex pairs a op complex pairs b into a.
template <class Op>
void applyComplexComplex(std::vector<double>& a, const std::vector<double>& b, const Op& op)
{
    double* v = a.data();
    const double* w = b.data();
    const std::size_t n = a.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double_complex x(v[2 * i], v[2 * i + 1]);
        const double_complex y(w[2 * i], w[2 * i + 1]);
        const bool undefinedOperand =
            checkIsUndefined(x.real(), x.imag()) || checkIsUndefined(y.real(), y.imag());
        storeComplex(v + 2 * i, undefinedOperand, op.op2(x, y));
    }
}

// Complex pairs with real elements (the mixed forms), the complex operand first or second;
// written over the pairs.
template <bool complexFirst, class Op>
void applyComplexReal(std::vector<double>& pairs, const std::vector<double>& reals, const Op& op)
{
    double* v = pairs.data();
    const std::size_t n = pairs.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double_complex c(v[2 * i], v[2 * i + 1]);
        const double x = reals[i];
        const bool undefinedOperand = checkIsUndefined(c.real(), c.imag()) || std::isnan(x);
        storeComplex(v + 2 * i, undefinedOperand, complexFirst ? op.op2(c, x) : op.op2(x, c));
    }
}

// Whether a scalar operand holds the values its kind needs.
template <class T>
bool checkScalarIsReadable(const T& node)
{
    switch (node.getOperator()) {
    case baseExpression::integer_type:
    case baseExpression::real_type:
        return node.doubleSize() == 1;
    case baseExpression::complex_type:
        return node.doubleSize() == 2;
    default:
        return true;
    }
}

// A scalar as a complex number, a real one promoted to (x, 0).
template <class T>
double_complex readComplexScalar(const T& node)
{
    const std::vector<double>& values = node.doubleValues();
    if (node.getOperator() == baseExpression::complex_type)
        return {values[0], values[1]};
    return {values[0], 0.0};
}

}  // namespace baseExpressionEvaluatorArithmetic

template <class T>
template <class Op>
baseExpression::op_type cBaseExpressionEvaluator<T>::evalEx2(T& node, op_type, Op& op)
{
    using namespace baseExpressionEvaluatorArithmetic;
    using baseExpression::complex_type;
    using baseExpression::complex_vector_type;
    using baseExpression::real_vector_type;
    if (node.size() != 2)
        return baseExpression::bad_number_of_arguments_type;
    T& a = node.operands()[0];
    T& b = node.operands()[1];
    const op_type ka = a.getOperator();
    const op_type kb = b.getOperator();
    const auto isNumber = [](op_type k) {
        return k >= baseExpression::integer_type && k <= baseExpression::complex_vector_type;
    };
    if (!isNumber(ka) || !isNumber(kb) || !checkScalarIsReadable(a) || !checkScalarIsReadable(b))
        return evaluateAsString(node);
    const bool aVector = ka == real_vector_type || ka == complex_vector_type;
    const bool bVector = kb == real_vector_type || kb == complex_vector_type;

    // Two scalars: the first operand is read (and tested) before the second.
    if (!aVector && !bVector) {
        if (ka == complex_type || kb == complex_type) {
            const double_complex x = readComplexScalar(a);
            if (checkIsUndefined(x.real(), x.imag()))
                return setComplexValue(node, double_complex(notANumber, notANumber));
            const double_complex y = readComplexScalar(b);
            if (checkIsUndefined(y.real(), y.imag()))
                return setComplexValue(node, double_complex(notANumber, notANumber));
            return setComplexValue(node, op.op2(x, y));
        }
        const double x = a.doubleValues()[0];
        if (std::isnan(x))
            return setDoubleValue(node, notANumber);
        const double y = b.doubleValues()[0];
        return setDoubleValue(node, std::isnan(y) ? notANumber : op.op2(x, y));
    }

    // A scalar with a vector: the scalar keeps its side of the operator.
    if (!aVector || !bVector) {
        const bool scalarFirst = !aVector;
        T& vector = scalarFirst ? b : a;
        const T& scalar = scalarFirst ? a : b;
        const op_type scalarKind = scalar.getOperator();
        std::vector<double> values = std::move(vector.doubleValues());
        if (vector.getOperator() == real_vector_type) {
            if (scalarKind != complex_type) {
                const double s = scalar.doubleValues()[0];
                if (scalarFirst)
                    applyRealScalar<true>(values, s, op);
                else
                    applyRealScalar<false>(values, s, op);
                return setDoubleVector(node, std::move(values));
            }
            const double_complex s = readComplexScalar(scalar);
            std::vector<double> pairs = scalarFirst ? applyRealComplexScalar<true>(values, s, op)
                                                    : applyRealComplexScalar<false>(values, s, op);
            return setComplexVector(node, std::move(pairs));
        }
        values.resize(values.size() / 2 * 2);
        const double_complex s = readComplexScalar(scalar);
        const bool scalarUndefined = checkIsUndefined(s.real(), s.imag());
        if (scalarFirst)
            applyComplexScalar<true>(values, s, scalarUndefined, op);
        else
            applyComplexScalar<false>(values, s, scalarUndefined, op);
        return setComplexVector(node, std::move(values));
    }

    // Two vectors of equal element counts.
    const std::size_t na = ka == complex_vector_type ? a.doubleSize() / 2 : a.doubleSize();
    const std::size_t nb = kb == complex_vector_type ? b.doubleSize() / 2 : b.doubleSize();
    if (na != nb)
        return baseExpression::vector_sizes_differ_type;
    if (ka == real_vector_type && kb == real_vector_type) {
        std::vector<double> values = std::move(a.doubleValues());
        applyRealReal(values, b.doubleValues(), op);
        return setDoubleVector(node, std::move(values));
    }
    if (ka == complex_vector_type && kb == complex_vector_type) {
        std::vector<double> pairs = std::move(a.doubleValues());
        pairs.resize(2 * na);
        applyComplexComplex(pairs, b.doubleValues(), op);
        return setComplexVector(node, std::move(pairs));
    }
    if (ka == complex_vector_type) {
        std::vector<double> pairs = std::move(a.doubleValues());
        pairs.resize(2 * na);
        applyComplexReal<true>(pairs, b.doubleValues(), op);
        return setComplexVector(node, std::move(pairs));
    }
    std::vector<double> pairs = std::move(b.doubleValues());
    pairs.resize(2 * nb);
    applyComplexReal<false>(pairs, a.doubleValues(), op);
    return setComplexVector(node, std::move(pairs));
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeAdd(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    baseExpressionOperator::cOpPlus op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeSub(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    baseExpressionOperator::cOpMinus op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeMultiplication(T& node, const cKinds&,
                                                                           op_type combinedKind)
{
    baseExpressionOperator::cOpMult op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeDivision(T& node, const cKinds&,
                                                                     op_type combinedKind)
{
    baseExpressionOperator::cOpDiv op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computePower(T& node, const cKinds&,
                                                                  op_type combinedKind)
{
    baseExpressionOperator::cOppow op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computePow(T& node, const cKinds& kinds,
                                                                op_type combinedKind)
{
    return computePower(node, kinds, combinedKind);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computePwr(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    baseExpressionOperator::cOppwr op;
    return evalEx2(node, combinedKind, op);
}

}  // namespace qv3
