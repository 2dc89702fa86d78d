// cParserBaseDateAndTime: recognises a date, a time or both at a scanning position and
// turns them into seconds since 1970 (local time); learns the layout from the texts it
// reads. Used by the text-table scanner and the column analysis.
#pragma once

#include "parsers/base/parser_base.h"

#include <ctime>
#include <cstdint>
#include <vector>

namespace qv3
{

namespace parserBaseDateAndTime
{

// Layout of a recognised text, also the preferred order (0, 3, 4 or 5). Fixed numbers.
enum time_and_date_type : std::uint32_t
{
    none_type = 0,  // preferred order only: none
    not_recognized_type = 1,
    other_arrangement_type = 2,  // recognised in another arrangement
    month_day_year_type = 3,
    day_month_year_type = 4,
    year_month_day_type = 5,
    undecided_then_year_type = 6,  // neither of the first two parts told apart, third a year
    undecided_type = 9,            // none of the first three parts told apart
    time_of_day_type = 10          // a time of day only (today's date)
};
std::string time_and_date_type_to_string(std::uint32_t type);

// What the text of a part looked like (parseDateInt, parseDateString).
enum part_kind : unsigned
{
    no_part = 1,  // no digits, 3 or more than 4 digits, or no known name
    four_digits = 2,
    value_60_to_99 = 3,
    value_32_to_59 = 4,
    value_24_to_31 = 6,
    value_13_to_23 = 7,
    value_1_to_12 = 8,
    value_0 = 9,
    month_name = 11,
    weekday_name = 12
};

// What a part was decided to be; 0 while undecided.
enum part_role : int
{
    undecided_role = 0,
    year_role = 3,
    minute_role = 5,
    day_role = 6,
    hour_role = 7,
    month_role = 8,        // by number
    month_name_role = 11,  // by name
    weekday_role = 12
};

// One part of a date or time as read.
struct cParsedData
{
    int value = 0;  // number, month 1-12 of a month name, weekday 0 (Sunday)-6 of a name
    unsigned kind = no_part;
    int role = undecided_role;
};

}  // namespace parserBaseDateAndTime

// Not thread-safe; one recognizer per column or per scanner. Copies are member-wise.
// Nothing is thrown or logged: a text that is no date gives code 1 and an unmoved
// position; impossible seconds keep the code and give the stamp NaN.
template <class Iterator>
class cParserBaseDateAndTime : public cParserBase<Iterator>
{
public:
    using time_and_date_type = parserBaseDateAndTime::time_and_date_type;
    using cParsedData = parserBaseDateAndTime::cParsedData;

    cParserBaseDateAndTime();

    // Forgets everything learned and takes today's date from the local time.
    void clearDateAndTime();
    cParserBaseDateAndTime& setFlagUseStatistics(bool on)
    {
        m_useStatistics = on;
        return *this;
    }
    // 3, 4 or 5 decide two numbers that could each be the day or the month.
    cParserBaseDateAndTime& setPreferedTypeWhenCritical(time_and_date_type order)
    {
        m_preferredOrder = order;
        return *this;
    }
    // Lets the seconds carry a decimal comma ("45,123"); off by default, since a comma
    // usually separates cells where the scanner probes.
    cParserBaseDateAndTime& setFlagSecondsDecimalComma(bool on)
    {
        m_secondsDecimalComma = on;
        return *this;
    }

    // The replay counts only when it reads up to the end of the input (blanks aside), so
    // that a whole cell with more parts than the learned layout, such as a date followed
    // by a time, is analysed afresh instead of losing its time. Off by default: the
    // scanner's input goes on with the next cells.
    cParserBaseDateAndTime& setFlagWholeText(bool on)
    {
        m_wholeText = on;
        return *this;
    }

    bool checkTimeIsOk() const { return m_hourSet && m_minuteSet; }
    // A text read since the last clearing held a time of day.
    bool getFlagContainsTime() const { return m_containsTime; }
    time_and_date_type getLastType() const { return m_lastType; }
    const std::vector<cParsedData>& getParts() const { return m_parts; }
    double getSmallestInterval() const { return m_smallestInterval; }
    double getLargestInterval() const { return m_largestInterval; }

    // Recognises the text at `it`; `stamp` gets seconds since 1970 (NaN when invalid).
    // On code 1 the position is unchanged, otherwise it stands after the text read.
    time_and_date_type parseTimeAndDateString(Iterator& it, const Iterator& end, double& stamp);
    // Reads the text again with the layout of the last valid recognition.
    bool parseUsingVector(Iterator& it, const Iterator& end, double& stamp);
    // Kind of an unsigned number (part_kind); 1 without digits or with 3 or 5+ digits.
    unsigned parseDateInt(Iterator& it, const Iterator& end, long long& value) const;
    // 11 for a month name, 12 for a weekday name, else 1 with the position unchanged.
    unsigned parseDateString(Iterator& it, const Iterator& end, long long& value) const;

    bool process(cParsedData& part);
    bool setYear(cParsedData& part);
    bool setMonth(cParsedData& part);
    bool setDay(cParsedData& part);
    void resolveRemaining();
    unsigned countUndefined() const;
    bool findIndexWithFastestVariation(unsigned& position) const;
    void updateMinMax(unsigned position, unsigned value);
    void updateStatistics(double stamp);
    bool generateTimeStamp(Iterator& it, const Iterator& end, double& stamp);
    // Seconds since 1970 of today's local midnight.
    double getTodaysOffset() const;
    // Passes over blanks and the characters , - . / :
    void skipDateAndTime(Iterator& it, const Iterator& end) const;

private:
    bool readPartByRole(Iterator& it, const Iterator& end, int role);
    // Local time to seconds since 1970 (mktime, daylight saving decided for the date);
    // false when the platform cannot convert it.
    bool convertLocalTime(std::tm t, double seconds, double& stamp);
    void setPartYear(cParsedData& part);
    void setPartMonth(cParsedData& part);
    void setPartDay(cParsedData& part);

    std::tm m_time{};
    time_and_date_type m_preferredOrder = parserBaseDateAndTime::none_type;
    time_and_date_type m_lastType = parserBaseDateAndTime::not_recognized_type;
    bool m_useStatistics = false;
    double m_lastTimeStamp;
    double m_smallestInterval;
    double m_largestInterval;
    bool m_yearSet = false;
    bool m_weekdaySet = false;
    bool m_monthSet = false;  // by number
    bool m_daySet = false;
    bool m_hourSet = false;
    bool m_minuteSet = false;
    bool m_stop = false;
    bool m_valid = false;
    bool m_monthNameSet = false;
    bool m_containsTime = false;
    bool m_secondsDecimalComma = false;
    bool m_wholeText = false;
    int m_weekday = 0;
    std::vector<cParsedData> m_parts;
    std::vector<unsigned> m_smallestValue;  // per part position, 4294967295 = none yet
    std::vector<unsigned> m_largestValue;   // per part position, 0 = none yet
    // The last minute converted, when its 60 seconds follow its start one by one:
    // later stamps of that minute need no mktime call.
    int m_cachedMinute[5] = {};
    double m_cachedMinuteStart = 0;
    bool m_cachedMinuteValid = false;
    int m_todayYear = 0;   // years since 1900
    int m_todayMonth = 0;  // 0-11
    int m_todayDay = 1;
};

extern template class cParserBaseDateAndTime<cParserBaseStringIterator>;
extern template class cParserBaseDateAndTime<cParserBaseFileIterator>;
extern template class cParserBaseDateAndTime<cParserBaseMappedIterator>;

}  // namespace qv3
