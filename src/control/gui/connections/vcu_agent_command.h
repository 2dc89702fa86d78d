// cVcuAgentCommand: the emulated-instrument page, a property grid describing an emulated SNMP
// crate (kind, slots, agent options) or serial supply, whose Start runs the emulated crate's
// agent program and whose Stop ends it; control window pages.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"
#include "gui/widgets/tree_grid/tree_grid_properties_configuration.h"

class cVcuAction;
class cVcuGuiMainData;

namespace vcuAgentCommand
{

// What the agent program is told, taken from the options text.
struct cAgentOptions
{
    std::string address = "127.0.0.1";
    uint32_t port = 10161;
    std::string readCommunity;   // empty: the emulated crate's own
    std::string writeCommunity;  // empty: the emulated crate's own
};

// Reads the known options of the agent options text: "--rocommunity=" and "--rwcommunity="
// (a double-quoted value may add a source address after a blank, which the emulator does not
// use), the daemon flags "-r", "-f", "-Le" and "-C" (no meaning here, skipped) and one
// listening address "[udp:]IPV4[:PORT]". False with the reason for any other word, a second
// address, an address that is no IPv4 address or a port outside 1 to 65535. Nothing of the
// text ever reaches a shell: the values become separate program arguments.
bool parseAgentOptions(const std::string& text, cAgentOptions& options, std::string& error);

// The agent program's arguments (without the program itself): kind, slots, address, port
// and the communities given.
std::vector<std::string> makeAgentArguments(uint32_t crateType, const std::vector<uint32_t>& slots,
                                            const cAgentOptions& options);

// The emulated crate's agent as a child process: started without a shell, its standard
// streams on /dev/null (nothing left in a pipe nobody reads), ended by its pid and reaped.
class cAgentProcess
{
public:
    cAgentProcess() = default;
    // Stops a running agent.
    ~cAgentProcess();
    cAgentProcess(const cAgentProcess&) = delete;
    cAgentProcess& operator=(const cAgentProcess&) = delete;

    // False with the reason when the program cannot be started (or one runs already).
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               std::string& error);
    // Reaps an agent that has ended; true while it runs.
    bool checkRunning();
    // SIGTERM, then SIGKILL when it has not ended within 5 s; reaped either way.
    void stop();
    pid_t getProcessId() const { return processId; }
    // The wait status of the last agent reaped by checkRunning.
    int getExitStatus() const { return exitStatus; }

private:
    pid_t processId = -1;
    int exitStatus = 0;
};

// The grid of the page: every row is bound to a field of its own. GUI thread only.
class cPropGrid : public wxTreeGridProperties, public wxTreeGridPropertiesVirtual
{
public:
    cPropGrid(gtkQvWidget* parent, wxTreeGridPropertiesConfiguration& configuration,
              cVcuGuiMainData& mainData);

    // Rebuilds all rows from the fields (the slot list sized by the crate type first).
    void update();
    // Every field to its default, then the rows.
    void setToDefaults();
    // The start operations: append the ids of emulated devices they create (none here: the
    // agent program serves the crate itself).
    void startSnmpAgent(std::vector<int64_t>& ids);
    void startSerialAgent(std::vector<int64_t>& ids);
    // 1 runs the SNMP start on the action's integer results, 167 does so when the agent
    // type is 1; the action is marked handled when they are not empty. Always false.
    bool executeAction(cVcuAction& action);

    void treeGridPropertiesVirtualElementActivated(const std::string&) override {}
    void treeGridPropertiesVirtualContextMenu(std::string) override {}
    // Rebuilds the rows when the crate type changed; tells the page.
    void treeGridPropertiesVirtualValueHasChanged() override;

    // The names of the rows in order.
    std::vector<std::string> getRowNames() const;

    cVcuGuiMainData& mainData;
    std::string agentOptions;
    uint32_t builtCrateType = 0;
    uint32_t crateType = 0;
    uint32_t agentType = 0;  // 0 "RS232", 1 "SNMP"
    std::vector<uint32_t> slotTypes;
    std::vector<std::string> crateTexts;
    std::vector<std::string> slotTexts;
    std::vector<std::string> serialDeviceTexts;
    std::vector<std::string> agentTypeTexts;
    std::string serialPort;
    uint32_t serialDeviceType = 0;
    // Called after every accepted edit (the page follows the agent type).
    std::function<void()> onValueChanged;

private:
    std::vector<std::string> rowNames;
};

}  // namespace vcuAgentCommand

// GUI thread only. Actions: 1 and 167 start (167 only for the SNMP agent type), 166 stops,
// 80 (closing) stops; 2 starts nothing. "Started" (grid read-only, Start and Reset disabled,
// Stop enabled) holds only while the agent program runs; the serial kinds' Start stays
// disabled with a tool tip saying why.
class cVcuAgentCommand : public gtkQvWidget
{
public:
    cVcuAgentCommand(gtkQvWidget* parent, cVcuGuiMainData& mainData, cVcuVirtual& owner);
    // Ends a running agent.
    ~cVcuAgentCommand() override;

    bool executeAction(cVcuAction& action);
    // Sends the state of the frame's three buttons (after the frame reset its bar).
    void sendButtonStates();
    // Notices an agent that ended by itself: back to editable with a message. True while
    // it runs.
    bool checkAgentRunning();

    vcuAgentCommand::cPropGrid* getGrid() const { return grid; }
    vcuAgentCommand::cAgentProcess& getAgent() { return agent; }
    bool checkIsStarted() const { return flagStarted; }

    // The agent program: "qv_crate_agent" in the running program's folder unless set (tests
    // name the built one; empty returns to that).
    static void setAgentProgram(const std::string& path);
    static std::string getAgentProgram();

    static constexpr const char* serialStartToolTip =
        "Serial instruments cannot be emulated from this page";

private:
    bool start(cVcuAction& action);
    bool stop();
    void setStarted(bool started);
    void sendToOwner(uint32_t code, int64_t argument);
    void sendMessage(const std::string& text, int64_t level);

    cVcuGuiMainData& mainData;
    cVcuVirtual& owner;
    wxTreeGridPropertiesConfiguration configuration;
    vcuAgentCommand::cPropGrid* grid = nullptr;
    vcuAgentCommand::cAgentProcess agent;
    bool flagStarted = false;
};

// The page joins the agent bodies of the editions that show it (not this one).
void registerAgentCommandPage();
