// Fuzz target: arbitrary cell texts, one per line, for the date and time recognizer over
// string and mapped input. The first byte chooses the options (statistics, preferred
// order, decimal comma, whole texts). Every call must end, never read outside the text,
// and leave the position where the recognizer promises: unmoved for code 1, inside the
// text otherwise. The same lines also run through the column analysis of a table store.
#include "parsers/csv/csv_parser_temp_data.h"
#include "parsers/csv/parser_base_date_and_time.h"

#include "base/logging/qv_logger.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "parsers/base/parser_base_string_iterator_handler.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace qv3;

template <class Iterator>
void recognize(cParserBaseDateAndTime<Iterator>& recognizer, Iterator pos, const Iterator& end)
{
    const Iterator start = pos;
    double stamp = 0;
    std::uint32_t code = recognizer.parseTimeAndDateString(pos, end, stamp);
    if (code == parserBaseDateAndTime::not_recognized_type && !(pos == start))
        std::abort();
    if (end < pos || pos < start)
        std::abort();
    if (code == parserBaseDateAndTime::not_recognized_type && !std::isnan(stamp))
        std::abort();
}

template <class Iterator>
void configure(cParserBaseDateAndTime<Iterator>& recognizer, std::uint8_t options)
{
    static const parserBaseDateAndTime::time_and_date_type orders[] = {
        parserBaseDateAndTime::none_type, parserBaseDateAndTime::month_day_year_type,
        parserBaseDateAndTime::day_month_year_type, parserBaseDateAndTime::year_month_day_type};
    recognizer.setFlagUseStatistics(options & 1)
        .setPreferedTypeWhenCritical(orders[(options >> 1) & 3])
        .setFlagSecondsDecimalComma(options & 8)
        .setFlagWholeText(options & 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    std::vector<std::string> lines(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }

    cParserBaseDateAndTime<cParserBaseMappedIterator> mapped;
    cParserBaseDateAndTime<cParserBaseStringIterator> string;
    configure(mapped, options);
    configure(string, options);
    for (const std::string& line : lines) {
        cParserBaseMappedIteratorHandler mappedInput;
        mappedInput.useStringData(line);
        recognize(mapped, mappedInput.begin(), mappedInput.end());
        cParserBaseStringIteratorHandler stringInput;
        stringInput.copyStringData(line);
        recognize(string, stringInput.begin(), stringInput.end());
    }

    // The lines as a text column beside a numeric one, analysed as a reader would.
    cQvLogger logger;
    cCsvParserTempData store(logger);
    store.dateOrderHint = (options >> 5) & 7;
    for (const std::string& line : lines) {
        store.addDoubleValue(1.5, "1.5");
        store.addStringValue(line);
        store.newDataLine();
    }
    store.removeEmptyColumns(true, options & 1);
    return 0;
}
