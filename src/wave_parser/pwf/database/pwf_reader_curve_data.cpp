// The PWF reader's code mapping and per-file bookkeeping.
#include "wave_parser/pwf/database/pwf_reader_curve_data.h"

#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{

namespace curvePlotParserPWF
{

bool convertDataFormat(std::uint64_t format, data_type& type)
{
    using namespace curvePlotProperties;
    switch (format) {
    case pwf_format_string:
        type = data_string;
        return true;
    case pwf_format_float:
        type = data_float;
        return true;
    case pwf_format_double:
        type = data_double;
        return true;
    case pwf_format_float_complex:
        type = data_float_complex;
        return true;
    case pwf_format_double_complex:
        type = data_double_complex;
        return true;
    case pwf_format_float_parameterized_float:
        type = data_parameterized_float;
        return true;
    case pwf_format_double_parameterized_double:
        type = data_parameterized_double;
        return true;
    case pwf_format_float_parameterized_float_complex:
        type = data_parameterized_float_complex;
        return true;
    case pwf_format_double_parameterized_double_complex:
        type = data_parameterized_double_complex;
        return true;
    case pwf_format_fixed_length_text:
        type = data_interleaved_sparse_logic_vector;
        return true;
    default:
        return false;
    }
}

bool convertUnit(std::uint64_t unit, dataUnit& result)
{
    using namespace curvePlotDataType;
    // Indexed by the PWF unit code (0 is refused).
    static const dataUnit units[] = {
        unit_undefined,
        unit_undefined,
        unit_second,
        unit_herz,
        unit_volt,
        unit_volt_real,
        unit_volt_imaginary,
        unit_volt_magnitude,
        unit_volt_db,
        unit_volt_phase,
        unit_ampere,
        unit_ampere_real,
        unit_ampere_imaginary,
        unit_ampere_magnitude,
        unit_ampere_db,
        unit_ampere_phase,
        unit_logic_state,
    };
    if (unit == pwf_unit_none)
        return false;
    result = unit < sizeof(units) / sizeof(units[0]) ? units[unit] : unit_undefined;
    return true;
}

bool convertType(const pwf_variable_type_type& type, std::string& name, data_type& code,
                 dataUnit& unit)
{
    name.clear();
    if (!convertUnit(type.mUnit, unit) || !convertDataFormat(type.mDataFormat, code))
        return false;
    if (type.mUnit == pwf_unit_named && type.mUnitName != nullptr)
        name = type.mUnitName;
    return true;
}

data_type getSweepMatrixDataType(data_type type)
{
    using namespace curvePlotProperties;
    switch (type) {
    case data_float:
        return data_float_sweep_matrix;
    case data_double:
        return data_double_sweep_matrix;
    case data_float_complex:
        return data_float_complex_sweep_matrix;
    case data_double_complex:
        return data_double_complex_sweep_matrix;
    default:
        return type;
    }
}

bool convertExpression(std::uint64_t code, complex_data_conversion_type& view)
{
    using namespace derivedCurveFunction;
    switch (code) {
    case 1:
        view = conversion_identity;
        return true;
    case 2:
        view = conversion_real;
        return true;
    case 3:
        view = conversion_imaginary;
        return true;
    case 4:
        view = conversion_magnitude;
        return true;
    case 5:
        view = conversion_angle;
        return true;
    case 7:
        view = conversion_magnitude_db;
        return true;
    default:
        return false;
    }
}

property_storage classifySectionProperty(const pwf_property_type& property)
{
    const bool valueSet = !pwf_1::pwf_check_double_is_unset(property.mDoubleValue);
    if (property.mStringValue == nullptr)
        return valueSet ? property_storage::real : property_storage::nothing;
    const bool textEmpty = property.mStringValue[0] == 0;
    if (!valueSet)
        return property.mCode == pwf_property_analysis_type ? property_storage::analysis_type
                                                            : property_storage::text;
    if (!textEmpty)
        return property.mCode == pwf_property_parameter ||
                       property.mCode == pwf_property_run_parameter
                   ? property_storage::run_parameter
                   : property_storage::text_and_real;
    return property.mCode == pwf_property_run_index ? property_storage::run_index
                                                    : property_storage::real;
}

property_storage classifyCurveProperty(const pwf_property_type& property)
{
    const bool text = property.mStringValue != nullptr && property.mStringValue[0] != 0;
    const bool valueSet = !pwf_1::pwf_check_double_is_unset(property.mDoubleValue);
    if (text)
        return valueSet ? property_storage::text_and_real : property_storage::text;
    return property_storage::real;
}

}  // namespace curvePlotParserPWF

cCurvePlotDataType* cCurvePlotParserPWFCurveData::makeSweepMatrixVariant(cCurvePlotDataType* type,
                                                                         std::string& name,
                                                                         data_type& code,
                                                                         dataUnit& unit) const
{
    code = curvePlotParserPWF::getSweepMatrixDataType(type->mDataType);
    if (code == type->mDataType)
        return type;
    name = type->getUnitTypeOrName();
    unit = type->mUnit;
    return nullptr;
}

void cCurvePlotParserPWFCurveData::resizeIntermediate(std::uint64_t n)
{
    mPropertiesRead.resize(n, 0);
    mCurvesRead.resize(n, 0);
    mComplete.resize(n, false);
}

void cCurvePlotParserPWFCurveData::clearIntermediateStructures()
{
    mTypes.clear();
    mSweepMatrixTypes.clear();
    mPropertiesRead.clear();
    mCurvesRead.clear();
    mComplete.clear();
    mChangeIndices.clear();
}

std::uint64_t& cCurvePlotParserPWFCurveData::changeIndex(std::uint64_t section, std::uint64_t curve)
{
    std::vector<std::uint64_t>& indices = mChangeIndices[section];
    if (indices.size() < curve + 1)
        indices.resize(curve + 1, 0);
    return indices[curve];
}

}  // namespace qv3
