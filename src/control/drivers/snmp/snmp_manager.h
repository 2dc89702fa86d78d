// qv3::cSnmpManager: the program's SNMP client (versions 1 and 2c) run by the worker
// queue: system-group reads, update-plan passes, one-SET writes and walk dumps; SNMP crate
// driver.
#pragma once

#include <string>
#include <vector>

#include "base/threads/qv_mutex.h"
#include "control/records/device_property.h"

// Net-SNMP's session and request records; only the manager's source includes the library.
struct snmp_session;
struct snmp_pdu;

namespace qv3
{

class cDevice;
class cQvLoggerCallBack;

// It knows nothing of crates: what to read, what to write and how to read an answer come
// from the device's SNMP operations. Every request opens its own library session to the
// device, sends once (reads retransmit on time-out), waits and closes it; the session's
// socket is connected to the peer, so a datagram from any other address or port is never
// taken for an answer. Messages go to the device's crate-message log (a device that stops
// answering is reported once, and again when it answers), what the library itself logs to
// the library log receiver; nothing goes to standard error, no text carries the community.
//
// Threads: one worker thread calls the reads, writes and the walk; closeExecutionQueue and
// checkIsClosing may come from any thread. The manager holds no lock of its own while it
// calls the device; the device operations take the device mutex where they need it.
class cSnmpManager
{
public:
    // Initialises the library once per process (application name "qv_snmp"; the library
    // reads SNMPCONFPATH and SNMP_PERSISTENT_DIR then) and fills the session template.
    cSnmpManager();
    ~cSnmpManager();
    cSnmpManager(const cSnmpManager&) = delete;
    cSnmpManager& operator=(const cSnmpManager&) = delete;

    // The library's version code: 0 (SNMPv1) for interface types 12, 15 and 50 to 53, 1
    // (SNMPv2c) for every other type.
    static int getSnmpVersion(const cDevice* device);
    // Where the library's own messages go (any thread calls it, so the receiver must take
    // messages from any thread). Lines logged before a receiver is set are held (a few)
    // and passed to it; without one they are dropped. detach clears it only when it is
    // `receiver`, and returns once no message is being passed to it.
    static void setLibraryLogReceiver(cQvLoggerCallBack* receiver);
    static void detachLibraryLogReceiver(cQvLoggerCallBack* receiver);
    bool checkIsClosing();
    // Every read, write and walk fails from now on before it opens a session; a walk in
    // progress ends before its next request. Any thread.
    void closeExecutionQueue();

    // The standard system group: six GETs under version 1, one GETBULK under version 2c;
    // type 11 tries 13, then 12, and keeps the one that answered (back to 11 when none
    // did); when only 12 answered, 13 is tried once more and kept when it answers now.
    // False for a null device, types 14 and 17 and when nothing was read.
    bool readGenericDeviceProperties(cDevice* device);
    // One pass over the device's update plan (GET, or GETBULK in chunks of at most 50
    // under version 2c, GETNEXT under version 1); the generic read while the device has
    // not answered. The outcome of the last entry read.
    bool readUpdateDeviceProperties(cDevice* device, bool flag);
    // All properties in one SET request, never retransmitted. True only for an answer
    // without error status, or when there was nothing to write.
    bool writeDeviceProperties(cDevice* device, const std::vector<cDeviceProperty>& properties);
    // Walks the device from .1 with GETNEXT into a new file "qv_snmp_walk_N.txt" of the
    // configuration folder (created exclusively, mode 0600: it may hold community
    // objects), one line per object in the library's variable format, and gives its path.
    // The walk ends at the end of the tree (v1 noSuchName, v2c endOfMibView), at an
    // answer that does not go forward, after walkObjectLimit objects, or on closing. False
    // and no file (empty name) when no object was read; false with the partial dump kept
    // (its path given) when an error or closing cut it short.
    bool performSnmpWalk(cDevice* device, std::string& fileName);

    // "." before each of the first `count` components (at most 128); empty for 0.
    static std::string oidToString(const unsigned int* oid, unsigned count);
    static std::string oidToString(const unsigned long* oid, unsigned count);

    // One read request of `pduType` for `oid`; hands the answer to the device. flagNoAnswer
    // stays true when nothing came back (no session, time-out, library failure).
    bool readImpl(int version, int pduType, cDevice& device, const std::string& oid,
                  bool& flagNoAnswer, unsigned& taken, std::string& nextOid);
    // One SET request built by the device within `capacity` bindings after skipping
    // `skip`; overflow is set when a binding did not fit.
    bool writeImpl(int version, cDevice& device, const std::vector<cDeviceProperty>& properties,
                   unsigned capacity, unsigned skip, unsigned& overflow);

    unsigned maxRepetitions = 10;  // sent in every GETBULK request
    unsigned nonRepeaters = 0;     // sent in every GETBULK request, never changed
    // Session time-out of every request, in microseconds, and the retransmissions of a
    // read or walk request; a SET is never retransmitted, so an agent never runs a command
    // twice.
    long timeoutMicroseconds = 1000000;
    int readRetries = 1;
    // Objects after which a walk stops.
    unsigned walkObjectLimit = 100000;

private:
    void* openSession(int version, cDevice& device, int retries);
    // The device answered: a reported silence ends with a message.
    void reportAnswer(cDevice& device);
    // The device did not answer: `text` is logged unless its silence is reported already.
    void reportSilence(cDevice& device, const std::string& text);
    void closeSession(void* session);

    bool flagClosing = false;  // guarded by mutex
    // A version the device may lack is being tried: its silence is not reported.
    bool flagVersionProbe = false;
    snmp_session* sessionTemplate = nullptr;
    std::string peerName;  // address ":" port of the latest request
    std::string transportName;
    cQvMutex mutex;
};

}  // namespace qv3
