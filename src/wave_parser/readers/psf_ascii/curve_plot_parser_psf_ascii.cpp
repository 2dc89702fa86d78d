// The PSF ASCII reader: its parser over the mapped and the buffered file iterator, and the
// reader object the front end's glue runs.
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"

#include <exception>
#include <limits>
#include <type_traits>

#include "base/text/qv_string.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

namespace curvePlotParserPsfAscii
{

namespace codes = curvePlotProperties;

namespace
{

// The code a type takes as the member of a struct.
codes::data_type memberCode(codes::data_type code)
{
    switch (code) {
    case codes::data_double:
        return codes::data_scalar_double;
    case codes::data_float:
        return codes::data_scalar_float;
    case codes::data_double_complex:
        return codes::data_scalar_double_complex;
    case codes::data_float_complex:
        return codes::data_scalar_float_complex;
    case codes::data_int_64:
        return codes::data_scalar_int_64;
    case codes::data_int_8:
        return codes::data_scalar_int_8;
    case codes::data_string:
        return codes::data_scalar_string;
    default:
        return code;
    }
}

}  // namespace

template <class Iterator>
cParser<Iterator>::cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options)
    : cCurvePlotParserWsfCommon(file, options)
{
    mFlagUseTypeMap = true;
    cAsciiParserBase<Iterator>::setLoggerCallBack(options.getLoggerCallBack());
}

template <class Iterator>
void cParser<Iterator>::finishRecord(Iterator& it)
{
    // Buffered input drops what lies before a finished record.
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
        clear();
        if (parseSectionIdentifier(it, end) != keyword_header ||
            !parseHeader(it, end, "psfversion"))
            return returnCode::failed;
        result = returnCode::file_format_recognized;
        if (parseSectionIdentifier(it, end) != keyword_type || !parseType(it, end))
            return result;
        section_keyword keyword = parseSectionIdentifier(it, end);
        if (keyword == keyword_sweep) {
            if (!parseSweep(it, end))
                return result;
            keyword = parseSectionIdentifier(it, end);
        }
        if (keyword == keyword_trace) {
            if (!parseVariable(it, end))
                return result;
            // With a sweep a struct value is one record per point.
            if (!mSweeps.empty())
                adjustAllStructTypes(codes::data_struct_vector);
            if (!createAllStructTypes())
                return result;
            dbSupport()->initDbSupport(fileDbSupport::db_psf_ascii);
            if (!initializeVariables(true, 0))
                return result;
            keyword = parseSectionIdentifier(it, end);
        } else {
            dbSupport()->initDbSupport(fileDbSupport::db_psf_ascii);
            if (!createTypesAll())
                return result;
        }
        if (keyword != keyword_value)
            return result;
        const bool swept = !mSweeps.empty() || !mVariables.empty();
        if (!(swept ? parseValue(it, end) : parseScalarValueAndType(it, end)))
            return result;
        if (mOptions.mFlagConvertSparseCurves) {
            // A curve that cannot be converted stays sparse; the others are converted.
            static_cast<void>(
                mDataSection->convertSparseVariablesToParameterizedVariables(mDataFile));
        }
        mDataSection->balanceParameterizedCurves();
        if (parseSectionIdentifier(it, end) == keyword_end)
            static_cast<void>(parseSectionIdentifier(it, end));
        return returnCode::ok;
    } catch (const std::exception&) {
        noclMsg("Psf Ascii Parser : exception caught.");
        noclMsg("Psf Ascii failed.");
        return result;
    }
}

template <class Iterator>
section_keyword cParser<Iterator>::parseSectionIdentifier(Iterator& it, const Iterator& end)
{
    this->skipNewLineAndWhiteSpace(it, end);
    std::string word;
    if (!this->parseAnyStringToLower(it, end, word))
        return keyword_none;
    if (word == "header")
        return keyword_header;
    if (word == "type")
        return keyword_type;
    if (word == "sweep")
        return keyword_sweep;
    if (word == "trace")
        return keyword_trace;
    if (word == "value")
        return keyword_value;
    if (word == "end")
        return keyword_end;
    return keyword_none;
}

template <class Iterator>
bool cParser<Iterator>::parseProperties(Iterator& it, const Iterator& end, cTextProperties& texts,
                                        cRealProperties& reals)
{
    texts.clear();
    reals.clear();
    std::string name;
    std::string text;
    for (;;) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedString(it, end, name))
            return true;
        this->skipNewLineAndWhiteSpace(it, end);
        if (it < end && *it == '"') {
            if (!this->parseQuotedStringIncludingNewline(it, end, text))
                return false;
            qvString::trim(text);
            texts.emplace_back(name, text);
            continue;
        }
        double value = 0.0;
        if (!this->parseDoubleNoUnits(it, end, value, false))
            return false;
        reals.emplace_back(name, value);
    }
}

template <class Iterator>
bool cParser<Iterator>::parsePropertiesWithKeyword(Iterator& it, const Iterator& end,
                                                   cTextProperties& texts, cRealProperties& reals,
                                                   cIntegerProperties& integers)
{
    texts.clear();
    reals.clear();
    integers.clear();
    const Iterator start = it;
    this->skipNewLineAndWhiteSpace(it, end);
    std::string word;
    if (!this->parseAnyStringToLower(it, end, word))
        return true;
    if (word == "prop(" && parseProperties(it, end, texts, reals)) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseAnyStringToLower(it, end, word) || word == ")")
            return true;
    }
    it = start;
    texts.clear();
    reals.clear();
    return false;
}

template <class Iterator>
bool cParser<Iterator>::parseHeader(Iterator& it, const Iterator& end,
                                    const std::string& expectedFirstKey)
{
    if (!parseProperties(it, end, mTextProperties, mRealProperties) || mTextProperties.empty() ||
        qvString::to_lower_copy(mTextProperties.front().first) != expectedFirstKey)
        return false;
    if (mFlagReload)
        static_cast<void>(findExistingDataSectionOrCreateNewOne(std::string(), mFileName));
    else
        createNewDataSection(std::string(), mFileName);
    if (mDataSection == nullptr)
        return false;
    addSectionProperties(mTextProperties);
    addSectionProperties(mRealProperties);
    return true;
}

template <class Iterator>
bool cParser<Iterator>::parseType(Iterator& it, const Iterator& end)
{
    bool inStruct = false;
    std::string structName;
    std::uint32_t members = 0;
    std::string name;
    std::string word;
    std::vector<std::int32_t> sizes;
    for (;;) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedString(it, end, name)) {
            if (!inStruct)
                return true;
            // The end of a struct: ")" and the struct's own property block, which the
            // log index written by this program leaves out.
            if (!this->parseAnyStringToLower(it, end, word) || word != ")")
                return false;
            static_cast<void>(parsePropertiesWithKeyword(it, end, mTextProperties, mRealProperties,
                                                         mIntegerProperties));
            pushBackStructType(structName, codes::data_struct_scalar, members, mTextProperties,
                               mRealProperties);
            inStruct = false;
            continue;
        }
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseAnyStringToLower(it, end, word))
            return false;
        sizes.clear();
        if (word == "array") {
            this->skipNewLineAndWhiteSpace(it, end);
            if (!this->parseArraySize(it, end, sizes))
                return false;
            this->skipNewLineAndWhiteSpace(it, end);
            if (!this->parseAnyStringToLower(it, end, word))
                return false;
        }
        codes::data_type code = codes::data_unclear;
        if (word == "float" || word == "complex" || word == "int") {
            std::string precision;
            this->skipNewLineAndWhiteSpace(it, end);
            if (!this->parseAnyStringToLower(it, end, precision))
                return false;
            if (word == "int") {
                if (precision == "long")
                    code = codes::data_int_64;
                else if (precision == "byte")
                    code = codes::data_int_8;
            } else if (precision == "double") {
                code = word == "float" ? codes::data_double : codes::data_double_complex;
            } else if (precision == "single") {
                code = word == "float" ? codes::data_float : codes::data_float_complex;
            }
            if (code == codes::data_unclear)
                return false;
        } else if (word == "string") {
            long long size = 0;
            this->skipNewLineAndWhiteSpace(it, end);
            if (!this->parseStringSize(it, end, size) || sizes.size() > 1)
                return false;
            code = sizes.size() == 1 ? codes::data_string_vector : codes::data_string;
        } else if (word == "struct(" && !inStruct) {
            structName = name;
            members = 0;
            inStruct = true;
            continue;
        } else {
            return false;
        }
        // The property block is optional: types, struct members and log files written
        // without one are read (a broken block is left for the next item to fail on).
        static_cast<void>(parsePropertiesWithKeyword(it, end, mTextProperties, mRealProperties,
                                                     mIntegerProperties));
        if (!inStruct) {
            pushBackType(name, code, mTextProperties, mRealProperties);
            continue;
        }
        pushBackStructMemberType(name, memberCode(code), 0, mTextProperties, mRealProperties);
        ++members;
    }
}

template <class Iterator>
bool cParser<Iterator>::parseSweep(Iterator& it, const Iterator& end)
{
    std::string name;
    std::string typeName;
    for (;;) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedString(it, end, name))
            return true;
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedString(it, end, typeName))
            return false;
        // A sweep without unit may come without property block.
        static_cast<void>(parsePropertiesWithKeyword(it, end, mTextProperties, mRealProperties,
                                                     mIntegerProperties));
        if (!pushBackSweep(name, typeName, getUnitName(mTextProperties)))
            return false;
    }
}

template <class Iterator>
bool cParser<Iterator>::parseVariable(Iterator& it, const Iterator& end)
{
    std::string name;
    std::string typeName;
    std::string word;
    for (;;) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedString(it, end, name))
            return true;
        this->skipNewLineAndWhiteSpace(it, end);
        if (!(it < end))
            return true;  // a name at the end of the text is ignored
        if (this->parseQuotedString(it, end, typeName)) {
            dataUnit unit = curvePlotDataType::unit_no_unit;
            if (parsePropertiesWithKeyword(it, end, mTextProperties, mRealProperties,
                                           mIntegerProperties))
                unit = curvePlotDataType::stringToUnit(getUnitName(mTextProperties));
            if (!pushBackVariable(name, typeName, 0, unit))
                return false;
            continue;
        }
        long long count = 0;
        if (!this->parseAnyStringToLower(it, end, word) || word != "group")
            return false;
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseUInt(it, end, count) ||
            static_cast<unsigned long long>(count) > std::numeric_limits<std::uint32_t>::max() ||
            !pushBackVariable(name, -1, static_cast<std::uint32_t>(count)))
            return false;
    }
}

template <class Iterator>
bool cParser<Iterator>::parseValue(Iterator& it, const Iterator& end)
{
    std::uint64_t point = no_point;
    bool loneSweep = false;
    std::uint32_t entry = 0;
    std::uint64_t values = 0;
    std::string name;
    for (;;) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedString(it, end, name)) {
            endValueList(point, loneSweep);
            return true;
        }
        if (recordInterrupted(values))
            return false;
        this->skipWhiteSpace(it, end);
        if (!getVariableIndex(name, entry) || entry >= mEntryFirstPosition.size())
            return false;
        if (entry == 0) {
            startPoint(point, loneSweep);
        } else {
            // A value before the first sweep value belongs to no point.
            if (point == no_point)
                return false;
            loneSweep = false;
        }
        const std::uint64_t first = mEntryFirstPosition[entry];
        const std::uint64_t last = first + mEntryCurveCount[entry];
        for (std::uint64_t k = first; k < last; ++k) {
            if (k >= mFillOrder.size() ||
                !this->parseOneOrSeveralValues(it, end, *mFillOrder[k], point))
                return false;
        }
        finishRecord(it);
    }
}

template <class Iterator>
bool cParser<Iterator>::parseScalarValueAndType(Iterator& it, const Iterator& end)
{
    std::uint64_t values = 0;
    std::string name;
    std::string typeName;
    for (;;) {
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseQuotedStringFollowedBySpaceOrNewLine(it, end, name))
            return true;
        if (recordInterrupted(values))
            return false;
        this->skipNewLineAndWhiteSpace(it, end);
        unsigned curve = 0;
        if (!this->parseQuotedString(it, end, typeName) ||
            !createScalarVariable(name, typeName, curve))
            return false;
        this->skipNewLineAndWhiteSpace(it, end);
        if (!this->parseOneOrSeveralValues(it, end, mDataSection->mVariables[curve], no_point))
            return false;
        if (parsePropertiesWithKeyword(it, end, mTextProperties, mRealProperties,
                                       mIntegerProperties))
            addVariableProperties(curve, mTextProperties, mRealProperties, mIntegerProperties);
        finishRecord(it);
    }
}

template class cParser<cParserBaseMappedIterator>;
template class cParser<cParserBaseFileIterator>;

}  // namespace curvePlotParserPsfAscii

cCurvePlotParserPsfAscii::cCurvePlotParserPsfAscii(cCurvePlotDataFile& file,
                                                   cCurvePlotParserOptions& options)
    : mDataFile(file), mOptions(options)
{}

returnCode cCurvePlotParserPsfAscii::parseFile(const std::string& path)
{
    return parseFileImpl(false, path, {});
}

returnCode cCurvePlotParserPsfAscii::reloadFile(const std::string& path,
                                                const std::vector<cCurvePlotDataSection*>& sections)
{
    return parseFileImpl(true, path, sections);
}

returnCode
cCurvePlotParserPsfAscii::parseFileImpl(bool reload, const std::string& path,
                                        const std::vector<cCurvePlotDataSection*>& sections)
{
    mFlagInterrupted = false;
    cParserBaseMappedIteratorHandler input;
    if (input.openFile(path) != returnCode::ok)
        return returnCode::failed;
    curvePlotParserPsfAscii::cParser<cParserBaseMappedIterator> parser(mDataFile, mOptions);
    cParserBaseMappedIterator it = input.begin();
    const returnCode result = parser.parseFileImpl(it, input.end(), reload, path, sections);
    mFlagInterrupted = parser.mFlagInterrupted;
    return result;
}

}  // namespace qv3
