// The emulated crate: its object tree, its build and rebuild, the community levels and the
// request handler an SNMP agent server calls once per variable binding.
#include "control/drivers/snmp/snmp_tesmar_crate.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <cstdio>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_group.h"

namespace qv3
{

namespace
{

using property_type = deviceProperty::property_type;

// Agent handler modes (the Net-SNMP agent's numbers).
constexpr int modeSetReserve1 = 0;
constexpr int modeSetReserve2 = 1;
constexpr int modeSetAction = 2;
constexpr int modeSetCommit = 3;
constexpr int modeSetFree = 4;
constexpr int modeSetUndo = 5;
constexpr int modeGet = 160;
constexpr int modeGetNext = 161;

const std::string zeroBytesText = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
const std::string transmitOnText = "E8 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// Fixed identity of the older TMC controller. Its MAC text uses ":" like every MAC text
// of the program, so that the binding conversion can send it.
const std::string oldControllerAddress = "192.168.20.41";
const std::string oldControllerMac = "02:54:4d:52:0e:2f";

// Channels of a slot kind (0 for an empty slot).
unsigned channelsOfSlot(vcu::vcu_agent_slot_type slot)
{
    switch (slot) {
    case vcu::agent_slot_q17v4:
    case vcu::agent_slot_tmv8008:
        return 8;
    case vcu::agent_slot_q17v4_32:
        return 32;
    default:
        return 0;
    }
}

// The first typed leaf after `oid` in walk order (`oid` itself need not exist). `path`
// holds the keys down to `node` and receives the leaf's identifier.
bool findLeafAfter(const cSnmpTree& node, const std::vector<unsigned>& oid, size_t depth,
                   std::vector<unsigned>& path, cDeviceProperty& next)
{
    auto first = node.children.begin();
    if (depth < oid.size()) {
        const auto exact = node.children.find(oid[depth]);
        if (exact != node.children.end()) {
            path.push_back(exact->first);
            if (findLeafAfter(exact->second, oid, depth + 1, path, next))
                return true;
            path.pop_back();
        }
        first = node.children.upper_bound(oid[depth]);
    } else if (node.children.empty()) {
        return false;  // the object at oid itself: not after it
    }
    for (auto child = first; child != node.children.end(); ++child) {
        cDeviceProperty found;
        found.oidSuffix = path;
        found.oidSuffix.push_back(child->first);
        // The tree's own walk finds the first typed leaf below the child.
        bool seekNext = true;
        cDeviceProperty unused;
        if (child->second.handleGetCurrentAndNextImpl(0, seekNext, {}, unused, found)) {
            next = found;
            return true;
        }
    }
    return false;
}

// "aa:bb:..." or "AA BB ..." from raw bytes, for the objects kept as byte-list texts.
std::string formatBytes(const cQvString& bytes, char separator, bool upper)
{
    std::string text;
    char hex[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0)
            text += separator;
        std::snprintf(hex, sizeof(hex), upper ? "%02X" : "%02x",
                      static_cast<unsigned char>(bytes[i]));
        text += hex;
    }
    return text;
}

}  // namespace

// ---- object tree -----------------------------------------------------------------------------

void cSnmpTesmarCrate::createSnmpTree(vcu::vcu_agent_crate_type kind)
{
    snmpTree.children.clear();
    columnIndex.invalidate();
    const bool on = flagMainSwitch;
    const bool linuxKind = kind == vcu::agent_crate_linux;
    const bool tmh = kind == vcu::agent_crate_tmh;
    const bool old = kind == vcu::agent_crate_tmc_old;

    std::vector<unsigned> last;
    auto put = [&](const std::vector<unsigned>& oid, cDeviceProperty property) {
        bool created = false;
        bool changed = false;
        snmpTree.insert(0, oid, property, created, changed);
        last = oid;
    };
    auto putInteger = [&](const std::vector<unsigned>& oid, int type, int64_t value) {
        cDeviceProperty property{property_type(type)};
        property.dataType = deviceProperty::data_int;
        property.integerValue = value;
        put(oid, property);
    };
    auto putText = [&](const std::vector<unsigned>& oid, int type, const std::string& value) {
        put(oid, cDeviceProperty(property_type(type), value));
    };

    // 2. Main group.
    putInteger({1, 1, 1, 0}, 382, on ? 1 : 0);
    cDeviceProperty status{property_type(383)};
    status.dataType = deviceProperty::data_bit_string;
    status.integerValue = on ? 128 : 0;
    put({1, 1, 2, 0}, status);
    putInteger({1, 1, 4, 0}, 385, 0);

    // 3. Channels.
    unsigned channels = 0;
    unsigned occupied = 0;
    if (tmh) {
        for (unsigned c = 1; c <= 12; ++c)
            cSnmpModule::createSnmpTreeTesmarTQ512Channel(c, snmpTree);
        channels = 12;
    } else if (on) {
        for (size_t k = 0; k < agentSlotTypes.size(); ++k) {
            const vcu::vcu_agent_slot_type slot = agentSlotTypes[k];
            const unsigned count = channelsOfSlot(slot);
            if (count == 0)
                continue;
            const bool high = slot != vcu::agent_slot_tmv8008;
            for (unsigned c = 1; c <= count; ++c) {
                const unsigned n = static_cast<unsigned>(k) * 100 + c;
                if (high)
                    cSnmpModule::createSnmpTreeRuvexQ17V4Channel(n, snmpTree);
                else
                    cSnmpModule::createSnmpTreeTesmarTMV8008Channel(n, snmpTree);
                if (!old) {
                    if (high)
                        cSnmpModule::createSnmpTreeRuvexQ17V4Auxiliary(c, snmpTree);
                    else
                        cSnmpModule::createSnmpTreeTesmarTMV8008Auxiliary(c, snmpTree);
                }
            }
            channels += count;
            ++occupied;
        }
    }

    // 4. Counts.
    if (!linuxKind)
        putInteger({1, 3, 1, 0}, 202, on ? channels : 0);
    putInteger({1, 3, 3, 0}, 204, tmh ? 3 : 6);

    // 5. Groups.
    if (tmh) {
        for (unsigned n : {0u, 1u, 2u})
            cSnmpGroup::createSnmpTree(n, snmpTree);
    } else {
        for (unsigned n : {0u, 1u, 64u, 65u, 128u, 129u})
            cSnmpGroup::createSnmpTree(n, snmpTree);
    }

    // 6. Module table. The slot list is kept as given (not reversed), so every rebuild
    // lays the modules out in the same slots.
    if (!tmh && !old) {
        if (!linuxKind)
            putInteger({1, 3, 5, 0}, 206, on ? occupied : 0);
        if (on) {
            for (size_t k = 0; k < agentSlotTypes.size(); ++k) {
                const unsigned n = static_cast<unsigned>(k) + 1;
                switch (agentSlotTypes[k]) {
                case vcu::agent_slot_q17v4:
                case vcu::agent_slot_q17v4_32:
                    cSnmpModule::createSnmpTreeRuvexQ17V4(n, snmpTree, linuxKind);
                    break;
                case vcu::agent_slot_tmv8008:
                    cSnmpModule::createSnmpTreeTesmarTMV8008(n, snmpTree, linuxKind);
                    break;
                default:
                    break;
                }
            }
        }
    }

    // 7. Communication.
    putText({1, 5, 1, 1, 1, 2, 1}, 427, communityRead);
    putText({1, 5, 1, 1, 1, 2, 2}, 427, communityWrite);
    putText({1, 5, 1, 1, 1, 2, 3}, 427, communityAdministrator);
    putText({1, 5, 1, 1, 1, 2, 4}, 427, communityHighest);
    putInteger({1, 5, 1, 2, 0}, 419, 161);
    if (!tmh && !old)
        putInteger({1, 5, 1, 3, 0}, 420, 80);
    putText({1, 5, 1, 10, 0}, 421, std::string());
    std::string address = ipAddress.ipName;
    if (address.empty())
        address = "0.0.0.0";
    if (old)
        address = oldControllerAddress;
    putText({1, 5, 1, 11, 0}, 422, address);
    putText({1, 5, 1, 12, 0}, 423, address);
    putText({1, 5, 1, 13, 0}, 424, old ? oldControllerMac : agentMacAddress);
    if (!tmh) {
        putInteger({1, 5, 2, 1, 0}, 428, 0);
        putText({1, 5, 2, 2, 0}, 429, zeroBytesText);
        putText({1, 5, 2, 3, 0}, 430, on ? transmitOnText : zeroBytesText);
    }

    // 8. Power supply and fans.
    putText({1, 6, 2, 0}, 435, old ? "4492029" : "4688040");
    putInteger({1, 6, 3, 0}, 437, old ? 288202013 : 14346042);
    if (!tmh) {
        const unsigned auxiliaries = old ? 0 : 8;
        putInteger({1, 6, 4, 0}, 438, auxiliaries);
        if (auxiliaries == 8) {
            for (unsigned i = 1; i <= 8; ++i)
                putInteger({1, 6, 5, 1, 1, i}, 441, i);
            for (unsigned i = 1; i <= 8; ++i)
                put({1, 6, 5, 1, 3, i}, cDeviceProperty(property_type(442), double(i - 1)));
            for (unsigned i = 1; i <= 8; ++i)
                put({1, 6, 5, 1, 4, i}, cDeviceProperty(property_type(443), double(i - 1) * 0.01));
        }
        putInteger({1, 7, 6, 0}, 449, old ? 1600 : 1344);
    }

    // 9.
    agentLastOid = last;
}

// ---- build -----------------------------------------------------------------------------------

void cSnmpTesmarCrate::createAgent(vcu::vcu_agent_crate_type kind)
{
    agentCrateType = kind;
    deviceStatus = deviceProperty::status_ok;
    createTesmarTmcAgent(kind);
    createSnmpTree(agentCrateType);
    completeSnmpTree();
    computeStructureFromTree();  // keeps the software emergency-off flags
    computeCrateStatus();
    ++structureUpdateIndex;
}

void cSnmpTesmarCrate::createAgent(vcu::vcu_agent_crate_type kind,
                                   const std::vector<vcu::vcu_agent_slot_type>& slots)
{
    agentSlotTypes = slots;
    createAgent(kind);
}

snmpTesmarCrate::access_right_type
cSnmpTesmarCrate::getAccessRight(const std::string& community) const
{
    if (community == communityRead)
        return snmpTesmarCrate::access_read;
    if (community == communityWrite)
        return snmpTesmarCrate::access_write;
    if (community == communityAdministrator)
        return snmpTesmarCrate::access_administrator;
    if (community == communityHighest)
        return snmpTesmarCrate::access_highest;
    return snmpTesmarCrate::access_none;
}

// ---- request handler -------------------------------------------------------------------------

bool cSnmpTesmarCrate::convertSetValueLocked(const cDeviceProperty& object,
                                             const variable_list* binding,
                                             cDeviceProperty& value) const
{
    cDeviceProperty converted;
    if (!convertToProperty(converted, binding))
        return false;
    bool integral = false;
    bool real = false;
    bool bytes = false;
    switch (binding->type) {
    case ASN_INTEGER:
    case ASN_GAUGE:
    case ASN_COUNTER:
    case ASN_COUNTER64:
    case ASN_TIMETICKS:
    case ASN_OPAQUE_I64:
        integral = true;
        break;
    case ASN_OPAQUE_FLOAT:
        real = true;
        break;
    case ASN_OCTET_STR:
    case ASN_BIT_STR:
        bytes = true;
        break;
    default:
        break;
    }
    value = object;
    const int dataType = object.dataType;
    if (object.checkIsReal()) {
        if (real)
            value.doubleValue = converted.doubleValue;
        else if (integral)
            value.doubleValue = static_cast<double>(converted.integerValue);
        else
            return false;
        if (dataType == deviceProperty::data_real_text)
            value.valueText = std::to_string(value.doubleValue);
        return true;
    }
    if (dataType == deviceProperty::data_bit_string ||
        dataType == deviceProperty::data_flag_bit_string) {
        // The crate keeps the first octets of a BITS value as a word.
        if (!bytes || binding->val_len == 0 || binding->val_len >= 8)
            return false;
        value.integerValue = converted.integerValue;
        return true;
    }
    if (dataType == deviceProperty::data_text || dataType == deviceProperty::data_flag_text) {
        if (converted.dataType != deviceProperty::data_text)
            return false;
        switch (static_cast<int>(object.type)) {
        case deviceProperty::type_mac_address:
            value.valueText = bytes ? formatBytes(converted.valueText, ':', false)
                                    : std::string(converted.valueText);
            break;
        case deviceProperty::type_receive:
        case deviceProperty::type_transmit:
        case deviceProperty::type_receive_hv:
        case deviceProperty::type_transmit_hv:
            value.valueText = bytes ? formatBytes(converted.valueText, ' ', true)
                                    : std::string(converted.valueText);
            break;
        default:
            value.valueText = converted.valueText;
            break;
        }
        return true;
    }
    if (dataType >= deviceProperty::data_uint && dataType <= deviceProperty::data_integer_text) {
        if (!integral)
            return false;
        value.integerValue = converted.integerValue;
        if (dataType == deviceProperty::data_integer_text)
            value.valueText = std::to_string(converted.integerValue);
        return true;
    }
    return false;
}

bool cSnmpTesmarCrate::snmpDeviceVirtualHandleRequest(int mode, variable_list* binding,
                                                      const std::string& community,
                                                      cQvLogger& logger)
{
    // 1., 2.
    if (binding == nullptr)
        return false;
    const snmpTesmarCrate::access_right_type level = getAccessRight(community);
    if (level == snmpTesmarCrate::access_none)
        return false;
    // 3. The system table.
    if (handleRequestImpl(mode, binding, community, logger))
        return true;

    cQvScopedLock lock(deviceMutex);
    // 4. Beyond the emulated range.
    std::vector<unsigned long> last(baseOid.begin(), baseOid.end());
    last.insert(last.end(), agentLastOid.begin(), agentLastOid.end());
    if (snmp_oid_compare(binding->name, binding->name_length, last.data(), last.size()) > 0)
        return false;
    // 5. The identifier relative to the crate's base.
    std::vector<unsigned> relative;
    if (binding->name_length > baseOid.size() && !getRelativeOid(binding, baseOid, relative))
        return false;
    const std::string text = convertOidToString(relative);
    const bool writer = level >= snmpTesmarCrate::access_write;
    auto reportFailure = [&text] {
        std::printf("request FAILED : %s\n", text.c_str());
        std::fflush(stdout);
        return false;
    };

    // 6.
    switch (mode) {
    case modeSetReserve1: {
        // Everything a commit needs is checked here, so a SET refused for any binding
        // changes nothing.
        if (!writer)
            return false;
        const cSnmpTree* node = snmpTree.reach(relative);
        if (node == nullptr || !node->children.empty() ||
            node->property.type == deviceProperty::type_none || !node->property.flagWritable) {
            return false;
        }
        cDeviceProperty value;
        return convertSetValueLocked(node->property, binding, value);
    }
    case modeSetReserve2:
    case modeSetAction:
        return writer;
    case modeSetFree:
        return true;
    case modeSetUndo:
        // Nothing is applied before the commit: there is nothing to undo.
        return true;
    case modeSetCommit: {
        if (!writer)
            return false;
        logger.infoMsg("writing to " + text);
        const cSnmpTree* node = snmpTree.reach(relative);
        if (node == nullptr || !node->children.empty() ||
            node->property.type == deviceProperty::type_none || !node->property.flagWritable) {
            return false;
        }
        cDeviceProperty value;
        if (!convertSetValueLocked(node->property, binding, value) ||
            !snmpTree.handleSetCurrent(0, relative, value)) {
            return false;
        }
        ++crateValueUpdateIndex;
        cDeviceProperty current;
        cDeviceProperty next;
        bool seekNext = false;
        if (snmpTree.handleGetCurrentAndNextImpl(0, seekNext, relative, current, next) &&
            current.oidSuffix == relative &&
            current.type == deviceProperty::type_crate_main_switch) {
            int switchValue = 0;
            flagMainSwitch = current.getValueAsInteger(switchValue) && switchValue != 0;
            createAgent(agentCrateType);
        }
        return true;
    }
    case modeGet:
    case modeGetNext: {
        cDeviceProperty current;
        cDeviceProperty next;
        bool seekNext = false;
        bool found = snmpTree.handleGetCurrentAndNextImpl(0, seekNext, relative, current, next);
        if (!found && mode == modeGetNext) {
            // GETNEXT answers the successor of any identifier, also one that names no
            // object, as every agent does.
            std::vector<unsigned> path;
            found = findLeafAfter(snmpTree, relative, 0, path, next);
        }
        if (!found)
            return reportFailure();
        cDeviceProperty& answer = mode == modeGet ? current : next;
        if (answer.type == deviceProperty::type_snmp_community_name &&
            level < snmpTesmarCrate::access_highest) {
            answer.valueText.clear();
        }
        return convertProperty(binding, answer, baseOid, agentCrateType == vcu::agent_crate_linux);
    }
    default:
        return reportFailure();
    }
}

}  // namespace qv3
