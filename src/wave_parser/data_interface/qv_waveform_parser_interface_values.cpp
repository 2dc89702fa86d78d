// The waveform data function interface: typed values of curves and of the first sweep
// variable, x values, units and data types, evaluation at any x and whole-curve arrays.
#include <locale>
#include <sstream>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

namespace
{

namespace codes = curvePlotProperties;

bool checkWaveformCodeIn(unsigned code, std::initializer_list<unsigned> list)
{
    for (const unsigned c : list) {
        if (c == code)
            return true;
    }
    return false;
}

// Number text as a standard output stream writes it by default.
std::string formatWaveformValue(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Component i of n values (2n components for complex types), 0 past them.
template <class T>
double waveformComponentOrZero(const T* values, std::uint64_t components, int i)
{
    if (values == nullptr || i < 0 || static_cast<std::uint64_t>(i) >= components)
        return 0.0;
    return static_cast<double>(values[i]);
}

// The buffer as doubles (double, double complex and parameterized double layouts) or as
// floats; null for other layouts.
const double* waveformDoubleArray(const cCurvePlotVariable& variable)
{
    if (const double* values = variable.doubleValues(); values != nullptr)
        return values;
    return reinterpret_cast<const double*>(variable.doubleComplexValues());
}

const float* waveformFloatArray(const cCurvePlotVariable& variable)
{
    if (const float* values = variable.floatValues(); values != nullptr)
        return values;
    return reinterpret_cast<const float*>(variable.floatComplexValues());
}

}  // namespace

// ---- finding and loading ---------------------------------------------------------------------

cCurvePlotVariable* cQvWaveformParserInterface::findCurveWithValues(int id, int curve,
                                                                    bool computeDerived,
                                                                    cCurvePlotDataSection*& section)
{
    cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return nullptr;
    if (computeDerived &&
        variable->mDerivationConversion != derivedCurveFunction::conversion_own_values) {
        if (variable->mDerivationSource >= section->mVariables.size())
            return nullptr;
        // A failed computation leaves the derived curve without values: reads find none.
        static_cast<void>(
            variable->computeDerivedDataVector(section->mVariables[variable->mDerivationSource]));
        return variable;
    }
    // A failed load is reported through the logger; the caller finds no values.
    static_cast<void>(
        loadVariableFromDbIfEmpty(*variable, *section, static_cast<unsigned>(curve), false));
    variable->restoreCompactLayout();
    return variable;
}

cCurvePlotSweepVariable*
cQvWaveformParserInterface::findSweepWithValues(int id, cCurvePlotDataSection*& section)
{
    cCurvePlotSweepVariable* sweep = getSweepVariable(id, section);
    if (sweep == nullptr)
        return nullptr;
    static_cast<void>(loadVariableFromDbIfEmpty(*sweep, *section, 0, true));
    return sweep;
}

// ---- typed arrays of a curve ------------------------------------------------------------------

#define QV_WP_TYPED_CURVE_GETTER(Name, Type, Accessor)                                             \
    const Type* cQvWaveformParserInterface::Name(int id, int curve)                                \
    {                                                                                              \
        cCurvePlotDataSection* section = nullptr;                                                  \
        const cCurvePlotVariable* variable = findCurveWithValues(id, curve, false, section);       \
        return variable != nullptr ? variable->Accessor() : nullptr;                               \
    }
QV_WP_TYPED_CURVE_GETTER(getVariableDataInt8, std::int8_t, int8Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataUint8, std::uint8_t, uint8Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataInt16, std::int16_t, int16Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataUint16, std::uint16_t, uint16Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataInt32, std::int32_t, int32Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataUint32, std::uint32_t, uint32Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataInt64, std::int64_t, int64Values)
QV_WP_TYPED_CURVE_GETTER(getVariableDataUint64, std::uint64_t, uint64Values)
#undef QV_WP_TYPED_CURVE_GETTER

const float* cQvWaveformParserInterface::getVariableDataFloat(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = findCurveWithValues(id, curve, true, section);
    if (variable == nullptr)
        return nullptr;
    const unsigned code = variable->getDataType();
    const float* values = waveformFloatArray(*variable);
    if (values == nullptr)
        return nullptr;
    if (checkWaveformCodeIn(code, {17, 19, 23, 25}))
        return values;
    if (checkWaveformCodeIn(code, {29, 31}))
        return values + variable->getNumberOfValues();
    return nullptr;
}

const double* cQvWaveformParserInterface::getVariableDataDouble(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = findCurveWithValues(id, curve, true, section);
    if (variable == nullptr)
        return nullptr;
    const unsigned code = variable->getDataType();
    const double* values = waveformDoubleArray(*variable);
    if (values == nullptr)
        return nullptr;
    if (checkWaveformCodeIn(code, {18, 20, 24, 26}))
        return values;
    if (checkWaveformCodeIn(code, {30, 32}))
        return values + variable->getNumberOfValues();
    return nullptr;
}

const char* cQvWaveformParserInterface::getVariableDataChar(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    static_cast<void>(findCurveWithValues(id, curve, true, section));
    return nullptr;
}

double cQvWaveformParserInterface::getVariableDataDouble(int id, int curve, int i)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = findCurveWithValues(id, curve, true, section);
    if (variable == nullptr)
        return 0.0;
    const std::uint64_t n = variable->getNumberOfValues();
    switch (variable->getDataType()) {
    case codes::data_float:
        return waveformComponentOrZero(waveformFloatArray(*variable), n, i);
    case codes::data_float_complex:
        return waveformComponentOrZero(waveformFloatArray(*variable), 2 * n, i);
    case codes::data_double:
        return waveformComponentOrZero(waveformDoubleArray(*variable), n, i);
    case codes::data_double_complex:
        return waveformComponentOrZero(waveformDoubleArray(*variable), 2 * n, i);
    case codes::data_parameterized_float: {
        const float* values = waveformFloatArray(*variable);
        return waveformComponentOrZero(values != nullptr ? values + n : nullptr, n, i);
    }
    case codes::data_parameterized_float_complex: {
        const float* values = waveformFloatArray(*variable);
        return waveformComponentOrZero(values != nullptr ? values + n : nullptr, 2 * n, i);
    }
    case codes::data_parameterized_double: {
        const double* values = waveformDoubleArray(*variable);
        return waveformComponentOrZero(values != nullptr ? values + n : nullptr, n, i);
    }
    case codes::data_parameterized_double_complex: {
        const double* values = waveformDoubleArray(*variable);
        return waveformComponentOrZero(values != nullptr ? values + n : nullptr, 2 * n, i);
    }
    default:
        return 0.0;
    }
}

const char* cQvWaveformParserInterface::getVariableDataAsString(int id, int curve, int i)
{
    mResultText.clear();
    cCurvePlotDataSection* section = nullptr;
    cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return mResultText.c_str();
    const unsigned code = variable->getDataType();
    if (code == codes::data_parameterized_discrete) {
        variable = findCurveWithValues(id, curve, true, section);
        if (variable == nullptr)
            return nullptr;
        const std::uint64_t n = variable->getNumberOfValues();
        const std::uint8_t* indices = variable->uint8Values();
        const cCurvePlotDataType* type = variable->getType();
        if (indices != nullptr && i >= 0 && static_cast<std::uint64_t>(i) < n && type != nullptr &&
            indices[i] < type->mEnumValues.size())
            mResultText = type->mEnumValues[indices[i]];
        return mResultText.c_str();
    }
    if (code == codes::data_parameterized_logic || (code >= 74 && code <= 78))
        return mResultText.c_str();
    mResultText = formatWaveformValue(getVariableDataDouble(id, curve, i));
    return mResultText.c_str();
}

const char* cQvWaveformParserInterface::getVariableDataString(int id, int curve, int i)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = findCurveWithValues(id, curve, false, section);
    if (variable == nullptr || variable->getDataType() != codes::data_string || i < 0 ||
        static_cast<std::uint64_t>(i) >= variable->getNumberOfValues())
        return nullptr;
    mSecondResultText = variable->getStringValue(static_cast<std::uint64_t>(i));
    return mSecondResultText.c_str();
}

int cQvWaveformParserInterface::getNumberOfCurveYValues(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return 0;
    if (variable->mDerivationConversion != derivedCurveFunction::conversion_own_values) {
        if (variable->mDerivationSource >= section->mVariables.size())
            return 0;
        variable = &section->mVariables[variable->mDerivationSource];
    }
    const std::uint64_t n = variable->getNumberOfValues();
    return static_cast<int>(static_cast<std::uint32_t>(n != 0 ? n : variable->getDbSize()));
}

int cQvWaveformParserInterface::getVariableDataVectorSize(int id, int curve)
{
    const cCurvePlotVariable* variable = getVariable(id, curve);
    if (variable == nullptr || !checkWaveformCodeIn(variable->getDataType(), {70, 71, 75, 76}))
        return 0;
    return static_cast<int>(variable->getVectorSize());
}

int cQvWaveformParserInterface::getVariableDataType(int id, int curve)
{
    const cCurvePlotVariable* variable = getVariable(id, curve);
    return variable != nullptr ? convertDataType(variable->getDataType()) : qv_wp_data_error;
}

int cQvWaveformParserInterface::getVariableUnit(int id, int curve)
{
    const cCurvePlotVariable* variable = getVariable(id, curve);
    return variable != nullptr ? convertUnitType(variable->getUnitIdentifier()) : 0;
}

const char* cQvWaveformParserInterface::getVariableUnitAsString(int id, int curve)
{
    const cCurvePlotVariable* variable = getVariable(id, curve);
    if (variable == nullptr || variable->getType() == nullptr)
        return mEmptyText.c_str();
    const std::string own = variable->getUnitStr();
    if (!own.empty()) {
        mResultText = own;
        return mResultText.c_str();
    }
    return convertUnitToString(variable->getUnitIdentifier());
}

// ---- x values of a curve ----------------------------------------------------------------------

const double* cQvWaveformParserInterface::getVariableXAxisDataDouble(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return nullptr;
    if (variable->mDerivationConversion == derivedCurveFunction::conversion_identity) {
        if (variable->mDerivationSource >= section->mVariables.size())
            return nullptr;
        variable =
            findCurveWithValues(id, static_cast<int>(variable->mDerivationSource), false, section);
    } else {
        variable = findCurveWithValues(id, curve, true, section);
    }
    // The single-precision x halves of 29 and 31 are not doubles: getVariableXAxisDataFloat.
    if (variable == nullptr || !checkWaveformCodeIn(variable->getDataType(), {30, 32, 36, 72, 73}))
        return nullptr;
    return variable->doubleValues();
}

const float* cQvWaveformParserInterface::getVariableXAxisDataFloat(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = findCurveWithValues(id, curve, true, section);
    if (variable == nullptr || !checkWaveformCodeIn(variable->getDataType(), {29, 31}))
        return nullptr;
    return variable->floatValues();
}

double cQvWaveformParserInterface::getVariableXAxisDataDouble(int id, int curve, int i)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = findCurveWithValues(id, curve, true, section);
    if (variable == nullptr || i < 0)
        return 0.0;
    const auto index = static_cast<std::uint64_t>(i);
    const std::uint64_t n = variable->getNumberOfValues();
    const unsigned code = variable->getDataType();
    if (code >= 17 && code <= 20) {
        if (section->mSweepVariables.empty() || index >= n)
            return 0.0;
        cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
        static_cast<void>(loadVariableFromDbIfEmpty(sweep, *section, 0, true));
        const std::uint64_t xCount = sweep.getNumberOfValues();
        if (index >= xCount)
            return 0.0;
        if (const float* f = sweep.floatValues(); f != nullptr && sweep.getDataType() == 17)
            return f[index];
        if (const double* d = sweep.doubleValues(); d != nullptr && sweep.getDataType() == 18)
            return d[index];
        return 0.0;
    }
    if (index >= n)
        return 0.0;
    if (checkWaveformCodeIn(code, {30, 32, 36, 72, 73})) {
        const double* x = variable->doubleValues();
        return x != nullptr ? x[index] : 0.0;
    }
    if (checkWaveformCodeIn(code, {29, 31})) {
        const float* x = variable->floatValues();
        return x != nullptr ? x[index] : 0.0;
    }
    return 0.0;
}

int cQvWaveformParserInterface::getVariableXAxisDataType(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return qv_wp_data_error;
    if (variable->checkIsParameterizedCurve())
        return convertDataType(variable->getXAxisDataType());
    if (section->mSweepVariables.empty())
        return qv_wp_data_empty;
    return convertDataType(section->mSweepVariables.front().getDataType());
}

int cQvWaveformParserInterface::getVariableXAxisUnit(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return 0;
    const cCurvePlotDataType* type = nullptr;
    if (variable->checkIsParameterizedCurve()) {
        type = variable->mXAxisType;
        if (type == nullptr)
            return 1;
    } else if (!section->mSweepVariables.empty()) {
        type = section->mSweepVariables.front().getType();
        if (type == nullptr)
            return 1;
    } else {
        type = variable->mXAxisType;
        if (type == nullptr)
            return 0;
    }
    return convertUnitType(type->mUnit);
}

const char* cQvWaveformParserInterface::getVariableXAxisUnitAsString(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotVariable* variable = getVariable(id, curve, section);
    if (variable == nullptr)
        return mEmptyText.c_str();
    if (variable->checkIsParameterizedCurve()) {
        return convertUnitToString(variable->mXAxisType != nullptr
                                       ? variable->mXAxisType->mUnit
                                       : curvePlotDataType::unit_undefined);
    }
    if (!section->mSweepVariables.empty()) {
        const cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
        const std::string own = sweep.getUnitStr();
        if (!own.empty()) {
            mResultText = own;
            return mResultText.c_str();
        }
        return convertUnitToString(sweep.getUnitIdentifier());
    }
    if (variable->mXAxisType == nullptr)
        return mEmptyText.c_str();
    return convertUnitToString(variable->mXAxisType->mUnit);
}

// ---- the first sweep variable -------------------------------------------------------------------

#define QV_WP_TYPED_SWEEP_GETTER(Name, Type, Accessor)                                             \
    const Type* cQvWaveformParserInterface::Name(int id)                                           \
    {                                                                                              \
        cCurvePlotDataSection* section = nullptr;                                                  \
        const cCurvePlotSweepVariable* sweep = findSweepWithValues(id, section);                   \
        return sweep != nullptr ? sweep->Accessor() : nullptr;                                     \
    }
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataInt8, std::int8_t, int8Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataUint8, std::uint8_t, uint8Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataInt16, std::int16_t, int16Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataUint16, std::uint16_t, uint16Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataInt32, std::int32_t, int32Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataUint32, std::uint32_t, uint32Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataInt64, std::int64_t, int64Values)
QV_WP_TYPED_SWEEP_GETTER(getSweepVariableDataUint64, std::uint64_t, uint64Values)
#undef QV_WP_TYPED_SWEEP_GETTER

const float* cQvWaveformParserInterface::getSweepVariableDataFloat(int id)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotSweepVariable* sweep = findSweepWithValues(id, section);
    if (sweep == nullptr || !sweep->flagSinglePrecision() || sweep->getNumberOfValues() == 0)
        return nullptr;
    return reinterpret_cast<const float*>(sweep->getBuffer());
}

const double* cQvWaveformParserInterface::getSweepVariableDataDouble(int id)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotSweepVariable* sweep = findSweepWithValues(id, section);
    if (sweep == nullptr || sweep->flagSinglePrecision() || sweep->getNumberOfValues() == 0)
        return nullptr;
    return reinterpret_cast<const double*>(sweep->getBuffer());
}

double cQvWaveformParserInterface::getSweepVariableDataDouble(int id, int i)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotSweepVariable* sweep = findSweepWithValues(id, section);
    if (sweep == nullptr || i < 0)
        return 0.0;
    const std::uint64_t n = sweep->getNumberOfValues();
    const auto index = static_cast<std::uint64_t>(i);
    switch (sweep->getDataType()) {
    case codes::data_int_8:
        return waveformComponentOrZero(sweep->int8Values(), n, i);
    case codes::data_uint_8:
        return waveformComponentOrZero(sweep->uint8Values(), n, i);
    case codes::data_int_16:
        return waveformComponentOrZero(sweep->int16Values(), n, i);
    case codes::data_uint_16:
        return waveformComponentOrZero(sweep->uint16Values(), n, i);
    case codes::data_int_32:
        return waveformComponentOrZero(sweep->int32Values(), n, i);
    case codes::data_uint_32:
        return waveformComponentOrZero(sweep->uint32Values(), n, i);
    case codes::data_int_64:
        return waveformComponentOrZero(sweep->int64Values(), n, i);
    case codes::data_uint_64: {
        const std::uint64_t* values = sweep->uint64Values();
        return values != nullptr && index < n ? static_cast<double>(values[index]) : 0.0;
    }
    case codes::data_float:
        return waveformComponentOrZero(sweep->floatValues(), n, i);
    case codes::data_float_complex:
        return waveformComponentOrZero(waveformFloatArray(*sweep), 2 * n, i);
    case codes::data_double:
        return waveformComponentOrZero(sweep->doubleValues(), n, i);
    case codes::data_double_complex:
        return waveformComponentOrZero(waveformDoubleArray(*sweep), 2 * n, i);
    default:
        return 0.0;
    }
}

const char* cQvWaveformParserInterface::getSweepVariableDataString(int id, int i)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotSweepVariable* sweep = findSweepWithValues(id, section);
    if (sweep == nullptr || sweep->getDataType() != codes::data_string || i < 0 ||
        static_cast<std::uint64_t>(i) >= sweep->getNumberOfValues())
        return nullptr;
    mSecondResultText = sweep->getStringValue(static_cast<std::uint64_t>(i));
    return mSecondResultText.c_str();
}

int cQvWaveformParserInterface::getNbOfSweepValuesInCurves(int id)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotSweepVariable* sweep = findSweepWithValues(id, section);
    return sweep != nullptr ? static_cast<int>(sweep->getNumberOfValues()) : 0;
}

int cQvWaveformParserInterface::getSweepVariableDataType(int id)
{
    const cCurvePlotSweepVariable* sweep = getSweepVariable(id);
    return sweep != nullptr ? convertDataType(sweep->getDataType()) : qv_wp_data_empty;
}

int cQvWaveformParserInterface::getSweepVariableUnit(int id)
{
    const cCurvePlotSweepVariable* sweep = getSweepVariable(id);
    return sweep != nullptr ? convertUnitType(sweep->getUnitIdentifier()) : 0;
}

const char* cQvWaveformParserInterface::getSweepVariableUnitAsString(int id)
{
    const cCurvePlotSweepVariable* sweep = getSweepVariable(id);
    if (sweep == nullptr || sweep->getType() == nullptr)
        return mEmptyText.c_str();
    const std::string own = sweep->getUnitStr();
    if (!own.empty()) {
        mResultText = own;
        return mResultText.c_str();
    }
    return convertUnitToString(sweep->getUnitIdentifier());
}

// ---- evaluation ----------------------------------------------------------------------------------

int cQvWaveformParserInterface::evaluateCurveValue(int id, int variable, const _qv_wp_value_type* x,
                                                   _qv_wp_value_type* value)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (x == nullptr || value == nullptr || x->data_type != qv_wp_data_double)
        return qv_return_bad_function_arguments;
    const double at = x->real_value;
    clearValue(value);
    if (section == nullptr)
        return qv_return_bad_index;
    const auto index = static_cast<unsigned>(variable);
    const std::size_t sweeps = section->mSweepVariables.size();
    if (index < sweeps || index - sweeps >= section->mVariables.size())
        return qv_return_bad_index;
    const unsigned c = static_cast<unsigned>(index - sweeps);
    cCurvePlotVariable& curve = section->mVariables[c];
    if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values &&
        curve.mDerivationSource < section->mVariables.size())
        static_cast<void>(loadVariableFromDbIfEmpty(section->mVariables[curve.mDerivationSource],
                                                    *section, curve.mDerivationSource, false));
    static_cast<void>(loadVariableFromDbIfEmpty(curve, *section, c, false));
    if (curve.checkIsParameterizedCurve()) {
        curve.computeMinMaxValues();
    } else {
        loadAllSweepVariablesFromDb(*section, false);
        computeMinMaxForAllSweepVariables(*section);
    }

    std::uint64_t sample = 0;
    const unsigned code = curve.getDataType();
    if (curve.checkCurveIsDigital()) {
        const bool interleaved = code == codes::data_interleaved_sparse_logic ||
                                 code == codes::data_interleaved_sparse_logic_vector;
        if (!interleaved && !checkWaveformCodeIn(code, {37, 70, 71, 72, 73}))
            return qv_return_error;
        if (interleaved && sweeps != 1)
            return qv_return_error;
        if (!curve.findInterpolatedValueLogic(*section, at, sample, mResultText, false, 0.0))
            return qv_return_error;
        value->data_type = qv_wp_data_string;
        value->string_value = mResultText.c_str();
        return qv_return_ok;
    }
    double real = 0.0;
    double imaginary = 0.0;
    if (!curve.findInterpolatedValue(*section, at, sample, real, imaginary, false, 0.0))
        return qv_return_bad_index;
    const cCurvePlotDataType* type = curve.getType();
    if (curve.checkCurveIsEnum() && code == codes::data_parameterized_discrete && type != nullptr &&
        !type->mEnumValues.empty()) {
        // The index stored at the sample found, not the interpolated one.
        const std::uint8_t* indices = curve.uint8Values();
        mResultText.clear();
        if (indices != nullptr && sample < curve.getNumberOfValues())
            curve.getEnumStringValue(indices[sample], mResultText);
        value->data_type = qv_wp_data_string;
        value->string_value = mResultText.c_str();
    } else if (!curve.checkCurveIsEnum() && curve.flagComplex()) {
        value->data_type = qv_wp_data_double_complex;
        value->real_value = real;
        value->imag_value = imaginary;
    } else {
        value->data_type = qv_wp_data_double;
        value->real_value = real;
    }
    return qv_return_ok;
}

// ---- whole-curve arrays ----------------------------------------------------------------------------

// Both precisions: single picks the float codes (17, 19 and the float layouts 54, 56, 58,
// 60) instead of the double ones (18, 20 and 53, 55, 57, 59).
const void* cQvWaveformParserInterface::curveValueGetCurveData(int id, int variable, int* type,
                                                               std::int64_t* size, bool single)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr || type == nullptr || size == nullptr)
        return nullptr;
    *type = qv_wp_data_error;
    *size = 0;
    const std::uint64_t real = single ? 4 : 8;
    const int realType = single ? qv_wp_data_float : qv_wp_data_double;
    const int complexType = single ? qv_wp_data_float_complex : qv_wp_data_double_complex;
    const auto array = [single](const cCurvePlotVariable& v) -> const void* {
        return single ? static_cast<const void*>(waveformFloatArray(v))
                      : static_cast<const void*>(waveformDoubleArray(v));
    };
    const auto index = static_cast<unsigned>(variable);
    const std::size_t sweeps = section->mSweepVariables.size();
    if (index < sweeps) {
        cCurvePlotSweepVariable& sweep = section->mSweepVariables[index];
        const unsigned code = sweep.getDataType();
        const unsigned realCode = single ? codes::data_float : codes::data_double;
        const unsigned complexCode =
            single ? codes::data_float_complex : codes::data_double_complex;
        if (code != realCode && code != complexCode)
            return nullptr;
        static_cast<void>(loadVariableFromDbIfEmpty(sweep, *section, index, true));
        const void* values = array(sweep);
        if (values == nullptr)
            return nullptr;
        const bool complex = code == complexCode;
        *type = complex ? complexType : realType;
        *size = static_cast<std::int64_t>((complex ? 2 * real : real) * sweep.getNumberOfValues());
        return values;
    }
    if (index - sweeps >= section->mVariables.size())
        return nullptr;
    const unsigned c = static_cast<unsigned>(index - sweeps);
    cCurvePlotVariable& curve = section->mVariables[c];
    const unsigned code = curve.getDataType();
    const unsigned plain = single ? 17 : 18;
    const unsigned plainComplex = single ? 19 : 20;
    if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values ||
        !(single ? checkWaveformCodeIn(code, {17, 19, 54, 58, 56, 60})
                 : checkWaveformCodeIn(code, {18, 20, 53, 57, 55, 59})))
        return nullptr;
    static_cast<void>(loadVariableFromDbIfEmpty(curve, *section, c, false));
    // The float layouts of other codes are read as their bytes.
    const void* values = !single || code == plain || code == plainComplex
                             ? array(curve)
                             : static_cast<const void*>(curve.getBuffer());
    if (values == nullptr)
        return nullptr;
    const std::uint64_t n = curve.getNumberOfValues();
    const bool complex =
        single ? checkWaveformCodeIn(code, {19, 56, 60}) : checkWaveformCodeIn(code, {20, 55, 59});
    *type = complex ? complexType : realType;
    const std::uint64_t width = code == plain          ? real
                                : code == plainComplex ? 2 * real
                                                       : curve.getType()->getDataSize();
    *size = static_cast<std::int64_t>(width * n);
    return values;
}

const double* cQvWaveformParserInterface::curveValueGetCurveDataDouble(int id, int variable,
                                                                       int* type,
                                                                       std::int64_t* size)
{
    return static_cast<const double*>(curveValueGetCurveData(id, variable, type, size, false));
}

const float* cQvWaveformParserInterface::curveValueGetCurveDataFloat(int id, int variable,
                                                                     int* type, std::int64_t* size)
{
    return static_cast<const float*>(curveValueGetCurveData(id, variable, type, size, true));
}

namespace
{

// The x/y array operation of both precisions: Value is double or float.
template <class Value>
struct cWaveformXYArrays
{
    int* xType;
    std::int64_t* xSize;
    const Value** x;
    int* yType;
    std::int64_t* ySize;
    const Value** y;

    bool complete() const
    {
        return xType != nullptr && xSize != nullptr && x != nullptr && yType != nullptr &&
               ySize != nullptr && y != nullptr;
    }
    void clear() const
    {
        *xType = 0;
        *xSize = 0;
        *x = nullptr;
        *yType = 0;
        *ySize = 0;
        *y = nullptr;
    }
};

template <class Value>
const Value* waveformValuesOf(const cCurvePlotVariable& variable)
{
    if constexpr (sizeof(Value) == 8)
        return waveformDoubleArray(variable);
    else
        return waveformFloatArray(variable);
}

}  // namespace

template <class Value>
static int getWaveformCurveXYData(cQvWaveformParserInterface& wp, int id, int variable,
                                  const cWaveformXYArrays<Value>& out)
{
    constexpr bool isDouble = sizeof(Value) == 8;
    cCurvePlotDataSection* section = wp.getSectionFromId(id);
    if (section == nullptr || !out.complete())
        return qv_return_error;
    out.clear();
    const auto index = static_cast<unsigned>(variable);
    const std::size_t sweeps = section->mSweepVariables.size();
    if (index < sweeps || index - sweeps >= section->mVariables.size())
        return qv_return_error;
    const unsigned c = static_cast<unsigned>(index - sweeps);
    cCurvePlotVariable& curve = section->mVariables[c];
    if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values)
        return qv_return_error;
    const unsigned code = curve.getDataType();
    const unsigned real = isDouble ? 18 : 17;
    const unsigned complex = isDouble ? 20 : 19;
    const unsigned parameterizedReal = isDouble ? 30 : 29;
    const unsigned parameterizedComplex = isDouble ? 32 : 31;
    const int realType = isDouble ? qv_wp_data_double : qv_wp_data_float;
    const int complexType = isDouble ? qv_wp_data_double_complex : qv_wp_data_float_complex;
    const std::int64_t width = sizeof(Value);
    if (code == real || code == complex) {
        if (sweeps != 1 || section->mSweepVariables.front().getDataType() != real)
            return qv_return_error;
        static_cast<void>(wp.loadVariableFromDbIfEmpty(curve, *section, c, false));
        wp.loadAllSweepVariablesFromDb(*section, false);
        const cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
        const Value* xValues = waveformValuesOf<Value>(sweep);
        const Value* yValues = waveformValuesOf<Value>(curve);
        if (xValues == nullptr || yValues == nullptr)
            return qv_return_error;
        const auto n = static_cast<std::int64_t>(curve.getNumberOfValues());
        *out.xType = realType;
        *out.xSize = width * static_cast<std::int64_t>(sweep.getNumberOfValues());
        *out.x = xValues;
        *out.yType = code == real ? realType : complexType;
        *out.ySize = (code == real ? width : 2 * width) * n;
        *out.y = yValues;
        return qv_return_ok;
    }
    if (code == parameterizedReal || code == parameterizedComplex) {
        static_cast<void>(wp.loadVariableFromDbIfEmpty(curve, *section, c, false));
        const Value* values = waveformValuesOf<Value>(curve);
        if (values == nullptr)
            return qv_return_error;
        const auto n = static_cast<std::int64_t>(curve.getNumberOfValues());
        *out.xType = realType;
        *out.xSize = width * n;
        *out.x = values;
        *out.yType = code == parameterizedReal ? realType : complexType;
        *out.ySize = (code == parameterizedReal ? width : 2 * width) * n;
        *out.y = values + n;
        return qv_return_ok;
    }
    return qv_return_error;
}

int cQvWaveformParserInterface::curveValueGetCurveXYDataDouble(int id, int variable, int* xType,
                                                               std::int64_t* xSize,
                                                               const double** x, int* yType,
                                                               std::int64_t* ySize,
                                                               const double** y)
{
    return getWaveformCurveXYData<double>(*this, id, variable, {xType, xSize, x, yType, ySize, y});
}

int cQvWaveformParserInterface::curveValueGetCurveXYDataFloat(int id, int variable, int* xType,
                                                              std::int64_t* xSize, const float** x,
                                                              int* yType, std::int64_t* ySize,
                                                              const float** y)
{
    return getWaveformCurveXYData<float>(*this, id, variable, {xType, xSize, x, yType, ySize, y});
}

}  // namespace qv3
