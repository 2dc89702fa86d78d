// Column names of the text-table store, taken from the leading comment rows or from the
// first data row, and enumeration levels of text columns.
#include "parsers/csv/csv_parser_temp_data.h"

#include "base/text/qv_string.h"

#include <algorithm>
#include <unordered_map>

namespace qv3
{

using namespace csvParserTempData;

namespace
{

// Leading comment rows looked at for names: rows 0 to 20.
constexpr unsigned max_name_rows = 21;
constexpr double unknown_level = 255;

std::string trimmedText(std::string_view text)
{
    std::string name(text);
    qvString::trim(name);
    return name;
}

}  // namespace

unsigned cCsvParserTempData::getNumberOfColNamesFromFirstCommentRow(unsigned& index) const
{
    index = 0;
    unsigned best = 0;
    const unsigned n = getNbOfCols();
    const unsigned leading = std::min(getNumberOfLeadingCommentRows(), max_name_rows);
    for (unsigned k = 0; k < leading; ++k) {
        unsigned candidate = 0;
        if (commentLines[k].wide) {
            candidate = n;
        } else {
            for (unsigned c = 0; c < n; ++c) {
                cCsvParserTempDataEntry cell = getDataEntry(commentLines[k].row, c);
                if (cell.kind != csvParserTempDataEntry::empty_entry &&
                    cell.checkMakesSenseAsColName())
                    ++candidate;
            }
        }
        if (candidate > best) {
            best = candidate;
            index = k;
        }
    }
    return best;
}

bool cCsvParserTempData::defineColNamesFromCommentRow(unsigned index)
{
    if (index >= commentLines.size())
        return false;
    const unsigned row = commentLines[index].row;
    bool ok = true;
    for (unsigned c = 0; c < getNbOfCols(); ++c) {
        if (!cols[c].name.empty())
            continue;
        cCsvParserTempDataEntry cell = getDataEntry(row, c);
        if (cell.kind == csvParserTempDataEntry::empty_entry)
            continue;
        if (cell.checkMakesSenseAsColName())
            cols[c].name = trimmedText(cell.text);
        else
            ok = false;
    }
    return ok;
}

bool cCsvParserTempData::defineColNamesFromFirstCommentRow()
{
    unsigned index;
    getNumberOfColNamesFromFirstCommentRow(index);
    return defineColNamesFromCommentRow(index);
}

unsigned cCsvParserTempData::getNumberOfColNamesFromFirstNonCommentRow() const
{
    const unsigned row = getNumberOfLeadingCommentRows();
    unsigned count = 0;
    for (unsigned c = 0; c < getNbOfCols(); ++c) {
        if (!cols[c].name.empty())
            continue;
        cCsvParserTempDataEntry cell = getDataEntry(row, c);
        switch (cell.kind) {
        case csvParserTempDataEntry::empty_entry:
            break;
        case csvParserTempDataEntry::real_entry:
        case csvParserTempDataEntry::complex_entry:
            return 0;  // a row with a number is data, not a header
        default:
            if (cell.checkMakesSenseAsColName())
                ++count;
            break;
        }
    }
    return count;
}

bool cCsvParserTempData::defineColNamesFromFirstNonCommentRow(bool force)
{
    const unsigned leading = getNumberOfLeadingCommentRows();
    const unsigned row = leading;
    const unsigned n = getNbOfCols();
    if (!force) {
        for (unsigned c = 0; c < n; ++c) {
            cCsvParserTempDataEntry cell = getDataEntry(row, c);
            if (!cols[c].name.empty() || cell.kind == csvParserTempDataEntry::empty_entry ||
                cell.checkMakesSenseAsColName())
                continue;
            return false;
        }
    }
    bool refused = false;
    for (unsigned c = 0; c < n; ++c) {
        if (!cols[c].name.empty())
            continue;
        cCsvParserTempDataEntry cell = getDataEntry(row, c);
        if (cell.kind == csvParserTempDataEntry::empty_entry)
            continue;
        if (cell.checkMakesSenseAsColName())
            cols[c].name = trimmedText(cell.text);
        else
            refused = true;
    }
    if (refused)
        return false;
    // The row is a header row from now on, right after the leading comment rows.
    commentLines.insert(commentLines.begin() + leading, cCommentLine{row, std::string(), false});
    return true;
}

void cCsvParserTempData::generateEnumMap(const std::string& text, unsigned& counter,
                                         std::set<std::string>& remaining,
                                         std::map<std::string, unsigned>& levelOf,
                                         std::vector<std::string>& levels)
{
    auto found = remaining.find(text);
    if (found == remaining.end())
        return;
    levelOf.emplace(text, counter);  // an existing entry stays
    levels.push_back(text);
    ++counter;
    remaining.erase(found);
}

void cCsvParserTempData::generateEnumDataType(unsigned col, const std::vector<std::string>& levels)
{
    const unsigned n = getNbOfCols();
    if (col >= n)
        return;
    std::unordered_map<std::string_view, double> exact;
    std::unordered_map<std::string, double> lower;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        exact.emplace(levels[k], static_cast<double>(k));  // the first position counts
        lower.emplace(qvString::to_lower_copy(levels[k]), static_cast<double>(k));
    }
    exact.emplace(std::string_view(), unknown_level);  // unless "" is a level itself
    cols[col].runCount = 0;
    unsigned changes = 0;
    double previous = 0;
    bool first = true;
    std::string lowered;
    const std::size_t rows = cells.size() / n;
    std::size_t next = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        while (next < commentLines.size() && commentLines[next].row < r)
            ++next;
        if (next < commentLines.size() && commentLines[next].row == r)
            continue;
        std::size_t i = r * n + col;
        std::string_view text = cells.text(i);
        double level = unknown_level;
        auto hit = exact.find(text);
        if (hit != exact.end()) {
            level = hit->second;
        } else {
            lowered.assign(text);
            qvString::to_lower(lowered);
            auto low = lower.find(lowered);
            if (low != lower.end())
                level = low->second;
        }
        cells.setReal(i, level);
        if (first || level != previous)
            ++changes;
        first = false;
        previous = level;
    }
    cols[col].runCount = 1 + changes;
}

}  // namespace qv3
