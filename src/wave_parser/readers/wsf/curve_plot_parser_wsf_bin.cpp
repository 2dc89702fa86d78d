// The WSF binary reader: sections, strings and compact numbers of the big-endian form, and
// the value records through the PSF value reader of the binary base.
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_bin.h"

#include <exception>
#include <fstream>
#include <istream>

#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

namespace codes = curvePlotProperties;
using namespace curvePlotParserWsfBin;

cCurvePlotParserWsfBin::cCurvePlotParserWsfBin(cCurvePlotDataFile& file,
                                               cCurvePlotParserOptions& options)
    : cCurvePlotParserWsfCommon(file, options)
{}

returnCode cCurvePlotParserWsfBin::parseFile(const std::string& path)
{
    mFileName = path;
    mFlagInterrupted = false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return returnCode::failed;
    return parseStream(in, false, path, {});
}

returnCode cCurvePlotParserWsfBin::reloadFile(const std::string& path,
                                              const std::vector<cCurvePlotDataSection*>& sections)
{
    mFileName = path;
    mFlagInterrupted = false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return returnCode::failed;
    return parseStream(in, true, path, sections);
}

void cCurvePlotParserWsfBin::clear()
{
    cCurvePlotParserWsfCommon::clear();
}

bool cCurvePlotParserWsfBin::initializeVariables()
{
    dbSupport()->initDbSupport(fileDbSupport::db_wsf_binary_27);
    return cCurvePlotParserWsfCommon::initializeVariables(true, 0);
}

returnCode cCurvePlotParserWsfBin::parseStream(std::istream& in, bool reload,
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
        streamPosition = 0;
        clear();
        unsigned first = 1;
        if (!readByte(in, first) || first != 0 || parseSectionIdentifier(in) != section_header ||
            !parseHeader(in))
            return result;
        result = returnCode::file_format_recognized;
        if (parseSectionIdentifier(in) != section_types || !parseType(in) ||
            parseSectionIdentifier(in) != section_sweeps || !parseSweep(in) ||
            parseSectionIdentifier(in) != section_variables || !parseVariable(in))
            return result;
        const unsigned identifier = parseSectionIdentifier(in);
        if (!initializeVariables() || identifier != section_values || !parseValue(in))
            return result;
        if (mOptions.mFlagConvertSparseCurves) {
            // A curve that cannot be converted stays sparse; the others are converted.
            static_cast<void>(
                mDataSection->convertSparseVariablesToParameterizedVariables(mDataFile));
        }
        mDataSection->balanceParameterizedCurves();
        unsigned last = parseSectionIdentifier(in);
        if (last == section_trailer) {
            if (!parseTrailer(in))
                return result;
            last = parseSectionIdentifier(in);
        }
        if (last == section_end) {
            unsigned ignored = 0;
            static_cast<void>(readByte(in, ignored));
            static_cast<void>(parseEnd(in));
        }
        return returnCode::ok;
    } catch (const std::exception&) {
        noclMsg("Wsf Ascii Parser : exception caught.");
        noclMsg("Wsf Ascii failed.");
        return result;
    }
}

// ---- bytes, numbers and strings ---------------------------------------------------------------

bool cCurvePlotParserWsfBin::readByte(std::istream& in, unsigned& value)
{
    char byte = 0;
    readInput(in, &byte, 1);
    if (!in || in.gcount() != 1)
        return false;
    value = static_cast<unsigned char>(byte);
    return true;
}

unsigned cCurvePlotParserWsfBin::parseSectionIdentifier(std::istream& in)
{
    unsigned byte = 0;
    if (!readByte(in, byte) || byte < section_header || byte > section_end)
        return section_none;
    return byte;
}

bool cCurvePlotParserWsfBin::parseUnsigned(std::istream& in, unsigned& value)
{
    value = 0;
    unsigned first = 0;
    if (!readByte(in, first))
        return false;
    if ((first & 0x40U) == 0) {
        value = first;
        return true;
    }
    unsigned second = 0;
    if (!readByte(in, second))
        return false;
    value = (first & 0x0FU) * 256U + second;
    return true;
}

bool cCurvePlotParserWsfBin::readStringBytes(std::istream& in, unsigned& length)
{
    if (!readByte(in, length) || length == 0)
        return false;
    char* bytes = getTmpBuffer(length);
    readInput(in, bytes, length);
    return static_cast<unsigned>(in.gcount()) == length;
}

bool cCurvePlotParserWsfBin::parseStringPsf(std::istream& in, std::string& text)
{
    unsigned length = 0;
    if (!readStringBytes(in, length))
        return false;
    text.assign(getTmpBufferData(), length - 1);
    return true;
}

bool cCurvePlotParserWsfBin::parseStringVectorPsf(std::istream& in, std::vector<std::string>& texts)
{
    texts.clear();
    unsigned length = 0;
    if (!readStringBytes(in, length))
        return false;
    const char* bytes = getTmpBufferData();
    texts.emplace_back(bytes, length - 1);
    return bytes[length - 1] == 0;
}

// ---- sections ---------------------------------------------------------------------------------

bool cCurvePlotParserWsfBin::parseHeader(std::istream& in)
{
    std::string name;
    std::string value;
    if (!parseStringPsf(in, name) || qvString::to_lower_copy(name) != "wsfversion" ||
        !parseStringPsf(in, value))
        return false;
    if (mFlagReload)
        static_cast<void>(findExistingDataSectionOrCreateNewOne(std::string(), mFileName));
    else
        createNewDataSection(std::string(), mFileName);
    if (mDataSection == nullptr)
        return false;
    addSectionProperty(name, value);
    while (in) {
        if (!parseStringPsf(in, name))
            return true;
        if (!parseStringPsf(in, value))
            return false;
        addSectionProperty(name, value);
    }
    return true;
}

bool cCurvePlotParserWsfBin::parseType(std::istream& in)
{
    unsigned count = 0;
    std::string name;
    std::vector<std::int32_t> dimensions;
    while (in && parseStringPsf(in, name)) {
        unsigned kind = getUnsignedShortReverse(in);
        dimensions.clear();
        if (kind == kind_array) {
            const unsigned n = getUnsignedShortReverse(in);
            for (unsigned i = 0; i < n && in; ++i) {
                const std::int32_t size = getUnsignedShortReverse(in);
                dimensions.push_back(size == 0 ? -1 : size);
            }
            kind = getUnsignedShortReverse(in);
        }
        if (!in)
            return false;
        switch (kind) {
        case kind_integer: {
            // Integers have no array layout.
            if (!dimensions.empty())
                return false;
            const std::int32_t bits = getUnsignedShortReverse(in);
            pushBackType(name, codes::data_int_64, dimensions, {bits});
            break;
        }
        case kind_real: {
            const bool complex = dimensions.size() == 1 && dimensions.front() == 2;
            if (!dimensions.empty() && !complex)
                return false;
            // Read unsigned: the smallest exponent always passes the reduction's test.
            std::vector<std::int32_t> sizes;
            for (unsigned i = 0; i < 3; ++i)
                sizes.push_back(getUnsignedShortReverse(in));
            pushBackType(name, complex ? codes::data_double_complex : codes::data_double, {},
                         sizes);
            break;
        }
        case kind_text:
            if (dimensions.size() > 1)
                return false;
            pushBackType(name, dimensions.empty() ? codes::data_string : codes::data_string_vector,
                         dimensions, {});
            break;
        default:
            return false;
        }
        if (!in)
            return false;
        ++count;
    }
    return count != 0;
}

bool cCurvePlotParserWsfBin::parseSweep(std::istream& in)
{
    bool appended = false;
    std::string name;
    while (in && parseStringPsf(in, name)) {
        unsigned type = 0;
        if (!readByte(in, type))
            return false;
        const unsigned direction = getUnsignedShortReverse(in);
        if (type == 0 || type > mTypes.size())
            return false;
        double first = 0.0;
        double second = 0.0;
        switch (mTypes[type - 1].mDataType) {
        case codes::data_float:
            first = getFloatReverse(in);
            second = getFloatReverse(in);
            break;
        case codes::data_double:
            first = getDoubleReverse(in);
            second = getDoubleReverse(in);
            break;
        case codes::data_int_32:
            first = getIntReverse(in);
            second = getIntReverse(in);
            break;
        default:
            return false;
        }
        if (!in)
            return false;
        value_monotony_type monotony = derivedCurveFunction::monotony_none;
        if (direction == direction_increasing)
            monotony = derivedCurveFunction::monotony_increasing;
        else if (direction == direction_decreasing)
            monotony = derivedCurveFunction::monotony_decreasing;
        if (!pushBackSweep(name, static_cast<std::int32_t>(type - 1), monotony, first, second))
            return false;
        appended = true;
    }
    return appended;
}

bool cCurvePlotParserWsfBin::parseVariable(std::istream& in)
{
    unsigned count = 0;
    std::string name;
    while (in && parseStringPsf(in, name)) {
        unsigned type = 0;
        if (!parseUnsigned(in, type))
            return false;
        bool appended = false;
        if (type != 0) {
            appended = pushBackVariable(name, static_cast<std::int32_t>(type - 1), 0);
        } else {
            unsigned kind = 0;
            unsigned members = 0;
            if (!readByte(in, kind))
                return false;
            if (kind != variable_group)
                appended = pushBackVariable(name, -1, 0);
            else
                appended = parseUnsigned(in, members) && pushBackVariable(name, -1, members);
        }
        if (!appended)
            return false;
        ++count;
    }
    return count != 0;
}

bool cCurvePlotParserWsfBin::parseValue(std::istream& in)
{
    std::uint64_t point = no_point;
    bool loneSweep = false;
    std::uint64_t values = 0;
    const std::uint64_t entries = mEntryFirstPosition.size();
    for (;;) {
        unsigned number = 0;
        // The end of the input ends the list like entry number 0.
        static_cast<void>(parseUnsigned(in, number));
        if (number == 0) {
            endValueList(point, loneSweep);
            return true;
        }
        if (recordInterrupted(values))
            return false;
        if (number > entries)
            return false;
        const std::size_t entry = number - 1;
        const std::uint64_t count = mEntryCurveCount[entry];
        if (entry == 0)
            startPoint(point, loneSweep);
        if (entry != 0 || count > 1)
            loneSweep = false;
        const std::uint64_t first = mEntryFirstPosition[entry];
        if (first >= mFillOrder.size() || count == 0)
            continue;
        // The width table holds one width per entry: a group's members have none.
        const bool group = entry != 0 && mVariables[entry - 1].mGroupCount != 0;
        for (std::uint64_t k = first; k < first + count; ++k) {
            if (k >= mFillOrder.size())
                return false;
            cCurvePlotVariable& curve = *mFillOrder[k];
            if (curve.checkIsSparseCurve() ||
                (group && curvePlotParserWsfCommon::isVectorCode(curve.getDataType())) ||
                !parseOneValueForOneVariablePsf(in, curve, mEntryWidth[entry]) || !in)
                return false;
        }
    }
}

bool cCurvePlotParserWsfBin::parseTrailer(std::istream& in)
{
    std::string name;
    std::string value;
    while (in) {
        if (!parseStringPsf(in, name))
            return true;
        if (!parseStringPsf(in, value))
            return false;
    }
    return true;
}

bool cCurvePlotParserWsfBin::parseEnd(std::istream&)
{
    return true;
}

}  // namespace qv3
