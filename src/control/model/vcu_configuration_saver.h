// cVcuConfigurationSaver: the main controller's saving of the configuration: the delayed
// background save on update ticks (GUI settings record first, then the device list, each
// written by a short-lived save thread) and the synchronous save at closing; control
// application model.
#pragma once

#include <cstdint>

#include <string>

#include "base/threads/qv_thread_launcher.h"
#include "settings/data_base_serializer.h"

class cVcuGuiMainData;
class cVcuVirtual;

namespace qv3
{
class cQvLogger;
}

// GUI thread only, except executeThread (the save thread), which only writes its own copy
// of the record prepared in the model's writeSerializer to its own copy of the path and
// reports 273 to 276 to the requester; the GUI thread leaves those copies alone while the
// thread runs (it is joined before the next record is prepared). The requester hands the result back through handleSaveResult.
class cVcuConfigurationSaver
{
public:
    // Save-thread jobs.
    static constexpr unsigned jobGuiSettings = 11;
    static constexpr unsigned jobDeviceList = 12;

    cVcuConfigurationSaver(cVcuGuiMainData& guiData, cVcuVirtual& requester, qv3::cQvLogger& log);
    // Waits for a running save thread: it keeps the file whole.
    ~cVcuConfigurationSaver();
    cVcuConfigurationSaver(const cVcuConfigurationSaver&) = delete;
    cVcuConfigurationSaver& operator=(const cVcuConfigurationSaver&) = delete;

    // Once per update tick. Nothing is dirty: the counter returns to 0. Nothing is saved
    // before the configuration was read (a load found the record or found no record at
    // all). On the sixth consecutive dirty tick, and not while a save thread runs, the
    // GUI settings record (when dirty, else the device list) is prepared and a save
    // thread started; the other record follows on the next tick. A record that cannot be
    // prepared stays dirty and starts no thread (a warning says so).
    void saveConfiguration();
    // A result of the save thread (273 to 276): the thread is joined; the counter returns
    // to 0 unless the other record waits (it is then saved on the next tick); a failed
    // write marks its record dirty again, restarts the count and is logged (once for a
    // run of failures). Other codes: false, nothing done.
    bool handleSaveResult(uint32_t code);
    // At closing: joins a running save thread, then, when a record is dirty, stores the
    // window size and saves both records at once. False when a save was due and failed.
    bool saveAtClosing(int width, int height);
    // Waits for a running save thread to end.
    void joinSaveThread();
    bool checkSaveThreadRunning() const;

    // The save thread's work.
    void executeThread(unsigned job);

    unsigned dirtyTickCounter = 0;

private:
    bool checkAnythingDirty() const;

    cVcuGuiMainData& guiData;
    cVcuVirtual& requester;
    qv3::cQvLogger& log;
    bool flagFailureLogged = false;
    // The running job's own path and record, set before its thread starts and left alone
    // by the GUI thread until the thread is joined.
    std::string jobPath;
    qv3::cDataBaseSerializer jobRecord;
    qv3::cQvThreadLauncher<cVcuConfigurationSaver> saveThread;
};
