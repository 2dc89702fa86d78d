// cWaveformExpression: the expression node the parser, the evaluator and the curve
// operations pass around (see cBaseExpression).
#pragma once

#include "wave_parser/expressions/language/base_expression.h"

namespace qv3
{

// The concrete node: cBaseExpression over itself, with no data of its own and each of the
// base's constructors.
class cWaveformExpression : public cBaseExpression<cWaveformExpression>
{
public:
    using cBaseExpression<cWaveformExpression>::cBaseExpression;

    cWaveformExpression() = default;
    // A deep copy of a base node.
    cWaveformExpression(const cBaseExpression<cWaveformExpression>& other)
        : cBaseExpression<cWaveformExpression>(other)
    {}
    cWaveformExpression(cBaseExpression<cWaveformExpression>&& other) noexcept
        : cBaseExpression<cWaveformExpression>(std::move(other))
    {}
};

// Defined once in the library (waveform_expression.cpp).
extern template class cBaseExpression<cWaveformExpression>;

}  // namespace qv3
