// Small helpers of the device pages' rows: unset indices, addressed rows, property types
// from plain numbers (device pages).
#pragma once

#include "control/records/device_property.h"

namespace vcuPageRows
{

// A device id, module, channel or row index that is not set.
inline constexpr unsigned unsetIndex = 4294967295u;

// Row indices above 99999 (and negative ones) count as not addressed: grids compare rows
// against 99999, and a module index above 9999 builds no row.
inline bool checkRowIndexIsSet(int index)
{
    return index >= 0 && index <= 99999;
}

// The property type of a fixed type number.
inline qv3::deviceProperty::property_type typeOf(int number)
{
    return static_cast<qv3::deviceProperty::property_type>(number);
}

}  // namespace vcuPageRows
