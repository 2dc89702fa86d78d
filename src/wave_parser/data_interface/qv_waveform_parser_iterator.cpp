// Value iterators of the waveform data function interface: construction, x generation,
// positioning, writes and release. Reads are in qv_waveform_parser_iterator_read.cpp.
#include "wave_parser/data_interface/qv_waveform_parser_iterator.h"

#include <limits>

#include "base/core/qv_numbers.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3::qvWaveformParserInterface
{

namespace
{

namespace codes = curvePlotProperties;

// The out position of a write or read: positions beyond an int are cut at its limit.
int toIteratorPosition(std::uint64_t position)
{
    return position > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(position);
}

bool checkIteratorRealRecord(const _qv_wp_value_type& record)
{
    return record.data_type == qv_wp_data_float || record.data_type == qv_wp_data_double;
}

bool checkIteratorComplexRecord(const _qv_wp_value_type& record)
{
    return record.data_type == qv_wp_data_float_complex ||
           record.data_type == qv_wp_data_double_complex;
}

// The compact x/y layout of the parameterized real and complex types.
void balanceIteratorCurve(cCurvePlotVariable& curve)
{
    curve.restoreCompactLayout();
}

}  // namespace

cCurveValueIterator::cCurveValueIterator(cCurvePlotDataFile& file, cCurvePlotDataSection& section,
                                         std::uint32_t variable, std::uint64_t n,
                                         std::uint64_t handle)
    : mFile(&file), mSectionId(section.mSectionId), mSectionSeen(&section), mVariable(variable),
      mReadLimit(n), mSweepValueCount(n), mXStart(notANumber), mXStep(notANumber), mHandle(handle)
{
    const std::size_t sweeps = section.mSweepVariables.size();
    if (variable < sweeps || variable - sweeps >= section.mVariables.size())
        return;
    const cCurvePlotVariable& curve = section.mVariables[variable - sweeps];
    const cCurvePlotDataType* type = curve.getType();
    if (type == nullptr)
        return;
    const std::uint64_t members = type->mSubTypes.size();
    const unsigned code = type->mDataType;
    if (sweeps == 1) {
        const std::uint64_t xCount = section.mSweepVariables.front().getNumberOfValues();
        switch (code) {
        case codes::data_struct_vector:
        case codes::data_struct_vector_double:
        case codes::data_struct_vector_float:
        case codes::data_struct_vector_double_complex:
        case codes::data_struct_vector_float_complex:
            mReadLimit = n * members;
            break;
        case codes::data_sparse_logic:
        case codes::data_sparse_logic_vector:
        case codes::data_interleaved_sparse_logic:
        case codes::data_interleaved_sparse_logic_vector:
        case codes::data_interleaved_sparse_logic_with_strength:
            mSweepValueCount = xCount;
            break;
        case codes::data_interleaved_sparse_discrete:
            mReadLimit = xCount;
            mSweepValueCount = xCount;
            break;
        default:
            break;
        }
    } else {
        switch (code) {
        case codes::data_struct_scalar:
        case codes::data_struct_scalar_double:
        case codes::data_struct_scalar_float:
        case codes::data_struct_scalar_double_complex:
        case codes::data_struct_scalar_float_complex:
            mReadLimit = members;
            break;
        default:
            break;
        }
    }
}

cCurveValueIterator::~cCurveValueIterator()
{
    release();
}

cCurvePlotDataSection* cCurveValueIterator::section() const
{
    if (mReleased || mFile == nullptr)
        return nullptr;
    cCurvePlotDataSection* found = mFile->findSectionFromId(mSectionId);
    return found == mSectionSeen ? found : nullptr;
}

cCurvePlotVariable* cCurveValueIterator::curve(cCurvePlotDataSection*& section) const
{
    section = this->section();
    if (section == nullptr)
        return nullptr;
    const std::size_t sweeps = section->mSweepVariables.size();
    if (mVariable < sweeps || mVariable - sweeps >= section->mVariables.size())
        return nullptr;
    return &section->mVariables[mVariable - sweeps];
}

void cCurveValueIterator::initializeXAxisGeneration()
{
    mXStart = 0.0;
    mXStep = 1.0;
    const cCurvePlotDataSection* found = section();
    if (found == nullptr)
        return;
    found->mProperties.getXStartAndStep(mXStart, mXStep);
    const std::size_t sweeps = found->mSweepVariables.size();
    if (mVariable >= sweeps && mVariable - sweeps < found->mVariables.size()) {
        const cCurvePlotVariable& curve = found->mVariables[mVariable - sweeps];
        if (curve.mProperties != nullptr)
            curve.mProperties->getXStartAndStep(mXStart, mXStep);
    }
}

// ---- positioning --------------------------------------------------------------------------

int cCurveValueIterator::goToBeginning()
{
    if (section() == nullptr)
        return qv_return_error;
    mPosition = 0;
    mSearchHint = 0;
    return qv_return_ok;
}

int cCurveValueIterator::goToPosition(int position)
{
    cCurvePlotDataSection* found = section();
    if (found == nullptr || position < 0)
        return qv_return_error;
    const auto p = static_cast<std::uint64_t>(position);
    const std::size_t sweeps = found->mSweepVariables.size();
    if (mVariable < sweeps) {
        // The count itself is accepted: the next read then reports the end.
        if (p > found->mSweepVariables[mVariable].getNumberOfValues())
            return qv_return_error;
        mPosition = p;
        return qv_return_ok;
    }
    cCurvePlotDataSection* unused = nullptr;
    const cCurvePlotVariable* walked = curve(unused);
    if (walked == nullptr)
        return qv_return_error;
    const bool byReadLimit =
        walked->getDataType() == codes::data_interleaved_sparse_discrete ||
        walked->mDerivationConversion != derivedCurveFunction::conversion_own_values ||
        walked->checkIsStructCurve();
    if (p >= (byReadLimit ? mReadLimit : walked->getNumberOfValues()))
        return qv_return_error;
    mPosition = p;
    mSearchHint = 0;
    return qv_return_ok;
}

int cCurveValueIterator::goToEnd()
{
    cCurvePlotDataSection* found = section();
    if (found == nullptr)
        return qv_return_error;
    const std::size_t sweeps = found->mSweepVariables.size();
    if (mVariable < sweeps) {
        mPosition = found->mSweepVariables[mVariable].getNumberOfValues();
        return qv_return_ok;
    }
    cCurvePlotDataSection* unused = nullptr;
    const cCurvePlotVariable* walked = curve(unused);
    if (walked == nullptr)
        return qv_return_error;
    if (walked->getDataType() == codes::data_interleaved_sparse_discrete) {
        mPosition = mReadLimit;
        const std::uint64_t records = walked->getNumberOfValues();
        mSearchHint = records != 0 ? records - 1 : 0;
    } else if (walked->mDerivationConversion != derivedCurveFunction::conversion_own_values ||
               walked->checkIsStructCurve()) {
        mPosition = mReadLimit;
        mSearchHint = 0;
    } else {
        // Where the next write appends.
        mPosition = walked->getNumberOfValues();
    }
    return qv_return_ok;
}

// ---- writes -------------------------------------------------------------------------------------

int cCurveValueIterator::writeNext(int* position, const _qv_wp_value_type* x,
                                   const _qv_wp_value_type* y)
{
    cCurvePlotDataSection* found = nullptr;
    cCurvePlotVariable* written = curve(found);
    if (written == nullptr || x == nullptr || y == nullptr || position == nullptr)
        return qv_return_error;
    // Only user-defined sections keep written points: a data file's curve would lose them
    // at the next reload. A derived curve has no values of its own.
    if (found->getDbType() != fileDbSupport::db_user_defined ||
        written->mDerivationConversion != derivedCurveFunction::conversion_own_values)
        return qv_return_error;
    const unsigned code = written->getDataType();
    const bool complex = code == codes::data_parameterized_float_complex ||
                         code == codes::data_parameterized_double_complex;
    if (code < codes::data_parameterized_float || code > codes::data_parameterized_double_complex)
        return qv_return_error;
    if (!checkIteratorRealRecord(*x) ||
        !(complex ? checkIteratorComplexRecord(*y) : checkIteratorRealRecord(*y)))
        return qv_return_error;
    mWritePending = true;

    const double xValue = x->real_value;
    const std::uint64_t n = written->getNumberOfValues();
    const std::uint64_t before = written->usedBytes;
    // A buffer with an explicit count would not count the appended pairs.
    written->nbOfValues = 0;
    const bool overwrite = mPosition < n;
    switch (code) {
    case codes::data_parameterized_float: {
        const auto xs = static_cast<float>(xValue);
        const auto ys = static_cast<float>(y->real_value);
        overwrite ? written->overwriteValuePair(mPosition, xs, ys)
                  : written->pushBackValuePair(xs, ys);
        break;
    }
    case codes::data_parameterized_double:
        overwrite ? written->overwriteValuePair(mPosition, xValue, y->real_value)
                  : written->pushBackValuePair(xValue, y->real_value);
        break;
    case codes::data_parameterized_float_complex: {
        const auto xs = static_cast<float>(xValue);
        const float_complex ys(static_cast<float>(y->real_value),
                               static_cast<float>(y->imag_value));
        overwrite ? written->overwriteValuePair(mPosition, xs, ys)
                  : written->pushBackValuePair(xs, ys);
        break;
    }
    default: {
        const double_complex ys(y->real_value, y->imag_value);
        overwrite ? written->overwriteValuePair(mPosition, xValue, ys)
                  : written->pushBackValuePair(xValue, ys);
        break;
    }
    }
    // A full buffer that may not grow drops the point: nothing was stored.
    if (!overwrite && written->usedBytes == before)
        return qv_return_error;
    // Extrema and monotony of the written values are found again on their next use.
    written->resetMinMaxInitialized();
    mPosition = overwrite ? mPosition + 1 : written->getNumberOfValues();
    *position = toIteratorPosition(mPosition);
    return qv_return_ok;
}

// ---- release ------------------------------------------------------------------------------------

void cCurveValueIterator::release()
{
    if (mWritePending) {
        cCurvePlotDataSection* found = nullptr;
        cCurvePlotVariable* written = curve(found);
        if (written != nullptr)
            balanceIteratorCurve(*written);
        mWritePending = false;
    }
    mSectionSeen = nullptr;
    mVariable = 0;
    mReadLimit = 0;
    mSweepValueCount = 0;
    mReleased = true;
}

}  // namespace qv3::qvWaveformParserInterface
