// The text-table store: filling, counters and queries.
#include "parsers/csv/csv_parser_temp_data.h"

#include "base/logging/qv_logger.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace qv3
{

std::string csvParserTempData::col_type_to_string(std::uint32_t type)
{
    switch (type) {
    case unknown_col:
        return "unknown";
    case real_col:
        return "real";
    case complex_col:
        return "complex";
    case string_col:
        return "string";
    case fixed_width_string_col:
        return "fixed-width string";
    case date_and_time_col:
        return "date and time";
    case milliseconds_col:
        return "milliseconds";
    case date_col:
        return "date";
    case enumeration_col:
        return "enumeration";
    case enumeration_in_runs_col:
        return "enumeration in runs";
    case fixed_width_enumeration_col:
        return "fixed-width enumeration";
    case fixed_width_enumeration_in_runs_col:
        return "fixed-width enumeration in runs";
    case index_col:
        return "index";
    default:
        return "unknown";
    }
}

bool csvParserTempData::checkIsNumericColType(std::uint32_t type)
{
    return type == real_col || type == complex_col || type == date_and_time_col ||
           type == milliseconds_col || type == date_col || type == index_col;
}

cCsvParserTempData::cCsvParserTempData(cQvLogger& logger) : m_logger(&logger) {}

void cCsvParserTempData::clear()
{
    cells.clear();
    commentLines.clear();
    m_releasedSource = 0;
    m_currentColumn = 0;
    m_rowCounter = 0;
    m_currentRowIsComment = false;
    flagOverflowWarnings = true;
    m_storedEntries = 0;
    m_emptyValues = 0;
    m_numericOrEmptyEntries = 0;
    m_overflowRows = 0;
    m_incompleteRows = 0;
    m_lastOverflowRow = 0;
    m_overflowSeen = false;
    m_unfixedRowLengths.clear();
    resizeCols(0);
}

void cCsvParserTempData::resizeCols(unsigned n)
{
    cols.resize(n);
    // Once a reader fixes the count, rows are no longer cut or padded when they close.
    if (n != 0)
        m_unfixedRowLengths.clear();
}

// ======================================================================================
// Filling
// ======================================================================================

cCsvParserTempData::cell_fate cCsvParserTempData::beginCell(std::int32_t kind)
{
    unsigned n = getNbOfCols();
    cell_fate fate = cell_stored;
    if (n == 0 || m_currentColumn < n) {
        ++m_storedEntries;
        if (kind != csvParserTempDataEntry::string_entry)
            ++m_numericOrEmptyEntries;
        if (n != 0) {
            csvParserTempData::cCsvCol& col = cols[m_currentColumn];
            switch (kind) {
            case csvParserTempDataEntry::real_entry:
                ++col.realCount;
                break;
            case csvParserTempDataEntry::complex_entry:
                ++col.complexCount;
                break;
            case csvParserTempDataEntry::string_entry:
                ++col.stringCount;
                break;
            default:
                ++col.emptyCount;
                break;
            }
        }
    } else if (!m_overflowSeen || m_lastOverflowRow != m_rowCounter) {
        // The flag lets an overflow in row 0 count too.
        ++m_overflowRows;
        m_lastOverflowRow = m_rowCounter;
        m_overflowSeen = true;
        fate = cell_first_overflow;
    } else {
        fate = cell_further_overflow;
    }
    ++m_currentColumn;
    return fate;
}

void cCsvParserTempData::reportOverflow(cell_fate fate, const std::string& what)
{
    if (m_currentRowIsComment) {
        if (!commentLines.empty())
            commentLines.back().wide = true;
    } else if (flagOverflowWarnings && fate == cell_first_overflow) {
        // One warning per row: a wide row would otherwise flood the log.
        m_logger->warnMsg("CSV Parser : The " + what + " in row " + std::to_string(m_rowCounter) +
                          " exceeds the number of defined columns.\n");
    }
}

namespace
{

std::string streamText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace

void cCsvParserTempData::addDoubleValueSlow(double value, std::string_view text)
{
    cell_fate fate = beginCell(csvParserTempDataEntry::real_entry);
    if (fate == cell_stored)
        cells.pushReal(value, text);
    else
        reportOverflow(fate, "entry " + streamText(value));
}

void cCsvParserTempData::addComplexValue(double re, double im, std::string_view text)
{
    cell_fate fate = beginCell(csvParserTempDataEntry::complex_entry);
    if (fate == cell_stored)
        cells.pushComplex(re, im, text);
    else
        reportOverflow(fate, "entry (" + streamText(re) + "," + streamText(im) + ")");
}

void cCsvParserTempData::addStringValueSlow(std::string_view text)
{
    // The column counts a string even when the text is empty and the cell is empty.
    cell_fate fate = beginCell(csvParserTempDataEntry::string_entry);
    if (fate == cell_stored)
        cells.pushString(text);
    else
        reportOverflow(fate, "entry " + std::string(text));
}

void cCsvParserTempData::addEmptyValue()
{
    ++m_emptyValues;
    cell_fate fate = beginCell(csvParserTempDataEntry::empty_entry);
    if (fate == cell_stored)
        cells.pushEmpty();
    else
        reportOverflow(fate, "empty entry");
}

void cCsvParserTempData::markCurrentRowAsCommentLine(const std::string& text)
{
    m_currentRowIsComment = true;
    commentLines.push_back({m_rowCounter, text, false});
}

void cCsvParserTempData::addEmptyValueToIncompleteRow()
{
    cells.pushEmpty();
    ++m_currentColumn;
}

unsigned cCsvParserTempData::storedCellsOfCurrentRow() const
{
    unsigned n = getNbOfCols();
    unsigned stored = n != 0 ? std::min(m_currentColumn, n) : m_currentColumn;
    return static_cast<unsigned>(std::min<std::size_t>(stored, cells.size()));
}

void cCsvParserTempData::newDataLine()
{
    unsigned n = getNbOfCols();
    if (n != 0) {
        if (m_currentColumn < n) {
            ++m_incompleteRows;
            while (m_currentColumn < n)
                addEmptyValueToIncompleteRow();
        }
    } else if (!m_currentRowIsComment && !currentLineContainsOnlyStrings()) {
        fixColumnCount(m_currentColumn);
    } else {
        m_unfixedRowLengths.push_back(m_currentColumn);
    }
    ++m_rowCounter;
    m_currentRowIsComment = false;
    m_currentColumn = 0;
}

void cCsvParserTempData::fixColumnCount(unsigned n)
{
    // Each earlier row is cut or padded to n cells on its own, so that a wide header row
    // cannot shift its cells into the next row.
    std::size_t rows = m_unfixedRowLengths.size();
    std::size_t currentStart = cells.size() - m_currentColumn;
    std::vector<std::size_t> order;
    order.reserve(rows * n + m_currentColumn);
    std::size_t first = 0;
    std::size_t comment = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        unsigned length = m_unfixedRowLengths[r];
        for (unsigned c = 0; c < n; ++c)
            order.push_back(c < length ? first + c : csvParserTempData::cCsvCells::empty_cell);
        if (length > n) {
            // The row had more cells than the table has columns.
            while (comment < commentLines.size() && commentLines[comment].row < r)
                ++comment;
            if (comment < commentLines.size() && commentLines[comment].row == r)
                commentLines[comment].wide = true;
        }
        first += length;
    }
    for (std::size_t i = currentStart; i < cells.size(); ++i)
        order.push_back(i);
    cells.rearrange(order);
    m_unfixedRowLengths.clear();
    m_unfixedRowLengths.shrink_to_fit();
    resizeCols(n);
}

void cCsvParserTempData::removeLastDataLine()
{
    if (m_rowCounter > 0)
        --m_rowCounter;
    m_currentRowIsComment = false;
    m_currentColumn = getNbOfCols();
}

void cCsvParserTempData::headerWasRead()
{
    if (getNbOfCols() == 0)
        m_unfixedRowLengths.push_back(m_currentColumn);
    ++m_rowCounter;
    m_currentRowIsComment = false;
    m_currentColumn = 0;
}

// ======================================================================================
// Queries
// ======================================================================================

cCsvParserTempDataEntry cCsvParserTempData::getDataEntry(unsigned row, unsigned col) const
{
    std::size_t index = std::size_t(row) * getNbOfCols() + col;
    if (index >= cells.size())
        return cCsvParserTempDataEntry();
    return cells.entry(index);
}

unsigned cCsvParserTempData::getNbOfRows() const
{
    unsigned n = getNbOfCols();
    return n ? static_cast<unsigned>(cells.size() / n) : 0;
}

unsigned cCsvParserTempData::getNumberOfDoubleNonEmptyEntries() const
{
    return m_numericOrEmptyEntries > m_emptyValues ? m_numericOrEmptyEntries - m_emptyValues : 0;
}

unsigned cCsvParserTempData::getNbOfNumericCols() const
{
    unsigned count = 0;
    for (const csvParserTempData::cCsvCol& col : cols) {
        if (csvParserTempData::checkIsNumericColType(col.type))
            ++count;
    }
    return count;
}

unsigned cCsvParserTempData::getNumberOfIncompleteCols(double ratio) const
{
    unsigned count = 0;
    for (const csvParserTempData::cCsvCol& col : cols) {
        if (col.fillRatio < ratio)
            ++count;
    }
    return count;
}

double cCsvParserTempData::getFillRatio() const
{
    if (cols.empty())
        return 0;
    double sum = 0;
    for (const csvParserTempData::cCsvCol& col : cols)
        sum += col.fillRatio;
    return sum / static_cast<double>(cols.size());
}

bool cCsvParserTempData::checkIsCommentRow(unsigned row) const
{
    auto found = std::lower_bound(
        commentLines.begin(), commentLines.end(), row,
        [](const csvParserTempData::cCommentLine& line, unsigned r) { return line.row < r; });
    return found != commentLines.end() && found->row == row;
}

unsigned cCsvParserTempData::getNumberOfLeadingCommentRows() const
{
    unsigned n = 0;
    while (n < commentLines.size() && commentLines[n].row == n)
        ++n;
    return n;
}

unsigned cCsvParserTempData::getNumberOfNonCommentRows(unsigned a, unsigned b) const
{
    if (a > b)
        std::swap(a, b);
    unsigned comments = 0;
    unsigned previous = 0;
    bool first = true;
    // Records are ascending; a row is counted once even if it had two records.
    for (const csvParserTempData::cCommentLine& line : commentLines) {
        if (line.row >= a && line.row < b && (first || line.row != previous)) {
            ++comments;
            previous = line.row;
            first = false;
        }
    }
    return b - a - comments;
}

bool cCsvParserTempData::checkColNamesAreEmpty(unsigned n) const
{
    unsigned limit = std::min<unsigned>(n, getNbOfCols());
    for (unsigned c = 0; c < limit; ++c) {
        if (cols[c].name.empty())
            return true;
    }
    return false;
}

bool cCsvParserTempData::currentLineContainsOnlyStrings() const
{
    std::size_t count = storedCellsOfCurrentRow();
    for (std::size_t i = cells.size() - count; i < cells.size(); ++i) {
        if (cells.kind(i) == csvParserTempDataEntry::real_entry)
            return false;
    }
    return true;
}

bool cCsvParserTempData::checkRowsAreIdentical(unsigned a, unsigned b) const
{
    std::size_t n = getNbOfCols();
    if (n == 0)
        return true;
    std::size_t rows = cells.size() / n;
    if (a >= rows || b >= rows)
        return false;
    for (std::size_t c = 0; c < n; ++c) {
        if (!cells.checkSameContent(a * n + c, b * n + c))
            return false;
    }
    return true;
}

bool cCsvParserTempData::checkDataFitsExpectations(unsigned interval, double, double) const
{
    if (!flagOverflowWarnings || cols.empty())
        return true;
    if (interval > 0 && (m_rowCounter == 0 || m_rowCounter % interval != 0))
        return true;
    unsigned threshold = 2;
    for (const csvParserTempData::cCsvCol& col : cols) {
        unsigned r = col.realCount, c = col.complexCount, s = col.stringCount;
        unsigned t = r + c + s;
        if (t < interval / 2)
            continue;
        if (t < 10)
            threshold = 0;
        unsigned dominant = 0;
        for (unsigned count : {r, c, s}) {
            if (count > threshold && count > dominant)
                dominant = count;
        }
        if (t > 2 * dominant)
            return false;
    }
    return true;
}

void cCsvParserTempData::getStringSizes(unsigned col, unsigned& shortest, unsigned& longest,
                                        unsigned& total, double& mean) const
{
    if (col >= getNbOfCols()) {
        shortest = longest = total = 0;
        mean = 0;
        return;
    }
    const csvParserTempData::cCsvCol& c = cols[col];
    shortest = c.shortestText;
    longest = c.longestText;
    total = c.totalText;
    mean = c.stringCount ? static_cast<double>(c.totalText) / c.stringCount : 0;
}

unsigned cCsvParserTempData::getMaxStringSize(unsigned col) const
{
    return col < getNbOfCols() ? cols[col].longestText : 0;
}

std::size_t cCsvParserTempData::heldBytes() const
{
    std::size_t bytes = sizeof(*this) + cells.heldBytes() +
                        cols.capacity() * sizeof(csvParserTempData::cCsvCol) +
                        commentLines.capacity() * sizeof(csvParserTempData::cCommentLine) +
                        m_unfixedRowLengths.capacity() * sizeof(unsigned);
    for (const csvParserTempData::cCsvCol& col : cols) {
        for (const std::string& text : col.distinctTexts)
            bytes += text.capacity() + 48;
    }
    return bytes;
}

void cCsvParserTempData::releaseTextsBefore(std::size_t row, bool force)
{
    constexpr std::size_t step = std::size_t(8) << 20;
    const unsigned n = getNbOfCols();
    if (!releaseTextSourceBefore || n == 0)
        return;
    const std::size_t first = row * n;
    const std::size_t last = std::min(cells.size(), first + n);
    for (std::size_t i = first; i < last; ++i) {
        std::size_t offset = 0;
        if (!cells.sourceOffset(i, offset))
            continue;
        if (force || offset >= m_releasedSource + step || offset < m_releasedSource) {
            m_releasedSource = offset;
            releaseTextSourceBefore(offset);
        }
        return;
    }
}

}  // namespace qv3
