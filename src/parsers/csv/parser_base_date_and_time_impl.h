// Member definitions of cParserBaseDateAndTime. Included only by the file that
// instantiates the recognizer for the three iterator kinds.
#pragma once

#include "parsers/csv/parser_base_date_and_time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace qv3
{

namespace parserBaseDateAndTime
{

struct cNamedValue
{
    std::string_view name;
    unsigned kind;
    int value;
};

// Month names in English, French and two German ones; weekday names in English and
// French. Matched on the whole lower-cased word ("mar" is March).
inline constexpr cNamedValue dateNames[] = {
    {"jan", month_name, 1},        {"january", month_name, 1},     {"janvier", month_name, 1},
    {"feb", month_name, 2},        {"fev", month_name, 2},         {"february", month_name, 2},
    {"fevrier", month_name, 2},    {"februar", month_name, 2},     {"mar", month_name, 3},
    {"march", month_name, 3},      {"mars", month_name, 3},        {"maerz", month_name, 3},
    {"apr", month_name, 4},        {"avr", month_name, 4},         {"april", month_name, 4},
    {"avril", month_name, 4},      {"may", month_name, 5},         {"mai", month_name, 5},
    {"jun", month_name, 6},        {"june", month_name, 6},        {"juin", month_name, 6},
    {"jul", month_name, 7},        {"july", month_name, 7},        {"juillet", month_name, 7},
    {"aug", month_name, 8},        {"aou", month_name, 8},         {"august", month_name, 8},
    {"aout", month_name, 8},       {"sep", month_name, 9},         {"september", month_name, 9},
    {"septembre", month_name, 9},  {"oct", month_name, 10},        {"october", month_name, 10},
    {"octobre", month_name, 10},   {"nov", month_name, 11},        {"november", month_name, 11},
    {"novembre", month_name, 11},  {"dec", month_name, 12},        {"december", month_name, 12},
    {"decembre", month_name, 12},  {"sun", weekday_name, 0},       {"sunday", weekday_name, 0},
    {"dim", weekday_name, 0},      {"dimanche", weekday_name, 0},  {"mon", weekday_name, 1},
    {"monday", weekday_name, 1},   {"lun", weekday_name, 1},       {"lundi", weekday_name, 1},
    {"tue", weekday_name, 2},      {"tuesday", weekday_name, 2},   {"mardi", weekday_name, 2},
    {"wed", weekday_name, 3},      {"wednesday", weekday_name, 3}, {"mer", weekday_name, 3},
    {"mercredi", weekday_name, 3}, {"thu", weekday_name, 4},       {"thursday", weekday_name, 4},
    {"jeu", weekday_name, 4},      {"jeudi", weekday_name, 4},     {"fri", weekday_name, 5},
    {"friday", weekday_name, 5},   {"ven", weekday_name, 5},       {"vendredi", weekday_name, 5},
    {"sat", weekday_name, 6},      {"saturday", weekday_name, 6},  {"sam", weekday_name, 6},
    {"samedi", weekday_name, 6},
};

inline bool isDateDivider(char c)
{
    return c == '-' || c == '.' || c == '/';
}

}  // namespace parserBaseDateAndTime

template <class Iterator>
cParserBaseDateAndTime<Iterator>::cParserBaseDateAndTime()
{
    clearDateAndTime();
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::clearDateAndTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_todayYear = local.tm_year;
    m_todayMonth = local.tm_mon;
    m_todayDay = local.tm_mday;
    m_time = std::tm{};
    m_preferredOrder = parserBaseDateAndTime::none_type;
    m_lastType = parserBaseDateAndTime::not_recognized_type;
    m_valid = false;
    m_useStatistics = false;
    m_weekday = 0;
    m_containsTime = false;
    m_parts.clear();
    m_smallestValue.clear();
    m_largestValue.clear();
    m_cachedMinuteValid = false;
    m_lastTimeStamp = std::numeric_limits<double>::quiet_NaN();
    m_smallestInterval = std::numeric_limits<double>::quiet_NaN();
    m_largestInterval = std::numeric_limits<double>::quiet_NaN();
}

template <class Iterator>
unsigned cParserBaseDateAndTime<Iterator>::parseDateInt(Iterator& it, const Iterator& end,
                                                        long long& value) const
{
    using namespace parserBaseDateAndTime;
    std::uint64_t first = it.position();
    if (!this->parseUInt(it, end, value))
        return no_part;
    std::uint64_t digits = it.position() - first;
    if (digits == 4)
        return four_digits;
    if (digits > 2)
        return no_part;  // the digits stay consumed
    if (value >= 60)
        return value_60_to_99;
    if (value >= 32)
        return value_32_to_59;
    if (value >= 24)
        return value_24_to_31;
    if (value >= 13)
        return value_13_to_23;
    if (value >= 1)
        return value_1_to_12;
    return value_0;
}

template <class Iterator>
unsigned cParserBaseDateAndTime<Iterator>::parseDateString(Iterator& it, const Iterator& end,
                                                           long long& value) const
{
    using namespace parserBaseDateAndTime;
    Iterator p = it;
    std::string word;
    if (!this->parseAlphaStringToLower(p, end, word) || word.size() < 3)
        return no_part;
    for (const cNamedValue& entry : dateNames) {
        if (entry.name == word) {
            value = entry.value;
            it = p;
            return entry.kind;
        }
    }
    return no_part;
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::setPartYear(cParsedData& part)
{
    int year = part.kind == parserBaseDateAndTime::four_digits ? part.value : 2000 + part.value;
    m_time.tm_year = year - 1900;
    part.role = parserBaseDateAndTime::year_role;
    m_yearSet = true;
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::setPartMonth(cParsedData& part)
{
    m_time.tm_mon = part.value - 1;
    part.role = parserBaseDateAndTime::month_role;
    m_monthSet = true;
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::setPartDay(cParsedData& part)
{
    m_time.tm_mday = part.value;
    part.role = parserBaseDateAndTime::day_role;
    m_daySet = true;
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::process(cParsedData& part)
{
    using namespace parserBaseDateAndTime;
    switch (part.kind) {
    case four_digits:
    case value_60_to_99:
    case value_32_to_59:
    case value_0:
        if (m_yearSet) {
            // A second part that can only be a year.
            m_valid = false;
            m_stop = true;
            return false;
        }
        setPartYear(part);
        return true;
    case value_24_to_31:
    case value_13_to_23:
        if (m_yearSet && !m_daySet)
            setPartDay(part);
        return true;
    case value_1_to_12:
        // A month given by name does not count here: a small number beside a month name
        // stays undecided unless an order is preferred.
        if (m_yearSet) {
            if (m_daySet && !m_monthSet)
                setPartMonth(part);
            else if (m_monthSet && !m_daySet)
                setPartDay(part);
        }
        return true;
    case month_name:
        m_time.tm_mon = part.value - 1;
        part.role = month_name_role;
        m_monthNameSet = true;
        return true;
    case weekday_name:
        m_weekday = part.value;
        part.role = weekday_role;
        m_weekdaySet = true;
        return true;
    default:
        return true;
    }
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::setYear(cParsedData& part)
{
    using namespace parserBaseDateAndTime;
    if (part.role != undecided_role || m_yearSet)
        return false;
    switch (part.kind) {
    case four_digits:
    case value_60_to_99:
    case value_32_to_59:
    case value_24_to_31:
    case value_13_to_23:
    case value_1_to_12:
    case value_0:
        setPartYear(part);
        return true;
    default:
        return false;
    }
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::setMonth(cParsedData& part)
{
    using namespace parserBaseDateAndTime;
    if (part.role != undecided_role || m_monthSet || m_monthNameSet || part.kind != value_1_to_12)
        return false;
    setPartMonth(part);
    return true;
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::setDay(cParsedData& part)
{
    using namespace parserBaseDateAndTime;
    if (part.role != undecided_role || m_daySet)
        return false;
    if (part.kind != value_24_to_31 && part.kind != value_13_to_23 && part.kind != value_1_to_12)
        return false;
    setPartDay(part);
    return true;
}

template <class Iterator>
unsigned cParserBaseDateAndTime<Iterator>::countUndefined() const
{
    unsigned n = 0;
    for (const cParsedData& part : m_parts) {
        if (part.role == parserBaseDateAndTime::undecided_role)
            ++n;
    }
    return n;
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::findIndexWithFastestVariation(unsigned& position) const
{
    bool found = false;
    unsigned best = 0;
    for (unsigned pos = 0; pos < 2 && pos < m_parts.size(); ++pos) {
        if (m_parts[pos].role != parserBaseDateAndTime::undecided_role ||
            pos >= m_smallestValue.size() || m_largestValue[pos] < m_smallestValue[pos])
            continue;
        unsigned range = m_largestValue[pos] - m_smallestValue[pos];
        if (range > best) {
            best = range;
            position = pos;
            found = true;
        }
    }
    return found;
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::resolveRemaining()
{
    using namespace parserBaseDateAndTime;
    // Every step below decides at least one more part or ends, so the loop is finite.
    while (true) {
        bool progress = false;
        for (cParsedData& part : m_parts) {
            if (part.role != undecided_role)
                continue;
            if (!process(part))
                return;
            if (part.role != undecided_role)
                progress = true;
        }
        if (countUndefined() == 0)
            return;
        if (progress)
            continue;
        if (m_parts.size() < 3)
            return;
        cParsedData& first = m_parts[0];
        cParsedData& second = m_parts[1];
        cParsedData& third = m_parts[2];
        // Year first: the next number is the month.
        if (m_yearSet && !m_monthSet && !m_monthNameSet && !m_daySet && first.role == year_role &&
            second.role == undecided_role && third.role == undecided_role) {
            if (second.kind == value_1_to_12) {
                setPartMonth(second);
                continue;
            }
        }
        if (m_preferredOrder == month_day_year_type || m_preferredOrder == day_month_year_type ||
            m_preferredOrder == year_month_day_type) {
            bool a, b, c;
            if (m_preferredOrder == month_day_year_type) {
                a = setMonth(first);
                b = setDay(second);
                c = setYear(third);
            } else if (m_preferredOrder == day_month_year_type) {
                a = setDay(first);
                b = setMonth(second);
                c = setYear(third);
            } else {
                a = setYear(first);
                b = setMonth(second);
                c = setDay(third);
            }
            if (a || b || c)
                continue;
            return;
        }
        unsigned position;
        if (!findIndexWithFastestVariation(position))
            return;
        if (!m_daySet) {
            if (setDay(m_parts[position]))
                continue;
        } else if (!m_monthSet) {
            if (setMonth(m_parts[position]))
                continue;
        }
        return;
    }
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::updateMinMax(unsigned position, unsigned value)
{
    if (!m_useStatistics)
        return;
    if (m_smallestValue.size() <= position) {
        m_smallestValue.resize(position + 1, 4294967295u);
        m_largestValue.resize(position + 1, 0);
    }
    if (value < m_smallestValue[position])
        m_smallestValue[position] = value;
    if (value > m_largestValue[position])
        m_largestValue[position] = value;
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::updateStatistics(double stamp)
{
    if (!m_useStatistics)
        return;
    if (!std::isnan(m_lastTimeStamp)) {
        double interval = stamp - m_lastTimeStamp;
        if (std::isnan(m_smallestInterval) || interval < m_smallestInterval)
            m_smallestInterval = interval;
        if (std::isnan(m_largestInterval) || interval > m_largestInterval)
            m_largestInterval = interval;
    }
    m_lastTimeStamp = stamp;
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::generateTimeStamp(Iterator& it, const Iterator& end,
                                                         double& stamp)
{
    double seconds = 0;
    if (it < end && parserBase::isDigit(*it)) {
        bool commaUsed = false;
        if (this->parseDoubleNoUnits(it, end, seconds, false, m_secondsDecimalComma, commaUsed) &&
            !(seconds >= 0 && seconds < 60))
            m_valid = false;
    }
    if (m_valid) {
        std::tm t = m_time;
        if (m_lastType == parserBaseDateAndTime::time_of_day_type) {
            t.tm_year = m_todayYear;
            t.tm_mon = m_todayMonth;
            t.tm_mday = m_todayDay;
        }
        if (convertLocalTime(t, seconds, stamp)) {
            updateStatistics(stamp);
            return true;
        }
        m_valid = false;
    }
    stamp = std::numeric_limits<double>::quiet_NaN();
    m_parts.clear();
    return false;
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::convertLocalTime(std::tm t, double seconds, double& stamp)
{
    const int key[5] = {t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min};
    if (m_cachedMinuteValid && std::equal(key, key + 5, m_cachedMinute)) {
        stamp = m_cachedMinuteStart + seconds;
        return true;
    }
    // Daylight saving is decided by the platform for the date itself.
    t.tm_sec = 0;
    t.tm_isdst = -1;
    t.tm_wday = -1;  // stays -1 only when mktime fails
    std::time_t start = std::mktime(&t);
    if (t.tm_wday == -1)
        return false;
    // The minute is linear when its last second lies 59 seconds after its start in the
    // same minute; otherwise (an offset change inside it) every stamp goes to mktime.
    std::time_t last = start + 59;
    std::tm check{};
    m_cachedMinuteValid = t.tm_sec == 0 && localtime_r(&last, &check) != nullptr &&
                          check.tm_sec == 59 && check.tm_min == t.tm_min &&
                          check.tm_hour == t.tm_hour;
    if (m_cachedMinuteValid) {
        std::copy(key, key + 5, m_cachedMinute);
        m_cachedMinuteStart = static_cast<double>(start);
        stamp = m_cachedMinuteStart + seconds;
        return true;
    }
    t = std::tm{};
    t.tm_year = key[0];
    t.tm_mon = key[1];
    t.tm_mday = key[2];
    t.tm_hour = key[3];
    t.tm_min = key[4];
    double whole = std::floor(seconds);
    t.tm_sec = static_cast<int>(whole);
    t.tm_isdst = -1;
    t.tm_wday = -1;
    std::time_t converted = std::mktime(&t);
    if (t.tm_wday == -1)
        return false;
    stamp = static_cast<double>(converted) + (seconds - whole);
    return true;
}

template <class Iterator>
double cParserBaseDateAndTime<Iterator>::getTodaysOffset() const
{
    std::tm t{};
    t.tm_year = m_todayYear;
    t.tm_mon = m_todayMonth;
    t.tm_mday = m_todayDay;
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

template <class Iterator>
void cParserBaseDateAndTime<Iterator>::skipDateAndTime(Iterator& it, const Iterator& end) const
{
    while (it < end) {
        char c = *it;
        if (c != ' ' && c != '\t' && c != ',' && c != ':' &&
            !parserBaseDateAndTime::isDateDivider(c))
            return;
        ++it;
    }
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::readPartByRole(Iterator& it, const Iterator& end, int role)
{
    using namespace parserBaseDateAndTime;
    long long value = 0;
    if (role == month_name_role || role == weekday_role) {
        unsigned kind = parseDateString(it, end, value);
        if (role == month_name_role && kind == month_name) {
            m_time.tm_mon = static_cast<int>(value) - 1;
            return true;
        }
        return role == weekday_role && kind == weekday_name;
    }
    std::uint64_t first = it.position();
    if (!this->parseUInt(it, end, value))
        return false;
    std::uint64_t digits = it.position() - first;
    if (role == year_role) {
        if (digits == 4)
            m_time.tm_year = static_cast<int>(value) - 1900;
        else if (digits <= 2)
            m_time.tm_year = static_cast<int>(value) + 100;
        else
            return false;
        return true;
    }
    if (digits > 2)
        return false;
    switch (role) {
    case minute_role:
        m_time.tm_min = static_cast<int>(value);
        return value <= 59;
    case day_role:
        m_time.tm_mday = static_cast<int>(value);
        return value >= 1 && value <= 31;
    case hour_role:
        m_time.tm_hour = static_cast<int>(value);
        return value <= 23;
    case month_role:
        m_time.tm_mon = static_cast<int>(value) - 1;
        return value >= 1 && value <= 12;
    default:
        return false;
    }
}

template <class Iterator>
bool cParserBaseDateAndTime<Iterator>::parseUsingVector(Iterator& it, const Iterator& end,
                                                        double& stamp)
{
    if (!m_valid || m_parts.empty())
        return false;
    Iterator start = it;
    this->skipWhiteSpace(it, end);
    char divider = 0;
    unsigned dividers = 0;
    unsigned colons = 0;
    bool comma = false;
    bool ok = true;
    for (std::size_t i = 0; ok && i < m_parts.size(); ++i) {
        int role = m_parts[i].role;
        if (!readPartByRole(it, end, role)) {
            ok = false;
            break;
        }
        if (i + 1 == m_parts.size()) {
            // The seconds follow the minute's colon.
            if (role == parserBaseDateAndTime::minute_role && it < end && *it == ':')
                ++it;
            break;
        }
        if (!(it < end)) {
            ok = false;
            break;
        }
        char c = *it;
        if (c == ':') {
            ok = ++colons <= 2;
            ++it;
        } else if (c == ' ') {
            this->skipWhiteSpace(it, end);
        } else if (c == ',') {
            ok = !comma;
            comma = true;
            ++it;
            this->skipWhiteSpace(it, end);
        } else if (parserBaseDateAndTime::isDateDivider(c)) {
            if (divider == 0)
                divider = c;
            ok = c == divider && dividers < 2;
            ++dividers;
            ++it;
        }
    }
    if (ok && m_wholeText) {
        Iterator rest = it;
        this->skipWhiteSpace(rest, end);
        // Seconds after the minute's colon are still to come.
        ok = !(rest < end) || (m_parts.back().role == parserBaseDateAndTime::minute_role &&
                               parserBase::isDigit(*rest));
    }
    if (ok && generateTimeStamp(it, end, stamp))
        return true;
    stamp = std::numeric_limits<double>::quiet_NaN();
    m_parts.clear();
    it = start;
    return false;
}

template <class Iterator>
parserBaseDateAndTime::time_and_date_type
cParserBaseDateAndTime<Iterator>::parseTimeAndDateString(Iterator& it, const Iterator& end,
                                                         double& stamp)
{
    using namespace parserBaseDateAndTime;
    m_time = std::tm{};
    if (parseUsingVector(it, end, stamp))
        return m_lastType;

    Iterator start = it;
    m_yearSet = m_weekdaySet = m_monthSet = m_daySet = false;
    m_hourSet = m_minuteSet = m_monthNameSet = m_stop = false;
    m_valid = true;
    m_parts.clear();
    this->skipWhiteSpace(it, end);
    char divider = 0;
    unsigned dividers = 0;
    unsigned commas = 0;
    unsigned colons = 0;
    for (unsigned step = 0; !m_stop; ++step) {
        Iterator before = it;
        long long value = 0;
        unsigned kind = parseDateInt(it, end, value);
        if (kind == no_part) {
            if (!(it == before) || m_hourSet) {
                it = before;  // a number of 3 or 5+ digits ends the text before it
                break;
            }
            kind = parseDateString(it, end, value);
            if (kind == no_part)
                break;
        }
        m_parts.push_back(cParsedData{static_cast<int>(value), kind, undecided_role});
        updateMinMax(step, static_cast<unsigned>(value));
        if (!(it < end))
            break;
        cParsedData& part = m_parts.back();
        char c = *it;
        if (c == ':') {
            ++colons;
            if (dividers != 0)
                dividers = 2;
            if (colons > 2)
                break;
            if (!m_hourSet) {
                if (value > 23) {
                    m_valid = false;
                    break;
                }
                m_time.tm_hour = static_cast<int>(value);
                part.role = hour_role;
                m_hourSet = true;
                m_containsTime = true;
                ++it;
            } else {
                if (value > 59) {
                    m_valid = false;
                    break;
                }
                m_time.tm_min = static_cast<int>(value);
                part.role = minute_role;
                m_minuteSet = true;
                m_containsTime = true;
                ++it;
                break;  // the seconds are read with the time stamp
            }
            continue;
        }
        if (!process(part))
            break;
        if (c == ' ') {
            this->skipWhiteSpace(it, end);
        } else if (c == ',') {
            if (++commas > 1)
                break;
            ++it;
            this->skipWhiteSpace(it, end);
            if (colons != 0)
                colons = 2;
            if (dividers != 0)
                dividers = 2;
        } else if (isDateDivider(c)) {
            if (divider == 0)
                divider = c;
            if (colons != 0)
                colons = 2;
            if (c != divider || dividers >= 2)
                break;
            ++it;
            ++dividers;
        }
        if (!(it < end))
            break;
    }

    time_and_date_type code = not_recognized_type;
    if (m_valid) {
        resolveRemaining();
        m_valid = m_valid && (m_monthSet || m_monthNameSet) && m_daySet && countUndefined() == 0;
    }
    if (m_parts.size() > 2) {
        auto isMonth = [](int role) { return role == month_role || role == month_name_role; };
        auto isDate = [&](int role) {
            return role == year_role || role == day_role || isMonth(role);
        };
        int r0 = m_parts[0].role, r1 = m_parts[1].role, r2 = m_parts[2].role;
        if (r0 == year_role && isMonth(r1) && r2 == day_role)
            code = year_month_day_type;
        else if (r0 == day_role && isMonth(r1) && r2 == year_role)
            code = day_month_year_type;
        else if (isMonth(r0) && r1 == day_role && r2 == year_role)
            code = month_day_year_type;
        else if (!isDate(r0) && !isDate(r1))
            code = r2 == year_role ? undecided_then_year_type
                                   : (!isDate(r2) ? undecided_type : not_recognized_type);
    }
    if (m_valid && code == not_recognized_type) {
        code = other_arrangement_type;
    } else if (!m_valid && code == not_recognized_type && m_hourSet && m_minuteSet &&
               m_parts.size() == 2) {
        // A time of day alone: hour and minute were the only parts.
        code = time_of_day_type;
        m_valid = true;
    }
    m_lastType = code;
    generateTimeStamp(it, end, stamp);
    if (code == not_recognized_type)
        it = start;
    return code;
}

}  // namespace qv3
