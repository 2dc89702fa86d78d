// Definitions of cGridExporter's text table formats, CSV and HTML 3.2. Included only where
// the template is instantiated (grid_exporter_instance.cpp).
#pragma once

#include <cmath>
#include <ostream>
#include <string_view>

#include "base/text/qv_text_quoting.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_text_output.h"

namespace qv3
{

template <class TABLE>
bool cGridExporter<TABLE>::checkCsvFieldNeedsDelimiter(const char* first, const char* last) const
{
    const std::string& delimiter = mOptions.mTextDelimiter;
    const std::string& separator = mOptions.mSeparator;
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    return text.find_first_of("\r\n") != std::string_view::npos ||
           (!separator.empty() && text.find(separator) != std::string_view::npos) ||
           (!delimiter.empty() && text.find(delimiter) != std::string_view::npos);
}

template <class TABLE>
bool cGridExporter<TABLE>::checkCsvFieldNeedsDelimiter(
    const gridExporter::cCsvSpecialBytes& special, const char* first, const char* last) const
{
    if (!special.simple)
        return checkCsvFieldNeedsDelimiter(first, last);
    bool found = false;
    for (const char* c = first; c != last; ++c)
        found |= special.table[static_cast<unsigned char>(*c)];
    return found;
}

template <class TABLE>
void cGridExporter<TABLE>::delimitCsvField(std::string& out, std::size_t start) const
{
    const std::string& delimiter = mOptions.mTextDelimiter;
    // Without a delimiter nothing can enclose the text.
    if (delimiter.empty())
        return;
    const std::string text = out.substr(start);
    out.resize(start);
    textQuoting::appendQuoted(out, text, delimiter);
}

template <class TABLE>
void cGridExporter<TABLE>::appendCsvField(std::string& out, const std::string& text,
                                          bool delimit) const
{
    const std::size_t start = out.size();
    out += text;
    if (delimit || checkCsvFieldNeedsDelimiter(out.data() + start, out.data() + out.size()))
        delimitCsvField(out, start);
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToCsv(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_csv;
    const unsigned columns =
        mTable.getNumberOfSweepVariables() + mTable.getNumberOfOrdinaryVariables();
    if (columns == 0) {
        mOptions.mLogger.warnMsg("No data to export.");
        return false;
    }
    gridExporter::cTextTableSettings<TABLE> settings(mTable, mOptions);
    const char* const newLine = lineEnd();
    const unsigned rows =
        static_cast<unsigned>(std::min<std::uint64_t>(mTable.getNumberOfRows(), mOptions.mMaxRows));
    gridExporter::cTextOutput output(out);
    std::string& text = output.text();
    const gridExporter::cCsvSpecialBytes special(mOptions.mSeparator, mOptions.mTextDelimiter);

    std::vector<unsigned> types(columns);
    for (unsigned i = 0; i < columns; ++i) {
        if (i != 0)
            text += mOptions.mSeparator;
        appendCsvField(text, mTable.getColHeaderLabelImpl(i), true);
        types[i] = mTable.getColTypeImpl(i);
    }
    text += newLine;
    bool ok = output.pass();

    const bool oneByteSeparator = mOptions.mSeparator.size() == 1;
    for (unsigned row = 0; row < rows && ok; ++row) {
        bool firstCellEmpty = false;
        if (types[0] == curvePlotProperties::data_double) {
            const double x = mTable.getDoubleValueImpl(0, row);
            if (x < mOptions.mStart)
                continue;
            if (x > mOptions.mStop)
                break;
            firstCellEmpty = std::isnan(x);
        }
        for (unsigned i = 0; i < columns; ++i) {
            if (i != 0) {
                if (oneByteSeparator)
                    text.push_back(mOptions.mSeparator[0]);
                else
                    text += mOptions.mSeparator;
            }
            if (i == 0 && firstCellEmpty)
                continue;
            // The cell's text goes straight behind the line; what must be enclosed is
            // enclosed afterwards.
            const std::size_t start = text.size();
            appendCellText(i, row, text);
            const char* const first = text.data() + start;
            const char* const last = text.data() + text.size();
            switch (types[i]) {
            case curvePlotProperties::data_double:
                // "-" is the table's text of a missing value: an empty field.
                if (last - first == 1 && *first == '-')
                    text.resize(start);
                else if (checkCsvFieldNeedsDelimiter(special, first, last))
                    delimitCsvField(text, start);
                break;
            case curvePlotProperties::data_double_complex:
                if (checkCsvFieldNeedsDelimiter(special, first, last))
                    delimitCsvField(text, start);
                break;
            default:
                delimitCsvField(text, start);
            }
        }
        text += newLine;
        ok = output.pass();
    }
    return output.finish() && ok;
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToHtml(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_html;
    const unsigned columns =
        mTable.getNumberOfSweepVariables() + mTable.getNumberOfOrdinaryVariables();
    gridExporter::cTextTableSettings<TABLE> settings(mTable, mOptions);
    const std::string newLine = lineEnd();
    gridExporter::cTextOutput output(out);
    std::string& text = output.text();

    for (const char* line :
         {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "<HTML>", "<HEAD>",
          "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; "
          "charset=utf-8\">",
          "<TITLE></TITLE>", "<META NAME=\"GENERATOR\" CONTENT=\"Ostrel LumzoWave\">", "</HEAD>",
          "<BODY>"})
        text += line + newLine;
    text += "<TABLE COLS=" + std::to_string(columns) + " BORDER=1>" + newLine;
    text += "<TBODY>" + newLine + "<TR>" + newLine;
    for (unsigned i = 0; i < columns; ++i) {
        text += "<TD>";
        textQuoting::appendHtmlEscaped(text, mTable.getColHeaderLabelImpl(i));
        text += "</TD>" + newLine;
    }
    text += "</TR>" + newLine;
    bool ok = output.pass();

    const bool realFirstColumn =
        columns != 0 && mTable.getColTypeImpl(0) == curvePlotProperties::data_double;
    const unsigned rows = columns == 0 ? 0 : mTable.getNumberOfRows();
    std::string cell;
    for (unsigned row = 0; row < rows && ok; ++row) {
        if (realFirstColumn) {
            const double x = mTable.getDoubleValueImpl(0, row);
            if (x < mOptions.mStart)
                continue;
            if (x > mOptions.mStop)
                break;
        }
        text += "<TR>" + newLine;
        for (unsigned i = 0; i < columns; ++i) {
            cell.clear();
            appendCellText(i, row, cell);
            text += "<TD>";
            if (cell != "-")
                textQuoting::appendHtmlEscaped(text, cell);
            text += "</TD>";
            text += newLine;
        }
        text += "</TR>" + newLine;
        ok = output.pass();
    }
    for (const char* line : {"</TBODY>", "</TABLE>", "</BODY>", "</HTML>"})
        text += line + newLine;
    return output.finish() && ok;
}

}  // namespace qv3
