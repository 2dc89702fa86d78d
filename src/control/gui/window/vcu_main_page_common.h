// cVcuMainPageCommon<T>: the main controller of the control application over its frame
// body T: start-up after the first showing, the periodic update tick (reconnect,
// broadcast, SNMP polling, delayed saving, removal of stopped devices), the status line
// and the application log, the routing of requests and broadcasts, the results of other
// threads, starting saved devices and the shut-down; control application window.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "control/gui/window/plenta_lv_hv_main_frame.h"
#include "control/gui/model_glue/vcu_device_requests.h"
#include "control/model/vcu_configuration_saver.h"
#include "gui/widgets/sidebar/custom_status_bar_virtual.h"

class cVcuAction;
class cVcuGuiMainData;
class gtkQvWidget;
class wxCustomStatusBarImpl;

namespace qv3
{
class cDevice;
}

// Instantiated once, over cPlentaLvHvMainFrame (vcu_main_page_common.cpp), and created as
// cVcuVirtualWithTreadQueue<cVcuMainPageCommon<cPlentaLvHvMainFrame>>, whose inbox brings
// the results of other threads here. GUI thread only, except the save thread's work
// (executeThread) and printStatusBarMessage.
template <class tFrame>
class cVcuMainPageCommon : public tFrame,
                           public qv3::cQvLoggerCallBack,
                           public wxCustomStatusBarVirtual,
                           public vcuDeviceRequests::cOwner
{
public:
    static constexpr long commandStartup = 100324;
    static constexpr long timerUpdate = 100322;

    cVcuMainPageCommon(gtkQvWidget* parent, cVcuGuiMainData& guiData);
    ~cVcuMainPageCommon() override;

    // The status line, the application log's receiver and the row images.
    void createMainPageCommon();
    // Posts the start-up command unless start-up has run.
    void insertStartup();
    // Runs once: 318, 317, 87 and 85; the started flag; devices and the worker's idle
    // call-back report here; the update timer starts; command 23877 is posted.
    void handleStartup();
    // Timer 100322 stopped and started again, periodic, at the configured interval.
    void configurationChanged();
    // One update tick now, the next one a full interval later.
    void triggerUpdateTimer();
    // Queues an update read (390) for the SNMP crates; with onlyIfIdle only for crates
    // not being read and only when the worker is idle at the start of the pass. A crate
    // skipped or refused is noted as behind the tick.
    void updateAllDevices(bool onlyIfIdle);
    // The worker's idle call-back (396): queues the read of each crate noted as behind the
    // tick and no longer being read. Every other pass waits for the next tick, so a crate
    // is read once per update interval, or back to back when its pass takes longer.
    void updateDevicesBehindTick();
    void saveConfiguration();
    void executeThread(unsigned job);
    // Deletes at most one stopped serial, CAN or network SCPI device whose thread ended.
    void removeObsoleteDevices();
    // Any thread; nothing without a status line.
    void printStatusBarMessage(int level, const std::string& text, const std::string& secondText);
    // Joins the save thread before the inbox goes.
    void detachInboxProducers();
    // Joins a running save thread, then the frame body's shut-down.
    void closing(int width, int height) override;

    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;
    void on_timerEvent(long id) override;

    // ---- routing -------------------------------------------------------------------------
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;
    bool processCallBackCommon(cVcuAction& action);
    // Keeps the message log and the status line, then hands the action to the frame body.
    bool executeActionCommon(cVcuAction& action);
    bool executeActionCommon(uint32_t code);
    // A result of another thread, delivered by the inbox on the GUI thread.
    void executeCallBackActionFromThread(cVcuAction& action);
    bool performSnmpWalk(cVcuAction& action);
    // 69 and 220: the EPICS generator's dialog for the action's crate, run modally
    // (vcu_main_page_epics.cpp).
    bool showCreateDbFileForEpicsDialog(cVcuAction& action);
    // 221: after the confirmation, the CAN bit-rate dialog for the action's CAN device, run
    // modally (vcu_main_page_can_bit_rate.cpp). Always false.
    bool changeCanModuleBitRate(cVcuAction& action);

    // The "Access Password" dialog (set or change the password); true when it changed.
    bool showAccessPasswordDialog();

    // ---- package folders (requests 71 and 70) ---------------------------------------------
    // Asks for a folder, then copies examples, platform and documentation into it; true.
    bool extractApplicationData();
    // The copies into the folder, each logged: "Copied "X" to "Y"." or an error that
    // begins with "Failed to copy " and counts the failed files. Nothing is copied into a
    // folder that lies inside one of the copied folders.
    void extractApplicationDataTo(const std::string& destination);
    // Asks where to save the user guide, then copies it there; true.
    bool extractPdfDoc();
    void extractPdfDocTo(const std::string& destination);
    // Asked before an existing file is replaced (Yes replaces it).
    bool askReplaceFile(const std::string& destinationFile);

    // ---- devices -------------------------------------------------------------------------
    // Recreates the saved devices marked for it and starts them.
    void restorePreviousDevices();
    // First tick only: reconnect never or automatically, as configured.
    void handleReconnect();
    cVcuDeviceRequests& getDeviceRequests() { return deviceRequests; }

    // ---- what the device requests need ---------------------------------------------------
    void deviceRequestsShowPasswordDialog(const std::string& message) override;
    void deviceRequestsShowConfirmDialog(const cVcuAction& action) override;
    bool deviceRequestsQueue(const cVcuAction& action) override;
    void deviceRequestsBroadcast(cVcuAction& action) override;
    void deviceRequestsStatusMessage(int level, const std::string& text,
                                     const std::string& detail) override;
    void deviceRequestsTriggerUpdate() override;

    // ---- receivers -----------------------------------------------------------------------
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    void customStatusBarVirtualGetParentWindowDimension(int& width, int& height) override;
    void customStatusBarVirtualInterruptOccurred() override;

    wxCustomStatusBarImpl* getStatusLine() const { return statusLine; }
    cVcuConfigurationSaver& getConfigurationSaver() { return saver; }

protected:
    wxCustomStatusBarImpl* statusLine = nullptr;
    bool flagStartupDone = false;
    bool flagReconnectDone = false;
    cVcuConfigurationSaver saver;
    cVcuDeviceRequests deviceRequests;

private:
    // Queues a request for the worker with this controller as requester.
    bool queueRequest(const cVcuAction& action, bool onlyIfIdle);
    // Adds a message to the log and turns the action into its message-added notice.
    void logMessage(cVcuAction& action, uint32_t crate, uint32_t module, uint32_t channel,
                    uint32_t level, uint32_t notice);

    std::thread::id guiThread = std::this_thread::get_id();
    // Ids of the crates whose read was due at a tick but could not start then.
    std::set<unsigned> devicesBehindTick;
};

extern template class cVcuMainPageCommon<cPlentaLvHvMainFrame>;
