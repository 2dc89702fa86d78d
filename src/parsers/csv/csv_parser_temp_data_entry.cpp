// One cell of a text table by value.
#include "parsers/csv/csv_parser_temp_data_entry.h"

#include "base/core/qv_numbers.h"

#include <cmath>
#include <limits>

namespace qv3
{

std::string csvParserTempDataEntry::entry_kind_to_string(std::int32_t kind)
{
    switch (kind) {
    case empty_entry:
        return "empty";
    case real_entry:
        return "real";
    case complex_entry:
        return "complex";
    case string_entry:
        return "string";
    default:
        return "unknown";
    }
}


cCsvParserTempDataEntry::cCsvParserTempDataEntry()
    : real(notANumber), imag(notANumber), kind(csvParserTempDataEntry::empty_entry)
{}

cCsvParserTempDataEntry::cCsvParserTempDataEntry(const std::string& text_)
    : text(text_), real(notANumber), imag(notANumber), kind(text_.empty() ? csvParserTempDataEntry::empty_entry
                                                            : csvParserTempDataEntry::string_entry)
{}

cCsvParserTempDataEntry::cCsvParserTempDataEntry(double value, const std::string& text_)
    : text(text_), real(value), imag(notANumber), kind(csvParserTempDataEntry::real_entry)
{}

cCsvParserTempDataEntry::cCsvParserTempDataEntry(double re, double im, const std::string& text_)
    : text(text_), real(re), imag(im), kind(csvParserTempDataEntry::complex_entry)
{}

void cCsvParserTempDataEntry::clear()
{
    text.clear();
    real = notANumber;
    imag = notANumber;
    kind = csvParserTempDataEntry::empty_entry;
}

bool cCsvParserTempDataEntry::checkMakesSenseAsColName() const
{
    if (kind == csvParserTempDataEntry::complex_entry)
        return false;
    if (kind == csvParserTempDataEntry::real_entry) {
        // The negated test also refuses NaN.
        if (!(real >= -2147483648.0 && real < 2147483648.0))
            return false;
        if (std::trunc(real) != real)
            return false;
    }
    for (char c : text) {
        switch (c) {
        case '#':
        case '*':
        case '+':
        case '-':
        case '=':
        case '^':
        case '_':
            break;
        default:
            return true;
        }
    }
    return false;
}

}  // namespace qv3
