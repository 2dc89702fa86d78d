// qv3::cRuvexModule: the record of a serial power-supply module's own values (status,
// control and event words, temperature and supplies) and the rows pages ask for; device
// layer.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "control/records/ruvex_common.h"

namespace qv3
{

// Offered property types: 556 "Module Temperature", 558 "Module Supply Voltage 5V", 559
// "Module Supply Voltage 24V" (reals) and the words 359 (status, bits 307 to 320), 551
// (control, bits 552 to 555), 361 (event status, bits 464 to 470 and 472) and 473 (event
// mask, bits 474 to 481). The ramp speeds, the nominal values and the averaging value
// are kept, not offered. The owning driver guards the record with its device mutex.
//
// Status word bits: 0 fine adjustment, 1 live insertion, 2 high voltage on, 3 service
// required, 4 hardware voltage limit good, 5 input error, 7 no sum error, 8 no ramp, 9
// safety loop closed, 10 event active, 11 module good, 12 supplies good, 13 temperature
// good, 14 kill enabled.
class cRuvexModule : public cRuvexCommon
{
public:
    // Stores a value of type 556, 558, 559 or of the four words and their bits; sets
    // `changed` when the stored value differs. False, nothing stored, for another type.
    bool writeDataImpl(const cDeviceProperty& property, bool& changed);
    // Fills a property of an offered type; false, untouched, for another type. The
    // logged-on flag does not change module values.
    bool updateDataImpl(cDeviceProperty& property, bool loggedOn) const;
    // The summary status from the status word, first match wins: word 0 (nothing
    // reported) 0 "Undefined"; bit 12 clear 16 "Power Supply Error"; bit 13 clear 15
    // "Max Temperature Exceeded"; bit 9 clear 17 "Safety Loop Open"; bit 11 clear 6
    // "Error"; bit 5 18 "Input Error"; bit 4 clear 25 "Voltage Limit Exceeded"; bit 7
    // clear 19 "Sum Error"; bit 10 14 "Event Occurred"; bit 3 20 "Maintenance Required";
    // otherwise 8 "Ok".
    int computeModuleStatus() const;

    // Makes the module setting columns of a channel-spreadsheet row editable: the ramp
    // speeds 224 and 243, which the module keeps for all its channels. True.
    bool defineSpreadsheetRow(const cDeviceProperty& item, std::vector<cDeviceProperty>& row) const;

    // One flag row per bit of the status word and the event status word (read-only), of
    // the control word (553 "Endianness" read-only, the others writable) and of the event
    // mask (writable); module rows carry the item's device id and module index and channel
    // index -1. True when rows were made.
    bool generateModuleStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                              const cDataTreeOptions& options) const;
    bool generateModuleEventStatus(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                   const cDataTreeOptions& options) const;
    bool generateModuleControl(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                               const cDataTreeOptions& options) const;
    bool generateModuleEventMask(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options) const;
    // Header 44 "Values" with 556, 559 and 558 (read-only); header 30 "Control" with 554
    // "Fine Adjustment" and 555 "Kill Enable" (writable); with option 17 the status word
    // 359 and the event status word 361, each opening a group of its bits. True.
    bool generateModuleConfiguration(const cDeviceProperty& item,
                                     std::vector<cDeviceProperty>& rows,
                                     const cDataTreeOptions& options) const;

    double voltageRampSpeed = std::numeric_limits<double>::quiet_NaN();  // % of Vnom per s
    double currentRampSpeed = std::numeric_limits<double>::quiet_NaN();  // % of Inom per s
    double temperature = std::numeric_limits<double>::quiet_NaN();       // deg C, 556
    double supply24V = std::numeric_limits<double>::quiet_NaN();         // V, 559
    double supply5V = std::numeric_limits<double>::quiet_NaN();          // V, 558
    std::uint32_t averaging = 0;
};

}  // namespace qv3
