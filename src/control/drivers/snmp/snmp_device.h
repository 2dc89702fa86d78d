// qv3::cSnmpDevice: the part of every SNMP-reached device that does not depend on the
// crate maker's objects: the standard system group, the crate identity, binding
// conversion and the system-group answers of the emulated agent; SNMP crate driver.
#pragma once

#include <string>
#include <vector>

#include "base/buffers/qv_vector_memory.h"
#include "control/core/device.h"
#include "control/drivers/snmp/snmp_tree.h"
#include "control/records/vcu_agent_crate_type.h"

namespace qv3
{

class cQvLogger;

// Locks: the device mutex of cDevice guards every member. The virtual operations,
// handleRequestImpl and lockAndGetFlagInterruptThread take it; extractTesmarCrateInformation,
// updateCrateName, updateCrateNameAndStatus, convertToProperty, generateCrateToolTip and
// addCrateInformation expect it held; getSysDescr, setTesmarCrateIdentified and the
// identifier and BITS operations take none. The raw-array identifier forms share tmpOid.
class cSnmpDevice : public cDevice
{
public:
    cSnmpDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    ~cSnmpDevice() override;
    // Status 0, systemBaseOid 1.3.6.1.2.1.1, not a TMH controller.
    void createSnmpDevice();

    // ---- identifiers (unsigned sub-identifiers; no lock) -------------------------------
    // Same length and the same sub-identifiers.
    bool verifyOidEq(const std::vector<unsigned>& a, const std::vector<unsigned>& b) const;
    bool verifyOidEq(const unsigned long* a, unsigned count, const std::vector<unsigned>& b);
    bool verifyOidEq(const std::vector<unsigned>& a, const unsigned long* b, unsigned count);
    // a is not greater than b: sub-identifiers compared as unsigned numbers, a proper prefix
    // is the smaller.
    bool verifyOidLeq(const std::vector<unsigned>& a, const std::vector<unsigned>& b) const;
    bool verifyOidLeq(const std::vector<unsigned>& a, const unsigned long* b, unsigned count);
    bool verifyOidLeq(const unsigned long* a, unsigned count, const std::vector<unsigned>& b);
    // tmpOid = oid[first] .. oid[length - 1] (empty when first is not below length).
    std::vector<unsigned>& generateTmpOidVector(const unsigned long* oid, unsigned length,
                                                unsigned first);
    // The crate maker's enterprise identifier 1.3.6.1.4.1.88213.
    static void createTesmarBaseOid(std::vector<unsigned>& out);
    // The binding's identifier relative to `base` when it lies strictly below it; false,
    // `relative` untouched, otherwise.
    static bool getRelativeOid(const variable_list* binding, const std::vector<unsigned>& base,
                               std::vector<unsigned>& relative);
    // The discovery probe: an SNMPv2c GetRequest for sysDescr.0 with the fixed request-id
    // 1255735164 (37 + community bytes; capacity at least 1500). Communities above 92
    // bytes cannot be expressed: the buffer is left empty (used length 0).
    static void initializeSendPackageForDeviceScan(cQvVectorMemory<unsigned char>& buffer,
                                                   const std::string& community);
    // True for a GetResponse (SNMP v1 or v2c) carrying the probe's request-id.
    static bool checkIsDeviceScanReply(const unsigned char* bytes, uint64_t length);
    // The probe's request-id bytes.
    static constexpr unsigned char kDeviceScanRequestId[4] = {0x4A, 0xD8, 0xFF, 0x7C};

    // ---- SNMP BITS (no lock) ---------------------------------------------------------
    // Bit n of a BITS value (numbered from the most significant bit of the first octet) in
    // the little-endian word of its first octets: 8 * (n / 8) + 7 - n % 8 up to 39, n - 32
    // from 40 on.
    static unsigned hexStringBitConversion(unsigned n);
    // That position modulo 32.
    static bool checkBitIsSet(unsigned word, unsigned n);
    static void setBit(unsigned& word, unsigned n);

    // ---- crate identity and status ---------------------------------------------------
    // The system description (type 194) of systemTree; empty when absent. No lock.
    std::string getSysDescr() const;
    // Name, serial number, firmware and controller family from the system description.
    // The members are written (non-empty texts only) when `force` is set or the
    // description has a name and exactly four fields in brackets; returns whether written.
    bool extractTesmarCrateInformation(bool force);
    // Names an unnamed crate after its address (and port), then
    // extractTesmarCrateInformation(false).
    bool updateCrateName();
    // The name a crate has until its description is known: the address, and ":" and the
    // port when the port is not 0; empty without a valid address.
    std::string getAddressName() const;
    // Logs "SNMP system description: " and the description once it is known, and again
    // only when it changes.
    void logSystemDescriptionLocked();
    // updateCrateName, then the status: 1 while connecting, 10 once the system group
    // answered, 9 (and the identified interface type) when the system object identifier
    // lies under the crate maker's or the Net-SNMP agent's identifier.
    void updateCrateNameAndStatus();
    // Status 9; interface type 11, 13, 14 -> 16 and 12 -> 15. No lock.
    void setTesmarCrateIdentified();
    bool lockAndGetFlagInterruptThread();

    // ---- conversion ------------------------------------------------------------------
    // Replaces the whole property by a cleared one holding the binding's value, with a
    // provisional type (3 text, 4 bits, 6 integer, 8 time ticks, 10 real). INTEGER is
    // sign-extended; Gauge32, Counter32 and Counter64 are unsigned. False, the property
    // unchanged, for types without a conversion (exceptions, NULL, opaque and others).
    bool convertToProperty(cDeviceProperty& property, const variable_list* binding) const;

    // ---- GUI support (device mutex held) ---------------------------------------------
    // Name (when asked), serial number, firmware, status and connection lines; the
    // connection without the community.
    std::string generateCrateToolTip(const cDeviceProperty& property,
                                     const cDataTreeOptions& options) const;
    // Rows "Name", "Serial Number", "Firmware" (when known), "Status", "Connection".
    void addCrateInformation(std::vector<cDeviceProperty>& rows) const;

    // ---- virtual operations ----------------------------------------------------------
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& tree,
                                       const cDataTreeOptions& options) override;
    using cDevice::deviceVirtualUpdateData;
    bool deviceVirtualUpdateData(cDeviceProperty& property) override;
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                             const cDataTreeOptions& options) override;
    // An SNMP answer without error status: system-group bindings go to systemTree; any
    // other binding makes the result false (one under the enterprise identifier identifies
    // the crate). `taken` counts the bindings; `nextOid` stays empty. Ignored (false) once
    // the interrupt flag is set.
    bool deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                    std::string& nextOid) override;
    // Clears the has-answered flag (and counts a value change) when it was set.
    void deviceVirtualConnectionError() override;
    // The system table of an emulated crate of that kind (identity by kind, up time,
    // services), agentMacAddress and the TMH flag; raises the structure counter. The
    // caller holds the device mutex.
    void createTesmarTmcAgent(vcu::vcu_agent_crate_type kind);
    // The emulated agent's handler: the base answers from its system table only.
    virtual bool snmpDeviceVirtualHandleRequest(int mode, variable_list* binding,
                                                const std::string& community, cQvLogger& logger);
    // GET (160) or GETNEXT (161) of the system table up to systemBaseOid followed by
    // agentLastSystemOid; the answer written into the binding. False for anything else.
    bool handleRequestImpl(int mode, variable_list* binding, const std::string& community,
                           cQvLogger& logger);

    std::vector<unsigned> systemBaseOid;       // 1.3.6.1.2.1.1
    std::vector<unsigned> agentLastSystemOid;  // last object of the agent's system table
    cSnmpTree systemTree;                      // keyed relative to systemBaseOid
    std::vector<unsigned> tmpOid;              // scratch for the raw-array forms
    std::string agentMacAddress;               // MAC address text of an emulated crate
    std::string crateName;
    std::string crateFirmware;
    std::string crateSerialNumber;
    bool flagTmhController = false;
    // The description the log was last given (logSystemDescriptionLocked).
    std::string loggedSystemDescription;
    // Set when the device's reading is stopped: answers are ignored from then on.
    bool flagInterruptThread = false;

private:
    bool checkIsIdentifiedObjectId(const std::string& objectId) const;
    std::string getShownStatusText() const;
};

}  // namespace qv3
