// Fuzz target: arbitrary text for the CSV scanner over mapped input (the text scanned in
// place) and through the facade's string form. The first byte chooses the settings
// (separator kind, comment lines, unit suffixes, complex cells, the validity test). Every
// input must end with one of the scanner's results.
#include "parsers/csv/csv_parser.h"
#include "parsers/csv/csv_parser_scanner.h"

#include "base/logging/qv_logger.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using namespace qv3;

void checkResult(returnCode code)
{
    if (code != returnCode::ok && code != returnCode::partly_parsed && code != returnCode::failed)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto kind = static_cast<csvParser::SepT>((options & 15) % 13);  // 12: no separator
    const bool comment = options & 16;
    const bool units = options & 32;
    const bool complex = options & 64;
    const unsigned validity = (options & 128) ? 20 : csvParser::cBase::validity_off;

    cQvLogger logger;
    {
        cParserBaseMappedIteratorHandler handler;
        handler.useStringData(text);
        cCsvParserTempData store(logger);
        store.setTextSource(handler.memoryFile().data, handler.memoryFile().size);
        csvParser::cMappedParser parser(store);
        if (comment)
            parser.setCommentChar('#');
        if (kind != csvParser::automatic_separator)
            parser.setSeparator(kind);
        parser.setValidityCriteria(validity, 0.7, 0.3);
        parser.flagUnitSuffixesAllowed = units;
        parser.flagComplexValuesAllowed = complex;
        checkResult(parser.parseCsvFile(handler));
        // What a reader does next with the table.
        store.analyzeColumnTypes();
        for (unsigned r = 0; r < store.getNbOfRows(); ++r)
            (void)store.getDataEntry(r, 0);
    }
    {
        cCsvParser parser(logger);
        if (comment)
            parser.setCommentChar('#');
        if (kind != csvParser::automatic_separator)
            parser.setSeparator(kind);
        parser.setValidityCriteria(validity, 0.7, 0.3);
        parser.flagUnitSuffixesAllowed = units;
        parser.flagComplexValuesAllowed = complex;
        checkResult(parser.parseCsvString(text));
    }
    return 0;
}
