// Fixtures of the SNMP crate tests: answers built as Net-SNMP binding lists, a crate tree
// filled with the crate maker's sub-trees, a clock the test moves and the messages a crate
// sent.
#pragma once

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/actions/vcu_action.h"
#include "../../support/device_test_support.h"

namespace qvtest
{

// One SNMP answer under construction; frees its bindings.
class cSnmpAnswer
{
public:
    cSnmpAnswer() = default;
    cSnmpAnswer(const cSnmpAnswer&) = delete;
    cSnmpAnswer& operator=(const cSnmpAnswer&) = delete;
    ~cSnmpAnswer() { snmp_free_varbind(list); }

    // Identifiers in dotted text; relative ones (not starting with ".1.3.6.1.") lie below
    // the crate maker's enterprise identifier.
    cSnmpAnswer& integer(const std::string& oid, long value)
    {
        return add(oid, ASN_INTEGER, &value, sizeof(value));
    }
    cSnmpAnswer& real(const std::string& oid, float value)
    {
        return add(oid, ASN_OPAQUE_FLOAT, &value, sizeof(value));
    }
    cSnmpAnswer& text(const std::string& oid, const std::string& value)
    {
        return add(oid, ASN_OCTET_STR, value.data(), value.size());
    }
    cSnmpAnswer& bytes(const std::string& oid, std::vector<unsigned char> value)
    {
        return add(oid, ASN_OCTET_STR, value.data(), value.size());
    }
    cSnmpAnswer& ticks(const std::string& oid, unsigned long value)
    {
        return add(oid, ASN_TIMETICKS, &value, sizeof(value));
    }
    cSnmpAnswer& null(const std::string& oid) { return add(oid, ASN_NULL, nullptr, 0); }

    variable_list* get() { return list; }

private:
    cSnmpAnswer& add(const std::string& text, u_char type, const void* value, size_t length)
    {
        const std::string full =
            text.rfind(".1.3.6.1.", 0) == 0 ? text : ".1.3.6.1.4.1.88213" + text;
        oid name[MAX_OID_LEN];
        size_t nameLength = 0;
        std::string rest = full.substr(1) + ".";
        size_t start = 0;
        for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.', start)) {
            name[nameLength++] = std::stoul(rest.substr(start, dot - start));
            start = dot + 1;
        }
        snmp_varlist_add_variable(&list, name, nameLength, type, static_cast<const u_char*>(value),
                                  length);
        return *this;
    }

    variable_list* list = nullptr;
};

// Stores an answer in the crate as the manager does.
inline bool storeAnswer(qv3::cSnmpTesmarCrate& crate, cSnmpAnswer& answer)
{
    unsigned taken = 0;
    std::string nextOid;
    return crate.deviceVirtualWriteSnmpData(answer.get(), taken, nextOid);
}

// A wall clock in milliseconds that the test sets; crates read it through their
// clockMilliseconds.
struct cTestClock
{
    std::atomic<unsigned long long> milliseconds{1700000000000ull};
    void attach(qv3::cSnmpTesmarCrate& crate)
    {
        crate.clockMilliseconds = [this] { return milliseconds.load(); };
    }
    void advance(unsigned long long step) { milliseconds += step; }
};

// Messages of the call-back's actions: "code module channel severity: text" with the
// module and channel only where the code carries them (235 crate, 236 module, 237 channel).
inline std::vector<std::string> deviceMessages(cRecordingCallBack& callBack)
{
    std::vector<std::string> texts;
    for (const cVcuAction& action : callBack.take()) {
        std::string line = std::to_string(action.commandId);
        if (action.commandId == 236)
            line += " m" + std::to_string(action.getIntArgument(1)) + " s" +
                    std::to_string(action.getIntArgument(2));
        else if (action.commandId == 237)
            line += " m" + std::to_string(action.getIntArgument(1)) + " c" +
                    std::to_string(action.getIntArgument(2)) + " s" +
                    std::to_string(action.getIntArgument(3));
        else if (action.commandId == 235)
            line += " s" + std::to_string(action.getIntArgument(1));
        texts.push_back(line + ": " + action.getStringArgument(0));
    }
    return texts;
}

}  // namespace qvtest
