// Comparison of two CSV files, line by line and field by field.
#include "parsers/csv/csv_file_comparison.h"

#include <charconv>
#include <cmath>

namespace qv3
{

namespace
{

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Passes over line ends, blank lines included.
void skipLineEnds(cParserBaseFileIterator& p, const cParserBaseFileIterator& end)
{
    while (p < end && isLineEnd(*p))
        ++p;
}

}  // namespace

unsigned cCsvFileComparison::compareFiles(const std::string& firstPath,
                                          const std::string& secondPath)
{
    cParserBaseFileIteratorHandler first;
    if (first.openBinaryFile(firstPath, 0) != returnCode::ok)
        return static_cast<unsigned>(returnCode::file_not_found);
    cParserBaseFileIteratorHandler second;
    if (second.openBinaryFile(secondPath, 0) != returnCode::ok)
        return static_cast<unsigned>(returnCode::file_not_found);
    return compareFiles(first, second);
}

unsigned cCsvFileComparison::compareFiles(cParserBaseFileIteratorHandler& first,
                                          cParserBaseFileIteratorHandler& second)
{
    const unsigned same = static_cast<unsigned>(returnCode::ok);
    const unsigned differ = static_cast<unsigned>(returnCode::failed);
    cParserBaseFileIterator& a = first.begin();
    cParserBaseFileIterator& b = second.begin();
    const cParserBaseFileIterator& endA = first.end();
    const cParserBaseFileIterator& endB = second.end();
    skipLineEnds(a, endA);
    skipLineEnds(b, endB);
    std::string fieldA, fieldB;
    while (a < endA && b < endB) {
        // One line: fields in step, and both lines end at the same field.
        for (;;) {
            parseDataString(a, endA, fieldA);
            parseDataString(b, endB, fieldB);
            if (!checkFieldsMatch(fieldA, fieldB))
                return differ;
            bool commaA = a < endA && *a == ',';
            bool commaB = b < endB && *b == ',';
            if (commaA != commaB)
                return differ;
            if (!commaA)
                break;
            ++a;
            ++b;
        }
        skipLineEnds(a, endA);
        skipLineEnds(b, endB);
        a.advanceBuffer();
        b.advanceBuffer();
    }
    // What is left of either file must be line ends only.
    return (a < endA || b < endB) ? differ : same;
}

bool cCsvFileComparison::parseDataString(cParserBaseFileIterator& position,
                                         const cParserBaseFileIterator& end, std::string& text)
{
    text.clear();
    if (!(position < end))
        return false;
    cParserBaseFileIterator& p = position;
    if (*p == '"') {
        text.push_back('"');
        ++p;
        while (p < end) {
            char c = *p;
            text.push_back(c);
            ++p;
            if (c == '"') {
                if (!(p < end) || *p != '"')
                    break;
                text.push_back('"');
                ++p;
            }
        }
    }
    while (p < end && *p != ',' && !isLineEnd(*p)) {
        text.push_back(*p);
        ++p;
    }
    return true;
}

bool cCsvFileComparison::checkIsNumber(const std::string& text, double& value)
{
    std::size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (start >= text.size())
        return false;
    char first = text[start];
    if (!((first >= '0' && first <= '9') || first == '.'))
        return false;
    for (std::size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    }
    const char* begin = text.data() + start;
    const char* stop = text.data() + text.size();
    auto result = std::from_chars(begin, stop, value);
    if (result.ptr != stop)
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: beyond the range is infinity, below it zero.
        bool huge = false;
        std::size_t e = text.find_first_of("eE");
        if (e != std::string::npos)
            huge = text.find('-', e) == std::string::npos;
        value = huge ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    if (text[0] == '-')
        value = -value;
    return true;
}

bool cCsvFileComparison::checkFieldsMatch(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    double x, y;
    if (!checkIsNumber(a, x) || !checkIsNumber(b, y))
        return false;
    if (!std::isfinite(x) || !std::isfinite(y))
        return x == y;
    double d = std::fabs(x - y);
    double r = x != 0 ? d / std::fabs(x) : d / std::fabs(y);
    return !(d > 1e-10 && r > 1e-10);
}

}  // namespace qv3
