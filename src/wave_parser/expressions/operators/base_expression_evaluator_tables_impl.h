// Definitions of cBaseExpressionEvaluator's table forms: an elaborated polynomial,
// piecewise, point or spline table evaluated at its operand through its functor on the
// unary step; instantiated in table_functions.cpp.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "wave_parser/expressions/operators/base_expression_evaluator_unary_impl.h"
#include "wave_parser/numeric/table_expression_operators.h"

namespace qv3
{

namespace baseExpressionEvaluatorTables
{

// Integer and real operands, scalars and vectors, as complex values with imaginary part 0.
template <class T>
void takeRealOperandAsComplex(T& operand)
{
    switch (operand.getOperator()) {
    case baseExpression::integer_type:
        if (operand.doubleSize() == 1)
            operand.setOperator(baseExpression::real_type);
        operand.extendDoubleToComplex();
        break;
    case baseExpression::real_type:
        operand.extendDoubleToComplex();
        break;
    case baseExpression::real_vector_type:
        operand.extendToDoubleVector();
        break;
    default:
        break;
    }
}

}  // namespace baseExpressionEvaluatorTables

template <class T>
baseExpression::op_type
cBaseExpressionEvaluator<T>::computeElaboratedRealPoly(T& node, const cKinds&, op_type combinedKind)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    if (!baseExpressionOperator::cOprealpoly::checkTable(node.doubleValues()))
        return evaluateAsString(node);
    const std::vector<double> table = std::move(node.doubleValues());
    if (table.size() == 1)
        return setDoubleValue(node, table[0]);
    baseExpressionOperator::cOprealpoly op(table);
    const op_type result = evalEx0(node, combinedKind, op);
    if (result == baseExpression::name_type)
        node.doubleValues() = table;
    return result;
}

// The common course of the other steps: the table taken out of the node (the result
// replaces it), checked, the operand prepared (only a number is changed, and a number is
// always evaluated), the functor run; an operand that is no number leaves the node as it
// was.
#define QV_TABLE_STEP(step, functorType, prepare, ...)                                             \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::step                                      \
    {                                                                                              \
        using functor = baseExpressionOperator::functorType;                                       \
        if (node.size() != 1)                                                                      \
            return baseExpression::bad_number_of_arguments_type;                                   \
        if (!functor::checkTable(node.doubleValues()))                                             \
            return evaluateAsString(node);                                                         \
        const std::vector<double> table = std::move(node.doubleValues());                          \
        T& operand = node.operands()[0];                                                           \
        prepare;                                                                                   \
        functor op(table __VA_OPT__(, ) __VA_ARGS__);                                              \
        const op_type result = evalEx0(node, combinedKind, op);                                    \
        if (result == baseExpression::name_type)                                                   \
            node.doubleValues() = table;                                                           \
        return result;                                                                             \
    }

QV_TABLE_STEP(computeElaboratedRealPiecewisePoly(T& node, const cKinds&, op_type combinedKind),
              cOprealpiecewisepoly, static_cast<void>(operand))
QV_TABLE_STEP(computeElaboratedComplexPiecewisePoly(T& node, const cKinds&, op_type combinedKind),
              cOpcomplexpiecewisepoly,
              baseExpressionEvaluatorTables::takeRealOperandAsComplex(operand))
QV_TABLE_STEP(computeElaboratedRealPolyInterpolation(T& node, const cKinds&, op_type combinedKind,
                                                     bool extrapolate),
              cOprealpolyinterpol, static_cast<void>(operand), extrapolate)
QV_TABLE_STEP(computeElaboratedRealSplineInterpolation(T& node, const cKinds&, op_type combinedKind,
                                                       bool extrapolate),
              cOprealsplineinterpol, static_cast<void>(operand), extrapolate)
QV_TABLE_STEP(computeElaboratedComplexPolyInterpolation(T& node, const cKinds&,
                                                        op_type combinedKind, bool extrapolate),
              cOpcomplexpolyinterpol, operand.extendDoubleToComplex(), extrapolate)
QV_TABLE_STEP(computeElaboratedComplexSplineInterpolation(T& node, const cKinds&,
                                                          op_type combinedKind, bool extrapolate),
              cOpcomplexsplineinterpol, operand.extendDoubleToComplex(), extrapolate)

#undef QV_TABLE_STEP

template <class T>
baseExpression::op_type
cBaseExpressionEvaluator<T>::computeElaboratedComplexPoly(T& node, const cKinds&,
                                                          op_type combinedKind)
{
    using functor = baseExpressionOperator::cOpcomplexpoly;
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    if (!functor::checkTable(node.doubleValues()))
        return evaluateAsString(node);
    const std::vector<double> table = std::move(node.doubleValues());
    if (table.size() == 2)
        return setComplexValue(node, double_complex(table[0], table[1]));
    T& operand = node.operands()[0];
    baseExpressionEvaluatorTables::takeRealOperandAsComplex(operand);
    functor op(table);
    const op_type result = evalEx0(node, combinedKind, op);
    if (result == baseExpression::name_type)
        node.doubleValues() = table;
    return result;
}

}  // namespace qv3
