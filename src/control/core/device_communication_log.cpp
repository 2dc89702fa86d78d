// The device's side of the communication log (lines of sent and received data, SNMP
// bindings as text) and the conversion of properties into SNMP variable bindings.
#include "control/core/device.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <cstring>
#include <locale>
#include <sstream>

#include "base/text/qv_string.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

namespace
{

// Room of a binding's own value buffer and name buffer.
constexpr size_t valueBufferBytes = sizeof(variable_list::buf);
constexpr size_t maximumSubIdentifiers = MAX_OID_LEN;

std::string escapeLineEnds(const std::string& message)
{
    std::string escaped;
    escaped.reserve(message.size() + 8);
    for (char c : message) {
        if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string oidToString(const oid* subIdentifiers, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += '.';
        text += std::to_string(static_cast<unsigned long>(subIdentifiers[i]));
    }
    return text;
}

// OCTET STRING values shown as text: only tab, carriage return, line feed and printable
// ASCII characters.
bool checkIsPlainText(const u_char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const u_char c = bytes[i];
        if (c != '\t' && c != '\r' && c != '\n' && (c < 0x20 || c > 0x7e))
            return false;
    }
    return true;
}

// The value of a binding as written after ") ", read through the types Net-SNMP stores
// it in (INTEGER as long, Counter64 as struct counter64, Opaque float as float).
std::string formatBindingValue(const variable_list& binding)
{
    if (binding.val.string == nullptr)
        return std::string();
    switch (binding.type) {
    case ASN_INTEGER:
    case ASN_TIMETICKS:
        return " == " + std::to_string(static_cast<int32_t>(*binding.val.integer));
    case ASN_OCTET_STR: {
        const u_char* bytes = binding.val.string;
        const size_t count = binding.val_len;
        if (count > 7 || checkIsPlainText(bytes, count))
            return " == \"" + std::string(reinterpret_cast<const char*>(bytes), count) + "\"";
        uint64_t value = 0;
        for (size_t i = count; i > 0; --i)
            value = (value << 8) | bytes[i - 1];
        return " == " + std::to_string(value);
    }
    case ASN_COUNTER64: {
        const uint64_t value =
            (static_cast<uint64_t>(binding.val.counter64->high & 0xffffffffu) << 32) |
            (binding.val.counter64->low & 0xffffffffu);
        return " == " + std::to_string(value);
    }
    case ASN_IPADDRESS: {
        std::string text;
        for (size_t i = 0; i < binding.val_len; ++i) {
            if (i > 0)
                text += '.';
            text += std::to_string(binding.val.string[i]);
        }
        return text;
    }
    case ASN_OPAQUE_FLOAT: {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << *binding.val.floatVal;
        return " == " + out.str();
    }
    default:
        return std::string();
    }
}

// Appends one byte per part of `text` split at `separator` that converts (decimal or
// "#" hexadecimal, its low 8 bits; or hexadecimal digits); empty and bad parts are
// skipped. False when the bytes would not fit a binding's own value buffer.
bool splitToBytes(const std::string& text, char separator, bool hexadecimal,
                  std::vector<u_char>& bytes)
{
    std::vector<cQvString> parts;
    cQvString(text).splitString(parts, separator, true);
    for (const cQvString& part : parts) {
        unsigned long long value = 0;
        if (part.empty())
            continue;
        const bool converted =
            hexadecimal ? part.toUint64FromHexString(value) : part.toUint64(value);
        if (!converted)
            continue;
        bytes.push_back(static_cast<u_char>(value & 0xff));
    }
    return bytes.size() <= valueBufferBytes;
}

}  // namespace

void cDevice::writeLogLine(const std::string& message, bool writing, const std::string& prefix)
{
    std::string line = prefix;
    line += writing ? " writing " : " reading ";
    line += escapeLineEnds(message);
    curveData->writeMessageToCommunicationLog(line);
}

void cDevice::writeMessageToCommunicationLog(const std::string& message, bool writing)
{
    // Checked first: building a line costs a name look-up in the driver.
    if (curveData == nullptr || !curveData->checkCommunicationLogIsOpen())
        return;
    writeLogLine(message, writing, getDeviceName());
}

void cDevice::writeMessageToCommunicationLog(const std::string& message, bool writing,
                                             const std::string& prefix)
{
    if (curveData == nullptr || !curveData->checkCommunicationLogIsOpen())
        return;
    writeLogLine(message, writing, prefix);
}

void cDevice::writeMessageToCommunicationLog(const variable_list* binding, bool writing,
                                             const std::string& prefix,
                                             const cDeviceProperty& property)
{
    if (binding == nullptr || curveData == nullptr || !curveData->checkCommunicationLogIsOpen())
        return;
    std::string message = oidToString(binding->name, binding->name_length);
    message += " (";
    message += cDeviceProperty::getTypeAsString(property.type);
    message += ") ";
    // A community is what SNMP authenticates with: its value never reaches the log.
    if (property.type == deviceProperty::type_snmp_community_name)
        message += " == (hidden)";
    else
        message += formatBindingValue(*binding);
    writeLogLine(message, writing, prefix);
}

bool cDevice::convertProperty(variable_list* binding, const cDeviceProperty& property,
                              bool bitsAsBitString) const
{
    if (binding == nullptr)
        return false;
    switch (property.type) {
    case deviceProperty::type_system_object_id: {
        std::vector<oid> value;
        std::vector<cQvString> parts;
        cQvString(property.valueText).splitString(parts, '.', true);
        for (const cQvString& part : parts) {
            unsigned int subIdentifier = 0;
            if (!part.empty() && part.toUnsignedInt(subIdentifier))
                value.push_back(subIdentifier);
        }
        if (value.size() > maximumSubIdentifiers)
            return false;
        return snmp_set_var_typed_value(binding, ASN_OBJECT_ID, value.data(),
                                        value.size() * sizeof(oid)) == 0;
    }
    case deviceProperty::type_system_up_time: {
        const u_int ticks = static_cast<u_int>(property.integerValue & 0xffffffff);
        return snmp_set_var_typed_value(binding, ASN_TIMETICKS, &ticks, sizeof ticks) == 0;
    }
    case deviceProperty::type_dynamic_ip_address:
    case deviceProperty::type_static_ip_address: {
        std::vector<u_char> bytes;
        // An IpAddress has four bytes; a longer list has no form on the wire.
        if (!splitToBytes(property.valueText, '.', false, bytes) || bytes.size() > 4)
            return false;
        return snmp_set_var_typed_value(binding, ASN_IPADDRESS, bytes.data(), bytes.size()) == 0;
    }
    case deviceProperty::type_mac_address:
    case deviceProperty::type_receive:
    case deviceProperty::type_transmit:
    case deviceProperty::type_receive_hv:
    case deviceProperty::type_transmit_hv: {
        std::vector<u_char> bytes;
        const char separator = property.type == deviceProperty::type_mac_address ? ':' : ' ';
        if (!splitToBytes(property.valueText, separator, true, bytes))
            return false;
        return snmp_set_var_typed_value(binding, ASN_OCTET_STR, bytes.data(), bytes.size()) == 0;
    }
    default:
        break;
    }

    switch (property.dataType) {
    case deviceProperty::data_float:
    case deviceProperty::data_double:
    case deviceProperty::data_real_text: {
        const float value = static_cast<float>(property.doubleValue);
        return snmp_set_var_typed_value(binding, ASN_OPAQUE_FLOAT, &value, sizeof value) == 0;
    }
    case deviceProperty::data_uint:
    case deviceProperty::data_uint64:
    case deviceProperty::data_enum_uint:
    case deviceProperty::data_enum_uint64:
    case deviceProperty::data_two_bits_uint:
    case deviceProperty::data_two_bits_uint64: {
        const uint64_t value = static_cast<uint64_t>(property.integerValue);
        struct counter64 counter
        {};
        counter.high = static_cast<u_long>(value >> 32);
        counter.low = static_cast<u_long>(value & 0xffffffffu);
        return snmp_set_var_typed_value(binding, ASN_COUNTER64, &counter, sizeof counter) == 0;
    }
    case deviceProperty::data_int:
    case deviceProperty::data_int_7:
    case deviceProperty::data_integer_text:
    case deviceProperty::data_enum_int:
    case deviceProperty::data_enum_int_7:
    case deviceProperty::data_one_bit:
    case deviceProperty::data_two_bits_int:
    case deviceProperty::data_two_bits_int_7: {
        // The low 32 bits as a signed INTEGER: Net-SNMP widens it with its sign.
        const int value = static_cast<int>(static_cast<uint32_t>(property.integerValue));
        return snmp_set_var_typed_value(binding, ASN_INTEGER, &value, sizeof value) == 0;
    }
    case deviceProperty::data_text:
        return snmp_set_var_typed_value(binding, ASN_OCTET_STR, property.valueText.data(),
                                        property.valueText.size()) == 0;
    case deviceProperty::data_bit_string: {
        u_char bytes[8];
        uint64_t value = static_cast<uint64_t>(property.integerValue);
        size_t count = 0;
        do {
            bytes[count++] = static_cast<u_char>(value & 0xff);
            value >>= 8;
        } while (value != 0);
        return snmp_set_var_typed_value(binding, bitsAsBitString ? ASN_BIT_STR : ASN_OCTET_STR,
                                        bytes, count) == 0;
    }
    default:
        return false;
    }
}

bool cDevice::convertProperty(variable_list* binding, const cDeviceProperty& property,
                              const std::vector<unsigned>& baseOid, bool bitsAsBitString) const
{
    if (binding == nullptr)
        return false;
    const size_t length = baseOid.size() + property.oidSuffix.size();
    if (length > maximumSubIdentifiers)
        return false;
    oid name[MAX_OID_LEN];
    size_t i = 0;
    for (unsigned subIdentifier : baseOid)
        name[i++] = subIdentifier;
    for (uint32_t subIdentifier : property.oidSuffix)
        name[i++] = subIdentifier;
    if (snmp_set_var_objid(binding, name, length) != 0)
        return false;
    return convertProperty(binding, property, bitsAsBitString);
}

std::string cDevice::convertOidToString(const std::vector<unsigned>& identifier) const
{
    std::string text;
    for (unsigned subIdentifier : identifier) {
        text += '.';
        text += std::to_string(subIdentifier);
    }
    return text;
}

}  // namespace qv3
