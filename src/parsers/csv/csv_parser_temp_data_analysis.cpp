// Column type analysis of the text-table store: types and fill ratios, repeated header
// rows, the text analysis (dates, enumerations, time stamps), merging a date column with
// a time column, and column removal.
#include "parsers/csv/csv_parser_temp_data.h"
#include "parsers/csv/parser_base_date_and_time.h"

#include "base/text/qv_string.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace qv3
{

using namespace csvParserTempData;

namespace
{

constexpr unsigned max_distinct_texts = 200;
constexpr unsigned no_length = 4294967295u;

bool isCommentRowAt(const std::vector<cCommentLine>& lines, std::size_t& next, std::size_t row)
{
    while (next < lines.size() && lines[next].row < row)
        ++next;
    return next < lines.size() && lines[next].row == row;
}

void resetTextFigures(cCsvCol& col)
{
    col.shortestText = no_length;
    col.longestText = 0;
    col.totalText = 0;
    col.stringCount = 0;
}

// Seconds since 1970 of 1 January of `year`, 00:00 local time with daylight saving off.
double localNewYear(int year)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mday = 1;
    t.tm_isdst = 0;
    return static_cast<double>(std::mktime(&t));
}

// The local day that starts at `midnight` (seconds since 1970): its date, and whether it
// lasts 24 hours (the clock's offset does not change inside it).
struct cLocalDay
{
    std::tm date{};
    double midnight = std::numeric_limits<double>::quiet_NaN();
    bool regular = false;
};

cLocalDay localDayAt(double midnight)
{
    cLocalDay day;
    day.midnight = midnight;
    const std::time_t start = static_cast<std::time_t>(std::floor(midnight));
    if (localtime_r(&start, &day.date) == nullptr)
        return day;
    std::tm next = day.date;
    next.tm_mday += 1;
    next.tm_hour = next.tm_min = next.tm_sec = 0;
    next.tm_isdst = -1;
    const std::time_t end = std::mktime(&next);
    day.regular = end != -1 && static_cast<double>(end) - midnight == 86400.0;
    return day;
}

// Seconds of clock time since the start of the day of `stamp`, a stamp taken on `day`.
double clockSecondsOf(const cLocalDay& day, double stamp)
{
    if (day.regular)
        return stamp - day.midnight;
    const double whole = std::floor(stamp);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm t{};
    if (localtime_r(&seconds, &t) == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + (stamp - whole);
}

// Seconds since 1970 of the clock time `clock` (seconds after midnight) on `day`, with the
// offset that holds at that time of that day.
double localInstant(const cLocalDay& day, double clock)
{
    if (day.regular)
        return day.midnight + clock;
    const double whole = std::floor(clock);
    const long long total = static_cast<long long>(whole);
    std::tm t = day.date;
    t.tm_hour = static_cast<int>(total / 3600);
    t.tm_min = static_cast<int>(total / 60 % 60);
    t.tm_sec = static_cast<int>(total % 60);
    t.tm_isdst = -1;
    const std::time_t converted = std::mktime(&t);
    if (converted == -1)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(converted) + (clock - whole);
}

}  // namespace

// ======================================================================================
// Types and fill ratios
// ======================================================================================

void cCsvParserTempData::analyzeColumnTypes()
{
    const unsigned n = getNbOfCols();
    if (n == 0)
        return;
    for (cCsvCol& col : cols) {
        col.type = unknown_col;
        col.fillRatio = 0;
    }
    std::vector<unsigned> empties(n, 0);
    const std::size_t rows = cells.size() / n;
    std::size_t next = 0;
    std::size_t commentRows = 0;
    double expected = 0;   // the value an index column holds in this row
    bool settled = false;  // every column is of type real
    for (std::size_t r = 0; r < rows; ++r) {
        if (isCommentRowAt(commentLines, next, r)) {
            ++commentRows;
            ++next;
            continue;
        }
        const std::size_t base = r * n;
        // Once every column is real, a row of real cells changes nothing: only the kinds
        // are looked at (the bulk of a numeric table).
        if (settled) {
            unsigned c = 0;
            while (c < n && cells.kind(base + c) == csvParserTempDataEntry::real_entry)
                ++c;
            if (c == n) {
                expected += 1;
                continue;
            }
        }
        bool becameComment = false;
        for (unsigned c = 0; c < n && !becameComment; ++c) {
            const std::size_t i = base + c;
            cCsvCol& col = cols[c];
            switch (cells.kind(i)) {
            case csvParserTempDataEntry::empty_entry:
                ++empties[c];
                break;
            case csvParserTempDataEntry::complex_entry:
                if (col.type == unknown_col || col.type == real_col || col.type == index_col)
                    col.type = complex_col;
                break;
            case csvParserTempDataEntry::real_entry: {
                double value = cells.real(i);
                if (col.type == unknown_col) {
                    if (c == 0 && (value == 0 || value == 1)) {
                        col.type = index_col;
                        expected = value;
                    } else {
                        col.type = real_col;
                    }
                } else if (col.type == index_col && value != expected) {
                    col.type = real_col;
                }
                break;
            }
            default:
                if (col.type == unknown_col || col.type == string_col) {
                    col.type = string_col;
                } else if (checkIfRowIsHeaderOrCommentRow(static_cast<unsigned>(r))) {
                    // A repeated header row: its record was inserted at `next`.
                    // Identical rows hold no empty cell, so no tally needs taking back.
                    becameComment = true;
                    ++commentRows;
                    ++next;
                } else {
                    col.type = string_col;
                }
                break;
            }
        }
        if (!becameComment)
            expected += 1;
        settled = std::all_of(cols.begin(), cols.end(),
                              [](const cCsvCol& col) { return col.type == real_col; });
    }
    const std::size_t dataRows = rows - commentRows;
    for (unsigned j = 0; j < n; ++j) {
        cCsvCol& col = cols[j];
        std::string name = qvString::to_lower_copy(col.name);
        if (col.type == index_col && !name.empty() && name != "index")
            col.type = real_col;
        if (flagXyce && j == 0 && col.type == real_col && name == "index")
            col.type = index_col;
        // A table of comment rows only has no data to fill.
        col.fillRatio = dataRows ? static_cast<double>(dataRows - empties[j]) / dataRows : 0;
    }
}

void cCsvParserTempData::insertCommentRecord(const cCommentLine& line)
{
    auto at = std::upper_bound(
        commentLines.begin(), commentLines.end(), line.row,
        [](unsigned row, const cCommentLine& existing) { return row < existing.row; });
    commentLines.insert(at, line);
}

bool cCsvParserTempData::checkIfRowIsHeaderOrCommentRow(unsigned row)
{
    for (std::size_t k = 0; k < commentLines.size(); ++k) {
        if (commentLines[k].row == row)
            continue;
        if (checkRowsAreIdentical(commentLines[k].row, row)) {
            cCommentLine copy = commentLines[k];
            copy.row = row;
            insertCommentRecord(copy);
            return true;
        }
    }
    return false;
}

// ======================================================================================
// Text analysis
// ======================================================================================

// The text analysis of one column; several columns run in one walk over the rows.
struct cCsvParserTempData::cTextColumnState
{
    unsigned col = 0;
    bool enumerations = false;
    cParserBaseDateAndTime<cParserBaseMappedIterator> recognizer;
    unsigned dateCode = 0;
    unsigned pass = 0;
    bool needsPass = true;
    bool done = false;
    // One pass:
    bool stopped = false;  // restart reached: the rest of the pass is skipped
    std::string_view previous;
    unsigned changes = 1;
    bool ambiguousSeen = false;
    bool undecided = true;
    bool restart = false;
    // Rows before this one may hold cells turned into dates by some pass.
    std::size_t convertedEnd = 0;
};

void cCsvParserTempData::computeStringSizesForColumn(unsigned col, bool enumerations)
{
    if (col >= getNbOfCols())
        return;
    cols[col].distinctTexts.clear();
    if (cols[col].type == string_col || cols[col].type == fixed_width_string_col)
        analyzeTextColumns({col}, enumerations);
    else if (cols[col].type == real_col)
        testTimeStampColumn(col);
}

void cCsvParserTempData::computeStringSizesForAllColumns(bool enumerations)
{
    // Time-stamp tests first: they never change the column count, so the indices of the
    // text columns stay valid for the one walk that analyses them all.
    std::vector<unsigned> textColumns;
    for (unsigned c = 0; c < getNbOfCols(); ++c) {
        cCsvCol& col = cols[c];
        resetTextFigures(col);
        col.distinctTexts.clear();
        if (col.type == string_col || col.type == fixed_width_string_col)
            textColumns.push_back(c);
        else if (col.type == real_col)
            testTimeStampColumn(c);
    }
    if (!textColumns.empty())
        analyzeTextColumns(std::move(textColumns), enumerations);
}

void cCsvParserTempData::analyzeTextColumns(std::vector<unsigned> columns, bool enumerations)
{
    std::vector<cTextColumnState> states(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        states[k].col = columns[k];
        states[k].enumerations = enumerations;
        states[k].recognizer.setFlagUseStatistics(true);
        // Whole cell texts: decimal commas in the seconds, and no part left unread.
        states[k].recognizer.setFlagSecondsDecimalComma(true);
        states[k].recognizer.setFlagWholeText(true);
    }
    cParserBaseMappedIteratorHandler handler;
    std::string buffer;
    std::vector<cTextColumnState*> active;
    while (true) {
        active.clear();
        for (cTextColumnState& state : states) {
            if (!state.done && state.needsPass)
                active.push_back(&state);
        }
        if (active.empty())
            break;
        for (cTextColumnState* state : active) {
            ++state->pass;
            state->needsPass = false;
            state->stopped = false;
            state->previous = std::string_view();
            state->changes = 1;
            state->ambiguousSeen = false;
            state->undecided = true;
            state->restart = false;
            state->recognizer.setPreferedTypeWhenCritical(
                static_cast<parserBaseDateAndTime::time_and_date_type>(state->dateCode));
            cCsvCol& col = cols[state->col];
            col.distinctTexts.clear();
            resetTextFigures(col);
        }
        // One walk over the rows for every active column.
        const unsigned n = getNbOfCols();
        const std::size_t rows = cells.size() / n;
        std::size_t next = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            if ((r & 0x3FFF) == 0)
                releaseTextsBefore(r);
            if (isCommentRowAt(commentLines, next, r))
                continue;
            for (cTextColumnState* state : active) {
                if (state->stopped)
                    continue;
                const std::size_t i = r * n + state->col;
                cCsvCol& col = cols[state->col];
                std::string_view text = cells.text(i);
                unsigned length = static_cast<unsigned>(text.size());
                col.shortestText = std::min(col.shortestText, length);
                col.longestText = std::max(col.longestText, length);
                col.totalText += length;
                ++col.stringCount;
                if (state->dateCode != parserBaseDateAndTime::not_recognized_type) {
                    buffer.assign(text);
                    handler.useStringData(buffer);
                    cParserBaseMappedIterator it = handler.begin();
                    double value;
                    unsigned code =
                        state->recognizer.parseTimeAndDateString(it, handler.end(), value);
                    if (code == parserBaseDateAndTime::not_recognized_type) {
                        // Not a date: the column gives up, this cell keeps its kind.
                        state->dateCode = code;
                        state->ambiguousSeen = false;
                        state->undecided = false;
                    } else {
                        if (code >= parserBaseDateAndTime::undecided_then_year_type &&
                            code <= parserBaseDateAndTime::undecided_type) {
                            state->ambiguousSeen = true;
                            state->undecided = false;
                        } else {
                            state->dateCode = code;
                            if (state->ambiguousSeen) {
                                if (state->pass >= 2) {
                                    state->dateCode = parserBaseDateAndTime::not_recognized_type;
                                    state->ambiguousSeen = false;
                                    state->undecided = false;
                                } else {
                                    state->restart = true;
                                }
                            }
                        }
                        cells.setReal(i, value);
                        state->convertedEnd = std::max(state->convertedEnd, r + 1);
                    }
                }
                if (col.distinctTexts.size() < max_distinct_texts && text != state->previous) {
                    if (!text.empty() && col.distinctTexts.find(text) == col.distinctTexts.end())
                        col.distinctTexts.emplace(text);
                    state->previous = text;
                    ++state->changes;
                }
                if (state->restart)
                    state->stopped = true;
            }
        }
        // Decisions in column order; a column that needs another pass holds back the
        // decisions of the columns after it, which may depend on its date layout.
        for (std::size_t k = 0; k < states.size(); ++k) {
            cTextColumnState& state = states[k];
            if (state.done)
                continue;
            if (state.needsPass)
                break;
            bool anotherPass = false;
            unsigned before = getNbOfCols();
            decideTextColumn(state, anotherPass);
            if (getNbOfCols() < before) {
                // Column 1 was merged into column 0: later columns moved down by one.
                for (std::size_t j = k + 1; j < states.size(); ++j)
                    --states[j].col;
            }
            if (anotherPass) {
                state.needsPass = true;
                break;
            }
            state.done = true;
        }
    }
}

void cCsvParserTempData::decideTextColumn(cTextColumnState& state, bool& anotherPass)
{
    cCsvCol& col = cols[state.col];
    if (state.undecided) {
        if (state.dateCode == 0 || state.dateCode == parserBaseDateAndTime::not_recognized_type) {
            classifyText(state);
            return;
        }
        dateOrderHint = state.dateCode;
        col.type = state.recognizer.getFlagContainsTime() ? date_and_time_col : date_col;
        if (col.type == date_and_time_col && state.col == 1 &&
            state.dateCode == parserBaseDateAndTime::time_of_day_type && cols[0].type == date_col) {
            mergeDateAndTimeColumns(state.recognizer.getTodaysOffset());
            // The joined column holds dates with their times of day.
            cols[0].type = date_and_time_col;
        }
        return;
    }
    if (state.ambiguousSeen) {
        if (state.restart) {
            anotherPass = true;
        } else if (state.dateCode != 0) {
            classifyText(state);
        } else {
            state.dateCode = dateOrderHint;
            if (state.dateCode != 0)
                anotherPass = true;
            else
                classifyText(state);
        }
        return;
    }
    classifyText(state);
}

void cCsvParserTempData::revertDateCells(cTextColumnState& state)
{
    const unsigned n = getNbOfCols();
    std::size_t next = 0;
    for (std::size_t r = 0; r < state.convertedEnd; ++r) {
        if (isCommentRowAt(commentLines, next, r))
            continue;
        std::size_t i = r * n + state.col;
        if (cells.kind(i) == csvParserTempDataEntry::real_entry)
            cells.setStringKeepingText(i);
    }
    state.convertedEnd = 0;
}

void cCsvParserTempData::classifyText(cTextColumnState& state)
{
    // Cells read as dates by a pass go back to text: the column is not a date column.
    revertDateCells(state);
    cCsvCol& col = cols[state.col];
    col.type = string_col;
    const std::size_t rows = getNbOfRows();
    const std::size_t distinct = col.distinctTexts.size();
    if (!state.enumerations || distinct >= max_distinct_texts || rows <= distinct) {
        col.distinctTexts.clear();
        if (col.shortestText == col.longestText)
            col.type = fixed_width_string_col;
        return;
    }
    col.runCount = state.changes;
    bool runs = std::size_t(state.changes) * 9 < rows;
    if (col.shortestText == col.longestText)
        col.type = runs ? fixed_width_enumeration_in_runs_col : fixed_width_enumeration_col;
    else
        col.type = runs ? enumeration_in_runs_col : enumeration_col;
}

void cCsvParserTempData::testTimeStampColumn(unsigned c)
{
    std::string name = qvString::to_lower_copy(cols[c].name);
    if (name.find("date") == std::string::npos && name.find("time stamp") == std::string::npos &&
        name.find("time_stamp") == std::string::npos && name.find("time") == std::string::npos)
        return;
    const unsigned n = getNbOfCols();
    const std::size_t rows = cells.size() / n;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    bool any = false;
    std::size_t next = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        if (isCommentRowAt(commentLines, next, r))
            continue;
        double value = cells.real(r * n + c);
        if (std::isnan(value))
            continue;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        any = true;
    }
    if (!any)
        return;
    const double lower = localNewYear(1990);
    const double upper = localNewYear(2200);
    if (lower <= lowest && highest <= upper) {
        cols[c].type = date_and_time_col;
    } else if (lower <= lowest * 0.001 && highest * 0.001 <= upper) {
        cols[c].type = milliseconds_col;
        next = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            if (isCommentRowAt(commentLines, next, r))
                continue;
            std::size_t i = r * n + c;
            cells.setReal(i, cells.real(i) * 0.001);
        }
    }
}

// ======================================================================================
// Merging and removal
// ======================================================================================

void cCsvParserTempData::compactColumns(const std::vector<bool>& keep)
{
    cells.keepColumns(keep);
}

void cCsvParserTempData::mergeDateAndTimeColumns(double offset)
{
    const unsigned n = getNbOfCols();
    if (n < 2)
        return;
    const std::size_t rows = cells.size() / n;
    // The times of day were stamped on the day that starts at offset; each row's instant
    // is its clock time on its own date, so that a day on which the clock changes (the
    // row's or the one the times were stamped on) puts no hour too many into the axis.
    const cLocalDay stampDay = localDayAt(offset);
    cLocalDay rowDay;
    std::size_t next = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        // Comment rows keep their cell as written, so their texts can still name columns.
        if (isCommentRowAt(commentLines, next, r))
            continue;
        std::size_t i = r * n;
        const double date = cells.real(i);
        const double time = cells.real(i + 1);
        double instant = std::numeric_limits<double>::quiet_NaN();
        if (!std::isnan(date) && !std::isnan(time)) {
            if (rowDay.midnight != date)
                rowDay = localDayAt(date);
            instant = localInstant(rowDay, clockSecondsOf(stampDay, time));
        }
        cells.setReal(i, instant);
    }
    std::vector<bool> keep(n, true);
    keep[1] = false;
    compactColumns(keep);
    cols.erase(cols.begin() + 1);
}

void cCsvParserTempData::removeColumns(const std::vector<bool>& remove)
{
    const unsigned n = getNbOfCols();
    if (n == 0)
        return;
    std::vector<bool> keep(n, true);
    bool any = false;
    for (unsigned c = 0; c < n && c < remove.size(); ++c) {
        keep[c] = !remove[c];
        any = any || remove[c];
    }
    if (!any)
        return;
    // Every name moves with its column.
    std::vector<cCsvCol> kept;
    kept.reserve(n);
    for (unsigned c = 0; c < n; ++c) {
        if (keep[c])
            kept.push_back(std::move(cols[c]));
    }
    compactColumns(keep);
    cols = std::move(kept);
}

unsigned cCsvParserTempData::removeEmptyColumns(bool dropIndexColumn, bool enumerations)
{
    analyzeColumnTypes();
    const unsigned n = getNbOfCols();
    std::vector<bool> remove(n, false);
    unsigned marked = 0;
    for (unsigned c = 0; c < n; ++c) {
        if (cols[c].type == unknown_col) {
            remove[c] = true;
            ++marked;
        }
    }
    if (dropIndexColumn && n - marked >= 3 && cols[0].type == index_col) {
        remove[0] = true;
        ++marked;
    }
    if (marked != 0)
        removeColumns(remove);
    computeStringSizesForAllColumns(enumerations);
    return marked;
}

void cCsvParserTempData::removeEmptyAndStringColumns()
{
    analyzeColumnTypes();
    const unsigned n = getNbOfCols();
    std::vector<bool> remove(n, false);
    for (unsigned c = 0; c < n; ++c) {
        std::uint32_t type = cols[c].type;
        remove[c] = !(type == real_col || type == date_and_time_col || type == milliseconds_col ||
                      type == date_col);
    }
    removeColumns(remove);
}

}  // namespace qv3
