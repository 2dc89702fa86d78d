// cGridExporter: writes a table of curves (sweep columns, then one column per curve over
// their common sweep) as a file of one of the table formats; one template over the table
// model, for the export driver's table and the viewer's data table (curve file writers).
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "wave_parser/writers/curve_file_exporter_common_options.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"
#include "wave_parser/export_grid/formats/grid_exporter_column.h"

class cExportGridData;

namespace qv3
{

class cCurvePlotDataCurveHierarchy;
class cCurvePlotDataFile;
class cCurvePlotParserPlugin;

namespace curvePlotParserPlugin
{
class cPluginExporter;
}

namespace gridExporter
{

template <class TABLE>
class cColumnBlocks;

// While it lives the table formats its cells as the text exports want them: the options'
// precision (0 to 99), scientific notation and the options' interpolation of missing
// values; the table's own three settings come back at its end.
template <class TABLE>
class cTextTableSettings
{
public:
    cTextTableSettings(TABLE& table, const cCurveFileExporterCommonOptions& options);
    ~cTextTableSettings();
    cTextTableSettings(const cTextTableSettings&) = delete;
    cTextTableSettings& operator=(const cTextTableSettings&) = delete;

private:
    TABLE& mTable;
    unsigned mPrecision;
    bool mScientific;
    bool mInterpolate;
};

// The bytes that make a CSV field need its delimiters, as a table for the usual
// one-character separator and delimiter (simple); otherwise the texts are searched.
struct cCsvSpecialBytes
{
    cCsvSpecialBytes(const std::string& separator, const std::string& delimiter)
        : simple(separator.size() == 1 && delimiter.size() == 1)
    {
        if (simple)
            for (const char c : {separator[0], delimiter[0], '\n', '\r'})
                table[static_cast<unsigned char>(c)] = true;
    }

    bool simple = false;
    std::array<bool, 256> table{};
};

}  // namespace gridExporter

// The exporter owns only its column list; container, options and table are the caller's
// and outlive it. Every export receives an opened output stream (PWF and plug-in exports
// file names), writes and answers true when the table was written: opening, closing and
// deleting a failed file are the caller's. A write error of the stream makes the export
// false. Messages go to the options' logger. One thread; the table must not change while
// an export runs.
//
// The table model offers the column queries and cells of cExportGridList (absolute
// column indices, sweep columns first) and its precision, scientific, interpolation and
// bus settings; a table with appendValueText(col, row, text) has its cell texts appended
// through it, others through getValueImpl.
//
// A new format adds its operations here, defines them in grid_exporter_<format>_impl.h
// and includes that header in grid_exporter_instance.cpp. Formats that work on the
// column list start with computeColumnVector (and makeColumnNamesUnique when their names
// must differ).
template <class TABLE>
class cGridExporter : public cCurvePlotParserBin
{
public:
    using table_type = TABLE;

    cGridExporter(cCurvePlotDataFile& file, cCurveFileExporterCommonOptions& options, TABLE& table);

    // ---- formats -----------------------------------------------------------------------
    // CSV (export type 3) of the table's columns as they are, at most mMaxRows table rows;
    // rows whose real first column lies below mStart are left out, the first above mStop
    // ends the table. A text holding the separator, the delimiter or a line break is
    // delimited with inner delimiters doubled (header labels and texts always are).
    // False with "No data to export." for a table without columns, nothing written.
    bool exportToCsv(std::ostream& out);
    // HTML 3.2 (export type 4): every row (mMaxRows does not apply), the same range rule;
    // cells and headers with &, <, > and " escaped.
    bool exportToHtml(std::ostream& out);
    // Writes nothing and answers false.
    bool exportToPsfBinReal(std::ostream& out);

    // MATLAB level 5 MAT file (type as the caller set it): the cell arrays of the numeric
    // columns' names and units (when their variable names are set) and the matrix of their
    // values, compressed with mCompress. False with an error before anything is written
    // without a matrix name, without numeric columns or when a size does not fit the
    // format's 32-bit fields.
    bool exportToMatlabV5(std::ostream& out);
    // Value change dump (type 13) of a table with one real sweep column.
    bool exportToVcd(std::ostream& out);
    // One TDMS segment (type 12) at the stream's position: group groupName ("group" when
    // empty), one channel per column.
    bool exportToTdms(std::ostream& out, const std::string& groupName);
    bool exportSegmentToTdms(std::ostream& out, const std::string& groupName);
    // SPICE piecewise-linear sources (type 20), the same inside an XML curve list (22),
    // the writer of both for the type the caller set, and ".nodeset" lines (23).
    bool exportToSpicePwl(std::ostream& out);
    bool exportToXmlSpice(std::ostream& out);
    bool exportToSpicePwlImpl(std::ostream& out);
    bool exportToSpiceIc(std::ostream& out);
    // Marlex-compatible binary tables: real values (type 18), complex pairs (type 14).
    bool exportToTmf(std::ostream& out);
    bool exportToAmf(std::ostream& out);
    // The table as section sectionName of a new PWF file (type 11): one curve per table
    // column, sweep columns flagged, digital columns as logic curves (type 74) with values
    // only in rows showing one. An existing file is replaced only when the export
    // succeeded; a failed one leaves nothing it created. The table's interpolation setting
    // comes back. False with an error when a step fails.
    bool exportToPwf(const std::string& fileName, const std::string& sectionName);
    // The table through the exporter exporterName of plugin (type 2) into fileName: the
    // section with its time scale, the curve columns as scope variables (or, when the
    // exporter takes no scopes, every column as a curve), then one row of values per table
    // row of the range. Columns the exporter cannot take (texts, logic) are left out; with
    // splitComplex complex columns go out as their two parts. The table's interpolation
    // setting comes back. False without a message when the exporter cannot open the file;
    // false with an error, before the plug-in is called, for more than 2^32 - 1 rows.
    bool exportToPlugin(cCurvePlotParserPlugin& plugin, const std::string& exporterName,
                        const std::string& fileName, bool splitComplex);

    // ---- shared by the formats -------------------------------------------------------
    // Rebuilds mColumns from the table: every sweep column; the curve columns that
    // mColumnMask (by table column index) does not switch off and, for VCD (mExportType
    // 13), that have a VCD type. Texts, logic and buses (type 2) go with skipNonNumeric,
    // except single-bit logic unless skipAllNonNumeric. With splitComplex a complex column
    // becomes the components of its view (real and imaginary part by default). For VCD
    // each curve column gets the identifier code of its position among them.
    void computeColumnVector(bool splitComplex, bool skipNonNumeric, bool skipAllNonNumeric);
    // A name met before becomes name_N with one counter for the whole list, raised until
    // the name is new: a, a, b, b give a, a_1, b, b_2.
    void makeColumnNamesUnique();
    // The scope tree of the curve columns' names (lower-cased unless mKeepCase; of a name
    // with "(" the part inside the parentheses), by their positions among the curve
    // columns.
    void computeHierarchyForScopes(cCurvePlotDataCurveHierarchy& hierarchy) const;
    bool checkForComplexColumn() const;
    // The names (units) of mColumns in order, replacing the list.
    void getVariableNames(std::vector<std::string>& names) const;
    void getVariableUnits(std::vector<std::string>& units) const;
    // Low states give mLogicLevel0, high states mLogicLevel1, high impedance their mean;
    // other states leave value as it is.
    void convertLogicValueToDouble(char state, double& value) const;

    // ---- helpers of the formats ------------------------------------------------------
    // "\n" with mUnixNewLine, else "\r\n".
    const char* lineEnd() const { return mOptions.mUnixNewLine ? "\n" : "\r\n"; }
    // The table's text of a cell appended to text.
    void appendCellText(unsigned col, unsigned row, std::string& text);

    cCurvePlotDataFile& mFile;
    cCurveFileExporterCommonOptions& mOptions;
    TABLE& mTable;
    // The exported columns; each export that uses them rebuilds them.
    std::vector<gridExporter::cColumn> mColumns;
    // Stream position where the TDMS segment being written begins; 0 otherwise.
    std::uint64_t mSegmentStart = 0;

    // VCD time scale of the table: the seconds per unit of an integer time sweep when the
    // time scale is automatic or one was set, 0 when the scale came from the sweep's grain
    // or the text was bad, -1 when no positive factor results.
    double computeVcdScaleFactor();
    // The "$scope", "$var" and "$upscope" lines of node and below.
    void generateVcdScopeRecursive(std::string& out, const cCurvePlotDataCurveHierarchy& node,
                                   const std::string& prefix);
    // The scopes of node and below through the plug-in exporter, each curve column of a
    // scope as its variable of rows values; true when any scope or variable was defined.
    bool generatePluginScopesRecursive(curvePlotParserPlugin::cPluginExporter& exporter,
                                       const cCurvePlotDataCurveHierarchy& node,
                                       const std::string& prefix, std::uint32_t rows);
    // ".nodeset name=value" of the column's curve at mInitialConditionX; false (nothing
    // written) without curve or value there.
    bool exportSpiceNodeset(std::ostream& out, const gridExporter::cColumn& column,
                            const char* lineEnd);
    // The Marlex header of the column names (column 0, the sweep, unnamed).
    bool exportMarlexHeader(std::ostream& out);

private:
    // The first and end row of the exported range of a real first column: rows below
    // mStart before the range move its start, the first row above mStop ends it. The x
    // values come from blocks, whose key column is the first column's.
    void findTdmsRowRange(gridExporter::cColumnBlocks<TABLE>& blocks, std::uint64_t& first,
                          std::uint64_t& end);
    bool exportMarlexRows(std::ostream& out, bool complexPairs);
    // A number as the SPICE and VCD texts want it: scientific, mPrecision digits.
    void appendScientific(std::string& out, double value) const;

    // One CSV field: the text as it is, or delimited (inner delimiters doubled) when
    // delimit is set or the text holds the separator, the delimiter or a line break.
    void appendCsvField(std::string& out, const std::string& text, bool delimit) const;
    bool checkCsvFieldNeedsDelimiter(const char* first, const char* last) const;
    bool checkCsvFieldNeedsDelimiter(const gridExporter::cCsvSpecialBytes& special,
                                     const char* first, const char* last) const;
    // Encloses the text from start to the end of out in delimiters (inner ones doubled);
    // nothing without a delimiter.
    void delimitCsvField(std::string& out, std::size_t start) const;
};

extern template class gridExporter::cTextTableSettings<cExportGridData>;
extern template class cGridExporter<cExportGridData>;

}  // namespace qv3
