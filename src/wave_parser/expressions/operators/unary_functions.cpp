// The one-argument functions and prefix operators of the base evaluator, one member at a
// time.
#include "wave_parser/expressions/operators/base_expression_evaluator_unary_impl.h"

namespace qv3
{

#define QV_INSTANTIATE_UNARY_STEP(step)                                                            \
    template baseExpression::op_type cBaseExpressionEvaluator<cWaveformExpression>::step(          \
        cWaveformExpression&, const cKinds&, op_type, const cWaveformExpression*);

QV_INSTANTIATE_UNARY_STEP(computeAbs)
QV_INSTANTIATE_UNARY_STEP(computeReal)
QV_INSTANTIATE_UNARY_STEP(computeImag)
QV_INSTANTIATE_UNARY_STEP(computeConj)
QV_INSTANTIATE_UNARY_STEP(computePhase)
QV_INSTANTIATE_UNARY_STEP(computeArgument)
QV_INSTANTIATE_UNARY_STEP(computeDb)
QV_INSTANTIATE_UNARY_STEP(computeExp)
QV_INSTANTIATE_UNARY_STEP(computeLn)
QV_INSTANTIATE_UNARY_STEP(computeLog10)
QV_INSTANTIATE_UNARY_STEP(computeSqrt)
QV_INSTANTIATE_UNARY_STEP(computeSinus)
QV_INSTANTIATE_UNARY_STEP(computeCosinus)
QV_INSTANTIATE_UNARY_STEP(computeTan)
QV_INSTANTIATE_UNARY_STEP(computeSinh)
QV_INSTANTIATE_UNARY_STEP(computeCosh)
QV_INSTANTIATE_UNARY_STEP(computeTanh)
QV_INSTANTIATE_UNARY_STEP(computeAsin)
QV_INSTANTIATE_UNARY_STEP(computeAcos)
QV_INSTANTIATE_UNARY_STEP(computeAtan)
QV_INSTANTIATE_UNARY_STEP(computeAsinh)
QV_INSTANTIATE_UNARY_STEP(computeAcosh)
QV_INSTANTIATE_UNARY_STEP(computeAtanh)
QV_INSTANTIATE_UNARY_STEP(computeNot)
QV_INSTANTIATE_UNARY_STEP(computeNeg)
QV_INSTANTIATE_UNARY_STEP(computeCeil)
QV_INSTANTIATE_UNARY_STEP(computeFloor)
QV_INSTANTIATE_UNARY_STEP(computeRound)
QV_INSTANTIATE_UNARY_STEP(computeTrunc)
QV_INSTANTIATE_UNARY_STEP(computeSind)
QV_INSTANTIATE_UNARY_STEP(computeCosd)
QV_INSTANTIATE_UNARY_STEP(computeTand)
QV_INSTANTIATE_UNARY_STEP(computeSinhd)
QV_INSTANTIATE_UNARY_STEP(computeCoshd)
QV_INSTANTIATE_UNARY_STEP(computeTanhd)
QV_INSTANTIATE_UNARY_STEP(computeAsind)
QV_INSTANTIATE_UNARY_STEP(computeAcosd)
QV_INSTANTIATE_UNARY_STEP(computeAtand)
QV_INSTANTIATE_UNARY_STEP(computeAsinhd)
QV_INSTANTIATE_UNARY_STEP(computeAcoshd)
QV_INSTANTIATE_UNARY_STEP(computeAtanhd)
QV_INSTANTIATE_UNARY_STEP(computeAngle)

#undef QV_INSTANTIATE_UNARY_STEP

}  // namespace qv3
