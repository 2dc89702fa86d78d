// qv3::cDevicePropertyCollection: the values of one module of a bus connection (or of one
// of its channels), its request bookkeeping and its live-data curves; device layer.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "control/records/curve_definition.h"
#include "control/records/device_flags.h"
#include "control/records/device_property.h"

namespace qv3
{

class cQvWpDataSection;
class cRuvexMcbCanFrame;
class cVcuCurveData;

// A module collection holds its channels as collections of the same type (no deeper
// level). Copies are deep: properties, channels, bookkeeping and curve definitions; the
// curve definitions of a copy link the same live-data section (not owned), so only one
// of them may close it.
//
// The owning driver guards every collection with its device mutex; nothing here locks
// except the live-data operations, which take the plug-in mutex inside.
//
// Readings fixed here:
// - initModule with the emulated flag set keeps the starting values as single-precision
//   numbers, as the emulated module answers them (Vset 100, Iset 1e-8 stored as float).
//   The one-byte-command kind (403) reports the firmware name "KM7", the KE5 kind
//   (400) "Q17W4", the KR2 kind (46) "Q23V4"; otherwise the three share one set.
// - initModule leaves properties outside its set (the CAN address 700, the connection
//   status 701) and the curve definitions of the module; channels are made anew.
// - getPropertyValueAsFloat answers false for a property that holds no number (a text,
//   data type 0).
// - createPropertyStringValue answers whether the text was created or changed.
// - A channel counts as switched on while bit 3 of its status word (212) is set, as
//   ramping while bit 4 is set; ramping down is ramping while off or with |Vmeas| above
//   |Vset|. A channel without a status word counts as switched off and not ramping.
class cDevicePropertyCollection
{
public:
    using propertyMap = std::map<deviceProperty::property_type, cDeviceProperty>;

    // Module kinds (the interface-type numbers the kind is named after).
    static constexpr int kind_none = 10;
    static constexpr int kind_kr2 = 46;  // serial KR2 family
    static constexpr int kind_two_byte_commands = 400;
    static constexpr int kind_one_byte_commands = 403;
    static constexpr int kind_one_byte_commands_b = 404;

    // The reading pass skips read-plan slots that failed 3 times or more;
    // setPropertyIsAvailable(slot, false) sets the count far above that.
    static constexpr unsigned slotSwitchedOffCount = 1000;

    // An empty module: no properties and channels, kind 10, poll interval 150 ms.
    cDevicePropertyCollection() = default;

    // Sets up the property set of the interface type: 403 the one-byte-command kind (module
    // kind 403), 46 to 49 the KR2 family (46), any other the KE5 two-byte-command kind
    // (400). Not emulated: every value of the set 0, reals NaN, texts empty; no channels.
    // Emulated: the emulated module's starting values and 16 channels (4 for 46 to 49).
    // Either way the read plan starts again: slot counters, positions and channel
    // counters are reset and the poll interval is 150 ms.
    void initModule(int interfaceType, bool emulated);
    // Clears the read-plan positions, plan time, flag, pending entries and the time of the
    // last request.
    void resetPollingState();

    // ---- properties -------------------------------------------------------------------
    // Sets the unit and the read/write flag from the type, then stores the property under
    // its type, replacing one of that type.
    void insertProperty(const cDeviceProperty& property);
    const cDeviceProperty* findProperty(deviceProperty::property_type type) const;
    cDeviceProperty* findProperty(deviceProperty::property_type type);
    // Absent: inserts it with data type 6 and the value, true. Present with an integral
    // value (bit fields: their field) that differs: stores the value, true. Otherwise
    // (equal, or present without an integral value) false, nothing changed.
    bool createPropertyIntegerValue(deviceProperty::property_type type, int value);
    // Absent: inserts it with data type 2, true. Present: true and stored when the stored
    // value differs or either is NaN (a property without a real value becomes data
    // type 2); false when equal.
    bool createPropertyDoubleValue(deviceProperty::property_type type, double value);
    // Creates or overwrites a text property (data type 10).
    bool createPropertyStringValue(deviceProperty::property_type type, const std::string& text);
    // The same on channel `channel`; false, nothing changed, when it is not below the
    // channel count.
    bool createSubPropertyIntegerValue(unsigned channel, deviceProperty::property_type type,
                                       int value);
    bool createSubPropertyDoubleValue(unsigned channel, deviceProperty::property_type type,
                                      double value);

    // True and the low 32 bits of the integral value (a bit field's field, a flag's word)
    // when present; false when absent or not integral.
    bool getPropertyValueAsInteger(deviceProperty::property_type type, int& value) const;
    // True and the value as single precision (reals, and integral values converted);
    // false when absent or without a number.
    bool getPropertyValueAsFloat(deviceProperty::property_type type, float& value) const;
    // True and the display text of the value (a text property: its text) when present.
    bool getPropertyValueAsString(deviceProperty::property_type type, std::string& text) const;

    // Read-plan slot `slot`: available resets its failure count to 0 when the slot has
    // one; not available sets it to 1000, growing the counts as needed.
    void setPropertyIsAvailable(unsigned slot, bool available);

    // ---- module kind and channel texts ------------------------------------------------
    // True for the one-byte command set (kinds 403 and 404).
    bool checkIsMcsModule() const;
    // The display text of output mode `mode` of this channel: its voltage (632 + mode,
    // "Vmode[mode]") and current (648 + mode) as "2000 V / 4 mA"; one of them alone when
    // only one is held; empty when neither is (or mode is above 15).
    std::string convertOutputModeToString(unsigned mode) const;

    // For a channel: the record's output polarity (624) and output-mode index (623) when
    // held, and the names of modes 0 to 14 up to the first empty one appended.
    void getChannelDeviceFlags(device::cDeviceFlags& flags) const;

    bool checkAllChannelsSwitchedOff() const;
    bool checkSomeChannelsRampingDown() const;

    // ---- replies of an emulated CAN module (can_agent_replies.cpp) ----------------------
    // Each builds its replies in `frame` with the reply builders of cRuvexMcbCanFrame
    // (address and command as given) and appends copies to `replies`. Channel replies carry
    // the channel index as sub-device; 8-bit replies of 623 ("Output Mode Index") carry the
    // stored value plus 1.
    // One channel: false and no reply when `channel` is not below the channel count or the
    // channel lacks the value (an integral one for Ui16 and Ui8); else one reply, true.
    bool createChannelAgentReplyMcbUi16(unsigned channel, deviceProperty::property_type type,
                                        std::vector<cRuvexMcbCanFrame>& replies,
                                        cRuvexMcbCanFrame& frame, int address,
                                        unsigned short command) const;
    bool createChannelAgentReplyMcbUi8(unsigned channel, deviceProperty::property_type type,
                                       std::vector<cRuvexMcbCanFrame>& replies,
                                       cRuvexMcbCanFrame& frame, int address,
                                       unsigned short command) const;
    bool createChannelAgentReplyMcbFloat(unsigned channel, deviceProperty::property_type type,
                                         std::vector<cRuvexMcbCanFrame>& replies,
                                         cRuvexMcbCanFrame& frame, int address,
                                         unsigned short command) const;
    // False, no reply, for a channel out of range; an empty sub-device reply when the
    // channel lacks the value, else the value with extra byte 0; true.
    bool createChannelAgentReplyMcbFloatUi8(unsigned channel, deviceProperty::property_type type,
                                            std::vector<cRuvexMcbCanFrame>& replies,
                                            cRuvexMcbCanFrame& frame, int address,
                                            unsigned short command) const;
    // Every channel whose bit is set in `mask` (bit i: channel i), in index order, gets one
    // reply. Ui16: value 0 where a channel lacks an integral value, and false when any
    // selected channel lacked it. Ui8, Float, FloatUi8: an empty sub-device reply where the
    // value is missing; true.
    bool createMultiChannelAgentReplyMcbUi16(uint64_t mask, deviceProperty::property_type type,
                                             std::vector<cRuvexMcbCanFrame>& replies,
                                             cRuvexMcbCanFrame& frame, int address,
                                             unsigned short command) const;
    bool createMultiChannelAgentReplyMcbUi8(uint64_t mask, deviceProperty::property_type type,
                                            std::vector<cRuvexMcbCanFrame>& replies,
                                            cRuvexMcbCanFrame& frame, int address,
                                            unsigned short command) const;
    bool createMultiChannelAgentReplyMcbFloat(uint64_t mask, deviceProperty::property_type type,
                                              std::vector<cRuvexMcbCanFrame>& replies,
                                              cRuvexMcbCanFrame& frame, int address,
                                              unsigned short command) const;
    bool createMultiChannelAgentReplyMcbFloatUi8(uint64_t mask, deviceProperty::property_type type,
                                                 std::vector<cRuvexMcbCanFrame>& replies,
                                                 cRuvexMcbCanFrame& frame, int address,
                                                 unsigned short command) const;
    // Ten float replies, sub-devices 0 to 9: 0 and 6 carry 558, 2 carries 559, 3 carries
    // 560 (0.0 where absent), the others 0.0; true.
    bool createAgentReplyCrateSupplyMeasurement(std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int address,
                                                unsigned short command) const;
    // One float reply, sub-device 0, with 556; false and no reply when it is absent.
    bool createAgentReplyCrateTemperatureSensor(std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int address,
                                                unsigned short command) const;

    // ---- live-data curves ---------------------------------------------------------------
    // The display name of a live curve of kind 708 to 723; see the .cpp for the table.
    // Channel kinds append first, "-" and last when first < last, and "]"; any other
    // kind gives "curve".
    static std::string getCurveName(int kind, unsigned first, unsigned last);
    // The section name createModuleCurves uses: "Module " and the CAN address (700), or
    // the module index without one, then " - " and the serial number (564) when it is
    // held and not 0.
    std::string getCurveSectionName(unsigned moduleIndex) const;
    // Creates (or binds again, found by name) the module's live-data curves in a section
    // of its own with own x columns: module temperature "Temp" (556), "5V Supply" (558)
    // and "24V Supply" (559); per channel i "Vmeas[i]" (214) and "Imeas[i]" (216). The
    // definitions replace the module's and each channel's previous ones; a module that
    // already holds a section keeps it. False, nothing done, without an owner. Takes the
    // plug-in mutex; may throw std::bad_alloc.
    bool createModuleCurves(cVcuCurveData* owner, unsigned moduleIndex);
    // Closes the module's section and drops every curve definition of the module and its
    // channels (the section may be destroyed at once).
    void closeModuleCurves();

    propertyMap properties;
    std::vector<cDevicePropertyCollection> channels;  // the module's channel count
    int moduleKind = kind_none;
    std::uint64_t lastReplyTimeMs = 0;       // last reply of the module, milliseconds
    unsigned outstandingRequests = 0;        // read requests not yet answered
    unsigned lastCommand = 0;                // command of the last read request; 0 none
    std::uint64_t lastRequestTimeMs = 0;     // when the last read request went out
    bool flagReadPerChannel = false;         // replace all-channel requests by single ones
    unsigned measurementChannelCounter = 0;  // next channel of 0x6102 and 0x6103 cycles
    unsigned channelCounter = 0;             // next channel of other single-channel cycles
    unsigned measurementPollIntervalMs = 150;
    // Read plan: failure count per slot (3 and above are skipped), the reading pass's
    // positions, the time of the plan's last step (milliseconds), its flag and its
    // pending entries.
    std::vector<unsigned> slotFailureCounts;
    unsigned planPosition = 0;
    unsigned planSubPosition = 0;
    std::uint64_t planTimeMs = 0;
    bool flagPlanPending = false;
    std::list<unsigned> pendingPlanEntries;
    // Live data: the module's section (null when none) and the curves of this module or
    // channel.
    cQvWpDataSection* curveSection = nullptr;
    std::vector<vcu::cCurveDefinition> curves;

private:
    void initProperties(int interfaceType, bool emulated, bool channel);
    bool checkIsSwitchedOn() const;
    bool checkIsRampingDown() const;
};

}  // namespace qv3
