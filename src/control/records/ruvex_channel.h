// qv3::cRuvexChannel: the record of one channel of a serial power-supply module: its
// values, words, live-data curves and the rows pages ask for; device layer.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "control/records/curve_definition.h"
#include "control/records/ruvex_common.h"

namespace qv3
{

class cVcuCurveData;

// Values are kept in base units (volts, amperes, volts and amperes per second,
// milliseconds). Offered property types: 224, 243, 230, 231, 221, 215 (measured
// voltage), 216, 223, 628 and 629 (reals), 246, 620 and 261 (integers), the words 212
// (status), 220 (control), 504 (event status) and 520 (event mask) with their bits, and
// 491 (the status as text). The owning driver guards the record with its device mutex.
class cRuvexChannel : public cRuvexCommon
{
public:
    // Stores a value of type 215, 216, 221, 223, 230, 231 (reals), 246, 261, 620
    // (integers) or of the four words and their bits; sets `changed` when the stored value
    // differs. False, nothing stored, for another type or a property without a value.
    bool writeDataImpl(const cDeviceProperty& property, bool& changed);
    // Fills a property of an offered type (value, data type, unit; 491 also its status);
    // false, the property untouched, for another type.
    bool updateDataImpl(cDeviceProperty& property, bool loggedOn) const;
    // The channel status, first match wins: not logged on 1; status word bit 12 12; bit 2
    // 18; bit 5 6; bit 13 11; bit 10, 11, 14 or 15 14; bit 4 5 when the measured voltage
    // is above the set voltage, else 4; bit 7 22; bit 6 21; bit 3 3; otherwise 2.
    int getChannelStatus(bool loggedOn) const;

    // Pushes (x, y) into every curve of that property type that has a section; nothing
    // without an owner. Takes the plug-in mutex per point.
    void appendCurveValue(cVcuCurveData* owner, deviceProperty::property_type type, double x,
                          double y) const;
    // Appends the channel's curve definitions, in their order.
    void addChannelCurves(std::vector<vcu::cCurveDefinition>& curves) const;

    // Rows for the item (a channel): one read-only flag row per bit of the status word,
    // the event status word; writable ones of the control word (483 "On", 485
    // "Emergency Off") and the event mask. The rows carry the item's device id, module
    // and channel index. True when rows were made.
    bool generateChannelStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                               const cDataTreeOptions& options) const;
    bool generateChannelEventStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                    const cDataTreeOptions& options) const;
    bool generateChannelControl(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                const cDataTreeOptions& options) const;
    bool generateChannelEventMask(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                  const cDataTreeOptions& options) const;
    // Configuration rows: header 44 "Values", Vset 221, Iset 223, Vnom 628, Inom 629;
    // header "Output Supervision", 246, 620, 261 (writable); header 49 "Event Mask" and the
    // event mask bits (writable). True.
    bool generateChannelConfiguration(const cDeviceProperty& item,
                                      std::vector<cDeviceProperty>& rows,
                                      const cDataTreeOptions& options, bool loggedOn) const;

    double voltageRampSpeed = std::numeric_limits<double>::quiet_NaN();    // V/s, 224
    double currentRampSpeed = std::numeric_limits<double>::quiet_NaN();    // A/s, 243
    double voltageBound = std::numeric_limits<double>::quiet_NaN();        // V, 230
    double currentBound = std::numeric_limits<double>::quiet_NaN();        // A, 231
    double setVoltage = std::numeric_limits<double>::quiet_NaN();          // V, 221
    double measuredVoltage = std::numeric_limits<double>::quiet_NaN();     // V, 215
    double measuredCurrent = std::numeric_limits<double>::quiet_NaN();     // A, 216
    double setCurrent = std::numeric_limits<double>::quiet_NaN();          // A, 223
    double vctCoefficient = std::numeric_limits<double>::quiet_NaN();      // not offered
    double channelTemperature = std::numeric_limits<double>::quiet_NaN();  // deg C, not offered
    std::int32_t tripTime = 0;                                             // ms, 246
    std::int32_t tripAction = 0;                                           // 620
    std::int32_t externalInhibitAction = 0;                                // 261
    std::vector<vcu::cCurveDefinition> curves;
};

}  // namespace qv3
