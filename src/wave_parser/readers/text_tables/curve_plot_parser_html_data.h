// cCurvePlotParserHtmlData: the reader of HTML tables (files and pasted HTML text), which
// fills a text-table store with the HTML table reader and hands it to the table copy.
#pragma once

#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"

namespace qv3
{

// One reader per read, on the caller's thread. Results: the HTML reader's own code when
// it fails (file missing, no HTML), 5 when it throws, 16 when the HTML was read but no
// section could be made from its table, else 0.
class cCurvePlotParserHtmlData : public cCurvePlotParserTabulatedData
{
public:
    cCurvePlotParserHtmlData(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    returnCode parseFile(const std::string& path);
    returnCode parseString(const std::string& text);
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);

protected:
    returnCode parseFileOrString(const std::string& input, bool isFile);
};

}  // namespace qv3
