// One row of the property-type table (long name, short name, unit, description) and its
// look-up by type number; device layer.
#pragma once

#include "control/records/device_property_types.h"

namespace qv3
{
namespace deviceProperty
{

struct cPropertyTypeInfo
{
    const char* longName = "";            // display name; empty for a type without one
    const char* shortName = "";           // column and badge caption; empty: use the long name
    property_unit_type unit = unit_none;  // the unit defineUnit gives the type
    const char* description = "";         // explanation for tool tips; may be empty
};

// The row of a type; any integer is accepted, numbers outside 0 to 726 give an empty row.
const cPropertyTypeInfo& getPropertyTypeInfo(int type);

}  // namespace deviceProperty
}  // namespace qv3
