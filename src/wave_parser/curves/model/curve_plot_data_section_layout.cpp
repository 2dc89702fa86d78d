// Section-wide loading and layout conversions: several curves loaded together, x values of
// logic curves merged into the x axis, sparse curves made parameterized, logic curves
// extended to the end of the x axis, reloads and extrema of the items in use.
#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "wave_parser/curves/buffers/curve_plot_data_bytes.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

using curvePlotDataBytes::loadAt;
using curvePlotDataBytes::storeAt;

namespace
{

namespace codes = curvePlotProperties;

// Moves the 32-bit positions at the start of a sparse buffer (codes 40 and 42) up past the
// inserted x indices, as insertSparsePositions does for 64-bit ones.
void insertNarrowSparsePositions(cCurvePlotVariable& curve,
                                 const std::vector<std::uint64_t>& inserted)
{
    const std::uint64_t n = curve.getNumberOfValues();
    char* bytes = curve.getBuffer();
    if (bytes == nullptr || n * 4 > curve.getAllocatedBytes())
        return;
    std::uint64_t shift = 0;
    auto next = inserted.begin();
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint64_t p = loadAt<std::uint32_t>(bytes, i * 4) + shift;
        while (next != inserted.end() && *next <= p) {
            ++shift;
            ++p;
            ++next;
        }
        storeAt(bytes, i * 4, static_cast<std::uint32_t>(p));
    }
}

}  // namespace

// ---- several curves at once ------------------------------------------------------------------

void cCurvePlotDataSection::loadDataFromDb(cQvLogger* logger, const std::vector<unsigned>& curves,
                                           std::vector<returnCode>& results)
{
    loadCurvesAndSweepVariables(logger, curves, results, nullptr);
}

void cCurvePlotDataSection::loadDataFromDb(cQvLogger* logger, const std::vector<unsigned>& curves,
                                           std::vector<returnCode>& results,
                                           std::vector<returnCode>& sweepResults)
{
    loadCurvesAndSweepVariables(logger, curves, results, &sweepResults);
}

void cCurvePlotDataSection::loadCurvesAndSweepVariables(cQvLogger* logger,
                                                        const std::vector<unsigned>& curves,
                                                        std::vector<returnCode>& results,
                                                        std::vector<returnCode>* sweepResults)
{
    // One load per curve that holds values (the end of each derivation chain), and one per
    // sweep variable when those are asked for.
    struct cLoad
    {
        unsigned index = 0;
        cCurvePlotVariable* curve = nullptr;
        bool sweep = false;
        std::uint64_t m = 0;
        std::uint32_t s = 0;
        bool reading = false;
        bool arrival = false;
        returnCode result = returnCode::ok;
    };
    std::vector<cLoad> loads;
    if (sweepResults != nullptr) {
        for (unsigned i = 0; i < mSweepVariables.size(); ++i) {
            cLoad load;
            load.index = i;
            load.curve = &mSweepVariables[i];
            load.sweep = true;
            load.reading = load.curve->beginLoad(logger, load.m, load.s, load.result);
            loads.push_back(load);
        }
    }
    const std::size_t sweeps = loads.size();
    std::map<unsigned, std::size_t> loadOf;
    std::vector<std::size_t> answerOf(curves.size(), loads.max_size());
    const std::size_t nbCurves = mVariables.size();

    for (std::size_t i = 0; i < curves.size(); ++i) {
        unsigned index = curves[i];
        if (index >= nbCurves)
            continue;
        std::size_t steps = 0;
        bool loops = false;
        while (mVariables[index].mDerivationConversion !=
                   derivedCurveFunction::conversion_own_values &&
               mVariables[index].mDerivationSource < nbCurves) {
            if (++steps > nbCurves) {
                loops = true;
                break;
            }
            index = mVariables[index].mDerivationSource;
        }
        if (loops)
            continue;
        const auto known = loadOf.find(index);
        if (known != loadOf.end()) {
            answerOf[i] = known->second;
            continue;
        }
        cLoad load;
        load.index = index;
        load.curve = &mVariables[index];
        load.reading = load.curve->beginLoad(logger, load.m, load.s, load.result);
        loadOf.emplace(index, loads.size());
        answerOf[i] = loads.size();
        loads.push_back(load);
    }

    std::vector<cCurvePlotVariable*> reading;
    for (const cLoad& load : loads) {
        if (load.reading)
            reading.push_back(load.curve);
    }
    std::vector<returnCode> read;
    std::vector<char> arrivals;
    cCurveDbSupport::loadDataFromDbTogether(reading, read, arrivals);
    std::size_t r = 0;
    for (cLoad& load : loads) {
        if (!load.reading)
            continue;
        load.arrival = arrivals[r] != 0;
        load.result = load.curve->finishLoad(logger, load.m, load.s, read[r]);
        ++r;
    }
    for (cLoad& load : loads)
        load.result =
            load.curve->finishSectionLoad(*this, load.index, load.sweep, load.arrival, load.result);

    if (sweepResults != nullptr) {
        sweepResults->clear();
        for (std::size_t k = 0; k < sweeps; ++k)
            sweepResults->push_back(loads[k].result);
    }
    results.assign(curves.size(), returnCode::failed);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (answerOf[i] < loads.size())
            results[i] = loads[answerOf[i]].result;
    }
}

// ---- x values of logic curves into the x axis ------------------------------------------------

bool cCurvePlotDataSection::convertParameterizedDataToSparse(unsigned curve)
{
    if (curve >= mVariables.size() || mSweepVariables.size() != 1)
        return false;
    cCurvePlotVariable& logic = mVariables[curve];
    cCurvePlotSweepVariable& xAxis = mSweepVariables[0];
    const unsigned code = logic.getDataType();
    if ((code != codes::data_sparse_logic && code != codes::data_sparse_logic_vector &&
         code != codes::data_interleaved_sparse_logic_vector) ||
        xAxis.getDataType() != codes::data_double)
        return false;
    xAxis.allowGrowth = true;
    std::vector<std::uint64_t> positions;
    if (code == codes::data_interleaved_sparse_logic_vector)
        convertInterleavedDoubleParameterizedLogicVectorToSparse(logic, xAxis, positions);
    else
        convertDoubleParameterizedLogicVectorToSparse(logic, xAxis, positions);
    if (positions.empty())
        return true;
    for (std::size_t i = 0; i < mVariables.size(); ++i) {
        cCurvePlotVariable& other = mVariables[i];
        if (i == curve || other.getNumberOfValues() == 0 || !other.checkIsSparseCurve())
            continue;
        const unsigned otherCode = other.getDataType();
        if (other.checkIsInterleaved())
            other.insertInterleavedSparsePositions(positions);
        else if (otherCode == codes::data_sparse_8 || otherCode == codes::data_sparse_12)
            insertNarrowSparsePositions(other, positions);
        else
            other.insertSparsePositions(positions);
    }
    return true;
}

bool cCurvePlotDataSection::convertDoubleParameterizedLogicVectorToSparse(
    cCurvePlotVariable& curve, cCurvePlotSweepVariable& xAxis,
    std::vector<std::uint64_t>& positions)
{
    return convertDoubleParameterizedLogicVectorToSparseImpl(curve, xAxis, positions, 8);
}

bool cCurvePlotDataSection::convertInterleavedDoubleParameterizedLogicVectorToSparse(
    cCurvePlotVariable& curve, cCurvePlotSweepVariable& xAxis,
    std::vector<std::uint64_t>& positions)
{
    return convertDoubleParameterizedLogicVectorToSparseImpl(curve, xAxis, positions,
                                                             curve.elementSize);
}

bool cCurvePlotDataSection::convertDoubleParameterizedLogicVectorToSparseImpl(
    cCurvePlotVariable& curve, cCurvePlotSweepVariable& xAxis,
    std::vector<std::uint64_t>& positions, unsigned stride)
{
    char* records = curve.getBuffer();
    std::uint64_t n = curve.getNumberOfValues();
    // Only records that lie in the buffer are read.
    if (records == nullptr || stride < 8 || curve.getAllocatedBytes() < 8)
        n = 0;
    else
        n = std::min(n, (curve.getAllocatedBytes() - 8) / stride + 1);
    xAxis.allowGrowth = true;  // values are inserted and appended
    // The x axis counts its values by its used bytes from here on.
    if (xAxis.nbOfValues != 0) {
        xAxis.setSize(xAxis.nbOfValues);
        xAxis.nbOfValues = 0;
    }
    const std::uint64_t before = xAxis.getNumberOfValues();
    bool changed = false;

    if (before == 0) {
        xAxis.setSize(n, sizeof(double));
        auto* xs = reinterpret_cast<double*>(xAxis.getBuffer());
        for (std::uint64_t i = 0; i < n; ++i) {
            xs[i] = loadAt<double>(records, i * stride);
            storeAt(records, i * stride, i);
        }
        changed = n != 0;
    } else {
        std::uint64_t k = 0;
        for (std::uint64_t i = 0; i < n; ++i) {
            const double x = loadAt<double>(records, i * stride);
            std::uint64_t size = xAxis.getNumberOfValues();
            while (k < size) {
                const double at = loadAt<double>(xAxis.getBuffer(), k * sizeof(double));
                if (!(x > at))
                    break;
                ++k;
            }
            if (k < size) {
                if (x < loadAt<double>(xAxis.getBuffer(), k * sizeof(double))) {
                    xAxis.insertValue(k, x);
                    positions.push_back(k);
                    changed = true;
                }
            } else {
                xAxis.pushBackValue(x);
                changed = true;
                k = xAxis.getNumberOfValues() - 1;
            }
            storeAt(records, i * stride, k);
            ++k;
        }
    }
    if (changed)
        xAxis.resetMinMaxInitialized();
    return true;
}

// ---- sparse curves to parameterized ones -------------------------------------------------------

bool cCurvePlotDataSection::convertSparseVariablesToParameterizedVariables(cCurvePlotDataFile& file)
{
    if (mSweepVariables.size() != 1)
        return false;
    const cCurvePlotSweepVariable& xAxis = mSweepVariables[0];
    std::size_t converted = 0;
    for (cCurvePlotVariable& curve : mVariables) {
        const unsigned code = curve.getDataType();
        if (code < codes::data_sparse_8 || code > codes::data_sparse_24)
            continue;
        if (!curve.convertSparseVariableToParameterizedVariable(
                file, xAxis.mDataType, xAxis.floatValues(), xAxis.doubleValues(),
                xAxis.getNumberOfValues()))
            return false;
        ++converted;
    }
    if (!mVariables.empty() && converted == mVariables.size())
        mSweepVariables.clear();
    return true;
}

bool cCurvePlotDataSection::duplicateLastValueIfNecessary(unsigned curve)
{
    if (curve >= mVariables.size() || mSweepVariables.size() != 1)
        return false;
    cCurvePlotVariable& item = mVariables[curve];
    const unsigned code = item.getDataType();
    if (code != codes::data_interleaved_sparse_logic &&
        code != codes::data_interleaved_sparse_logic_vector &&
        code != codes::data_interleaved_sparse_discrete)
        return false;
    const cCurvePlotSweepVariable& xAxis = mSweepVariables[0];
    std::uint64_t xCount = xAxis.getNumberOfValues();
    if (xCount == 0)
        xCount = xAxis.getDbSize();
    const std::uint64_t lastX = xCount == 0 ? 0 : xCount - 1;
    const std::uint64_t n = item.getNumberOfValues();
    if (n == 0)
        return true;
    const bool growth = item.allowGrowth;
    item.allowGrowth = true;
    if (code == codes::data_interleaved_sparse_discrete) {
        std::uint64_t position = lastX;
        std::uint8_t value = 0;
        item.getSparseValuePair(n - 1, position, value);
        if (position < lastX)
            item.pushBackSparseValuePair(lastX, value);
    } else {
        std::uint64_t position = 0;
        std::string states;
        item.getInterleavedSparseValueVectorPair(n - 1, position, states);
        if (position < lastX)
            item.pushBackInterleavedSparseValueVectorPair(static_cast<unsigned long long>(lastX),
                                                          states.data(), states.size());
    }
    item.allowGrowth = growth;
    return true;
}

// ---- items in use ------------------------------------------------------------------------------

void cCurvePlotDataSection::reloadReferencedCurvesFromDb()
{
    if (mDbSupport == nullptr || !mDbSupport->checkDbSupportActive())
        return;
    const bool pluginFile = mDbSupport->mDbType == fileDbSupport::db_plugin ||
                            mDbSupport->mDbType == fileDbSupport::db_plugin_db_access;
    auto reload = [&](cCurvePlotVariable& item, unsigned index, bool isSweepVariable) {
        if (item.mReferenceCount <= 0 || item.checkMustClose() ||
            (pluginFile && !item.checkWasReloaded()))
            return;
        // A held item is not read again: the count is 0 for the time of the load.
        const std::int32_t held = item.mReferenceCount;
        item.mReferenceCount = 0;
        // A failed load leaves the item without values; the next use tries again.
        static_cast<void>(item.loadDataFromDb(nullptr, *this, index, isSweepVariable));
        item.mReferenceCount = held;
    };
    for (std::size_t i = 0; i < mSweepVariables.size(); ++i)
        reload(mSweepVariables[i], static_cast<unsigned>(i), true);
    for (std::size_t i = 0; i < mVariables.size(); ++i)
        reload(mVariables[i], static_cast<unsigned>(i), false);
}

void cCurvePlotDataSection::computeMinMaxValuesOfLoadedCurves()
{
    const bool onDemand = checkDbSupportActive();
    auto measure = [&](cCurvePlotVariable& item, bool isSweepVariable) {
        if (item.checkMustClose() || (onDemand && item.mReferenceCount == 0))
            return;
        item.computeMinMaxValues(*this);
        if (isSweepVariable || item.checkIsParameterizedCurve())
            item.computeMonotonyTypeIfNecessary();
    };
    for (cCurvePlotSweepVariable& sweep : mSweepVariables)
        measure(sweep, true);
    for (cCurvePlotVariable& curve : mVariables)
        measure(curve, false);
}

void cCurvePlotDataSection::resetMinMaxInitialized()
{
    for (cCurvePlotSweepVariable& sweep : mSweepVariables)
        sweep.resetMinMaxInitialized();
    for (cCurvePlotVariable& curve : mVariables)
        curve.resetMinMaxInitialized();
}

void cCurvePlotDataSection::convertIntVariablesToReal(cCurvePlotDataFile& file)
{
    for (cCurvePlotSweepVariable& sweep : mSweepVariables)
        sweep.convertIntVariableToReal(file);
    for (cCurvePlotVariable& curve : mVariables)
        curve.convertIntVariableToReal(file);
}

void cCurvePlotDataSection::balanceParameterizedCurves()
{
    for (cCurvePlotVariable& curve : mVariables)
        curve.balanceParameterizedCurve();
}

bool cCurvePlotDataSection::containsComplexCurves() const
{
    for (const cCurvePlotVariable& curve : mVariables) {
        if (curve.flagComplex())
            return true;
    }
    return false;
}

bool cCurvePlotDataSection::checkVariablesHaveDoublePrecision() const
{
    std::size_t single = 0;
    for (const cCurvePlotVariable& curve : mVariables) {
        if (curve.flagSinglePrecision())
            ++single;
    }
    return single <= mVariables.size() / 2;
}

}  // namespace qv3
