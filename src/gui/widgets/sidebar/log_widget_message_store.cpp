// The entry store of the log panel.
#include "gui/widgets/sidebar/log_widget_message_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/logging/qv_logger_call_back.h"
#include "base/threads/qv_scoped_lock.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

namespace logWidget
{

std::string formatTime(int64_t timeMs, bool withDate)
{
    // Floor division, so that times before the epoch keep milliseconds from 0 to 999.
    int64_t seconds = timeMs / 1000;
    int64_t milliseconds = timeMs % 1000;
    if (milliseconds < 0) {
        milliseconds += 1000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return withDate ? "0000-00-00 00:00:00.000" : "00:00:00.000";
    char buffer[64];
    if (withDate)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d",
                      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec, static_cast<int>(milliseconds));
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                      local.tm_sec, static_cast<int>(milliseconds));
    return buffer;
}

std::string formatLogFileLine(const cEntry& entry)
{
    // The layout of the program's log lines: level tag, time, " - ", text.
    return qv3::cQvLoggerCallBack::levelTag(entry.severity) + formatTime(entry.timeMs, true) +
           " - " + entry.text;
}

std::string makeSingleLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        line.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    return qvUtf8Text::makeValidUtf8(line);
}

int64_t currentTimeMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// ---------------------------------------------------------------------------------------

cMessageStore::cMessageStore(unsigned maximumSeverity, unsigned maximumCount)
    : maximum(maximumSeverity), capacity(std::max(1u, maximumCount))
{}

void cMessageStore::markChangedLocked(bool& wake)
{
    wake = !changed;
    changed = true;
}

void cMessageStore::trimLocked()
{
    while (entries.size() > capacity)
        entries.pop_front();
}

bool cMessageStore::add(int64_t timeMs, unsigned severity, const std::string& text, uint64_t key,
                        bool& wake, std::string& fileError)
{
    wake = false;
    fileError.clear();
    // Converted before the lock: other threads need not wait for it.
    std::string line = makeSingleLine(text);
    qv3::cQvScopedLock lock(mutex);
    if (severity > std::min(maximum, filter))
        return false;
    cEntry entry;
    entry.serial = nextSerial++;
    entry.severity = severity;
    entry.timeMs = timeMs;
    entry.text = std::move(line);
    entry.key = key;
    if (logFile.is_open()) {
        logFile << formatLogFileLine(entry) << '\n';
        logFile.flush();
        if (!logFile) {
            fileError = "Could not write to the log file \"" + logFilePath + "\".";
            logFile.close();
            logFilePath.clear();
        }
    }
    entries.push_back(std::move(entry));
    trimLocked();
    markChangedLocked(wake);
    return true;
}

void cMessageStore::clear(bool& wake)
{
    qv3::cQvScopedLock lock(mutex);
    wake = false;
    entries.clear();
    markChangedLocked(wake);
}

void cMessageStore::setMaximumSeverity(unsigned level)
{
    qv3::cQvScopedLock lock(mutex);
    maximum = level;
}

unsigned cMessageStore::getMaximumSeverity() const
{
    qv3::cQvScopedLock lock(mutex);
    return maximum;
}

void cMessageStore::setFilter(unsigned level)
{
    qv3::cQvScopedLock lock(mutex);
    filter = std::clamp(level, 1u, highestSeverity);
}

unsigned cMessageStore::getFilter() const
{
    qv3::cQvScopedLock lock(mutex);
    return filter;
}

unsigned cMessageStore::getSeverityLimit() const
{
    qv3::cQvScopedLock lock(mutex);
    return std::min(maximum, filter);
}

bool cMessageStore::checkIsKept(unsigned severity) const
{
    return severity <= getSeverityLimit();
}

void cMessageStore::setCapacity(unsigned maximumCount, bool& wake)
{
    qv3::cQvScopedLock lock(mutex);
    wake = false;
    capacity = std::max(1u, maximumCount);
    if (entries.size() > capacity) {
        trimLocked();
        markChangedLocked(wake);
    }
}

unsigned cMessageStore::getCapacity() const
{
    qv3::cQvScopedLock lock(mutex);
    return capacity;
}

bool cMessageStore::setLogFile(const std::string& path, std::string& error)
{
    error.clear();
    qv3::cQvScopedLock lock(mutex);
    if (logFile.is_open())
        logFile.close();
    logFile.clear();
    logFilePath.clear();
    if (path.empty())
        return true;
    logFile.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!logFile.is_open()) {
        logFile.clear();
        error = "Could not open the log file \"" + path + "\".";
        return false;
    }
    logFilePath = path;
    return true;
}

std::string cMessageStore::getLogFile() const
{
    qv3::cQvScopedLock lock(mutex);
    return logFilePath;
}

size_t cMessageStore::size() const
{
    qv3::cQvScopedLock lock(mutex);
    return entries.size();
}

std::vector<cEntry> cMessageStore::getEntries() const
{
    qv3::cQvScopedLock lock(mutex);
    return std::vector<cEntry>(entries.begin(), entries.end());
}

bool cMessageStore::takeChanges(std::vector<cEntry>& result)
{
    qv3::cQvScopedLock lock(mutex);
    if (!changed)
        return false;
    changed = false;
    result.assign(entries.begin(), entries.end());
    return true;
}

}  // namespace logWidget
