// cCsvParserTempData: the store that holds one text table while it is read (cells, column
// records, comment rows, error counters) and classifies it: column types, column names
// and enumeration levels, sweep columns. Part of the text-table readers.
#pragma once

#include "parsers/csv/csv_cells.h"
#include "parsers/csv/csv_parser_temp_data_entry.h"
#include "parsers/csv/csv_sweep_col_information.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv3
{

class cQvLogger;

namespace csvParserTempData
{

// Column types, shared as fixed numbers by the analysis, the scanner and the copy into
// curves: never renumber.
enum col_type : std::uint32_t
{
    unknown_col = 0,  // unknown or empty
    real_col = 1,
    complex_col = 2,
    string_col = 3,
    fixed_width_string_col = 4,
    date_and_time_col = 5,  // also seconds since 1970
    milliseconds_col = 6,   // milliseconds since 1970 (the cells hold seconds once typed)
    date_col = 7,
    enumeration_col = 8,
    enumeration_in_runs_col = 9,
    fixed_width_enumeration_col = 10,
    fixed_width_enumeration_in_runs_col = 11,
    index_col = 12
};
// Display text of a column type; "unknown" for other values.
std::string col_type_to_string(std::uint32_t type);
// Types 1, 2, 5, 6, 7 and 12.
bool checkIsNumericColType(std::uint32_t type);

// A comment row (or a header row taken from the data, whose text is empty).
struct cCommentLine
{
    unsigned row = 0;   // row index, comment rows included
    std::string text;   // the comment as the scanner handed it in
    bool wide = false;  // the row had more cells than the table has columns
};

struct cCsvCol
{
    std::string name;
    std::uint32_t type = unknown_col;  // col_type
    double fillRatio = 0;              // share of data rows whose cell is not empty
    // Cells of each kind added through the filling operations (padding not counted).
    unsigned emptyCount = 0;
    unsigned realCount = 0;
    unsigned complexCount = 0;
    unsigned stringCount = 0;  // also the number of measured texts
    unsigned shortestText = 4294967295u;
    unsigned longestText = 0;
    unsigned totalText = 0;
    std::set<std::string, std::less<>> distinctTexts;  // at most 200
    unsigned runCount = 0;                             // 1 + runs of equal consecutive values
    bool flag = false;                                 // the owner's mark; moves with the column
};

}  // namespace csvParserTempData

// The table store. One store serves one parse; it is a value object without virtual
// operations that reports through the owner's logger, which must outlive it. Rows are
// numbered from 0 in reading order, comment rows included; once the column count is
// fixed, cell (r, c) is cells[r * column count + c] and every row holds column count cells.
class cCsvParserTempData
{
public:
    explicit cCsvParserTempData(cQvLogger& logger);

    // Removes cells and comment records and resets the counters and the column count;
    // keeps the Xyce flag, the date-order hint, the sweep root and the text source.
    void clear();
    // Drops columns from `n` on or appends new ones; cells are not touched.
    void resizeCols(unsigned n);
    // Texts handed in that lie inside [first, first + size) are kept as spans into that
    // memory instead of copies; it must stay valid and unchanged while the store holds
    // cells. nullptr copies every text (the default).
    void setTextSource(const char* first, std::size_t size) { cells.setTextSource(first, size); }

    // ---- filling, per row: add operations, at most one mark, then newDataLine ----
    void addDoubleValue(double value, std::string_view text)
    {
        // The common case inline: the column count is fixed and the row has room.
        if (m_currentColumn < cols.size()) {
            ++m_storedEntries;
            ++m_numericOrEmptyEntries;
            ++cols[m_currentColumn++].realCount;
            cells.pushReal(value, text);
        } else {
            addDoubleValueSlow(value, text);
        }
    }
    void addComplexValue(double re, double im, std::string_view text);
    // An empty text gives an empty cell that still counts as a string of the column.
    void addStringValue(std::string_view text)
    {
        if (m_currentColumn < cols.size()) {
            ++m_storedEntries;
            ++cols[m_currentColumn++].stringCount;
            cells.pushString(text);
        } else {
            addStringValueSlow(text);
        }
    }
    void addEmptyValue();
    // For a scanner's bulk route: the cells the current row still takes (0 while the
    // column count is not fixed), and the count of real cells it pushed onto `cells`
    // itself for the current row (at most that many), as that many addDoubleValue calls
    // would count them.
    unsigned getFreeCellsOfCurrentRow() const
    {
        return m_currentColumn < cols.size() ? static_cast<unsigned>(cols.size()) - m_currentColumn
                                             : 0;
    }
    void countRealCellsPushed(unsigned n)
    {
        m_storedEntries += n;
        m_numericOrEmptyEntries += n;
        for (unsigned i = 0; i < n; ++i)
            ++cols[m_currentColumn++].realCount;
    }
    // For a scanner's bulk route over whole rows: `rows` complete rows of real cells that it
    // appended to `cells` itself at the start of a row (column count fixed), counted as
    // that many rows of addDoubleValue calls closed by newDataLine would count them.
    void countRealRowsAppended(unsigned rows)
    {
        const unsigned n = getNbOfCols();
        m_storedEntries += rows * n;
        m_numericOrEmptyEntries += rows * n;
        for (csvParserTempData::cCsvCol& col : cols)
            col.realCount += rows;
        m_rowCounter += rows;
    }
    // Whether rows of real cells alone can never fail checkDataFitsExpectations: no column
    // holds both complex and string cells.
    bool checkRealRowsKeepExpectations() const
    {
        for (const csvParserTempData::cCsvCol& col : cols) {
            if (col.complexCount != 0 && col.stringCount != 0)
                return false;
        }
        return true;
    }
    void markCurrentRowAsCommentLine(const std::string& text);
    // Closes the row: pads a short one, or fixes the column count at the first row that
    // holds a real cell (earlier rows cut or padded to it).
    void newDataLine();
    void addEmptyValueToIncompleteRow();
    // Takes back the row opened by a trailer line (no cell is removed).
    void removeLastDataLine();
    // Closes a row without completing it.
    void headerWasRead();
    // For readers that fill the cells directly and count their rows themselves.
    void setRowCounter(unsigned rows) { m_rowCounter = rows; }

    // ---- queries ----
    // A copy of the cell, or an empty cell past the last one.
    cCsvParserTempDataEntry getDataEntry(unsigned row, unsigned col) const;
    unsigned getNbOfErrors() const { return m_overflowRows + m_incompleteRows; }
    unsigned getNumberOfDoubleNonEmptyEntries() const;
    unsigned getNbOfNumericCols() const;
    unsigned getNumberOfIncompleteCols(double ratio) const;
    double getFillRatio() const;
    // Rows in [min(a, b), max(a, b)) without a comment record.
    unsigned getNumberOfNonCommentRows(unsigned a, unsigned b) const;
    // True when one of the first n columns has no name.
    bool checkColNamesAreEmpty(unsigned n) const;
    // False when a cell of the current row is real.
    bool currentLineContainsOnlyStrings() const;
    // Cell by cell: same kind and content; empty pairs and NaN differ. True without columns.
    bool checkRowsAreIdentical(unsigned a, unsigned b) const;
    // Plausibility after a row: every column (with enough cells) has one kind forming at
    // least half of it. The two reals are not used.
    bool checkDataFitsExpectations(unsigned interval, double, double) const;
    void getStringSizes(unsigned col, unsigned& shortest, unsigned& longest, unsigned& total,
                        double& mean) const;
    unsigned getMaxStringSize(unsigned col) const;
    void p() const {}

    unsigned getNbOfCols() const { return static_cast<unsigned>(cols.size()); }
    // Complete rows held (cells / column count), 0 without columns.
    unsigned getNbOfRows() const;
    unsigned getRowCounter() const { return m_rowCounter; }
    unsigned getCurrentColumn() const { return m_currentColumn; }
    bool getFlagCurrentRowIsComment() const { return m_currentRowIsComment; }
    unsigned getStoredEntries() const { return m_storedEntries; }
    unsigned getEmptyValues() const { return m_emptyValues; }
    unsigned getNumericOrEmptyEntries() const { return m_numericOrEmptyEntries; }
    unsigned getOverflowRows() const { return m_overflowRows; }
    unsigned getIncompleteRows() const { return m_incompleteRows; }
    // Whether a comment record exists for `row`.
    bool checkIsCommentRow(unsigned row) const;
    // Comment records at positions 0, 1, 2, ... whose rows are 0, 1, 2, ...
    unsigned getNumberOfLeadingCommentRows() const;
    // Bytes held by cells, owned texts, columns and comment records.
    std::size_t heldBytes() const;

    // ---- column types and removal ----
    void analyzeColumnTypes();
    bool checkIfRowIsHeaderOrCommentRow(unsigned row);
    void computeStringSizesForColumn(unsigned col, bool enumerations);
    void computeStringSizesForAllColumns(bool enumerations);
    // Joins column 0 (dates, local midnights) and column 1 (times of day stamped on the
    // day that starts at offset) into column 0: each row's local instant.
    void mergeDateAndTimeColumns(double offset);
    void removeColumns(const std::vector<bool>& remove);
    unsigned removeEmptyColumns(bool dropIndexColumn, bool enumerations);
    void removeEmptyAndStringColumns();

    // ---- column names and enumeration levels ----
    unsigned getNumberOfColNamesFromFirstCommentRow(unsigned& index) const;
    bool defineColNamesFromCommentRow(unsigned index);
    bool defineColNamesFromFirstCommentRow();
    unsigned getNumberOfColNamesFromFirstNonCommentRow() const;
    bool defineColNamesFromFirstNonCommentRow(bool force);
    void generateEnumMap(const std::string& text, unsigned& counter,
                         std::set<std::string>& remaining, std::map<std::string, unsigned>& levelOf,
                         std::vector<std::string>& levels);
    void generateEnumDataType(unsigned col, const std::vector<std::string>& levels);

    // ---- sweep columns ----
    // Builds the block tree once (a root with a row count is returned unchanged).
    csvParserTempData::cCsvSweepColInformation& generateSweepColInfo();
    unsigned getNumberOfParameterColumns() const;

    cQvLogger& logger() const { return *m_logger; }

    // Read directly by the readers, by index.
    std::vector<csvParserTempData::cCsvCol> cols;
    csvParserTempData::cCsvCells cells;
    std::vector<csvParserTempData::cCommentLine> commentLines;  // ascending by row

    // A cell beyond the last column is reported while on; the scanner turns it off for
    // its detection passes.
    bool flagOverflowWarnings = true;
    // A Xyce result table (set by the scanner or preset by the reader).
    bool flagXyce = false;
    // Preset date layout (3, 4 or 5) or the layout of the last date column recognised.
    unsigned dateOrderHint = 0;
    csvParserTempData::cCsvSweepColInformation sweepRoot;

    // Set by the owner of a mapped text source: gives the resident pages of the source
    // before a byte offset back to the system (the texts stay readable). Walks over all
    // rows call it through releaseTextsBefore; empty: nothing is released.
    std::function<void(std::size_t)> releaseTextSourceBefore;
    // Calls releaseTextSourceBefore with the start of the first text of `row` that lies
    // in the text source, once the walk has moved on by several megabytes since the last
    // call (every call: `force`). Rows before `row` are read again only from the source.
    void releaseTextsBefore(std::size_t row, bool force = false);

private:
    struct cTextColumnState;

    enum cell_fate
    {
        cell_stored,
        cell_first_overflow,  // the first cell of its row beyond the last column
        cell_further_overflow
    };
    void addDoubleValueSlow(double value, std::string_view text);
    void addStringValueSlow(std::string_view text);
    // Counts one cell offered for the current row; `kind` decides the counters.
    cell_fate beginCell(std::int32_t kind);
    void reportOverflow(cell_fate fate, const std::string& what);
    // Cells of the current row that are stored.
    unsigned storedCellsOfCurrentRow() const;
    void fixColumnCount(unsigned n);
    void insertCommentRecord(const csvParserTempData::cCommentLine& line);
    void analyzeTextColumns(std::vector<unsigned> columns, bool enumerations);
    void decideTextColumn(cTextColumnState& state, bool& anotherPass);
    void revertDateCells(cTextColumnState& state);
    void classifyText(cTextColumnState& state);
    void testTimeStampColumn(unsigned col);
    // Rebuilds every row with the cells of the kept columns, in order.
    void compactColumns(const std::vector<bool>& keep);

    cQvLogger* m_logger;
    unsigned m_currentColumn = 0;
    unsigned m_rowCounter = 0;
    bool m_currentRowIsComment = false;
    unsigned m_storedEntries = 0;
    unsigned m_emptyValues = 0;
    unsigned m_numericOrEmptyEntries = 0;
    unsigned m_overflowRows = 0;
    unsigned m_incompleteRows = 0;
    unsigned m_lastOverflowRow = 0;
    bool m_overflowSeen = false;  // m_lastOverflowRow is meaningful
    // Cells per row while the column count is not fixed, closed rows only.
    std::vector<unsigned> m_unfixedRowLengths;
    // Where releaseTextsBefore released last.
    std::size_t m_releasedSource = 0;
};

}  // namespace qv3
