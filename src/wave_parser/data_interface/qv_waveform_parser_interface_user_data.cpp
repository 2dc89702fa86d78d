// The waveform data function interface: sections and curves that hosts and plug-ins build
// themselves (file kind 46): sections, curves, their properties and points, and clearing
// them again.
#include <cstring>
#include <string>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

namespace
{

using curvePlotProperties::data_type;

bool checkUserCurveLayout(data_type code)
{
    return code == curvePlotProperties::data_parameterized_float ||
           code == curvePlotProperties::data_parameterized_double ||
           code == curvePlotProperties::data_parameterized_float_complex ||
           code == curvePlotProperties::data_parameterized_double_complex;
}

// The points of a curve of types 29 to 32 as triples (x, re, im).
std::vector<double> readUserCurvePoints(cCurvePlotVariable& curve)
{
    std::vector<double> points;
    const data_type code = curve.getDataType();
    if (!checkUserCurveLayout(code))
        return points;
    curve.restoreCompactLayout();
    const std::uint64_t n = curve.getNumberOfValues();
    const bool single = code == curvePlotProperties::data_parameterized_float ||
                        code == curvePlotProperties::data_parameterized_float_complex;
    const bool complex = code == curvePlotProperties::data_parameterized_float_complex ||
                         code == curvePlotProperties::data_parameterized_double_complex;
    const std::uint64_t real = single ? 4 : 8;
    const std::uint64_t yWidth = complex ? 2 * real : real;
    const char* bytes = curve.getBuffer();
    const auto load = [&](std::uint64_t offset) {
        if (single) {
            float value = 0.0F;
            std::memcpy(&value, bytes + offset, 4);
            return static_cast<double>(value);
        }
        double value = 0.0;
        std::memcpy(&value, bytes + offset, 8);
        return value;
    };
    points.reserve(n * 3);
    for (std::uint64_t i = 0; i < n; ++i) {
        points.push_back(load(i * real));
        const std::uint64_t y = n * real + i * yWidth;
        points.push_back(load(y));
        points.push_back(complex ? load(y + real) : 0.0);
    }
    return points;
}

// Gives a curve of types 29 to 32 another of these types, its points converted (an
// imaginary part is dropped when the new type is real): a type change never leaves the
// old bytes to be read in the new layout. False when not every point was stored again.
bool retypeUserCurve(cCurvePlotVariable& curve, const cCurvePlotDataType* type)
{
    const std::vector<double> points = readUserCurvePoints(curve);
    curve.setType(type);
    curve.usedBytes = 0;
    curve.nbOfValues = 0;
    curve.allowGrowth = true;
    curve.resetMinMaxInitialized();
    const std::uint64_t n = points.size() / 3;
    if (n == 0)
        return true;
    if (curve.flagComplex())
        return curve.pushBackParameterizedComplexValues(points) == n;
    std::vector<double> pairs;
    pairs.reserve(n * 2);
    for (std::uint64_t i = 0; i < n; ++i) {
        pairs.push_back(points[3 * i]);
        pairs.push_back(points[3 * i + 1]);
    }
    return curve.pushBackParameterizedValues(pairs) == n;
}

}  // namespace

cCurvePlotVariable* cQvWaveformParserInterface::getCustomerCurve(int id, int curve,
                                                                 cCurvePlotDataSection*& section)
{
    section = getCustomerSectionFromId(id);
    if (section == nullptr || static_cast<unsigned>(curve) >= section->mVariables.size())
        return nullptr;
    return &section->mVariables[static_cast<unsigned>(curve)];
}

int cQvWaveformParserInterface::addSection(const char* name)
{
    cCurvePlotDataSection* section =
        mDataFile.addDataSection(name != nullptr ? name : "", "", fileDbSupport::db_user_defined);
    if (name == nullptr || *name == '\0')
        section->setName("section_" + std::to_string(section->mSectionId));
    const int id = static_cast<int>(section->mSectionId);
    validateSectionTable();
    mSectionTable.try_emplace(id, mDataFile, section->mSectionId);
    return id;
}

int cQvWaveformParserInterface::addCurve(int id)
{
    cCurvePlotDataSection* section = getCustomerSectionFromId(id);
    if (section == nullptr)
        return -1;
    const cCurvePlotDataType* x =
        mDataFile.addType("x", curvePlotProperties::data_double, curvePlotDataType::unit_undefined);
    const cCurvePlotDataType* y = mDataFile.addType(
        "y", curvePlotProperties::data_parameterized_double, curvePlotDataType::unit_undefined);
    const auto n = static_cast<unsigned>(section->mVariables.size());
    const unsigned index = section->addVariable(y, "curve_" + std::to_string(n));
    cCurvePlotVariable& curve = section->mVariables[index];
    curve.mXAxisType = x;
    curve.allowGrowth = true;
    return static_cast<int>(index);
}

int cQvWaveformParserInterface::addCurve(int id, const char* name, int complex, const char* xUnit,
                                         const char* yUnit)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_bad_index;
    if (section->getDbType() != fileDbSupport::db_user_defined) {
        errorMsg("The section has not been defined using \"add_section\".");
        return qv_return_error;
    }
    if (name == nullptr || *name == '\0' || xUnit == nullptr || *xUnit == '\0' ||
        yUnit == nullptr || *yUnit == '\0') {
        errorMsg("Bad function arguments.");
        return qv_return_error;
    }
    const cCurvePlotDataType* x = mDataFile.addType(xUnit, curvePlotProperties::data_double, xUnit);
    const cCurvePlotDataType* y =
        mDataFile.addType(yUnit,
                          complex != 0 ? curvePlotProperties::data_parameterized_double_complex
                                       : curvePlotProperties::data_parameterized_double,
                          yUnit);
    cCurvePlotVariable& curve = section->mVariables[section->addVariable(y, name)];
    curve.mXAxisType = x;
    curve.allowGrowth = true;
    return qv_return_ok;
}

int cQvWaveformParserInterface::addPointsToCurve(int id, int curve, int n, const double* values)
{
    cCurvePlotDataSection* section = nullptr;
    cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return qv_return_bad_index;
    if (n < 0 || (n > 0 && values == nullptr)) {
        errorMsg("Bad function arguments.");
        return qv_return_error;
    }
    // Points go only into curves made here: a file's curve would lose them at its next
    // reload or release, and other layouts cannot hold (x, y) pairs.
    if (section->getDbType() != fileDbSupport::db_user_defined) {
        errorMsg("The section has not been defined using \"add_section\".");
        return qv_return_error;
    }
    if (!checkUserCurveLayout(variable->getDataType())) {
        errorMsg("This data type is not supported.");
        return qv_return_error;
    }
    if (n == 0)
        return qv_return_ok;
    const bool complex = variable->flagComplex();
    const std::size_t group = complex ? 3 : 2;
    const std::vector<double> batch(values, values + static_cast<std::size_t>(n) * group);
    const std::uint64_t stored = complex ? variable->pushBackParameterizedComplexValues(batch)
                                         : variable->pushBackParameterizedValues(batch);
    variable->resetMinMaxInitialized();
    if (stored < static_cast<std::uint64_t>(n)) {
        errorMsg("Only " + std::to_string(stored) + " of " + std::to_string(n) +
                 " points were stored.");
        return qv_return_error;
    }
    return qv_return_ok;
}

int cQvWaveformParserInterface::addCurveProperty(int id, int curve, const _qv_wp_prop_type* record)
{
    cCurvePlotDataSection* section = getCustomerSectionFromId(id);
    if (section == nullptr || record == nullptr ||
        static_cast<unsigned>(curve) >= section->mVariables.size())
        return qv_return_error;
    cCurvePlotVariable& variable = section->mVariables[static_cast<unsigned>(curve)];
    const bool isText =
        record->data_type == qv_wp_data_string || record->data_type == qv_wp_data_wide_string;
    std::string text;
    if (isText && !getRecordText(*record, text))
        return qv_return_error;
    switch (record->id) {
    case qv_wp_prop_variable_name:
        if (!isText)
            return qv_return_error;
        variable.mName = text;
        return qv_return_ok;
    case qv_wp_prop_variable_x_axis_unit:
    case qv_wp_prop_variable_y_axis_unit: {
        if (record->data_type == qv_wp_data_int)
            text = getUnitName(static_cast<qv_wp_unit_type>(record->integer_value));
        else if (!isText)
            return qv_return_error;
        const bool xAxis = record->id == qv_wp_prop_variable_x_axis_unit;
        const cCurvePlotDataType* old = xAxis ? variable.mXAxisType : variable.getType();
        if (old == nullptr)
            return qv_return_error;
        const cCurvePlotDataType* type = mDataFile.addType(old->mStringUnit, old->mDataType, text);
        if (xAxis)
            variable.mXAxisType = type;
        else
            variable.setType(type);
        return qv_return_ok;
    }
    case qv_wp_prop_variable_data_type: {
        int code = qv_wp_data_error;
        if (record->data_type == qv_wp_data_int)
            code = static_cast<int>(record->integer_value);
        else if (isText)
            code = convertDataTypeStringToDataType(text.c_str());
        const bool accepted = code == qv_wp_data_float_parameterized_float ||
                              code == qv_wp_data_double_parameterized_double ||
                              code == qv_wp_data_float_parameterized_float_complex ||
                              code == qv_wp_data_double_parameterized_double_complex;
        const cCurvePlotDataType* oldY = variable.getType();
        const cCurvePlotDataType* oldX = variable.mXAxisType;
        if (!accepted || oldY == nullptr || oldX == nullptr ||
            !checkUserCurveLayout(variable.getDataType())) {
            errorMsg("This data type is not supported.");
            return qv_return_error;
        }
        data_type xCode = curvePlotProperties::data_double;
        data_type yCode = curvePlotProperties::data_double;
        convertDataType(static_cast<qv_wp_data_type>(code), xCode, yCode);
        const cCurvePlotDataType* y = mDataFile.addType(oldY->mStringUnit, yCode, oldY->mUnit);
        const cCurvePlotDataType* x = mDataFile.addType(oldX->mStringUnit, xCode, oldX->mUnit);
        variable.mXAxisType = x;
        if (!retypeUserCurve(variable, y)) {
            errorMsg("Not every point could be converted to the new data type.");
            return qv_return_error;
        }
        return qv_return_ok;
    }
    case qv_wp_prop_variable_sweep_variable:
    case qv_wp_prop_variable_number_of_values:
    case qv_wp_prop_variable_changed:
    case qv_wp_prop_variable_string_data_size:
    case qv_wp_prop_variable_scale:
    case qv_wp_prop_variable_min_x_value:
    case qv_wp_prop_variable_max_x_value:
    case qv_wp_prop_variable_real_min_y_value:
    case qv_wp_prop_variable_real_max_y_value:
    case qv_wp_prop_variable_imag_min_y_value:
    case qv_wp_prop_variable_imag_max_y_value:
        errorMsg("This curve property can't be set.");
        return qv_return_error;
    default:
        break;
    }
    if (variable.mProperties != nullptr)
        return setPropertiesCommon(*variable.mProperties, *record) ? qv_return_ok : qv_return_error;
    cCurvePlotProperties list;
    if (!setPropertiesCommon(list, *record))
        return qv_return_error;
    section->addCurveProperties(static_cast<unsigned>(curve), list);
    return qv_return_ok;
}

int cQvWaveformParserInterface::addSectionProperty(int id, const _qv_wp_prop_type* record)
{
    cCurvePlotDataSection* section = getCustomerSectionFromId(id);
    if (section == nullptr || record == nullptr)
        return qv_return_error;
    const bool isText =
        record->data_type == qv_wp_data_string || record->data_type == qv_wp_data_wide_string;
    std::string text;
    if (isText && !getRecordText(*record, text))
        return qv_return_error;
    const std::string name = record->name != nullptr ? record->name : "";
    const auto low32 = [&]() {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(record->integer_value));
    };
    switch (record->id) {
    case qv_wp_prop_section_name:
        if (!isText)
            return qv_return_error;
        section->setName(text);
        return qv_return_ok;
    case qv_wp_prop_section_analysis_type:
        if (!isText || text.empty())
            return qv_return_error;
        // A name that matches no analysis type leaves 35, still accepted.
        static_cast<void>(section->setAnalysisType(text));
        return qv_return_ok;
    case qv_wp_prop_section_run_index:
        if (record->data_type != qv_wp_data_int)
            return qv_return_error;
        section->mStepIndex = low32();
        return qv_return_ok;
    case qv_wp_prop_section_string_run_parameter:
        if (!isText || name.empty() || text.empty())
            return qv_return_error;
        section->pushBackStepParameter(name, text);
        return qv_return_ok;
    case qv_wp_prop_section_integer_run_parameter:
        if (record->data_type != qv_wp_data_int || name.empty())
            return qv_return_error;
        section->pushBackStepParameter(name, static_cast<double>(record->integer_value));
        return qv_return_ok;
    case qv_wp_prop_section_double_run_parameter:
        if (record->data_type != qv_wp_data_double || name.empty())
            return qv_return_error;
        section->pushBackStepParameter(name, record->real_value);
        return qv_return_ok;
    case qv_wp_prop_section_complex_run_parameter:
        if (record->data_type != qv_wp_data_double_complex || name.empty())
            return qv_return_error;
        section->pushBackStepParameter(name, record->real_value, record->imag_value);
        return qv_return_ok;
    case qv_wp_prop_section_number_of_sweep_variables:
    case qv_wp_prop_section_total_number_of_variables:
        errorMsg("This section property can't be set.");
        return qv_return_error;
    case qv_wp_prop_section_alter_index:
        if (record->data_type != qv_wp_data_int)
            return qv_return_error;
        section->mAlterIndex = low32();
        return qv_return_ok;
    default:
        return setPropertiesCommon(section->mProperties, *record) ? qv_return_ok : qv_return_error;
    }
}

int cQvWaveformParserInterface::clearCurves(int id)
{
    cCurvePlotDataSection* section = getCustomerSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    section->mVariables.clear();
    return qv_return_ok;
}

int cQvWaveformParserInterface::clearCurveValues(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    cCurvePlotVariable* variable = getCustomerCurve(id, curve, section);
    if (variable == nullptr)
        return qv_return_error;
    variable->restoreCompactLayout();
    variable->usedBytes = 0;
    variable->nbOfValues = 0;
    variable->resetMinMaxInitialized();
    return qv_return_ok;
}

int cQvWaveformParserInterface::clearCurveProperties(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    cCurvePlotVariable* variable = getCustomerCurve(id, curve, section);
    if (variable == nullptr)
        return qv_return_error;
    variable->mName = "curve_" + std::to_string(curve);
    variable->mXAxisType =
        mDataFile.addType("x", curvePlotProperties::data_double, curvePlotDataType::unit_undefined);
    const cCurvePlotDataType* y = mDataFile.addType(
        "y", curvePlotProperties::data_parameterized_double, curvePlotDataType::unit_undefined);
    // Values stay; a curve of another layout has its points converted.
    if (checkUserCurveLayout(variable->getDataType())) {
        if (!retypeUserCurve(*variable, y))
            errorMsg("Not every point could be converted to the new data type.");
    } else {
        variable->setType(y);
    }
    if (variable->mProperties != nullptr)
        variable->mProperties->clearProperties();
    return qv_return_ok;
}

int cQvWaveformParserInterface::clearSectionProperties(int id)
{
    cCurvePlotDataSection* section = getCustomerSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    section->mStepParameters.clear();
    section->mProperties.clearProperties();
    section->mStepIndex = 0;
    section->mAlterIndex = 0;
    section->mAdditionalDifferentiatorIndex = 0;
    section->setAnalysisType(curvePlotDataSection::analysis_undefined);
    section->setName("section_" + std::to_string(static_cast<std::uint32_t>(id)));
    return qv_return_ok;
}

}  // namespace qv3
