// Live-data curve definitions of device items.
#include "control/records/curve_definition.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"

namespace vcu
{

std::string cCurveDefinition::getStringUnit() const
{
    if (checkIsTemperature())
        return "'C";
    if (checkIsVoltage())
        return "V";
    if (checkIsCurrent())
        return "A";
    if (checkIsPower())
        return "W";
    return unit;
}

std::uint64_t cCurveDefinition::getSectionId()
{
    if (sectionId == 0 && section != nullptr) {
        qv3::cQvScopedLock lock(section->mutex());
        sectionId = section->getSectionIdentifier();
    }
    return sectionId;
}

}  // namespace vcu
