// Small helpers the crate's parts share: its .cpp files for rows, the tree, badges, values
// and writes, and its modules (SNMP crate driver).
#pragma once

#include "control/records/device_property.h"

#include <cmath>
#include <cstddef>

namespace qv3::snmpCrateParts
{

// The property type of a fixed type number.
constexpr deviceProperty::property_type T(int type)
{
    return static_cast<deviceProperty::property_type>(type);
}

// The output status word.
inline constexpr auto typeStatus = deviceProperty::property_type(212);

// A value the crate can show: finite and not subnormal.
inline bool checkIsNormalOrZero(double value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

// The index names one of `count` modules.
inline bool checkModuleIndex(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Gives a row the device, module and channel of the row it answers.
inline void addressLike(cDeviceProperty& row, const cDeviceProperty& asked)
{
    row.deviceId = asked.deviceId;
    row.moduleIndex = asked.moduleIndex;
    row.channelIndex = asked.channelIndex;
}

}  // namespace qv3::snmpCrateParts
