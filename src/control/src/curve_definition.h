// vcu::cCurveDefinition: one live-data curve of a device item (which property it shows,
// the live-data section and variable that hold it); device layer.
#pragma once

#include <cstdint>
#include <string>

#include "control/src/device_property_types.h"

namespace qv3
{
class cQvWpDataSection;
}

namespace vcu
{

// A plain copyable record. The section is not owned: it stays valid until its producer
// closes it (cQvWpDataSection::lockAndCloseSection), after which holders drop the link.
struct cCurveDefinition
{
    std::uint64_t sectionId = 0;  // cached id of the section; 0 until first asked
    qv3::deviceProperty::property_type propertyType = qv3::deviceProperty::type_none;
    qv3::cQvWpDataSection* section = nullptr;
    std::string unit;        // unit text for a property type without a fixed unit
    int variableIndex = -1;  // index of the curve's variable in the section; -1 none

    // A section and a variable index.
    bool checkIsValid() const { return section != nullptr && variableIndex != -1; }
    // The class of the curve by its property type: voltages (71 to 75, 84 to 86, 214, 215,
    // 365, 366, 558 to 560, 713, 715), of them the sense voltage (86), currents (87, 216),
    // temperatures (70, 88, 556) and powers (89 to 91).
    bool checkIsVoltage() const
    {
        const int type = propertyType;
        return (type >= 71 && type <= 75) || (type >= 84 && type <= 86) || type == 214 ||
               type == 215 || type == 365 || type == 366 || (type >= 558 && type <= 560) ||
               type == 713 || type == 715;
    }
    bool checkIsSense() const { return propertyType == 86; }
    bool checkIsCurrent() const { return propertyType == 87 || propertyType == 216; }
    bool checkIsTemperature() const
    {
        return propertyType == 70 || propertyType == 88 || propertyType == 556;
    }
    bool checkIsPower() const { return propertyType >= 89 && propertyType <= 91; }
};

}  // namespace vcu
