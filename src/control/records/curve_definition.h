// vcu::cCurveDefinition: one live-data curve of a device item (which property it shows,
// the live-data section and variable that hold it); device layer.
#pragma once

#include <cstdint>
#include <string>

#include "control/records/device_property_types.h"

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

    // A section and a variable: the curve can be read.
    bool checkIsValid() const { return section != nullptr && variableIndex != -1; }
    // Classes of the curve's property type.
    bool checkIsVoltage() const
    {
        const int t = propertyType;
        return (t >= 71 && t <= 75) || (t >= 84 && t <= 86) || t == 214 || t == 215 || t == 365 ||
               t == 366 || (t >= 558 && t <= 560) || t == 713 || t == 715;
    }
    bool checkIsSense() const { return propertyType == 86; }
    bool checkIsCurrent() const { return propertyType == 87 || propertyType == 216; }
    bool checkIsTemperature() const
    {
        return propertyType == 70 || propertyType == 88 || propertyType == 556;
    }
    bool checkIsPower() const { return propertyType >= 89 && propertyType <= 91; }
    bool checkIsGenericValue() const { return propertyType == 724; }
    // "'C" for temperatures, "V" for voltages, "A" for currents, "W" for powers, else
    // the definition's own unit text.
    std::string getStringUnit() const;
    // The section's id, read under the live-data mutex and cached once it is not 0; the
    // cached value (0 without a section) otherwise. Any thread that may hold no other
    // live-data lock.
    std::uint64_t getSectionId();
};

}  // namespace vcu
