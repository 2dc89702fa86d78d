#include "snmp_table_agent.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "can_gateway_emulator.h"

namespace qvtest
{

namespace
{

using clock_type = std::chrono::steady_clock;
constexpr auto startLimit = std::chrono::seconds(20);
constexpr auto loadLimit = std::chrono::seconds(10);

unsigned readNumber(const std::string& path)
{
    std::ifstream input(path);
    unsigned number = 0;
    input >> number;
    return number;
}

// Plain texts: tables may be built during static initialisation (benchmarks).
constexpr const char* enterprise = ".1.3.6.1.4.1.88213";
constexpr const char* systemGroup = ".1.3.6.1.2.1.1";

std::string fullIdentifier(const std::string& oid)
{
    if (oid.rfind(systemGroup, 0) == 0)
        return oid;
    return std::string(enterprise) + oid;
}

}  // namespace

// ---- the agent -----------------------------------------------------------------------------

cSnmpTableAgent::cSnmpTableAgent(const std::string& table)
{
    m_port = findFreeUdpPort("127.0.0.1");
    const std::string tablePath = m_directory.writeFile("table.txt", table);
    const std::string command = std::string(QV_SNMP_TABLE_AGENT) + " --port " +
                                std::to_string(m_port) + " --table " + tablePath + " --folder " +
                                m_directory.path() + " --community " + community;
    if (m_launcher.launch(command) != 0)
        return;
    const auto limit = clock_type::now() + startLimit;
    while (clock_type::now() < limit) {
        if (readNumber(m_directory / "ready") == 1) {
            m_generation = readNumber(m_directory / "generation");
            m_ready = true;
            return;
        }
        if (m_launcher.processControl.checkProcessTerminated())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

cSnmpTableAgent::~cSnmpTableAgent()
{
    // SIGINT ends its loop; the launcher kills and reaps whatever is left.
    static_cast<void>(m_launcher.processControl.interruptProcess());
    const auto limit = clock_type::now() + std::chrono::seconds(2);
    while (!m_launcher.processControl.checkProcessTerminated() && clock_type::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool cSnmpTableAgent::waitForGeneration(unsigned generation) const
{
    const auto limit = clock_type::now() + loadLimit;
    while (clock_type::now() < limit) {
        if (readNumber(m_directory / "generation") >= generation)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool cSnmpTableAgent::setTable(const std::string& table)
{
    if (!m_ready)
        return false;
    // Written beside it and renamed, so the agent never reads half a table.
    const std::string next = m_directory.writeFile("table.next", table);
    if (std::rename(next.c_str(), (m_directory / "table.txt").c_str()) != 0)
        return false;
    if (::kill(static_cast<pid_t>(m_launcher.processControl.processId), SIGHUP) != 0)
        return false;
    return waitForGeneration(++m_generation);
}

std::string cSnmpTableAgent::readLog() const
{
    return readWholeFile(m_directory / "agent.log");
}

// ---- crate tables --------------------------------------------------------------------------

cSnmpCrateTable::cSnmpCrateTable(layout kindOfCrate, std::vector<cSlot> crateSlots)
    : kind(kindOfCrate), slots(std::move(crateSlots))
{
    if (kind == layout::tmh)
        description = tmhDescription;
    else if (kind == layout::oldController)
        description = oldTmcDescription;
}

cSnmpCrateTable cSnmpCrateTable::withOutputs(unsigned outputs)
{
    std::vector<cSlot> slots;
    if (outputs == 8) {
        slots.push_back({false, 8});
    } else if (outputs % 32 == 0) {
        for (unsigned i = 0; i < outputs / 32; ++i)
            slots.push_back({true, 32});
    } else {
        for (unsigned i = 0; i < outputs / 8; ++i)
            slots.push_back({true, 8});
    }
    return cSnmpCrateTable(layout::normal, slots);
}

unsigned cSnmpCrateTable::outputCount() const
{
    unsigned count = 0;
    for (const cSlot& slot : slots)
        count += slot.outputs;
    return count;
}

void cSnmpCrateTable::set(const std::string& oid, const std::string& typeAndValue)
{
    objects[fullIdentifier(oid)] = typeAndValue;
}

void cSnmpCrateTable::remove(const std::string& oid)
{
    objects[fullIdentifier(oid)] = std::string();
}

void cSnmpCrateTable::put(const std::string& oid, const std::string& typeAndValue)
{
    objects.try_emplace(fullIdentifier(oid), typeAndValue);
}

void cSnmpCrateTable::build()
{
    const bool tmh = kind == layout::tmh;
    const bool rc88 = kind == layout::rc88;
    const bool old = kind == layout::oldController;
    put(std::string(systemGroup) + ".1.0", "s " + description);
    put(std::string(systemGroup) + ".2.0", "o .1.3.6.1.4.1.88213.1.1.1.0");
    put(std::string(systemGroup) + ".3.0", "t 466884");
    put(std::string(systemGroup) + ".4.0", "s lab");
    put(std::string(systemGroup) + ".5.0", "s crate1");
    put(std::string(systemGroup) + ".6.0", "s hall");
    put(std::string(systemGroup) + ".7.0", "i 72");

    put(".1.1.1.0", crateOn ? "i 1" : "i 0");
    put(".1.1.2.0", crateOn ? "x 80 00" : "x 00 00");
    put(".1.1.3.0", "i 0");
    if (!rc88)
        put(".1.3.1.0", "i " + std::to_string(outputCount()));
    if (kind == layout::normal)
        put(".1.3.5.0", "i " + std::to_string(slots.size()));
    for (unsigned group = 1; group <= 3; ++group) {
        put(".1.3.4.1.1." + std::to_string(group), "i " + std::to_string(group));
        put(".1.3.4.1.9." + std::to_string(group), "i -1");
    }
    put(".1.6.2.0", "s 4688040");
    put(".1.6.3.0", "i 1234");
    put(".1.5.1.11.0", "a 192.168.1.5");
    put(".1.5.1.12.0", "a 192.168.1.6");
    if (!tmh)
        put(".1.7.6.0", "i 1200");
    if (!tmh && !old) {
        for (unsigned k = 1; k <= 8; ++k) {
            const std::string row = "." + std::to_string(k);
            put(".1.6.5.1.1" + row, "i " + std::to_string(k));
            put(".1.6.5.1.3" + row, "F 1.5");
            put(".1.6.5.1.4" + row, "F 2");
        }
    }

    for (unsigned s = 1; s <= slots.size(); ++s) {
        const cSlot& slot = slots[s - 1];
        const std::string row = "." + std::to_string(s);
        if (!tmh && !old) {
            if (!rc88)
                put(".1.3.6.1.1" + row, "i " + std::to_string(s));
            put(".1.3.6.1.2" + row,
                slot.highVoltage ? "s ruvex, Q17V4, 08, 781390, 1.22" : "s TESMAR, TMV8008I, 8");
            put(".1.3.6.1.3.1" + row, slot.highVoltage ? "F 24" : "F 0");
            put(".1.3.6.1.3.2" + row, slot.highVoltage ? "F 5" : "F 0");
            put(".1.3.6.1.4" + row, "F 80");
            put(".1.3.6.1.5" + row, "F 90");
            put(".1.3.6.1.6" + row, "F 1");
            put(".1.3.6.1.7" + row, "F 50");
            put(".1.3.6.1.8" + row, "x 00 EE");
            put(".1.3.6.1.9" + row, "x 00 00");
            put(".1.3.6.1.10" + row, "x FF");
            put(".1.3.6.1.11" + row, "i -1");
            put(".1.3.6.1.12.1" + row, "F 33");
            put(".1.3.6.1.12.2" + row, "F 0");
            put(".1.3.6.1.12.3" + row, "F 0");
            put(".1.3.6.1.12.4" + row, "F 0");
        }
        for (unsigned p = 0; p < slot.outputs; ++p) {
            const unsigned n = outputRow(s, p);
            const std::string at = "." + std::to_string(n);
            auto column = [&](unsigned c) { return ".1.3.2.1." + std::to_string(c) + at; };
            const bool high = slot.highVoltage;
            if (!rc88)
                put(column(1), "i " + std::to_string(n));
            put(column(2), "s U" + std::to_string(n - 1));
            put(column(3), "i 1");
            put(column(4), "x 80 00");
            put(column(5), high ? "F 1000" : "F 5");
            put(column(6), high ? "F 1000.5" : "F 5.25");
            put(column(7), high ? "F 0.001" : "F 2");
            put(column(8), "i 32");
            put(column(9), "i 1");
            put(column(10), high ? "F 1000" : "F 5");
            put(column(12), high ? "F 0.002" : "F 3");
            put(column(13), "F 55");
            put(column(14), "F 65");
            put(column(15), "i 4160");
            put(column(16), "F 0");
            put(column(17), high ? "F 3100" : "F 8.08");
            put(column(18), high ? "F 3100" : "F 8.08");
            put(column(19), high ? "F 0.002" : "F 5.05");
            put(column(21), high ? "F 3000" : "F 8.01");
            put(column(22), high ? "F 3000" : "F 8.02");
            put(column(23), high ? "F 0.003" : "F 5");
            put(column(24), high ? "F 6" : "F 50");
            if (tmh) {
                put(column(20), "i 109");
                put(column(38), "i 0");
                put(column(39), "i 110");
            } else {
                put(column(27), "i 0");
                if (!old)
                    put(column(37), "i 8");
            }
        }
    }
}

std::string cSnmpCrateTable::text() const
{
    cSnmpCrateTable copy = *this;
    copy.build();
    std::ostringstream out;
    for (const auto& [oid, value] : copy.objects) {
        if (!value.empty())
            out << oid << ' ' << value << '\n';
    }
    return out.str();
}

}  // namespace qvtest
