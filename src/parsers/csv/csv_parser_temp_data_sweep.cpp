// Sweep column detection of the text-table store: the leading columns that stay constant
// over blocks of rows, the block tree built from them, and the parameter count.
#include "parsers/csv/csv_parser_temp_data.h"

#include <cmath>
#include <string_view>

namespace qv3
{

using namespace csvParserTempData;

namespace
{

enum class compare_as
{
    nothing,
    real,
    complex,
    text
};

compare_as compareForTree(std::uint32_t type)
{
    switch (type) {
    case real_col:
    case date_and_time_col:
    case milliseconds_col:
    case date_col:
    case index_col:
        return compare_as::real;
    case complex_col:
        return compare_as::complex;
    case string_col:
    case fixed_width_string_col:
    case enumeration_col:
    case enumeration_in_runs_col:
    case fixed_width_enumeration_col:
    case fixed_width_enumeration_in_runs_col:
        return compare_as::text;
    default:
        return compare_as::nothing;
    }
}

compare_as compareForCount(std::uint32_t type)
{
    if (type == real_col || (type >= date_and_time_col && type <= index_col))
        return compare_as::real;
    if (type == complex_col)
        return compare_as::complex;
    if (type == string_col || type == fixed_width_string_col)
        return compare_as::text;
    return compare_as::nothing;
}

// The value a parameter column held in its previous data row.
struct cPrevious
{
    compare_as how = compare_as::nothing;
    double re = 0;
    double im = 0;
    std::string_view text;
};

void takeValue(cPrevious& previous, const cCsvCells& cells, std::size_t i)
{
    switch (previous.how) {
    case compare_as::real:
        previous.re = cells.real(i);
        break;
    case compare_as::complex: {
        previous.re = cells.real(i);
        double im = cells.imag(i);
        if (!std::isnan(im))
            previous.im = im;
        break;
    }
    case compare_as::text:
        previous.text = cells.text(i);
        break;
    default:
        break;
    }
}

// Whether the cell differs from the previous value (a NaN always differs); the previous
// value then takes the cell's.
bool changedAndTake(cPrevious& previous, const cCsvCells& cells, std::size_t i)
{
    bool changed = false;
    switch (previous.how) {
    case compare_as::real:
        changed = !(cells.real(i) == previous.re);
        break;
    case compare_as::complex: {
        double im = cells.imag(i);
        changed = !(cells.real(i) == previous.re) || (!std::isnan(im) && im != previous.im);
        break;
    }
    case compare_as::text:
        changed = cells.text(i) != previous.text;
        break;
    default:
        return false;
    }
    takeValue(previous, cells, i);
    return changed;
}

}  // namespace

cCsvSweepColInformation& cCsvParserTempData::generateSweepColInfo()
{
    const unsigned n = getNbOfCols();
    if (sweepRoot.rowCount != 0 || n == 0 || cells.size() < 2 * std::size_t(n))
        return sweepRoot;
    const std::size_t rows = cells.size() / n;
    const unsigned firstRow = getNumberOfLeadingCommentRows();

    auto finishFlat = [&]() -> cCsvSweepColInformation& {
        sweepRoot.children.clear();
        sweepRoot.endRow = m_rowCounter;
        unsigned comments = static_cast<unsigned>(commentLines.size());
        sweepRoot.rowCount = m_rowCounter > comments ? m_rowCounter - comments : 0;
        return sweepRoot;
    };
    if (n < 3 || firstRow >= rows)
        return finishFlat();

    std::vector<cPrevious> previous(n);
    std::vector<unsigned> runLength(n, 0);
    std::vector<char> changed(n, 0);
    for (unsigned c = 0; c < n; ++c) {
        previous[c].how = compareForTree(cols[c].type);
        takeValue(previous[c], cells, std::size_t(firstRow) * n + c);
    }
    unsigned limit = n;
    unsigned processed = 1;  // the first data row counts
    std::size_t next = 0;
    for (std::size_t r = firstRow + 1; r < rows; ++r) {
        while (next < commentLines.size() && commentLines[next].row < r)
            ++next;
        if (next < commentLines.size() && commentLines[next].row == r)
            continue;
        bool rowChanged = false;
        for (unsigned c = 0; c < limit; ++c) {
            ++runLength[c];
            std::size_t i = r * n + c;
            bool change = !cells.isEmpty(i) && changedAndTake(previous[c], cells, i);
            // Once a column changed, every later candidate column of the row counts as
            // changed too, whatever it holds: inner blocks end where outer ones do.
            if (rowChanged)
                change = true;
            if (!change)
                continue;
            rowChanged = true;
            changed[c] = 1;
            if (runLength[c] == 1) {
                limit = c;
                break;
            }
        }
        if (limit > n - 2)
            limit = n - 2;
        if (limit == 0)
            return finishFlat();
        for (unsigned c = limit; c-- > 0;) {
            if (changed[c]) {
                sweepRoot.defineSweepColumn(c, runLength[c], static_cast<unsigned>(r));
                runLength[c] = 0;
                changed[c] = 0;
            }
        }
        ++processed;
    }
    if (limit == 0 || processed <= limit || limit >= n)
        return finishFlat();
    for (unsigned c = limit; c-- > 0;)
        sweepRoot.defineSweepColumn(c, runLength[c] + 1, static_cast<unsigned>(rows));
    sweepRoot.countCol0Stride();
    return sweepRoot;
}

unsigned cCsvParserTempData::getNumberOfParameterColumns() const
{
    const unsigned n = getNbOfCols();
    if (n == 0 || cells.size() < 2 * std::size_t(n))
        return 0;
    const std::size_t rows = cells.size() / n;
    const unsigned firstRow = getNumberOfLeadingCommentRows();
    if (firstRow >= rows)
        return 0;
    std::vector<cPrevious> previous(n);
    std::vector<unsigned> runLength(n, 0);
    for (unsigned c = 0; c < n; ++c) {
        previous[c].how = compareForCount(cols[c].type);
        takeValue(previous[c], cells, std::size_t(firstRow) * n + c);
    }
    unsigned limit = n;
    unsigned processed = 1;
    std::size_t next = 0;
    for (std::size_t r = firstRow + 1; r < rows && limit != 0; ++r) {
        while (next < commentLines.size() && commentLines[next].row < r)
            ++next;
        if (next < commentLines.size() && commentLines[next].row == r)
            continue;
        for (unsigned c = 0; c < limit; ++c) {
            ++runLength[c];
            std::size_t i = r * n + c;
            if (cells.isEmpty(i) || !changedAndTake(previous[c], cells, i))
                continue;
            if (runLength[c] == 1) {
                limit = c;
                break;
            }
            runLength[c] = 0;
        }
        ++processed;
    }
    return processed < 2 ? 0 : limit;
}

}  // namespace qv3
