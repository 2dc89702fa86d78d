// The waveform data function interface: reading and rereading data files, releasing a
// section, all data, loaded values and iterators, the calculator, and the expression test
// scripts, each keeping the interface's tables and iterators consistent with the container.
#include <cstdint>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace qv3
{

namespace
{

// The reader of one call: a copy of the interface's options, reporting to the interface
// (messages reach its logger call-backs, interrupt polls its interrupt call-backs).
void prepareInterfaceReader(cCurvePlotParser& parser, const cCurvePlotParserOptions& options,
                            cQvLoggerCallBack* receiver)
{
    static_cast<cCurvePlotParserOptions&>(parser) = options;
    parser.setLoggerCallBack(receiver);
}

// Forgets the calculator's curves that lie in section (all of them for null).
void forgetCalculatorCurves(cQvWaveformCalculatorInterface& calculator,
                            const cCurvePlotDataSection* section)
{
    auto& curves = calculator.mEvaluator.loadedCurves;
    for (auto it = curves.begin(); it != curves.end();) {
        if (section == nullptr || it->second.section == section)
            it = curves.erase(it);
        else
            ++it;
    }
    if (section == nullptr || calculator.mResultSection == section)
        calculator.mResultSection = nullptr;
    if (section == nullptr || calculator.mEvaluator.currentSection == section)
        calculator.mEvaluator.currentSection = nullptr;
}

}  // namespace

returnCode cQvWaveformParserInterface::readFile(const std::string& path)
{
    cCurvePlotParser parser;
    prepareInterfaceReader(parser, mParserOptions, this);
    return parser.parse(mDataFile, path, curvePlotParser::parser_automatic);
}

returnCode cQvWaveformParserInterface::reloadFile(const std::string& path)
{
    cCurvePlotParser parser;
    prepareInterfaceReader(parser, mParserOptions, this);
    return parser.reloadFile(mDataFile, path, path);
}

int cQvWaveformParserInterface::convertReadResult(returnCode code)
{
    switch (code) {
    case returnCode::ok:
    case returnCode::partially_ok:
    case returnCode::partly_parsed:
        return qv_return_ok;
    case returnCode::action_interrupted:
        return qv_return_interrupted;
    default:
        return qv_return_error;
    }
}

void cQvWaveformParserInterface::checkForSectionChanges()
{
    validateSectionTable();
}

void cQvWaveformParserInterface::collectIteratorGarbage()
{
    cleanUpReleasedIterators();
}

void cQvWaveformParserInterface::releaseTmpSpeedupData()
{
    // The interface keeps no section or hierarchy pointers between calls (instances are
    // looked up at each call), so there is nothing to drop.
}

void cQvWaveformParserInterface::releaseIteratorsForSection(const cCurvePlotDataSection* section)
{
    cleanUpReleasedIterators();
    if (section == nullptr)
        return;
    std::vector<std::uint64_t> handles;
    for (const qvWaveformParserInterface::cCurveValueIterator& iterator : mIterators) {
        if (!iterator.checkReleased() && iterator.section() == section)
            handles.push_back(iterator.handle());
    }
    for (std::uint64_t handle : handles) {
        auto* opaque = reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
        static_cast<void>(curveValueIteratorRelease(opaque));
    }
}

int cQvWaveformParserInterface::releaseSection(int id, bool report)
{
    cleanUpReleasedIterators();
    cCurvePlotDataSection* section = getSectionFromId(id, report);
    if (section == nullptr)
        return qv_return_error;
    const cFileDbSupport* file = section->mDbSupport;
    releaseIteratorsForSection(section);
    forgetCalculatorCurves(mCalculator, section);
    if (!mDataFile.removeDataSection(section))
        return qv_return_error;
    if (mDataFile.getNumberOfDataSections() == 0) {
        static_cast<void>(releaseAllFileData());
        return qv_return_ok;
    }
    if (file != nullptr) {
        bool used = false;
        for (const cCurvePlotDataSection& other : mDataFile.mDataSections)
            used = used || other.mDbSupport == file;
        // A record without a path cannot be named; it stays (it holds nothing).
        if (!used && !file->mPath.empty())
            mDataFile.removeDbSupport(file->mPath);
    }
    return qv_return_ok;
}

void cQvWaveformParserInterface::destroyAllIterators()
{
    mIteratorHandles.clear();
    mIterators.clear();
}

int cQvWaveformParserInterface::releaseAllFileData()
{
    // The iterators go first: the destructor of one with pending writes still finds its
    // curve.
    destroyAllIterators();
    mIteratorReleaseCount = 0;
    forgetCalculatorCurves(mCalculator, nullptr);
    mCalculator.mEvaluator.clearEvaluator();
    mCalculator.mCalculatorSectionId = 0;
    mDataFile.clear();
    mSectionTable.clear();
    mSectionTableValid = false;
    return qv_return_ok;
}

int cQvWaveformParserInterface::releaseAllCurvesAndIterators()
{
    // Each iterator gives back only the locks it took; values other holders keep (shown
    // curves, results) stay.
    for (qvWaveformParserInterface::cCurveValueIterator& iterator : mIterators) {
        if (!iterator.checkReleased()) {
            lowerIteratorLocks(iterator);
            iterator.release();
        }
    }
    destroyAllIterators();
    mDataFile.collectGarbage();
    return qv_return_ok;
}

int cQvWaveformParserInterface::calcReleaseCalculator()
{
    forgetCalculatorCurves(mCalculator, nullptr);
    mCalculator.mEvaluator.clearEvaluator();
    const std::uint32_t id = mCalculator.mCalculatorSectionId;
    if (id != 0)
        static_cast<void>(releaseSection(static_cast<int>(id), false));
    mCalculator.mCalculatorSectionId = 0;
    return qv_return_ok;
}

int cQvWaveformParserInterface::expressionTestOnFile(const char* path)
{
    if (path == nullptr)
        return qv_return_error;
    cWaveformExpressionEvaluator evaluator(mDataFile);
    evaluator.clearEvaluator();
    // The script's results go to a section of their own, which stays after the test.
    evaluator.currentSection =
        mDataFile.addDataSection("calc", "", fileDbSupport::db_tool_box_results);
    evaluator.setLoggerCallBack(this);
    return evaluator.executeTestFile(path) ? qv_return_ok : qv_return_error;
}

}  // namespace qv3
