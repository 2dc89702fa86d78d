// Loading of a curve's values on demand (the checks, the reader of each storage code, the
// bookkeeping of counts and the release of failed reads), materialised derived curves and
// the conversions of one curve's storage layout.
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/buffers/curve_plot_data_bytes.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

using curvePlotDataBytes::loadAt;
using curvePlotDataBytes::storeAt;

namespace
{

namespace codes = curvePlotProperties;

// Width of the x (or position) block of the layouts that keep two blocks one after the
// other; 0 for the others.
unsigned firstBlockWidth(unsigned code)
{
    switch (code) {
    case codes::data_parameterized_float:
    case codes::data_parameterized_float_complex:
        return 4;
    case codes::data_parameterized_double:
    case codes::data_parameterized_double_complex:
    case codes::data_double_parameterized_int32:
    case codes::data_double_parameterized_uint8:
    case codes::data_double_parameterized_uint32:
    case codes::data_parameterized_discrete:
    case codes::data_parameterized_logic:
    case codes::data_double_algebraic:
    case codes::data_double_complex_algebraic:
    case codes::data_double_parameterized_logic:
    case codes::data_double_parameterized_logic_vector:
        return 8;
    default:
        return 0;
    }
}

void sendFailure(cQvLogger* logger, const std::string& name)
{
    if (logger != nullptr)
        logger->noclMsg("cCurvePlotVariable::loadDataFromDb failed for curve " + name);
}

}  // namespace

// ---- the curve's own values ------------------------------------------------------------------

bool cCurvePlotVariable::beginLoad(cQvLogger* logger, std::uint64_t& m, std::uint32_t& s,
                                   returnCode& result)
{
    result = returnCode::ok;
    if (!checkDbSupportActive() || mReferenceCount != 0 || !mFlagDbAccess)
        return false;
    if (checkMustClose()) {
        if (logger != nullptr)
            logger->noclMsg("The variable \"" + mName + "\" must close.");
        result = returnCode::failed;
        return false;
    }
    if (!openFile() || mDataType == nullptr) {
        if (!checkFileExists() && logger != nullptr)
            logger->errorMsg("The file \"" + fileName() + "\" does no longer exist.");
        result = returnCode::could_not_open_file;
        return false;
    }
    clearValues();
    m = getDbSize();
    if (m == 0)
        return false;
    s = mDataType->getDataSize();
    if (s == 0) {
        if (logger != nullptr)
            logger->noclMsg("The variable \"" + mName + "\" has empty data size.");
        result = returnCode::failed;
        return false;
    }
    try {
        // The whole count: a buffer smaller than it would let readers that stop at the
        // count write past its end.
        if (m > std::numeric_limits<std::size_t>::max() / s)
            throw std::bad_alloc();
        setSize(m, s);
    } catch (const std::exception&) {
        result = finishLoad(logger, m, s, returnCode::failed);
        return false;
    }
    return true;
}

returnCode cCurvePlotVariable::finishLoad(cQvLogger* logger, std::uint64_t m, std::uint32_t s,
                                          returnCode read)
{
    const std::uint64_t k = getDbSize();
    if (k != m) {
        if (k == 0)
            return returnCode::failed;
        const unsigned code = getDataType();
        // The string readers keep the sizes of their tables themselves.
        if (k < m && code != codes::data_string && code != codes::data_uint32_string) {
            // The second block stays behind the first one, which is shorter now. PWF
            // curves were laid out for the count they delivered already.
            const unsigned xWidth = firstBlockWidth(code);
            const fileDbSupport::db_type kind = getLocalOrGlobalDbType();
            const bool laidOut =
                kind == fileDbSupport::db_pwf || kind == fileDbSupport::db_pwf_curve_variant;
            if (xWidth != 0 && xWidth < s && getBuffer() != nullptr && !laidOut)
                std::memmove(getBuffer() + k * xWidth, getBuffer() + m * xWidth, k * (s - xWidth));
            setSize(k, s);
        }
    }
    if (read == returnCode::ok) {
        buildPlotLevels();
        return returnCode::ok;
    }
    sendFailure(logger, mName);
    // A plug-in may still supply the values of its files.
    if (getLocalOrGlobalDbType() != fileDbSupport::db_plugin_db_access)
        freeStorage();
    return read;
}

returnCode cCurvePlotVariable::loadDataFromDbByStorageCode(bool& parameterizedArrival)
{
    parameterizedArrival = false;
    bool arrival = false;
    returnCode result = returnCode::failed;
    switch (getDataType()) {
    case codes::data_string:
        return loadDataFromDbString(*this);
    case codes::data_uint32_string:
        return loadDataFromDbUint32String(*this);
    case codes::data_int_8:
        return loadDataFromDbInt8(*this);
    case codes::data_uint_8:
        return loadDataFromDbUint8(*this);
    case codes::data_int_16:
        return loadDataFromDbInt16(*this);
    case codes::data_uint_16:
        return loadDataFromDbUint16(*this);
    case codes::data_int_32:
        return loadDataFromDbInt32(*this);
    case codes::data_uint_32:
        return loadDataFromDbUint32(*this);
    case codes::data_int_64:
        return loadDataFromDbInt64(*this);
    case codes::data_uint_64:
        return loadDataFromDbUint64(*this);
    case codes::data_int_128:
    case codes::data_uint_128:
        return loadDataFromDbInt128(*this);
    case codes::data_float:
    case codes::data_float_sweep_matrix:
        return loadDataFromDbFloat(*this);
    case codes::data_double:
    case codes::data_double_sweep_matrix:
        return loadDataFromDbDouble(*this);
    case codes::data_float_complex:
    case codes::data_float_complex_sweep_matrix:
        return loadDataFromDbFloatComplex(*this);
    case codes::data_double_complex:
    case codes::data_double_complex_sweep_matrix:
        return loadDataFromDbDoubleComplex(*this);
    case codes::data_parameterized_float:
        return loadDataFromDbParameterizedFloat(*this);
    case codes::data_parameterized_double:
        return loadDataFromDbParameterizedDouble(*this);
    case codes::data_parameterized_float_complex:
        return loadDataFromDbParameterizedFloatComplex(*this);
    case codes::data_parameterized_double_complex:
        return loadDataFromDbParameterizedDoubleComplex(*this);
    case codes::data_double_parameterized_int32:
    case codes::data_integer_44:
        return loadDataFromDbInt32Sparse(*this, arrival);
    case codes::data_double_parameterized_uint8:
    case codes::data_parameterized_discrete:
    case codes::data_integer_45:
        return loadDataFromDbUInt8Sparse(*this, getDbSize(), arrival);
    case codes::data_double_parameterized_uint32:
    case codes::data_integer_46:
        return loadDataFromDbUInt32Sparse(*this, arrival);
    case codes::data_parameterized_logic:
        result = loadDataFromDbUInt8Sparse(*this, getDbSize(), arrival);
        if (result == returnCode::ok)
            static_cast<void>(convertEnum9LevelLogicToLogic());  // indices stay without texts
        return result;
    case codes::data_double_smith_chart:
        return loadDataFromDbSmithChart(doubleValues());
    case codes::data_sparse_logic_vector:
        result = loadDataFromDbInt64SparseLogic(*this, getVectorSize(), arrival);
        parameterizedArrival = arrival;
        return result;
    case codes::data_double_parameterized_logic_vector:
        return loadDataFromDbInt64SparseLogic(*this, getVectorSize(), arrival);
    case codes::data_interleaved_sparse_logic_vector:
        result = loadDataFromDbInt64InterleavedSparseLogic(*this, getVectorSize(), arrival);
        parameterizedArrival = arrival;
        return result;
    default:
        return returnCode::failed;
    }
}

returnCode cCurvePlotVariable::loadDataFromDb(cQvLogger* logger, bool& parameterizedArrival)
{
    parameterizedArrival = false;
    std::uint64_t m = 0;
    std::uint32_t s = 0;
    returnCode result = returnCode::ok;
    if (!beginLoad(logger, m, s, result))
        return result;
    try {
        result = loadDataFromDbByStorageCode(parameterizedArrival);
    } catch (const std::exception&) {
        result = returnCode::failed;
    }
    return finishLoad(logger, m, s, result);
}

returnCode cCurvePlotVariable::loadDataFromDb(cQvLogger* logger)
{
    bool parameterizedArrival = false;
    return loadDataFromDb(logger, parameterizedArrival);
}

returnCode cCurvePlotVariable::loadDataFromDb(cQvLogger* logger, cCurvePlotDataSection& section,
                                              unsigned index, bool isSweepVariable)
{
    cCurvePlotVariable* curve = this;
    if (!isSweepVariable) {
        const std::size_t nbCurves = section.mVariables.size();
        std::size_t steps = 0;
        while (curve->mDerivationConversion != derivedCurveFunction::conversion_own_values &&
               curve->mDerivationSource < nbCurves) {
            // A chain longer than the list of curves has come back to a curve it passed.
            if (++steps > nbCurves)
                return returnCode::failed;
            index = curve->mDerivationSource;
            curve = &section.mVariables[index];
        }
    }
    bool parameterizedArrival = false;
    const returnCode result = curve->loadDataFromDb(logger, parameterizedArrival);
    return curve->finishSectionLoad(section, index, isSweepVariable, parameterizedArrival, result);
}

returnCode cCurvePlotVariable::finishSectionLoad(cCurvePlotDataSection& section, unsigned index,
                                                 bool isSweepVariable, bool parameterizedArrival,
                                                 returnCode result)
{
    if (result == returnCode::ok) {
        if (parameterizedArrival && !isSweepVariable &&
            !section.convertParameterizedDataToSparse(index))
            return returnCode::failed;
        return returnCode::ok;
    }
    // Files of kind 49 fall back to their data plug-in, which loads the values itself.
    cFileDbSupport* file = mFileDbSupport;
    if (file != nullptr && file->mPlugin != nullptr &&
        file->mDbType == fileDbSupport::db_plugin_db_access && !checkMustClose()) {
        const bool loaded =
            isSweepVariable
                ? file->mPlugin->loadSweepVariableDataDbAccess(&section, static_cast<int>(index),
                                                               *this)
                : file->mPlugin->loadVariableDataDbAccess(&section, static_cast<int>(index), *this);
        if (loaded)
            return returnCode::ok;
    }
    return result;
}

// ---- derived curves --------------------------------------------------------------------------

returnCode cCurvePlotVariable::computeDerivedDataVector(cCurvePlotVariable& source)
{
    const returnCode loaded = source.loadDataFromDb(nullptr);
    if (loaded != returnCode::ok || mDataType == nullptr)
        return loaded;
    clearValues();
    // What the source holds, so that the conversion never reads past its values.
    const std::uint64_t n = source.getNumberOfValues();
    if (n == 0)
        return returnCode::ok;

    bool done = false;
    try {
        const std::uint32_t s = mDataType->getDataSize();
        if (s != 0 && n <= std::numeric_limits<std::size_t>::max() / s) {
            setSize(n, s);
            const unsigned own = getDataType();
            const unsigned from = source.getDataType();
            const complex_data_conversion_type view = mDerivationConversion;
            if (own == codes::data_float && from == codes::data_float_complex) {
                computeVector(view, n, floatValues(), source.floatComplexValues());
                done = true;
            } else if (own == codes::data_double && from == codes::data_double_complex) {
                computeVector(view, n, doubleValues(), source.doubleComplexValues());
                done = true;
            } else if (own == codes::data_parameterized_float &&
                       from == codes::data_parameterized_float_complex) {
                float* x = floatValues();
                const char* bytes = source.getBuffer();
                std::memcpy(x, bytes, n * sizeof(float));
                computeVector(view, n, x + n,
                              reinterpret_cast<const float_complex*>(bytes + n * sizeof(float)));
                done = true;
            } else if (own == codes::data_parameterized_double &&
                       from == codes::data_parameterized_double_complex) {
                double* x = doubleValues();
                const char* bytes = source.getBuffer();
                std::memcpy(x, bytes, n * sizeof(double));
                computeVector(view, n, x + n,
                              reinterpret_cast<const double_complex*>(bytes + n * sizeof(double)));
                done = true;
            } else if (own >= codes::data_float_sweep_matrix &&
                       own <= codes::data_constant_size_string_sweep_matrix) {
                done = true;
            }
        }
    } catch (const std::exception&) {
        done = false;
    }
    mFlagDbAccess = false;
    if (done)
        return returnCode::ok;
    if (checkDbSupportActive() && mReferenceCount <= 0 && getAllocatedBytes() != 0) {
        freeStorage();
        mFlagDbAccess = true;
    }
    return returnCode::failed;
}

// ---- type changes --------------------------------------------------------------------------------

void cCurvePlotVariable::convertIntVariableToReal(cCurvePlotDataFile& file)
{
    if (mDataType == nullptr)
        return;
    const unsigned code = getDataType();
    if (code >= codes::data_int_8 && code <= codes::data_int_128)
        setType(file.addType(mDataType->mStringUnit, codes::data_double, mDataType->mUnit));
}

void cCurvePlotVariable::convertToParameterizedCurve(cCurvePlotDataFile& file)
{
    if (mDataType == nullptr)
        return;
    switch (getDataType()) {
    case codes::data_float:
    case codes::data_double:
        setType(file.addType(mDataType->mStringUnit, codes::data_parameterized_double,
                             mDataType->mUnit));
        break;
    case codes::data_float_complex:
    case codes::data_double_complex:
        setType(file.addType(mDataType->mStringUnit, codes::data_parameterized_double_complex,
                             mDataType->mUnit));
        break;
    default:
        break;
    }
}

bool cCurvePlotVariable::convertToSparseCurve(cCurvePlotDataFile& file, unsigned positionLimit)
{
    if (mDataType == nullptr)
        return false;
    data_type sparse = codes::data_unclear;
    switch (getDataType()) {
    case codes::data_float:
        sparse = codes::data_sparse_8;
        break;
    case codes::data_double:
        sparse = codes::data_sparse_16;
        break;
    case codes::data_float_complex:
        sparse = codes::data_sparse_12;
        break;
    case codes::data_double_complex:
        sparse = codes::data_sparse_24;
        break;
    case codes::data_double_parameterized_int32:
        sparse = codes::data_integer_44;
        break;
    case codes::data_double_parameterized_uint8:
        sparse = codes::data_integer_45;
        break;
    case codes::data_double_parameterized_uint32:
        sparse = codes::data_integer_46;
        break;
    default:
        return false;
    }
    const std::uint32_t oldSize = mDataType->getDataSize();
    const std::uint32_t newSize = cCurvePlotDataType::getDataSize(sparse, 0);
    const std::uint64_t n = getNumberOfValues();
    // What the buffer's conversion refuses is refused before the type changes: a growth
    // other than a 32- or 64-bit position, or more values than its storage holds.
    if (oldSize == 0 || (newSize != oldSize + 4 && newSize != oldSize + 8) ||
        n > cCurvePlotData::getAllocatedSize())
        return false;
    const cCurvePlotDataType* old = mDataType;
    const cCurvePlotDataType* type = file.addType(old->mStringUnit, sparse, old->mUnit);
    if (type == nullptr)
        return false;
    mDataType = type;
    bool converted = false;
    try {
        converted = cCurvePlotData::convertToSparseCurve(n, oldSize, newSize, positionLimit);
    } catch (const std::bad_alloc&) {
        converted = false;  // the buffer stays as it was
    }
    if (!converted)
        mDataType = old;
    return converted;
}

bool cCurvePlotVariable::convertSparseVariableToParameterizedVariable(
    cCurvePlotDataFile& file, const cCurvePlotDataType* xType, const float* xFloat,
    const double* xDouble, std::uint64_t xCount)
{
    if (mDataType == nullptr)
        return false;
    const unsigned code = getDataType();
    data_type target = codes::data_unclear;
    bool narrowPositions = false;  // 32-bit positions (codes 40 and 42)
    switch (code) {
    case codes::data_sparse_8:
        target = codes::data_parameterized_float;
        narrowPositions = true;
        break;
    case codes::data_sparse_12:
        target = codes::data_parameterized_float_complex;
        narrowPositions = true;
        break;
    case codes::data_sparse_16:
        target = codes::data_parameterized_double;
        break;
    case codes::data_sparse_24:
        target = codes::data_parameterized_double_complex;
        break;
    default:
        return false;
    }
    if (narrowPositions ? (xFloat == nullptr && xDouble == nullptr) : xDouble == nullptr)
        return false;
    // Every stored position must name an x value.
    const std::uint64_t n = getNumberOfValues();
    const char* bytes = getBuffer();
    if (n != 0 && (bytes == nullptr || n * (narrowPositions ? 4 : 8) > getAllocatedBytes()))
        return false;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t position = narrowPositions ? loadAt<std::uint32_t>(bytes, i * 4)
                                                       : loadAt<std::uint64_t>(bytes, i * 8);
        if (position >= xCount)
            return false;
    }
    const cCurvePlotDataType* type = file.addType(mDataType->mStringUnit, target, mDataType->mUnit);
    if (type == nullptr)
        return false;
    mDataType = type;
    mXAxisType = xType;
    if (!narrowPositions)
        cCurvePlotData::convertSparseVariableToParameterizedVariable(xDouble);
    else if (xFloat != nullptr)
        cCurvePlotData::convertSparseVariableToParameterizedVariable(xFloat);
    else
        convertSparseFloatVariableToParameterizedVariable(xDouble);
    balanceParameterizedCurve();
    return true;
}

bool cCurvePlotVariable::convertEnum9LevelLogicToLogic()
{
    if (mDataType == nullptr)
        return false;
    const std::vector<std::string>& texts = mDataType->mEnumValues;
    std::vector<char> table;
    table.reserve(texts.size());
    for (const std::string& text : texts) {
        if (text.size() != 1)
            return false;
        table.push_back(text[0]);
    }
    double* x = doubleValues();
    if (x == nullptr)
        return false;
    const std::uint64_t n = getNumberOfValues();
    auto* states = reinterpret_cast<unsigned char*>(x + n);
    for (std::uint64_t i = 0; i < n; ++i) {
        if (states[i] < table.size())
            states[i] = static_cast<unsigned char>(table[states[i]]);
    }
    return true;
}

bool cCurvePlotVariable::convertToEnumeratedTypeIfPossible(cCurvePlotDataFile& file,
                                                           bool releaseMemory)
{
    if (mDataType == nullptr || getDataType() != codes::data_constant_size_string)
        return false;
    const std::uint64_t n = getNumberOfValues();
    if (n == 0)
        return false;

    std::vector<std::string> values(n);
    std::set<std::string> distinct;
    std::uint64_t runs = 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        getConstantSizeStringValue(i, values[i]);
        distinct.insert(values[i]);
        if (distinct.size() > 199)
            return false;
        if (i >= 1 && i + 1 < n && values[i] != values[i - 1])
            ++runs;
    }
    if (distinct.size() >= n)
        return false;
    const std::uint64_t records = runs + 1;
    const bool sparse = n > 9 * records;
    const data_type code = sparse ? codes::data_interleaved_sparse_discrete : codes::data_discrete;

    const cCurvePlotDataType* type =
        file.addType(mDataType->mStringUnit, code, mDataType->mUnit, distinct);
    if (type == nullptr)
        return false;
    std::map<std::string, unsigned> indexOf;
    type->createEnumStringMap(indexOf);
    std::vector<std::uint8_t> index(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto found = indexOf.find(values[i]);
        unsigned k = 255;  // no text
        if (found != indexOf.end()) {
            k = found->second;
            // A byte holds the indices below 255: a type with more texts cannot be used.
            if (k > 255 || (k == 255 && !values[i].empty()))
                return false;
        }
        index[i] = static_cast<std::uint8_t>(k);
    }

    std::vector<char> bytes;
    if (sparse) {
        bytes.resize(records * 9);
        std::uint64_t r = 0;
        auto record = [&](std::uint64_t position, std::uint8_t value) {
            storeAt(bytes.data(), r * 9, position);
            storeAt(bytes.data(), r * 9 + 8, value);
            ++r;
        };
        record(0, index[0]);
        for (std::uint64_t i = 1; i + 1 < n; ++i) {
            if (values[i] != values[i - 1])
                record(i, index[i]);
        }
        record(n - 1, index[n - 1]);
    } else {
        bytes.assign(index.begin(), index.end());
    }

    clearValues();
    if (releaseMemory)
        freeStorage();
    setType(type);
    setSize(sparse ? records : n);
    std::memcpy(getBuffer(), bytes.data(), bytes.size());
    return true;
}

void cCurvePlotVariable::replaceDigitalXRepresentation()
{
    char* bytes = getBuffer();
    const std::uint64_t n = getNumberOfValues();
    const std::uint64_t width = getVectorSize();
    const std::uint64_t size = elementSize;
    if (bytes == nullptr || n == 0 || width > size || n * size > getAllocatedBytes())
        return;
    std::string previous;
    std::string current;
    for (std::uint64_t i = 0; i < n; ++i) {
        char* text = bytes + i * size + (size - width);
        current.assign(text, width);
        if (replaceDigitalX(current, previous))
            std::memcpy(text, current.data(), width);
        previous = current;
    }
}

bool cCurvePlotVariable::convertTimeStampFormat(cCurvePlotDataSection& section)
{
    computeMinMaxValues(section);
    const double lo = getMinYValue();
    const double hi = getMaxYValue();
    auto localStartOfYear = [](int year) {
        std::tm broken{};
        broken.tm_mday = 1;
        broken.tm_year = year - 1900;
        broken.tm_isdst = 0;
        return static_cast<std::int64_t>(std::mktime(&broken));
    };
    const std::int64_t t1990 = localStartOfYear(1990);
    const std::int64_t t2200 = localStartOfYear(2200);
    if (lo >= static_cast<double>(t1990) && hi <= static_cast<double>(t2200))
        return true;
    if (!(lo >= 1000.0 * static_cast<double>(t1990) && hi <= 1000.0 * static_cast<double>(t2200)))
        return false;
    cWritableCurveArrays values;
    computeDataVectorsParameterized(values);
    if (values.yD != nullptr) {
        for (std::uint64_t i = 0; i < values.count; ++i)
            values.yD[i] *= 0.001;
    } else if (values.yF != nullptr) {
        for (std::uint64_t i = 0; i < values.count; ++i)
            values.yF[i] = static_cast<float>(values.yF[i] * 0.001);
    } else {
        return false;
    }
    resetMinMaxInitialized();
    return true;
}

// ---- shortening and clearing -------------------------------------------------------------------

void cCurvePlotVariable::reduceSize(std::uint64_t k)
{
    const std::uint64_t n = getNumberOfValues();
    if (mDataType == nullptr || !checkIsParameterizedCurve() || k >= n)
        return;
    const std::uint64_t d = n - k;
    std::uint64_t xWidth = 0;
    std::uint64_t yWidth = 0;
    switch (getDataType()) {
    case codes::data_parameterized_float:
        xWidth = 4;
        yWidth = 4;
        break;
    case codes::data_parameterized_double:
    case codes::data_double_algebraic:
        xWidth = 8;
        yWidth = 8;
        break;
    case codes::data_parameterized_float_complex:
        xWidth = 4;
        yWidth = 8;
        break;
    case codes::data_parameterized_double_complex:
    case codes::data_double_complex_algebraic:
        xWidth = 8;
        yWidth = 16;
        break;
    default:
        return;
    }
    // The tail of the y block first, then the tail of the x block.
    eraseStorageSection(xWidth * n + yWidth * k, yWidth * d);
    eraseStorageSection(xWidth * k, xWidth * d);
    if (nbOfValues != 0)
        nbOfValues = k;
}

void cCurvePlotVariable::removeLastValue()
{
    const std::uint64_t n = getNumberOfValues();
    if (n == 0 || mDataType == nullptr)
        return;
    const std::uint64_t e = elementSize;
    auto dropLast = [&]() {
        usedBytes = (n - 1) * e;
        if (nbOfValues != 0)
            nbOfValues = n - 1;
    };
    switch (getDataType()) {
    case codes::data_double:
    case codes::data_double_complex:
    case codes::data_interleaved_sparse_logic:
    case codes::data_interleaved_sparse_logic_vector:
        dropLast();
        break;
    case codes::data_parameterized_double:
    case codes::data_parameterized_double_complex:
    case codes::data_double_parameterized_int32:
    case codes::data_double_parameterized_uint8:
    case codes::data_double_parameterized_uint32:
    case codes::data_parameterized_discrete:
    case codes::data_parameterized_logic:
    case codes::data_double_parameterized_logic:
    case codes::data_double_parameterized_logic_vector:
    case codes::data_integer_44:
    case codes::data_integer_45:
    case codes::data_integer_46:
    case codes::data_sparse_logic:
    case codes::data_sparse_logic_vector:
        if (getBuffer() == nullptr || e <= 8 || n * e > getAllocatedBytes())
            return;
        // The second block moves up over the gap the last x or position leaves.
        std::memmove(getBuffer() + 8 * (n - 1), getBuffer() + 8 * n, n * (e - 8));
        dropLast();
        break;
    default:
        break;
    }
}

void cCurvePlotVariable::resetYAxisValues()
{
    if (mDataType == nullptr || !checkIsParameterizedCurve()) {
        resetValues();
        return;
    }
    double* xD = nullptr;
    float* xF = nullptr;
    double* yD = nullptr;
    float* yF = nullptr;
    double_complex* yCD = nullptr;
    float_complex* yCF = nullptr;
    std::uint64_t count = 0;
    value_monotony_type monotony = derivedCurveFunction::monotony_undetermined;
    computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count, monotony);
    if (count == 0)
        return;
    if (yD != nullptr)
        std::memset(static_cast<void*>(yD), 0, count * sizeof(double));
    else if (yF != nullptr)
        std::memset(static_cast<void*>(yF), 0, count * sizeof(float));
    else if (yCD != nullptr)
        std::memset(static_cast<void*>(yCD), 0, count * sizeof(double_complex));
    else if (yCF != nullptr)
        std::memset(static_cast<void*>(yCF), 0, count * sizeof(float_complex));
}

void cCurvePlotVariable::balanceParameterizedCurve()
{
    switch (getDataType()) {
    case codes::data_parameterized_float:
    case codes::data_sparse_8:
        balanceParameterizedValues(float{}, float{});
        break;
    case codes::data_parameterized_double:
    case codes::data_sparse_16:
        balanceParameterizedValues(double{}, double{});
        break;
    case codes::data_parameterized_float_complex:
    case codes::data_sparse_12:
        balanceParameterizedValues(float{}, float_complex{});
        break;
    case codes::data_parameterized_double_complex:
    case codes::data_sparse_24:
        balanceParameterizedValues(double{}, double_complex{});
        break;
    default:
        break;
    }
}

}  // namespace qv3
