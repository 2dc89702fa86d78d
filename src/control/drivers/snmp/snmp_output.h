// qv3::cSnmpOutput: one output (channel) of an SNMP crate with its derived values and live
// curves; SNMP crate driver.
#pragma once

#include <vector>

#include "control/records/device_property.h"
#include "control/drivers/snmp/snmp_module.h"

namespace qv3
{

// No lock: the crate's device mutex guards it. Physical values in volts, amperes and
// watts; NaN until known.
class cSnmpOutput
{
public:
    cSnmpOutput();
    // Start values; the curves stay.
    void clear();
    // The variable index of the output's first curve of a curve kind: 716 a voltage
    // curve of a high-voltage output, 717 a voltage but not sense curve and 718 a sense
    // curve of a low-voltage output, 719 current, 720 temperature, 721 power. Value 0 and
    // false when there is none, for another kind or the wrong voltage class.
    bool getPropertyValueAsInteger(deviceProperty::property_type kind, int& value) const;

    bool flagHighVoltage = false;
    bool flagEmergencyOff = false;  // software emergency off (program's own writes)
    double hardwareVoltageLimit;
    double hardwareCurrentLimit;
    double nominalVoltage;
    double nominalCurrent;
    double loadPower;         // "Pload"
    double terminalPower;     // "Pterm"
    int outputIndex = -1;     // row of the crate's output table, from 1
    int modulePosition = -1;  // position of the module in the crate's module list
    std::vector<cSnmpOutputCurve> curves;
    bool flagPresent = false;  // found by the last structure computation
    deviceProperty::device_status_type status = deviceProperty::status_undefined;
    bool flagOn = false;  // status bit 0
};

}  // namespace qv3
