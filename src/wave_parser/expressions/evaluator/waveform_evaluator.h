// waveformExpressionEvaluator::cEvaluator: the curve-aware evaluator below the front: the
// base evaluator with the predefined names and the curve paths of the operators.
#pragma once

#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

namespace qv3
{

namespace waveformExpressionEvaluator
{

// Names are never case-sensitive here. The curve paths do not apply yet: every operand is
// a value, so each answers that it did not take the node, and the front runs the value
// step.
class cEvaluator : public cBaseExpressionEvaluator<cWaveformExpression>,
                   public cPostProcessCurveDescriptionUser
{
public:
    using T = cWaveformExpression;

    cEvaluator();

    // Evaluates a sub-expression with the full dispatch of the front.
    virtual op_type recursiveEvaluate(T& node) = 0;

    // Forgets the user's names and functions; names stay case-insensitive.
    void clearEvaluator();
    // Predefines "undef" (NaN), "Pi", "e" and "j" (the imaginary unit), replacing entries of
    // those names.
    void initStd();

    // A call naming a waveform function or a curve: 1 when it names none.
    op_type createOrFindWaveform(T& node, const cKinds& kinds, op_type combinedKind);
    // The curve paths: true when the operator was applied to curve operands and the node
    // became the name of the result curve.
    template <class Op, class OpComm>
    bool applyOperatorToTwoCurves(T&, const cKinds&, op_type, Op&, OpComm&)
    {
        return false;
    }
    template <class Op>
    bool applyOperatorToSingleCurve(T&, const cKinds&, op_type, Op&)
    {
        return false;
    }

protected:
    ~cEvaluator() = default;
};

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
