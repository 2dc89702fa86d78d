// The curve object: construction, type changes, typed views, questions to the data
// type, derivation, properties and the data vectors of parameterized curves.
#include "wave_parser/curves/model/curve_plot_variable.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/int128.h"

namespace qv3
{

cCurvePlotVariable::cCurvePlotVariable(cFileDbSupport* file, const cCurvePlotDataType* type,
                                       const std::string& name)
    : cCurveDbSupport(file), mDataType(type), mName(name)
{
    if (type != nullptr) {
        const std::uint64_t n = getNumberOfValues();
        setSize(n, type->getDataSize());
    }
}

void cCurvePlotVariable::initAtConstruction()
{
    mMonotony = derivedCurveFunction::monotony_undetermined;
    mDataType = nullptr;
    mDerivationConversion = derivedCurveFunction::conversion_own_values;
    mDerivationSource = 0;
    mDerivationComponent = 0;
    mCloseState = close_state_none;
    mXAxisType = nullptr;
    mAlgebraicCurve = nullptr;
}

void cCurvePlotVariable::setType(const cCurvePlotDataType* type)
{
    mDataType = type;
    if (type == nullptr)
        return;
    const std::uint64_t n = getNumberOfValues();
    setSize(n, type->getDataSize());
}

void cCurvePlotVariable::resetMinMaxInitialized()
{
    mMonotony = derivedCurveFunction::monotony_undetermined;
    mMinMaxValues.clear();
    mMinMaxIndices.clear();
    dropLevels();
}

// ---- typed views --------------------------------------------------------------------

const char* cCurvePlotVariable::viewAt(std::initializer_list<unsigned> codes,
                                       std::uint64_t offset) const
{
    if (mDataType == nullptr || getBuffer() == nullptr)
        return nullptr;
    // Points written through a value iterator may have left the appendable x/y form.
    restoreCompactLayout();
    const unsigned code = mDataType->mDataType;
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        return nullptr;
    return getBuffer() + offset;
}

std::uint64_t cCurvePlotVariable::afterDoubles() const
{
    return getNumberOfValues() * sizeof(double);
}

namespace
{

template <typename T>
const T* as(const char* bytes)
{
    return reinterpret_cast<const T*>(bytes);
}

template <typename T>
T* writable(const T* values)
{
    return const_cast<T*>(values);
}

}  // namespace

const float* cCurvePlotVariable::floatValues() const
{
    return as<float>(viewAt({17, 23, 29, 31}, 0));
}

float* cCurvePlotVariable::floatValues()
{
    return writable(std::as_const(*this).floatValues());
}

const double* cCurvePlotVariable::doubleValues() const
{
    return as<double>(viewAt({18, 24, 30, 32, 33, 34, 35, 36, 37, 48, 49, 50, 53, 57, 72, 73}, 0));
}

double* cCurvePlotVariable::doubleValues()
{
    return writable(std::as_const(*this).doubleValues());
}

const std::int8_t* cCurvePlotVariable::int8Values() const
{
    return as<std::int8_t>(viewAt({7}, 0));
}

std::int8_t* cCurvePlotVariable::int8Values()
{
    return writable(std::as_const(*this).int8Values());
}

const std::uint8_t* cCurvePlotVariable::uint8Values() const
{
    if (const char* start = viewAt({8, 78}, 0))
        return as<std::uint8_t>(start);
    return as<std::uint8_t>(viewAt({34, 36, 37, 45, 47}, afterDoubles()));
}

std::uint8_t* cCurvePlotVariable::uint8Values()
{
    return writable(std::as_const(*this).uint8Values());
}

const std::int16_t* cCurvePlotVariable::int16Values() const
{
    return as<std::int16_t>(viewAt({9}, 0));
}

std::int16_t* cCurvePlotVariable::int16Values()
{
    return writable(std::as_const(*this).int16Values());
}

const std::uint16_t* cCurvePlotVariable::uint16Values() const
{
    return as<std::uint16_t>(viewAt({10}, 0));
}

std::uint16_t* cCurvePlotVariable::uint16Values()
{
    return writable(std::as_const(*this).uint16Values());
}

const std::int32_t* cCurvePlotVariable::int32Values() const
{
    if (const char* start = viewAt({11}, 0))
        return as<std::int32_t>(start);
    return as<std::int32_t>(viewAt({33}, afterDoubles()));
}

std::int32_t* cCurvePlotVariable::int32Values()
{
    return writable(std::as_const(*this).int32Values());
}

const std::uint32_t* cCurvePlotVariable::uint32Values() const
{
    if (const char* start = viewAt({12}, 0))
        return as<std::uint32_t>(start);
    return as<std::uint32_t>(viewAt({35}, afterDoubles()));
}

std::uint32_t* cCurvePlotVariable::uint32Values()
{
    return writable(std::as_const(*this).uint32Values());
}

const std::int64_t* cCurvePlotVariable::int64Values() const
{
    return as<std::int64_t>(viewAt({13}, 0));
}

std::int64_t* cCurvePlotVariable::int64Values()
{
    return writable(std::as_const(*this).int64Values());
}

const std::uint64_t* cCurvePlotVariable::uint64Values() const
{
    return as<std::uint64_t>(viewAt({14}, 0));
}

std::uint64_t* cCurvePlotVariable::uint64Values()
{
    return writable(std::as_const(*this).uint64Values());
}

const cInt128* cCurvePlotVariable::int128Values() const
{
    return as<cInt128>(viewAt({15, 16}, 0));
}

cInt128* cCurvePlotVariable::int128Values()
{
    return writable(std::as_const(*this).int128Values());
}

const double_complex* cCurvePlotVariable::doubleComplexValues() const
{
    if (mDataType == nullptr || !mDataType->flagComplex() || mDataType->flagSinglePrecision())
        return nullptr;
    restoreCompactLayout();
    return as<double_complex>(getBuffer());
}

double_complex* cCurvePlotVariable::doubleComplexValues()
{
    return writable(std::as_const(*this).doubleComplexValues());
}

const float_complex* cCurvePlotVariable::floatComplexValues() const
{
    if (mDataType == nullptr || !mDataType->flagComplex() || !mDataType->flagSinglePrecision())
        return nullptr;
    restoreCompactLayout();
    return as<float_complex>(getBuffer());
}

float_complex* cCurvePlotVariable::floatComplexValues()
{
    return writable(std::as_const(*this).floatComplexValues());
}

const std::uint64_t* cCurvePlotVariable::uint64SparseIndices() const
{
    if (mDataType == nullptr || !mDataType->checkIsSparseCurve() || mDataType->checkIsInterleaved())
        return nullptr;
    return as<std::uint64_t>(getBuffer());
}

std::uint64_t* cCurvePlotVariable::uint64SparseIndices()
{
    return writable(std::as_const(*this).uint64SparseIndices());
}

// ---- questions answered by the data type ----------------------------------------------

cCurvePlotVariable::data_type cCurvePlotVariable::getDataType() const
{
    return mDataType ? mDataType->mDataType : curvePlotProperties::data_unclear;
}

unsigned cCurvePlotVariable::getVectorSize() const
{
    return mDataType ? mDataType->mVectorWidth : 0;
}

std::int32_t cCurvePlotVariable::getTypeIndex() const
{
    return mDataType ? mDataType->mTypeIndex : 0;
}

cCurvePlotVariable::dataUnit cCurvePlotVariable::getUnitIdentifier() const
{
    return mDataType ? mDataType->mUnit : curvePlotDataType::unit_undefined;
}

std::int32_t cCurvePlotVariable::getXAxisTypeIndex() const
{
    return mXAxisType ? mXAxisType->mTypeIndex : 0;
}

cCurvePlotVariable::dataUnit cCurvePlotVariable::getXAxisUnitIdentifier() const
{
    return mXAxisType ? mXAxisType->mUnit : curvePlotDataType::unit_undefined;
}

bool cCurvePlotVariable::flagComplex() const
{
    return mDataType && mDataType->flagComplex();
}

bool cCurvePlotVariable::flagSinglePrecision() const
{
    return mDataType && mDataType->flagSinglePrecision();
}

bool cCurvePlotVariable::checkCurveIsDigital() const
{
    return mDataType && mDataType->checkCurveIsDigital();
}

bool cCurvePlotVariable::checkCurveIsDigitalBus() const
{
    return checkCurveIsDigital() && mDataType->mVectorWidth > 1;
}

bool cCurvePlotVariable::checkCurveIsEnum() const
{
    return mDataType && mDataType->checkIsEnumCurve();
}

bool cCurvePlotVariable::checkIsDiscreteCurve() const
{
    return mDataType && mDataType->checkIsDiscreteCurve();
}

bool cCurvePlotVariable::checkIsStructCurve() const
{
    return mDataType && mDataType->checkIsStruct();
}

bool cCurvePlotVariable::checkIsInterleaved() const
{
    return mDataType && mDataType->checkIsInterleaved();
}

bool cCurvePlotVariable::checkIsSparseCurve() const
{
    return mDataType && mDataType->checkIsSparseCurve();
}

bool cCurvePlotVariable::checkIsParameterizedCurve() const
{
    return mDataType && mDataType->checkIsParameterizedCurve();
}

bool cCurvePlotVariable::checkIsVoltagePlot() const
{
    return mDataType && mDataType->checkIsVoltagePlot();
}

cCurvePlotVariable::data_type cCurvePlotVariable::getXAxisDataType() const
{
    return mDataType ? mDataType->getXAxisDataType() : curvePlotProperties::data_unclear;
}

cCurvePlotVariable::data_type cCurvePlotVariable::getCorrespondingRealDataType() const
{
    return mDataType ? mDataType->getCorrespondingRealDataType()
                     : curvePlotProperties::data_unclear;
}

void cCurvePlotVariable::getEnumStringValue(unsigned index, std::string& text) const
{
    if (mDataType)
        mDataType->getEnumStringValue(index, text);
}

std::uint64_t cCurvePlotVariable::getAllocatedSize() const
{
    const std::uint64_t capacity = cCurvePlotData::getAllocatedSize();
    return flagComplex() ? capacity / 2 : capacity;
}

// ---- identity, derivation, properties -------------------------------------------------

bool cCurvePlotVariable::isIdentical(const cCurvePlotDataType* type, const std::string& name) const
{
    return name == mName && (type == nullptr || type == mDataType);
}

void cCurvePlotVariable::defineDerivation(complex_data_conversion_type conversion, unsigned source,
                                          unsigned component)
{
    mDerivationConversion = conversion;
    mDerivationSource = source;
    mDerivationComponent = component;
}

void cCurvePlotVariable::defineDerivation(int conversion, unsigned source)
{
    defineDerivation(static_cast<complex_data_conversion_type>(conversion), source, 0);
}

void cCurvePlotVariable::clearProperties()
{
    if (mProperties)
        mProperties->clearProperties();
}

const curvePlotProperties::cProperty*
cCurvePlotVariable::findProperty(curvePlotProperties::property_type kind) const
{
    return mProperties ? std::as_const(*mProperties).findProperty(kind) : nullptr;
}

curvePlotProperties::cProperty*
cCurvePlotVariable::findProperty(curvePlotProperties::property_type kind)
{
    return mProperties ? mProperties->findProperty(kind) : nullptr;
}

void cCurvePlotVariable::addProperties(const cCurvePlotProperties& list)
{
    if (mProperties && mProperties != &list)
        *mProperties = list;
}

// ---- data vectors -----------------------------------------------------------------------

void cCurvePlotVariable::computeDataVectorsParameterized(const double*& xD, const float*& xF,
                                                         const double*& yD, const float*& yF,
                                                         const double_complex*& yCD,
                                                         const float_complex*& yCF,
                                                         std::uint64_t& count,
                                                         value_monotony_type& monotony) const
{
    xD = nullptr;
    xF = nullptr;
    yD = nullptr;
    yF = nullptr;
    yCD = nullptr;
    yCF = nullptr;
    monotony = derivedCurveFunction::monotony_undetermined;
    count = getNumberOfValues();
    const char* start = getBuffer();
    if (mDataType == nullptr || start == nullptr) {
        count = 0;
        return;
    }
    // Points written through a value iterator may have left the appendable x/y form.
    restoreCompactLayout();
    const std::uint64_t n = count;
    switch (static_cast<unsigned>(mDataType->mDataType)) {
    case 29:
        xF = as<float>(start);
        yF = xF + n;
        break;
    case 30:
    case 48:
        xD = as<double>(start);
        yD = xD + n;
        break;
    case 31:
        xF = as<float>(start);
        yCF = as<float_complex>(start + n * sizeof(float));
        break;
    case 32:
    case 49:
        xD = as<double>(start);
        yCD = as<double_complex>(start + n * sizeof(double));
        break;
    default:
        count = 0;
        return;
    }
    monotony = mMonotony;
}

void cCurvePlotVariable::computeDataVectorsParameterized(double*& xD, float*& xF, double*& yD,
                                                         float*& yF, double_complex*& yCD,
                                                         float_complex*& yCF, std::uint64_t& count,
                                                         value_monotony_type& monotony)
{
    const double* cxD;
    const float* cxF;
    const double* cyD;
    const float* cyF;
    const double_complex* cyCD;
    const float_complex* cyCF;
    std::as_const(*this).computeDataVectorsParameterized(cxD, cxF, cyD, cyF, cyCD, cyCF, count,
                                                         monotony);
    if (count == 0 && mDataType != nullptr && getBuffer() != nullptr) {
        // Dense float and double curves: y only.
        if (mDataType->mDataType == curvePlotProperties::data_float) {
            cyF = as<float>(getBuffer());
            count = getNumberOfValues();
        } else if (mDataType->mDataType == curvePlotProperties::data_double) {
            cyD = as<double>(getBuffer());
            count = getNumberOfValues();
        }
    }
    xD = writable(cxD);
    xF = writable(cxF);
    yD = writable(cyD);
    yF = writable(cyF);
    yCD = writable(cyCD);
    yCF = writable(cyCF);
}

// ---- debug ----------------------------------------------------------------------------

void cCurvePlotVariable::pInfo() const
{
    std::cout << " variable name == " << mName << std::endl;
    std::cout << " variable type == " << (mDataType ? mDataType->unitStr() : std::string())
              << std::endl;
    std::cout << " nb of values == " << getNumberOfValues() << std::endl;
    std::cout << (checkMustClose() ? " MUST CLOSE" : " MUST NOT CLOSE") << std::endl;
}

}  // namespace qv3
