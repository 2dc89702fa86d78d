// The waveform data function interface: value iterators by handle (definition with its
// locks, positioning, reads, writes, release and clean-up).
#include <cmath>

#include "base/core/qv_numbers.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

namespace
{

using qvWaveformParserInterface::cCurveValueIterator;

// Released iterators stay in the list until more releases than this were counted.
constexpr std::uint32_t iteratorReleasesKept = 10;

// Values the data file recorded are still missing after a load.
bool checkIteratorValuesMissing(const cCurvePlotVariable& variable)
{
    return variable.getNumberOfValues() == 0 && variable.getDbSize() != 0;
}

std::uint64_t iteratorHandleValue(void* handle)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// x or y of a record as a double; false for a record that carries no number.
bool iteratorRecordToDouble(const _qv_wp_value_type& record, double& value)
{
    switch (record.data_type) {
    case qv_wp_data_double:
    case qv_wp_data_double_complex:
        value = record.real_value;
        return true;
    case qv_wp_data_int:
        value = static_cast<double>(record.integer_value);
        return true;
    case qv_wp_data_uint64:
        value = static_cast<double>(record.unsigned_value);
        return true;
    default:
        return false;
    }
}

}  // namespace

void* cQvWaveformParserInterface::curveValueIteratorDefine(int id, int variable)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return nullptr;
    const auto index = static_cast<unsigned>(variable);
    const std::size_t sweeps = section->mSweepVariables.size();
    if (index >= sweeps + section->mVariables.size())
        return nullptr;
    std::uint64_t n = 0;
    if (index < sweeps) {
        cCurvePlotSweepVariable& sweep = section->mSweepVariables[index];
        if (loadVariableFromDbIfEmpty(sweep, *section, index, true) != returnCode::ok ||
            checkIteratorValuesMissing(sweep))
            return nullptr;
        ++sweep.mReferenceCount;
        n = sweep.getNumberOfValues();
    } else {
        const unsigned c = index - static_cast<unsigned>(sweeps);
        // Every lock raised here, so that a failed define gives all of them back.
        std::vector<cCurvePlotVariable*> raised;
        for (unsigned position = 0; position < sweeps; ++position) {
            cCurvePlotSweepVariable& sweep = section->mSweepVariables[position];
            // A sweep variable that does not load does not stop the define.
            static_cast<void>(loadVariableFromDbIfEmpty(sweep, *section, position, true));
            ++sweep.mReferenceCount;
            raised.push_back(&sweep);
        }
        cCurvePlotVariable& curve = section->mVariables[c];
        bool loaded = true;
        if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values) {
            if (curve.mDerivationSource >= section->mVariables.size()) {
                loaded = false;
            } else {
                cCurvePlotVariable& source = section->mVariables[curve.mDerivationSource];
                loaded = loadVariableFromDbIfEmpty(source, *section, curve.mDerivationSource,
                                                   false) == returnCode::ok &&
                         !checkIteratorValuesMissing(source);
                if (loaded) {
                    ++source.mReferenceCount;
                    raised.push_back(&source);
                    n = source.getNumberOfValues();
                }
            }
        } else {
            loaded = loadVariableFromDbIfEmpty(curve, *section, c, false) == returnCode::ok;
            n = curve.getNumberOfValues();
        }
        if (!loaded || checkIteratorValuesMissing(curve)) {
            for (cCurvePlotVariable* locked : raised)
                --locked->mReferenceCount;
            return nullptr;
        }
        ++curve.mReferenceCount;
    }
    const std::uint64_t handle = ++mLastIteratorHandle;
    cCurveValueIterator& iterator = mIterators.emplace_back(mDataFile, *section, index, n, handle);
    if (mParserOptions.mFlagGenerateSweepVariable)
        iterator.initializeXAxisGeneration();
    mIteratorHandles.emplace(handle, std::prev(mIterators.end()));
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
}

cCurveValueIterator* cQvWaveformParserInterface::findLiveIterator(void* handle)
{
    if (handle == nullptr)
        return nullptr;
    const auto found = mIteratorHandles.find(iteratorHandleValue(handle));
    if (found == mIteratorHandles.end() || found->second->checkReleased())
        return nullptr;
    return &*found->second;
}

int cQvWaveformParserInterface::curveValueIteratorGoToBeginning(void* handle)
{
    cCurveValueIterator* iterator = findLiveIterator(handle);
    return iterator != nullptr ? iterator->goToBeginning() : qv_return_error;
}

int cQvWaveformParserInterface::curveValueIteratorGoToEnd(void* handle)
{
    cCurveValueIterator* iterator = findLiveIterator(handle);
    return iterator != nullptr ? iterator->goToEnd() : qv_return_error;
}

int cQvWaveformParserInterface::curveValueIteratorGoToPosition(void* handle, int position)
{
    cCurveValueIterator* iterator = findLiveIterator(handle);
    return iterator != nullptr ? iterator->goToPosition(position) : qv_return_error;
}

int cQvWaveformParserInterface::curveValueIteratorReadNext(void* handle, int* position,
                                                           _qv_wp_value_type* x,
                                                           _qv_wp_value_type* y)
{
    cCurveValueIterator* iterator = findLiveIterator(handle);
    return iterator != nullptr ? iterator->readNext(position, x, y) : qv_return_error;
}

int cQvWaveformParserInterface::curveValueIteratorWriteNext(void* handle, int* position,
                                                            const _qv_wp_value_type* x,
                                                            const _qv_wp_value_type* y)
{
    cCurveValueIterator* iterator = findLiveIterator(handle);
    return iterator != nullptr ? iterator->writeNext(position, x, y) : qv_return_error;
}

int cQvWaveformParserInterface::curveValueIteratorReadNextDouble(void* handle, double* x, double* y)
{
    cCurveValueIterator* iterator = findLiveIterator(handle);
    if (iterator == nullptr || x == nullptr || y == nullptr) {
        errorMsg("Bad iterator pointer.");
        return qv_return_error;
    }
    _qv_wp_value_type xRecord{};
    _qv_wp_value_type yRecord{};
    const int result = iterator->readNext(nullptr, &xRecord, &yRecord);
    if (result != qv_return_ok) {
        debugMsg("Iterator end reached.");
        return result;
    }
    if (!iteratorRecordToDouble(xRecord, *x))
        *x = notANumber;
    if (!iteratorRecordToDouble(yRecord, *y)) {
        errorMsg("Bad Y axis data type.");
        return qv_return_error;
    }
    return qv_return_ok;
}

void cQvWaveformParserInterface::lowerIteratorLock(cCurvePlotVariable& variable)
{
    // Never below 0, whatever else lowered it since.
    if (variable.mReferenceCount > 0)
        --variable.mReferenceCount;
    if (mFlagReleaseCurveAfterIteratorRelease)
        variable.releaseDb();
}

void cQvWaveformParserInterface::lowerIteratorLocks(cCurveValueIterator& iterator)
{
    cCurvePlotDataSection* section = iterator.section();
    if (section == nullptr)
        return;
    const std::uint32_t index = iterator.variableIndex();
    const std::size_t sweeps = section->mSweepVariables.size();
    if (index < sweeps) {
        lowerIteratorLock(section->mSweepVariables[index]);
        return;
    }
    if (index - sweeps < section->mVariables.size()) {
        cCurvePlotVariable& curve = section->mVariables[index - sweeps];
        if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values &&
            curve.mDerivationSource < section->mVariables.size())
            lowerIteratorLock(section->mVariables[curve.mDerivationSource]);
        lowerIteratorLock(curve);
    }
    for (cCurvePlotSweepVariable& sweep : section->mSweepVariables)
        lowerIteratorLock(sweep);
}

void cQvWaveformParserInterface::cleanUpReleasedIterators()
{
    if (mIteratorReleaseCount <= iteratorReleasesKept)
        return;
    for (auto it = mIterators.begin(); it != mIterators.end();) {
        if (it->checkReleased()) {
            mIteratorHandles.erase(it->handle());
            it = mIterators.erase(it);
        } else {
            ++it;
        }
    }
}

int cQvWaveformParserInterface::curveValueIteratorRelease(void* handle)
{
    cleanUpReleasedIterators();
    const auto found = mIteratorHandles.find(iteratorHandleValue(handle));
    if (handle == nullptr || found == mIteratorHandles.end())
        return qv_return_error;
    cCurveValueIterator& iterator = *found->second;
    if (!iterator.checkReleased()) {
        lowerIteratorLocks(iterator);
        iterator.release();
    }
    ++mIteratorReleaseCount;
    return qv_return_ok;
}

}  // namespace qv3
