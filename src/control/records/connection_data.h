// qv3::cConnectionData: the modules of one bus connection and the write queue through
// which every write from the GUI reaches the device thread; device layer.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "control/records/curve_definition.h"
#include "control/records/data_tree_options.h"
#include "control/records/device_menu_entry.h"
#include "control/records/device_menu_options.h"
#include "control/records/device_property.h"
#include "control/records/device_property_collection.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/records/write_data_options.h"

namespace qv3
{

class cVcuCurveData;

// Operations ending in Locked expect the owning device's mutex held; the others too,
// unless the device is not shared yet. The module index of every property is its position
// in `modules`.
//
// Readings fixed here:
// - The single-property writeDataLocked queues a type-143 property the way the list form
//   does (as 132 once per module): the reading pass knows no 143.
// - A list given to writeDataEntireSlotLocked is refused whole (nothing queued) when one
//   of its properties addresses no module. List forms queue property by property, each
//   followed by its copies in module and channel order.
// - updateDataImpl copies the stored value (integer, real and text), data type, unit and
//   status into the request and keeps the request's indexes (bit index included). A
//   channel index of -1 asks the module, any other must name a channel. A value the
//   module (or channel) lacks answers false and leaves the request alone. The
//   connected flag is accepted for the views and does not change the answer. The item
//   types are answered from the module data: 38 and 101 (the slot: name "Module " and
//   the CAN address, icon index and status the module status), 41 and 100 (the channel:
//   name "Channel " and its index, the channel status), 491 (the status as text and
//   value) and 614 (on or off) of a channel; while not connected their status is 1.
// - Module and channel indexes are read unsigned: -1 lies beyond every list.
//
// The views (mcb_views.cpp) follow what the pages of the control application ask; the
// choices they make are listed there.
class cConnectionData
{
public:
    // ---- write queue (device mutex held) ------------------------------------------------
    // Appends a copy (a type-143 property: as the list form); true.
    bool writeDataLocked(const cDeviceProperty& property, const device::cWriteDataOptions& options);
    // Appends copies in order; a type-143 property becomes one type-132 copy per module
    // with crate index 0, the module index set and channel index 0; true.
    bool writeDataLocked(const std::vector<cDeviceProperty>& properties,
                         const device::cWriteDataOptions& options);
    // One copy per channel of the addressed module, channel index set; false, nothing
    // queued, when the module index is not below the module count.
    bool writeDataEntireSlotLocked(const cDeviceProperty& property,
                                   const device::cWriteDataOptions& options);
    bool writeDataEntireSlotLocked(const std::vector<cDeviceProperty>& properties,
                                   const device::cWriteDataOptions& options);
    // One copy per channel of every module, module and channel index set; false without
    // modules.
    bool writeDataEntireCrateLocked(const cDeviceProperty& property,
                                    const device::cWriteDataOptions& options);
    bool writeDataEntireCrateLocked(const std::vector<cDeviceProperty>& properties,
                                    const device::cWriteDataOptions& options);
    // One copy per module, module index set; false without modules.
    bool writeDataAllCrateModulesLocked(const std::vector<cDeviceProperty>& properties,
                                        const device::cWriteDataOptions& options);

    // ---- values ---------------------------------------------------------------------------
    // The module addressed by the property's module index, or null.
    cDevicePropertyCollection* findModule(const cDeviceProperty& property);
    const cDevicePropertyCollection* findModule(const cDeviceProperty& property) const;
    // The channel addressed by the property's module and channel indexes, or null when
    // either is out of range.
    cDevicePropertyCollection* findChannel(const cDeviceProperty& property);
    const cDevicePropertyCollection* findChannel(const cDeviceProperty& property) const;
    // Fills the request from its module or channel (see above); false when the module
    // index is out of range or the value is not held there.
    bool updateDataImpl(cDeviceProperty& request, bool connected) const;

    // ---- views (device mutex held; mcb_views.cpp) ---------------------------------------
    // The rows below the requested node (type 29 crate, 37 module list, 38 module, 39 and
    // 40 channels, 45/46/48/49 a channel's control, status, event and event-mask bits,
    // 52/54/55/56/57 a module's status, control, event, event-mask and event-channel-mask
    // bits, 58/59/60 crate, module and channel settings, 76 module supervision); false
    // for other types and for an index out of range. The tree is emptied first.
    bool generateDataTreeLocked(const cDeviceProperty& request, std::vector<cDeviceProperty>& tree,
                                const cDataTreeOptions& options, bool connected, int status,
                                const std::string& connectionText) const;
    // Module (38) and channel (41) badges: "Connecting" (status 30) first when not
    // connected, then the item's state and its active status bits; nothing for other
    // types or an index out of range. Appended.
    void generateStatusFlagsLocked(const cDeviceProperty& property,
                                   std::vector<cDeviceProperty>& flags,
                                   const cDataTreeOptions& options, bool connected) const;
    // Type 38 the slot tip, 41 the channel tip, 29 the crate tip; empty otherwise.
    std::string generateToolTipLocked(const cDeviceProperty& property,
                                      const cDataTreeOptions& options, bool connected, int status,
                                      const std::string& connectionText) const;
    // Empties the menu, then the channel menu, the module menu or the crate menu
    // ("Reconnect", and "Change CAN bit rate" for CAN with the options' flag); true.
    bool getDeviceMenuLocked(const cDeviceProperty& property, device::cDeviceMenuEntry& menu,
                             const device::cDeviceMenuOptions& options, bool connected,
                             bool canFlag) const;
    // The selectable texts of an enumerated property of the addressed item (appended).
    void getEnumValuesLocked(const cDeviceProperty& property,
                             std::vector<std::string>& texts) const;
    // Marks the cells of a system (23), crate (29, 36) or module (38) row that can be set
    // for all its channels and fills their values over those channels; false for other
    // levels and for a module out of range.
    bool defineSpreadsheetRowLocked(const cDeviceProperty& property,
                                    std::vector<cDeviceProperty>& row) const;
    // The live-data curves of the crate (29: all), a module (with its channels) or a
    // channel (appended).
    void getAssociatedCurvesLocked(const cDeviceProperty& property,
                                   std::vector<vcu::cCurveDefinition>& curves) const;
    // The text and severity of the module's (channel's) status change since the last call,
    // the new status kept in its 491: empty and severity 0 when it did not change, on the
    // first status a module or channel reports, and for an index out of range. Not
    // connected counts as status 1. The channel form, when `connected` is true, uses the
    // module's logged-on state instead.
    std::string generateLogMessageForModuleStatusChange(unsigned moduleIndex, bool connected,
                                                        unsigned& severity);
    std::string generateLogMessageForChannelStatusChange(unsigned moduleIndex, unsigned channel,
                                                         bool connected, unsigned& severity);

    // Every module has all its channels switched off (true without modules).
    bool checkAllChannelsSwitchedOff() const;
    // Some module has a channel ramping down.
    bool checkSomeChannelsRampingDown() const;

    // The twelve option answers a1 to a12 for a firmware name and release (the release
    // of property 581, two decimals such as 1.21): which read-plan items the firmware
    // supports.
    static void checkAvailabilityOfOptions(const std::string& firmwareName, double release,
                                           bool& a1, bool& a2, bool& a3, bool& a4, bool& a5,
                                           bool& a6, bool& a7, bool& a8, bool& a9, bool& a10,
                                           bool& a11, bool& a12);

    // ---- emulated module and live data ----------------------------------------------------
    // Leaves exactly one module (the first; a new one when there is none; curves of the
    // old modules closed) and sets it up as an emulated module: kinds 21 and 22 as
    // interface type 46, 23 as 48, 24 as 49, 25 as 46, 28 as 306, any other as 304.
    // Kinds 21 to 24 hold no CAN address (700); the others get 700 = 0 with data type 7.
    // With an owner the module's live-data curves are created. `count` is not used; true.
    bool createAgent(vcu::vcu_agent_device_type kind, unsigned count, cVcuCurveData* owner);
    // The curves of `module` (at `moduleIndex`), or of every module; false without an
    // owner (nothing created).
    bool createCurvesLocked(unsigned moduleIndex, cVcuCurveData* owner,
                            cDevicePropertyCollection& module);
    bool createCurvesLocked(cVcuCurveData* owner);
    // Closes every module's section and drops all curve definitions.
    void closeAllCurves();

    std::vector<cDevicePropertyCollection> modules;  // in log-on order
    std::list<cDeviceProperty> writeQueue;           // oldest first

private:
    void queueLocked(const cDeviceProperty& property);
    // The item types of updateDataImpl (mcb_views.cpp); false when the type is none.
    bool updateItemImpl(cDeviceProperty& request, bool connected, bool& result) const;
};

}  // namespace qv3
