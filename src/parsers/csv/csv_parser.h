// cCsvParser: the facade of the CSV scanner that readers create, set up and call with a
// file path or a text; it owns the text-table store that receives the table.
#pragma once

#include "base/logging/qv_logger.h"
#include "base/core/return_code.h"
#include "parsers/csv/csv_parser_base.h"
#include "parsers/csv/csv_parser_temp_data.h"

#include <memory>
#include <string>
#include <vector>

namespace qv3
{

class cParserBaseMappedIteratorHandler;

// One parser per table: set up, call once, read the store, destroy. Nothing is logged
// by the scan itself; the store reports to the creator's logger. Texts of cells read
// from a mapped file or a string point into the input, which the parser keeps until the
// next parse or its destruction.
class cCsvParser
{
public:
    explicit cCsvParser(cQvLogger& logger);
    ~cCsvParser();
    cCsvParser(const cCsvParser&) = delete;
    cCsvParser& operator=(const cCsvParser&) = delete;

    void setCommentChar(char c);
    void setSeparator(csvParser::SepT kind);
    void setValidityCriteria(unsigned lines, double a, double b);

    // Maps the file (or, when that fails, reads it in blocks) and scans it: ok,
    // partly_parsed, or failed (also when the file cannot be opened).
    returnCode parseCsvFile(const std::string& path);
    // The same for a text held in memory (scanned in a copy of its own).
    returnCode parseCsvString(const std::string& text);

    // "Automatic", "Comma", ... ; "" above 11.
    static std::string getSeparatorTypeAsString(csvParser::SepT kind);
    // The texts of kinds 0 to 8, in order, replacing the contents of `texts`.
    static void getSeparatorTypeStringVector(std::vector<std::string>& texts);

    cCsvParserTempData& getTempData() { return m_tempData; }
    const cCsvParserTempData& getTempData() const { return m_tempData; }

    // Set directly by the caller before parsing.
    bool flagUnitSuffixesAllowed = false;
    bool flagComplexValuesAllowed = false;

private:
    template <class Parser>
    void configure(Parser& parser) const;
    // Drops the previous input after emptying the store that points into it.
    void releaseInput();

    cQvLogger m_logger;
    csvParser::SepT m_separator = csvParser::automatic_separator;
    bool m_separatorSet = false;
    char m_commentChar = '#';
    bool m_commentCharSet = false;
    unsigned m_validityLineCount = csvParser::cBase::validity_off;
    double m_validityA = 0.0;
    double m_validityB = 10.0;
    // Declared before the store, so that it outlives the texts that point into it.
    std::unique_ptr<cParserBaseMappedIteratorHandler> m_input;
    cCsvParserTempData m_tempData;
};

}  // namespace qv3
