// Owner of the control application's curve data: the live-data plug-in that device
// threads push into and the embedded viewer reads, the communication log that drivers
// write their traffic into, and two options the serial drivers read. Device layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "base/threads/qv_mutex.h"
#include "control/live_data/qv_wp_data_plugin.h"

namespace qv3
{

// One per application, held by the device list and linked to every device.
//
// Lock order: the log mutex and the option mutex are independent of each other, of the
// plug-in mutex and of the device mutexes; each is held only for one short operation,
// so any of them may be taken while a device mutex is held.
class cVcuCurveData
{
public:
    // Constructs the plug-in and gives it columns of 10000 points; the log is closed.
    cVcuCurveData();
    cVcuCurveData(const cVcuCurveData&) = delete;
    cVcuCurveData& operator=(const cVcuCurveData&) = delete;
    // Closes the log.
    ~cVcuCurveData();

    // Names the live file (the edition key), creating it when there is none yet.
    void setFakeFileName(const std::string& name);

    // ---- communication log (any thread) ----------------------------------------------
    // Switches the log to `path` (an existing file is emptied; the empty path closes the
    // log). False when `path` is the open one (nothing changes) and when the file cannot
    // be opened: the log is then closed and no path is kept, so the same path is tried
    // again by the next call. True when the log now writes to `path` or, for the empty
    // path, was closed.
    [[nodiscard]] bool openCommunicationLog(const std::string& path);
    // The path of the open log; empty when none is open.
    std::string getCommunicationLogPath();
    // Appends "HH:MM:SS.mmm - " (local time of the time source), the text and a line end,
    // and flushes. Dropped while no log is open.
    void writeMessageToCommunicationLog(const std::string& text);
    // Whether a log is open, without taking the log mutex: writers use it to skip
    // building lines nobody reads (a log opened meanwhile gets the next line).
    bool checkCommunicationLogIsOpen() const { return communicationLogIsOpen.load(); }
    // Replaces the clock of the log lines (milliseconds since the epoch); the default is
    // qv3::get_time_stamp_ms_precision. Only while no thread writes lines.
    void setTimeSource(std::function<uint64_t()> source);

    // ---- options copied in by the GUI model, read by the serial drivers --------------
    // "Optimize for frequent measurements", under the option mutex.
    void lockAndSetFlagOptimizeFrequentMeasurements(bool flag);
    bool lockAndGetFlagOptimizeFrequentMeasurements();
    // "Show Isoft columns for KX4 devices", under the plug-in mutex (the drivers read it
    // while they hold that mutex for their curves).
    void lockAndSetFlagShowIsoftColumns(bool flag);
    bool lockAndGetFlagShowIsoftColumns();
    bool getFlagShowIsoftColumnsLocked() const { return flagShowIsoftColumns; }

    // Points per value column of the live data.
    static constexpr unsigned liveBufferSize = 10000;

    cQvWpDataPlugin plugin;

private:
    cQvMutex logMutex;
    std::string communicationLogPath;      // guarded by logMutex
    std::ofstream communicationLogStream;  // guarded by logMutex
    std::atomic<bool> communicationLogIsOpen{false};
    std::function<uint64_t()> timeSource;

    cQvMutex optionMutex;
    bool flagOptimizeFrequentMeasurements = true;  // guarded by optionMutex
    bool flagShowIsoftColumns = false;             // guarded by the plug-in mutex
};

}  // namespace qv3
