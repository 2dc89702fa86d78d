// Test helpers for the text-table store: tables written as short texts, a fixed time
// zone with daylight saving, and local times as seconds since 1970.
#pragma once

#include "support/scoped_environment.h"

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "parsers/csv/csv_parser_temp_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv3::test
{

// Runs every date test in a zone with daylight saving (UTC+1 in winter, UTC+2 in summer).
class cBerlinTime
{
public:
    cBerlinTime() { tzset(); }

private:
    struct cRetzset
    {
        ~cRetzset() { tzset(); }
    };
    cRetzset m_retzset;  // destroyed last, after m_zone has put TZ back
    qvtest::cScopedEnvironment m_zone{"TZ", std::string("Europe/Berlin")};
};

// Seconds since 1970 of a local date and time (daylight saving decided for the date).
inline double localStamp(int year, int month, int day, int hour = 0, int minute = 0,
                         double second = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    double whole = std::floor(second);
    t.tm_sec = static_cast<int>(whole);
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t)) + (second - whole);
}

// Fills a store from rows written as texts. Cells are separated by '|'. A row starting
// with "# " is a comment row (its whole text is the comment) whose cells follow the "# ".
// A cell is empty (""), complex ("(1,2)"), a string forced by a leading "'" ("'12"), a
// real number when the whole text is one, else a string.
inline void fillStore(cCsvParserTempData& store, const std::vector<std::string>& rows)
{
    for (const std::string& row : rows) {
        std::string cellsText = row;
        if (row.rfind("# ", 0) == 0) {
            store.markCurrentRowAsCommentLine(row);
            cellsText = row.substr(2);
        }
        if (!cellsText.empty() || row.rfind("# ", 0) != 0) {
            std::size_t start = 0;
            while (true) {
                std::size_t bar = cellsText.find('|', start);
                std::string cell = cellsText.substr(
                    start, bar == std::string::npos ? std::string::npos : bar - start);
                char* endOfNumber = nullptr;
                double value = std::strtod(cell.c_str(), &endOfNumber);
                if (cell.empty()) {
                    store.addEmptyValue();
                } else if (cell[0] == '\'') {
                    store.addStringValue(cell.substr(1));
                } else if (cell[0] == '(') {
                    double re = 0, im = 0;
                    std::sscanf(cell.c_str(), "(%lf,%lf)", &re, &im);
                    store.addComplexValue(re, im, cell);
                } else if (*endOfNumber == '\0') {
                    store.addDoubleValue(value, cell);
                } else {
                    store.addStringValue(cell);
                }
                if (bar == std::string::npos)
                    break;
                start = bar + 1;
            }
        }
        store.newDataLine();
    }
}

// Keeps every message with its level.
class cCapturedMessages : public cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        levels.push_back(level);
        texts.push_back(text);
    }
    std::vector<unsigned> levels;
    std::vector<std::string> texts;
};

// A store whose logger keeps its messages.
struct cStoreFixture
{
    cStoreFixture() { logger.setLoggerCallBack(&messages); }
    ~cStoreFixture() { logger.setLoggerCallBack(nullptr); }

    cCapturedMessages messages;
    cQvLogger logger;
    cCsvParserTempData store{logger};
};

inline std::vector<std::uint32_t> colTypes(const cCsvParserTempData& store)
{
    std::vector<std::uint32_t> types;
    for (const auto& col : store.cols)
        types.push_back(col.type);
    return types;
}

inline std::vector<std::string> colNames(const cCsvParserTempData& store)
{
    std::vector<std::string> names;
    for (const auto& col : store.cols)
        names.push_back(col.name);
    return names;
}

inline std::vector<unsigned> commentRows(const cCsvParserTempData& store)
{
    std::vector<unsigned> rows;
    for (const auto& line : store.commentLines)
        rows.push_back(line.row);
    return rows;
}

}  // namespace qv3::test
