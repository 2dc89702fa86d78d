// Time stamps, date and time texts, elapsed-time texts and cDateAndTime, the start
// time that every log receiver carries; base library.
#pragma once

#include <string>
#include <sys/time.h>

namespace qv3
{

// ---- wall-clock time stamps and the program-wide elapsed-time origin ---------------

// Milliseconds since the epoch.
unsigned long long get_time_stamp_ms_precision();
// Seconds since the epoch.
long long get_time_stamp();
// Sets the program-wide origin to now. Must not run while other threads read it.
void resetElapsedTime();
// The origin as milliseconds since the epoch (0, the epoch, until resetElapsedTime).
unsigned long long& elapsed_time_stamp_ms();
// The origin as a time value.
timeval& elapsedTime();
// Milliseconds from the origin to now (or to `timeStampMs`); 0 when the origin is later.
unsigned long long get_elapsed_time_ms_precision();
unsigned long long get_elapsed_time_ms_precision(unsigned long long timeStampMs);
// User CPU time of the calling thread in milliseconds (wall-clock time when the
// system cannot tell).
unsigned long long get_cpu_time_ms_precision();

// ---- date and time texts (local calendar time of the process) ----------------------
// Times are 64-bit: dates after 2038 are shown as they are. A time the calendar
// cannot represent gives the empty text.

std::string getFormatedTimeAndDate(unsigned long long seconds, const std::string& format);
std::string getFormatedTimeAndDate(const std::string& format);
// "%a %b %d %H:%M:%S %Y"
std::string getTimeAndDate(unsigned long long seconds);
std::string getCurrentTimeAndDate();
// "%d %b %Y"
std::string getDate(unsigned long long seconds);
std::string getCurrentYear();         // "%Y"
std::string getCurrentDate();         // "%d-%m-%Y"
std::string getCurrentTime();         // "%H:%M:%S"
std::string getCurrentDateReverse();  // "%Y-%m-%d"
// "%b %d, %H:%M:%S" of ms / 1000 (the milliseconds are dropped).
std::string get_time_stamp_ms_precision_as_string(unsigned long long ms);
// "%b %d, %Y, %H:%M:%S" of ms / 1000.
std::string get_time_stamp_ms_precision_as_string_with_year(unsigned long long ms);
// The ctime form with English names ("Thu Jan  1 00:00:00 1970"), no line end.
std::string getTime(unsigned long long seconds);
// getTime of now: the time form of log-file lines.
std::string getAbsoluteTime();
// The date as the number yymmdd (15 April 2023 gives 230415); 0 for the time 0.
int getHumanReadableTimeAndDate(unsigned long long seconds);

// ---- durations as HH:MM:SS.mmm (hours get more digits from 100 on) -----------------
// A negative span is shown with a leading "-".

std::string convert_time_val_to_string(timeval& span);
std::string get_elapsed_time_ms_precision_as_string(unsigned long long ms);
std::string get_elapsed_time_ms_precision_as_string();
// Now minus the program-wide origin.
std::string getElapsedTime();

// A start time and the time elapsed since it.
class cDateAndTime
{
public:
    cDateAndTime();

    // Restarts the clock.
    void resetElapsedTime();
    // Whole milliseconds since the start (0 if the system clock was set back before it).
    unsigned long long getElapsedMiliSeconds() const;
    // The duration since the start as HH:MM:SS.mmm.
    std::string getElapsedTime() const;

protected:
    timeval m_startTime;
};

}  // namespace qv3
