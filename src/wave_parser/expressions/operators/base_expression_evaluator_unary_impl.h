// Definitions of cBaseExpressionEvaluator's unary step (evalEx0) and of the one-argument
// functions and prefix operators on it, degrees included; instantiated in
// unary_functions.cpp (and evalEx0 wherever another step uses it).
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/core/qv_numbers.h"
#include "wave_parser/numeric/unary_expression_operators.h"

#include <cmath>
#include <utility>
#include <vector>

namespace qv3
{

namespace baseExpressionEvaluatorUnary
{

// values[i] = f(values[i]) where values[i] is defined.
template <class F>
void applyToReals(std::vector<double>& values, const F& op)
{
    if constexpr (baseExpressionOperator::checkRealFormKeepsNaN<F>()) {
        // No branch: the loop vectorizes.
        for (double& x : values)
            op.op1(x, x);
    } else {
        for (double& x : values)
            if (!std::isnan(x))
                op.op1(x, x);
    }
}

// Pairs (re, im): f of each defined element; an element with a NaN part becomes NaN in both.
template <class F>
void applyToComplexPairs(std::vector<double>& pairs, const F& op)
{
    const std::size_t n = pairs.size() / 2;
    double* v = pairs.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isnan(v[2 * i]) || std::isnan(v[2 * i + 1])) {
            v[2 * i] = notANumber;
            v[2 * i + 1] = notANumber;
            continue;
        }
        double_complex r;
        op.op1(r, double_complex(v[2 * i], v[2 * i + 1]));
        v[2 * i] = r.real();
        v[2 * i + 1] = r.imag();
    }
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

// The real argument as complex values (x, 0).
template <class T>
void promoteToComplex(T& argument)
{
    const bool vector = argument.getOperator() == baseExpression::real_vector_type;
    std::vector<double> pairs;
    pairs.reserve(2 * argument.doubleSize());
    for (double x : argument.doubleValues()) {
        pairs.push_back(x);
        pairs.push_back(0.0);
    }
    argument.doubleValues() = std::move(pairs);
    argument.setOperator(vector ? baseExpression::complex_vector_type
                                : baseExpression::complex_type);
}

}  // namespace baseExpressionEvaluatorUnary

template <class T>
template <class F>
baseExpression::op_type cBaseExpressionEvaluator<T>::evalEx0(T& node, op_type, F& op)
{
    using namespace baseExpressionEvaluatorUnary;
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    T& argument = node.operands()[0];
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
        std::vector<double> values = std::move(argument.doubleValues());
        applyToReals(values, op);
        return setDoubleVector(node, std::move(values));
    }
    case baseExpression::complex_vector_type: {
        std::vector<double> pairs = std::move(argument.doubleValues());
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
    baseExpression::op_type cBaseExpressionEvaluator<T>::step(T& node, const cKinds&,              \
                                                              op_type combinedKind)                \
    {                                                                                              \
        baseExpressionOperator::functor op;                                                        \
        return evalEx0(node, combinedKind, op);                                                    \
    }

// The result-is-complex flag: a negative real argument is taken as complex first.
#define QV_UNARY_STEP_MAYBE_COMPLEX(step, functor)                                                 \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::step(T& node, const cKinds&,              \
                                                              op_type combinedKind)                \
    {                                                                                              \
        if (getFlagResultIsComplex() && node.size() == 1 &&                                        \
            baseExpressionEvaluatorUnary::checkHoldsNegativeReal(node.operands()[0]))              \
            baseExpressionEvaluatorUnary::promoteToComplex(node.operands()[0]);                    \
        baseExpressionOperator::functor op;                                                        \
        return evalEx0(node, combinedKind, op);                                                    \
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
                                                                     op_type combinedKind)
{
    return computePhase(node, kinds, combinedKind);
}

}  // namespace qv3
