// The date and time recognizer for the three iterator kinds, compiled once.
#include "parsers/csv/parser_base_date_and_time_impl.h"

namespace qv3
{

std::string parserBaseDateAndTime::time_and_date_type_to_string(std::uint32_t type)
{
    switch (type) {
    case none_type:
        return "none";
    case not_recognized_type:
        return "not recognized";
    case other_arrangement_type:
        return "other arrangement";
    case month_day_year_type:
        return "month, day, year";
    case day_month_year_type:
        return "day, month, year";
    case year_month_day_type:
        return "year, month, day";
    case undecided_then_year_type:
        return "undecided, then year";
    case undecided_type:
        return "undecided";
    case time_of_day_type:
        return "time of day";
    default:
        return "unknown";
    }
}

template class cParserBaseDateAndTime<cParserBaseStringIterator>;
template class cParserBaseDateAndTime<cParserBaseFileIterator>;
template class cParserBaseDateAndTime<cParserBaseMappedIterator>;

}  // namespace qv3
