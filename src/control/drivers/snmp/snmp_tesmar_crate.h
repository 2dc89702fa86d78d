// qv3::cSnmpTesmarCrate: a crate of the crate maker (modular crate or stand-alone supply)
// reached over SNMP: its update plan and answers, structure, status decoding, derived
// values and live curves; SNMP crate driver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/records/curve_definition.h"
#include "control/drivers/snmp/snmp_crate_column_index.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/drivers/snmp/snmp_module.h"
#include "control/drivers/snmp/snmp_output.h"
#include "control/drivers/snmp/snmp_tree.h"
#include "control/records/vcu_agent_crate_type.h"
#include "control/records/vcu_agent_slot_type.h"

namespace qv3
{

class cQvLogger;
class cSnmpPdu;
class cVcuMainData;

namespace snmpTesmarCrate
{

// The crate's module and output records.
class cModule : public cSnmpModule
{};

class cOutput : public cSnmpOutput
{};

// Entries of the update plan, read in this order in every pass.
constexpr unsigned updatePlanLength = 43;

// Makes the device list build a cSnmpTesmarCrate for the interface types 11 to 17.
void registerDeviceFactories(cVcuMainData& list);

// What a community may do on an emulated crate; levels 2 to 4 may write. Part of the agent
// server's contract: never renumber.
enum access_right_type : unsigned
{
    access_none = 0,
    access_read = 1,
    access_write = 2,
    access_administrator = 3,
    access_highest = 4,
};

}  // namespace snmpTesmarCrate

// Locks: the device mutex guards every member. The deviceVirtual operations take it
// (the SNMP ones for their whole run, so the GUI never sees half an answer);
// operations ending in Locked, the compute..., adjust... and update... operations and
// computeStructureFromTree expect it held. Live-data pushes take the plug-in mutex inside:
// always after the device mutex.
//
// Threads: the worker queue's thread calls the plan, answer, failure and connection-error
// operations, one at a time; the GUI thread asks for rows, curves and flags.
//
// The tree lookups by property type and row go through `columnIndex`; code that adds,
// removes or retypes nodes of `snmpTree` calls invalidateSnmpTreeIndex() afterwards.
class cSnmpTesmarCrate : public cSnmpDevice
{
public:
    using cModule = snmpTesmarCrate::cModule;
    using cOutput = snmpTesmarCrate::cOutput;
    using property_type = deviceProperty::property_type;

    cSnmpTesmarCrate(cVcuCurveData* curveData, cVcuVirtual* callBack);
    // Raises the interrupt flag under the device mutex first, then closes the crate's
    // live-data sections (when it still has its curve-data owner). The crate may only be
    // destroyed while no request for it runs.
    ~cSnmpTesmarCrate() override;
    cSnmpTesmarCrate(const cSnmpTesmarCrate&) = delete;
    cSnmpTesmarCrate& operator=(const cSnmpTesmarCrate&) = delete;

    // A crate for the device list's factory table (interface types 11 to 17).
    static cDevice* createDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);

    // ---- structure ---------------------------------------------------------------------
    // Device summary flags 2 to 7: on, off, on, off, off, off.
    void defineCrateFlags();
    // The first output record with that output index; null when none.
    cOutput* findChannelFromChannelIndex(unsigned outputIndex);
    const cOutput* findChannelFromChannelIndex(unsigned outputIndex) const;
    // Position in `modules` of the first module listing the output; -1 when none.
    int findModuleIndexForOutput(unsigned outputIndex) const;
    // Position of the output within that module's list; -1 when no module lists it.
    int findOutputIndexInModule(unsigned outputIndex) const;
    // Slot number of the module at that position; -1 past the list.
    int findSlotId(unsigned modulePosition) const;
    // Rows 1 to 64 holding a module description.
    int getModuleNumberForRC88();
    // Slots 0 to 63 whose first output row holds a status object.
    int getModuleNumberForOldController();
    // Output rows 1 to 2000 holding a status object.
    int getModuleOutputsForRC88();
    // Types every node from its position and makes the status words bit fields.
    void completeSnmpTree();
    // Rebuilds modules, outputs and their live-data binding from the tree; raises the
    // structure counter. Software emergency-off flags of low-voltage outputs are kept by
    // output index (and set their module's flag again).
    void computeStructureFromTree();
    // Forgets where the tree's columns lie (after nodes were added, removed or retyped).
    void invalidateSnmpTreeIndex() { columnIndex.invalidate(); }

    // ---- update cycle (worker thread) --------------------------------------------------
    bool deviceVirtualGetUpdateInformationSnmp(bool flag, unsigned& index, unsigned& count,
                                               std::string& oid) override;
    bool deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                    std::string& nextOid) override;
    void deviceVirtualGetUpdateInformationFailedSnmp(unsigned index,
                                                     const std::string& oid) override;
    void deviceVirtualConnectionError() override;
    // Raises the interrupt flag for good; true.
    bool deviceVirtualStopReadingOfData() override;
    // Closes the module and crate sections, detaches the output curves and leaves the
    // live data. Takes the device mutex.
    void handleInterruptThread();
    bool checkUpdateStatusIsInNormalMode() const;

    // ---- status decoding ---------------------------------------------------------------
    int convertToChannelStatus(unsigned status, std::string& text, bool highVoltage,
                               bool emergencyOff) const;
    int convertToChannelStatus(const cDeviceProperty& status, std::string& text) const;
    int convertToChannelStatus(const cDeviceProperty& status) const;
    std::string convertToChannelStatusString(const cDeviceProperty& status) const;
    int convertToModuleStatusHv(uint64_t status, uint64_t event, std::string& text) const;
    int convertToModuleStatusLv(const cModule& module, std::string& text) const;
    void computeCrateStatus();
    void computeAllChannelsStatusLocked(bool logChanges);
    int computeModuleStatus(unsigned position) const;
    std::string computeModuleStatusAsString(unsigned position) const;
    void computeFlagSoftwareEmergencyOffForModule(unsigned position);
    bool deviceVirtualGetDeviceFlags(const cDeviceProperty& row,
                                     device::cDeviceFlags& flags) override;
    bool updateModuleOutputName(cDeviceProperty& row) const;
    bool updateStatusStringAndType(cDeviceProperty& row) const;
    bool updateModuleName(cDeviceProperty& row) const;

    // ---- derived values and live curves ------------------------------------------------
    void computeVlimIlimForAllChannels();
    void computePowerForAllChannels();
    void adjustImeas();
    void adjustVterm();
    void adjustVsense();
    void updateCurveValues();
    void deviceVirtualUpdateTimerEvent() override;
    void deviceVirtualGetAssociatedCurves(const cDeviceProperty& row,
                                          std::vector<vcu::cCurveDefinition>& curves) override;
    void addChannelCurves(const cDeviceProperty& row, std::vector<vcu::cCurveDefinition>& curves,
                          const cOutput& output) const;
    bool addCurveToChannel(const cDeviceProperty& parent, std::vector<cDeviceProperty>& rows,
                           const cDataTreeOptions& options, unsigned outputIndex,
                           property_type curveKind, property_type rowType, unsigned number) const;
    bool addCurveToSlot(const cDeviceProperty& parent, std::vector<cDeviceProperty>& rows,
                        const cDataTreeOptions& options, const cModule& module,
                        property_type curveKind, property_type rowType) const;

    // ---- emulated crate (the callers hold the device mutex unless stated) ---------------
    // Fills snmpTree with the crate-level objects of the kind and the sub-trees of the
    // slots in agentSlotTypes (channels and modules only while flagMainSwitch is set, the
    // twelve channels of kind 3 always); sets agentLastOid.
    void createSnmpTree(vcu::vcu_agent_crate_type kind);
    // Builds or rebuilds the whole emulated crate: system table, crate tree, structure
    // (software emergency-off flags kept by output index) and crate status; status 8.
    void createAgent(vcu::vcu_agent_crate_type kind);
    // Takes the slot kinds (one per slot from slot 1), then createAgent(kind).
    void createAgent(vcu::vcu_agent_crate_type kind,
                     const std::vector<vcu::vcu_agent_slot_type>& slots);
    // The level of a community: exact, case-sensitive comparison with the four texts,
    // read first. No lock: the texts are set before the agent serves.
    snmpTesmarCrate::access_right_type getAccessRight(const std::string& community) const;
    // The agent server's handler for one variable binding (mode: 160 GET, 161 GETNEXT, 0 to
    // 5 the SET phases). Takes the device mutex itself. A SET is checked in reserve 1
    // (object exists, writable, value fits, level at least write) and applied in commit.
    // False: no such object, refused or not writable; the server builds the error.
    bool snmpDeviceVirtualHandleRequest(int mode, variable_list* binding,
                                        const std::string& community, cQvLogger& logger) override;

    // ---- writes (worker thread; the deviceVirtual operations take the device mutex) ----
    // Appends the bindings one property asks for (command types resolved through the
    // tree); true when everything was appended or nothing had to be sent.
    bool deviceVirtualAppendPropertyForSnmpWriteOperation(cSnmpPdu& request,
                                                          const cDeviceProperty& property) override;
    // Logs the outcome per property; with success the software emergency-off flags of the
    // emergency commands are set (they are set only once the SET was answered without
    // error).
    void
    deviceVirtualGenerateLogMessagesAfterWritingSnmp(const std::vector<cDeviceProperty>& properties,
                                                     bool success) override;
    // One binding of a property that carries its identifier path; a binding that cannot be
    // filled is taken out of the request again (after it was logged). Lock held.
    bool appendPropertyImpl(cSnmpPdu& request, const cDeviceProperty& property);
    // Clear-events bindings of one channel (module position unused). Lock held.
    bool clearHvChannelEvents(cSnmpPdu& request, unsigned modulePosition, unsigned outputIndex);
    bool clearLvChannelEvents(cSnmpPdu& request, unsigned modulePosition, unsigned outputIndex);
    // Operations over `outputs`: a module position above 100000 passes every output, a
    // channel index above 100000 every channel. Lock held.
    bool appendForWriteOperationSwitchAllChannels(cSnmpPdu& request, unsigned value,
                                                  unsigned modulePosition, unsigned outputIndex);
    bool appendForWriteOperationSwitchAllChannelsOn(cSnmpPdu& request, unsigned modulePosition,
                                                    unsigned outputIndex);
    bool appendForWriteOperationEmergencyOffAllChannels(cSnmpPdu& request, unsigned modulePosition);
    bool appendForWriteOperationClearEmergencyAllChannels(cSnmpPdu& request,
                                                          unsigned modulePosition);

    // ---- write expansion, local writes and channel summaries -------------------------
    // The deviceVirtual operations take the device mutex; the Impl operations expect it.
    void deviceVirtualExtendDataToAllCrateModules(const std::vector<cDeviceProperty>& request,
                                                  std::vector<cDeviceProperty>& extended) override;
    void
    deviceVirtualExtendDataToAllModuleChannels(const std::vector<cDeviceProperty>& request,
                                               std::vector<cDeviceProperty>& extended) override;
    void deviceVirtualExtendDataToAllCrateChannels(const std::vector<cDeviceProperty>& request,
                                                   std::vector<cDeviceProperty>& extended) override;
    void expandToEntireSlotImpl(unsigned modulePosition, const cDeviceProperty& property,
                                std::vector<cDeviceProperty>& extended);
    using cDevice::deviceVirtualWriteData;
    using cDevice::deviceVirtualWriteDataAllCrateChannels;
    using cDevice::deviceVirtualWriteDataAllModuleChannels;
    bool deviceVirtualWriteData(const cDeviceProperty& property,
                                const device::cWriteDataOptions& options) override;
    bool writeDataImpl(const cDeviceProperty& property);
    bool deviceVirtualWriteDataAllCrateChannels(const cDeviceProperty& property,
                                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllModuleChannels(const cDeviceProperty& property,
                                                 const device::cWriteDataOptions& options) override;
    bool updateDataForAllChannelsImpl(cDeviceProperty& property);
    bool updateDataForAllModuleChannelsImpl(unsigned modulePosition, cDeviceProperty& property);

    // ---- what the pages ask: trees, rows, value reads, badges, tool tips, menus --------
    // They only read the model the update cycle keeps and send nothing to the crate. The
    // deviceVirtual operations take the device mutex (the vector form of
    // deviceVirtualUpdateData in short runs, so the worker's pass is not held up); the
    // generate..., get...DeviceMenu and ...Impl operations expect it held. Every shown
    // text leaves the community out: only a read of property type 19 hands it over.
    //
    // Open question kept as written: module status bit 9 is shown as 314 "Ramping" when it
    // is set (property rows, generateSlotStatus), while the badge "RAMP" is given when it
    // is clear (generateModuleBadgesHv). One of the two readings is wrong; the owner of
    // the crate firmware's documentation has to say which.
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& asked,
                                       std::vector<cDeviceProperty>& rows,
                                       const cDataTreeOptions& options) override;
    using cSnmpDevice::deviceVirtualUpdateData;
    // Fills the property (updateDataImpl), then the unit of its type, and the low-voltage
    // unit for a channel of a low-voltage output. False: the read failed.
    bool deviceVirtualUpdateData(cDeviceProperty& property) override;
    // Every element as updateDataImpl and the unit of its type; true only when every
    // element was read. A failed element does not stop the loop.
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties) override;
    // The value read without lock and without the unit step.
    bool updateDataImpl(cDeviceProperty& property);
    void deviceVirtualGenerateStatusFlags(const cDeviceProperty& asked,
                                          std::vector<cDeviceProperty>& badges,
                                          const cDataTreeOptions& options) override;
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty& asked,
                                             const cDataTreeOptions& options) override;
    bool deviceVirtualGetDeviceMenu(const cDeviceProperty& asked, device::cDeviceMenuEntry& menu,
                                    const device::cDeviceMenuOptions& options) override;
    // 1 low-voltage, 2 high-voltage, 0 otherwise. Takes the device mutex: the worker
    // rebuilds the module list under it.
    unsigned deviceVirtualGetHardwareType(const cDeviceProperty& asked) const override;
    // Takes the device mutex, for the same reason.
    bool deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& asked,
                                           std::vector<cDeviceProperty>& rows) override;
    // The shared enumeration table (cRuvexCommon::getEnumValues); no lock.
    void deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                    std::vector<std::string>& texts,
                                    std::vector<bool>& flags) override;
    void deviceVirtualGetEnumValues(const cDeviceProperty& property,
                                    std::vector<std::string>& texts,
                                    std::vector<bool>& flags) override;

    // Tree rows (lock held; they append).
    bool generateCrateTree(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                           const cDataTreeOptions& options);
    bool generateAllSlotsTree(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                              const cDataTreeOptions& options);
    bool generateAllChannelsTree(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options);
    bool generateChannelTree(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                             const cDataTreeOptions& options);
    bool generateSlotChannelTree(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options);
    bool generateSlotTree(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                          const cDataTreeOptions& options);
    bool generateCrateMonitoringTree(const cDeviceProperty& asked,
                                     std::vector<cDeviceProperty>& rows,
                                     const cDataTreeOptions& options);
    bool generateModuleMonitoringTree(const cDeviceProperty& asked,
                                      std::vector<cDeviceProperty>& rows,
                                      const cDataTreeOptions& options);
    // Nothing to show: true, true and false.
    bool generateSlotControl(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                             const cDataTreeOptions& options);
    bool generateSlotEventMask(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                               const cDataTreeOptions& options);
    bool generateChannelEventMask(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                  const cDataTreeOptions& options);

    // Property rows of the property, flag and configuration pages (lock held; they append
    // and always answer true, with fewer or no rows for what the crate lacks).
    bool generateCrateProperties(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options);
    bool generateCrateStatus(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                             const cDataTreeOptions& options);
    bool generateCrateControl(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                              const cDataTreeOptions& options);
    bool generateModuleProperties(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                  const cDataTreeOptions& options);
    bool generateSlotStatus(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                            const cDataTreeOptions& options);
    bool generateSlotEventStatus(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options);
    bool generateModuleStatusPlusEvents(const cDeviceProperty& asked,
                                        std::vector<cDeviceProperty>& rows,
                                        const cDataTreeOptions& options);
    bool generateChannelProperties(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                   const cDataTreeOptions& options);
    bool generateChannelValues(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                               const cDataTreeOptions& options);
    bool generateChannelControl(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                                const cDataTreeOptions& options);
    bool generateChannelStatus(const cDeviceProperty& asked, std::vector<cDeviceProperty>& rows,
                               const cDataTreeOptions& options);
    // The object of `type` in output row `outputIndex`, read exactly, appended with the
    // device id set and nothing else changed; false when there is none.
    bool appendVectorProperty(unsigned deviceIdentifier, std::vector<cDeviceProperty>& rows,
                              property_type type, unsigned outputIndex) const;

    // Badges, tool tips and menus (lock held).
    void generateCrateBadges(std::vector<cDeviceProperty>& badges) const;
    void generateModuleBadges(unsigned position, std::vector<cDeviceProperty>& badges) const;
    void generateModuleBadgesHv(const cModule& module, std::vector<cDeviceProperty>& badges) const;
    void generateModuleBadgesLv(const cModule& module, std::vector<cDeviceProperty>& badges) const;
    void generateChannelBadges(const cDeviceProperty& asked,
                               std::vector<cDeviceProperty>& badges) const;
    std::string generateSlotToolTip(const cDeviceProperty& asked,
                                    const cDataTreeOptions& options) const;
    std::string generateChannelToolTip(const cDeviceProperty& asked,
                                       const cDataTreeOptions& options) const;
    void getCrateDeviceMenu(device::cDeviceMenuEntry& menu,
                            const device::cDeviceMenuOptions& options) const;
    void getModuleDeviceMenu(device::cDeviceMenuEntry& menu,
                             const device::cDeviceMenuOptions& options) const;
    void getChannelDeviceMenu(const cDeviceProperty& asked, device::cDeviceMenuEntry& menu) const;

    // ---- members -----------------------------------------------------------------------
    std::vector<unsigned> baseOid;       // 1.3.6.1.4.1.88213
    std::vector<unsigned> agentLastOid;  // last object of an emulated crate's tree
    cSnmpTree snmpTree;                  // keyed relative to baseOid
    std::string baseOidText;             // ".1.3.6.1.4.1.88213"
    bool flagMainSwitch = true;          // of an emulated crate
    std::vector<cOutput> outputs;        // module by module, outputs in index order
    std::vector<cModule> modules;        // in slot order
    // Communities of the emulated agent's access levels.
    std::string communityRead = "wenkor";
    std::string communityWrite = "grevlin";
    std::string communityAdministrator = "vemba";
    std::string communityHighest = "tolb";
    bool flagCrateOn = false;
    unsigned numberOfModules = 0;
    unsigned numberOfOutputs = 0;
    vcu::vcu_agent_crate_type agentCrateType = vcu::agent_crate_tmc;
    bool flagTestRC88Controller = true;
    bool flagRC88Controller = false;
    bool flagTestOldController = true;
    bool flagOldController = false;
    double timeLastCurvePush = -1e300;         // seconds; low-voltage parts and the crate
    double timeLastHvCurvePush = -1e300;       // seconds; high-voltage parts
    cQvWpDataSection* crateSection = nullptr;  // not owned
    vcu::cCurveDefinition curvePterm;          // total output power ("Pterm", 90)
    vcu::cCurveDefinition curvePaux;           // auxiliary-supply power ("Paux", 91)
    std::vector<std::vector<unsigned>> auxiliaryOids;
    bool flagOutputStatusRead = false;
    // 0 initial, 1 first full read, 2 normal (crate on), 3 normal (crate off), 4 full read
    // requested, 5 full read after a request, 6 full read requested after a connection
    // error, 7 full read after a connection error.
    unsigned updateState = 0;

    // Restarts of a full read within the current pass; a pass restarts at most once.
    unsigned fullReadRestartsInPass = 0;
    // Wall-clock milliseconds of the live curves and the structure's gap points; tests
    // put a clock of their own here.
    std::function<unsigned long long()> clockMilliseconds;

private:
    // Tree look-ups through the column index (they build it on first use).
    const cSnmpTree* findNode(property_type type, std::vector<unsigned>* path = nullptr) const;
    const cSnmpTree* findRow(property_type type, unsigned row,
                             std::vector<unsigned>* path = nullptr) const;
    // The row's value as a real (reals, and integral values converted) / as unsigned.
    bool findRowValue(property_type type, unsigned row, double& value) const;
    bool findRowInteger(property_type type, unsigned row, unsigned& value) const;
    // Stores `value` in the leaf at `path` (handleSetCurrent).
    void storeAt(const std::vector<unsigned>& path, const cDeviceProperty& value);
    // A real 0 into the object of `type` at `row`, when there is one.
    void setRowToZero(property_type type, unsigned row);

    // Firmware test of the controller-layout detection.
    void firmwareTest();
    // handleInterruptThread with the device mutex held.
    void releaseLiveDataLocked();
    double nowSeconds() const;
    // The section name to use: `name`, or `name` with the crate's address and port when
    // an open section of that name belongs to another device.
    std::string chooseSectionName(const std::string& name,
                                  const std::vector<cQvWpDataSection*>& ownSections);
    void bindCrateSection(const std::vector<cQvWpDataSection*>& ownSections, double t0);

    // ---- write helpers (device mutex held) ----------------------------------------------
    // The tree object of `type` (the first one / the one of row `row`) with its identifier
    // path; false when the tree has none.
    bool findObject(property_type type, cDeviceProperty& object) const;
    bool findRowObject(property_type type, unsigned row, cDeviceProperty& object) const;
    // Appends `object` holding the integer value.
    bool appendInteger(cSnmpPdu& request, cDeviceProperty object, int64_t value);
    // Appends the switch of that output; `missing` (when given) is set when the tree has no
    // switch object for it.
    bool appendSwitch(cSnmpPdu& request, unsigned outputIndex, int64_t value,
                      bool* missing = nullptr);
    // A one- or two-bit field of the words 227 or 251 carried by `property` (its path names
    // the word), put into the word the tree holds now; false for anything else.
    bool mergeFieldIntoCurrentWord(const cDeviceProperty& property, cDeviceProperty& merged) const;
    // The clear-events bindings of every channel of the module, then its own clear events.
    bool appendModuleClearEvents(cSnmpPdu& request, unsigned position);
    // One switch binding of a loop over the outputs: false when the loop must stop (the
    // request is full); a failure otherwise clears `result`; a missing object is passed.
    bool appendOverOutputs(cSnmpPdu& request, bool& result, unsigned outputIndex, int64_t value);
    // The software emergency-off flags of an answered emergency off (109 or 160).
    void applyEmergencyOffFlagsLocked(const cDeviceProperty& property);

    // The summary of `property` over the objects of these output rows (the channel
    // summaries of updateDataFor...Impl).
    bool summariseChannelsLocked(const std::vector<unsigned>& outputIndices,
                                 cDeviceProperty& property) const;

    // The value a SET binding writes into `object`, shaped by the object's data type
    // (reals take Opaque Float or integers, integers only integers, texts byte strings,
    // bit strings up to seven octets); false when the binding does not fit.
    bool convertSetValueLocked(const cDeviceProperty& object, const variable_list* binding,
                               cDeviceProperty& value) const;

    // The object of `type` in row `row` copied with its identifier path (the exact read of
    // the property rows); false when the tree has none.
    bool readRowExact(property_type type, unsigned row, cDeviceProperty& out) const;
    // The first object of `type` with its identifier path; false when none.
    bool readFirstObject(property_type type, cDeviceProperty& out) const;
    // The parts of updateDataImpl: an output-level read (channel index below 10000) and a
    // module- or crate-level read.
    bool updateOutputDataLocked(cDeviceProperty& property);
    bool updateModuleOrCrateDataLocked(cDeviceProperty& property);

    // mutable: const look-ups build the index on first use.
    mutable cSnmpCrateColumnIndex columnIndex;
};

}  // namespace qv3
