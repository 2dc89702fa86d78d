// The WSF text reader: its parser over the mapped and the buffered file iterator, and the
// reader object the front end's glue runs (buffered).
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_ascii.h"

#include <exception>
#include <limits>
#include <type_traits>

#include "base/text/qv_string.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

namespace curvePlotParserWsfAscii
{

namespace codes = curvePlotProperties;

template <class Iterator>
cParser<Iterator>::cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options)
    : cCurvePlotParserWsfCommon(file, options)
{
    cAsciiParserBase<Iterator>::setLoggerCallBack(options.getLoggerCallBack());
}

template <class Iterator>
void cParser<Iterator>::finishRecord(Iterator& it)
{
    if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>)
        it.advanceBuffer();
}

template <class Iterator>
returnCode cParser<Iterator>::parseFileImpl(Iterator& it, const Iterator& end, bool reload,
                                            const std::string& path,
                                            const std::vector<cCurvePlotDataSection*>& sections)
{
    returnCode result = returnCode::failed;
    try {
        mFileName = path;
        mFlagReload = reload;
        mDataSectionsToReload = sections;
        mFlagInterrupted = false;
        mDbSupport = nullptr;
        mDataSection = nullptr;
        clear();
        if (!parseHeader(it, end))
            return result;
        result = returnCode::file_format_recognized;
        finishRecord(it);
        if (!parseType(it, end))
            return result;
        finishRecord(it);
        if (!parseSweep(it, end))
            return result;
        finishRecord(it);
        if (!parseVariable(it, end))
            return result;
        finishRecord(it);
        if (!initializeVariables())
            return result;
        finishRecord(it);
        if (!parseValue(it, end))
            return result;
        if (mOptions.mFlagConvertSparseCurves) {
            // A curve that cannot be converted stays sparse; the others are converted.
            static_cast<void>(
                mDataSection->convertSparseVariablesToParameterizedVariables(mDataFile));
        }
        mDataSection->balanceParameterizedCurves();
        if (!parseTrailer(it, end))
            return result;
        finishRecord(it);
        if (!parseEnd(it, end))
            return result;
        finishRecord(it);
        return returnCode::ok;
    } catch (const std::exception&) {
        noclMsg("Wsf Ascii Parser : exception caught.");
        noclMsg("Wsf Ascii failed.");
        return result;
    }
}

template <class Iterator>
bool cParser<Iterator>::initializeVariables()
{
    dbSupport()->initDbSupport(fileDbSupport::db_wsf_ascii_26);
    return cCurvePlotParserWsfCommon::initializeVariables(true, 0);
}

template <class Iterator>
bool cParser<Iterator>::parseKeyword(Iterator& it, const Iterator& end, const char* keyword)
{
    this->skipCommentAndNewLine(it, end);
    std::string word;
    return this->parseAnyStringToLower(it, end, word) && word == keyword;
}

template <class Iterator>
bool cParser<Iterator>::parseHeader(Iterator& it, const Iterator& end)
{
    if (!parseKeyword(it, end, "header"))
        return false;
    std::string name;
    std::string text;
    this->skipCommentAndNewLine(it, end);
    if (!this->parseQuotedString(it, end, name) || qvString::to_lower_copy(name) != "wsfversion")
        return false;
    this->skipCommentAndNewLine(it, end);
    if (!this->parseQuotedString(it, end, text))
        return false;
    if (mFlagReload)
        static_cast<void>(findExistingDataSectionOrCreateNewOne(std::string(), mFileName));
    else
        createNewDataSection(std::string(), mFileName);
    if (mDataSection == nullptr)
        return false;
    addSectionProperty(name, text);
    finishRecord(it);
    for (;;) {
        this->skipCommentAndNewLine(it, end);
        if (!this->parseQuotedString(it, end, name))
            return true;
        this->skipCommentAndNewLine(it, end);
        if (this->parseQuotedString(it, end, text)) {
            addSectionProperty(name, text);
        } else {
            double value = 0.0;
            if (!this->parseDoubleNoUnits(it, end, value, false))
                return false;
            addSectionProperty(name, value);
        }
        finishRecord(it);
    }
}

template <class Iterator>
bool cParser<Iterator>::parseDataSize(Iterator& it, const Iterator& end, unsigned count,
                                      std::vector<std::int32_t>& sizes)
{
    sizes.clear();
    const Iterator start = it;
    for (unsigned i = 0; i < count; ++i) {
        long long value = 0;
        const bool read = this->parseInt(it, end, value, false) &&
                          value >= std::numeric_limits<std::int32_t>::min() &&
                          value <= std::numeric_limits<std::int32_t>::max();
        // The number must end where white space, a comment or the input does.
        Iterator next = it;
        const bool separated =
            !(it < end) || parserBase::isWhite(*it) || this->skipComment(next, end);
        if (!read || !separated) {
            it = start;
            sizes.clear();
            return false;
        }
        sizes.push_back(static_cast<std::int32_t>(value));
        this->skipCommentAndNewLine(it, end);
    }
    return true;
}

template <class Iterator>
bool cParser<Iterator>::parseTypeDescription(Iterator& it, const Iterator& end,
                                             const std::string& name)
{
    // Kind words are read as runs of letters, so "ARRAY(2)" reads like "ARRAY (2)".
    std::string word;
    if (!this->parseAlphaStringToLower(it, end, word))
        return false;
    std::vector<std::int32_t> dimensions;
    if (word == "array") {
        this->skipCommentAndNewLine(it, end);
        if (!this->parseArraySize(it, end, dimensions))
            return false;
        this->skipCommentAndNewLine(it, end);
        if (!this->parseAlphaStringToLower(it, end, word))
            return false;
    }
    std::vector<std::int32_t> sizes;
    if (word == "char") {
        if (dimensions.size() > 1)
            return false;
        pushBackType(name, dimensions.empty() ? codes::data_string : codes::data_string_vector,
                     dimensions, sizes);
        return true;
    }
    if (word == "float") {
        const bool complex = dimensions.size() == 1 && dimensions.front() == 2;
        if (!dimensions.empty() && !complex)
            return false;
        this->skipCommentAndNewLine(it, end);
        if (!parseDataSize(it, end, 3, sizes))
            return false;
        pushBackType(name, complex ? codes::data_double_complex : codes::data_double, {}, sizes);
        return true;
    }
    // Integer and logic values have no array layout.
    if (!dimensions.empty())
        return false;
    if (word == "logic") {
        pushBackType("logic_state", codes::data_uint_8, dimensions, sizes);
        return true;
    }
    codes::data_type code = codes::data_unclear;
    if (word == "unsigned" || word == "compressed")
        code = codes::data_uint_64;
    else if (word == "int")
        code = codes::data_int_64;
    else
        return false;
    this->skipCommentAndNewLine(it, end);
    if (!parseDataSize(it, end, 1, sizes))
        return false;
    pushBackType(name, code, dimensions, sizes);
    return true;
}

template <class Iterator>
bool cParser<Iterator>::parseType(Iterator& it, const Iterator& end)
{
    if (!parseKeyword(it, end, "type"))
        return false;
    std::string name;
    for (unsigned n = 0;; ++n) {
        this->skipCommentAndNewLine(it, end);
        if (!this->parseQuotedString(it, end, name))
            return n != 0;
        finishRecord(it);
        this->skipCommentAndNewLine(it, end);
        if (!parseTypeDescription(it, end, name))
            return false;
    }
}

template <class Iterator>
bool cParser<Iterator>::parseSweep(Iterator& it, const Iterator& end)
{
    if (!parseKeyword(it, end, "sweep"))
        return false;
    bool appended = false;
    std::string name;
    std::string direction;
    for (;;) {
        this->skipCommentAndNewLine(it, end);
        if (!this->parseQuotedString(it, end, name))
            return appended;
        finishRecord(it);
        long long type = 0;
        double first = 0.0;
        double second = 0.0;
        this->skipCommentAndNewLine(it, end);
        if (!this->parseUInt(it, end, type))
            return false;
        this->skipCommentAndNewLine(it, end);
        if (!this->parseAnyStringToLower(it, end, direction))
            return false;
        this->skipCommentAndNewLine(it, end);
        if (!this->parseDoubleNoUnits(it, end, first, false))
            return false;
        this->skipCommentAndNewLine(it, end);
        if (!this->parseDoubleNoUnits(it, end, second, false))
            return false;
        value_monotony_type monotony = derivedCurveFunction::monotony_none;
        if (direction == "inc")
            monotony = derivedCurveFunction::monotony_increasing;
        else if (direction == "dec")
            monotony = derivedCurveFunction::monotony_decreasing;
        // A sweep over a type number that names no type is passed over.
        if (type >= 1 && type <= std::numeric_limits<std::int32_t>::max() &&
            pushBackSweep(name, static_cast<std::int32_t>(type - 1), monotony, first, second))
            appended = true;
    }
}

template <class Iterator>
bool cParser<Iterator>::parseVariable(Iterator& it, const Iterator& end)
{
    if (!parseKeyword(it, end, "variable"))
        return false;
    std::string name;
    std::string word;
    for (unsigned n = 0;; ++n) {
        this->skipCommentAndNewLine(it, end);
        if (!this->parseQuotedString(it, end, name))
            return n != 0;
        finishRecord(it);
        this->skipCommentAndNewLine(it, end);
        long long number = 0;
        bool appended = false;
        if (this->parseUInt(it, end, number)) {
            appended = number <= std::numeric_limits<std::int32_t>::max() &&
                       pushBackVariable(name, static_cast<std::int32_t>(number - 1), 0);
        } else if (this->parseAlphaStringToLower(it, end, word)) {
            if (word == "none") {
                appended = pushBackVariable(name, -1, 0);
            } else if (word == "group") {
                this->skipCommentAndNewLine(it, end);
                appended = this->parseUInt(it, end, number) &&
                           number <= std::numeric_limits<std::uint32_t>::max() &&
                           pushBackVariable(name, -1, static_cast<std::uint32_t>(number));
            }
        }
        if (!appended)
            return false;
    }
}

template <class Iterator>
bool cParser<Iterator>::parseValue(Iterator& it, const Iterator& end)
{
    if (!parseKeyword(it, end, "value"))
        return false;
    std::uint64_t point = no_point;
    bool loneSweep = false;
    std::uint64_t values = 0;
    const std::uint64_t entries = mEntryFirstPosition.size();
    for (;;) {
        this->skipCommentAndNewLine(it, end);
        long long number = 0;
        if (!this->parseUInt(it, end, number)) {
            endValueList(point, loneSweep);
            return true;
        }
        if (recordInterrupted(values))
            return false;
        this->skipCommentAndNewLine(it, end);
        finishRecord(it);
        if (number <= 0 || static_cast<unsigned long long>(number) > entries)
            return false;
        const auto entry = static_cast<std::size_t>(number - 1);
        const std::uint64_t count = mEntryCurveCount[entry];
        if (entry == 0)
            startPoint(point, loneSweep);
        if (entry != 0 || count > 1)
            loneSweep = false;
        const std::uint64_t first = mEntryFirstPosition[entry];
        if (first >= mFillOrder.size())
            return false;
        for (std::uint64_t k = first; k < first + count; ++k) {
            if (k >= mFillOrder.size() ||
                !this->parseOneOrSeveralValues(it, end, *mFillOrder[k], point))
                return false;
            this->skipCommentAndNewLine(it, end);
        }
    }
}

template <class Iterator>
bool cParser<Iterator>::parseTrailer(Iterator& it, const Iterator& end)
{
    if (!parseKeyword(it, end, "trailer"))
        return false;
    std::string name;
    std::string text;
    for (;;) {
        this->skipCommentAndNewLine(it, end);
        if (!this->parseQuotedString(it, end, name))
            return true;
        this->skipCommentAndNewLine(it, end);
        if (!this->parseQuotedString(it, end, text))
            return false;
        finishRecord(it);
    }
}

template <class Iterator>
bool cParser<Iterator>::parseEnd(Iterator& it, const Iterator& end)
{
    return parseKeyword(it, end, "end");
}

template class cParser<cParserBaseMappedIterator>;
template class cParser<cParserBaseFileIterator>;

}  // namespace curvePlotParserWsfAscii

cCurvePlotParserWsfAscii::cCurvePlotParserWsfAscii(cCurvePlotDataFile& file,
                                                   cCurvePlotParserOptions& options)
    : curvePlotParserWsfAscii::cParser<cParserBaseFileIterator>(file, options)
{}

returnCode cCurvePlotParserWsfAscii::parseFile(const std::string& path)
{
    return readFile(path, false, {});
}

returnCode cCurvePlotParserWsfAscii::reloadFile(const std::string& path,
                                                const std::vector<cCurvePlotDataSection*>& sections)
{
    return readFile(path, true, sections);
}

returnCode cCurvePlotParserWsfAscii::readFile(const std::string& path, bool reload,
                                              const std::vector<cCurvePlotDataSection*>& sections)
{
    mFileName = path;
    mFlagInterrupted = false;
    cParserBaseFileIteratorHandler input;
    const returnCode opened = input.openTextFile(path, 0);
    if (opened != returnCode::ok)
        return opened;
    cParserBaseFileIterator it = input.begin();
    return parseFileImpl(it, input.end(), reload, path, sections);
}

}  // namespace qv3
