// Test peers of the SNMP crate driver: the table agent (a Net-SNMP agent program of the
// test suite answering from a file of typed bindings) and the crate tables it serves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "support/temporary_directory.h"

namespace qvtest
{

// The agent program run on a free port of 127.0.0.1, its table, log and persistent files in
// a temporary folder. It answers the one community `community` (versions 1 and 2c). The
// destructor interrupts it and reaps it.
class cSnmpTableAgent
{
public:
    static constexpr const char* community = "cratetable";

    explicit cSnmpTableAgent(const std::string& table);
    ~cSnmpTableAgent();
    cSnmpTableAgent(const cSnmpTableAgent&) = delete;
    cSnmpTableAgent& operator=(const cSnmpTableAgent&) = delete;

    // True once the agent has bound its socket (the wait is bounded and generous).
    bool checkIsReady() const { return m_ready; }
    uint16_t getPort() const { return m_port; }
    // Replaces the table and waits (bounded) until the agent has loaded it.
    bool setTable(const std::string& table);
    std::string readLog() const;

private:
    bool waitForGeneration(unsigned generation) const;

    cTemporaryDirectory m_directory;
    qv3::cExecuteWrapperLauncher m_launcher;
    uint16_t m_port = 0;
    unsigned m_generation = 0;
    bool m_ready = false;
};

// A crate as the agent serves it: the system group and the crate maker's objects of a
// crate whose slots hold high- or low-voltage modules, in one of the controller layouts.
// `text()` gives the table; single objects can be changed or removed before that.
class cSnmpCrateTable
{
public:
    enum class layout
    {
        normal,         // module and output counts, module table with index column
        rc88,           // no counts, no output index column, module table without index
        oldController,  // no module count, no module table
        tmh             // stand-alone supply: one module of outputs in slot 1
    };
    struct cSlot
    {
        bool highVoltage;
        unsigned outputs;
    };

    static constexpr const char* tmcDescription =
        "TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )";
    static constexpr const char* oldTmcDescription =
        "TESMAR TMC (4492029, TMC 2.1.1496.0, TMCslave 1.06, TMC-BL 1.50 )";
    static constexpr const char* tmhDescription =
        "TESMAR Crate (4192013, TMH 2.1.3636.0, TMH-BL 1.50)";

    cSnmpCrateTable(layout kind, std::vector<cSlot> slots);
    // Crates of `outputs` outputs: 8 in one low-voltage module, otherwise modules of 32
    // high-voltage outputs (or of 8 when `outputs` is not a multiple of 32).
    static cSnmpCrateTable withOutputs(unsigned outputs);

    // The output row of position p (from 0) in slot s (from 1): s * 100 + p - 99.
    static unsigned outputRow(unsigned slot, unsigned position)
    {
        return slot * 100 + position - 99;
    }
    unsigned outputCount() const;

    // Changes (or adds) one object, identifier relative to .1.3.6.1.4.1.88213 unless it
    // begins with ".1.3.6.1.2.1.1"; TYPE VALUE as the agent reads them ("x 80 10").
    void set(const std::string& oid, const std::string& typeAndValue);
    void remove(const std::string& oid);
    std::string text() const;

    layout kind;
    std::vector<cSlot> slots;
    std::string description = tmcDescription;
    bool crateOn = true;

private:
    void build();
    void put(const std::string& oid, const std::string& typeAndValue);

    std::map<std::string, std::string> objects;  // full identifier -> "TYPE VALUE"
};

}  // namespace qvtest
