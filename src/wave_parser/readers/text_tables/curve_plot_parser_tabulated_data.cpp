// Tabulated text reader: the scan, the choice of a layout, column names, data types and
// the set-up of a section's sweep variables and curves.
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"

#include <algorithm>
#include <exception>
#include <set>

#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "base/text/qv_string.h"
#include "parsers/base/string_parser_base.h"
#include "parsers/csv/csv_parser.h"
#include "parsers/csv/csv_parser_temp_data.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace qv3
{

namespace codes = curvePlotProperties;
using namespace csvParserTempData;

namespace
{

bool isDateColumn(std::uint32_t type)
{
    return type == date_and_time_col || type == milliseconds_col || type == date_col;
}

// The date-order hint a time-stamp conversion code asks for; 0 leaves the hint as it is.
unsigned dateOrderHintOf(std::int32_t conversion)
{
    switch (conversion) {
    case 2:
    case 10:
        return 3;
    case 3:
    case 4:
    case 11:
    case 12:
        return 4;
    case 5:
    case 14:
        return 5;
    default:
        return 0;
    }
}

std::string lastWord(std::string_view text, bool& hasBlank)
{
    const std::size_t blank = text.rfind(' ');
    hasBlank = blank != std::string_view::npos;
    return std::string(hasBlank ? text.substr(blank + 1) : text);
}

}  // namespace

cCurvePlotParserTabulatedData::cCurvePlotParserTabulatedData(cCurvePlotDataFile& file,
                                                             cCurvePlotParserOptions& options)
    : cCurveParserIntermediate(file, options), flagSinglePrecision(options.mFlagSinglePrecision)
{}

// ---- reading -----------------------------------------------------------------------------------

returnCode cCurvePlotParserTabulatedData::parseFile(const std::string& path)
{
    return parseFileOrString(path, true);
}

returnCode cCurvePlotParserTabulatedData::parseString(const std::string& text)
{
    return parseFileOrString(text, false);
}

returnCode
cCurvePlotParserTabulatedData::reloadFile(const std::string& path,
                                          const std::vector<cCurvePlotDataSection*>& sections)
{
    flagReload = true;
    mFlagReload = true;
    mDataSectionsToReload = sections;
    return parseFileOrString(path, true);
}

returnCode cCurvePlotParserTabulatedData::parseFileOrString(const std::string& text, bool isFile)
{
    filePath.clear();
    flagPrnFile = false;
    if (isFile) {
        filePath = text;
        flagPrnFile = cQvFilePath(text).extensionLowerCase() == ".prn";
    }
    mFileName = filePath;
    mDbSupport = nullptr;
    clearReloadFillOrder();
    returnCode status = returnCode::failed;
    try {
        cCsvParser parser(mOptions);
        parser.setCommentChar('#');
        parser.flagUnitSuffixesAllowed = true;
        parser.flagComplexValuesAllowed = true;
        parser.setValidityCriteria(20, 0.7, 0.3);
        // Codes beyond the known kinds choose automatically.
        const std::int32_t separator = mOptions.mSeparator;
        const bool known = separator >= 0 &&
                           separator <= static_cast<std::int32_t>(
                                            csvParser::tab_space_or_comma_decimal_comma_separator);
        parser.setSeparator(known ? static_cast<csvParser::SepT>(separator)
                                  : csvParser::automatic_separator);
        cCsvParserTempData& table = parser.getTempData();
        table.flagXyce = flagPrnFile;
        const unsigned hint = dateOrderHintOf(mOptions.mTimeStampConversion);
        if (hint != 0)
            table.dateOrderHint = hint;
        if (isFile) {
            fileKind = fileDbSupport::db_csv;
            status = parser.parseCsvFile(text);
        } else {
            fileKind = fileDbSupport::db_tool_box_results;
            status = parser.parseCsvString(text);
        }
        if (status == returnCode::ok || status == returnCode::partly_parsed) {
            if (table.getNbOfCols() >= 1) {
                flagPrnFile = table.flagXyce;
                if (!copyTempCsvData(table))
                    status = returnCode::failed;
            } else {
                status = returnCode::failed;
            }
        }
    } catch (const std::exception&) {
        status = returnCode::failed;
    }
    mFillOrder.clear();
    return status;
}

// ---- layout choice -----------------------------------------------------------------------------

bool cCurvePlotParserTabulatedData::copyTempCsvData(cCsvParserTempData& table)
{
    defineColNames(table);
    if (flagFormatLine) {
        table.removeEmptyAndStringColumns();
        if (table.getNbOfCols() == 0)
            return false;
        copyFormatedTempCsvData(table);
        return true;
    }
    if (flagCadenceLayout)
        return copyCadenceFormatTmpCsvData(table);
    static_cast<void>(table.removeEmptyColumns(mOptions.mFlagRemoveEmptyColumns, true));
    // The analysis has read the texts; the copy reads only those of text columns again.
    if (table.getNbOfRows() != 0)
        table.releaseTextsBefore(table.getNbOfRows() - 1, true);
    const unsigned n = table.getNbOfCols();
    if (n == 0)
        return false;
    if (n == 1)
        return copySingleColTempCsvData(table);
    if (mOptions.mFlagParseSweepMatrices && copySweepMatrixTempCsvData(table))
        return true;
    copyUnformatedTempCsvData(table);
    return true;
}

// ---- first lines ---------------------------------------------------------------------------------

void cCurvePlotParserTabulatedData::analyzeFirstCommentLine(const cCsvParserTempData& table)
{
    flagFormatLine = false;
    flagComplexFormat = false;
    flag2dSweep = false;
    complexRepresentation = real_and_imaginary;
    sweepParameterName.clear();
    if (table.commentLines.empty())
        return;
    const std::string& text = table.commentLines.front().text;
    cStringParserBase words(text);
    std::string word;
    words.skipWhiteSpace();
    if (!words.parseStringLowerCase(word) || word != "format")
        return;
    flagFormatLine = true;
    words.skipWhiteSpace();
    if (!words.parseStringLowerCase(word))
        return;
    struct cKind
    {
        const char* word;
        bool complex;
        bool sweep;
        std::uint32_t representation;
    };
    static const cKind kinds[] = {
        {"complex-ri", true, false, real_and_imaginary},
        {"complex-ma", true, false, magnitude_and_degrees},
        {"complex-mp", true, false, magnitude_and_radians},
        {"2dsweep", false, true, real_and_imaginary},
        {"2dsweep-ri", true, true, real_and_imaginary},
        {"2dsweep-ma", true, true, magnitude_and_degrees},
        {"2dsweep-mp", true, true, magnitude_and_radians},
    };
    for (const cKind& kind : kinds) {
        if (word != kind.word)
            continue;
        flagComplexFormat = kind.complex;
        flag2dSweep = kind.sweep;
        complexRepresentation = kind.representation;
        if (kind.sweep) {
            words.skipWhiteSpace();
            std::string name;
            if (words.parseString(name))
                sweepParameterName = name;
        }
        return;
    }
}

void cCurvePlotParserTabulatedData::analyzeFirstNoncommentLine(const cCsvParserTempData& table)
{
    flagCadenceLayout = false;
    const unsigned n = table.getNbOfCols();
    if (!table.commentLines.empty() || n < 2 || n % 2 != 0 || table.getNbOfRows() < 2)
        return;
    for (unsigned c = 0; c < n; ++c) {
        const std::string_view text = table.cells.text(c);
        bool hasBlank = false;
        const std::string word = lastWord(text, hasBlank);
        if (text.size() < 3 || !hasBlank)
            return;
        const bool fits =
            c % 2 == 0 ? word == "X" : (word == "Y" || word == "Logic" || word == "LogicBus");
        if (!fits)
            return;
    }
    flagCadenceLayout = true;
}

// ---- names -----------------------------------------------------------------------------------------

void cCurvePlotParserTabulatedData::defineColNames(cCsvParserTempData& table)
{
    analyzeFirstCommentLine(table);
    flagCadenceLayout = false;
    if (!flagFormatLine)
        analyzeFirstNoncommentLine(table);
    const unsigned columns = table.getNbOfCols();
    const unsigned n = flagComplexFormat && columns > 0 ? (columns - 1) / 2 + 1 : columns;
    if (table.checkColNamesAreEmpty(n)) {
        if (flagFormatLine || flagCadenceLayout) {
            static_cast<void>(table.defineColNamesFromFirstNonCommentRow(true));
        } else {
            unsigned index = 0;
            const unsigned b = table.getNumberOfColNamesFromFirstCommentRow(index);
            const unsigned c = table.getNumberOfColNamesFromFirstNonCommentRow();
            if (b == columns && table.defineColNamesFromCommentRow(index)) {
            } else if (c != 0 && table.defineColNamesFromFirstNonCommentRow(false)) {
            } else if (b != 0) {
                static_cast<void>(table.defineColNamesFromCommentRow(index));
            }
        }
    }

    colourRow = -1;
    lineStyleRow = -1;
    symbolRow = -1;
    if (flagFormatLine || flagCadenceLayout)
        return;
    const std::size_t rows = table.getNbOfRows();
    for (const cCommentLine& line : table.commentLines) {
        if (line.wide || line.row >= rows)
            continue;
        bool colours = true;
        bool styles = true;
        bool symbols = true;
        bool anyText = false;
        bool number = false;
        for (unsigned c = 0; c < columns && !number; ++c) {
            const std::size_t i = std::size_t(line.row) * columns + c;
            const double value = table.cells.real(i);
            if (value == value) {
                number = true;
                break;
            }
            std::string text(table.cells.text(i));
            if (text.empty())
                continue;
            anyText = true;
            qvString::to_lower(text);
            std::replace(text.begin(), text.end(), ' ', '_');
            colours = colours && checkStringDefinesColour(text);
            styles = styles && checkStringDefinesLineStyle(text);
            symbols = symbols && checkStringDefinesLineSymbol(text);
        }
        if (number || !anyText)
            continue;
        if (colours)
            colourRow = static_cast<int>(line.row);
        if (styles)
            lineStyleRow = static_cast<int>(line.row);
        if (symbols)
            symbolRow = static_cast<int>(line.row);
    }
}

void cCurvePlotParserTabulatedData::defineCurveProperties(const cCsvParserTempData& table,
                                                          unsigned column,
                                                          cCurvePlotProperties& properties) const
{
    properties.clearProperties();
    const unsigned n = table.getNbOfCols();
    const std::size_t rows = table.getNbOfRows();
    const struct
    {
        int row;
        curvePlotProperties::property_type kind;
    } styles[] = {{colourRow, curvePlotProperties::property_color},
                  {lineStyleRow, curvePlotProperties::property_line_style},
                  {symbolRow, curvePlotProperties::property_symbol}};
    for (const auto& style : styles) {
        if (style.row < 0 || static_cast<std::size_t>(style.row) >= rows || column >= n)
            continue;
        const std::string_view text = table.cells.text(std::size_t(style.row) * n + column);
        if (!text.empty())
            properties.addProperty(style.kind, std::string(text));
    }
}

void cCurvePlotParserTabulatedData::completeColNames(cCsvParserTempData& table,
                                                     unsigned parameterColumns,
                                                     unsigned sweepColumns) const
{
    const unsigned p = parameterColumns;
    const unsigned s = sweepColumns;
    unsigned counter = 1;
    for (unsigned c = 0; c < table.getNbOfCols(); ++c) {
        if (c == p || c == p + s)
            counter = 0;
        cCsvCol& col = table.cols[c];
        if (col.name.empty()) {
            if (c < p)
                col.name = p == 1 ? std::string("param") : "param_" + std::to_string(counter);
            else if (c >= p + s)
                col.name = "y_" + std::to_string(counter);
            else if (s == 1)
                col.name = isDateColumn(col.type) ? "time" : "x";
            else
                col.name = "x_" + std::to_string(counter);
        }
        ++counter;
    }
}

// ---- data types -----------------------------------------------------------------------------

cCurvePlotParserTabulatedData::data_type
cCurvePlotParserTabulatedData::getColumnDataType(const cCsvParserTempData& table, unsigned column,
                                                 unsigned sweepCount, unsigned& width,
                                                 bool asSweep) const
{
    width = 0;
    if (column >= table.getNbOfCols())
        return codes::data_unclear;
    const cCsvCol& col = table.cols[column];
    const bool plain = asSweep || sweepCount < 2;
    const bool single = flagSinglePrecision;
    auto pick = [single](data_type f, data_type d) { return single ? f : d; };
    switch (col.type) {
    case real_col:
    case index_col:
        if (!plain)
            return flagComplexFormat
                       ? pick(codes::data_float_complex_sweep_matrix,
                              codes::data_double_complex_sweep_matrix)
                       : pick(codes::data_float_sweep_matrix, codes::data_double_sweep_matrix);
        if (!asSweep && flagComplexFormat)
            return pick(codes::data_float_complex, codes::data_double_complex);
        return pick(codes::data_float, codes::data_double);
    case complex_col:
        return plain ? pick(codes::data_float_complex, codes::data_double_complex)
                     : pick(codes::data_float_complex_sweep_matrix,
                            codes::data_double_complex_sweep_matrix);
    case string_col:
        return plain ? codes::data_uint32_string : codes::data_uint32_string_sweep_matrix;
    case fixed_width_string_col:
        width = col.longestText;
        return plain ? codes::data_constant_size_string
                     : codes::data_constant_size_string_sweep_matrix;
    case date_and_time_col:
    case milliseconds_col:
    case date_col:
        return plain ? codes::data_double : codes::data_double_sweep_matrix;
    case enumeration_col:
    case enumeration_in_runs_col:
        if (!plain)
            return codes::data_uint32_string_sweep_matrix;
        if (asSweep)
            return codes::data_uint32_string;
        return col.type == enumeration_col ? codes::data_discrete
                                           : codes::data_interleaved_sparse_discrete;
    case fixed_width_enumeration_col:
    case fixed_width_enumeration_in_runs_col:
        if (!plain) {
            width = col.longestText;
            return codes::data_constant_size_string_sweep_matrix;
        }
        if (asSweep) {
            width = col.longestText;
            return codes::data_constant_size_string;
        }
        return col.type == fixed_width_enumeration_col ? codes::data_discrete
                                                       : codes::data_interleaved_sparse_discrete;
    default:
        return codes::data_unclear;
    }
}

const cCurvePlotDataType*
cCurvePlotParserTabulatedData::createColType(const cCsvParserTempData& table, std::string& name,
                                             data_type dataType, unsigned column, unsigned width,
                                             bool asSweep)
{
    const std::uint32_t colType = column < table.getNbOfCols() ? table.cols[column].type : 0;
    const curvePlotDataType::dataUnit unit =
        dataType == codes::data_double && isDateColumn(colType)
            ? curvePlotDataType::unit_date
            : cCurvePlotDataType::guessUnitFromVariableName(name);
    if (asSweep)
        return mDataFile.addType(unit == curvePlotDataType::unit_undefined ? name : std::string(),
                                 dataType, unit, width);
    if (dataType == codes::data_interleaved_sparse_discrete || dataType == codes::data_discrete) {
        std::set<std::string> texts;
        if (column < table.getNbOfCols())
            texts.insert(table.cols[column].distinctTexts.begin(),
                         table.cols[column].distinctTexts.end());
        return mDataFile.addType(std::string(), dataType, unit, texts);
    }
    return mDataFile.addType(std::string(), dataType, unit, width);
}

const cCurvePlotDataType* cCurvePlotParserTabulatedData::curveType(cCsvParserTempData& table,
                                                                   unsigned c, unsigned sweepCount,
                                                                   std::string& name)
{
    unsigned width = 0;
    const data_type code = getColumnDataType(table, c, sweepCount, width, false);
    const cCurvePlotDataType* type = createColType(table, name, code, c, width, false);
    const std::uint32_t colType = table.cols[c].type;
    if (colType >= enumeration_col && colType <= fixed_width_enumeration_in_runs_col &&
        type != nullptr)
        table.generateEnumDataType(c, type->mEnumValues);
    return type;
}

// ---- sections ------------------------------------------------------------------------------

void cCurvePlotParserTabulatedData::takeSection()
{
    mDataSection = nullptr;
    if (flagReload) {
        static_cast<void>(findExistingDataSectionOrCreateNewOne(std::string(), filePath));
    } else if (!filePath.empty()) {
        createNewDataSection(std::string(), filePath, fileKind);
    } else {
        createNewDataSection(std::string(), mOptions.mImportName, fileKind);
        if (mDataSection != nullptr) {
            mDataSection->setName(mOptions.mImportPrefix + " " +
                                  std::to_string(mOptions.mImportCount));
            ++mOptions.mImportCount;
            mDataSection->mFlagUsesSectionName = true;
        }
    }
    if (mDataSection == nullptr)
        throw cLoggedException("waveform data parser : no current section");
    std::vector<cCurvePlotDataSection*>& list = mOptions.mListOfDataSections;
    if (std::find(list.begin(), list.end(), mDataSection) == list.end())
        list.push_back(mDataSection);
}

void cCurvePlotParserTabulatedData::addSweepVariable(const cCurvePlotDataType* type,
                                                     const std::string& name,
                                                     const cCurvePlotProperties& properties)
{
    cCurvePlotDataSection& section = *mDataSection;
    section.mSweepVariables.emplace_back(section.mDbSupport, type, name, 0);
    if (properties.getNbOfProperties() != 0)
        section.addSweepVariableProperties(
            static_cast<unsigned>(section.mSweepVariables.size() - 1), properties);
}

unsigned cCurvePlotParserTabulatedData::addCurve(const cCurvePlotDataType* type,
                                                 const std::string& name,
                                                 const cCurvePlotProperties& properties)
{
    cCurvePlotDataSection& section = *mDataSection;
    const unsigned index = section.findClosingVariableDontCheckType(type, name);
    cCurvePlotVariable& curve = section.mVariables[index];
    curve.setType(type);
    curve.setFlagMustClose(false);
    if (properties.getNbOfProperties() != 0)
        section.addCurveProperties(index, properties);
    return index;
}

void cCurvePlotParserTabulatedData::createOrFindNewDataSection(
    cCsvParserTempData& table, unsigned runIndex, unsigned firstColumn, unsigned sweepCount,
    const std::vector<bool>& sweepMask, bool growth, bool pairComplex)
{
    takeSection();
    cCurvePlotDataSection& section = *mDataSection;
    section.mStepIndex = runIndex;

    const unsigned n = table.getNbOfCols();
    unsigned v = flagComplexFormat && n > 0 ? (n - 1) / 2 + 1 : n;
    clearReloadFillOrder();
    mReloadFillOrder.reserve(v > firstColumn ? v - firstColumn + 1 : 1);
    section.mSweepVariables.clear();
    section.mSweepVariables.reserve(sweepCount);

    cCurvePlotProperties properties;
    unsigned used = 0;
    if (n < 2) {
        const cCurvePlotDataType* type =
            mDataFile.addType("x", flagSinglePrecision ? codes::data_float : codes::data_double,
                              curvePlotDataType::unit_undefined, 1);
        addSweepVariable(type, "x", properties);
        appendToReloadFillOrder(0);
        v = 1;
    } else {
        unsigned sweepsAdded = 0;
        for (std::size_t k = 0; k < sweepMask.size(); ++k) {
            const unsigned c = firstColumn + static_cast<unsigned>(k);
            if (c >= n)
                break;
            std::string name = table.cols[c].name;
            defineCurveProperties(table, c, properties);
            if (sweepMask[k]) {
                const cCurvePlotDataType* type = curveType(table, c, sweepCount, name);
                appendToReloadFillOrder(sweepCount + addCurve(type, name, properties));
            } else {
                unsigned width = 0;
                const data_type code = getColumnDataType(table, c, sweepCount, width, true);
                const cCurvePlotDataType* type = createColType(table, name, code, c, width, true);
                addSweepVariable(type, name, properties);
                appendToReloadFillOrder(sweepsAdded++);
            }
        }
        used = static_cast<unsigned>(sweepMask.size());
    }

    for (unsigned c = firstColumn + used; c < v; ++c) {
        const unsigned column = c;
        std::string name = table.cols[c].name;
        const cCurvePlotDataType* type = curveType(table, c, used, name);
        if (pairComplex && type != nullptr && type->checkIsRealPart() && c + 1 < v) {
            std::string combined;
            std::string imagName = table.cols[c + 1].name;
            if (checkNamesDefineRealAndImagPartOfSameCurve(table.cols[c].name, imagName,
                                                           combined)) {
                const cCurvePlotDataType* imag = curveType(table, c + 1, used, imagName);
                if (imag != nullptr && imag->checkIsImagPartOfReal(*type)) {
                    type = mDataFile.addComplexType(*type);
                    name = combined;
                    ++c;
                }
            }
        }
        defineCurveProperties(table, column, properties);
        appendToReloadFillOrder(sweepCount + addCurve(type, name, properties));
    }
    createFillOrderFromReloadFillOrderMatrix(growth, 0, true);
}

void cCurvePlotParserTabulatedData::createOrFindNewDataSection(cCsvParserTempData& table,
                                                               unsigned sweepCount,
                                                               const std::vector<bool>& sweepMask,
                                                               bool growth, bool pairComplex)
{
    createOrFindNewDataSection(table, 0, 0, sweepCount, sweepMask, growth, pairComplex);
}

void cCurvePlotParserTabulatedData::createOrFindNewDataSection(cCsvParserTempData& table,
                                                               unsigned runIndex,
                                                               unsigned firstColumn, bool growth,
                                                               bool pairComplex)
{
    createOrFindNewDataSection(table, runIndex, firstColumn, 1, std::vector<bool>(1, false), growth,
                               pairComplex);
}

}  // namespace qv3
