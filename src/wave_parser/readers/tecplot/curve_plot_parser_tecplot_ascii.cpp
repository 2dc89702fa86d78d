// The TecPlot ASCII reader: its parser over the mapped and the buffered file, and the reader
// object the front end's glue runs.
#include "wave_parser/readers/tecplot/curve_plot_parser_tecplot_ascii.h"

#include <algorithm>
#include <exception>
#include <type_traits>

#include "base/text/qv_string.h"
#include "parsers/base/parser_base_byte_run.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/real_number_text.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

namespace curvePlotParserTecPlotAscii
{

namespace
{

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

// Mapped input gives its pages back in steps of this many bytes.
constexpr std::uint64_t release_step = 4U << 20;
// Numbers the bulk route reads before the input is released and interrupts are polled.
constexpr unsigned plain_numbers_per_call = 1U << 16;

}  // namespace

template <class Handler, class Iterator>
cParser<Handler, Iterator>::cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options)
    : cCurvePlotParserTabulatedData(file, options), mTable(options)
{}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::parseSkip(Iterator& it, const Iterator& end) const
{
    while (it < end) {
        const char c = *it;
        if (isSeparator(c)) {
            ++it;
        } else if (c == '#') {
            while (it < end && *it != '\n' && *it != '\r')
                ++it;
        } else {
            return;
        }
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseNumber(Iterator& it, const Iterator& end, double& value) const
{
    bool commaUsed = false;
    return this->parseDoubleNoUnits(it, end, value, false, true, commaUsed);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::checkNumberFollows(const Iterator& it, const Iterator& end) const
{
    Iterator probe = it;
    double value = 0.0;
    return parseNumber(probe, end, value);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseKeyword(Iterator& it, const Iterator& end,
                                              std::string& keyword) const
{
    if (!this->parseAnyStringUntilEquals(it, end, keyword))
        return false;
    qvString::to_lower(keyword);
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseValueToken(Iterator& it, const Iterator& end,
                                                 std::string& value) const
{
    if (it < end && *it == '"') {
        // "name", : the comma right after the closing quote separates, it is not part of
        // the token.
        Iterator p = it;
        ++p;
        std::string text;
        while (p < end && *p != '"' && *p != '\n' && *p != '\r') {
            text.push_back(*p);
            ++p;
        }
        if (p < end && *p == '"') {
            Iterator after = p;
            ++after;
            if (after < end && *after == ',') {
                value = text;
                it = after;
                return true;
            }
        }
    }
    return this->parseStringWithQuotes(it, end, value);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseEqualsString(Iterator& it, const Iterator& end,
                                                   std::string& value) const
{
    parseSkip(it, end);
    if (!(it < end) || *it != '=')
        return false;
    ++it;
    parseSkip(it, end);
    return parseValueToken(it, end, value);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseHeader(Iterator& it, const Iterator& end)
{
    mVariableNames.clear();
    mTitle.clear();
    mFileType = file_type_none;
    parseSkip(it, end);
    std::string keyword;
    std::string value;
    for (;;) {
        const Iterator start = it;
        if (!(it < end) || !parseKeyword(it, end, keyword))
            return false;
        if (keyword == "zone") {
            it = start;
            return true;
        }
        if (keyword == "title") {
            if (!parseEqualsString(it, end, mTitle))
                return false;
        } else if (keyword == "filetype") {
            if (!parseEqualsString(it, end, value))
                return false;
            qvString::to_lower(value);
            if (value == "full")
                mFileType = file_type_full;
            else if (value == "grid")
                mFileType = file_type_grid;
            else if (value == "solution")
                mFileType = file_type_solution;
            else
                return false;
        } else if (keyword == "datasetauxdata") {
            parseSkip(it, end);
            if (!parseKeyword(it, end, value) || !parseEqualsString(it, end, value))
                return false;
        } else if (keyword == "variables") {
            parseSkip(it, end);
            if (!(it < end) || *it != '=')
                return false;
            ++it;
            parseSkip(it, end);
            while (it < end && *it == '"') {
                if (!parseValueToken(it, end, value))
                    return false;
                mVariableNames.push_back(value);
                parseSkip(it, end);
            }
        } else if (keyword == "text") {
            // A text record in the header is passed over.
            static_cast<void>(parseTextRecordImpl(it, end));
        } else {
            return false;
        }
        parseSkip(it, end);
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseZone(Iterator& it, const Iterator& end)
{
    mFlagPointPacking = false;
    mZoneTitle.clear();
    parseSkip(it, end);
    if (!this->checkMatches(it, end, "zone"))
        return false;
    parseSkip(it, end);
    std::string keyword;
    std::string value;
    for (;;) {
        if (!(it < end) || checkNumberFollows(it, end))
            return true;
        if (!parseKeyword(it, end, keyword))
            return false;
        if (keyword == "t") {
            if (!parseEqualsString(it, end, mZoneTitle))
                return false;
            if (qvString::to_lower_copy(mZoneTitle).find("xyce") != std::string::npos) {
                flagPrnFile = true;
                mTable.flagXyce = true;
            }
        } else if (keyword == "f" || keyword == "datapacking") {
            if (!parseEqualsString(it, end, value))
                return false;
            qvString::to_lower(value);
            if (value == "point")
                mFlagPointPacking = true;
            else if (value == "block")
                mFlagPointPacking = false;
            else
                return false;
        } else if (keyword == "text") {
            static_cast<void>(parseTextRecordImpl(it, end));
            return true;
        } else {
            return false;
        }
        parseSkip(it, end);
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseTextRecordImpl(Iterator& it, const Iterator& end)
{
    std::string keyword;
    std::string value;
    for (;;) {
        parseSkip(it, end);
        if (!(it < end) || checkNumberFollows(it, end))
            return false;
        const Iterator start = it;
        if (!parseKeyword(it, end, keyword) ||
            (keyword != "t" && keyword != "x" && keyword != "y")) {
            it = start;
            return false;
        }
        if (!parseEqualsString(it, end, value))
            return false;
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseTextRecord(Iterator& it, const Iterator& end)
{
    const Iterator start = it;
    parseSkip(it, end);
    if (!this->checkMatches(it, end, "text")) {
        it = start;
        return false;
    }
    return parseTextRecordImpl(it, end);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::defineColumns()
{
    mTable.clear();
    mTable.resizeCols(static_cast<unsigned>(mVariableNames.size()));
    std::string header;
    for (const std::string& name : mVariableNames) {
        mTable.addStringValue(name);
        header += "\"" + name + "\" ";
    }
    mTable.markCurrentRowAsCommentLine(header);
    mTable.newDataLine();
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::releaseInputBefore(Iterator& it)
{
    if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>) {
        it.advanceBuffer();
    } else {
        const std::uint64_t position = it.position();
        if (mHandler != nullptr && position >= mReleasedUpTo + release_step) {
            mHandler->memoryFile().releasePagesBefore(position);
            mReleasedUpTo = position;
        }
    }
}

template <class Handler, class Iterator>
unsigned cParser<Handler, Iterator>::readPlainNumbers(Iterator& it, const Iterator& end,
                                                      unsigned columns)
{
    const parserBase::cByteRun run = parserBase::byteRun(it, end);
    const char* const first = run.first;
    if (first == nullptr)
        return 0;
    // Within a window of file input a number must leave three loaded bytes after it, as
    // the exact conversion wants them; at the end of the input it may end the input.
    const char* stop = first + run.length;
    if (!run.reachesEnd)
        stop = run.length > 3 ? stop - 3 : first;
    unsigned taken = 0;
    const char* p = first;
    const char* declined = first;
    while (taken < plain_numbers_per_call) {
        while (p < stop && isSeparator(*p))
            ++p;
        declined = p;
        if (!(p < stop))
            break;
        const char* q = p;
        const bool negative = *q == '-';
        if (negative || *q == '+')
            ++q;
        // Numbers that do not begin with a digit, that end in their mark or that a comma and a
        // digit follow (a possible decimal comma) take the general route.
        if (!(q < stop) || !parserBase::isDigit(*q))
            break;
        parserBase::cDecimalParts parts;
        q = parserBase::scanDecimal(q, stop, false, parts);
        const bool ends = q < stop ? isSeparator(*q) || *q == '#' : run.reachesEnd;
        double value = 0.0;
        if (!ends || q[-1] == '.' || (q + 1 < stop && *q == ',' && parserBase::isDigit(q[1])) ||
            !parserBase::convertDecimalFast(parts, negative, value))
            break;
        addValue(value, columns);
        ++taken;
        p = q;
        declined = p;
    }
    it = parserBase::advancedBy(it, static_cast<std::size_t>(declined - first));
    return taken;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseData(Iterator& it, const Iterator& end)
{
    const unsigned columns = mTable.getNbOfCols();
    bool read = false;
    std::uint64_t nextPoll = (mNumbersRead / interrupt_poll_interval + 1) * interrupt_poll_interval;
    while (it < end) {
        unsigned taken = readPlainNumbers(it, end, columns);
        if (taken == 0) {
            parseSkip(it, end);
            double value = 0.0;
            if (!parseNumber(it, end, value))
                break;
            addValue(value, columns);
            taken = 1;
        }
        read = true;
        releaseInputBefore(it);
        mNumbersRead += taken;
        if (mNumbersRead >= nextPoll) {
            nextPoll += interrupt_poll_interval;
            if (mOptions.checkActionIsInterrupted()) {
                mFlagInterrupted = true;
                break;
            }
        }
    }
    // A short last row is closed (padded) like any table row.
    if (mTable.getCurrentColumn() != 0)
        mTable.newDataLine();
    return read;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::removeSectionsAfter(std::size_t count)
{
    std::vector<cCurvePlotDataSection*>& list = mOptions.mListOfDataSections;
    while (mDataFile.mDataSections.size() > count) {
        cCurvePlotDataSection* last = &mDataFile.mDataSections.back();
        list.erase(std::remove(list.begin(), list.end(), last), list.end());
        mDataFile.removeLastDataSection();
    }
    mDataSection = nullptr;
}

template <class Handler, class Iterator>
returnCode
cParser<Handler, Iterator>::parseFile(bool reload, const std::string& path, Handler& handler,
                                      const std::vector<cCurvePlotDataSection*>& sections)
{
    returnCode status = returnCode::parser_error;
    mHandler = &handler;
    mReleasedUpTo = 0;
    mNumbersRead = 0;
    flagReload = reload;
    mFlagReload = reload;
    mDataSectionsToReload = sections;
    filePath = path;
    mFileName = path;
    fileKind = fileDbSupport::db_tecplot;
    flagPrnFile = false;
    mDbSupport = nullptr;
    clearReloadFillOrder();
    mFlagPointPacking = false;
    mZoneTitle.clear();
    Iterator it = handler.begin();
    const Iterator end = handler.end();
    bool dropped = false;
    bool xyceEnd = false;
    std::size_t sectionsBefore = mDataFile.mDataSections.size();
    try {
        if (!parseHeader(it, end))
            return status;
        status = returnCode::file_format_recognized;
        while (parseZone(it, end)) {
            if (mFlagPointPacking && mVariableNames.size() >= 2) {
                defineColumns();
                sectionsBefore = mDataFile.mDataSections.size();
                if (parseData(it, end)) {
                    if (mFlagInterrupted)
                        break;
                    if (copyTempCsvData(mTable)) {
                        status = returnCode::ok;
                    } else {
                        dropped = true;
                        if (!reload)
                            removeSectionsAfter(sectionsBefore);
                    }
                }
                mTable.clear();
            }
            parseSkip(it, end);
            if (this->checkMatches(it, end, "end of xyce(tm)")) {
                this->skipCurrentLine(it, end);
                xyceEnd = true;
                break;
            }
            static_cast<void>(parseTextRecord(it, end));
        }
    } catch (const std::exception&) {
        // The zone being copied is incomplete: it goes, the zones before it stay.
        dropped = true;
        if (!reload)
            removeSectionsAfter(sectionsBefore);
    }
    mFillOrder.clear();
    if (mFlagInterrupted)
        return returnCode::failed;
    if (status == returnCode::ok) {
        parseSkip(it, end);
        // Zones after the last one read are not in the container: say so.
        if (dropped || (!xyceEnd && it < end))
            status = returnCode::partly_parsed;
    }
    return status;
}

template class cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator>;
template class cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>;

}  // namespace curvePlotParserTecPlotAscii

cCurvePlotParserTecPlotAscii::cCurvePlotParserTecPlotAscii(cCurvePlotDataFile& file,
                                                           cCurvePlotParserOptions& options)
    : mDataFile(file), mOptions(options)
{}

returnCode cCurvePlotParserTecPlotAscii::parseFile(const std::string& path)
{
    return parseFileImpl(false, path, {});
}

returnCode
cCurvePlotParserTecPlotAscii::reloadFile(const std::string& path,
                                         const std::vector<cCurvePlotDataSection*>& sections)
{
    return parseFileImpl(true, path, sections);
}

returnCode
cCurvePlotParserTecPlotAscii::parseFileImpl(bool reload, const std::string& path,
                                            const std::vector<cCurvePlotDataSection*>& sections)
{
    mFlagInterrupted = false;
    returnCode status = returnCode::failed;
    cParserBaseMappedIteratorHandler mapped;
    if (mapped.openFile(path) == returnCode::ok) {
        curvePlotParserTecPlotAscii::cParser<cParserBaseMappedIteratorHandler,
                                             cParserBaseMappedIterator>
            parser(mDataFile, mOptions);
        status = parser.parseFile(reload, path, mapped, sections);
        mFlagInterrupted = parser.mFlagInterrupted;
        return status;
    }
    cParserBaseFileIteratorHandler buffered;
    if (buffered.openBinaryFile(path, 0) != returnCode::ok)
        return returnCode::failed;
    curvePlotParserTecPlotAscii::cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>
        parser(mDataFile, mOptions);
    status = parser.parseFile(reload, path, buffered, sections);
    mFlagInterrupted = parser.mFlagInterrupted;
    return status;
}

}  // namespace qv3
