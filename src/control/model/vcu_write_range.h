// The range a written value may take, and the texts that refuse one: every channel a write
// reaches bounds its set voltage and current by what its device reports (the configured
// maximum and the hardware limit, else the nominal value), always within the range of the
// value's data type. Control application model (no GTK).
#pragma once

#include <cstdint>
#include <string>

class cVcuAction;

namespace qv3
{
class cDevice;
class cDeviceProperty;
class cVcuMainData;
}  // namespace qv3

namespace vcuWriteRange
{

// How far one property of a write reaches on its device.
enum class reach
{
    items,           // the item it names (222, 367, 225)
    moduleChannels,  // every channel of its module (228)
    crateChannels,   // every channel of its crate (226, 223)
    crateModules     // every module of its crate (224)
};

// The reach of a write code; everyDevice is set for the codes that go to every managed
// device (223, 224, 225).
reach reachOfCode(uint32_t code, bool& everyDevice);

// Bounds in base units (volts, amperes), inclusive.
struct cRange
{
    double low = 0.0;
    double high = 0.0;
    // The property type whose reported value set the bounds (234, 235, 626 to 629); 0
    // when only the data type bounds them.
    int boundType = 0;
    // The reached channels that reported a bound.
    unsigned channels = 0;

    // The bounds a device reports are often single-precision numbers: a value typed as
    // the shown bound ("0.7" for 0.69999999) is within.
    bool checkContains(double value) const;
};

// Only real values (data types 1 to 3) are checked.
bool checkIsChecked(const qv3::cDeviceProperty& property);

// The range of a real data type: single precision for 1, double precision otherwise.
cRange rangeOfDataType(int dataType);

// Narrows the range to what every channel the property reaches on the device accepts.
// A value without an object identifier names its channel by the position among the
// module's channels the device expands it to (none expanded: the index as it is).
// Set voltage (221) and set current (223) of a channel are bounded by the smallest of
// the configured maximum (234, 235) and the hardware limit (626, 627) the channel reports,
// else by its nominal value (628, 629); from 0 to that bound. Other items, types and
// channels that report nothing keep the range.
void narrowToDevice(qv3::cDevice& device, const qv3::cDeviceProperty& property, reach kind,
                    cRange& range);

// The range of the property written with the reach: the data type's, narrowed by the
// property's own device (found by its id) or by every managed device. False for a
// property that is not checked (range untouched).
bool findRange(qv3::cVcuMainData& devices, const qv3::cDeviceProperty& property, reach kind,
               bool everyDevice, cRange& range);

// "Vset 99999 V is outside 0 to 8.02 V, what the channel accepts (its Configuration
// Maximum Terminal Voltage). Nothing was written." The value in the property's unit.
std::string outsideText(const qv3::cDeviceProperty& property, const cRange& range);
// "Vset "abc" is not a number; it takes 0 to 8.02 V, ... Nothing was written." Without
// a range (an unchecked property) without the range; a long text is cut at 40 bytes.
std::string notANumberText(const qv3::cDeviceProperty& property, const std::string& typed,
                           const cRange* range);

// The refusal of the first checked value of the action outside its range; empty when
// every value lies within.
std::string findRefusal(qv3::cVcuMainData& devices, const cVcuAction& action, reach kind,
                        bool everyDevice);

}  // namespace vcuWriteRange
