// cVcuDeviceRequests: the main controller's write path and device management: the
// question before a write (access password or confirmation), writes routed to the worker
// queue (SNMP crates) or to the drivers, fan-out to every device, and adding, removing and
// clearing devices. Control application window; no widget of its own (the dialogs are
// shown by the owner).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{
class cDevice;
class cDeviceProperty;
}  // namespace qv3

namespace vcuDeviceRequests
{

// What the requests need of the main controller. GUI thread only.
class cOwner
{
public:
    // Shows the modal password dialog with the message; it sets the model's
    // flagAccessGranted through answerPasswordQuestion when "Ok" is pressed.
    virtual void deviceRequestsShowPasswordDialog(const std::string& message) = 0;
    // Shows the modal confirmation dialog for the action; "Ok" sets flagAccessGranted.
    virtual void deviceRequestsShowConfirmDialog(const cVcuAction& action) = 0;
    // Queues a request on the worker with the controller as requester, not waiting for
    // an idle queue; false when the queue refused it.
    virtual bool deviceRequestsQueue(const cVcuAction& action) = 0;
    // The controller's broadcast step (executeActionCommon).
    virtual void deviceRequestsBroadcast(cVcuAction& action) = 0;
    // A status-line message (no status line: nothing).
    virtual void deviceRequestsStatusMessage(int level, const std::string& text,
                                             const std::string& detail) = 0;
    // One update tick at once.
    virtual void deviceRequestsTriggerUpdate() = 0;

protected:
    ~cOwner() = default;
};

// The three-line text of the password question.
extern const char* const passwordQuestion;
// Shown with "Bad Password." when no access password is set.
extern const char* const noPasswordHint;

// The password dialog's answer: flagAccessGranted false, then true only when the text is
// the access password (every character: case and blanks count).
void answerPasswordQuestion(cVcuGuiMainData& model, const std::string& text);

// Property types whose write needs the access password (423, 449), and those that need no
// confirmation (147, 149).
bool checkNeedsPassword(int propertyType);
bool checkNeedsNoConfirmation(int propertyType);

}  // namespace vcuDeviceRequests

// Owned by the main controller, whose operations of the same names call these. GUI thread
// only. Every write operation answers false, whatever happened (the dispatcher passes it
// on).
class cVcuDeviceRequests
{
public:
    cVcuDeviceRequests(cVcuGuiMainData& model, vcuDeviceRequests::cOwner& owner);

    // ---- writes ------------------------------------------------------------------------
    // Before any question, every real value is checked against what the items it reaches
    // accept (vcuWriteRange): one outside is refused with the range in the status line and
    // the message log, and nothing is asked or written.
    // The access password when a property is of type 423 or 449 (no password set: refused
    // with "Bad Password." and how to set one); otherwise the confirmation when the option
    // asks for it, unless every property is of type 147 or 149. True: the write may go on.
    bool confirmBeforeWritingToDevice(const cVcuAction& action);
    // Each device named by the properties gets its own properties: SNMP crates through the
    // worker (367, writing flag set), serial, CAN and network-serial drivers through their
    // write queue; other kinds and unknown ids get nothing.
    bool writeDeviceData(cVcuAction& action, bool confirmed);
    bool writeDeviceDataAllModuleChannels(cVcuAction& action, bool confirmed);
    bool writeDeviceDataAllCrateChannels(cVcuAction& action, bool confirmed);
    bool writeDeviceDataAllCrateModules(cVcuAction& action, bool confirmed);
    // Asked once, then the action re-addressed to every managed device in turn.
    bool writeDeviceDataAllDeviceChannels(cVcuAction& action, bool confirmed);
    bool writeDeviceDataAllDeviceModules(cVcuAction& action, bool confirmed);
    bool writeDeviceDataAllDeviceCrates(cVcuAction& action, bool confirmed);

    // ---- device management -------------------------------------------------------------
    // 302, the device's start (SNMP: reading flag and a standard read 389), "Connecting
    // to " and the connection without community.
    void startDevice(qv3::cDevice* device, bool adding);
    // A managed copy of the found (or listed) device with the id, started; false when the
    // id names no device or its connection is managed already.
    bool addControlledDevice(unsigned id);
    // After the question: the device with integer argument 0 is removed (359 broadcast
    // also for an unknown id); SNMP crates get an ordered delete (362).
    bool removeControlledDevice(cVcuAction& action);
    // After the question: every device of the three lists without a running file logger;
    // the worker queue is emptied (363), the device list marked changed when any went.
    bool removeAllDevices(cVcuAction& action);
    // The managed devices without a running file logger; no question, the queue stays.
    bool removeManagedDevices(cVcuAction& action);
    bool clearListOfFoundDevices();
    // Vetoing devices are named in the status line and stay; the others are told to stop
    // (SNMP crates also get 362) and their ids recorded.
    void devicesWillBeRemoved(const std::vector<qv3::cDevice*>& devices,
                              std::vector<unsigned>& ids);
    void devicesWereRemoved(const std::vector<unsigned>& ids);

private:
    enum class fanOut
    {
        single,
        moduleChannels,
        crateChannels,
        crateModules
    };
    // The properties grouped by the device their id names, in the order of first mention.
    struct cGroup
    {
        qv3::cDevice* device = nullptr;
        std::vector<qv3::cDeviceProperty> properties;
    };
    std::vector<cGroup> groupByDevice(const cVcuAction& action);
    // True, and the refusal shown and logged, when a value lies outside its range.
    bool refuseValuesOutOfRange(const cVcuAction& action, fanOut kind, bool everyDevice);
    // rangeChecked: the caller checked the values already (the writes to every device).
    bool write(cVcuAction& action, bool confirmed, fanOut kind, bool rangeChecked = false);
    bool writeAllDevices(cVcuAction& action, bool confirmed, fanOut kind);
    // Sets the writing flag and queues; the flag is cleared again when refused.
    void queueWrite(qv3::cDevice* device, const cVcuAction& request);
    void broadcastDevice(uint32_t code, unsigned id);
    // Queues the ordered delete (362) of an SNMP crate on the worker.
    void queueOrderedDelete(unsigned id);
    void logMessage(unsigned level, const std::string& text);

    cVcuGuiMainData& model;
    vcuDeviceRequests::cOwner& owner;
};
