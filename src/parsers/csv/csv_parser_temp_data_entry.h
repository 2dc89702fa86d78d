// One cell of a text table as the table store hands it out: its written text, its real
// and imaginary value and its kind. Part of the text-table readers.
#pragma once

#include <cstdint>
#include <string>

namespace qv3
{

namespace csvParserTempDataEntry
{

// Kinds of a cell; shared as fixed numbers by the scanner, the analysis and the copy into
// curves: never renumber.
enum entry_kind : std::int32_t
{
    empty_entry = 0,
    real_entry = 1,
    complex_entry = 2,
    string_entry = 3
};
// "empty", "real", "complex", "string"; "unknown" for other values.
std::string entry_kind_to_string(std::int32_t kind);

}  // namespace csvParserTempDataEntry

// A cell by value. Undefined values are NaN; an empty cell has the text "".
class cCsvParserTempDataEntry
{
public:
    cCsvParserTempDataEntry();
    // A string cell, or an empty cell when `text` is empty.
    explicit cCsvParserTempDataEntry(const std::string& text);
    cCsvParserTempDataEntry(double value, const std::string& text);
    cCsvParserTempDataEntry(double re, double im, const std::string& text);

    void clear();

    // Whether the cell can name a column: no complex cell, no real cell with a fraction
    // or beyond 32 bits, and a text that is more than a ruler of "#*+-=^_".
    bool checkMakesSenseAsColName() const;

    std::string text;
    double real;
    double imag;
    std::int32_t kind;  // csvParserTempDataEntry::entry_kind
};

}  // namespace qv3
