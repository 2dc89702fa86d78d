// Value iterators of the waveform data function interface: reads of every storage type
// into value records, and the structure read.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/curves/types/int128.h"
#include "wave_parser/data_interface/qv_waveform_parser_iterator.h"

namespace qv3::qvWaveformParserInterface
{

namespace
{

namespace codes = curvePlotProperties;
using derivedCurveFunction::complex_data_conversion_type;

}  // namespace

// The value vectors of a variable without x values (a sweep position past the last sweep
// variable), so that their count is the values' own.
struct cIteratorVectors
{
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const double_complex* yCD = nullptr;
    const float_complex* yCF = nullptr;
    unsigned stride = 1;
    std::uint64_t count = 0;
    // The values of a single sweep variable, the x axis of curves without x of their own.
    const double* sweepD = nullptr;
    const float* sweepF = nullptr;
    const std::uint64_t* sweepU = nullptr;
    std::uint64_t sweepCount = 0;

    cIteratorVectors(const cCurvePlotDataSection& section, const cCurvePlotVariable& variable)
    {
        derivedCurveFunction::value_monotony_type monotony{};
        variable.computeDataVectors(section, xD, xF, yD, yF, yCD, yCF, stride,
                                    static_cast<unsigned>(section.mSweepVariables.size()), count,
                                    monotony);
        if (section.mSweepVariables.size() == 1)
            section.computeSweepDataVectors(sweepD, sweepF, sweepU, 0, sweepCount, monotony);
    }
    bool hasY() const { return yD != nullptr || yF != nullptr || yCD != nullptr || yCF != nullptr; }
};

namespace
{

void setIteratorReal(_qv_wp_value_type* record, double value)
{
    record->data_type = qv_wp_data_double;
    record->real_value = value;
}

void setIteratorInteger(_qv_wp_value_type* record, std::int64_t value)
{
    record->data_type = qv_wp_data_int;
    record->integer_value = value;
}

// Reads a T at offset when it lies within used bytes.
template <class T>
bool readIteratorBytes(const char* bytes, std::uint64_t used, std::uint64_t offset, T& value)
{
    if (offset > used || used - offset < sizeof(T))
        return false;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return true;
}

// Moves offset behind a string record (64-bit length, then the characters); false when
// the record does not lie within used bytes.
bool skipIteratorString(const char* bytes, std::uint64_t used, std::uint64_t& offset)
{
    std::uint64_t length = 0;
    if (!readIteratorBytes(bytes, used, offset, length) || length > used - offset - 8)
        return false;
    offset += 8 + length;
    return true;
}

}  // namespace

void cCurveValueIterator::setText(_qv_wp_value_type* record, const std::string& text)
{
    mValueText = text;
    record->data_type = qv_wp_data_string;
    record->string_value = mValueText.c_str();
}

int cCurveValueIterator::readNext(int* position, _qv_wp_value_type* x, _qv_wp_value_type* y)
{
    cCurvePlotInterfaceCommon::clearValue(x);
    cCurvePlotInterfaceCommon::clearValue(y);
    cCurvePlotDataSection* found = section();
    if (found == nullptr || y == nullptr)
        return qv_return_error;
    const std::size_t sweeps = found->mSweepVariables.size();
    if (mVariable < sweeps)
        return readSweepVariable(*found, position, y);
    if (mVariable - sweeps >= found->mVariables.size())
        return qv_return_error;
    return readCurve(*found, found->mVariables[mVariable - sweeps], position, x, y);
}

int cCurveValueIterator::readSweepVariable(cCurvePlotDataSection& section, int* position,
                                           _qv_wp_value_type* y)
{
    const cCurvePlotSweepVariable& sweep = section.mSweepVariables[mVariable];
    // Values released or replaced since the definition end the walk where they end.
    if (mPosition >= mReadLimit || mPosition >= sweep.getNumberOfValues())
        return qv_return_bad_index;
    switch (sweep.getDataType()) {
    case codes::data_uint32_string:
        setText(y, sweep.getUint32StringValue(mPosition));
        break;
    case codes::data_constant_size_string:
        setText(y, sweep.getConstantSizeStringValue(mPosition));
        break;
    case codes::data_int_32: {
        const std::int32_t* values = sweep.int32Values();
        if (values == nullptr)
            return qv_return_error;
        setIteratorInteger(y, values[mPosition]);
        break;
    }
    case codes::data_uint_64: {
        const std::uint64_t* values = sweep.uint64Values();
        if (values == nullptr)
            return qv_return_error;
        // The 64 bits unchanged, as sweep variables have always handed them out.
        setIteratorInteger(y, static_cast<std::int64_t>(values[mPosition]));
        break;
    }
    default: {
        const cIteratorVectors v(section, sweep);
        const std::uint64_t at = mPosition * v.stride;
        if (!v.hasY() || mPosition >= v.count)
            return qv_return_error;
        if (v.yD != nullptr) {
            setIteratorReal(y, v.yD[at]);
        } else if (v.yF != nullptr) {
            setIteratorReal(y, v.yF[at]);
        } else {
            y->data_type = qv_wp_data_double_complex;
            y->real_value = v.yCD != nullptr ? v.yCD[at].real() : v.yCF[at].real();
            y->imag_value = v.yCD != nullptr ? v.yCD[at].imag() : v.yCF[at].imag();
        }
        break;
    }
    }
    if (position != nullptr)
        *position = static_cast<int>(mPosition);
    ++mPosition;
    return qv_return_ok;
}

int cCurveValueIterator::readCurve(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                                   int* position, _qv_wp_value_type* x, _qv_wp_value_type* y)
{
    if (mPosition >= mReadLimit)
        return qv_return_bad_index;
    const std::size_t sweeps = section.mSweepVariables.size();
    // The vectors of the previous read serve again while nothing they were taken from
    // changed: the same buffers, counts, types and derivation (a walk costs one lookup).
    const cCurvePlotVariable* xSource = sweeps == 1 ? &section.mSweepVariables.front() : nullptr;
    cVectorKey key{curve.getBuffer(),
                   curve.getNumberOfValues(),
                   curve.getType(),
                   curve.mDerivationConversion,
                   curve.mDerivationSource,
                   xSource != nullptr ? xSource->getBuffer() : nullptr,
                   xSource != nullptr ? xSource->getNumberOfValues() : 0,
                   xSource != nullptr ? xSource->getType() : nullptr};
    const bool own = curve.mDerivationConversion == derivedCurveFunction::conversion_own_values;
    if (!own || curve.checkIsAppendable() || !(key == mVectorKey) || !mVectors) {
        mVectors = std::make_shared<cIteratorVectors>(section, curve);
        mVectorKey = own ? key : cVectorKey{};
    }
    const cIteratorVectors& v = *mVectors;

    // The x record, only for sections that do not define a sweep matrix.
    if (x != nullptr && sweeps < 2) {
        const double* xD = v.xD;
        const float* xF = v.xF;
        std::uint64_t xCount = v.count;
        const std::uint64_t* xU = nullptr;
        if (xD == nullptr && xF == nullptr && sweeps == 1) {
            xD = v.sweepD;
            xF = v.sweepF;
            xU = v.sweepU;
            xCount = v.sweepCount;
        }
        if (xD != nullptr || xF != nullptr) {
            // x values end where they end, also when the curve holds more values.
            if (mPosition < xCount)
                setIteratorReal(x, xD != nullptr ? xD[mPosition] : xF[mPosition]);
        } else if (std::isnan(mXStart) || std::isnan(mXStep)) {
            if (xU != nullptr && mPosition < xCount)
                setIteratorInteger(x, static_cast<std::int64_t>(xU[mPosition]));
        } else {
            setIteratorReal(x, static_cast<double>(mPosition) * mXStep + mXStart);
        }
    }

    if (v.hasY()) {
        // Values released or replaced since the definition end the walk where they end.
        if (mPosition >= v.count) {
            cCurvePlotInterfaceCommon::clearValue(x);
            return qv_return_bad_index;
        }
        const std::uint64_t at = mPosition * v.stride;
        const auto view = curve.mDerivationConversion;
        const bool ownComplex = view == derivedCurveFunction::conversion_own_values ||
                                view == derivedCurveFunction::conversion_identity;
        if (v.yD != nullptr) {
            setIteratorReal(y, v.yD[at]);
        } else if (v.yF != nullptr) {
            setIteratorReal(y, v.yF[at]);
        } else if (!ownComplex) {
            double value = 0.0;
            if (v.yCD != nullptr)
                cDerivedCurveFunction::computeValue(view, &value, &v.yCD[at]);
            else
                cDerivedCurveFunction::computeValue(view, &value, &v.yCF[at]);
            setIteratorReal(y, value);
        } else {
            y->data_type = qv_wp_data_double_complex;
            y->real_value = v.yCD != nullptr ? v.yCD[at].real() : v.yCF[at].real();
            y->imag_value = v.yCD != nullptr ? v.yCD[at].imag() : v.yCF[at].imag();
        }
    } else {
        const int result = readByStorageType(section, curve, x, y);
        if (result != qv_return_ok) {
            cCurvePlotInterfaceCommon::clearValue(x);
            cCurvePlotInterfaceCommon::clearValue(y);
            return result;
        }
    }
    // Sparse logic reads may have skipped records: the position is the one read.
    if (position != nullptr)
        *position = static_cast<int>(mPosition);
    ++mPosition;
    return qv_return_ok;
}

void cCurveValueIterator::readLogicText(const cCurvePlotDataSection& section,
                                        const cCurvePlotVariable& curve, unsigned code)
{
    mValueText.clear();
    const auto kind = curve.mDerivationConversion;
    const cCurvePlotVariable* read = &curve;
    if (kind == derivedCurveFunction::conversion_identity ||
        kind == derivedCurveFunction::conversion_struct_member) {
        if (curve.mDerivationSource >= section.mVariables.size())
            return;
        read = &section.mVariables[curve.mDerivationSource];
        code = read->getDataType();
    }
    std::uint64_t xIndex = 0;
    switch (code) {
    case codes::data_parameterized_logic:
    case codes::data_double_parameterized_logic:
    case codes::data_double_parameterized_logic_vector:
        read->getParameterizedLogicValue(mPosition, mValueText);
        break;
    case codes::data_sparse_logic:
    case codes::data_sparse_logic_vector:
        read->getSparseValueVectorPair(mPosition, xIndex, mValueText);
        break;
    default:
        read->getInterleavedSparseValueVectorPair(mPosition, xIndex, mValueText);
        break;
    }
    if (kind == derivedCurveFunction::conversion_struct_member) {
        if (curve.mDerivationComponent < mValueText.size())
            mValueText = std::string(1, mValueText[curve.mDerivationComponent]);
        else
            mValueText.clear();
    }
}

int cCurveValueIterator::readByStorageType(cCurvePlotDataSection& section,
                                           cCurvePlotVariable& curve, _qv_wp_value_type* x,
                                           _qv_wp_value_type* y)
{
    // An identity view reads the values of its source as they are.
    const cCurvePlotVariable* data = &curve;
    if (curve.mDerivationConversion == derivedCurveFunction::conversion_identity &&
        curve.mDerivationSource < section.mVariables.size())
        data = &section.mVariables[curve.mDerivationSource];
    const unsigned code = curve.getDataType();
    const std::uint64_t n = data->getNumberOfValues();
    const std::uint64_t p = mPosition;
    // Every typed array below is read only at a position it holds.
    const auto inRange = [&](const void* values) { return values != nullptr && p < n; };
    const auto integerAt = [&](const auto* values) {
        if (inRange(values))
            setIteratorInteger(y, values[p]);
        return qv_return_ok;
    };
    switch (code) {
    case codes::data_uint32_string:
    case codes::data_uint32_string_sweep_matrix:
        if (p >= n)
            return qv_return_bad_index;
        setText(y, data->getUint32StringValue(p));
        return qv_return_ok;
    case codes::data_constant_size_string:
    case codes::data_constant_size_string_sweep_matrix:
        if (p >= n)
            return qv_return_bad_index;
        setText(y, data->getConstantSizeStringValue(p));
        return qv_return_ok;
    case codes::data_int_8:
        return integerAt(data->int8Values());
    case codes::data_int_16:
        return integerAt(data->int16Values());
    case codes::data_uint_8:
    case codes::data_double_parameterized_uint8:
        return integerAt(data->uint8Values());
    case codes::data_uint_16:
        return integerAt(data->uint16Values());
    case codes::data_int_32:
    case codes::data_double_parameterized_int32:
        return integerAt(data->int32Values());
    case codes::data_uint_32:
    case codes::data_double_parameterized_uint32:
        return integerAt(data->uint32Values());
    case codes::data_int_64:
        return integerAt(data->int64Values());
    case codes::data_uint_64:
        if (inRange(data->uint64Values())) {
            y->data_type = qv_wp_data_uint64;
            y->unsigned_value = data->uint64Values()[p];
        }
        return qv_return_ok;
    case codes::data_int_128:
        return qv_return_ok;
    case codes::data_uint_128:
        if (inRange(data->int128Values()))
            setText(y, data->int128Values()[p].convertToTdmsTimeStringDefault());
        return qv_return_ok;
    case codes::data_parameterized_discrete:
        if (inRange(data->doubleValues()) && inRange(data->uint8Values())) {
            const std::uint8_t index = data->uint8Values()[p];
            const cCurvePlotDataType* type = curve.getType();
            setText(y, type != nullptr && index < type->mEnumValues.size()
                           ? type->mEnumValues[index]
                           : std::string("-"));
        }
        return qv_return_ok;
    case codes::data_parameterized_logic:
    case codes::data_double_parameterized_logic:
    case codes::data_double_parameterized_logic_vector:
        readLogicText(section, curve, code);
        setText(y, std::string(mValueText));
        return qv_return_ok;
    case codes::data_struct_scalar:
    case codes::data_struct_vector:
    case codes::data_struct_scalar_double:
    case codes::data_struct_scalar_float:
    case codes::data_struct_scalar_double_complex:
    case codes::data_struct_scalar_float_complex:
    case codes::data_struct_vector_double:
    case codes::data_struct_vector_float:
    case codes::data_struct_vector_double_complex:
    case codes::data_struct_vector_float_complex:
        return getCurrentScalarStructValue(*data, x, y) ? qv_return_ok : qv_return_error;
    case codes::data_sparse_logic:
    case codes::data_sparse_logic_vector:
    case codes::data_interleaved_sparse_logic:
    case codes::data_interleaved_sparse_logic_vector:
    case codes::data_interleaved_sparse_logic_with_strength: {
        // The pair's x index names an x value of the first sweep variable; a record whose
        // index lies beyond the x values (a damaged file) is skipped.
        const cCurvePlotVariable* pairs = data;
        if (curve.mDerivationConversion == derivedCurveFunction::conversion_struct_member &&
            curve.mDerivationSource < section.mVariables.size())
            pairs = &section.mVariables[curve.mDerivationSource];
        const bool interleaved = code >= codes::data_interleaved_sparse_logic;
        const double* xD = nullptr;
        const float* xF = nullptr;
        const std::uint64_t* xU = nullptr;
        std::uint64_t xCount = 0;
        derivedCurveFunction::value_monotony_type monotony{};
        section.computeSweepDataVectors(xD, xF, xU, 0, xCount, monotony);
        const std::uint64_t limit = std::min(mSweepValueCount, xCount);
        const bool checkX = !section.mSweepVariables.empty();
        const std::uint64_t records = pairs->getNumberOfValues();
        std::uint64_t xIndex = 0;
        std::string states;
        while (true) {
            if (mPosition >= mReadLimit || mPosition >= records)
                return qv_return_bad_index;
            if (interleaved)
                pairs->getInterleavedSparseValueVectorPair(mPosition, xIndex, states);
            else
                pairs->getSparseValueVectorPair(mPosition, xIndex, states);
            if (!checkX || xIndex < limit)
                break;
            ++mPosition;
        }
        readLogicText(section, curve, code);
        setText(y, std::string(mValueText));
        if (x != nullptr && (xD != nullptr || xF != nullptr) && xIndex < limit) {
            cCurvePlotInterfaceCommon::clearValue(x);
            setIteratorReal(x, xD != nullptr ? xD[xIndex] : xF[xIndex]);
        } else if (x != nullptr && (xD != nullptr || xF != nullptr)) {
            cCurvePlotInterfaceCommon::clearValue(x);
        }
        return qv_return_ok;
    }
    case codes::data_interleaved_sparse_discrete: {
        std::uint64_t first = 0;
        std::uint8_t value = 0;
        if (n == 0)
            return qv_return_ok;
        data->getSparseValuePair(0, first, value);
        std::string text;
        // A position before the first pair has no value: the empty text.
        if (p >= first) {
            static_cast<void>(data->findSparseValuePair(p, mSearchHint, value));
            curve.getEnumStringValue(value, text);
        }
        setText(y, text);
        return qv_return_ok;
    }
    case codes::data_discrete: {
        if (!inRange(data->uint8Values()))
            return qv_return_error;
        std::string text;
        curve.getEnumStringValue(data->uint8Values()[p], text);
        setText(y, text);
        return qv_return_ok;
    }
    default:
        return qv_return_error;
    }
}

bool cCurveValueIterator::getCurrentScalarStructValue(const cCurvePlotVariable& curve,
                                                      _qv_wp_value_type* x, _qv_wp_value_type* y)
{
    const cCurvePlotDataType* type = curve.getType();
    if (type == nullptr || type->mSubTypes.empty())
        return false;
    const std::uint64_t members = type->mSubTypes.size();
    const std::uint64_t p = mPosition;
    if (p >= members && (type->checkIsScalarStruct() || p >= mReadLimit))
        return false;
    const char* bytes = curve.getBuffer();
    if (bytes == nullptr)
        return false;
    const std::uint64_t used = curve.usedBytes;
    std::uint64_t offset = 0;
    switch (type->mDataType) {
    case codes::data_struct_scalar_double:
    case codes::data_struct_scalar_float_complex:
    case codes::data_struct_vector_double:
    case codes::data_struct_vector_float_complex:
        offset = 8 * p;
        break;
    case codes::data_struct_scalar_float:
    case codes::data_struct_vector_float:
        offset = 4 * p;
        break;
    case codes::data_struct_scalar_double_complex:
    case codes::data_struct_vector_double_complex:
        offset = 16 * p;
        break;
    default:
        // Mixed members: walk the members before this one, record after record.
        for (std::uint64_t k = 0; k < p; ++k) {
            const cCurvePlotDataType* member = type->mSubTypes[k % members];
            if (member == nullptr || offset >= used)
                return false;
            const auto code = member->mDataType;
            if (cCurvePlotDataType::checkHasConstantDataSize(code)) {
                const std::uint64_t size = member->getDataSize();
                if (size > used - offset)
                    return false;
                offset += size;
            } else if (code == codes::data_scalar_string) {
                if (!skipIteratorString(bytes, used, offset))
                    return false;
            } else if (code == codes::data_string_vector) {
                std::uint64_t count = 0;
                if (!readIteratorBytes(bytes, used, offset, count))
                    return false;
                offset += 8;
                for (std::uint64_t e = 0; e < count && offset < used; ++e) {
                    if (!skipIteratorString(bytes, used, offset))
                        return false;
                }
            } else {
                return false;
            }
        }
        break;
    }
    if (offset >= used)
        return false;
    const cCurvePlotDataType* member = type->mSubTypes[p % members];
    if (member == nullptr)
        return false;
    if (x != nullptr) {
        mNameText = member->getFieldNameOrUnit();
        x->data_type = qv_wp_data_string;
        x->string_value = mNameText.c_str();
    }
    switch (member->mDataType) {
    case codes::data_float:
    case codes::data_scalar_float: {
        float value = 0;
        if (!readIteratorBytes(bytes, used, offset, value))
            return false;
        setIteratorReal(y, value);
        return true;
    }
    case codes::data_double:
    case codes::data_scalar_double: {
        double value = 0;
        if (!readIteratorBytes(bytes, used, offset, value))
            return false;
        setIteratorReal(y, value);
        return true;
    }
    case codes::data_float_complex:
    case codes::data_scalar_float_complex: {
        float parts[2] = {0, 0};
        if (!readIteratorBytes(bytes, used, offset, parts))
            return false;
        y->data_type = qv_wp_data_double_complex;
        y->real_value = parts[0];
        y->imag_value = parts[1];
        return true;
    }
    case codes::data_double_complex:
    case codes::data_scalar_double_complex: {
        double parts[2] = {0, 0};
        if (!readIteratorBytes(bytes, used, offset, parts))
            return false;
        y->data_type = qv_wp_data_double_complex;
        y->real_value = parts[0];
        y->imag_value = parts[1];
        return true;
    }
    case codes::data_scalar_string: {
        std::uint64_t length = 0;
        if (!readIteratorBytes(bytes, used, offset, length) || length > used - offset - 8)
            return false;
        setText(y, std::string(bytes + offset + 8, length));
        return true;
    }
    case codes::data_scalar_int_64: {
        std::int64_t value = 0;
        if (!readIteratorBytes(bytes, used, offset, value))
            return false;
        setIteratorInteger(y, value);
        return true;
    }
    case codes::data_scalar_int_32: {
        std::int32_t value = 0;
        if (!readIteratorBytes(bytes, used, offset, value))
            return false;
        setIteratorInteger(y, value);
        return true;
    }
    case codes::data_scalar_int_8: {
        std::int8_t value = 0;
        if (!readIteratorBytes(bytes, used, offset, value))
            return false;
        setIteratorInteger(y, value);
        return true;
    }
    case codes::data_string_vector: {
        std::uint64_t count = 0;
        std::string text = "(";
        if (readIteratorBytes(bytes, used, offset, count)) {
            offset += 8;
            for (std::uint64_t e = 0; e < count && offset < used; ++e) {
                std::uint64_t length = 0;
                if (!readIteratorBytes(bytes, used, offset, length) || length > used - offset - 8)
                    return false;
                if (e != 0)
                    text += ", ";
                text.append(bytes + offset + 8, length);
                offset += 8 + length;
            }
        }
        setText(y, text + ")");
        return true;
    }
    default:
        return false;
    }
}

}  // namespace qv3::qvWaveformParserInterface
