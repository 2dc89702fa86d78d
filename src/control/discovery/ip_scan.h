// qv3::cIpScan: the thread that probes a range of IPv4 addresses for SNMP crates and, for a
// single silent address, tells whether it answers a ping or HTTP; device discovery.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/buffers/qv_vector_memory.h"
#include "control/core/device.h"
#include "control/discovery/scan_thread.h"

class cVcuVirtual;

namespace qv3
{

class cIpAddress;

// Reports (request number 0, from the scan thread): 16 progress, 14 messages (severity 1
// or 2), 256 a device was found (sent while `mutex` is held), 257 the scan ended. The page
// calls every operation on its own thread; `mutex` guards every member.
//
// A reply counts only when it is a GetResponse with the probe's request-id that comes from
// a probed address and the probed port, once per address.
class cIpScan : public cScanThread
{
public:
    explicit cIpScan(cVcuVirtual& callBack);
    // Interrupts, asks the thread to stop and waits for it (every wait of the run is cut
    // into steps of at most 100 ms, so this takes at most about that long).
    ~cIpScan() override;
    cIpScan(const cIpScan&) = delete;
    cIpScan& operator=(const cIpScan&) = delete;

    void clear();
    // The range from `first` (one wildcard octet allowed, counted from 0) to `last`; an
    // address without wildcard is walked address by address. False while a scan runs, for
    // texts that are no addresses, first above last, more than 65,536 addresses, port 0 or
    // a community the probe cannot carry (over 92 bytes).
    bool scan(const std::string& first, const std::string& last, uint32_t port,
              const std::string& community);
    // "snmp://" address ":" port ":" community (a wildcard in the fourth octet covers 0 to
    // 255) or "network-scpi://" address ":" port (default community).
    bool scan(const std::string& connectionText);
    // Hands every found device over once.
    void getSucceeded(std::vector<cDevice>& devices);
    static void initializeSendPackage(cQvVectorMemory<unsigned char>& buffer,
                                      const std::string& community);
    void executeThread() override;

    // The community `clear` sets (and a network SCPI text is probed with): the stored
    // scan community of the GUI settings record, which hands it over whenever it loads or
    // resets its options; process-wide, `kShippedScanCommunity` until then.
    static constexpr const char* kShippedScanCommunity = "tolb";
    static std::string getDefaultScanCommunity();
    // False, keeping the previous value, for a community the probe cannot carry (empty or
    // over 92 bytes).
    static bool setDefaultScanCommunity(const std::string& community);

    cVcuVirtual& callBack;
    std::vector<cDevice> succeededDevices;
    std::string firstIpAddress;
    std::string lastIpAddress;
    uint32_t snmpPort = 0;
    std::string snmpCommunity;
    uint32_t numberOfIpAddresses = 1;
    bool flagCheckReachability = true;

private:
    void scanImpl();
    // The range as stored: its start and end, the walk and the address count; false for
    // a range that is refused.
    static bool resolveRange(const std::string& first, const std::string& last, cIpAddress& current,
                             cIpAddress& end, uint64_t& count);
    // Waits `milliseconds` in steps of at most 100 ms; false when interrupted meanwhile.
    bool waitInterruptibly(unsigned milliseconds);
    void checkReachability(const std::string& address);
};

}  // namespace qv3
