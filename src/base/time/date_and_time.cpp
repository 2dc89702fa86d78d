// Time stamps, calendar texts and durations.
#include "base/time/date_and_time.h"

#include "base/text/qv_string.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <sys/resource.h>

namespace qv3
{

namespace
{

unsigned long long originMs = 0;
timeval originTime{0, 0};

timeval now()
{
    timeval value{};
    gettimeofday(&value, nullptr);
    return value;
}

unsigned long long toMilliseconds(const timeval& value)
{
    return static_cast<unsigned long long>(value.tv_sec) * 1000ULL +
           static_cast<unsigned long long>(value.tv_usec) / 1000ULL;
}

// The local calendar time of a count of seconds; false when time_t or the calendar
// cannot hold it (years beyond the range of an int).
bool toLocalTime(unsigned long long seconds, std::tm& calendar)
{
    if (seconds > static_cast<unsigned long long>(std::numeric_limits<time_t>::max()))
        return false;
    const auto value = static_cast<time_t>(seconds);
    return localtime_r(&value, &calendar) != nullptr;
}

// strftime into a buffer that grows until the text fits (up to a sane limit).
std::string formatCalendar(const std::tm& calendar, const std::string& format)
{
    if (format.empty())
        return std::string();
    std::string buffer(80, '\0');
    for (;;) {
        const size_t length =
            std::strftime(buffer.data(), buffer.size(), format.c_str(), &calendar);
        if (length > 0) {
            buffer.resize(length);
            return buffer;
        }
        // 0 means "did not fit" or an empty expansion; the latter ends at the limit.
        if (buffer.size() >= 8192)
            return std::string();
        buffer.resize(buffer.size() * 4);
    }
}

void appendTwoDigits(std::string& text, long long value)
{
    text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

// HH:MM:SS.mmm of a span in microseconds.
std::string formatDuration(long long microseconds)
{
    std::string text;
    unsigned long long span = static_cast<unsigned long long>(microseconds);
    if (microseconds < 0) {
        text.push_back('-');
        span = 0ULL - span;
    }
    const unsigned long long seconds = span / 1000000ULL;
    const unsigned long long minutes = seconds / 60;
    const unsigned long long hours = minutes / 60;
    const unsigned long long milliseconds = (span - seconds * 1000000ULL) / 1000ULL;
    if (hours < 10)
        text.push_back('0');
    text += std::to_string(hours);
    text.push_back(':');
    appendTwoDigits(text, static_cast<long long>(minutes - 60 * hours));
    text.push_back(':');
    appendTwoDigits(text, static_cast<long long>(seconds - 60 * minutes));
    text.push_back('.');
    text.push_back(static_cast<char>('0' + milliseconds / 100));
    appendTwoDigits(text, static_cast<long long>(milliseconds % 100));
    return text;
}

long long spanMicroseconds(const timeval& later, const timeval& earlier)
{
    return (static_cast<long long>(later.tv_sec) - static_cast<long long>(earlier.tv_sec)) *
               1000000LL +
           (static_cast<long long>(later.tv_usec) - static_cast<long long>(earlier.tv_usec));
}

}  // namespace

unsigned long long get_time_stamp_ms_precision()
{
    return toMilliseconds(now());
}

long long get_time_stamp()
{
    return static_cast<long long>(now().tv_sec);
}

void resetElapsedTime()
{
    originTime = now();
    originMs = toMilliseconds(originTime);
}

unsigned long long& elapsed_time_stamp_ms()
{
    return originMs;
}

timeval& elapsedTime()
{
    return originTime;
}

unsigned long long get_elapsed_time_ms_precision()
{
    return get_elapsed_time_ms_precision(get_time_stamp_ms_precision());
}

unsigned long long get_elapsed_time_ms_precision(unsigned long long timeStampMs)
{
    return timeStampMs < originMs ? 0 : timeStampMs - originMs;
}

unsigned long long get_cpu_time_ms_precision()
{
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return get_time_stamp_ms_precision();
    return toMilliseconds(usage.ru_utime);
}

std::string getFormatedTimeAndDate(unsigned long long seconds, const std::string& format)
{
    std::tm calendar{};
    if (!toLocalTime(seconds, calendar))
        return std::string();
    return formatCalendar(calendar, format);
}

std::string getFormatedTimeAndDate(const std::string& format)
{
    return getFormatedTimeAndDate(static_cast<unsigned long long>(get_time_stamp()), format);
}

std::string getTimeAndDate(unsigned long long seconds)
{
    return getFormatedTimeAndDate(seconds, "%a %b %d %H:%M:%S %Y");
}

std::string getCurrentTimeAndDate()
{
    return getTimeAndDate(static_cast<unsigned long long>(get_time_stamp()));
}

std::string getDate(unsigned long long seconds)
{
    return getFormatedTimeAndDate(seconds, "%d %b %Y");
}

std::string getCurrentYear()
{
    return getFormatedTimeAndDate("%Y");
}

std::string getCurrentDate()
{
    return getFormatedTimeAndDate("%d-%m-%Y");
}

std::string getCurrentTime()
{
    return getFormatedTimeAndDate("%H:%M:%S");
}

std::string getCurrentDateReverse()
{
    return getFormatedTimeAndDate("%Y-%m-%d");
}

std::string get_time_stamp_ms_precision_as_string(unsigned long long ms)
{
    return getFormatedTimeAndDate(ms / 1000, "%b %d, %H:%M:%S");
}

std::string get_time_stamp_ms_precision_as_string_with_year(unsigned long long ms)
{
    return getFormatedTimeAndDate(ms / 1000, "%b %d, %Y, %H:%M:%S");
}

std::string getTime(unsigned long long seconds)
{
    // The ctime form, written here so that it stays English in every locale and is
    // safe from several threads.
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm calendar{};
    if (!toLocalTime(seconds, calendar) || calendar.tm_wday < 0 || calendar.tm_wday > 6 ||
        calendar.tm_mon < 0 || calendar.tm_mon > 11)
        return std::string();
    char buffer[64];
    const int length = std::snprintf(
        buffer, sizeof(buffer), "%s %s%3d %.2d:%.2d:%.2d %lld", weekdays[calendar.tm_wday],
        months[calendar.tm_mon], calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
        calendar.tm_sec, static_cast<long long>(calendar.tm_year) + 1900LL);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(length) < sizeof(buffer)
                                   ? static_cast<size_t>(length)
                                   : sizeof(buffer) - 1);
}

std::string getAbsoluteTime()
{
    return getTime(static_cast<unsigned long long>(get_time_stamp()));
}

int getHumanReadableTimeAndDate(unsigned long long seconds)
{
    if (seconds == 0)
        return 0;
    int value = 0;
    if (!cQvString(getFormatedTimeAndDate(seconds, "%y%m%d")).toInt(value))
        return 0;
    return value;
}

std::string convert_time_val_to_string(timeval& span)
{
    return formatDuration(static_cast<long long>(span.tv_sec) * 1000000LL +
                          static_cast<long long>(span.tv_usec));
}

std::string get_elapsed_time_ms_precision_as_string(unsigned long long ms)
{
    // Beyond the microsecond range of 64 bits (about 292000 years) the span is capped.
    constexpr unsigned long long limitMs =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max()) / 1000ULL;
    return formatDuration(static_cast<long long>((ms > limitMs ? limitMs : ms) * 1000ULL));
}

std::string get_elapsed_time_ms_precision_as_string()
{
    return get_elapsed_time_ms_precision_as_string(get_elapsed_time_ms_precision());
}

std::string getElapsedTime()
{
    return formatDuration(spanMicroseconds(now(), originTime));
}

cDateAndTime::cDateAndTime() : m_startTime(now()) {}

void cDateAndTime::resetElapsedTime()
{
    m_startTime = now();
}

unsigned long long cDateAndTime::getElapsedMiliSeconds() const
{
    const long long span = spanMicroseconds(now(), m_startTime);
    return span <= 0 ? 0 : static_cast<unsigned long long>(span) / 1000ULL;
}

std::string cDateAndTime::getElapsedTime() const
{
    return formatDuration(spanMicroseconds(now(), m_startTime));
}

}  // namespace qv3
