// The date and time recognizer: layouts, names, preferred order, statistics over rows,
// the replay of a learned layout and the time stamps, in a zone with daylight saving,
// over every input kind of the scanner. Expected stamps were computed independently
// (Python's zoneinfo for Europe/Berlin).
#include "../base/scanner_input.h"
#include "csv_test_support.h"

#include "parsers/csv/parser_base_date_and_time.h"

#include <limits>

namespace qv3::test::parser_base_date_and_time_test
{
namespace
{

using namespace parserBaseDateAndTime;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Seconds since 1970 of today at the given local time.
double todayAt(int hour, int minute, double second)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return localStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, second);
}

template <class Iterator>
class ParserBaseDateAndTime : public ::testing::Test
{
protected:
    cBerlinTime m_zone;
};
TYPED_TEST_SUITE(ParserBaseDateAndTime, cScannerIterators, cScannerIteratorNames);

struct cRecognition
{
    std::uint32_t code;
    double stamp;
    std::uint64_t consumed;
};

template <class Iterator>
cRecognition recognize(cParserBaseDateAndTime<Iterator>& recognizer, const std::string& text)
{
    cScannerInput<Iterator> in(text);
    Iterator begin = in.pos();
    double stamp = 12345;
    std::uint32_t code = recognizer.parseTimeAndDateString(in.pos(), in.end(), stamp);
    return {code, stamp, offsetOf(in.pos(), begin)};
}

void expectStamp(double stamp, double expected, const std::string& what)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(stamp)) << what << ": " << stamp;
    } else {
        EXPECT_NEAR(stamp, expected, 1e-6) << what;
    }
}

// A stamp: seconds since 1970, or seconds after today's local midnight.
struct cStamp
{
    cStamp(double v, bool t = false) : value(v), ofToday(t) {}
    double expected() const { return ofToday ? todayAt(0, 0, value) : value; }
    double value;
    bool ofToday;
};
cStamp today(double secondsOfDay)
{
    return cStamp(secondsOfDay, true);
}

struct cLayoutCase
{
    std::string text;
    std::uint32_t preferred;
    bool decimalComma;
    std::uint32_t code;
    cStamp stamp;
    std::uint64_t consumed;
};

// Each text read by a fresh recognizer: code, stamp and the position reached.
TYPED_TEST(ParserBaseDateAndTime, Layouts)
{
    const cLayoutCase cases[] = {
        // year first; the fraction of the seconds is added
        {"2020-01-05 12:30:45.5", 0, false, 5, 1578223845.5, 21},
        // a summer date: daylight saving is the platform's for that date
        {"2020-07-15 12:30:45", 0, false, 5, 1594809045, 19},
        {"2020/07/15", 0, false, 5, 1594764000, 10},
        // a number above 12 is the day once the year is known
        {"13.01.2020", 0, false, 4, 1578870000, 10},
        {"01.13.2020", 0, false, 3, 1578870000, 10},
        {"7/15/2020", 0, false, 3, 1594764000, 9},
        {"15.01.2020 23:59:59.999", 0, false, 4, 1579129199.999, 23},
        {"  13.01.2020  ", 0, false, 4, 1578870000, 14},
        // day and month cannot be told apart without an order
        {"05.01.2020", 0, false, 6, nan, 10},
        {"05.01.2020", 4, false, 4, 1578178800, 10},
        {"05.01.2020", 3, false, 3, 1588284000, 10},
        // month names in French and English
        {"15 janvier 2020", 0, false, 4, 1579042800, 15},
        {"15 Jan 2020", 0, false, 4, 1579042800, 11},
        {"05 Jan 2020", 0, false, 1, nan, 0},
        {"05 Jan 2020", 4, false, 4, 1578178800, 11},
        // weekday names are read and do not change the stamp
        {"Sun 15 Jan 2020", 0, false, 2, 1579042800, 15},
        {"lundi 16 juillet 2020 08:15:00", 0, false, 2, 1594880100, 30},
        {"Wednesday, 15 July 2020 08:15:30", 0, false, 2, 1594793730, 32},
        // times of day take today's date
        {"12:30:00", 0, false, 10, today(45000), 8},
        {"12:30:45,123", 0, false, 10, today(45045), 8},
        {"12:30:45,123", 0, true, 10, today(45045.123), 12},
        {"12:30", 0, false, 1, nan, 0},
        {"25:10:00", 0, false, 1, nan, 0},
        // impossible seconds keep the layout, the stamp is NaN
        {"2020-01-05 12:30:75", 0, false, 5, nan, 19},
        // two-digit years are 2000 to 2099
        {"05.01.99", 4, false, 4, 4071250800, 8},
        {"15.01.45", 0, false, 4, 2368047600, 8},
        // a letter ends the text
        {"2020-01-05T12:30:00", 0, false, 5, 1578178800, 10},
        // not dates
        {"abc", 0, false, 1, nan, 0},
        {"", 0, false, 1, nan, 0},
        {"2020", 0, false, 1, nan, 0},
        {"2020-13-45", 0, false, 1, nan, 0},
        {"123.01.2020", 0, false, 1, nan, 0},
        {"1.5", 0, false, 1, nan, 0},
    };
    for (const cLayoutCase& c : cases) {
        cParserBaseDateAndTime<TypeParam> recognizer;
        recognizer.setPreferedTypeWhenCritical(static_cast<time_and_date_type>(c.preferred));
        recognizer.setFlagSecondsDecimalComma(c.decimalComma);
        cRecognition got = recognize(recognizer, c.text);
        EXPECT_EQ(got.code, c.code) << c.text;
        expectStamp(got.stamp, c.stamp.expected(), c.text);
        EXPECT_EQ(got.consumed, c.consumed) << c.text;
    }
}

// Statistics over several rows decide which of two small numbers is the day: the one
// that varies.
TYPED_TEST(ParserBaseDateAndTime, StatisticsOverRows)
{
    struct cRow
    {
        std::string text;
        std::uint32_t code;
        double stamp;
    };
    const std::vector<std::vector<cRow>> runs = {
        {{"05.01.2020", 6, nan},
         {"06.01.2020", 4, 1578178800 + 86400},
         {"07.01.2020", 4, 1578178800 + 2 * 86400}},
        {{"01.05.2020", 6, nan}, {"01.06.2020", 3, 1578178800 + 86400}},
    };
    for (const std::vector<cRow>& run : runs) {
        cParserBaseDateAndTime<TypeParam> recognizer;
        recognizer.setFlagUseStatistics(true);
        for (const cRow& row : run) {
            cRecognition got = recognize(recognizer, row.text);
            EXPECT_EQ(got.code, row.code) << row.text;
            expectStamp(got.stamp, row.stamp, row.text);
        }
    }
    // Intervals between the stamps read.
    cParserBaseDateAndTime<TypeParam> recognizer;
    recognizer.setFlagUseStatistics(true);
    for (const char* text : {"13.01.2020", "14.01.2020", "16.01.2020"})
        recognize(recognizer, text);
    EXPECT_EQ(recognizer.getSmallestInterval(), 86400);
    EXPECT_EQ(recognizer.getLargestInterval(), 2 * 86400);
    // Without statistics the second row stays ambiguous.
    cParserBaseDateAndTime<TypeParam> plain;
    recognize(plain, "05.01.2020");
    EXPECT_EQ(recognize(plain, "06.01.2020").code, 6u);
}

// After a valid text the next one is first read with the learned layout (the replay);
// a text of another layout is analysed afresh.
TYPED_TEST(ParserBaseDateAndTime, Replay)
{
    struct cStep
    {
        std::string text;
        std::uint32_t code;
        cStamp stamp;
        std::uint64_t consumed;
    };
    struct cRun
    {
        bool wholeText;
        std::vector<cStep> steps;
    };
    const std::vector<cRun> runs = {
        // 05.01.2020 alone is ambiguous; replayed as day-month-year it is 5 January.
        {false, {{"13.01.2020", 4, {1578870000}, 10}, {"05.01.2020", 4, {1578178800}, 10}}},
        // Another layout: the replay fails and a full recognition reads it.
        {false, {{"13.01.2020", 4, {1578870000}, 10}, {"2020-07-15", 5, {1594764000}, 10}}},
        // Times of day keep the seconds.
        {false, {{"12:30:00", 10, today(45000), 8}, {"13:45:10.5", 10, today(49510.5), 10}}},
        // Impossible seconds keep the code but give NaN; the next text is read afresh.
        {false,
         {{"13.01.2020 12:30:00", 4, {1578915000}, 19},
          {"14.01.2020 12:31:75", 4, {nan}, 19},
          {"14.01.2020 12:31:00", 4, {1579001460}, 19}}},
        // A replayed part out of range fails the replay.
        {false, {{"13.01.2020", 4, {1578870000}, 10}, {"13.13.2020", 1, {nan}, 0}}},
        // The replay ends after the learned parts; the rest belongs to the next cell.
        {false,
         {{"13.01.2020", 4, {1578870000}, 10}, {"13.01.2020 12:30:00", 4, {1578870000}, 10}}},
        // Reading whole texts, a longer text is analysed afresh and keeps its time.
        {true,
         {{"13.01.2020", 4, {1578870000}, 10},
          {"13.01.2020 12:30:45", 4, {1578915045}, 19},
          {"14.01.2020 12:31:00", 4, {1579001460}, 19},
          {"13.01.2020 12:30:45", 4, {1578915045}, 19}}},
    };
    for (const cRun& run : runs) {
        cParserBaseDateAndTime<TypeParam> recognizer;
        recognizer.setFlagWholeText(run.wholeText);
        for (const cStep& step : run.steps) {
            cRecognition got = recognize(recognizer, step.text);
            EXPECT_EQ(got.code, step.code) << step.text;
            expectStamp(got.stamp, step.stamp.expected(), step.text);
            EXPECT_EQ(got.consumed, step.consumed) << step.text;
        }
    }
}

// The time flag stays set once a time was read; clearing forgets the learned layout;
// today's offset is today's local midnight.
TYPED_TEST(ParserBaseDateAndTime, FlagsAndClearing)
{
    cParserBaseDateAndTime<TypeParam> recognizer;
    recognize(recognizer, "13.01.2020");
    EXPECT_FALSE(recognizer.getFlagContainsTime());
    recognize(recognizer, "2020-01-13 12:30:00");
    EXPECT_TRUE(recognizer.getFlagContainsTime());
    EXPECT_TRUE(recognizer.checkTimeIsOk());
    recognize(recognizer, "14.01.2020");
    EXPECT_TRUE(recognizer.getFlagContainsTime());
    EXPECT_EQ(recognizer.getTodaysOffset(), todayAt(0, 0, 0));

    cScannerInput<TypeParam> in(" 13.01.2020, 12:30:00 x");
    TypeParam begin = in.pos();
    recognizer.skipDateAndTime(in.pos(), in.end());
    EXPECT_EQ(offsetOf(in.pos(), begin), 1u);
    for (unsigned k = 0; k < 2; ++k)
        ++in.pos();
    recognizer.skipDateAndTime(in.pos(), in.end());
    EXPECT_EQ(offsetOf(in.pos(), begin), 4u);

    recognize(recognizer, "13.01.2020");
    recognizer.clearDateAndTime();
    EXPECT_FALSE(recognizer.getFlagContainsTime());
    EXPECT_EQ(recognizer.getLastType(), not_recognized_type);
    EXPECT_EQ(recognize(recognizer, "05.01.2020").code, 6u);
}

struct cIntCase
{
    std::string text;
    unsigned kind;
    long long value;
    std::uint64_t consumed;
};

// The kinds of numbers and names that make up a date.
TYPED_TEST(ParserBaseDateAndTime, PartKinds)
{
    const cIntCase numbers[] = {
        {"2020", four_digits, 2020, 4}, {"99", value_60_to_99, 99, 2},
        {"60", value_60_to_99, 60, 2},  {"59", value_32_to_59, 59, 2},
        {"32", value_32_to_59, 32, 2},  {"31", value_24_to_31, 31, 2},
        {"24", value_24_to_31, 24, 2},  {"23", value_13_to_23, 23, 2},
        {"13", value_13_to_23, 13, 2},  {"12", value_1_to_12, 12, 2},
        {"01", value_1_to_12, 1, 2},    {"00", value_0, 0, 2},
        {"123", no_part, 123, 3},       {"12345", no_part, 12345, 5},
        {"x1", no_part, 0, 0},
    };
    cParserBaseDateAndTime<TypeParam> recognizer;
    for (const cIntCase& c : numbers) {
        cScannerInput<TypeParam> in(c.text);
        TypeParam begin = in.pos();
        long long value = 0;
        EXPECT_EQ(recognizer.parseDateInt(in.pos(), in.end(), value), c.kind) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(offsetOf(in.pos(), begin), c.consumed) << c.text;
    }
    const cIntCase names[] = {
        {"mar", month_name, 3, 3},       {"Maerz", month_name, 3, 5}, {"fevrier", month_name, 2, 7},
        {"DECEMBRE", month_name, 12, 8}, {"aout", month_name, 8, 4},  {"mardi", weekday_name, 2, 5},
        {"Sunday", weekday_name, 0, 6},  {"sam", weekday_name, 6, 3}, {"ma", no_part, 0, 0},
        {"marc", no_part, 0, 0},         {"janx", no_part, 0, 0},
    };
    for (const cIntCase& c : names) {
        cScannerInput<TypeParam> in(c.text);
        TypeParam begin = in.pos();
        long long value = 0;
        EXPECT_EQ(recognizer.parseDateString(in.pos(), in.end(), value), c.kind) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(offsetOf(in.pos(), begin), c.consumed) << c.text;
    }
}

}  // namespace
}  // namespace qv3::test::parser_base_date_and_time_test