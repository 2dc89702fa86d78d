// Definitions of cBaseExpressionEvaluator's n-ary max and min and the FFT of vectors;
// instantiated in vector_functions.cpp.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/core/qv_numbers.h"
#include "wave_parser/numeric/fft_interface.h"
#include "wave_parser/numeric/table_expression_operators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qv3
{

namespace baseExpressionEvaluatorVectorFunctions
{

// The scan of max and min over values: the first becomes the result, a later one replaces
// it when op says so; NaN ends the scan with NaN. No value gives NaN.
template <class Op>
double scanValues(const double* values, std::size_t count, const Op& op, double start)
{
    double result = start;
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = values[i];
        if (std::isnan(x))
            return notANumber;
        if (first || op.checkReplaces(x, result)) {
            result = x;
            first = false;
        }
    }
    return result;
}

// The n-point transform of a vector node's values (pairs when complex), cut or padded with
// zeros: the forward one unscaled, the inverse one scaled by 1/n. Empty when it failed.
inline std::vector<double> transform(const std::vector<double>& values, bool complex, std::size_t n,
                                     bool inverse)
{
    const std::size_t available = complex ? values.size() / 2 : values.size();
    const std::size_t used = available < n ? available : n;
    std::vector<double> out(2 * n);
    auto* output = reinterpret_cast<double_complex*>(out.data());
    const auto count = static_cast<unsigned>(n);
    int done = 0;
    if (!complex && !inverse && n % 2 == 0) {
        // The real transform gives bins 0 .. n/2; bin n - k is the conjugate of bin k.
        std::vector<double> padded;
        const double* input = values.data();
        if (used < n) {
            padded.assign(n, 0.0);
            std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(used),
                      padded.begin());
            input = padded.data();
        }
        done = cFFTInterface::realFFT(input, output, count);
        for (std::size_t k = n / 2 + 1; k < n; ++k)
            output[k] = std::conj(output[n - k]);
    } else {
        const double_complex* input = nullptr;
        std::vector<double> pairs;
        if (complex && used == n) {
            input = reinterpret_cast<const double_complex*>(values.data());
        } else {
            pairs.assign(2 * n, 0.0);
            for (std::size_t i = 0; i < used; ++i) {
                pairs[2 * i] = complex ? values[2 * i] : values[i];
                pairs[2 * i + 1] = complex ? values[2 * i + 1] : 0.0;
            }
            input = reinterpret_cast<const double_complex*>(pairs.data());
        }
        done = inverse ? cFFTInterface::inverseFFT(input, output, count)
                       : cFFTInterface::FFT(input, output, count);
        if (inverse && done) {
            const double scale = 1.0 / static_cast<double>(n);
            for (double& x : out)
                x *= scale;
        }
    }
    if (!done)
        out.clear();
    return out;
}

}  // namespace baseExpressionEvaluatorVectorFunctions

template <class T>
template <class Op>
baseExpression::op_type cBaseExpressionEvaluator<T>::evalExN(T& node, op_type, Op& op, double start)
{
    double result = start;
    bool first = true;
    for (const T& operand : node.operands()) {
        const op_type kind = operand.getOperator();
        if (kind != baseExpression::integer_type && kind != baseExpression::real_type)
            return baseExpression::failed_type;
        if (operand.doubleSize() != 1)
            continue;
        const double x = operand.doubleValues()[0];
        if (std::isnan(x))
            return setDoubleValue(node, notANumber);
        if (first || op.checkReplaces(x, result)) {
            result = x;
            first = false;
        }
    }
    return setDoubleValue(node, result);
}

namespace baseExpressionEvaluatorVectorFunctions
{

template <class E, class T, class Op>
baseExpression::op_type computeExtremum(E& evaluator, T& node, baseExpression::op_type combinedKind,
                                        Op& op)
{
    using namespace baseExpression;
    switch (combinedKind) {
    case integer_type:
    case real_type:
        return evaluator.evalExN(node, combinedKind, op, notANumber);
    case complex_type:
    case complex_vector_type:
        return not_for_complex_type;
    case real_vector_type:
        if (node.size() == 1 && node.operands()[0].getOperator() == real_vector_type) {
            const std::vector<double>& values = node.operands()[0].doubleValues();
            return evaluator.setDoubleValue(
                node, scanValues(values.data(), values.size(), op, notANumber));
        }
        return evaluator.evaluateAsString(node);
    default:
        return evaluator.evaluateAsString(node);
    }
}

// fft and ifft: the point count, then the vector.
template <class E, class T>
baseExpression::op_type computeTransform(E& evaluator, T& node, bool inverse)
{
    using namespace baseExpression;
    if (node.size() < 1 || node.size() > 2)
        return bad_number_of_arguments_type;
    std::size_t n = 0;
    if (node.size() == 2) {
        const T& second = node.operands()[1];
        double x = notANumber;
        if ((second.getOperator() != integer_type && second.getOperator() != real_type) ||
            !second.getAsDouble(x))
            return bad_second_argument_type;
        x = std::trunc(x);
        // Tested before anything is allocated.
        if (!(x >= 1.0 && x <= E::maximumTransformLength))
            return bad_second_argument_type;
        n = static_cast<std::size_t>(x);
    }
    const T& first = node.operands()[0];
    const op_type kind = first.getOperator();
    if (kind != real_vector_type && kind != complex_vector_type)
        return bad_first_argument_type;
    const bool complex = kind == complex_vector_type;
    if (n == 0) {
        n = complex ? first.doubleSize() / 2 : first.doubleSize();
        // The transform's point count is 32-bit.
        if (n == 0 || n > 0xFFFFFFFFu)
            return failed_type;
    }
    std::vector<double> out;
    if (complex && first.doubleSize() == 2 * n) {
        // Neither cut nor padded: transformed in place in the operand's own values.
        out = std::move(node.operands()[0].doubleValues());
        auto* values = reinterpret_cast<double_complex*>(out.data());
        const auto count = static_cast<unsigned>(n);
        if (!(inverse ? cFFTInterface::inverseFFT(values, values, count)
                      : cFFTInterface::FFT(values, values, count)))
            return failed_type;
        if (inverse) {
            const double scale = 1.0 / static_cast<double>(n);
            for (double& x : out)
                x *= scale;
        }
        return evaluator.setComplexVector(node, std::move(out));
    }
    out = transform(first.doubleValues(), complex, n, inverse);
    if (out.empty())
        return failed_type;
    return evaluator.setComplexVector(node, std::move(out));
}

}  // namespace baseExpressionEvaluatorVectorFunctions

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeMax(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    baseExpressionOperator::cOpmax op;
    return baseExpressionEvaluatorVectorFunctions::computeExtremum(*this, node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeMin(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    baseExpressionOperator::cOpmin op;
    return baseExpressionEvaluatorVectorFunctions::computeExtremum(*this, node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeFFT(T& node, const cKinds&)
{
    return baseExpressionEvaluatorVectorFunctions::computeTransform(*this, node, false);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeIFFT(T& node, const cKinds&)
{
    return baseExpressionEvaluatorVectorFunctions::computeTransform(*this, node, true);
}

}  // namespace qv3
