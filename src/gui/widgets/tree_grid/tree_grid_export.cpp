// The tree grid's export of what it shows as separated text or HTML.
#include "gui/widgets/tree_grid/tree_grid_export.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "base/text/qv_text_quoting.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"

namespace treeGridExport
{

const char* getExportFormatTypeAsString(TreeGridExportFormatType format)
{
    switch (format) {
    case export_none:
        return "none";
    case export_text_table:
        return "text table";
    case export_spice_xml:
        return "SPICE XML";
    case export_html_document:
        return "HTML document";
    case export_html_table:
        return "HTML table";
    }
    return "unknown";
}

}  // namespace treeGridExport

namespace
{

// Output is collected and handed to the stream in pieces of about this size.
constexpr size_t writeChunk = 1 << 16;

bool checkHtml(TreeGridExportFormatType format)
{
    return format == treeGridExport::export_html_document ||
           format == treeGridExport::export_html_table;
}

bool checkNumberType(treeGridVirtual::data_type type)
{
    return type == treeGridVirtual::data_number || type == treeGridVirtual::data_number_vector ||
           type == treeGridVirtual::data_complex;
}

// "," becomes ":" first, then "." becomes ",".
void applyDecimalComma(std::string& text)
{
    for (char& c : text) {
        if (c == ',') {
            c = ':';
        } else if (c == '.') {
            c = ',';
        }
    }
}

void appendHtmlCell(std::string& out, const std::string& text)
{
    out += "<TD>";
    qv3::textQuoting::appendHtmlEscaped(out, text);
    out += "</TD>\n";
}

// Decides which cells separated text quotes. A text cell: a blank, the separator (an empty
// one is found in every text), the quote or a line break; a number cell: only what would
// break the line apart (the separator, the quote, a line break). Separators and quotes of
// one byte are looked up in a table, in one pass over the cell.
class cQuoting
{
public:
    cQuoting(const std::string& separator, const std::string& quote)
        : separator(separator), quote(quote),
          singleBytes(separator.size() <= 1 && quote.size() <= 1)
    {
        for (const unsigned char c : std::string("\r\n") + separator + quote) {
            numberSpecial[c] = true;
            textSpecial[c] = true;
        }
        textSpecial[static_cast<unsigned char>(' ')] = true;
    }

    bool checkTextNeedsQuotes(const std::string& text) const
    {
        if (separator.empty()) {
            return true;
        }
        if (singleBytes) {
            return checkHolds(text, textSpecial);
        }
        return text.find(' ') != std::string::npos || checkNumberNeedsQuotes(text);
    }
    bool checkNumberNeedsQuotes(const std::string& text) const
    {
        if (singleBytes) {
            return checkHolds(text, numberSpecial);
        }
        return text.find_first_of("\r\n") != std::string::npos ||
               (!separator.empty() && text.find(separator) != std::string::npos) ||
               (!quote.empty() && text.find(quote) != std::string::npos);
    }

private:
    static bool checkHolds(const std::string& text, const std::array<bool, 256>& special)
    {
        for (const char c : text) {
            if (special[static_cast<unsigned char>(c)]) {
                return true;
            }
        }
        return false;
    }

    const std::string& separator;
    const std::string& quote;
    const bool singleBytes;
    std::array<bool, 256> textSpecial{};
    std::array<bool, 256> numberSpecial{};
};

void flushChunk(std::ostream& out, std::string& buffer)
{
    if (buffer.size() >= writeChunk) {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
    }
}

}  // namespace

wxTreeGridExport::wxTreeGridExport(wxTreeGridVirtual& model, const wxTreeGridGeometry& geometry)
    : model(model), geometry(geometry)
{}

bool wxTreeGridExport::checkTransposed() const
{
    return geometry.rowsAndColsInverted;
}

bool wxTreeGridExport::checkGridQualifies() const
{
    const size_t columns = geometry.totalColCount;
    return geometry.rowPermutation.size() >= geometry.nonSuppressedRowCount &&
           geometry.colSelection.size() == columns && geometry.colTypes.size() == columns &&
           geometry.effectiveColCount == columns &&
           geometry.effectiveToTotalCol.size() >= geometry.effectiveColCount;
}

std::vector<unsigned> wxTreeGridExport::exportedColumns(bool selectedColumnsOnly) const
{
    std::vector<unsigned> columns;
    const unsigned shown = std::min<unsigned>(
        geometry.effectiveColCount, static_cast<unsigned>(geometry.effectiveToTotalCol.size()));
    for (unsigned position = 0; position < shown; ++position) {
        const unsigned column = geometry.effectiveToTotalCol[position];
        if (column >= geometry.totalColCount) {
            continue;
        }
        if (selectedColumnsOnly &&
            (column >= geometry.colSelection.size() || !geometry.colSelection[column])) {
            continue;
        }
        columns.push_back(column);
    }
    return columns;
}

void wxTreeGridExport::exportColumnsComputeUsedRowIndices(bool, bool honourExpanders, double xMin,
                                                          double xMax, bool& anyRowLabel,
                                                          std::vector<unsigned>& rows) const
{
    rows.clear();
    anyRowLabel = false;
    if (xMin > xMax) {
        std::swap(xMin, xMax);
    }
    // The range applies to the first shown column when it holds numbers.
    unsigned rangeColumn = geometry.totalColCount;
    if ((xMin > treeGridExport::noLowerLimit || xMax < treeGridExport::noUpperLimit) &&
        geometry.effectiveColCount != 0 && !geometry.effectiveToTotalCol.empty()) {
        const unsigned first = geometry.effectiveToTotalCol[0];
        if (first < geometry.colTypes.size() &&
            geometry.colTypes[first] == treeGridVirtual::data_number) {
            rangeColumn = first;
        }
    }
    const bool readLabels = checkTransposed();
    const unsigned expanderCount =
        honourExpanders && geometry.hasExpanders ? geometry.getNumberOfExpanders() : 0;
    const unsigned end = std::min<unsigned>(geometry.nonSuppressedRowCount,
                                            static_cast<unsigned>(geometry.rowPermutation.size()));
    unsigned next = 0;
    unsigned position = 0;
    while (position < end) {
        // Blocks of collapsed or hidden expanders starting here are left out whole.
        bool skipped = false;
        while (next < expanderCount) {
            const wxTreeGridExpander& record = geometry.expander(next);
            if (record.totalPermutedRow < position || (record.expanded && record.shown)) {
                ++next;
                continue;
            }
            if (record.totalPermutedRow == position) {
                position += std::max<unsigned>(record.nbRows, 1);
                next = std::max(next + 1, geometry.getNextVisibleExpander(record, next));
                skipped = true;
            }
            break;
        }
        if (skipped) {
            continue;
        }
        const unsigned dataRow = geometry.rowPermutation[position++];
        if (dataRow >= geometry.totalRowCount) {
            continue;
        }
        if (geometry.filteringEnabled && !geometry.checkIfRowIsShown(dataRow)) {
            continue;
        }
        if (rangeColumn < geometry.totalColCount) {
            const double x = model.treeGridVirtualGetDoubleValue(rangeColumn, dataRow);
            // NaN fails both tests and stays.
            if (x < xMin || x > xMax) {
                continue;
            }
        }
        rows.push_back(dataRow);
        if (readLabels && !anyRowLabel) {
            anyRowLabel = !model.treeGridVirtualGetRowHeaderLabel(dataRow).empty();
        }
    }
}

unsigned wxTreeGridExport::exportColumnsComputeNumberOfVisibleDataColumns(
    bool selectedColumnsOnly, bool honourExpanders, double xMin, double xMax, bool& anyLabel,
    std::vector<unsigned>& rows) const
{
    anyLabel = false;
    if (checkTransposed()) {
        if (rows.empty()) {
            exportColumnsComputeUsedRowIndices(selectedColumnsOnly, honourExpanders, xMin, xMax,
                                               anyLabel, rows);
        } else {
            for (const unsigned row : rows) {
                if (!model.treeGridVirtualGetRowHeaderLabel(row).empty()) {
                    anyLabel = true;
                    break;
                }
            }
        }
        return static_cast<unsigned>(rows.size());
    }
    const std::vector<unsigned> columns = exportedColumns(selectedColumnsOnly);
    for (const unsigned column : columns) {
        if (!model.treeGridVirtualGetColHeaderLabel(column).empty()) {
            anyLabel = true;
            break;
        }
    }
    return static_cast<unsigned>(columns.size());
}

void wxTreeGridExport::exportColumnsHeader(std::ostream& out, bool selectedColumnsOnly,
                                           bool honourExpanders, TreeGridExportFormatType format,
                                           const std::string& separator, const std::string& quote,
                                           double xMin, double xMax,
                                           std::vector<unsigned>& rows) const
{
    const bool html = checkHtml(format);
    if (format == treeGridExport::export_html_document) {
        static const char* const head[] = {
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
            "<HTML>",
            "<HEAD>",
            "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=utf-8\">",
            "<TITLE></TITLE>",
            "<META NAME=\"GENERATOR\" CONTENT=\"Ostrel LumzoWave\">",
            "</HEAD>",
            "<BODY>",
        };
        for (const char* line : head) {
            out << line << std::endl;
        }
    }
    bool anyLabel = false;
    const unsigned count = exportColumnsComputeNumberOfVisibleDataColumns(
        selectedColumnsOnly, honourExpanders, xMin, xMax, anyLabel, rows);
    if (html) {
        out << "<TABLE COLS=" << count << " BORDER=1>" << std::endl;
        out << "<TBODY>" << std::endl;
    }
    if (!anyLabel) {
        return;
    }
    std::vector<std::string> labels;
    if (checkTransposed()) {
        for (const unsigned row : rows) {
            labels.push_back(model.treeGridVirtualGetRowHeaderLabel(row));
        }
    } else {
        for (const unsigned column : exportedColumns(selectedColumnsOnly)) {
            labels.push_back(model.treeGridVirtualGetColHeaderLabel(column));
        }
    }
    // Transposed, the first cell of every line is a column label: an empty cell keeps the
    // labels above their columns.
    if (checkTransposed()) {
        labels.insert(labels.begin(), std::string());
    }
    std::string line;
    if (html) {
        out << "<TR>" << std::endl;
        for (const std::string& label : labels) {
            line = "<TD>";
            qv3::textQuoting::appendHtmlEscaped(line, label);
            out << line << "</TD>" << std::endl;
        }
        out << "</TR>" << std::endl;
        return;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i != 0) {
            line += separator;
        }
        // The empty cell of a transposed grid is an empty field, not an empty label.
        if (i != 0 || !checkTransposed()) {
            qv3::textQuoting::appendQuoted(line, labels[i], quote);
        }
    }
    out << line << std::endl;
}

bool wxTreeGridExport::exportColumns(std::ostream& out, bool selectedColumnsOnly,
                                     bool honourExpanders, TreeGridExportFormatType format,
                                     bool decimalComma, const std::string& separatorText,
                                     const std::string& quote, double xMin, double xMax) const
{
    if (!checkGridQualifies()) {
        return false;
    }
    const std::string separator = decimalComma && separatorText == "," ? ";" : separatorText;
    const bool html = checkHtml(format);
    std::vector<unsigned> rows;
    bool anyRowLabel = false;
    exportColumnsComputeUsedRowIndices(selectedColumnsOnly, honourExpanders, xMin, xMax,
                                       anyRowLabel, rows);
    exportColumnsHeader(out, selectedColumnsOnly, honourExpanders, format, separator, quote, xMin,
                        xMax, rows);
    const std::vector<unsigned> columns = exportedColumns(selectedColumnsOnly);

    const cQuoting quoting(separator, quote);
    std::string buffer;
    buffer.reserve(writeChunk + 4096);
    const auto appendCell = [&](unsigned column, unsigned row) {
        qv3::cQvString text = model.treeGridVirtualGetValue(column, row);
        if (text == "-") {
            text.clear();
        }
        treeGridVirtual::data_type type = geometry.colTypes[column];
        if (type == treeGridVirtual::data_per_cell) {
            type = model.treeGridVirtualGetCellDataType(column, row);
        }
        const bool number = checkNumberType(type);
        if (number && decimalComma) {
            applyDecimalComma(text);
        }
        if (html) {
            appendHtmlCell(buffer, text);
        } else if (number ? quoting.checkNumberNeedsQuotes(text)
                          : quoting.checkTextNeedsQuotes(text)) {
            qv3::textQuoting::appendQuoted(buffer, text, quote);
        } else {
            buffer += text;
        }
    };

    if (!checkTransposed()) {
        for (const unsigned row : rows) {
            if (html) {
                buffer += "<TR>\n";
                for (const unsigned column : columns) {
                    appendCell(column, row);
                }
                buffer += "</TR>\n\n";
            } else {
                bool first = true;
                for (const unsigned column : columns) {
                    if (!first) {
                        buffer += separator;
                    }
                    first = false;
                    appendCell(column, row);
                }
                buffer += '\n';
            }
            flushChunk(out, buffer);
        }
    } else {
        for (const unsigned column : columns) {
            const std::string label = model.treeGridVirtualGetColHeaderLabel(column);
            if (html) {
                buffer += "<TR>\n";
                appendHtmlCell(buffer, label);
                for (const unsigned row : rows) {
                    appendCell(column, row);
                    flushChunk(out, buffer);
                }
                buffer += "</TR>\n";
            } else {
                qv3::textQuoting::appendQuoted(buffer, label, quote);
                for (const unsigned row : rows) {
                    buffer += separator;
                    appendCell(column, row);
                    flushChunk(out, buffer);
                }
                buffer += '\n';
            }
        }
    }
    if (html) {
        buffer += "</TBODY>\n</TABLE>\n";
        if (format == treeGridExport::export_html_document) {
            buffer += "</BODY>\n</HTML>\n";
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
    return !out.fail();
}
