// logWidget::cMessageStore: the entries of a log panel, bounded, filtered by severity and
// optionally appended to a log file, taken from any thread. Sidebar library (log panel).
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "base/threads/qv_mutex.h"

namespace logWidget
{

// Highest severity a panel keeps with and without its debug flag (or no-CLI mode). The
// levels are the logger's: 1 information, 2 fatal error, 3 error, 4 high-priority warning,
// 5 warning, 6 debug, 7 extra.
constexpr unsigned maximumSeverityDebug = 6;
constexpr unsigned maximumSeverityNormal = 5;
constexpr unsigned highestSeverity = 7;

struct cEntry
{
    uint64_t serial = 0;  // running number of the kept entries, from 1
    unsigned severity = 0;
    int64_t timeMs = 0;  // milliseconds since the epoch
    std::string text;    // one line of UTF-8
    uint64_t key = 0;    // the owner's key, handed back on selection
};

// "HH:MM:SS.mmm" in local time; with the date "YYYY-MM-DD HH:MM:SS.mmm".
std::string formatTime(int64_t timeMs, bool withDate);
// One line of the log file, laid out as the program's log lines: the level tag (" - I - "
// and so on), the time with the date, " - " and the text.
std::string formatLogFileLine(const cEntry& entry);
// One line of valid UTF-8: each line end ("\r\n", "\n", "\r") becomes one blank, and bytes
// that are not UTF-8 their Latin-1 characters.
std::string makeSingleLine(const std::string& text);
// Milliseconds since the epoch now.
int64_t currentTimeMs();

// Every operation may be called from any thread; each takes the store's mutex once, so
// entries are kept, dropped and written in the order the calls took it. An entry is kept
// when its severity is at most both the maximum and the filter; beyond the capacity the
// oldest entries go. "wake" results are true for the first change since the GUI side last
// took the entries: the caller then posts one thread event that makes it take them.
class cMessageStore
{
public:
    cMessageStore(unsigned maximumSeverity, unsigned capacity);
    cMessageStore(const cMessageStore&) = delete;
    cMessageStore& operator=(const cMessageStore&) = delete;

    // True when kept. A kept entry also goes to the log file, if there is one; a file that
    // cannot be written is closed and its error text returned once in fileError.
    bool add(int64_t timeMs, unsigned severity, const std::string& text, uint64_t key, bool& wake,
             std::string& fileError);
    void clear(bool& wake);

    void setMaximumSeverity(unsigned level);
    unsigned getMaximumSeverity() const;
    // Values above 7 count as 7, 0 as 1.
    void setFilter(unsigned level);
    unsigned getFilter() const;
    // The highest severity kept now: the smaller of maximum and filter.
    unsigned getSeverityLimit() const;
    bool checkIsKept(unsigned severity) const;

    // At least 1; older entries beyond it go at once.
    void setCapacity(unsigned capacity, bool& wake);
    unsigned getCapacity() const;

    // Appends kept entries to path from now on (created when missing); "" stops. False, with
    // the error text and no file, when it cannot be opened.
    bool setLogFile(const std::string& path, std::string& error);
    std::string getLogFile() const;

    size_t size() const;
    std::vector<cEntry> getEntries() const;
    // The GUI side: true, with all entries, when they changed since the last call.
    bool takeChanges(std::vector<cEntry>& entries);

private:
    void trimLocked();
    void markChangedLocked(bool& wake);

    mutable qv3::cQvMutex mutex{"logWidget::cMessageStore"};
    std::deque<cEntry> entries;
    unsigned maximum;
    unsigned filter = highestSeverity;
    unsigned capacity;
    uint64_t nextSerial = 1;
    bool changed = false;
    std::string logFilePath;
    std::ofstream logFile;
};

}  // namespace logWidget
