// HTML data reader: the first table of an HTML file or text through the HTML table reader,
// then the tabulated reader's table copy.
#include "wave_parser/readers/text_tables/curve_plot_parser_html_data.h"

#include <exception>

#include "parsers/csv/html_parser.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace qv3
{

cCurvePlotParserHtmlData::cCurvePlotParserHtmlData(cCurvePlotDataFile& file,
                                                   cCurvePlotParserOptions& options)
    : cCurvePlotParserTabulatedData(file, options)
{}

returnCode cCurvePlotParserHtmlData::parseFile(const std::string& path)
{
    return parseFileOrString(path, true);
}

returnCode cCurvePlotParserHtmlData::parseString(const std::string& text)
{
    return parseFileOrString(text, false);
}

returnCode cCurvePlotParserHtmlData::reloadFile(const std::string& path,
                                                const std::vector<cCurvePlotDataSection*>& sections)
{
    flagReload = true;
    mFlagReload = true;
    mDataSectionsToReload = sections;
    return parseFileOrString(path, true);
}

returnCode cCurvePlotParserHtmlData::parseFileOrString(const std::string& input, bool isFile)
{
    filePath.clear();
    flagPrnFile = false;
    mDbSupport = nullptr;
    clearReloadFillOrder();
    returnCode status = returnCode::failed;
    cHtmlParser parser(mOptions);
    try {
        if (isFile) {
            filePath = input;
            fileKind = fileDbSupport::db_html;
            mFileName = filePath;
            status = parser.parseHtmlFile(input);
        } else {
            fileKind = fileDbSupport::db_tool_box_results;
            mFileName.clear();
            status = parser.parseHtmlString(input);
        }
    } catch (const std::exception&) {
        return returnCode::parser_error;
    }
    if (status != returnCode::ok)
        return status;
    try {
        cCsvParserTempData& table = parser.getTempData();
        if (table.getNbOfCols() == 0 || !copyTempCsvData(table))
            status = returnCode::file_format_recognized;
    } catch (const std::exception&) {
        status = returnCode::file_format_recognized;
    }
    mFillOrder.clear();
    return status;
}

}  // namespace qv3
