// qv3::cRuvexKx3SerialDevice: the driver of the older power-supply modules with the
// single-letter serial protocol (KX3 and KX4 families, interface types 19 to 22, 28 to 40,
// 42 to 45 and 500): channel records, polling plans, writes, presentation and the emulated
// module. Device layer, serial drivers.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "control/drivers/serial/serial_device.h"
#include "control/records/vcu_agent_device_type.h"

namespace qv3
{

namespace ruvexKx3SerialDevice
{

// Bits of a channel's status byte ("T" reading).
constexpr uint8_t statusBitManualMode = 0x02;
constexpr uint8_t statusBitPositivePolarity = 0x04;
constexpr uint8_t statusBitSwitchedOff = 0x08;
constexpr uint8_t statusBitKillEnabled = 0x10;
constexpr uint8_t statusBitExternalInhibit = 0x20;
constexpr uint8_t statusBitLimitExceeded = 0x40;
constexpr uint8_t statusBitQualityNotGuaranteed = 0x80;

// The last command index of the polling plan ("LS"); the thread starts above it.
constexpr unsigned lastPollStep = 10;

// What a module of an interface type has: its channel count (0: leave the records as
// they are) and whether it belongs to the KX4 family (two current ranges).
struct cModuleLayout
{
    unsigned channels;
    bool kx4;
};
cModuleLayout getModuleLayout(unsigned interfaceType);

// One high-voltage channel of the module; a plain copyable value. Readings in volts and
// amperes, NaN until read. Guarded by the device mutex of the driver that holds it.
class cChannel
{
public:
    cChannel();

    // Every field to its cleared value; the curve list is kept.
    void clear();
    // The initial values of an emulated channel of that interface type.
    void initializeForAgent(unsigned interfaceType);

    // The channel status rule; sets statusSeverity and may set the sticky events.
    deviceProperty::device_status_type getChannelStatus(bool connected);
    std::string getChannelStatusAsString(bool connected);
    // False only for a connected channel that is switched off.
    bool checkMeasurementsRequired(bool connected);
    // Stores the status word and the ramping and trip flags it stands for.
    void setStringChannelStatus(const std::string& text);

    // Applies a property to the record; false for a type the record does not hold.
    // `changed` is set when a field got a new value (NaN always counts as new).
    bool writeDataImpl(const cDeviceProperty& property, bool& changed);
    // Fills a property from the record; false (data type 0) for a type it does not offer.
    bool updateDataImpl(cDeviceProperty& property, double nominalVoltage, double nominalCurrent,
                        bool connected);
    // Pushes (x, y) into every curve of this property type that has a section (takes the
    // plug-in mutex only). The curve-data owner is not used.
    void appendCurveValue(cVcuCurveData* curveData, deviceProperty::property_type type, double x,
                          double y);
    void addChannelCurves(std::vector<vcu::cCurveDefinition>& list) const;

    // Rows of this channel for the pages, appended to `rows`; always true.
    bool generateChannelStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                               const cDataTreeOptions& options) const;
    bool generateChannelControl(const cDeviceProperty& item,
                                std::vector<cDeviceProperty>& rows) const;
    bool generateChannelEventStatus(const cDeviceProperty& item,
                                    std::vector<cDeviceProperty>& rows) const;
    bool generateChannelConfiguration(const cDeviceProperty& item,
                                      std::vector<cDeviceProperty>& rows,
                                      const cDataTreeOptions& options, double nominalVoltage,
                                      double nominalCurrent) const;

    uint8_t statusByte;
    double measuredVoltage;      // V
    double measuredCurrent;      // A
    double voltageLimit;         // V, hardware limit
    double currentLimit;         // A, hardware limit
    double setVoltage;           // V
    uint8_t rampSpeed;           // V/s
    double tripCurrent;          // A ("L", or "LB" on the KX4 family)
    double tripCurrentLowRange;  // A ("LS", KX4 family)
    double softwareTripCurrent;  // A; 0 is off; kept by the driver, never sent
    uint8_t autoStartRegister;
    std::string statusText;  // the status word of an "S" or "G" answer
    bool flagRampingUp;
    bool flagRampingDown;
    bool flagCurrentTrip;
    int statusSeverity;  // 1 or 2: severity of status-change messages
    bool eventError;     // sticky until the events are cleared
    bool eventCurrentTrip;
    bool eventInhibit;
    bool eventSoftwareTrip;
    bool flagSoftwareTripHandled;  // the ramp-down was queued in this cycle
    bool flagTwoCurrentRanges;
    std::vector<vcu::cCurveDefinition> curves;
};

}  // namespace ruvexKx3SerialDevice

// Threads: the reading thread runs the passes and the exchanges without the device mutex
// and changes the channel records and members under it; the GUI thread queues writes and
// reads records, rows and flags under it (operations ending in Locked or Impl and the
// generate... operations expect it held). Lock order: device mutex, then the live-data
// plug-in mutex. The emulated module's request operation is called from one thread.
class cRuvexKx3SerialDevice : public cSerialDevice
{
public:
    using cChannel = ruvexKx3SerialDevice::cChannel;

    cRuvexKx3SerialDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cRuvexKx3SerialDevice(const cRuvexKx3SerialDevice&) = delete;
    cRuvexKx3SerialDevice& operator=(const cRuvexKx3SerialDevice&) = delete;
    // Stops and joins the reading thread before the records go.
    ~cRuvexKx3SerialDevice() override;

    // ---- number texts of the protocol --------------------------------------------------
    // 10^(digits + exponent): the first current the current format cannot show.
    double getMaxMeasuredCurrent() const;
    static double getMaxMeasuredCurrent(int digits, int exponent);
    // The decimal digits, "0"-filled on the left to `width`; a longer number is not cut.
    static std::string convertToUnsignedInt(unsigned value, unsigned width);
    // Five-digit mantissa form ("+12345-01"; "00000" for 0 and for a value that is not
    // finite).
    static std::string convertDoubleToString(double value);
    // Fixed-exponent form ("0123-06"): `digits` zeros for a value above the format, for a
    // negative value and for NaN.
    static std::string convertDoubleToString(double value, int exponent, int digits);

    // Applies a property to the stored records without talking to the module: 143 to
    // every channel (true), others to the addressed channel (whether it changed).
    bool writeDataImpl(const cDeviceProperty& property);

    // ---- polling (reading thread) ------------------------------------------------------
    // One polling step: open, identify while not identified, one queued write, one
    // reading of the plan, connection state. True.
    bool serialDeviceVirtualReadData(unsigned& pollStep, unsigned& pollChannel) override;
    // One exchange; true on code 1. Otherwise "Reading from <port> failed." (3) for the
    // channel, and the reduced plan's hold-off is cleared. The answer forms hand back the
    // raw answer.
    bool queryRead(const std::string& command, std::string& value, unsigned channel);
    bool queryRead(const std::string& command, double& value, unsigned channel);
    bool queryRead(const std::string& command, uint8_t& value, unsigned channel);
    bool queryRead(const std::string& command, std::string& value, unsigned channel,
                   cQvString& answer);
    bool queryRead(const std::string& command, double& value, unsigned channel, cQvString& answer);
    bool queryRead(const std::string& command, uint8_t& value, unsigned channel, cQvString& answer);
    // One exchange of a write: the answer and its code; true on code 1; logs nothing.
    bool queryWriteImpl(const std::string& command, cQvString& answer, vcu::serial_read_type& code);
    // A current reading that also updates the current format; failures as queryRead.
    bool queryReadGetCurrentPrecision(const std::string& command, double& value, unsigned channel);
    // Current format detection from a reading (once changed after it was known, fixed).
    void getCurrentPrecisionFromString(const std::string& answer);
    // Status word parsing of an "S" or "G" answer for the channel, with its messages.
    void setStringStatus(const std::string& answer, unsigned channel);
    // Restarts the cycle: counters 0, cycle complete, the trip hand-offs cleared.
    void resetReadCommandIndex(unsigned& pollStep, unsigned& pollChannel);
    // "Writing failed." or "Writing failed (maximum allowed voltage exceeded)." (3) for
    // the channel; stops the reduced plan.
    void writeFailedLogErrorMessage(vcu::serial_read_type code, unsigned channel);

    // ---- writes (GUI thread) -----------------------------------------------------------
    // Event clearing (111, 132, 143) and the software trip (615) act at once; everything
    // else is queued for the reading thread. True.
    bool deviceVirtualWriteData(const cDeviceProperty& property,
                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const device::cWriteDataOptions& options) override;
    // The same request for every channel (the auto-start bits merged into each channel's
    // register). True.
    bool deviceVirtualWriteDataAllCrateChannels(const std::vector<cDeviceProperty>& properties,
                                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllModuleChannels(const std::vector<cDeviceProperty>& properties,
                                                 const device::cWriteDataOptions& options) override;
    // The one-property forms are the list forms with one property.
    bool deviceVirtualWriteDataAllCrateChannels(const cDeviceProperty& property,
                                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllModuleChannels(const cDeviceProperty& property,
                                                 const device::cWriteDataOptions& options) override;
    // Creates the live-data curves, then starts the reading thread.
    bool deviceVirtualStartReadingOfData() override;
    // Simulated readings (random values within the limits) pushed into the curves.
    void deviceVirtualUpdateTimerEvent() override;

    // ---- presentation (GUI thread) -----------------------------------------------------
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& rows,
                                       const cDataTreeOptions& options) override;
    bool deviceVirtualUpdateData(cDeviceProperty& property) override;
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties) override;
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                             const cDataTreeOptions& options) override;
    void deviceVirtualGenerateStatusFlags(const cDeviceProperty& item,
                                          std::vector<cDeviceProperty>& badges,
                                          const cDataTreeOptions& options) override;
    bool deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& row) override;
    bool deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                     device::cDeviceFlags& flags) override;
    bool deviceVirtualGetDeviceMenu(const cDeviceProperty& item, device::cDeviceMenuEntry& menu,
                                    const device::cDeviceMenuOptions& options) override;
    void deviceVirtualGetAssociatedCurves(const cDeviceProperty& item,
                                          std::vector<vcu::cCurveDefinition>& list) override;

    // Device mutex held by the caller; rows are appended.
    bool updateDataImpl(cDeviceProperty& property);
    bool updateChannelName(cDeviceProperty& property);
    std::string generateChannelToolTip(const cDeviceProperty& item,
                                       const cDataTreeOptions& options);
    void generateModuleBadges(const cDeviceProperty& item, std::vector<cDeviceProperty>& badges,
                              const cDataTreeOptions& options, bool connected) const;
    bool generateCrateTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                           const cDataTreeOptions& options);
    bool generateAllSlotsTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                              const cDataTreeOptions& options);
    bool generateAllChannelsTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options);
    bool generateCrateStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                             const cDataTreeOptions& options);
    bool generateCrateEventStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                  const cDataTreeOptions& options);
    bool generateCrateConfiguration(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                    const cDataTreeOptions& options);
    bool generateChannelConfiguration(const cDeviceProperty& item,
                                      std::vector<cDeviceProperty>& rows,
                                      const cDataTreeOptions& options);
    bool getModuleDeviceMenuLocked(const cDeviceProperty& item, device::cDeviceMenuEntry& menu,
                                   const device::cDeviceMenuOptions& options);
    bool getChannelDeviceMenuLocked(const cDeviceProperty& item, device::cDeviceMenuEntry& menu,
                                    const device::cDeviceMenuOptions& options);

    // Creates the live-data section ("deviceName - serialNumber", the port name in place
    // of a serial number not yet known) and the channels' curves once; takes the device
    // mutex. Nothing without a curve-data owner or with a section already.
    void createCurves();

    // ---- emulated module ---------------------------------------------------------------
    // Sets the object up as the emulated module of that kind (any unknown kind: type 19
    // with the channels as they are).
    void createAgent(vcu::vcu_agent_device_type kind);
    // Answers one request line as the module would ("????" for anything it does not
    // take, "?WCN" for a channel it lacks), with CR LF; with `echo` the request (as
    // received) first. Traces request and answer to standard output.
    void serialDeviceVirtualHandleAgentRequest(const std::string& request, std::string& answer,
                                               bool echo) override;

    // ---- members (guarded by the device mutex) -----------------------------------------
    std::vector<cChannel> channels;
    std::list<cDeviceProperty> writeQueue;  // oldest first; the software trip goes first
    bool flagOptimizedPolling = false;
    bool flagOptimizedPollingHoldOff = false;
    bool flagKx4Module = false;
    bool flagIntegerSetVoltage = false;  // set voltages go out as four integer digits
    int currentDigits = 0;               // mantissa digits of current readings; 0 unknown
    int currentExponent = 0;             // exponent of the last mantissa digit
    bool flagCurrentFormatChanged = false;

private:
    // The reading thread's own state.
    bool flagModuleIdentified = false;  // the probe answered and the layout is applied

    void identifyModule();
    void applyReducedPlan(unsigned& pollStep, unsigned& pollChannel, bool connected);
    void blankChannelLocked(unsigned channel, double time);
    void readStep(unsigned pollStep, unsigned channel);
    void storeDoubleLocked(double& field, double value);
    void checkSoftwareTrip(unsigned channel);
    void executeWrite(const cDeviceProperty& property, unsigned& pollStep);
    bool executeSetVoltage(double value, unsigned channel);
    bool executeConfirm(unsigned channel);
    // Logs and stops the reduced plan; false.
    bool refuseWrite(unsigned channel, const std::string& text);
    // The at-once operations of the write calls (device mutex held).
    void clearChannelEventsLocked(unsigned channel);
    void setSoftwareTripLocked(unsigned channel, double value);
    bool checkChannelExistsLocked(int channelIndex) const;
    bool handleAgentRequestImpl(const std::string& command, std::string& collected,
                                std::string& answer);
    double getTimeSeconds() const;
};

}  // namespace qv3
