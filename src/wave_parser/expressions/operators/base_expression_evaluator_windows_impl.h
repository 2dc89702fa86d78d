// Definitions of cBaseExpressionEvaluator's window functions, FFT shifts and random
// numbers; instantiated in window_and_random_functions.cpp.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/time/date_and_time.h"
#include "wave_parser/numeric/basic_operators.h"
#include "wave_parser/numeric/fft_interface.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace qv3
{

namespace baseExpressionEvaluatorWindows
{

// The window of n points by its wrapper function.
using cWindowFunction = void (*)(unsigned, std::vector<double>&);

// A window of its own n (the first operand) and, for kaiser, beta (the second, 0.5 when
// absent). n is checked before anything is allocated.
template <class E, class T>
baseExpression::op_type computeWindow(E& evaluator, T& node, std::size_t maximumOperands,
                                      cWindowFunction window, bool kaiser)
{
    if (node.size() < 1 || node.size() > maximumOperands)
        return baseExpression::bad_number_of_arguments_type;
    int n = 0;
    if (!node.operands()[0].getAsInteger(n))
        return evaluator.evaluateAsString(node);
    double beta = 0.5;
    if (kaiser && node.size() == 2 && !node.operands()[1].getAsDouble(beta))
        return evaluator.evaluateAsString(node);
    if (n <= 0)
        return evaluator.evaluateAsString(node);
    if (n > E::maximumTransformLength)
        return baseExpression::bad_first_argument_type;
    std::vector<double> values;
    if (kaiser)
        cFFTInterface::kaiser(static_cast<unsigned>(n), beta, values);
    else
        window(static_cast<unsigned>(n), values);
    return evaluator.setDoubleVector(node, std::move(values));
}

// Whether the operand is a distribution node of the code with two real bounds.
template <class T>
bool checkIsDistribution(const T& operand, baseExpression::op_type code, double& a, double& b)
{
    if (operand.getOperator() != code || operand.size() != 2)
        return false;
    const T& first = operand.operands()[0];
    const T& second = operand.operands()[1];
    if (first.getOperator() != baseExpression::real_type ||
        second.getOperator() != baseExpression::real_type || first.doubleSize() != 1 ||
        second.doubleSize() != 1)
        return false;
    a = first.doubleValues()[0];
    b = second.doubleValues()[0];
    return true;
}

}  // namespace baseExpressionEvaluatorWindows

#define QV_WINDOW_STEP(step, function)                                                             \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::step(T& node, const cKinds&, op_type)     \
    {                                                                                              \
        return baseExpressionEvaluatorWindows::computeWindow(*this, node, 1,                       \
                                                             &cFFTInterface::function, false);     \
    }

QV_WINDOW_STEP(computeBartlett, bartlett)
QV_WINDOW_STEP(computeBlackman, blackman)
QV_WINDOW_STEP(computeBlackmanPeriodic, blackmanPeriodic)
QV_WINDOW_STEP(computeHamming, hamming)
QV_WINDOW_STEP(computeHammingPeriodic, hammingPeriodic)
QV_WINDOW_STEP(computeHann, hann)
QV_WINDOW_STEP(computeHannPeriodic, hannPeriodic)
QV_WINDOW_STEP(computeTriang, triang)

#undef QV_WINDOW_STEP

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeKaiser(T& node, const cKinds&, op_type)
{
    return baseExpressionEvaluatorWindows::computeWindow(*this, node, 2, nullptr, true);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeFFTShift(T& node, const cKinds&,
                                                                     op_type)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    const T& operand = node.operands()[0];
    const op_type kind = operand.getOperator();
    if (kind != baseExpression::real_vector_type && kind != baseExpression::complex_vector_type)
        return baseExpression::bad_first_argument_type;
    cFFTInterface shift;
    std::vector<double> values;
    if (kind == baseExpression::real_vector_type) {
        shift.computeRealFFTShift(operand.doubleValues(), values);
        return setDoubleVector(node, std::move(values));
    }
    shift.computeComplexFFTShift(operand.doubleValues(), values);
    return setComplexVector(node, std::move(values));
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeIFFTShift(T& node, const cKinds&,
                                                                      op_type)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    const T& operand = node.operands()[0];
    const op_type kind = operand.getOperator();
    if (kind != baseExpression::real_vector_type && kind != baseExpression::complex_vector_type)
        return baseExpression::bad_first_argument_type;
    cFFTInterface shift;
    std::vector<double> values;
    if (kind == baseExpression::real_vector_type) {
        shift.computeRealInverseFFTShift(operand.doubleValues(), values);
        return setDoubleVector(node, std::move(values));
    }
    shift.computeComplexInverseFFTShift(operand.doubleValues(), values);
    return setComplexVector(node, std::move(values));
}

template <class T>
double cBaseExpressionEvaluator<T>::computeRandomNumberUniformDistribution(double a, double b)
{
    const double lo = a > b ? b : a;
    const double hi = a > b ? a : b;
    const double r = nextFraction();
    return lo + r * (hi - lo);
}

template <class T>
double cBaseExpressionEvaluator<T>::computeRandomNumberGaussDistribution(double mean, double sigma)
{
    double z = mean;
    for (int draw = 0; draw < 10; ++draw) {
        const double r = nextFraction();
        z = qvBasicOperators::inverse_error_function(2.0 * r - 1.0) * sigma * std::sqrt(2.0) + mean;
        const int kind = std::fpclassify(z);
        if (kind == FP_NORMAL || kind == FP_ZERO)
            return z;
    }
    return z;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeRandomNumber(T& node, const cKinds&,
                                                                         op_type)
{
    if (node.size() != 1)
        return baseExpression::failed_type;
    double a = 0.0;
    double b = 0.0;
    const T& operand = node.operands()[0];
    if (baseExpressionEvaluatorWindows::checkIsDistribution(
            operand, baseExpression::normal_distribution_type, a, b))
        return setDoubleValue(node, computeRandomNumberGaussDistribution(a, b));
    if (baseExpressionEvaluatorWindows::checkIsDistribution(
            operand, baseExpression::uniform_distribution_type, a, b))
        return setDoubleValue(node, computeRandomNumberUniformDistribution(a, b));
    return baseExpression::failed_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeRandomSeed(T& node, const cKinds&,
                                                                       op_type)
{
    std::int32_t seedValue = 0;
    if (node.size() == 1) {
        int n = 0;
        if (!node.operands()[0].getAsInteger(n))
            return baseExpression::failed_type;
        seedValue = n;
    } else if (node.size() == 0) {
        seedValue = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(get_time_stamp_ms_precision() & 0xFFFFFFFFull));
    } else {
        return baseExpression::bad_number_of_arguments_type;
    }
    // Sign-extended to 64 bits.
    seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seedValue)));
    return setDoubleValue(node, 1.0);
}

}  // namespace qv3
