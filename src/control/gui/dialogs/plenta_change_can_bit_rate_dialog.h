// cPlentaChangeCanBitRateDialog: the modal "Change CAN Bit Rate" dialog: the bit rates a CAN
// connection offers, and the step-by-step change of its modules' and its own bit rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "gui/widgets/sidebar/log_widget_impl_callback.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuVirtual;
class gtkQvChoice;
class wxLogWidgetImpl;

namespace qv3
{
class cDevice;
class cDeviceProperty;
}  // namespace qv3

namespace plentaChangeCanBitRateDialog
{

constexpr long timerStep = 11119;
constexpr long commandApply = 10113;
constexpr long commandClose = 10114;
constexpr long commandChoice = 10119;
constexpr uint64_t stepPeriodMs = 1000;
// Ticks step 2 waits for ramping channels before it gives up.
constexpr unsigned rampDownTickLimit = 60;

// "125 kb/s" for 125000: the rate divided by 1000, truncated.
std::string getBitRateAsString(int rate);
// The first CAN device the action's properties name (a device of another kind is passed
// over); none when there is none. id gets its device id, -1 without one.
qv3::cDevice* findCanDevice(cVcuGuiMainData& model, const cVcuAction& action, int& id);
// The question asked before a change: the connection and the modules on its bus, since the
// change switches off every channel and restarts every module there.
std::string getConfirmationText(cVcuGuiMainData& model, const cVcuAction& action);

// The body: the rate choice, the log panel, "Close" and "Apply", and the change sequence
// driven by the timer 11119 (one step per second). GUI thread only. Steps: 0 idle, 1 and 2
// ramping down, 3 stop sent, 4 bit rate sent, 5 reset sent, 6 reconnecting at the new
// rate, 7 reconnecting at the old rate.
class cContents : public cQvDialogMain, public wxLogWidgetImplCallback
{
public:
    cContents(gtkGenericDialog* dialog, cVcuGuiMainData& mainData, cVcuVirtual& owner,
              const cVcuAction& action);
    ~cContents() override;

    void on_commandEvent(long id) override;
    void on_timerEvent(long id) override;
    // Refused, with a message, from the stop command on (steps 3 to 7): a close there
    // would leave the modules at a rate nobody reconnects to.
    bool on_close() override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;

    void logWidgetVirtualSetSeverity(unsigned) override {}
    void logWidgetVirtualClearLog() override {}
    bool logWidgetVirtualDefineLogFile(const std::string&) override { return false; }
    void logWidgetVirtualItemActivated(unsigned, int64_t, const std::string&, unsigned) override {}

    bool initBitRate();
    int getSelectedBitrate() const;
    std::string getSelectedBitrateAsString() const;
    static std::string getBitRateAsString(int rate)
    {
        return plentaChangeCanBitRateDialog::getBitRateAsString(rate);
    }
    unsigned getNbOfModules();
    void enableWidget(bool enable);
    void setFailed();
    void setSucceeded();
    void logInfo(const std::string& text);
    void logError(const std::string& text);

    // ---- the change sequence --------------------------------------------------------
    void changeBitRate();
    void shutDownHV();
    void sendNMTStop();
    void sendNMTBitrate();
    void sendNMTHardwareReset();
    void reconnectWithNewBitrate();
    void reconnectWithOldBitrate();

    // ---- state, for the controller and tests ----------------------------------------
    int getStep() const { return step; }
    int getDeviceId() const { return deviceId; }
    int getCurrentBitRate() const { return currentBitRate; }
    const std::vector<int>& getOfferedRates() const { return offeredRates; }
    unsigned getTickCount() const { return tickCount; }
    bool checkCloseIsRefused() const { return step >= 3 && step <= 7; }
    gtkQvChoice* getChoice() const { return choice; }
    wxLogWidgetImpl* getLogPanel() const { return logPanel; }
    gtkQvButton* getApplyButton() const { return applyButton; }
    gtkQvButton* getCloseButton() const { return closeButton; }

private:
    // Reads an integer device value; a failed read is logged, counted and gives 0.
    int readValue(int type);
    // Queues a device-level command; a refused write is logged and counted.
    void queueCommand(const qv3::cDeviceProperty& property);
    void queueUnchecked(const qv3::cDeviceProperty& property);
    void pollReconnection(bool newRate);

    cVcuGuiMainData& mainData;
    cVcuVirtual& owner;
    cQvGtkTextWidget* label = nullptr;
    gtkQvChoice* choice = nullptr;
    wxLogWidgetImpl* logPanel = nullptr;
    gtkQvButton* applyButton = nullptr;
    gtkQvButton* closeButton = nullptr;
    int deviceId = -1;
    qv3::cDevice* device = nullptr;
    int step = 0;
    int currentBitRate = 250000;
    std::vector<int> offeredRates;
    unsigned errorCount = 0;
    unsigned waitCount = 0;
    unsigned failedAttempts = 0;
    unsigned moduleCount = 0;
    unsigned rampDownTicks = 0;
    unsigned tickCount = 0;
};

}  // namespace plentaChangeCanBitRateDialog

// Building it clears the GUI model's dialog-result flag (flagAccessGranted); each ending of a
// change leaves its outcome there (true after a change that ended well).
class cPlentaChangeCanBitRateDialog : public gtkGenericDialog
{
public:
    cPlentaChangeCanBitRateDialog(gtkQvWidget* parent, cVcuGuiMainData& mainData,
                                  cVcuVirtual& owner, const cVcuAction& action);
    ~cPlentaChangeCanBitRateDialog() override;

    plentaChangeCanBitRateDialog::cContents* getContents() const;
};
