// cCsvFileComparison: decides whether two comma-separated text files hold the same table,
// numbers within a tolerance and everything else byte for byte. Part of the CSV readers;
// serves the viewer's host interface.
#pragma once

#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_file_iterator.h"

#include <string>

namespace qv3
{

// Scans both files side by side in blocks, so files of any size are compared without
// being held whole. Built on the stack for one comparison; nothing is logged.
class cCsvFileComparison : public cParserBase<cParserBaseFileIterator>
{
public:
    // 0 (ok) when both files hold the same table, 3 (failed) at the first difference,
    // 4 (file not found) when either file cannot be opened.
    unsigned compareFiles(const std::string& firstPath, const std::string& secondPath);
    unsigned compareFiles(cParserBaseFileIteratorHandler& first,
                          cParserBaseFileIteratorHandler& second);

    // One field as written: up to the next ',' or line end, a double-quoted stretch (with
    // doubled quotes) protecting its commas and line ends. False only at the end of the
    // input.
    bool parseDataString(cParserBaseFileIterator& position, const cParserBaseFileIterator& end,
                         std::string& text);

    // Two fields match when they are the same bytes, or both are numbers that differ by
    // at most 1e-10 absolutely or relatively (numbers that are not both finite match only
    // when equal).
    static bool checkFieldsMatch(const std::string& a, const std::string& b);
    // The whole text as a real number: optional sign, digits with an optional point and
    // exponent; no blanks, no unit suffix.
    static bool checkIsNumber(const std::string& text, double& value);
};

}  // namespace qv3
