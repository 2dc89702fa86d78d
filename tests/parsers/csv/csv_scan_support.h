// Test helpers for the CSV scanner: one text scanned through the mapped-file and the
// buffered-file scanner and through the facade's string form, and a compact text form of
// the filled store to compare with.
#pragma once

#include "../base/scanner_input.h"

#include "base/logging/qv_logger.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "parsers/csv/csv_parser.h"
#include "parsers/csv/csv_parser_scanner.h"
#include "parsers/csv/csv_parser_temp_data.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qv3::test
{

struct cScanSettings
{
    csvParser::SepT kind = csvParser::automatic_separator;
    char comment = 0;  // 0: comment lines not recognised
    bool units = false;
    bool complex = false;
    unsigned validityLines = csvParser::cBase::validity_off;
    csvParser::cBase::cBulkRoute bulk;
};

struct cScanResult
{
    returnCode code = returnCode::failed;
    std::string cells;     // see dumpCells
    std::string comments;  // "row:text" records joined by '|'
    unsigned cols = 0;
    unsigned rows = 0;  // the store's row counter
    bool xyce = false;
    std::string texts;          // the text of every cell, see dumpTexts
    std::string counts;         // the store's counters, see dumpCounts
    std::size_t blockRows = 0;  // rows the cells hold as their row block
    std::size_t blockRowsAsCells = 0;
    // Only known from the scanner instances (not through the facade).
    csvParser::SepT kind = csvParser::automatic_separator;
    bool decimalCommaSeen = false;
};

inline std::string realText(double value)
{
    if (std::isnan(value))
        return "nan";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Cells in reading order: '|' between the cells of a row, '\n' between rows (when the
// column count is fixed). Empty "~", real as its shortest text, complex "(re,im)",
// string in single quotes.
inline std::string dumpCells(const cCsvParserTempData& store)
{
    std::string out;
    const unsigned n = store.getNbOfCols();
    for (std::size_t i = 0; i < store.cells.size(); ++i) {
        if (i > 0)
            out += (n != 0 && i % n == 0) ? "\n" : "|";
        switch (store.cells.kind(i)) {
        case csvParserTempDataEntry::real_entry:
            out += realText(store.cells.real(i));
            break;
        case csvParserTempDataEntry::complex_entry:
            out += "(" + realText(store.cells.real(i)) + "," + realText(store.cells.imag(i)) + ")";
            break;
        case csvParserTempDataEntry::string_entry:
            out += "'" + std::string(store.cells.text(i)) + "'";
            break;
        default:
            out += "~";
            break;
        }
    }
    return out;
}

// The text of every cell, '|' between them.
inline std::string dumpTexts(const cCsvParserTempData& store)
{
    std::string out;
    for (std::size_t i = 0; i < store.cells.size(); ++i) {
        if (i > 0)
            out += '|';
        out += store.cells.text(i);
    }
    return out;
}

// The counters of the store and of each column.
inline std::string dumpCounts(const cCsvParserTempData& store)
{
    std::string out =
        std::to_string(store.getStoredEntries()) + " " + std::to_string(store.getEmptyValues()) +
        " " + std::to_string(store.getNumericOrEmptyEntries()) + " " +
        std::to_string(store.getOverflowRows()) + " " + std::to_string(store.getIncompleteRows());
    for (const csvParserTempData::cCsvCol& col : store.cols)
        out += " [" + std::to_string(col.emptyCount) + " " + std::to_string(col.realCount) + " " +
               std::to_string(col.complexCount) + " " + std::to_string(col.stringCount) + "]";
    return out;
}

inline void describeStore(const cCsvParserTempData& store, cScanResult& result)
{
    result.cells = dumpCells(store);
    result.texts = dumpTexts(store);
    result.counts = dumpCounts(store);
    result.blockRows = store.cells.blockRows();
    result.blockRowsAsCells = store.cells.blockRowsAsCells();
    result.comments.clear();
    for (const auto& line : store.commentLines) {
        if (!result.comments.empty())
            result.comments += "|";
        result.comments += std::to_string(line.row) + ":" + line.text;
    }
    result.cols = store.getNbOfCols();
    result.rows = store.getRowCounter();
    result.xyce = store.flagXyce;
}

template <class Parser>
void configureScanner(Parser& parser, const cScanSettings& settings)
{
    if (settings.comment != 0)
        parser.setCommentChar(settings.comment);
    if (settings.kind != csvParser::automatic_separator)
        parser.setSeparator(settings.kind);
    parser.setValidityCriteria(settings.validityLines, 0.7, 0.3);
    parser.flagUnitSuffixesAllowed = settings.units;
    parser.flagComplexValuesAllowed = settings.complex;
    parser.bulkRoute = settings.bulk;
}

// The mapped-file scanner over a file holding `text` (texts kept as spans of the file).
inline cScanResult scanMapped(const std::string& text, const cScanSettings& settings)
{
    cScanResult result;
    cTempFile file(text);
    cParserBaseMappedIteratorHandler handler;
    if (handler.openFile(file.path()) != returnCode::ok)
        return result;  // an empty file cannot be mapped: the facade gives failed too
    cQvLogger logger;
    cCsvParserTempData store(logger);
    store.setTextSource(handler.memoryFile().data, handler.memoryFile().size);
    csvParser::cMappedParser parser(store);
    configureScanner(parser, settings);
    result.code = parser.parseCsvFile(handler);
    result.kind = parser.getSeparatorType();
    result.decimalCommaSeen = parser.getFlagDecimalCommaSeen();
    describeStore(store, result);
    return result;
}

// The buffered-file scanner over a file holding `text`.
inline cScanResult scanBuffered(const std::string& text, const cScanSettings& settings)
{
    cScanResult result;
    cTempFile file(text);
    cParserBaseFileIteratorHandler handler;
    EXPECT_EQ(handler.openBinaryFile(file.path(), 0), returnCode::ok);
    cQvLogger logger;
    cCsvParserTempData store(logger);
    csvParser::cFileParser parser(store);
    configureScanner(parser, settings);
    result.code = parser.parseCsvFile(handler);
    result.kind = parser.getSeparatorType();
    result.decimalCommaSeen = parser.getFlagDecimalCommaSeen();
    describeStore(store, result);
    return result;
}

// The facade's string form.
inline cScanResult scanString(const std::string& text, const cScanSettings& settings)
{
    cScanResult result;
    cQvLogger logger;
    cCsvParser parser(logger);
    if (settings.comment != 0)
        parser.setCommentChar(settings.comment);
    if (settings.kind != csvParser::automatic_separator)
        parser.setSeparator(settings.kind);
    parser.setValidityCriteria(settings.validityLines, 0.7, 0.3);
    parser.flagUnitSuffixesAllowed = settings.units;
    parser.flagComplexValuesAllowed = settings.complex;
    result.code = parser.parseCsvString(text);
    describeStore(parser.getTempData(), result);
    return result;
}

// The facade's file form.
inline cScanResult scanFileThroughFacade(const std::string& path, const cScanSettings& settings)
{
    cScanResult result;
    cQvLogger logger;
    cCsvParser parser(logger);
    if (settings.comment != 0)
        parser.setCommentChar(settings.comment);
    if (settings.kind != csvParser::automatic_separator)
        parser.setSeparator(settings.kind);
    parser.setValidityCriteria(settings.validityLines, 0.7, 0.3);
    parser.flagUnitSuffixesAllowed = settings.units;
    parser.flagComplexValuesAllowed = settings.complex;
    result.code = parser.parseCsvFile(path);
    describeStore(parser.getTempData(), result);
    return result;
}

}  // namespace qv3::test
