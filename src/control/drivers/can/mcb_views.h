// What the pages see of the modules on a CAN bus: the bit layouts of the module and channel
// words, the states of modules and channels and their names; device layer, CAN driver. The
// views themselves are members of cConnectionData (defined in mcb_views.cpp).
#pragma once

#include <string>

#include "control/records/device_property_collection.h"
#include "control/records/ruvex_common.h"

namespace qv3::mcbViews
{

// A 16-bit word of a module or channel and the types of its bits. The layouts are those of
// the family's modules on the serial line (ruvex_word_layouts.h), which the CAN modules
// share: channel status 212, control 220, events 504, event mask 520; module status 359,
// control 551, events 361, event mask 473; and the CAN modules' own event channel mask 570
// (bit i: channel i).
using cBit = cRuvexCommon::cBit;
using cWordLayout = cRuvexCommon::cWordLayout;

// The layout of a word type; null for other types.
const cWordLayout* findLayout(deviceProperty::property_type wordType);
// The word and bit of a bit type; false for a type that is no bit of a known word.
bool findBitOfType(deviceProperty::property_type type, deviceProperty::property_type& wordType,
                   int& bit);

// A module counts as logged on while its 701 holds 5.
bool checkIsLoggedOn(const cDevicePropertyCollection& module);

// The state of a channel, first match wins: not connected 1 ("Connecting"); no status
// word 0; status bit 12 12 (external inhibit); bit 2 18 (input error); bit 5 6 (emergency
// off); bit 13 11 (current trip); bit 10, 11, 14 or 15 14 (event); bit 4 ramping: 5 down
// when |Vmeas| is above |Vset|, else 4 up; bit 7 22 (constant voltage); bit 6 21 (constant
// current); bit 3 3 (on); otherwise 2 (off).
int getChannelStatus(const cDevicePropertyCollection& channel, bool connected);
// The state of a module: not connected (or not logged on) 1; no status word 0; then by
// the status word (359), first match wins: supplies bad (bit 12 clear) 16, temperature
// (bit 13 clear) 15, safety loop open (bit 9 clear) 17, module error (bit 11 clear) 6,
// input error (bit 5) 18, voltage limit (bit 4 clear) 25, sum error (bit 7 clear) 19,
// event active (bit 10) 14, maintenance (bit 3) 20; otherwise 8 ("Ok").
int getModuleStatus(const cDevicePropertyCollection& module, bool connected);
// "Module " and the CAN address (the module index without one).
std::string getModuleName(const cDevicePropertyCollection& module, unsigned moduleIndex);
// "Channel " and the index.
std::string getChannelName(unsigned channel);
// Whether the channel is switched on: bit 3 of its switch word (220), else of its status
// word (212).
bool checkChannelIsOn(const cDevicePropertyCollection& channel);

}  // namespace qv3::mcbViews
