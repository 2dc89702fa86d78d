// The bit layouts of the channel and module words of the serial power-supply modules: the
// property type of every bit. The serial records (cRuvexChannel, cRuvexModule) and the
// views of the same modules on a CAN bus (mcb_views.cpp) use them; device layer.
#pragma once

#include "control/records/ruvex_common.h"

namespace qv3::ruvexWords
{

using deviceProperty::property_type;

// ---- channel words -------------------------------------------------------------------------

// Status word (212) of the SCPI serial modules.
inline constexpr cRuvexCommon::cBit channelStatusBits[] = {
    {property_type(272), 0},   // "Positive Polarity"
    {property_type(273), 1},   // "Arc Detection"
    {property_type(274), 2},   // "Input Error"
    {property_type(269), 3},   // "On"
    {property_type(289), 4},   // "Ramping"
    {property_type(293), 5},   // "Emergency Off"
    {property_type(287), 6},   // "Constant Current Mode"
    {property_type(296), 7},   // "Constant Voltage Mode"
    {property_type(297), 8},   // "Low Current Measurement Range"
    {property_type(304), 9},   // "Arc Management Error"
    {property_type(298), 10},  // "Ibound Exceeded"
    {property_type(303), 11},  // "Vbound Exceeded"
    {property_type(277), 12},  // "External Inhibit Detected"
    {property_type(282), 13},  // "Current Trip Occurred"
    {property_type(305), 14},  // "Current Limit Exceeded"
    {property_type(306), 15},  // "Voltage Limit Exceeded"
};

// Control word (220).
inline constexpr cRuvexCommon::cBit channelControlBits[] = {
    {property_type(483), 3},  // "On"
    {property_type(485), 5},  // "Emergency Off"
};

// Event status word (504): the events of the status bits.
inline constexpr cRuvexCommon::cBit channelEventBits[] = {
    {property_type(518), 1},   // "Arc Detection"
    {property_type(508), 2},   // "Input Error"
    {property_type(509), 3},   // "State Changed From On To Off"
    {property_type(510), 4},   // "End Of Ramp Reached"
    {property_type(511), 5},   // "Emergency Off"
    {property_type(512), 6},   // "Constant Current Mode"
    {property_type(513), 7},   // "Constant Voltage Mode"
    {property_type(519), 9},   // "Arc Management Error"
    {property_type(514), 10},  // "Ibound Exceeded"
    {property_type(515), 11},  // "Vbound Exceeded"
    {property_type(506), 12},  // "External Inhibit Detected"
    {property_type(505), 13},  // "Current Trip Occurred"
    {property_type(516), 14},  // "Current Limit Exceeded"
    {property_type(517), 15},  // "Voltage Limit Exceeded"
};

// Event mask (520), bit for bit with the event status word.
inline constexpr cRuvexCommon::cBit channelMaskBits[] = {
    {property_type(533), 1},   // "Mask Arc Detection"
    {property_type(524), 2},   // "Mask Input Error"
    {property_type(525), 3},   // "Mask On To Off"
    {property_type(526), 4},   // "Mask End Of Ramp"
    {property_type(523), 5},   // "Mask Unspecific Error" (emergency off)
    {property_type(527), 6},   // "Mask Current Control"
    {property_type(528), 7},   // "Mask Voltage Control"
    {property_type(534), 9},   // "Mask Arc Management Error"
    {property_type(529), 10},  // "Mask Current Bounds"
    {property_type(530), 11},  // "Mask Voltage Bounds"
    {property_type(522), 12},  // "Mask External Inhibit"
    {property_type(521), 13},  // "Mask Current Trip"
    {property_type(531), 14},  // "Mask Current Limit"
    {property_type(532), 15},  // "Mask Voltage Limit"
};

// ---- module words --------------------------------------------------------------------------

// Status word (359). Bit 6 has no type of its own.
inline constexpr cRuvexCommon::cBit moduleStatusBits[] = {
    {property_type(307), 0},   // "Fine Adjustment Active"
    {property_type(308), 1},   // "Live Insertion"
    {property_type(309), 2},   // "High Voltage On"
    {property_type(310), 3},   // "Maintenance Required"
    {property_type(311), 4},   // "Hardware Voltage Limit Exceeded" (set: limit good)
    {property_type(312), 5},   // "Input Error"
    {property_type(313), 7},   // "Sum Error" (set: no sum error)
    {property_type(314), 8},   // "Ramping" (set: no ramp)
    {property_type(315), 9},   // "Safety Loop Open" (set: loop closed)
    {property_type(316), 10},  // "Event Active"
    {property_type(317), 11},  // "Module Error" (set: module good)
    {property_type(318), 12},  // "Power Supply Failure" (set: supplies good)
    {property_type(319), 13},  // "Temperature High" (set: temperature good)
    {property_type(320), 14},  // "Kill Enabled"
};

// Control word (551).
inline constexpr cRuvexCommon::cBit moduleControlBits[] = {
    {property_type(552), 6},   // "Clear Events"
    {property_type(554), 12},  // "Fine Adjustment"
    {property_type(555), 14},  // "Kill Enable"
    {property_type(553), 15},  // "Endianness"
};

// Event status word (361): the events of the status bits.
inline constexpr cRuvexCommon::cBit moduleEventBits[] = {
    {property_type(464), 0},   // "Power Supply Failure"
    {property_type(465), 1},   // "Live Insertion"
    {property_type(466), 3},   // "Maintenance Required"
    {property_type(467), 4},   // "Hardware Voltage Limit Exceeded"
    {property_type(468), 5},   // "Input Error"
    {property_type(469), 9},   // "Safety Loop Open"
    {property_type(470), 12},  // "Power Supply Failure"
    {property_type(472), 13},  // "Temperature High"
};

// Event mask (473), bit for bit with the event status word.
inline constexpr cRuvexCommon::cBit moduleMaskBits[] = {
    {property_type(474), 0},   // "Mask Power Failure"
    {property_type(475), 1},   // "Mask Live Insertion"
    {property_type(476), 3},   // "Mask Maintenance Required"
    {property_type(477), 4},   // "Mask Hardware Voltage Limit"
    {property_type(478), 5},   // "Mask Input Error"
    {property_type(479), 9},   // "Mask Safety Loop Open"
    {property_type(480), 12},  // "Mask Supply Failure"
    {property_type(481), 13},  // "Mask Temperature High"
};

inline constexpr cRuvexCommon::cWordLayout channelStatusLayout{deviceProperty::type_channel_status,
                                                               channelStatusBits};
inline constexpr cRuvexCommon::cWordLayout channelControlLayout{deviceProperty::type_switch,
                                                                channelControlBits};
inline constexpr cRuvexCommon::cWordLayout channelEventLayout{
    deviceProperty::type_channel_event_word, channelEventBits};
inline constexpr cRuvexCommon::cWordLayout channelMaskLayout{
    deviceProperty::type_channel_event_mask_word, channelMaskBits};
inline constexpr cRuvexCommon::cWordLayout moduleStatusLayout{
    deviceProperty::type_module_status_word, moduleStatusBits};
inline constexpr cRuvexCommon::cWordLayout moduleControlLayout{
    deviceProperty::type_module_control_word, moduleControlBits};
inline constexpr cRuvexCommon::cWordLayout moduleEventLayout{
    deviceProperty::type_module_event_status_word, moduleEventBits};
inline constexpr cRuvexCommon::cWordLayout moduleMaskLayout{
    deviceProperty::type_module_event_mask_word, moduleMaskBits};

}  // namespace qv3::ruvexWords
