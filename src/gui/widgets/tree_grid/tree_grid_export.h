// wxTreeGridExport: writes what a tree grid shows (its shown or selected columns and the
// rows the display keeps) to a stream as separated text or as an HTML table or document.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class wxTreeGridGeometry;
class wxTreeGridVirtual;

namespace treeGridExport
{

// The text rendering of a grid; stored and exchanged, never renumbered. The export writes
// HTML for 3 and 4 and separated text for every other value.
enum TreeGridExportFormatType : int
{
    export_none = 0,
    export_text_table = 1,
    export_spice_xml = 2,
    export_html_document = 3,
    export_html_table = 4,
};
const char* getExportFormatTypeAsString(TreeGridExportFormatType format);

// "No limit" of the range of the first shown column.
constexpr double noLowerLimit = -1e300;
constexpr double noUpperLimit = 1e300;

}  // namespace treeGridExport

using TreeGridExportFormatType = treeGridExport::TreeGridExportFormatType;

// Short-lived: made for one export over the grid's model and geometry, which it only reads
// (the model through its getters). Exported columns, in display order: the shown ones, or
// those of them whose selection bit is set. Exported rows, in row order: the unsuppressed
// rows that pass the filters, optionally without the blocks of collapsed or hidden
// expanders (their own row included) and without rows whose value in the first shown
// number column lies outside [xMin, xMax] (NaN stays). A transposed grid writes one line
// per exported column.
//
// Cells: the model's text, "-" as empty. Number cells (types 2, 3, 6) take the decimal
// comma when asked ("," becomes ":", then "." becomes ","). Separated text writes every
// other cell as a text cell, quoted when it holds a blank, the separator, the quote or a
// line break (with an empty separator: always), each quote inside doubled; a number cell
// is written as it is unless it holds the separator, the quote or a line break, which
// would break the line apart. Labels are always quoted. HTML writes &, <, > and " as
// entities. GUI thread only.
class wxTreeGridExport
{
public:
    wxTreeGridExport(wxTreeGridVirtual& model, const wxTreeGridGeometry& geometry);

    // decimalComma turns a separator of exactly "," into ";". False, nothing written, when
    // the grid does not qualify (the row order shorter than the unsuppressed rows, or the
    // number of model columns unequal to the column-selection bits, the column types or the
    // shown columns); false as well when the stream failed.
    bool exportColumns(std::ostream& out, bool selectedColumnsOnly, bool honourExpanders,
                       TreeGridExportFormatType format, bool decimalComma,
                       const std::string& separator, const std::string& quote, double xMin,
                       double xMax) const;
    // The HTML head (format 3), the table start (3 and 4) and the label row when any label
    // is not empty; every line flushed. rows: the exported rows when known (they are
    // computed when empty and the grid is transposed).
    void exportColumnsHeader(std::ostream& out, bool selectedColumnsOnly, bool honourExpanders,
                             TreeGridExportFormatType format, const std::string& separator,
                             const std::string& quote, double xMin, double xMax,
                             std::vector<unsigned>& rows) const;
    // The exported data rows; anyRowLabel: one of them has a row-header label (read only
    // while the grid is transposed, the one case that writes them).
    void exportColumnsComputeUsedRowIndices(bool selectedColumnsOnly, bool honourExpanders,
                                            double xMin, double xMax, bool& anyRowLabel,
                                            std::vector<unsigned>& rows) const;
    // The number of labels of the label row (exported rows when transposed, else exported
    // columns) and whether one of them is not empty.
    unsigned exportColumnsComputeNumberOfVisibleDataColumns(bool selectedColumnsOnly,
                                                            bool honourExpanders, double xMin,
                                                            double xMax, bool& anyLabel,
                                                            std::vector<unsigned>& rows) const;

    // Whether the grid can be exported (see exportColumns).
    bool checkGridQualifies() const;
    // The model columns exported, in display order.
    std::vector<unsigned> exportedColumns(bool selectedColumnsOnly) const;

private:
    bool checkTransposed() const;

    wxTreeGridVirtual& model;
    const wxTreeGridGeometry& geometry;
};
