// qv3::cDataTreeOptions: the twenty switches with which a page asks a device for rows,
// trees, tool tips and status badges; device layer.
#pragma once

namespace qv3
{

// Switches by position 0 to 19 (the number in front of each member); filled by the asking
// page and passed on unchanged. Positions without a known role keep a neutral name.
struct cDataTreeOptions
{
    bool flagGroupChannels = false;         // 0: channels folded below one "Channels" node
    bool flagOption1 = false;               // 1
    bool flagGroupModules = false;          // 2: modules below one "Modules" node
    bool flagShowChannels = false;          // 3: channel rows wanted
    bool flagOption4 = false;               // 4
    bool flagShowModules = false;           // 5: module rows wanted
    bool flagOption6 = false;               // 6
    bool flagExpandChannels = false;        // 7: channel rows open a group
    bool flagOption8 = false;               // 8
    bool flagExpandModules = false;         // 9: module rows open a group
    bool flagShowCrateInformation = false;  // 10: crate information rows (minimum tree)
    bool flagShowChannelValues = false;     // 11: a channel's "Values" rows
    bool flagShowChannelFlags = false;      // 12: a channel's flag group rows
    bool flagShowModuleChannels = false;    // 13: an opened module lists its channels
    bool flagShowReservedBits = false;      // 14: reserved bits get rows of their own
    bool flagShowNames = false;             // 15: tool tips carry a name line
    bool flagShowStatus = false;            // 16: tool tips carry a status line
    bool flagShowStatusWords = false;       // 17: configuration lists carry status words
    bool flagOption18 = false;              // 18
    bool flagShowMonitoring = false;        // 19: live-curve rows
};

}  // namespace qv3
