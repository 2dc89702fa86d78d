// Output records of an SNMP crate.
#include "control/drivers/snmp/snmp_output.h"

#include <limits>

namespace qv3
{

cSnmpOutput::cSnmpOutput()
{
    clear();
}

void cSnmpOutput::clear()
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    flagHighVoltage = false;
    flagEmergencyOff = false;
    hardwareVoltageLimit = notANumber;
    hardwareCurrentLimit = notANumber;
    nominalVoltage = notANumber;
    nominalCurrent = notANumber;
    loadPower = notANumber;
    terminalPower = notANumber;
    outputIndex = -1;
    modulePosition = -1;
    flagPresent = false;
    status = deviceProperty::status_undefined;
    flagOn = false;
}

bool cSnmpOutput::getPropertyValueAsInteger(deviceProperty::property_type kind, int& value) const
{
    value = 0;
    for (const cSnmpOutputCurve& curve : curves) {
        bool match = false;
        switch (static_cast<int>(kind)) {
        case 716:
            match = flagHighVoltage && curve.checkIsVoltage();
            break;
        case 717:
            match = !flagHighVoltage && curve.checkIsVoltage() && !curve.checkIsSense();
            break;
        case 718:
            match = !flagHighVoltage && curve.checkIsSense();
            break;
        case 719:
            match = curve.checkIsCurrent();
            break;
        case 720:
            match = curve.checkIsTemperature();
            break;
        case 721:
            match = curve.checkIsPower();
            break;
        default:
            return false;
        }
        if (match) {
            value = curve.variableIndex;
            return true;
        }
    }
    return false;
}

}  // namespace qv3
