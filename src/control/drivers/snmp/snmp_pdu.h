// qv3::cSnmpPdu: the SET request under construction that the SNMP manager hands to a
// device, which adds one variable binding per object it writes; SNMP crate driver.
#pragma once

// Net-SNMP's request record and variable binding; only sources that fill them include the
// library's headers.
struct snmp_pdu;
struct variable_list;

namespace qv3
{

// The counts belong to the manager's request; the device only calls addVariable and fills
// what it gets. Not copied between threads: one request, one worker thread.
class cSnmpPdu
{
public:
    cSnmpPdu(snmp_pdu* request, unsigned* remaining, unsigned* skip, unsigned* overflow)
        : pdu(request), remainingCapacity(remaining), skipCount(skip), flagOverflow(overflow)
    {}

    // A new, empty binding appended to the request (no name, type 0, no value) for the
    // caller to fill; null when the request is full (the overflow flag is then set to 1),
    // when the binding is passed over because an earlier request carried it (the skip
    // count goes down by one), or when the library refuses it.
    variable_list* addVariable();
    // Takes a binding given by addVariable out of the request again (one that could not be
    // filled, so that the request never carries a binding without name or value); its
    // room is given back.
    void removeVariable(variable_list* binding);

    snmp_pdu* pdu;                // the library's request, owned by the manager
    unsigned* remainingCapacity;  // bindings that may still be added
    unsigned* skipCount;          // bindings to pass over before adding
    unsigned* flagOverflow;       // 1 once a binding was refused for lack of room
};

}  // namespace qv3
