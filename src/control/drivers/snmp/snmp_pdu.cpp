// The SET request under construction: bindings added within the request's capacity.
#include "control/drivers/snmp/snmp_pdu.h"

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

void cSnmpPdu::removeVariable(variable_list* binding)
{
    for (variable_list** link = &pdu->variables; *link != nullptr; link = &(*link)->next_variable) {
        if (*link == binding) {
            *link = binding->next_variable;
            binding->next_variable = nullptr;
            snmp_free_var(binding);
            ++*remainingCapacity;
            return;
        }
    }
}

}  // namespace qv3
