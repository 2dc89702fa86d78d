// Definitions of cBaseExpressionEvaluator's unary step (evalEx0) and of the one-argument
// functions and prefix operators on it, degrees included; instantiated in
// unary_functions.cpp (and evalEx0 wherever another step uses it).
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/core/qv_numbers.h"
#include "wave_parser/numeric/unary_expression_operators.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qv3
{

namespace baseExpressionEvaluatorUnary
{

// f(x) where x is defined; x itself (NaN) otherwise.
template <class F>
inline double applyToDefinedReal(double x, const F& op)
{
    double r = x;
    if (baseExpressionOperator::checkRealFormKeepsNaN<F>() || !std::isnan(x))
        op.op1(r, x);
    return r;
}

// out[i] = f(x[i]) for i below n; out may be x. Four elements are read before four are
// written, so the compiler may pair them into vector instructions (its loop vectorizer
// does not at -O2).
template <class F>
void applyToRealsInto(const double* x, double* out, std::size_t n, const F& op)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const double a = x[i];
        const double b = x[i + 1];
        const double c = x[i + 2];
        const double d = x[i + 3];
        out[i] = applyToDefinedReal(a, op);
        out[i + 1] = applyToDefinedReal(b, op);
        out[i + 2] = applyToDefinedReal(c, op);
        out[i + 3] = applyToDefinedReal(d, op);
    }
    for (; i < n; ++i)
        out[i] = applyToDefinedReal(x[i], op);
}

// values[i] = f(values[i]) where values[i] is defined.
template <class F>
void applyToReals(std::vector<double>& values, const F& op)
{
    applyToRealsInto(values.data(), values.data(), values.size(), op);
}

// A new vector of count values, each block of it set by fill(out, begin, end) (out[k] for k
// in [begin, end)). Blocks are made one at a time, small enough that their zeros are
// overwritten while still in the first-level cache (the library may zero longer runs with
// stores that bypass it): the values go to memory once.
template <class Fill>
std::vector<double> makeValuesByBlocks(std::size_t count, const Fill& fill)
{
    constexpr std::size_t block = 128;
    std::vector<double> values;
    values.reserve(count);
    for (std::size_t begin = 0; begin < count; begin += block) {
        const std::size_t end = std::min(count, begin + block);
        values.resize(end);
        fill(values.data(), begin, end);
    }
    return values;
}

// The same over source, written once into a new vector (source stays as it is).
template <class F>
std::vector<double> applyToRealsOf(const std::vector<double>& source, const F& op)
{
    const double* x = source.data();
    return makeValuesByBlocks(source.size(),
                              [x, &op](double* out, std::size_t begin, std::size_t end) {
                                  applyToRealsInto(x + begin, out + begin, end - begin, op);
                              });
}

// f of one pair (re, im) into out: NaN in both parts when either part is NaN.
template <class F>
void applyToComplexPair(double re, double im, double* out, const F& op)
{
    if (std::isnan(re) || std::isnan(im)) {
        out[0] = notANumber;
        out[1] = notANumber;
        return;
    }
    double_complex r;
    op.op1(r, double_complex(re, im));
    out[0] = r.real();
    out[1] = r.imag();
}

// Pairs (re, im): f of each defined element; an element with a NaN part becomes NaN in both.
template <class F>
void applyToComplexPairs(std::vector<double>& pairs, const F& op)
{
    const std::size_t n = pairs.size() / 2;
    double* v = pairs.data();
    for (std::size_t i = 0; i < n; ++i)
        applyToComplexPair(v[2 * i], v[2 * i + 1], v + 2 * i, op);
}

// The same over the whole pairs of source, written once into a new vector.
template <class F>
std::vector<double> applyToComplexPairsOf(const std::vector<double>& source, const F& op)
{
    const double* v = source.data();
    return makeValuesByBlocks(source.size() / 2 * 2,
                              [v, &op](double* out, std::size_t begin, std::size_t end) {
                                  for (std::size_t k = begin; k < end; k += 2)
                                      applyToComplexPair(v[k], v[k + 1], out + k, op);
                              });
}

// Whether a real argument node holds a negative number (for the result-is-complex flag).
template <class T>
bool checkHoldsNegativeReal(const T& argument)
{
    const baseExpression::op_type kind = argument.getOperator();
    if (kind != baseExpression::integer_type && kind != baseExpression::real_type &&
        kind != baseExpression::real_vector_type)
        return false;
    for (double x : argument.doubleValues())
        if (x < 0.0)
            return true;
    return false;
}

// The real value of source as complex values (x, 0), into target.
template <class T>
void promoteToComplex(const T& source, T& target)
{
    const bool vector = source.getOperator() == baseExpression::real_vector_type;
    std::vector<double> pairs;
    pairs.reserve(2 * source.doubleSize());
    for (double x : source.doubleValues()) {
        pairs.push_back(x);
        pairs.push_back(0.0);
    }
    target.doubleValues() = std::move(pairs);
    target.setOperator(vector ? baseExpression::complex_vector_type : baseExpression::complex_type);
}

}  // namespace baseExpressionEvaluatorUnary

template <class T>
template <class F>
baseExpression::op_type cBaseExpressionEvaluator<T>::evalEx0(T& node, op_type, F& op,
                                                             const T* storedArgument)
{
    using namespace baseExpressionEvaluatorUnary;
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    // A stored argument is read where it is; the node's own operand is reused in place.
    T& operand = node.operands()[0];
    const T& argument = storedArgument != nullptr ? *storedArgument : operand;
    switch (argument.getOperator()) {
    case baseExpression::integer_type:
    case baseExpression::real_type: {
        double x = 0.0;
        if (argument.doubleSize() != 1 || !argument.getAsDouble(x))
            return evaluateAsString(node);
        if (!std::isnan(x))
            op.op1(x, x);
        return setDoubleValue(node, x);
    }
    case baseExpression::complex_type: {
        if (argument.doubleSize() != 2)
            return evaluateAsString(node);
        double_complex z(argument.doubleValues()[0], argument.doubleValues()[1]);
        if (!std::isnan(z.real()) && !std::isnan(z.imag()))
            op.op1(z, double_complex(z));
        return setComplexValue(node, z);
    }
    case baseExpression::real_vector_type: {
        if (storedArgument != nullptr)
            return setDoubleVector(node, applyToRealsOf(argument.doubleValues(), op));
        std::vector<double> values = std::move(operand.doubleValues());
        applyToReals(values, op);
        return setDoubleVector(node, std::move(values));
    }
    case baseExpression::complex_vector_type: {
        if (storedArgument != nullptr)
            return setComplexVector(node, applyToComplexPairsOf(argument.doubleValues(), op));
        std::vector<double> pairs = std::move(operand.doubleValues());
        pairs.resize(pairs.size() / 2 * 2);
        applyToComplexPairs(pairs, op);
        return setComplexVector(node, std::move(pairs));
    }
    default:
        return evaluateAsString(node);
    }
}

#define QV_UNARY_STEP(step, functor)                                                               \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::step(                                     \
        T& node, const cKinds&, op_type combinedKind, const T* storedArgument)                     \
    {                                                                                              \
        baseExpressionOperator::functor op;                                                        \
        return evalEx0(node, combinedKind, op, storedArgument);                                    \
    }

// The result-is-complex flag: a negative real argument is taken as complex first (a stored
// argument is read into the node's operand as complex, and that is used).
#define QV_UNARY_STEP_MAYBE_COMPLEX(step, functor)                                                 \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::step(                                     \
        T& node, const cKinds&, op_type combinedKind, const T* storedArgument)                     \
    {                                                                                              \
        if (getFlagResultIsComplex() && node.size() == 1) {                                        \
            const T& argument = storedArgument != nullptr ? *storedArgument : node.operands()[0];  \
            if (baseExpressionEvaluatorUnary::checkHoldsNegativeReal(argument)) {                  \
                baseExpressionEvaluatorUnary::promoteToComplex(argument, node.operands()[0]);      \
                storedArgument = nullptr;                                                          \
            }                                                                                      \
        }                                                                                          \
        baseExpressionOperator::functor op;                                                        \
        return evalEx0(node, combinedKind, op, storedArgument);                                    \
    }

QV_UNARY_STEP(computeAbs, cOpabs)
QV_UNARY_STEP(computeReal, cOpreal)
QV_UNARY_STEP(computeImag, cOpimag)
QV_UNARY_STEP(computeConj, cOpconj)
QV_UNARY_STEP(computePhase, cOpphase)
QV_UNARY_STEP(computeDb, cOpdb)
QV_UNARY_STEP(computeExp, cOpexp)
QV_UNARY_STEP_MAYBE_COMPLEX(computeLn, cOplognat)
QV_UNARY_STEP_MAYBE_COMPLEX(computeLog10, cOplog10)
QV_UNARY_STEP_MAYBE_COMPLEX(computeSqrt, cOpsqrt)
QV_UNARY_STEP(computeSinus, cOpsin)
QV_UNARY_STEP(computeCosinus, cOpcos)
QV_UNARY_STEP(computeTan, cOptan)
QV_UNARY_STEP(computeSinh, cOpsinh)
QV_UNARY_STEP(computeCosh, cOpcosh)
QV_UNARY_STEP(computeTanh, cOptanh)
QV_UNARY_STEP(computeAsin, cOpasin)
QV_UNARY_STEP(computeAcos, cOpacos)
QV_UNARY_STEP(computeAtan, cOpatan)
QV_UNARY_STEP(computeAsinh, cOpasinh)
QV_UNARY_STEP(computeAcosh, cOpacosh)
QV_UNARY_STEP(computeAtanh, cOpatanh)
QV_UNARY_STEP(computeNot, cOpnot)
QV_UNARY_STEP(computeNeg, cOpneg)
QV_UNARY_STEP(computeCeil, cOpceil)
QV_UNARY_STEP(computeFloor, cOpfloor)
QV_UNARY_STEP(computeRound, cOpround)
QV_UNARY_STEP(computeTrunc, cOptrunc)
QV_UNARY_STEP(computeSind, cOpToPhase<baseExpressionOperator::cOpsin>)
QV_UNARY_STEP(computeCosd, cOpToPhase<baseExpressionOperator::cOpcos>)
QV_UNARY_STEP(computeTand, cOpToPhase<baseExpressionOperator::cOptan>)
QV_UNARY_STEP(computeSinhd, cOpToPhase<baseExpressionOperator::cOpsinh>)
QV_UNARY_STEP(computeCoshd, cOpToPhase<baseExpressionOperator::cOpcosh>)
QV_UNARY_STEP(computeTanhd, cOpToPhase<baseExpressionOperator::cOptanh>)
QV_UNARY_STEP(computeAsind, cOpToDegree<baseExpressionOperator::cOpasin>)
QV_UNARY_STEP(computeAcosd, cOpToDegree<baseExpressionOperator::cOpacos>)
QV_UNARY_STEP(computeAtand, cOpToDegree<baseExpressionOperator::cOpatan>)
QV_UNARY_STEP(computeAsinhd, cOpToDegree<baseExpressionOperator::cOpasinh>)
QV_UNARY_STEP(computeAcoshd, cOpToDegree<baseExpressionOperator::cOpacosh>)
QV_UNARY_STEP(computeAtanhd, cOpToDegree<baseExpressionOperator::cOpatanh>)
QV_UNARY_STEP(computeAngle, cOpToDegree<baseExpressionOperator::cOpphase>)

#undef QV_UNARY_STEP
#undef QV_UNARY_STEP_MAYBE_COMPLEX

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeArgument(T& node, const cKinds& kinds,
                                                                     op_type combinedKind,
                                                                     const T* storedArgument)
{
    return computePhase(node, kinds, combinedKind, storedArgument);
}

}  // namespace qv3
