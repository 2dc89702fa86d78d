// The window functions, FFT shifts and random numbers of the base evaluator, one member at
// a time.
#include "wave_parser/expressions/operators/base_expression_evaluator_windows_impl.h"

namespace qv3
{

#define QV_INSTANTIATE_SIGNAL_STEP(step)                                                           \
    template baseExpression::op_type cBaseExpressionEvaluator<cWaveformExpression>::step(          \
        cWaveformExpression&, const cKinds&, op_type);

QV_INSTANTIATE_SIGNAL_STEP(computeBartlett)
QV_INSTANTIATE_SIGNAL_STEP(computeBlackman)
QV_INSTANTIATE_SIGNAL_STEP(computeBlackmanPeriodic)
QV_INSTANTIATE_SIGNAL_STEP(computeHamming)
QV_INSTANTIATE_SIGNAL_STEP(computeHammingPeriodic)
QV_INSTANTIATE_SIGNAL_STEP(computeHann)
QV_INSTANTIATE_SIGNAL_STEP(computeHannPeriodic)
QV_INSTANTIATE_SIGNAL_STEP(computeTriang)
QV_INSTANTIATE_SIGNAL_STEP(computeKaiser)
QV_INSTANTIATE_SIGNAL_STEP(computeFFTShift)
QV_INSTANTIATE_SIGNAL_STEP(computeIFFTShift)
QV_INSTANTIATE_SIGNAL_STEP(computeRandomNumber)
QV_INSTANTIATE_SIGNAL_STEP(computeRandomSeed)

#undef QV_INSTANTIATE_SIGNAL_STEP

template double
cBaseExpressionEvaluator<cWaveformExpression>::computeRandomNumberUniformDistribution(double,
                                                                                      double);
template double
cBaseExpressionEvaluator<cWaveformExpression>::computeRandomNumberGaussDistribution(double, double);

}  // namespace qv3
