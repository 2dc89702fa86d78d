// qv3::device::cDeviceFlags: the actions and views the GUI may offer for one device item
// (device, module or channel), with a channel's output polarity and modes; device layer.
#pragma once

#include <string>
#include <vector>

namespace qv3
{
namespace device
{

// A plain value filled by a driver (under its device mutex) and read by one thread.
// The 21 flags are known to the GUI by position, in this order.
class cDeviceFlags
{
public:
    // The cleared record (see clear).
    cDeviceFlags();

    // Every flag false, outputPolarity and outputModeIndex -1, no mode names.
    void clear();
    // Sets the crate-level offers that `other` has (switch on and off, clear events,
    // emergency off and its clearing, status flags, confirm voltage settings); never
    // clears a flag and leaves the other members alone.
    void mergeOtherCrate(const cDeviceFlags& other);

    bool flagWantOutputDetails;          // 0: set by the asker: fill polarity and output modes
    bool flagIsConnection;               // 1: a bare connection ("Connection")
    bool flagIsCrate;                    // 2: a crate ("Crate" instead of "Device")
    bool flagSwitchOn;                   // 3
    bool flagSwitchOff;                  // 4
    bool flagClearEvents;                // 5
    bool flagEmergencyOff;               // 6
    bool flagClearEmergency;             // 7
    bool flagShowStatusFlags;            // 8
    bool flagShowSettings;               // 9
    bool flagConfirmVoltageSettings;     // 10: "Confirm Voltage Settings (Start Ramping)"
    bool flagSwitchAllChannelsOn;        // 11
    bool flagSwitchAllChannelsOff;       // 12
    bool flagClearAllChannelsEvents;     // 13
    bool flagEmergencyOffAllChannels;    // 14
    bool flagClearEmergencyAllChannels;  // 15
    bool flagReset;                      // 16
    bool flagStartLogging;               // 17
    bool flagStopLogging;                // 18
    bool flagShowNextChannel;            // 19
    bool flagShowPreviousChannel;        // 20
    int outputPolarity;                  // -1 none; 0 to 9 offers the "Polarity" sub-menu
    int outputModeIndex;  // -1 none; else the current mode (index into outputModeNames)
    std::vector<std::string> outputModeNames;
};

}  // namespace device
}  // namespace qv3
