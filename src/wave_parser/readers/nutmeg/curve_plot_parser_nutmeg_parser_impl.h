// Definitions of curvePlotParserNutmeg::cParser; included only by the unit that instantiates
// it for the mapped and the buffered input.
#pragma once

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "base/threads/qv_parallel_work.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_parser.h"

namespace qv3
{
namespace curvePlotParserNutmeg
{
namespace parserInput
{

// A position of the input made from a file offset.
inline cParserBaseMappedIterator iteratorAt(cParserBaseMappedIteratorHandler& handler,
                                            std::uint64_t position)
{
    const char* start = handler.begin().start();
    return cParserBaseMappedIterator(start, start + position);
}

inline cParserBaseFileIterator iteratorAt(cParserBaseFileIteratorHandler& handler,
                                          std::uint64_t position)
{
    return cParserBaseFileIterator(0, position, &handler);
}

// The input before the position is no longer needed (a buffered file may drop it).
inline void releaseBefore(cParserBaseMappedIterator&) {}

inline void releaseBefore(cParserBaseFileIterator& position)
{
    position.advanceBuffer();
}

// The bytes of either input at any position, without moving the scanning position.
template <class Handler>
class cHandlerBytes : public cByteSource
{
public:
    explicit cHandlerBytes(Handler& handler) : mHandler(handler) {}
    std::uint64_t size() const override { return mHandler.end().position(); }
    bool read(std::uint64_t position, unsigned n, unsigned char* out) const override
    {
        return mHandler.readBytesAt(position, n, reinterpret_cast<char*>(out));
    }

private:
    Handler& mHandler;
};

}  // namespace parserInput

template <class Handler, class Iterator>
returnCode cParser<Handler, Iterator>::parseFileImpl(bool reload, const std::string& path,
                                                     const cSections& sections, Handler& handler,
                                                     Iterator begin, const Iterator& end)
{
    mFlagReload = reload;
    mDataSectionsToReload = sections;
    mFileName = path;
    mFlagDoublePrecision = reload ? checkReloadSectionsHaveDoublePrecision() : true;
    mFlagTextPlotRead = false;
    mFlagBinaryPlotRead = false;
    unsigned plots = 0;
    bool laterPlotFailed = false;
    bool stop = false;
    Iterator it = begin;
    try {
        while (!stop) {
            // White space after the last plot is no plot.
            mScanner.skipNewLineAndWhiteSpace(it, end);
            if (!(it < end))
                break;
            clear();
            createSectionIfNecessary(false);
            bool read = parseDataAndHeader(handler, it, end);
            if (read && mFlagBinary)
                read = readBinaryBlock(handler, it, end, stop);
            else if (read && checkDefinesSweepMatix())
                defineSweepMatrix();
            if (!read) {
                dropSection();
                if (plots == 0)
                    return failure();
                noclMsg("Nutmeg Parser : plot " + std::to_string(plots + 1) +
                        " could not be read.");
                laterPlotFailed = true;
                break;
            }
            ++plots;
        }
    } catch (const std::exception&) {
        noclMsg("Nutmeg Parser : exception caught.");
        if (plots == 0)
            return failure();
        noclMsg("Nutmeg Parser : plot " + std::to_string(plots + 1) + " could not be read.");
        dropSection();
        return returnCode::partly_parsed;
    }
    if (plots == 0)
        return failure();
    return laterPlotFailed ? returnCode::partly_parsed : returnCode::ok;
}

template <class Handler, class Iterator>
returnCode cParser<Handler, Iterator>::failure()
{
    noclMsg("Nutmeg Parser failed.");
    const bool recognised = mFlagBinary || mNbOfVariables != 0 || !mReloadFillOrder.empty();
    return recognised ? returnCode::file_format_recognized : returnCode::failed;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::dropSection()
{
    if (mDataSection == nullptr)
        return;
    if (mFlagReload && !mFlagNewSection) {
        mDataSection->setFlagMustClose(true);
    } else {
        std::erase(mOptions.mListOfDataSections, mDataSection);
        static_cast<void>(mDataFile.removeDataSection(mDataSection));
    }
    mDataSection = nullptr;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseDataAndHeader(Handler& handler, Iterator& it,
                                                    const Iterator& end)
{
    if (!parseHeader(it, end))
        return false;
    parserInput::releaseBefore(it);
    if (!parseVariables(it, end))
        return false;
    parserInput::releaseBefore(it);
    if (!parseData(handler, it, end))
        return false;
    parserInput::releaseBefore(it);
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseHeader(Iterator& it, const Iterator& end)
{
    namespace properties = curvePlotProperties;
    // Lines in a row whose keyword is none of the recognised ones.
    unsigned unknownRun = 0;
    std::string keyword;
    std::string value;
    while (it < end && unknownRun < 1000) {
        mScanner.skipWhiteSpace(it, end);
        if (!mScanner.parseLineUntil(it, end, keyword, ':'))
            return false;
        mScanner.skipWhiteSpace(it, end);
        if (it < end && *it == ':') {
            ++it;
            mScanner.skipWhiteSpace(it, end);
            if (!(it < end))
                return false;
        }
        qvString::trim(keyword);
        const std::string lower = qvString::to_lower_copy(keyword);
        if (lower == "variables")
            return true;
        mPropertyName = keyword;
        bool recognised = false;
        if (lower == "temperature") {
            double temperature = 0.0;
            if (mScanner.parseDoubleNoUnits(it, end, temperature, false)) {
                setTemperature(temperature);
                recognised = true;
            } else if (mScanner.parseString(it, end, value)) {
                mDataSection->mProperties.addProperty(properties::property_temperature, value);
                recognised = true;
            }
        } else if (lower == "flags") {
            if (mScanner.parseString(it, end, value)) {
                mFlagComplexData = qvString::to_lower_copy(value) == "complex";
                setPropertyValue(value);
                recognised = true;
            }
        } else if (lower == "no. variables" || lower == "no. points") {
            long long count = 0;
            if (mScanner.parseInt(it, end, count, false)) {
                if (count >= 0) {
                    if (lower == "no. points") {
                        mNbOfPoints = static_cast<std::uint64_t>(count);
                        mFlagPointCountGiven = count > 0;
                    } else {
                        mNbOfVariables = static_cast<std::uint64_t>(count);
                    }
                }
                setPropertyValueInt(count);
                recognised = true;
            } else if (mScanner.parseString(it, end, value)) {
                setPropertyValue(value);
                recognised = true;
            }
        } else {
            setPropertyValue(mScanner.getLine(it, end));
        }
        unknownRun = recognised ? 0 : unknownRun + 1;
        mScanner.skipCurrentLine(it, end);
        mScanner.skipNewLine(it, end);
        if (!(it < end))
            return false;
    }
    return false;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseVariables(Iterator& it, const Iterator& end)
{
    mScanner.skipNewLineAndWhiteSpace(it, end);
    std::string name;
    std::string type;
    for (;;) {
        if (!(it < end))
            return false;
        long long index = 0;
        if (!mScanner.parseInt(it, end, index, false))
            return true;
        mScanner.skipWhiteSpace(it, end);
        if (!mScanner.parseString(it, end, name))
            return false;
        mScanner.skipWhiteSpace(it, end);
        if (!mScanner.parseString(it, end, type))
            return false;
        mScanner.skipCurrentLine(it, end);
        mScanner.skipNewLineAndWhiteSpace(it, end);
        if (type == "plot=0" || type == "grid=0")
            type = "-";
        pushBackVariable(name, type);
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseData(Handler& handler, Iterator& it, const Iterator& end)
{
    std::string word;
    for (;;) {
        mScanner.skipNewLineAndWhiteSpace(it, end);
        if (!mScanner.parseString(it, end, word))
            return false;
        qvString::to_lower(word);
        if (word == "values:") {
            mValueBytesLeft = end.position() - it.position();
            initForValues();
            return parseValues(handler, it, end);
        }
        if (word == "binary:") {
            // The line end after the keyword: one byte, or CR and LF.
            if (it < end && *it == '\r') {
                ++it;
                if (it < end && *it == '\n')
                    ++it;
            } else if (it < end) {
                ++it;
            }
            if (mNbOfPoints == 0)
                esimateNbOfPoints(handler, it.position(), end.position());
            return initForBinary();
        }
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseNumber(Iterator& it, const Iterator& end, double& value) const
{
    // A number that starts with a digit always reads: no copy of the position to go back to
    // (the copy right after the position moved stalls the loop).
    if (it < end && parserBase::isDigit(*it))
        return mScanner.parseDoubleNoUnitsFast(it, end, value);
    const Iterator start = it;
    if (mScanner.parseDoubleNoUnitsFast(it, end, value))
        return true;
    // "nan" and "inf" are values too (a simulator prints them), but only as whole words.
    Iterator p = start;
    if (p < end && *p == '+')
        ++p;
    if (p < end && (*p == '-' || *p == 'n' || *p == 'N' || *p == 'i' || *p == 'I') &&
        mScanner.parseDoubleInfNan(p, end, value) &&
        (!(p < end) || parserBase::isWhite(*p) || *p == ',')) {
        it = p;
        return true;
    }
    it = start;
    return false;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::checkLastWord(Iterator it, const Iterator& end) const
{
    while (it < end && !parserBase::isWhite(*it))
        ++it;
    return checkOnlyWhiteSpaceLeft(it, end);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::checkOnlyWhiteSpaceLeft(Iterator it, const Iterator& end) const
{
    while (it < end && parserBase::isWhite(*it))
        ++it;
    return !(it < end);
}

namespace parserInput
{

// The text values are read on several threads from this many bytes on, each thread taking
// at least as many.
constexpr std::uint64_t parallel_values_bytes = std::uint64_t{4} << 20;
// A thread gives the pages of the values it has read back in steps of this many bytes.
constexpr std::ptrdiff_t released_values_bytes = std::ptrdiff_t{4} << 20;

}  // namespace parserInput

template <class Handler, class Iterator>
std::uint64_t cParser<Handler, Iterator>::readPointsInParallel(Handler& handler, Iterator& it,
                                                               const Iterator& end)
{
    if constexpr (!std::is_same_v<Iterator, cParserBaseMappedIterator>) {
        return 0;
    } else {
        const std::uint64_t points = mNbOfPoints;
        const std::size_t variables = mFillOrder.size() - 1;
        const char* const first = it.data();
        const char* const last = end.data();
        const auto bytes = static_cast<std::uint64_t>(last - first);
        if (mFlagComplexData || !mFlagPointCountGiven || points == 0 || variables == 0 ||
            mFillIndex != 0 || mPointsSeen != 0 || bytes < parserInput::parallel_values_bytes)
            return 0;
        std::vector<double*> targets(variables);
        for (std::size_t v = 0; v < variables; ++v) {
            cCurvePlotVariable& target = *mFillOrder[v + 1];
            if (mFillComplex[v + 1] != 0 || target.elementSize != sizeof(double) ||
                target.usedBytes != 0 || target.getAllocatedBytes() / sizeof(double) < points)
                return 0;
            targets[v] = reinterpret_cast<double*>(target.getBuffer());
        }
        // A variable that takes two values of a point (a name twice) is filled in turn.
        std::vector<double*> distinct(targets);
        std::sort(distinct.begin(), distinct.end());
        if (std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end())
            return 0;
        // The values begin after the data keyword's line: the first point there.
        const char* start = first;
        while (start < last && parserBase::isWhite(*start))
            ++start;
        if (start == last || !parserBase::isDigit(*start) || start == first || start[-1] != '\n')
            return 0;

        // The parts begin at index lines; each counts the index lines in its bytes.
        const auto parts = static_cast<unsigned>(std::clamp<std::uint64_t>(
            bytes / parserInput::parallel_values_bytes, 1, availableProcessors()));
        struct cPart
        {
            const char* begin = nullptr;  // its first point
            const char* end = nullptr;    // where the next part's bytes begin
            std::uint64_t lines = 0;      // index lines in [begin, end)
            std::uint64_t firstPoint = 0;
            std::uint64_t points = 0;
            const char* stop = nullptr;  // after its last value
            bool ok = false;
        };
        std::vector<cPart> part(parts);
        for (unsigned k = 0; k < parts; ++k)
            part[k].end = k + 1 == parts ? last : start + (last - start) / parts * (k + 1);
        runInParallel(parts, [&](unsigned k) {
            const char* p = k == 0 ? start : part[k - 1].end;
            const char* const to = part[k].end;
            std::uint64_t lines = 0;
            const char* firstLine = nullptr;
            if (k == 0) {
                firstLine = start;
                lines = 1;
                ++p;
            }
            while (p < to) {
                const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(to - p));
                if (feed == nullptr)
                    break;
                p = static_cast<const char*>(feed) + 1;
                if (p < last && parserBase::isDigit(*p)) {
                    if (firstLine == nullptr)
                        firstLine = p;
                    ++lines;
                }
            }
            // A point whose line feed lies in this part's bytes is this part's.
            part[k].begin = firstLine;
            part[k].lines = lines;
        });
        std::uint64_t counted = 0;
        for (cPart& q : part) {
            q.firstPoint = counted;
            q.points = std::min(q.lines, points - std::min(points, counted));
            counted += q.lines;
        }
        if (counted < points)
            return 0;  // a file cut short: the loop reads it point by point

        // Each part reads its points as the loop does: white space, a number; the index
        // must be the point's number, a value must not be followed by a complex part.
        runInParallel(parts, [&](unsigned k) {
            cPart& q = part[k];
            if (q.points == 0) {
                q.ok = true;
                return;
            }
            Iterator p(it.start(), q.begin);
            double value = 0.0;
            auto number = [&]() {
                while (parserBase::isWhite(*p))
                    ++p;
                if (!(p < end) || !parseNumber(p, end, value))
                    return false;
                Iterator after = p;
                while (after < end && parserBase::isBlank(*after))
                    ++after;
                return !(after < end) || *after != ',';
            };
            const cQvMemoryFile& memory = handler.memoryFile();
            const char* released = q.begin;
            for (std::uint64_t j = q.firstPoint; j < q.firstPoint + q.points; ++j) {
                if (!number() || value != static_cast<double>(j))
                    return;
                for (std::size_t v = 0; v < variables; ++v) {
                    if (!number())
                        return;
                    targets[v][j] = value;
                }
                if (p.data() - released >= parserInput::released_values_bytes) {
                    memory.releasePages(static_cast<std::uint64_t>(released - memory.data),
                                        static_cast<std::uint64_t>(p.data() - memory.data));
                    released = p.data();
                }
            }
            q.stop = p.data();
            q.ok = true;
        });
        // The parts must meet: after a part's last value only white space up to the next
        // part's first point.
        const char* stop = nullptr;
        for (unsigned k = 0; k < parts; ++k) {
            const cPart& q = part[k];
            if (!q.ok)
                return 0;
            if (q.points == 0)
                continue;
            if (stop != nullptr) {
                while (parserBase::isWhite(*stop))
                    ++stop;
                if (stop != q.begin)
                    return 0;
            }
            stop = q.stop;
        }
        for (std::size_t v = 0; v < variables; ++v)
            mFillOrder[v + 1]->setSize(points);
        mPointsSeen = points;
        it = Iterator(it.start(), stop);
        return points;
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseValues(Handler& handler, Iterator& it, const Iterator& end)
{
    double previousIndex = -1e300;
    bool skipping = false;
    bool inputEnded = false;
    double value = 0.0;
    double imaginary = 0.0;
    if (const std::uint64_t read = readPointsInParallel(handler, it, end); read != 0)
        previousIndex = static_cast<double>(read - 1);
    for (;;) {
        // The bytes after the end of either input stop the skipping (zero, or LF and zero).
        while (parserBase::isWhite(*it))
            ++it;
        if (!(it < end)) {
            inputEnded = true;
            break;
        }
        if (!parseNumber(it, end, value)) {
            inputEnded = checkLastWord(it, end);
            break;
        }
        while (it < end && parserBase::isBlank(*it))
            ++it;
        if (it < end && *it == ',') {
            ++it;
            while (it < end && parserBase::isBlank(*it))
                ++it;
            if (!parseNumber(it, end, imaginary)) {
                inputEnded = checkLastWord(it, end);
                break;
            }
            if (!skipping)
                pushBackComplexValue(value, imaginary);
            continue;
        }
        if (mFillIndex == 0) {
            // A point index. One that goes back as the last word of the input is an index cut
            // short, not a second run of indexes.
            if (previousIndex > value && !checkOnlyWhiteSpaceLeft(it, end)) {
                debugMsg("Nutmeg Parser : skipping inconsistent entries.");
                skipping = true;
            }
            previousIndex = value;
            parserInput::releaseBefore(it);
            if (!skipping) {
                ++mPointsSeen;
                advanceFillIndex();
            }
            continue;
        }
        if (!skipping)
            pushBackValue(value);
    }
    return finishValues(inputEnded, skipping);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::readBinaryBlock(Handler& handler, Iterator& it,
                                                 const Iterator& end, bool& stop)
{
    const std::uint64_t start = it.position();
    const std::uint64_t inputEnd = end.position();
    if (mNbOfBinaryValues == 0) {
        // Nothing to locate (no points, or none could be counted): the file ends here.
        stop = true;
        return true;
    }
    cFileDbSupport* fileSupport = mDataSection->mDbSupport;
    if (fileSupport == nullptr)
        return false;
    if (!checkEndiannessIsOk(fileSupport->mDbType)) {
        const std::uint64_t doubleEnd =
            std::min(saturatingSum(start, saturatingProduct(mNbOfBinaryValues, 8)), inputEnd);
        static_cast<void>(estimateEndianness(*fileSupport, handler, start, doubleEnd));
    }
    const parserInput::cHandlerBytes<Handler> bytes(handler);
    if (!checkBinaryBlockEnd(bytes, start))
        return false;
    createDbData(start);
    // The block's length follows the precision found.
    const std::uint64_t blockEnd =
        saturatingSum(start, saturatingProduct(mNbOfPoints, computeStride(mFlagDoublePrecision)));
    // Without a declared count the block runs to the end of the input: a record the writer
    // has not finished is part of it, no plot of its own.
    it = parserInput::iteratorAt(handler, mFlagPointCountGiven ? blockEnd : inputEnd);
    parserInput::releaseBefore(it);
    if (checkDefinesSweepMatix())
        defineSweepMatrix();
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::esimateNbOfPoints(Handler& handler, std::uint64_t from,
                                                   std::uint64_t to)
{
    const parserInput::cHandlerBytes<Handler> bytes(handler);
    cBase::esimateNbOfPoints(bytes, from, to);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::estimateEndianness(cFileDbSupport& fileSupport, Handler& handler,
                                                    std::uint64_t from, std::uint64_t to)
{
    const parserInput::cHandlerBytes<Handler> bytes(handler);
    return cBase::estimateEndianness(fileSupport, bytes, from, to);
}

template <class Handler, class Iterator>
unsigned cParser<Handler, Iterator>::analyseBinaryData(Handler& handler, std::uint64_t from,
                                                       std::uint64_t to, bool reversed,
                                                       bool doublePrecision)
{
    const parserInput::cHandlerBytes<Handler> bytes(handler);
    return cBase::analyseBinaryData(bytes, from, to, reversed, doublePrecision);
}

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
