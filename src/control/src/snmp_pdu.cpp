// The SET request under construction: bindings added within the request's capacity.
#include "control/src/snmp_pdu.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

namespace qv3
{

variable_list* cSnmpPdu::addVariable()
{
    if (*remainingCapacity == 0) {
        *flagOverflow = 1;
        return nullptr;
    }
    if (*skipCount != 0) {
        --*skipCount;
        return nullptr;
    }
    variable_list* binding = snmp_pdu_add_variable(pdu, nullptr, 0, 0, nullptr, 0);
    if (binding == nullptr)
        return nullptr;
    --*remainingCapacity;
    return binding;
}

}  // namespace qv3
