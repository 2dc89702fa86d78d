// Value helpers the single-letter modules' driver, channels, agent and presentation share
// (serial device drivers).
#pragma once

#include "control/records/device_property.h"

#include <cmath>

namespace qv3::ruvexKx3SerialDevice
{

// A stored value differs from a new one; NaN differs from everything, itself included.
inline bool differs(double stored, double value)
{
    return std::isnan(stored) || std::isnan(value) || stored != value;
}

// The value of a property as a real, whatever form it came in.
inline double realValue(const cDeviceProperty& property)
{
    if (property.dataType >= deviceProperty::data_float &&
        property.dataType <= deviceProperty::data_real_text) {
        return property.doubleValue;
    }
    return static_cast<double>(property.integerValue);
}

// The header row of a group of the module's or channel's rows.
inline cDeviceProperty groupHeader(int type)
{
    cDeviceProperty row;
    row.type = deviceProperty::property_type(type);
    row.expanderIndex = 1;
    return row;
}

}  // namespace qv3::ruvexKx3SerialDevice
