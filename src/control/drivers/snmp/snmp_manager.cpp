// The SNMP manager: sessions, reads, plan passes, writes and walk dumps over Net-SNMP's
// single-session interface.
#include "control/drivers/snmp/snmp_manager.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "base/files/qv_config_file_dir.h"
#include "base/logging/qv_logger_call_back.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/core/device.h"
#include "control/drivers/snmp/snmp_pdu.h"

namespace qv3
{

namespace
{

constexpr unsigned maximumOidLength = 128;
// Sub-identifiers of a plan entry's chunk: GETBULK asks for at most this many repetitions.
constexpr unsigned bulkChunk = 50;
constexpr const char* walkFileStem = "qv_snmp_walk_";
constexpr unsigned walkFileTries = 100000;

// The part of the crate maker's tree the walk jumps over, and where it continues.
const oid walkSkippedSubtree[] = {1, 3, 6, 1, 4, 1, 88213, 1, 1, 1025};
const oid walkContinuation[] = {1, 3, 6, 1, 4, 1, 88213, 1, 3, 1, 0};

bool checkIsVersionOneType(unsigned type)
{
    return type == 12 || type == 15 || (type >= 50 && type <= 53);
}

bool checkIsException(const variable_list* binding)
{
    return binding->type == SNMP_NOSUCHOBJECT || binding->type == SNMP_NOSUCHINSTANCE ||
           binding->type == SNMP_ENDOFMIBVIEW;
}

bool checkStartsWith(const oid* name, size_t length, const oid* prefix, size_t prefixLength)
{
    return length >= prefixLength && std::equal(prefix, prefix + prefixLength, name);
}

// What the library logs (snmp_log) goes to the receiver the application names, never to
// standard error. Lines that come before a receiver is set are held (a few); a line equal
// to the one before is passed once.
struct cLibraryLog
{
    std::mutex mutex;
    cQvLoggerCallBack* receiver = nullptr;
    std::vector<std::pair<unsigned, std::string>> held;
    std::string last;
};

cLibraryLog& libraryLog()
{
    static cLibraryLog log;
    return log;
}

constexpr size_t heldLibraryLines = 16;

unsigned levelOfPriority(int priority)
{
    if (priority <= LOG_ERR)
        return 3;
    if (priority == LOG_WARNING)
        return 5;
    return 1;
}

int onLibraryLog(int /*major*/, int /*minor*/, void* serverArgument, void* /*clientArgument*/)
{
    const auto* message = static_cast<const snmp_log_message*>(serverArgument);
    if (message == nullptr || message->msg == nullptr)
        return 0;
    std::string text = message->msg;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.empty())
        return 0;
    const unsigned level = levelOfPriority(message->priority);
    cLibraryLog& log = libraryLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    if (text == log.last)
        return 0;
    log.last = text;
    text = "SNMP library: " + text;
    if (log.receiver != nullptr)
        log.receiver->loggerCallBackVirtualLogMessage(level, text);
    else if (log.held.size() < heldLibraryLines)
        log.held.emplace_back(level, text);
    return 0;
}

void initialiseLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, onLibraryLog, nullptr);
        // An enabled handler keeps the library from falling back to standard error.
        static_cast<void>(netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_INFO));
        init_snmp("qv_snmp");
    });
}

// The library's text of the session's last failure ("Unknown host", ...).
std::string sessionErrorText(void* session)
{
    int libraryError = 0;
    int systemError = 0;
    char* text = nullptr;
    snmp_sess_error(session, &libraryError, &systemError, &text);
    std::string result = text != nullptr ? text : "";
    SNMP_FREE(text);
    return result;
}

// A text that ends with a full stop.
std::string sentence(std::string text)
{
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

// Opens a new dump file "qv_snmp_walk_N.txt" in `folder`, N counting from 1: created
// exclusively and without following a link, readable by the user only.
FILE* createWalkFile(const std::string& folder, std::string& path)
{
    for (unsigned counter = 1; counter <= walkFileTries; ++counter) {
        path = folder + walkFileStem + std::to_string(counter) + ".txt";
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        FILE* file = ::fdopen(descriptor, "w");
        if (file == nullptr) {
            ::close(descriptor);
            ::unlink(path.c_str());
            break;
        }
        return file;
    }
    path.clear();
    return nullptr;
}

}  // namespace

void cSnmpManager::setLibraryLogReceiver(cQvLoggerCallBack* receiver)
{
    cLibraryLog& log = libraryLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.receiver = receiver;
    if (receiver == nullptr)
        return;
    for (const auto& [level, text] : log.held)
        receiver->loggerCallBackVirtualLogMessage(level, text);
    log.held.clear();
}

void cSnmpManager::detachLibraryLogReceiver(cQvLoggerCallBack* receiver)
{
    cLibraryLog& log = libraryLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.receiver == receiver)
        log.receiver = nullptr;
}

void cSnmpManager::reportAnswer(cDevice& device)
{
    cQvScopedLock lock(device.deviceMutex);
    if (!device.flagSilenceReported)
        return;
    device.flagSilenceReported = false;
    device.logCrateMessageLocked(1, "Connection \"" + peerName + "\" answers again.");
}

void cSnmpManager::reportSilence(cDevice& device, const std::string& text)
{
    cQvScopedLock lock(device.deviceMutex);
    if (device.flagSilenceReported)
        return;
    device.flagSilenceReported = true;
    device.logCrateMessageLocked(2, text);
}

cSnmpManager::cSnmpManager()
{
    initialiseLibraryOnce();
    sessionTemplate = new snmp_session;
    snmp_sess_init(sessionTemplate);
}

cSnmpManager::~cSnmpManager()
{
    delete sessionTemplate;
}

int cSnmpManager::getSnmpVersion(const cDevice* device)
{
    if (device != nullptr && checkIsVersionOneType(device->interfaceType.load()))
        return SNMP_VERSION_1;
    return SNMP_VERSION_2c;
}

bool cSnmpManager::checkIsClosing()
{
    cQvScopedLock lock(mutex);
    return flagClosing;
}

void cSnmpManager::closeExecutionQueue()
{
    cQvScopedLock lock(mutex);
    flagClosing = true;
}

std::string cSnmpManager::oidToString(const unsigned int* name, unsigned count)
{
    std::string text;
    count = std::min(count, maximumOidLength);
    for (unsigned i = 0; i < count; ++i)
        text += "." + std::to_string(name[i]);
    return text;
}

std::string cSnmpManager::oidToString(const unsigned long* name, unsigned count)
{
    std::string text;
    count = std::min(count, maximumOidLength);
    for (unsigned i = 0; i < count; ++i)
        text += "." + std::to_string(name[i]);
    return text;
}

void* cSnmpManager::openSession(int version, cDevice& device, int retries)
{
    // Only a parsed address reaches the library: its peer text could otherwise name
    // another transport.
    if (!device.ipAddress.checkIsValid())
        return nullptr;
    const std::string& host = device.ipAddress.ipName;
    peerName = host + ":" + std::to_string(device.port);
    transportName = "udp:" + peerName;
    sessionTemplate->version = version;
    sessionTemplate->peername = transportName.data();
    sessionTemplate->community =
        reinterpret_cast<u_char*>(const_cast<char*>(device.community.data()));
    sessionTemplate->community_len = device.community.size();
    sessionTemplate->timeout = timeoutMicroseconds;
    sessionTemplate->retries = retries;
    void* session = snmp_sess_open(sessionTemplate);
    sessionTemplate->peername = nullptr;
    sessionTemplate->community = nullptr;
    sessionTemplate->community_len = 0;
    if (session == nullptr)
        return nullptr;

    // A connected UDP socket takes datagrams from the peer only: an answer from any
    // other address or port is dropped by the system and never parsed.
    netsnmp_transport* transport = snmp_sess_transport(session);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    bool connected = false;
    if (transport != nullptr && transport->sock >= 0 &&
        ::getaddrinfo(host.c_str(), std::to_string(device.port).c_str(), &hints, &found) == 0) {
        connected = ::connect(transport->sock, found->ai_addr, found->ai_addrlen) == 0;
        ::freeaddrinfo(found);
    }
    if (!connected) {
        snmp_sess_close(session);
        return nullptr;
    }
    return session;
}

void cSnmpManager::closeSession(void* session)
{
    snmp_sess_close(session);
}

bool cSnmpManager::readImpl(int version, int pduType, cDevice& device, const std::string& oidText,
                            bool& flagNoAnswer, unsigned& taken, std::string& nextOid)
{
    flagNoAnswer = true;
    if (checkIsClosing())
        return false;
    void* session = openSession(version, device, readRetries);
    if (session == nullptr)
        return false;
    netsnmp_pdu* request = snmp_pdu_create(pduType);
    oid name[maximumOidLength];
    size_t nameLength = maximumOidLength;
    if (request == nullptr || snmp_parse_oid(oidText.c_str(), name, &nameLength) == nullptr) {
        flagNoAnswer = false;
        if (request != nullptr)
            snmp_free_pdu(request);
        closeSession(session);
        return false;
    }
    snmp_add_null_var(request, name, nameLength);
    // The two fields mean error status and index in every other request kind.
    if (pduType == SNMP_MSG_GETBULK) {
        request->max_repetitions = static_cast<long>(maxRepetitions);
        request->non_repeaters = static_cast<long>(nonRepeaters);
    }

    netsnmp_pdu* response = nullptr;
    const int status = snmp_sess_synch_response(session, request, &response);
    long errorStatus = response != nullptr ? response->errstat : SNMP_ERR_GENERR;
    // Under v2c a GET of a missing object is answered with an exception in place of the
    // value: that fails the entry like an error answer, so callers see the object is not
    // there under both versions.
    bool exception = false;
    if (status == STAT_SUCCESS && errorStatus == SNMP_ERR_NOERROR && pduType == SNMP_MSG_GET) {
        for (const variable_list* binding = response->variables; binding != nullptr;
             binding = binding->next_variable) {
            exception = exception || checkIsException(binding);
        }
    }

    bool result = false;
    std::string head;
    std::string reason;  // the library's text, where it has more to say than the head
    if (status == STAT_SUCCESS && errorStatus == SNMP_ERR_NOERROR && !exception) {
        device.deviceVirtualWriteSnmpData(response->variables, taken, nextOid);
        flagNoAnswer = false;
        result = true;
    } else if (status == STAT_SUCCESS) {
        reason = exception ? std::string("no such object") : snmp_errstring(errorStatus);
        head = "An error occurred in transmission when reading oid ";
        flagNoAnswer = false;
    } else if (status == STAT_TIMEOUT) {
        head = "A timeout occurred when reading oid ";
    } else {
        reason = sessionErrorText(session);
        head = "An error occurred when reading oid ";
    }
    if (response != nullptr)
        snmp_free_pdu(response);
    closeSession(session);
    if (!flagNoAnswer)
        reportAnswer(device);
    if (!head.empty()) {
        std::string text = head + "\"" + oidText + "\" from connection \"" + peerName + "\".";
        if (!reason.empty())
            text += " Reason: " + sentence(reason);
        // A device that does not answer is reported once, until it answers again; an
        // error answer is reported each time.
        if (!flagNoAnswer)
            device.lockAndLogCrateMessage(2, text);
        else if (!flagVersionProbe)
            reportSilence(device, text);
    }
    return result;
}

bool cSnmpManager::readGenericDeviceProperties(cDevice* device)
{
    if (device == nullptr)
        return false;
    unsigned taken = 0;
    std::string nextOid;
    bool flagNoAnswer = false;
    switch (device->interfaceType.load()) {
    case 12:
    case 15:
    case 50:
    case 51:
    case 52:
    case 53: {
        bool result = false;
        for (const char* object :
             {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.3.0",
              ".1.3.6.1.2.1.1.4.0", ".1.3.6.1.2.1.1.5.0", ".1.3.6.1.2.1.1.6.0"}) {
            if (readImpl(SNMP_VERSION_1, SNMP_MSG_GET, *device, object, flagNoAnswer, taken,
                         nextOid)) {
                result = true;
            }
        }
        return result;
    }
    case 13:
    case 16:
        return readImpl(SNMP_VERSION_2c, SNMP_MSG_GETBULK, *device, ".1.3.6.1.2.1.1", flagNoAnswer,
                        taken, nextOid);
    case 11:
        device->interfaceType = 13;
        if (readGenericDeviceProperties(device))
            return true;
        device->interfaceType = 12;
        if (readGenericDeviceProperties(device)) {
            // A device that came up while the version-1 reads ran may speak version 2c as
            // well: asked once more, it is not kept at one GETNEXT per object for good.
            // Its silence under 2c then says nothing about the connection.
            const unsigned versionOne = device->interfaceType.load();  // 12, 15 identified
            device->interfaceType = 13;
            flagVersionProbe = true;
            const bool secondVersion = readGenericDeviceProperties(device);
            flagVersionProbe = false;
            if (!secondVersion)
                device->interfaceType = versionOne;
            else if (versionOne == 15)
                device->interfaceType = 16;  // identified under version 1 already
            return true;
        }
        device->interfaceType = 11;
        return false;
    default:
        return false;
    }
}

bool cSnmpManager::readUpdateDeviceProperties(cDevice* device, bool flag)
{
    if (device == nullptr)
        return false;
    bool answered = false;
    {
        cQvScopedLock lock(device->deviceMutex);
        answered = device->flagConnected;
    }
    if (!answered)
        return readGenericDeviceProperties(device);

    const int version = getSnmpVersion(device);
    const unsigned savedMaxRepetitions = maxRepetitions;
    unsigned index = 0;
    bool result = false;
    for (;;) {
        unsigned count = 0;
        std::string entryOid;
        if (!device->deviceVirtualGetUpdateInformationSnmp(flag, index, count, entryOid))
            break;
        if (entryOid.empty()) {
            ++index;
            continue;
        }
        bool flagNoAnswer = false;
        unsigned taken = 0;
        std::string nextOid;
        bool entry = false;
        if (count == 0) {
            entry =
                readImpl(version, SNMP_MSG_GET, *device, entryOid, flagNoAnswer, taken, nextOid);
        } else if (version == SNMP_VERSION_2c && count <= bulkChunk) {
            maxRepetitions = count;
            nextOid.clear();
            entry = readImpl(SNMP_VERSION_2c, SNMP_MSG_GETBULK, *device, entryOid, flagNoAnswer,
                             taken, nextOid);
        } else {
            unsigned done = 0;
            while (done < count) {
                nextOid.clear();
                if (version == SNMP_VERSION_2c) {
                    maxRepetitions = std::min(count - done, bulkChunk);
                    entry = readImpl(SNMP_VERSION_2c, SNMP_MSG_GETBULK, *device, entryOid,
                                     flagNoAnswer, taken, nextOid);
                } else {
                    entry = readImpl(SNMP_VERSION_1, SNMP_MSG_GETNEXT, *device, entryOid,
                                     flagNoAnswer, taken, nextOid);
                }
                if (!entry || taken == 0 || nextOid.empty())
                    break;
                done += taken;
                entryOid = nextOid;
            }
        }
        result = entry;
        if (!entry) {
            if (flagNoAnswer) {
                device->deviceVirtualConnectionError();
                result = false;
                break;
            }
            device->deviceVirtualGetUpdateInformationFailedSnmp(index, entryOid);
            result = false;
        }
        ++index;
    }
    maxRepetitions = savedMaxRepetitions;
    return result;
}

bool cSnmpManager::writeDeviceProperties(cDevice* device,
                                         const std::vector<cDeviceProperty>& properties)
{
    if (device == nullptr)
        return false;
    unsigned overflow = 0;
    return writeImpl(getSnmpVersion(device), *device, properties, 0xffffffffu, 0, overflow);
}

bool cSnmpManager::writeImpl(int version, cDevice& device,
                             const std::vector<cDeviceProperty>& properties, unsigned capacity,
                             unsigned skip, unsigned& overflow)
{
    overflow = 0;
    if (checkIsClosing())
        return false;
    // Never retransmitted: a SET whose answer was lost may have been carried out already.
    void* session = openSession(version, device, 0);
    if (session == nullptr)
        return false;
    netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_SET);
    if (request == nullptr) {
        closeSession(session);
        return false;
    }
    unsigned remaining = capacity;
    unsigned skipCount = skip;
    cSnmpPdu pdu(request, &remaining, &skipCount, &overflow);
    for (const cDeviceProperty& property : properties) {
        static_cast<void>(device.deviceVirtualAppendPropertyForSnmpWriteOperation(pdu, property));
        if (overflow != 0)
            break;
    }
    if (request->variables == nullptr) {
        snmp_free_pdu(request);
        closeSession(session);
        device.lockAndLogCrateMessage(5, "Nothing to write to device.");
        return true;
    }

    netsnmp_pdu* response = nullptr;
    const int status = snmp_sess_synch_response(session, request, &response);
    bool result = false;
    std::string message;
    std::string refusal;  // an error answer's reason and failed object
    bool reportFailure = false;
    if (status == STAT_SUCCESS && response != nullptr) {
        switch (response->errstat) {
        case SNMP_ERR_NOERROR: {
            unsigned taken = 0;
            std::string nextOid;
            device.deviceVirtualWriteSnmpData(response->variables, taken, nextOid);
            result = true;
            break;
        }
        case SNMP_ERR_READONLY:
        case SNMP_ERR_NOTWRITABLE:
            message = "Writing failed due to write protection.";
            break;
        case SNMP_ERR_COMMITFAILED:
            message = "Writing failed (device might be switched off).";
            break;
        default: {
            refusal = "The device refused the write. Reason: " +
                      sentence(snmp_errstring(response->errstat));
            if (response->errindex != 0) {
                long position = 1;
                const variable_list* failed = response->variables;
                for (; failed != nullptr && position != response->errindex;
                     failed = failed->next_variable) {
                    ++position;
                }
                if (failed != nullptr) {
                    refusal +=
                        " Failed object: " +
                        oidToString(failed->name, static_cast<unsigned>(failed->name_length)) + ".";
                }
            }
            reportFailure = true;
            break;
        }
        }
    } else if (status == STAT_TIMEOUT) {
        message = "A timeout occurred when writing to device.";
    } else {
        message = "Writing to device failed.";
    }
    const bool answered = status == STAT_SUCCESS && response != nullptr;
    if (response != nullptr)
        snmp_free_pdu(response);
    closeSession(session);
    if (answered)
        reportAnswer(device);
    if (!refusal.empty())
        device.lockAndLogCrateMessage(3, refusal);
    if (result)
        device.deviceVirtualGenerateLogMessagesAfterWritingSnmp(properties, true);
    else if (reportFailure)
        device.deviceVirtualGenerateLogMessagesAfterWritingSnmp(properties, false);
    if (!message.empty())
        device.lockAndLogCrateMessage(2, message);
    return result;
}

bool cSnmpManager::performSnmpWalk(cDevice* device, std::string& fileName)
{
    if (device == nullptr)
        return false;
    const std::string folder = getConfigFileDir(std::string(), std::string());
    // The folder may not exist yet; it is the user's own, so only the user may read it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        fileName.clear();
        return false;
    }
    FILE* file = createWalkFile(folder, fileName);
    if (file == nullptr) {
        fileName.clear();
        return false;
    }
    const int version = getSnmpVersion(device);
    void* session = checkIsClosing() ? nullptr : openSession(version, *device, readRetries);
    if (session == nullptr) {
        std::fclose(file);
        ::unlink(fileName.c_str());
        fileName.clear();
        return false;
    }

    oid current[maximumOidLength] = {1};
    size_t currentLength = 1;
    bool success = false;  // some answer carried objects
    bool failed = false;   // an error or closing cut the walk short
    unsigned objects = 0;
    while (objects < walkObjectLimit) {
        if (checkIsClosing()) {
            failed = true;
            break;
        }
        netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GETNEXT);
        if (request == nullptr) {
            failed = true;
            break;
        }
        snmp_add_null_var(request, current, currentLength);
        netsnmp_pdu* response = nullptr;
        const int status = snmp_sess_synch_response(session, request, &response);
        if (status != STAT_SUCCESS || response == nullptr) {
            if (status == STAT_TIMEOUT) {
                std::fprintf(file, "Timeout: No response from %s.\n", peerName.c_str());
            } else {
                std::fprintf(file, "An error occurred when reading oid \"%s\" from %s: %s\n",
                             oidToString(current, static_cast<unsigned>(currentLength)).c_str(),
                             peerName.c_str(), sessionErrorText(session).c_str());
            }
            if (response != nullptr)
                snmp_free_pdu(response);
            failed = true;
            break;
        }
        if (response->errstat != SNMP_ERR_NOERROR) {
            // Under version 1 the end of the tree is answered with noSuchName.
            if (!(version == SNMP_VERSION_1 && response->errstat == SNMP_ERR_NOSUCHNAME)) {
                std::fprintf(file, "Error in packet\nReason: %s\n",
                             snmp_errstring(response->errstat));
                failed = true;
            }
            snmp_free_pdu(response);
            break;
        }
        if (response->variables == nullptr) {
            snmp_free_pdu(response);
            break;
        }
        bool end = false;
        const variable_list* last = nullptr;
        for (const variable_list* binding = response->variables; binding != nullptr;
             binding = binding->next_variable) {
            fprint_variable(file, binding->name, binding->name_length, binding);
            ++objects;
            last = binding;
            // The end of the view, or an agent that does not go forward: the walk would
            // otherwise ask for the same objects again and again.
            if (checkIsException(binding) || snmp_oid_compare(binding->name, binding->name_length,
                                                              current, currentLength) <= 0) {
                end = true;
            }
        }
        success = true;
        if (!end) {
            currentLength = std::min<size_t>(last->name_length, maximumOidLength);
            std::copy(last->name, last->name + currentLength, current);
            if (checkStartsWith(current, currentLength, walkSkippedSubtree,
                                std::size(walkSkippedSubtree))) {
                std::fprintf(file, "....\n");
                currentLength = std::size(walkContinuation);
                std::copy(std::begin(walkContinuation), std::end(walkContinuation), current);
            }
        }
        snmp_free_pdu(response);
        if (end)
            break;
    }
    closeSession(session);
    const bool written = !std::ferror(file);
    if (std::fclose(file) != 0 || !written)
        failed = true;
    if (!success) {
        ::unlink(fileName.c_str());
        fileName.clear();
        return false;
    }
    return !failed;
}

}  // namespace qv3
