// The one instantiation of the expression node.
#include "wave_parser/expressions/language/waveform_expression.h"

#include "wave_parser/expressions/language/base_expression_definitions_impl.h"
#include "wave_parser/expressions/language/base_expression_impl.h"
#include "wave_parser/expressions/language/base_expression_print_impl.h"

namespace qv3
{

template class cBaseExpression<cWaveformExpression>;

}  // namespace qv3
