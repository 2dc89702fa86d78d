// The crate's row decorations: status badges, tool tips and context menus of the crate,
// its modules and channels, the hardware type, the channel spreadsheet rows and the
// enumeration texts.
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

#include <cstddef>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/ruvex_common.h"

namespace qv3
{

namespace
{

using snmpCrateParts::T;
using snmpCrateParts::checkModuleIndex;

using property_type = deviceProperty::property_type;

constexpr int fault = deviceProperty::status_flag_error;
constexpr int warning = deviceProperty::status_flag_warning;
constexpr int information = deviceProperty::status_flag_information;
constexpr int on = deviceProperty::status_ok;
constexpr int off = deviceProperty::status_flag_off;

void pushBadge(std::vector<cDeviceProperty>& badges, int type, int status)
{
    cDeviceProperty badge(T(type));
    badge.status = status;
    badges.push_back(badge);
}

// The low 32 bits of a word's integer value, as the BITS tests read them.
unsigned lowWord(const cDeviceProperty& word)
{
    return static_cast<unsigned>(static_cast<uint64_t>(word.integerValue) & 0xffffffffu);
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

void pushProfileMenu(device::cDeviceMenuEntry& menu)
{
    device::cDeviceMenuEntry& profile = menu.pushSubEntry("Save And Restore Profile", T(174));
    profile.pushEntry(T(176), "Save Profile", true, false, false);
    profile.pushEntry(T(177), "Restore Profile", true, false, false);
}

}  // namespace

// ---- badges ----------------------------------------------------------------------------------

void cSnmpTesmarCrate::deviceVirtualGenerateStatusFlags(const cDeviceProperty& asked,
                                                        std::vector<cDeviceProperty>& badges,
                                                        const cDataTreeOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    switch (static_cast<int>(asked.type)) {
    case 29:
        generateCrateBadges(badges);
        break;
    case 38:
        if (checkModuleIndex(asked.moduleIndex, modules.size()))
            generateModuleBadges(static_cast<unsigned>(asked.moduleIndex), badges);
        break;
    case 41:
        generateChannelBadges(asked, badges);
        break;
    default:
        break;
    }
}

void cSnmpTesmarCrate::generateCrateBadges(std::vector<cDeviceProperty>& badges) const
{
    if (!flagConnected || deviceStatus == deviceProperty::status_connecting) {
        cDeviceProperty badge;
        badge.type = deviceProperty::type_none;
        badge.status = fault;
        badge.valueText = "Connecting";
        badges.push_back(badge);
        return;
    }
    const cSnmpTree* status = findNode(T(383));
    if (status == nullptr)
        return;
    const unsigned v = lowWord(status->property);
    static constexpr struct
    {
        unsigned bit;
        int type;
    } faults[] = {{1, 391}, {2, 392},  {3, 393},  {4, 394},  {5, 395},
                  {8, 398}, {10, 400}, {11, 401}, {12, 402}, {13, 403}};
    for (const auto& entry : faults) {
        if (checkBitIsSet(v, entry.bit))
            pushBadge(badges, entry.type, fault);
    }
    if (checkBitIsSet(v, 0))
        pushBadge(badges, 390, on);
    else
        pushBadge(badges, 482, off);
    if (checkBitIsSet(v, 9))
        pushBadge(badges, 399, warning);
}

void cSnmpTesmarCrate::generateModuleBadges(unsigned position,
                                            std::vector<cDeviceProperty>& badges) const
{
    if (position >= modules.size())
        return;
    const cModule& module = modules[position];
    if (module.flagHighVoltage)
        generateModuleBadgesHv(module, badges);
    else
        generateModuleBadgesLv(module, badges);
}

void cSnmpTesmarCrate::generateModuleBadgesHv(const cModule& module,
                                              std::vector<cDeviceProperty>& badges) const
{
    const cSnmpTree* statusNode = findRow(T(359), module.slotNumber);
    const cSnmpTree* eventNode = findRow(T(361), module.slotNumber);
    if (statusNode == nullptr || eventNode == nullptr)
        return;
    const unsigned c = lowWord(statusNode->property);
    const unsigned e = lowWord(eventNode->property);
    auto set = [c](unsigned bit) { return checkBitIsSet(c, bit); };
    auto event = [e](unsigned bit) { return checkBitIsSet(e, bit); };
    // Several status bits are set while all is well: their badge shows when they are clear.
    // An event bit counts only when the status bit gives no badge.
    auto statusOrEvent = [&](bool statusShows, int statusType, unsigned eventBit, int eventType) {
        if (statusShows)
            pushBadge(badges, statusType, fault);
        else if (event(eventBit))
            pushBadge(badges, eventType, fault);
    };
    if (event(0))
        pushBadge(badges, 464, fault);
    statusOrEvent(set(4), 310, 4, 466);
    statusOrEvent(!set(14), 319, 14, 472);
    statusOrEvent(!set(13), 318, 13, 470);
    if (!set(12))
        pushBadge(badges, 317, fault);
    if (event(5))
        pushBadge(badges, 467, fault);
    statusOrEvent(!set(10), 315, 10, 469);
    if (set(11))
        pushBadge(badges, 316, fault);
    if (!set(8))
        pushBadge(badges, 313, fault);
    if (set(3))
        pushBadge(badges, 309, on);
    if (set(15))
        pushBadge(badges, 320, information);
    if (set(0))
        pushBadge(badges, 307, information);
    if (set(2))
        pushBadge(badges, 308, warning);
    if (set(6))
        pushBadge(badges, 312, warning);
    // Shown when clear, as the property rows' 314 "Ramping" is shown when set: see the
    // open question in the header.
    if (!set(9))
        pushBadge(badges, 314, warning);
}

void cSnmpTesmarCrate::generateModuleBadgesLv(const cModule& module,
                                              std::vector<cDeviceProperty>& badges) const
{
    const unsigned w = module.statusBits;
    for (unsigned bit = 1; bit <= 7; ++bit) {
        if (checkBitIsSet(w, bit))
            pushBadge(badges, 334 + static_cast<int>(bit), fault);
    }
    if (module.flagEmergencyOff)
        pushBadge(badges, 346, fault);
    if (checkBitIsSet(w, 0))
        pushBadge(badges, 334, on);
    else
        pushBadge(badges, 482, off);
    if (checkBitIsSet(w, 9))
        pushBadge(badges, 342, warning);
    if (checkBitIsSet(w, 11))
        pushBadge(badges, 344, warning);
    if (checkBitIsSet(w, 12))
        pushBadge(badges, 345, warning);
    if (checkBitIsSet(w, 10))
        pushBadge(badges, 343, information);
}

void cSnmpTesmarCrate::generateChannelBadges(const cDeviceProperty& asked,
                                             std::vector<cDeviceProperty>& badges) const
{
    const cOutput* output =
        asked.channelIndex < 0
            ? nullptr
            : findChannelFromChannelIndex(static_cast<unsigned>(asked.channelIndex));
    const bool highVoltage = output != nullptr && output->flagHighVoltage;
    unsigned s = 0;
    if (asked.channelIndex >= 0) {
        if (const cSnmpTree* node = findRow(T(212), static_cast<unsigned>(asked.channelIndex)))
            s = lowWord(node->property);
    }
    auto bit = [s](unsigned n) { return checkBitIsSet(s, n); };
    if (bit(1))
        pushBadge(badges, 277, fault);
    if (bit(2))
        pushBadge(badges, 279, fault);
    if (bit(3))
        pushBadge(badges, 280, fault);
    if (bit(4))
        pushBadge(badges, highVoltage ? 306 : 281, fault);
    if (bit(5))
        pushBadge(badges, highVoltage ? 282 : 283, fault);
    if (bit(6))
        pushBadge(badges, 284, fault);
    if (bit(7))
        pushBadge(badges, 285, fault);
    if (highVoltage ? bit(14) : (output != nullptr && output->flagEmergencyOff))
        pushBadge(badges, highVoltage ? 294 : 293, fault);
    if (bit(18))
        pushBadge(badges, 303, fault);
    if (bit(19))
        pushBadge(badges, 305, fault);
    if (bit(0))
        pushBadge(badges, 269, on);
    else
        pushBadge(badges, 482, off);
    if (bit(9))
        pushBadge(badges, 286, warning);
    if (bit(11))
        pushBadge(badges, 290, warning);
    if (bit(12))
        pushBadge(badges, 291, warning);
    if (bit(10))
        pushBadge(badges, highVoltage ? 288 : 287, information);
    if (bit(13))
        pushBadge(badges, 292, information);
    if (bit(15))
        pushBadge(badges, 295, information);
    if (bit(16))
        pushBadge(badges, 296, information);
    if (bit(17))
        pushBadge(badges, 297, information);
}

// ---- tool tips -------------------------------------------------------------------------------

std::string cSnmpTesmarCrate::deviceVirtualGenerateToolTip(const cDeviceProperty& asked,
                                                           const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    switch (static_cast<int>(asked.type)) {
    case 29:
        return generateCrateToolTip(asked, options);
    case 38:
        return generateSlotToolTip(asked, options);
    case 41:
        return generateChannelToolTip(asked, options);
    default:
        return std::string();
    }
}

std::string cSnmpTesmarCrate::generateSlotToolTip(const cDeviceProperty& asked,
                                                  const cDataTreeOptions& options) const
{
    if (!checkModuleIndex(asked.moduleIndex, modules.size()))
        return std::string();
    const unsigned position = static_cast<unsigned>(asked.moduleIndex);
    const cModule& module = modules[position];
    std::vector<std::string> lines;
    if (options.flagShowNames)
        lines.push_back("Name: " + module.model);
    if (module.slotNumber >= 1 && module.slotNumber <= 999999)
        lines.push_back("Slot: " + std::to_string(module.slotNumber - 1));
    if (!module.serialNumber.empty())
        lines.push_back("Serial Number: " + module.serialNumber);
    if (!module.firmware.empty())
        lines.push_back("Firmware: " + module.firmware);
    lines.push_back("Status: " + computeModuleStatusAsString(position));
    return joinLines(lines);
}

std::string cSnmpTesmarCrate::generateChannelToolTip(const cDeviceProperty& asked,
                                                     const cDataTreeOptions& options) const
{
    std::vector<std::string> lines;
    if (asked.channelIndex < 0)
        return std::string();
    const unsigned outputIndex = static_cast<unsigned>(asked.channelIndex);
    const int position = findModuleIndexForOutput(outputIndex);
    if (position >= 0) {
        if (options.flagShowNames)
            lines.push_back("Name: Channel " +
                            std::to_string(findOutputIndexInModule(outputIndex)));
        lines.push_back("Module: " + modules[static_cast<size_t>(position)].getModuleName());
    }
    if (const cSnmpTree* node = findRow(T(212), outputIndex)) {
        cDeviceProperty status = node->property;
        status.channelIndex = asked.channelIndex;
        lines.push_back("Status: " + convertToChannelStatusString(status));
    }
    return joinLines(lines);
}

// ---- menus -----------------------------------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualGetDeviceMenu(const cDeviceProperty& asked,
                                                  device::cDeviceMenuEntry& menu,
                                                  const device::cDeviceMenuOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    menu.subEntries.clear();
    switch (static_cast<int>(asked.type)) {
    case 29:
        getCrateDeviceMenu(menu, options);
        return true;
    case 38:
        getModuleDeviceMenu(menu, options);
        return true;
    case 41:
        getChannelDeviceMenu(asked, menu);
        return true;
    default:
        return false;
    }
}

void cSnmpTesmarCrate::getCrateDeviceMenu(device::cDeviceMenuEntry& menu,
                                          const device::cDeviceMenuOptions& options) const
{
    int64_t m = 0;
    if (const cSnmpTree* mainSwitch = findNode(T(382)))
        m = mainSwitch->property.integerValue;
    const bool crateOn = m > 0;
    if (!options.flagCompactMenu) {
        menu.pushEntry(T(141), "Switch Crate On", !crateOn, crateOn, true);
        menu.pushEntry(T(142), "Switch Crate Off", m != 0, m == 0, true);
    } else if (crateOn) {
        menu.pushEntry(T(142), "Switch Crate Off", true, false, true);
    } else {
        menu.pushEntry(T(141), "Switch Crate On", true, false, true);
        if (m < 0)
            menu.pushEntry(T(142), "Switch Crate Off", true, false, true);
    }
    menu.pushEntry(T(143), "Clear Events", true, false, false);
    if (!options.flagCompactMenu) {
        menu.pushEntry(T(158), "Switch All Channels On", true, false, false);
        menu.pushEntry(T(159), "Switch All Channels Off", true, false, false);
    }
    menu.pushEntry(T(160), "Emergency Off", true, false, false);
    menu.pushEntry(T(161), "Clear Emergency", true, false, false);
    bool anyHighVoltage = false;
    for (const cModule& module : modules)
        anyHighVoltage = anyHighVoltage || module.flagHighVoltage;
    device::cDeviceMenuEntry& highVoltage = menu.pushSubEntry("High Voltage Modules", T(175));
    highVoltage.pushEntry(T(150), "Enable Fine Adjust", anyHighVoltage, false, false);
    highVoltage.pushEntry(T(151), "Disable Fine Adjust", anyHighVoltage, false, false);
    highVoltage.pushEntry(T(152), "Enable Kill", anyHighVoltage, false, false);
    highVoltage.pushEntry(T(153), "Disable Kill", anyHighVoltage, false, false);
    if (options.flagCompactMenu) {
        pushProfileMenu(menu);
    } else {
        menu.pushEntry(T(147), "SNMP Walk (Debug)", true, false, false);
        menu.pushEntry(T(149), "Generate .db files for EPICS snmp device driver", true, false,
                       false);
    }
}

void cSnmpTesmarCrate::getModuleDeviceMenu(device::cDeviceMenuEntry& menu,
                                           const device::cDeviceMenuOptions& options) const
{
    menu.pushEntry(T(132), "Clear Events", true, false, false);
    if (!options.flagCompactMenu) {
        menu.pushEntry(T(158), "Switch All Channels On", true, false, false);
        menu.pushEntry(T(159), "Switch All Channels Off", true, false, false);
    }
    menu.pushEntry(T(160), "Emergency Off", true, false, false);
    menu.pushEntry(T(161), "Clear Emergency", true, false, false);
    if (options.flagCompactMenu)
        pushProfileMenu(menu);
}

void cSnmpTesmarCrate::getChannelDeviceMenu(const cDeviceProperty& asked,
                                            device::cDeviceMenuEntry& menu) const
{
    const cSnmpTree* status = asked.channelIndex < 0
                                  ? nullptr
                                  : findRow(T(212), static_cast<unsigned>(asked.channelIndex));
    if (status != nullptr) {
        const bool channelOn = checkBitIsSet(lowWord(status->property), 0);
        menu.pushEntry(T(107), "Switch Channel On", true, channelOn, true);
        menu.pushEntry(T(108), "Switch Channel Off", true, !channelOn, true);
    }
    menu.pushEntry(T(111), "Clear Events", true, false, false);
    menu.pushEntry(T(109), "Emergency Off", true, false, false);
    menu.pushEntry(T(110), "Clear Emergency", true, false, false);
}

// ---- hardware type, spreadsheet rows, enumeration texts --------------------------------------

unsigned cSnmpTesmarCrate::deviceVirtualGetHardwareType(const cDeviceProperty& asked) const
{
    // The worker rebuilds the module list under the device mutex: read it under it too.
    cQvScopedLock lock(const_cast<cQvMutex&>(deviceMutex));
    switch (static_cast<int>(asked.type)) {
    case 23:
    case 29:
        for (const cModule& module : modules) {
            if (module.flagHighVoltage)
                return 2;
        }
        return 1;
    case 38:
    case 41:
        if (!checkModuleIndex(asked.moduleIndex, modules.size()))
            return 0;
        return modules[static_cast<size_t>(asked.moduleIndex)].flagHighVoltage ? 2 : 1;
    default:
        return 0;
    }
}

bool cSnmpTesmarCrate::deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& asked,
                                                         std::vector<cDeviceProperty>& rows)
{
    cQvScopedLock lock(deviceMutex);
    switch (static_cast<int>(asked.type)) {
    case 23:
    case 29:
        for (const cModule& module : modules)
            static_cast<void>(module.defineSpreadsheetRow(asked, rows));  // always true
        return true;
    case 38:
        if (!checkModuleIndex(asked.moduleIndex, modules.size()))
            return false;
        return modules[static_cast<size_t>(asked.moduleIndex)].defineSpreadsheetRow(asked, rows);
    default:
        return false;
    }
}

void cSnmpTesmarCrate::deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                                  std::vector<std::string>& texts,
                                                  std::vector<bool>& flags)
{
    cRuvexCommon::getEnumValues(cDeviceProperty(type), texts, flags);
}

void cSnmpTesmarCrate::deviceVirtualGetEnumValues(const cDeviceProperty& property,
                                                  std::vector<std::string>& texts,
                                                  std::vector<bool>& flags)
{
    cRuvexCommon::getEnumValues(property, texts, flags);
}

}  // namespace qv3
