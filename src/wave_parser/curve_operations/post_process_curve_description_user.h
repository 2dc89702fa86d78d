// cPostProcessCurveDescriptionUser: the operations on whole curves that evaluators and
// analyses inherit (curve copies, common x values, operators applied point by point).
#pragma once

namespace qv3
{

// Holds no operation yet: the curve-operation core fills it. The waveform expression
// evaluator derives from it already, so its curve paths can be added without changing the
// class chain.
class cPostProcessCurveDescriptionUser
{};

}  // namespace qv3
