// A small SNMP agent for the crate tests: answers GET, GETNEXT and (through the library's
// bulk-to-next helper) GETBULK under versions 1 and 2c from a table of typed bindings in a
// file, on one UDP socket of 127.0.0.1. SIGHUP reloads the table; SIGINT and SIGTERM end it.
//
// Arguments: --port N --table FILE --folder DIR [--community NAME]...
// The folder receives the library's log ("agent.log"), its persistent files, "ready" once
// the socket is bound and "generation" (the number of tables loaded) after every load.
//
// Table lines: IDENTIFIER TYPE VALUE, identifiers in dotted form with a leading ".", in any
// order. Types: i INTEGER, u Gauge32, c Counter32, C Counter64, t TimeTicks, s text, x
// hexadecimal bytes (BITS), o object identifier, a IP address, F Opaque Float, e exception
// ("nosuchobject" or "nosuchinstance", answered to a GET and skipped by GETNEXT). Lines
// starting with "#" and empty lines are ignored.

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/agent/net-snmp-agent-includes.h>
// clang-format on

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct cEntry
{
    u_char type = ASN_NULL;
    std::vector<u_char> bytes;  // the value as the library takes it
    int exception = 0;          // SNMP_NOSUCHOBJECT or SNMP_NOSUCHINSTANCE
};

struct cOidLess
{
    bool operator()(const std::vector<oid>& a, const std::vector<oid>& b) const
    {
        return snmp_oid_compare(a.data(), a.size(), b.data(), b.size()) < 0;
    }
};

using table_type = std::map<std::vector<oid>, cEntry, cOidLess>;

table_type table;
std::string tablePath;
std::string folder;
unsigned generation = 0;
volatile sig_atomic_t flagStop = 0;
volatile sig_atomic_t flagReload = 0;
int wakePipe[2] = {-1, -1};

void onSignal(int number)
{
    const int saved = errno;
    if (number == SIGHUP)
        flagReload = 1;
    else
        flagStop = 1;
    const char byte = 's';
    static_cast<void>(::write(wakePipe[1], &byte, 1));
    errno = saved;
}

bool parseOid(const std::string& text, std::vector<oid>& out)
{
    out.clear();
    std::stringstream input(text);
    std::string piece;
    bool first = true;
    while (std::getline(input, piece, '.')) {
        if (piece.empty() && first) {
            first = false;
            continue;
        }
        first = false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(piece.c_str(), &end, 10);
        if (piece.empty() || *end != '\0')
            return false;
        out.push_back(static_cast<oid>(value));
    }
    return !out.empty();
}

template <typename T>
void store(cEntry& entry, const T& value)
{
    entry.bytes.resize(sizeof(T));
    std::memcpy(entry.bytes.data(), &value, sizeof(T));
}

bool parseEntry(const std::string& kind, const std::string& value, cEntry& entry)
{
    if (kind == "i") {
        entry.type = ASN_INTEGER;
        store(entry, static_cast<long>(std::strtol(value.c_str(), nullptr, 10)));
    } else if (kind == "u" || kind == "c" || kind == "t") {
        entry.type = kind == "u" ? ASN_GAUGE : kind == "c" ? ASN_COUNTER : ASN_TIMETICKS;
        store(entry, static_cast<u_long>(std::strtoul(value.c_str(), nullptr, 10)));
    } else if (kind == "C") {
        const unsigned long long number = std::strtoull(value.c_str(), nullptr, 10);
        counter64 c{};
        c.high = static_cast<u_long>(number >> 32);
        c.low = static_cast<u_long>(number & 0xffffffffu);
        entry.type = ASN_COUNTER64;
        store(entry, c);
    } else if (kind == "F") {
        entry.type = ASN_OPAQUE_FLOAT;
        store(entry, std::strtof(value.c_str(), nullptr));
    } else if (kind == "s") {
        entry.type = ASN_OCTET_STR;
        entry.bytes.assign(value.begin(), value.end());
    } else if (kind == "x") {
        entry.type = ASN_OCTET_STR;
        std::stringstream input(value);
        std::string byte;
        while (input >> byte)
            entry.bytes.push_back(static_cast<u_char>(std::strtoul(byte.c_str(), nullptr, 16)));
    } else if (kind == "o") {
        std::vector<oid> target;
        if (!parseOid(value, target))
            return false;
        entry.type = ASN_OBJECT_ID;
        entry.bytes.resize(target.size() * sizeof(oid));
        std::memcpy(entry.bytes.data(), target.data(), entry.bytes.size());
    } else if (kind == "a") {
        entry.type = ASN_IPADDRESS;
        std::stringstream input(value);
        std::string part;
        while (std::getline(input, part, '.'))
            entry.bytes.push_back(static_cast<u_char>(std::strtoul(part.c_str(), nullptr, 10)));
        if (entry.bytes.size() != 4)
            return false;
    } else if (kind == "e") {
        entry.exception = value == "nosuchinstance" ? SNMP_NOSUCHINSTANCE : SNMP_NOSUCHOBJECT;
    } else {
        return false;
    }
    return true;
}

void writeFileAtomically(const std::string& name, const std::string& text)
{
    const std::string path = folder + "/" + name;
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
    }
    std::rename(temporary.c_str(), path.c_str());
}

void loadTable()
{
    table_type loaded;
    std::ifstream input(tablePath);
    std::string line;
    while (std::getline(input, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t first = line.find(' ');
        if (first == std::string::npos)
            continue;
        const size_t second = line.find(' ', first + 1);
        const std::string kind = line.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        const std::string value = second == std::string::npos ? "" : line.substr(second + 1);
        std::vector<oid> name;
        cEntry entry;
        if (parseOid(line.substr(0, first), name) && parseEntry(kind, value, entry))
            loaded[name] = entry;
        else
            snmp_log(LOG_WARNING, "table line not understood: %s\n", line.c_str());
    }
    table.swap(loaded);
    ++generation;
    writeFileAtomically("generation", std::to_string(generation) + "\n");
}

void answer(netsnmp_request_info* request, const cEntry& entry)
{
    snmp_set_var_typed_value(request->requestvb, entry.type, entry.bytes.data(),
                             entry.bytes.size());
}

int handleTable(netsnmp_mib_handler* /*handler*/, netsnmp_handler_registration* /*registration*/,
                netsnmp_agent_request_info* info, netsnmp_request_info* requests)
{
    for (netsnmp_request_info* request = requests; request != nullptr; request = request->next) {
        if (request->processed)
            continue;
        const netsnmp_variable_list* binding = request->requestvb;
        const std::vector<oid> name(binding->name, binding->name + binding->name_length);
        switch (info->mode) {
        case MODE_GET: {
            const auto found = table.find(name);
            if (found == table.end())
                netsnmp_set_request_error(info, request, SNMP_NOSUCHOBJECT);
            else if (found->second.exception != 0)
                netsnmp_set_request_error(info, request, found->second.exception);
            else
                answer(request, found->second);
            break;
        }
        case MODE_GETNEXT: {
            auto next = table.upper_bound(name);
            while (next != table.end() && next->second.exception != 0)
                ++next;
            // Nothing after it: left unanswered, the library reports the end of the view.
            if (next != table.end()) {
                snmp_set_var_objid(request->requestvb, next->first.data(), next->first.size());
                answer(request, next->second);
            }
            break;
        }
        default:
            netsnmp_set_request_error(info, request, SNMP_ERR_NOTWRITABLE);
            break;
        }
    }
    return SNMP_ERR_NOERROR;
}

void onWake(int descriptor, void* /*data*/)
{
    char bytes[64];
    while (::read(descriptor, bytes, sizeof(bytes)) > 0) {
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string port;
    std::vector<std::string> communities;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--port")
            port = argv[i + 1];
        else if (option == "--table")
            tablePath = argv[i + 1];
        else if (option == "--folder")
            folder = argv[i + 1];
        else if (option == "--community")
            communities.push_back(argv[i + 1]);
    }
    if (port.empty() || tablePath.empty() || folder.empty()) {
        std::fprintf(stderr, "usage: --port N --table FILE --folder DIR [--community NAME]...\n");
        return 2;
    }
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    const std::string persistent = folder + "/persistent";
    ::mkdir(persistent.c_str(), 0700);
    setenv("SNMP_PERSISTENT_DIR", persistent.c_str(), 1);
    setenv("MIBS", "", 1);
    setenv("SNMPCONFPATH", persistent.c_str(), 1);
    snmp_disable_log();
    const std::string logPath = folder + "/agent.log";
    snmp_enable_filelog(logPath.c_str(), 0);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    const std::string address = "udp:127.0.0.1:" + port;
    netsnmp_ds_set_string(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_PORTS, address.c_str());
    add_to_init_list(const_cast<char*>("-smux"));
    init_agent("qv_snmp_table_agent");

    loadTable();
    static const oid root[] = {1, 3, 6, 1};
    netsnmp_handler_registration* registration = netsnmp_create_handler_registration(
        "qv_table", handleTable, root, OID_LENGTH(root), HANDLER_CAN_RWRITE);
    if (registration == nullptr || netsnmp_register_handler(registration) != MIB_REGISTERED_OK)
        return 1;

    init_snmp("qv_snmp_table_agent");
    for (const std::string& community : communities) {
        std::string line = "rwcommunity " + community + " 127.0.0.1";
        netsnmp_config(line.data());
    }
    if (init_master_agent() != 0)
        return 1;
    register_readfd(wakePipe[0], onWake, nullptr);
    writeFileAtomically("ready", "1\n");

    while (!flagStop) {
        if (flagReload) {
            flagReload = 0;
            loadTable();
        }
        agent_check_and_process(1);
    }
    snmp_shutdown("qv_snmp_table_agent");
    return 0;
}
