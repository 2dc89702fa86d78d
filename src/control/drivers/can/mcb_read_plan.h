// The read plan of the power-supply CAN driver: which value each request reads (command,
// property, value form, level, read-plan slot), in which order and how often the reading
// pass asks for it, and the decoding of a reply into a module; device layer, CAN driver.
#pragma once

#include <cstdint>
#include <span>

#include "control/records/device_property_collection.h"
#include "control/transports/mcb_can_frame.h"

namespace qv3::mcbReadPlan
{

// How a reply carries its value. Module replies: the command, then the value from data
// byte 2. Channel replies: the command, the channel (sub-device) byte, then the value
// from data byte 3. A reply of the command alone (two bytes; three with the channel)
// carries no value: the module does not hold it.
enum value_form : unsigned
{
    form_ui8,             // one byte; 623 arrives as mode + 1, 624 as 0xFF for negative
    form_ui16,            // 16-bit big-endian
    form_ui32,            // 32-bit big-endian, kept unsigned (data type 5)
    form_float,           // single precision
    form_float_byte,      // single precision and one range byte (ignored)
    form_text,            // characters to the end of the frame or the first NUL
    form_text_parts,      // part index (0 to 15) and up to 5 characters; parts joined
    form_release,         // four 4-bit digits d3 d2 d1 d0: 10 d3 + d2 + 0.1 d1 + 0.01 d0
    form_supplies,        // ten channel-form floats: 0 -> 558, 2 -> 559, 3 -> 560
    form_temperature,     // channel-form float 0 -> 556
    form_module_channels  // one-byte 0xE0: the channel count in data byte 6
};

enum item_level : unsigned
{
    level_module,
    level_channels  // read for all channels at once (0x6xxx), or one channel (0x4xxx)
};

// One readable value. Channel items carry their all-channel command (0x6000 + item); the
// one-channel form is that command with bit 13 cleared (0x4000 + item).
struct cReadItem
{
    unsigned short command;
    deviceProperty::property_type type;
    value_form form;
    item_level level;
    unsigned slot;
};

// Read-plan slots 0 to 80; every slot reads one item (the slots named by the firmware
// rule keep their numbers: 2 reads 0x1209, 5 to 36 0x6150 to 0x616F, 45 0x1102, ...).
constexpr unsigned slot_count = 81;
constexpr unsigned no_slot = ~0u;
// A plan entry that is no read: the module's live-data curves are due.
constexpr unsigned entry_create_curves = 1000;

// Every item, in slot order (slot i is entry i).
std::span<const cReadItem> getReadItems();
// Null for a slot out of range.
const cReadItem* findItemBySlot(unsigned slot);
// The item a reply with this command answers: a module command, the one-byte 0xE0, or a
// channel command in either form. Null when the plan has none.
const cReadItem* findItemByCommand(unsigned command);

// The order of reading, per command set (one-byte modules know only 0xE0):
// - identification, once after each log-on, one request after the other: the channel
//   count (0xE0), serial number, firmware name, firmware release (so that the firmware
//   rule has switched its slots off before they come up), description, the fixed values
//   (CAN bit rate, limits, bounds, nominal values, output-mode tables, ADC settings), then
//   the live-data curves are created;
// - then every measurement interval (the module's poll interval, 150 ms or 250 ms by
//   firmware; 1000 ms for one-byte modules) one cycle: the measured voltages and currents,
//   the channel and module status, followed by the next `settingsSlotsPerCycle` entries of
//   the settings rotation (switches, set values, event words, control and event words of
//   the module, supplies and temperature, ...), so that every setting is read within
//   about two seconds without loading the bus.
std::span<const unsigned> getIdentificationEntries(bool oneByteCommands);
std::span<const unsigned> getMeasurementSlots(bool oneByteCommands);
std::span<const unsigned> getSettingsSlots(bool oneByteCommands);
constexpr unsigned settingsSlotsPerCycle = 2;
constexpr unsigned oneByteModulePollIntervalMs = 1000;

// What a decoded reply did.
struct cDecodeResult
{
    const cReadItem* item = nullptr;   // null: not a reply of the plan
    bool valueChanged = false;         // a stored value changed
    bool emptyReply = false;           // the module answered without a value
    bool channelsChanged = false;      // the channel count changed
    bool releaseChanged = false;       // the firmware release (581) changed
    bool moduleStatusChanged = false;  // the module status word (359) changed
    bool lastPart = false;             // a description part shorter than 5 characters
    int channel = -1;                  // the channel a channel reply addressed (-1: none)
};

// Stores the value of one reply into the module (its command already read from the
// frame). Channel replies for a channel not below the channel count are ignored, unless
// the module has not told its channel count (no 670): then the channels grow to take the
// reply (at most 64); texts
// stop at the frame's length and at a NUL byte; description parts above 15 and parts that
// do not follow the text held so far are ignored. A new channel count (at most 64) adds
// empty channels or drops surplus ones. A stored measured value with a live-data curve
// is pushed there at `timeSeconds`. False when nothing was stored (no item, a short or
// empty reply, an ignored part or channel).
bool decodeReply(cDevicePropertyCollection& module, const cRuvexMcbCanFrame& frame,
                 unsigned command, double timeSeconds, cDecodeResult& result);

// The firmware release of a 0x1201 value (6.56 for 0x00060506, 12.35 for 0x01020305).
double decodeFirmwareRelease(uint32_t value);

constexpr unsigned maximumChannels = 64;

}  // namespace qv3::mcbReadPlan
