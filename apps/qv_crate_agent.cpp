// The emulated crate's SNMP agent server: one emulated crate device answering SNMP
// versions 1 and 2c (GET, GETNEXT, GETBULK, SET) on one UDP socket, with a 1 s emulation
// tick. No GTK, no SMUX, no TCP, no configuration file of the machine read.
//
// Arguments (all optional):
//   --address A        IPv4 address to listen on (default 127.0.0.1)
//   --port N           UDP port (default 16161)
//   --kind K           emulated crate kind (vcu_agent_crate_type, default 0)
//   --slots L          slot kinds from slot 1, comma-separated (vcu_agent_slot_type), e.g. 1,2
//   --read-community T, --write-community T, --admin-community T, --highest-community T
//                      the four community texts (defaults: the crate's own)
//   --tick-ms N        emulation tick period in milliseconds (default 1000, 0: none)
//   --writable-measurements 1
//                      the outputs' measured voltages and current take SET requests of the
//                      write community, so that a test can give each output values of its own
//   -h, --help         the usage on standard output
// Standard output gets one line once it listens ("qv_crate_agent: crate kind K listening on
// udp:A:N"), the handler's information messages ("writing to ...") and its "request
// FAILED : ..." lines; standard error the library's own messages and, for a bad argument,
// what is wrong followed by the usage (status 2). SIGINT or SIGTERM end it.

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/agent/net-snmp-agent-includes.h>
// clang-format on

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_arguments.h"
#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/agent_community.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"

namespace
{

using qv3::cSnmpTesmarCrate;

volatile sig_atomic_t flagStop = 0;
int wakePipe[2] = {-1, -1};

void onSignal(int /*number*/)
{
    const int saved = errno;
    flagStop = 1;
    const char byte = 's';
    static_cast<void>(::write(wakePipe[1], &byte, 1));
    errno = saved;
}

void onWake(int descriptor, void* /*data*/)
{
    char bytes[64];
    while (::read(descriptor, bytes, sizeof(bytes)) > 0) {
    }
}

// The handler's messages, one line each on standard output.
class cConsoleReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned /*level*/, const std::string& text) override
    {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
};

struct cServer
{
    cSnmpTesmarCrate* crate = nullptr;
    qv3::cQvLogger logger{1};
};

cServer server;

// The error a refused GET gets: noSuchInstance when the object's parent is a node of the
// crate's trees (a table or group without that instance), noSuchObject otherwise.
int classifyGetRefusal(const variable_list* binding)
{
    cSnmpTesmarCrate& crate = *server.crate;
    qv3::cQvScopedLock lock(crate.deviceMutex);
    std::vector<unsigned> relative;
    const qv3::cSnmpTree* tree = nullptr;
    if (cSnmpTesmarCrate::getRelativeOid(binding, crate.baseOid, relative))
        tree = &crate.snmpTree;
    else if (cSnmpTesmarCrate::getRelativeOid(binding, crate.systemBaseOid, relative))
        tree = &crate.systemTree;
    if (tree == nullptr)
        return SNMP_NOSUCHOBJECT;
    relative.pop_back();
    return tree->reach(relative) != nullptr ? SNMP_NOSUCHINSTANCE : SNMP_NOSUCHOBJECT;
}

// The error a refused SET binding gets in the first phase.
int classifySetRefusal(const variable_list* binding, const std::string& community)
{
    cSnmpTesmarCrate& crate = *server.crate;
    if (crate.getAccessRight(community) < qv3::snmpTesmarCrate::access_write)
        return SNMP_ERR_NOACCESS;
    qv3::cQvScopedLock lock(crate.deviceMutex);
    std::vector<unsigned> relative;
    if (!cSnmpTesmarCrate::getRelativeOid(binding, crate.baseOid, relative))
        return SNMP_ERR_NOTWRITABLE;
    const qv3::cSnmpTree* node = crate.snmpTree.reach(relative);
    if (node == nullptr || !node->children.empty() || !node->property.flagWritable)
        return SNMP_ERR_NOTWRITABLE;
    // The object takes writes: the value does not fit it.
    return SNMP_ERR_WRONGTYPE;
}

int handleCrate(netsnmp_mib_handler* /*handler*/, netsnmp_handler_registration* registration,
                netsnmp_agent_request_info* info, netsnmp_request_info* requests)
{
    std::string community;
    if (info->asp != nullptr && info->asp->pdu != nullptr && info->asp->pdu->community != nullptr) {
        community.assign(reinterpret_cast<const char*>(info->asp->pdu->community),
                         info->asp->pdu->community_len);
    }
    cSnmpTesmarCrate& crate = *server.crate;
    for (netsnmp_request_info* request = requests; request != nullptr; request = request->next) {
        if (request->processed)
            continue;
        variable_list* binding = request->requestvb;
        const int mode = info->mode;
        if (mode == MODE_GET || mode == MODE_GETNEXT) {
            const std::vector<oid> name(binding->name, binding->name + binding->name_length);
            // The library passes a GETNEXT on to the next subtree with the name it had:
            // the crate looks for the first object of the subtree instead.
            if (mode == MODE_GETNEXT &&
                snmp_oid_compare(binding->name, binding->name_length, registration->rootoid,
                                 registration->rootoid_len) < 0) {
                snmp_set_var_objid(binding, registration->rootoid, registration->rootoid_len);
            }
            if (crate.snmpDeviceVirtualHandleRequest(mode, binding, community, server.logger))
                continue;
            // The binding as it came: the handler may have named an answer it then
            // could not give.
            snmp_set_var_objid(binding, name.data(), name.size());
            snmp_set_var_typed_value(binding, ASN_NULL, nullptr, 0);
            // An unanswered GETNEXT goes on to the next subtree, or ends the view.
            if (mode == MODE_GET)
                netsnmp_set_request_error(info, request, classifyGetRefusal(binding));
            continue;
        }
        if (crate.snmpDeviceVirtualHandleRequest(mode, binding, community, server.logger))
            continue;
        switch (mode) {
        case MODE_SET_RESERVE1:
            netsnmp_set_request_error(info, request, classifySetRefusal(binding, community));
            break;
        case MODE_SET_RESERVE2:
        case MODE_SET_ACTION:
            netsnmp_set_request_error(info, request, SNMP_ERR_NOACCESS);
            break;
        case MODE_SET_COMMIT:
            netsnmp_set_request_error(info, request, SNMP_ERR_COMMITFAILED);
            break;
        case MODE_SET_UNDO:
            netsnmp_set_request_error(info, request, SNMP_ERR_UNDOFAILED);
            break;
        default:
            break;  // free: nothing to report
        }
    }
    return SNMP_ERR_NOERROR;
}

void onTick(unsigned /*registration*/, void* /*data*/)
{
    server.crate->deviceVirtualUpdateTimerEvent();
}

// The output table's sense voltage, terminal voltage and current columns (output table
// 3.2.1 below the crate maker's subtree, columns 5 to 7) take writes.
void makeMeasurementsWritable(cSnmpTesmarCrate& crate)
{
    qv3::cSnmpTree* table = &crate.snmpTree;
    for (unsigned key : {1u, 3u, 2u, 1u}) {
        const auto child = table->children.find(key);
        if (child == table->children.end())
            return;
        table = &child->second;
    }
    for (unsigned column : {5u, 6u, 7u}) {
        const auto found = table->children.find(column);
        if (found == table->children.end())
            continue;
        for (auto& [index, leaf] : found->second.children)
            leaf.property.flagWritable = true;
    }
}

bool parseUnsigned(const std::string& text, unsigned long limit, unsigned long& value)
{
    if (text.empty() || text.size() > 10)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && text[0] != '-' && text[0] != '+' && value <= limit;
}

bool parseSlots(const std::string& text, std::vector<vcu::vcu_agent_slot_type>& slots)
{
    slots.clear();
    if (text.empty())
        return true;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        unsigned long value = 0;
        if (!parseUnsigned(part, 0xffffffffu, value))
            return false;
        slots.push_back(static_cast<vcu::vcu_agent_slot_type>(value));
        if (comma == std::string::npos)
            return slots.size() <= 64;
        start = comma + 1;
    }
}

// Removes the private folder (made by this process) with what the library put there.
struct cFolderRemover
{
    std::string path;
    ~cFolderRemover()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const char* const usageText =
    "usage: qv_crate_agent [--address IPV4] [--port N] [--kind K] [--slots 1,2,...]\n"
    "       [--read-community T] [--write-community T] [--admin-community T]\n"
    "       [--highest-community T] [--tick-ms N] [--writable-measurements 1]\n"
    "Serves one emulated crate over SNMP (versions 1 and 2c) on one UDP socket until\n"
    "SIGINT or SIGTERM; once it listens it prints one line with its address, port and kind.\n"
    "  --address IPV4     address to listen on (127.0.0.1)\n"
    "  --port N           UDP port (16161)\n"
    "  --kind K           emulated crate kind (0)\n"
    "  --slots L          the kinds of the modules in the slots, comma-separated\n"
    "  --read-community T, --write-community T, --admin-community T, --highest-community T\n"
    "                     the crate's communities (its own by default)\n"
    "  --tick-ms N        emulation tick in milliseconds (1000; 0: none)\n"
    "  --writable-measurements 1\n"
    "                     the outputs' measured values take SET requests too\n"
    "  -h, --help         this text\n";

int usage(const std::string& problem)
{
    return appArguments::refuseArgument("qv_crate_agent", problem, usageText);
}

}  // namespace

int main(int argc, char** argv)
{
    cSnmpTesmarCrate crate(nullptr, nullptr);
    std::string address = "127.0.0.1";
    unsigned long port = 16161;
    unsigned long kind = 0;
    unsigned long tickMilliseconds = 1000;
    bool writableMeasurements = false;
    std::vector<vcu::vcu_agent_slot_type> slots;
    if (appArguments::answerHelpRequest(argc, argv, usageText))
        return 0;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        // A word that is no option is not echoed: it may be a community.
        if (option.rfind("--", 0) != 0)
            return usage("argument " + std::to_string(i) + " is no option");
        if (i + 1 >= argc)
            return usage("missing value after " + option);
        const std::string value = argv[i + 1];
        if (option == "--address") {
            in_addr parsed{};
            if (::inet_pton(AF_INET, value.c_str(), &parsed) != 1)
                return usage("not an IPv4 address: " + value);
            address = value;
        } else if (option == "--port") {
            if (!parseUnsigned(value, 65535, port) || port == 0)
                return usage("not a port: " + value);
        } else if (option == "--kind") {
            if (!parseUnsigned(value, 0xffffffffu, kind))
                return usage("not a crate kind: " + value);
        } else if (option == "--slots") {
            if (!parseSlots(value, slots))
                return usage("not a slot list: " + value);
        } else if (option == "--tick-ms") {
            if (!parseUnsigned(value, 3600000, tickMilliseconds))
                return usage("not a tick period: " + value);
        } else if (option == "--writable-measurements") {
            if (value != "0" && value != "1")
                return usage("not 0 or 1: " + value);
            writableMeasurements = value == "1";
        } else if (option == "--read-community" || option == "--write-community" ||
                   option == "--admin-community" || option == "--highest-community") {
            // The text itself is never echoed.
            if (!qv3::checkAgentCommunity(value))
                return usage("a community must be 1 to 255 printable characters without "
                             "blanks, quotes, '#' or '\\' (" +
                             option + ")");
            if (option == "--read-community")
                crate.communityRead = value;
            else if (option == "--write-community")
                crate.communityWrite = value;
            else if (option == "--admin-community")
                crate.communityAdministrator = value;
            else
                crate.communityHighest = value;
        } else {
            return usage("unknown option " + option);
        }
    }

    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // The crate before the socket opens: the first request finds it built.
    crate.ipAddress = qv3::cIpAddress(address);
    crate.port = static_cast<unsigned>(port);
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.createAgent(static_cast<vcu::vcu_agent_crate_type>(kind), slots);
        if (writableMeasurements)
            makeMeasurementsWritable(crate);
    }
    server.crate = &crate;
    cConsoleReceiver receiver;
    server.logger.setLoggerCallBack(&receiver);

    // Nothing of the machine's SNMP set-up is read and no state is kept between runs: the
    // library's configuration and persistent paths are a private empty folder, removed at
    // the end.
    const char* temporary = std::getenv("TMPDIR");
    std::string privateFolder =
        std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
        "/qv_crate_agent.XXXXXX";
    if (::mkdtemp(privateFolder.data()) == nullptr) {
        std::fprintf(stderr, "qv_crate_agent: cannot create a private folder\n");
        return 1;
    }
    cFolderRemover removeFolder{privateFolder};
    setenv("SNMPCONFPATH", privateFolder.c_str(), 1);
    setenv("SNMP_PERSISTENT_DIR", privateFolder.c_str(), 1);
    setenv("MIBS", "", 1);
    setenv("MIBDIRS", "", 1);
    snmp_disable_log();
    // Errors only: no line per request.
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_STDERR, LOG_ERR);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    // One UDP endpoint; SMUX (a TCP listener) stays off.
    const std::string endpoint = "udp:" + address + ":" + std::to_string(port);
    netsnmp_ds_set_string(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_PORTS, endpoint.c_str());
    add_to_init_list(const_cast<char*>("-smux"));
    init_agent("qv_crate_agent");

    // The crate answers the system group and the crate maker's subtree.
    std::vector<oid> systemRoot(crate.systemBaseOid.begin(), crate.systemBaseOid.end());
    std::vector<oid> crateRoot(crate.baseOid.begin(), crate.baseOid.end());
    for (const std::vector<oid>* root : {&systemRoot, &crateRoot}) {
        netsnmp_handler_registration* registration = netsnmp_create_handler_registration(
            root == &systemRoot ? "qv_crate_system" : "qv_crate", handleCrate, root->data(),
            root->size(), HANDLER_CAN_RWRITE);
        if (registration == nullptr ||
            netsnmp_register_handler(registration) != MIB_REGISTERED_OK) {
            std::fprintf(stderr, "qv_crate_agent: the handler could not be registered\n");
            return 1;
        }
    }

    init_snmp("qv_crate_agent");
    // The library drops every other community before the handler runs; the handler sets
    // the levels. A loopback server admits loopback senders only.
    const bool loopback = address.rfind("127.", 0) == 0;
    for (const std::string* community : {&crate.communityRead, &crate.communityWrite,
                                         &crate.communityAdministrator, &crate.communityHighest}) {
        std::string line = "rwcommunity " + *community + (loopback ? " 127.0.0.1" : " default");
        netsnmp_config(line.data());
    }
    if (init_master_agent() != 0) {
        std::fprintf(stderr, "qv_crate_agent: cannot listen on %s\n", endpoint.c_str());
        return 1;
    }
    // The one line that tells a user, or a script waiting for it, what is served where.
    std::printf("qv_crate_agent: crate kind %lu listening on %s\n", kind, endpoint.c_str());
    std::fflush(stdout);
    register_readfd(wakePipe[0], onWake, nullptr);
    if (tickMilliseconds != 0) {
        timeval period{};
        period.tv_sec = static_cast<time_t>(tickMilliseconds / 1000);
        period.tv_usec = static_cast<suseconds_t>((tickMilliseconds % 1000) * 1000);
        snmp_alarm_register_hr(period, SA_REPEAT, onTick, nullptr);
    }

    while (!flagStop)
        agent_check_and_process(1);
    snmp_shutdown("qv_crate_agent");
    server.logger.setLoggerCallBack(nullptr);
    return 0;
}
