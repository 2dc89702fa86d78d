// cCurvePlotVariable: the element types of its min/max levels, by data type.
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

void cCurvePlotVariable::buildPlotLevels() const
{
    namespace levelCodes = curvePlotProperties;
    using namespace curvePlotLevels;
    element_type first = element_none;
    element_type second = element_none;
    if (mDerivationConversion == derivedCurveFunction::conversion_own_values && getType()) {
        switch (getDataType()) {
        case levelCodes::data_float:
            first = element_float;
            break;
        case levelCodes::data_double:
            first = element_double;
            break;
        case levelCodes::data_parameterized_float:
            first = second = element_float;
            break;
        case levelCodes::data_parameterized_double:
        case levelCodes::data_double_algebraic:
            first = second = element_double;
            break;
        case levelCodes::data_double_parameterized_int32:
            first = element_double;
            second = element_int32;
            break;
        case levelCodes::data_double_parameterized_uint8:
        case levelCodes::data_parameterized_discrete:
            first = element_double;
            second = element_uint8;
            break;
        case levelCodes::data_double_parameterized_uint32:
            first = element_double;
            second = element_uint32;
            break;
        default:
            break;  // complex, sweep-matrix, logic, integer and text layouts: none
        }
    }
    buildLevels(first, second);
}

}  // namespace qv3
