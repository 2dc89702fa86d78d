// The load operation of PWF curves (kinds 44 and 45): values fetched from the open PWF
// file of the data file record (or its writer's file server) and laid out for the curve's
// storage code.
#include <cstring>
#include <string>

#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/pwf/database/pwf_reader_curve_data.h"

namespace qv3
{

namespace
{

namespace codes = curvePlotProperties;

// The storage code the curve's type had before a sweep-matrix variant was made of it.
unsigned plainCode(unsigned code)
{
    switch (code) {
    case codes::data_float_sweep_matrix:
        return codes::data_float;
    case codes::data_double_sweep_matrix:
        return codes::data_double;
    case codes::data_float_complex_sweep_matrix:
        return codes::data_float_complex;
    case codes::data_double_complex_sweep_matrix:
        return codes::data_double_complex;
    default:
        return code;
    }
}

// Whether the curve in the file is stored as the curve's storage code reads it (the arrays
// the database hands out have the stored format's widths); logic vectors also need the
// curve's width.
bool checkStoredFormat(cCurvePlotParserPWFCurveData& access, std::uint64_t section,
                       std::uint64_t index, const cCurvePlotVariable& curve)
{
    pwf_curve_type record;
    pwf_variable_type_type type;
    if (access.getCurve(section, index, record) != pwf_ok || record.mTypeIndex < 0 ||
        access.getType(static_cast<std::uint64_t>(record.mTypeIndex), type) != pwf_ok)
        return false;
    codes::data_type stored = codes::data_unclear;
    if (!curvePlotParserPWF::convertDataFormat(type.mDataFormat, stored) ||
        stored != plainCode(curve.getDataType()))
        return false;
    return stored != codes::data_interleaved_sparse_logic_vector ||
           (type.mVectorSize != 0 && type.mVectorSize == curve.getVectorSize());
}

// n values of width bytes from the array (null: nothing to copy from).
bool copyValues(char* to, const void* from, std::uint64_t n, std::uint64_t width)
{
    if (to == nullptr || from == nullptr)
        return false;
    std::memcpy(to, from, n * width);
    return true;
}

}  // namespace

returnCode cCurveDbSupport::loadDataFromPwf(cCurvePlotVariable& curve)
{
    if (mFileDbSupport == nullptr || mDbOffsets.empty() || mDbSizes.empty())
        return returnCode::failed;
    cCurvePlotParserPWFCurveData* access = mFileDbSupport->pwfAccessObject();
    if (access == nullptr)
        return returnCode::failed;
    const std::uint64_t section = mDbOffsets.front();
    const std::uint64_t index = mDbSizes.front();
    if (!checkStoredFormat(*access, section, index, curve))
        return returnCode::failed;
    pwf_data_value_type values;
    pwf_initialize_value(&values);
    if (access->getCurveValues(section, index, values) != pwf_ok)
        return returnCode::failed;
    const std::uint64_t n = values.mNbOfValues;
    mDbSize = n;

    const unsigned code = curve.getDataType();
    if (code == codes::data_string) {
        curve.allowGrowth = true;
        curve.nbOfValues = 0;
        curve.setSize(0);
        if (n != 0 && values.mStringVector == nullptr)
            return returnCode::failed;
        for (std::uint64_t i = 0; i < n; ++i) {
            const char* text = values.mStringVector[i];
            curve.pushBackStringValue(text != nullptr ? std::string(text) : std::string());
        }
        return returnCode::ok;
    }
    if (code == codes::data_interleaved_sparse_logic_vector) {
        const std::uint64_t width = curve.getVectorSize();
        curve.allowGrowth = true;
        curve.nbOfValues = 0;
        curve.setSize(0);
        if (n != 0 && (values.mIntegerXVector == nullptr || values.mDataBuffer == nullptr))
            return returnCode::failed;
        const bool carryStates = getLocalOrGlobalDbType() == fileDbSupport::db_pwf_curve_variant;
        std::string previous;
        std::string states;
        for (std::uint64_t i = 0; i < n; ++i) {
            const char* payload = values.mDataBuffer + i * width;
            const long long position = values.mIntegerXVector[i];
            if (carryStates) {
                states.assign(payload, width);
                static_cast<void>(curve.replaceDigitalX(states, previous));  // any letter
                curve.pushBackInterleavedSparseValueVectorPair(position, states.data(), width);
                previous.swap(states);
            } else {
                curve.pushBackInterleavedSparseValueVectorPair(position, payload, width);
            }
        }
        return returnCode::ok;
    }

    curve.setSize(n);
    if (n == 0)
        return returnCode::ok;
    char* buffer = curve.getBuffer();
    bool copied = false;
    switch (code) {
    case codes::data_float:
    case codes::data_float_sweep_matrix:
        copied = copyValues(buffer, values.mFloatYVector, n, 4);
        break;
    case codes::data_double:
    case codes::data_double_sweep_matrix:
        copied = copyValues(buffer, values.mDoubleYVector, n, 8);
        break;
    case codes::data_float_complex:
    case codes::data_float_complex_sweep_matrix:
        copied = copyValues(buffer, values.mFloatYVector, n, 8);
        break;
    case codes::data_double_complex:
    case codes::data_double_complex_sweep_matrix:
        copied = copyValues(buffer, values.mDoubleYVector, n, 16);
        break;
    case codes::data_parameterized_float:
        copied = values.mFloatYVector != nullptr &&
                 copyValues(buffer, values.mFloatXVector, n, 4) &&
                 copyValues(buffer + n * 4, values.mFloatYVector, n, 4);
        break;
    case codes::data_parameterized_float_complex:
        copied = values.mFloatYVector != nullptr &&
                 copyValues(buffer, values.mFloatXVector, n, 4) &&
                 copyValues(buffer + n * 4, values.mFloatYVector, n, 8);
        break;
    case codes::data_parameterized_double:
        copied = values.mDoubleYVector != nullptr &&
                 copyValues(buffer, values.mDoubleXVector, n, 8) &&
                 copyValues(buffer + n * 8, values.mDoubleYVector, n, 8);
        break;
    case codes::data_parameterized_double_complex:
        copied = values.mDoubleYVector != nullptr &&
                 copyValues(buffer, values.mDoubleXVector, n, 8) &&
                 copyValues(buffer + n * 8, values.mDoubleYVector, n, 16);
        break;
    default:
        break;
    }
    return copied ? returnCode::ok : returnCode::failed;
}

}  // namespace qv3
