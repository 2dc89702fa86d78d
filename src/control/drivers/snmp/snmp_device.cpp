// The SNMP device base: system group, crate identity, binding conversion, tool tip and
// information rows, and the emulated agent's system table.
#include "control/drivers/snmp/snmp_device.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <algorithm>
#include <cstring>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"

namespace qv3
{

namespace
{

// Agent handler modes of GET and GETNEXT requests.
constexpr int modeGet = 160;
constexpr int modeGetNext = 161;

// The standard system group: its node type types the system table's objects.
constexpr auto systemGroupType = deviceProperty::property_type(193);

// Identifiers whose system object identifier marks a crate: the crate maker's enterprise
// and the one a Net-SNMP agent on Linux reports.
const std::vector<unsigned> netSnmpLinuxObjectId = {1, 3, 6, 1, 4, 1, 8072, 3, 2, 10};

bool checkStartsWith(const std::vector<unsigned>& oid, const std::vector<unsigned>& prefix)
{
    return oid.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), oid.begin());
}

bool checkStartsWith(const oid* name, size_t length, const std::vector<unsigned>& prefix)
{
    if (length < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (name[i] != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

cSnmpDevice::cSnmpDevice(cVcuCurveData* curveDataOwner, cVcuVirtual* callBackReceiver)
    : cDevice(curveDataOwner, callBackReceiver)
{
    createSnmpDevice();
    flagInterruptThread = false;
}

cSnmpDevice::~cSnmpDevice() = default;

void cSnmpDevice::createSnmpDevice()
{
    deviceStatus = deviceProperty::status_undefined;
    systemBaseOid = {1, 3, 6, 1, 2, 1, 1};
    flagTmhController = false;
}

// ---- identifiers ---------------------------------------------------------------------

bool cSnmpDevice::verifyOidEq(const std::vector<unsigned>& a, const std::vector<unsigned>& b) const
{
    return a == b;
}

bool cSnmpDevice::verifyOidEq(const unsigned long* a, unsigned count,
                              const std::vector<unsigned>& b)
{
    return verifyOidEq(generateTmpOidVector(a, count, 0), b);
}

bool cSnmpDevice::verifyOidEq(const std::vector<unsigned>& a, const unsigned long* b,
                              unsigned count)
{
    return verifyOidEq(a, generateTmpOidVector(b, count, 0));
}

bool cSnmpDevice::verifyOidLeq(const std::vector<unsigned>& a, const std::vector<unsigned>& b) const
{
    // The vector order is the identifier order: by sub-identifier, a prefix first.
    return a <= b;
}

bool cSnmpDevice::verifyOidLeq(const std::vector<unsigned>& a, const unsigned long* b,
                               unsigned count)
{
    return verifyOidLeq(a, generateTmpOidVector(b, count, 0));
}

bool cSnmpDevice::verifyOidLeq(const unsigned long* a, unsigned count,
                               const std::vector<unsigned>& b)
{
    return verifyOidLeq(generateTmpOidVector(a, count, 0), b);
}

std::vector<unsigned>& cSnmpDevice::generateTmpOidVector(const unsigned long* oid, unsigned length,
                                                         unsigned first)
{
    tmpOid.clear();
    for (unsigned i = first; i < length; ++i)
        tmpOid.push_back(static_cast<unsigned>(oid[i]));
    return tmpOid;
}

void cSnmpDevice::createTesmarBaseOid(std::vector<unsigned>& out)
{
    out = {1, 3, 6, 1, 4, 1, 88213};
}

bool cSnmpDevice::getRelativeOid(const variable_list* binding, const std::vector<unsigned>& base,
                                 std::vector<unsigned>& relative)
{
    if (binding->name_length <= base.size() ||
        !checkStartsWith(binding->name, binding->name_length, base)) {
        return false;
    }
    relative.assign(binding->name + base.size(), binding->name + binding->name_length);
    return true;
}

// ---- SNMP BITS -----------------------------------------------------------------------

unsigned cSnmpDevice::hexStringBitConversion(unsigned n)
{
    if (n >= 40)
        return n - 32;
    return 8 * (n / 8) + 7 - n % 8;
}

bool cSnmpDevice::checkBitIsSet(unsigned word, unsigned n)
{
    return ((word >> (hexStringBitConversion(n) % 32)) & 1u) != 0;
}

void cSnmpDevice::setBit(unsigned& word, unsigned n)
{
    word |= 1u << (hexStringBitConversion(n) % 32);
}

// ---- crate identity and status -------------------------------------------------------

std::string cSnmpDevice::getSysDescr() const
{
    cDeviceProperty description;
    if (!systemTree.find(deviceProperty::type_system_description, description))
        return std::string();
    return description.valueText;
}

bool cSnmpDevice::extractTesmarCrateInformation(bool force)
{
    cQvString description = getSysDescr();
    cQvString name;
    cQvString first;
    cQvString second;
    std::vector<cQvString> parts;
    if (!description.empty()) {
        const size_t bracket = description.find('(');
        if (bracket != std::string::npos) {
            name = description.substr(0, bracket);
            description = description.substr(bracket + 1);
            // The closing bracket ends the fields; it is no part of the last one.
            cQvString fields = description;
            const size_t closing = fields.rfind(')');
            if (closing != std::string::npos)
                fields.erase(closing);
            fields.splitString(parts, ',', true);
            if (parts.size() >= 2) {
                first = parts[0];
                second = parts[1];
            }
        } else {
            name = description;
        }
    }
    flagTmhController = false;
    description.lowerCase();
    if (description.contains("tmc")) {
        // A TMC controller: nothing more to mark.
    } else if (description.contains("tmh")) {
        flagTmhController = true;
    } else if (description.startsWith("linux apalis")) {
        name = "Linux Apalis";
    }
    if (!name.empty() && parts.size() == 4)
        force = true;
    name.trim();
    second.trim();
    first.trim();
    if (force) {
        if (!name.empty())
            crateName = name;
        if (!second.empty())
            crateFirmware = second;
        if (!first.empty())
            crateSerialNumber = first;
    }
    return force;
}

std::string cSnmpDevice::getAddressName() const
{
    if (!ipAddress.checkIsValid())
        return std::string();
    std::string name = ipAddress.ipName;
    if (port != 0)
        name += ":" + std::to_string(port);
    return name;
}

bool cSnmpDevice::updateCrateName()
{
    if (crateName.empty())
        crateName = getAddressName();
    return extractTesmarCrateInformation(false);
}

void cSnmpDevice::logSystemDescriptionLocked()
{
    const std::string description = getSysDescr();
    if (description.empty() || description == loggedSystemDescription)
        return;
    loggedSystemDescription = description;
    logCrateMessageLocked(1, "SNMP system description: " + description);
}

bool cSnmpDevice::checkIsIdentifiedObjectId(const std::string& objectId) const
{
    // Compared by sub-identifiers: ".1.3.6.1.4.1.882130" lies under no crate identifier.
    std::vector<unsigned> parsed;
    std::vector<cQvString> pieces;
    cQvString(objectId).splitString(pieces, '.', true);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty() && i == 0)
            continue;  // the "." in front of the first sub-identifier
        unsigned int subIdentifier = 0;
        if (!pieces[i].toUnsignedInt(subIdentifier))
            return false;
        parsed.push_back(subIdentifier);
    }
    std::vector<unsigned> enterprise;
    createTesmarBaseOid(enterprise);
    return checkStartsWith(parsed, enterprise) || checkStartsWith(parsed, netSnmpLinuxObjectId);
}

void cSnmpDevice::updateCrateNameAndStatus()
{
    static_cast<void>(updateCrateName());  // whether the identity was written is not needed
    if (flagConnected) {
        if (deviceStatus == deviceProperty::status_identified)
            return;
        if (deviceStatus == deviceProperty::status_undefined && ipAddress.checkIsValid())
            deviceStatus = deviceProperty::status_connecting;
    }
    if (!systemTree.children.empty())
        deviceStatus = deviceProperty::status_unknown_device;
    cDeviceProperty objectId;
    if (systemTree.find(deviceProperty::type_system_object_id, objectId) &&
        checkIsIdentifiedObjectId(objectId.valueText)) {
        setTesmarCrateIdentified();
    }
}

void cSnmpDevice::setTesmarCrateIdentified()
{
    deviceStatus = deviceProperty::status_identified;
    switch (interfaceType.load()) {
    case vcu::interface_snmp_probe:
    case vcu::interface_snmp_v2c:
    case 14:
        interfaceType = 16;
        break;
    case vcu::interface_snmp_v1:
        interfaceType = 15;
        break;
    default:
        break;
    }
}

bool cSnmpDevice::lockAndGetFlagInterruptThread()
{
    cQvScopedLock lock(deviceMutex);
    return flagInterruptThread;
}

// ---- conversion ----------------------------------------------------------------------

bool cSnmpDevice::convertToProperty(cDeviceProperty& property, const variable_list* binding) const
{
    if (binding == nullptr)
        return false;
    cDeviceProperty converted;
    const size_t length = binding->val_len;
    switch (binding->type) {
    case ASN_INTEGER: {
        // The library holds an INTEGER as a long, so its sign carries over: -1 reads -1.
        long value = 0;
        if (binding->val.integer != nullptr && length >= sizeof(long))
            value = *binding->val.integer;
        converted.type = deviceProperty::type_integer_value;
        converted.dataType = deviceProperty::data_int_7;
        converted.integerValue = static_cast<int64_t>(value);
        break;
    }
    case ASN_GAUGE:
    case ASN_COUNTER: {
        unsigned long value = 0;
        if (binding->val.integer != nullptr && length >= sizeof(long))
            value = static_cast<unsigned long>(*binding->val.integer);
        converted.type = deviceProperty::type_integer_value;
        converted.dataType = deviceProperty::data_uint64;
        converted.integerValue = static_cast<int64_t>(value & 0xffffffffu);
        break;
    }
    case ASN_COUNTER64: {
        uint64_t value = 0;
        if (binding->val.counter64 != nullptr && length >= sizeof(struct counter64)) {
            value = (static_cast<uint64_t>(binding->val.counter64->high & 0xffffffffu) << 32) |
                    (binding->val.counter64->low & 0xffffffffu);
        }
        converted.type = deviceProperty::type_integer_value;
        converted.dataType = deviceProperty::data_uint64;
        converted.integerValue = static_cast<int64_t>(value);
        break;
    }
    case ASN_BIT_STR:
    case ASN_OCTET_STR: {
        const char* bytes = reinterpret_cast<const char*>(binding->val.string);
        converted.type = binding->type == ASN_BIT_STR ? deviceProperty::type_bit_string_value
                                                      : deviceProperty::type_text_value;
        converted.dataType = deviceProperty::data_text;
        converted.valueText = cQvString(bytes, static_cast<int>(length));
        if (bytes != nullptr && length < 8) {
            uint64_t value = 0;
            for (size_t i = 0; i < length; ++i)
                value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
            converted.integerValue = static_cast<int64_t>(value);
        }
        break;
    }
    case ASN_OBJECT_ID: {
        std::string text;
        const size_t count = length / sizeof(oid);
        for (size_t i = 0; binding->val.objid != nullptr && i < count; ++i)
            text += "." + std::to_string(binding->val.objid[i]);
        converted.type = deviceProperty::type_text_value;
        converted.dataType = deviceProperty::data_text;
        converted.valueText = text;
        break;
    }
    case ASN_IPADDRESS: {
        std::string text;
        for (size_t i = 0; binding->val.string != nullptr && i < length; ++i) {
            if (i != 0)
                text += '.';
            text += std::to_string(binding->val.string[i]);
        }
        converted.type = deviceProperty::type_text_value;
        converted.dataType = deviceProperty::data_text;
        converted.valueText = text;
        break;
    }
    case ASN_TIMETICKS: {
        unsigned long ticks = 0;
        if (binding->val.integer != nullptr && length >= sizeof(long))
            ticks = static_cast<unsigned long>(*binding->val.integer);
        converted.type = deviceProperty::type_time_ticks_value;
        converted.dataType = deviceProperty::data_uint64;
        converted.integerValue = static_cast<int64_t>(ticks & 0xffffffffu);
        break;
    }
    case ASN_OPAQUE_FLOAT: {
        float value = 0.0f;
        if (binding->val.floatVal != nullptr && length >= sizeof(float))
            value = *binding->val.floatVal;
        converted.type = deviceProperty::type_real_value;
        converted.dataType = deviceProperty::data_float;
        converted.doubleValue = static_cast<double>(value);
        break;
    }
    case ASN_OPAQUE_I64: {
        int64_t value = 0;
        if (binding->val.counter64 != nullptr && length >= sizeof(struct counter64)) {
            const uint64_t bits =
                (static_cast<uint64_t>(binding->val.counter64->high & 0xffffffffu) << 32) |
                (binding->val.counter64->low & 0xffffffffu);
            value = static_cast<int64_t>(bits);
        }
        converted.type = deviceProperty::type_integer_value;
        converted.dataType = deviceProperty::data_int_7;
        converted.integerValue = value;
        break;
    }
    default:
        return false;
    }
    property = converted;
    return true;
}

// ---- GUI support ---------------------------------------------------------------------

std::string cSnmpDevice::getShownStatusText() const
{
    return cDeviceProperty::getStatusTypeAsString(
        flagConnected ? deviceStatus : deviceProperty::status_connecting);
}

std::string cSnmpDevice::generateCrateToolTip(const cDeviceProperty& /*property*/,
                                              const cDataTreeOptions& options) const
{
    std::vector<std::string> lines;
    if (options.flagShowNames)
        lines.push_back("Name: " + crateName);
    if (!crateSerialNumber.empty())
        lines.push_back("Serial Number: " + crateSerialNumber);
    if (!crateFirmware.empty())
        lines.push_back("Firmware: " + crateFirmware);
    lines.push_back("Status:" + getShownStatusText());
    // The shown form of the connection: never the community.
    lines.push_back("Connection: " + getConnectionAsShownString());
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

void cSnmpDevice::addCrateInformation(std::vector<cDeviceProperty>& rows) const
{
    auto append = [&rows](const char* label, const std::string& value) {
        cDeviceProperty row(deviceProperty::type_text_value, value);
        row.name = label;
        rows.push_back(row);
    };
    append("Name", crateName);
    if (!crateSerialNumber.empty())
        append("Serial Number", crateSerialNumber);
    if (!crateFirmware.empty())
        append("Firmware", crateFirmware);
    append("Status", getShownStatusText());
    append("Connection", getConnectionAsShownString());
}

// ---- virtual operations --------------------------------------------------------------

bool cSnmpDevice::deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                                std::vector<cDeviceProperty>& tree,
                                                const cDataTreeOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    tree.clear();
    if (item.type != deviceProperty::type_crate)
        return false;
    addCrateInformation(tree);
    return true;
}

bool cSnmpDevice::deviceVirtualUpdateData(cDeviceProperty& property)
{
    cQvScopedLock lock(deviceMutex);
    property.flagRefresh = false;
    if (property.type != deviceProperty::type_crate)
        return false;
    updateCrateNameAndStatus();
    property.name = crateName;
    if (!crateSerialNumber.empty())
        property.name += " - " + crateSerialNumber;
    property.status = flagConnected ? deviceStatus : deviceProperty::status_connecting;
    return true;
}

std::string cSnmpDevice::deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                                      const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    if (item.type != deviceProperty::type_crate)
        return std::string();
    return generateCrateToolTip(item, options);
}

bool cSnmpDevice::deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                             std::string& nextOid)
{
    cQvScopedLock lock(deviceMutex);
    if (flagInterruptThread)
        return false;
    taken = 0;
    nextOid.clear();
    bool result = true;
    bool created = false;
    bool changed = false;
    if (bindings != nullptr) {
        flagConnected = true;
        std::vector<unsigned> enterprise;
        createTesmarBaseOid(enterprise);
        for (const variable_list* binding = bindings; binding != nullptr;
             binding = binding->next_variable) {
            ++taken;
            std::vector<unsigned> relative;
            if (getRelativeOid(binding, systemBaseOid, relative)) {
                cDeviceProperty property;
                if (convertToProperty(property, binding))
                    systemTree.insert(0, relative, property, created, changed);
                else
                    result = false;
                continue;
            }
            result = false;
            if (deviceStatus != deviceProperty::status_identified &&
                checkStartsWith(binding->name, binding->name_length, enterprise)) {
                setTesmarCrateIdentified();
            }
        }
    }
    if (created) {
        ++structureUpdateIndex;
        ++crateValueUpdateIndex;
        systemTree.completeTree(systemGroupType, true);
        updateCrateNameAndStatus();
        logSystemDescriptionLocked();
    } else if (changed) {
        ++crateValueUpdateIndex;
        updateCrateNameAndStatus();
        logSystemDescriptionLocked();
    }
    return result;
}

void cSnmpDevice::deviceVirtualConnectionError()
{
    cQvScopedLock lock(deviceMutex);
    if (flagConnected) {
        flagConnected = false;
        ++crateValueUpdateIndex;
    }
}

// ---- emulated agent --------------------------------------------------------------------

void cSnmpDevice::createTesmarTmcAgent(vcu::vcu_agent_crate_type kind)
{
    // A locally administered address: no maker's range is claimed.
    agentMacAddress = "02:54:4d:52:10:01";
    systemTree.children.clear();
    systemTree.property.clear();
    flagTmhController = false;

    std::string description;
    std::string objectId = ".1.3.6.1.4.1.88213.1.1.1.0";
    switch (kind) {
    case vcu::agent_crate_linux:
        description = "Linux apalis-imx6 4.1.44-2.7.4+gb1555bfbf388 #1 SMP PREEMPT "
                      "Wed Jan 24 14:29:45 UTC 2018 armv7l";
        objectId = ".1.3.6.1.4.1.8072.3.2.10";
        break;
    case vcu::agent_crate_tmh:
        description = "TESMAR Crate (4192013, TMH 2.1.3636.0, TMH-BL 1.50)";
        flagTmhController = true;
        break;
    case vcu::agent_crate_tmc_old:
        description = "TESMAR TMC (4492029, TMC 2.1.1496.0, TMCslave 1.06, TMC-BL 1.50 )";
        break;
    default:
        description = "TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )";
        break;
    }
    auto put = [this](unsigned key, cDeviceProperty property) {
        bool created = false;
        bool changed = false;
        systemTree.insert(0, {key, 0}, property, created, changed);
    };
    put(1, cDeviceProperty(deviceProperty::type_system_description, description));
    put(2, cDeviceProperty(deviceProperty::type_system_object_id, objectId));
    cDeviceProperty upTime(deviceProperty::type_system_up_time);
    upTime.dataType = deviceProperty::data_uint;
    upTime.integerValue = 466884;
    put(3, upTime);
    put(4, cDeviceProperty(deviceProperty::type_system_contact, std::string()));
    put(5, cDeviceProperty(deviceProperty::type_system_name, std::string()));
    put(6, cDeviceProperty(deviceProperty::type_system_location, std::string()));
    put(7, cDeviceProperty(deviceProperty::type_system_services, 79));
    agentLastSystemOid = {7, 0};
    ++structureUpdateIndex;
}

bool cSnmpDevice::snmpDeviceVirtualHandleRequest(int mode, variable_list* binding,
                                                 const std::string& community, cQvLogger& logger)
{
    return handleRequestImpl(mode, binding, community, logger);
}

bool cSnmpDevice::handleRequestImpl(int mode, variable_list* binding,
                                    const std::string& /*community*/, cQvLogger& /*logger*/)
{
    if (binding == nullptr || agentLastSystemOid.empty())
        return false;
    std::vector<oid> last(systemBaseOid.begin(), systemBaseOid.end());
    last.insert(last.end(), agentLastSystemOid.begin(), agentLastSystemOid.end());
    if (snmp_oid_compare(binding->name, binding->name_length, last.data(), last.size()) > 0)
        return false;
    cQvScopedLock lock(deviceMutex);
    std::vector<unsigned> relative;
    // The identifier of the base itself or above it stays empty.
    if (binding->name_length > systemBaseOid.size() &&
        !getRelativeOid(binding, systemBaseOid, relative)) {
        return false;
    }
    cDeviceProperty current;
    cDeviceProperty next;
    bool seekNext = false;
    if (!systemTree.handleGetCurrentAndNextImpl(0, seekNext, relative, current, next))
        return false;
    const cDeviceProperty* answer = nullptr;
    if (mode == modeGet)
        answer = &current;
    else if (mode == modeGetNext)
        answer = &next;
    // An empty current or next has no data type: nothing to answer with.
    if (answer == nullptr || answer->dataType == deviceProperty::data_none)
        return false;
    return convertProperty(binding, *answer, systemBaseOid, false);
}

}  // namespace qv3
