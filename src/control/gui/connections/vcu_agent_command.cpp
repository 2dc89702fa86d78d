// The emulated-instrument page: its property grid, the options of the agent program, and the
// agent process that Start runs and Stop ends.
#include "control/gui/connections/vcu_agent_command.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/system/base_info_common.h"
#include "base/text/qv_string.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/drivers/snmp/agent_community.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

extern char** environ;

namespace vcuAgentCommand
{

namespace
{

// Words separated by blanks; double quotes group blanks into a word and are removed. False
// for an unclosed quote.
bool splitWords(const std::string& text, std::vector<std::string>& words)
{
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return !quoted;
}

bool parseCommunity(const std::string& value, const char* what, std::string& community,
                    std::string& error)
{
    // A value may name a source address after the community ("community source").
    const size_t blank = value.find(' ');
    community = value.substr(0, blank);
    if (qv3::checkAgentCommunity(community))
        return true;
    // The text itself is never repeated in a message.
    error = std::string("the ") + what +
            " community must be 1 to 255 printable characters without blanks, quotes, '#' or "
            "'\\'";
    return false;
}

bool parsePort(const std::string& text, uint32_t& port)
{
    if (text.empty() || text.size() > 5)
        return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

}  // namespace

bool parseAgentOptions(const std::string& text, cAgentOptions& options, std::string& error)
{
    cAgentOptions result;
    std::vector<std::string> words;
    if (!splitWords(text, words)) {
        error = "a double quote is not closed";
        return false;
    }
    bool addressSeen = false;
    for (const std::string& word : words) {
        if (word == "-r" || word == "-f" || word == "-Le" || word == "-C")
            continue;
        if (word.rfind("--rocommunity=", 0) == 0) {
            if (!parseCommunity(word.substr(14), "read", result.readCommunity, error))
                return false;
            continue;
        }
        if (word.rfind("--rwcommunity=", 0) == 0) {
            if (!parseCommunity(word.substr(14), "read-write", result.writeCommunity, error))
                return false;
            continue;
        }
        if (word[0] == '-') {
            error = "unknown option " + word;
            return false;
        }
        if (addressSeen) {
            error = "more than one listening address";
            return false;
        }
        addressSeen = true;
        std::string address = word.rfind("udp:", 0) == 0 ? word.substr(4) : word;
        const size_t colon = address.find(':');
        if (colon != std::string::npos) {
            if (!parsePort(address.substr(colon + 1), result.port)) {
                error = "the port of " + word + " is no number from 1 to 65535";
                return false;
            }
            address.resize(colon);
        }
        in_addr parsed{};
        if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
            error = word + " is no IPv4 address";
            return false;
        }
        result.address = address;
    }
    options = result;
    return true;
}

std::vector<std::string> makeAgentArguments(uint32_t crateType, const std::vector<uint32_t>& slots,
                                            const cAgentOptions& options)
{
    std::string slotList;
    for (uint32_t slot : slots)
        slotList += (slotList.empty() ? "" : ",") + std::to_string(slot);
    std::vector<std::string> arguments = {"--address", options.address,
                                          "--port",    std::to_string(options.port),
                                          "--kind",    std::to_string(crateType)};
    if (!slotList.empty()) {
        arguments.push_back("--slots");
        arguments.push_back(slotList);
    }
    if (!options.readCommunity.empty()) {
        arguments.push_back("--read-community");
        arguments.push_back(options.readCommunity);
    }
    if (!options.writeCommunity.empty()) {
        arguments.push_back("--write-community");
        arguments.push_back(options.writeCommunity);
    }
    return arguments;
}

// ---- the agent process --------------------------------------------------------------------

cAgentProcess::~cAgentProcess()
{
    stop();
}

bool cAgentProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                          std::string& error)
{
    if (checkRunning()) {
        error = "an agent runs already";
        return false;
    }
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        error = "the program " + (program.empty() ? std::string("qv_crate_agent") : program) +
                " cannot be run";
        return false;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // Its output goes nowhere rather than into a pipe that nobody reads (which would stop
    // it once full); its signals start from their defaults.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    posix_spawnattr_setsigmask(&attributes, &mask);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int number : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int result =
        ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = std::string("the program cannot be started (") + std::strerror(result) + ")";
        return false;
    }
    processId = child;
    exitStatus = 0;
    return true;
}

bool cAgentProcess::checkRunning()
{
    if (processId <= 0)
        return false;
    int status = 0;
    const pid_t reaped = ::waitpid(processId, &status, WNOHANG);
    if (reaped == 0)
        return true;
    if (reaped == processId)
        exitStatus = status;
    processId = -1;
    return false;
}

void cAgentProcess::stop()
{
    if (processId <= 0)
        return;
    ::kill(processId, SIGTERM);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit) {
        int status = 0;
        const pid_t reaped = ::waitpid(processId, &status, WNOHANG);
        if (reaped != 0) {
            if (reaped == processId)
                exitStatus = status;
            processId = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(processId, SIGKILL);
    int status = 0;
    while (::waitpid(processId, &status, 0) < 0 && errno == EINTR) {
    }
    exitStatus = status;
    processId = -1;
}

// ---- the grid -----------------------------------------------------------------------------

cPropGrid::cPropGrid(gtkQvWidget* parent, wxTreeGridPropertiesConfiguration& configuration,
                     cVcuGuiMainData& data)
    : wxTreeGridProperties(parent, configuration, *this), mainData(data)
{
    setWidgetLabel("vcuAgentCommand::cPropGrid");
    setWidgetMinimumSize(150, 200);
    crateTexts = {"Tesmar TMC 8 channels", "Tesmar TMC 16 channels"};
    slotTexts = {"empty", "Ruvex HV Supply"};
    serialDeviceTexts = {"Ruvex KX4/KX3 RS232"};
    agentTypeTexts = {"RS232", "SNMP"};
    columnLabels[0] = "Emulated Instrument Configuration";
    setToDefaults();
}

void cPropGrid::setToDefaults()
{
    crateType = 0;
    builtCrateType = 0;
    slotTypes = {0, 2, 0, 1, 0, 1, 0, 2};
    // The agent listens on the loopback address only and grants the read community alone
    // unless the user names more; the emulation is not offered to the network by default.
    agentOptions = "-r -f -Le -C --rocommunity=\"wenkor\" 127.0.0.1:10161";
    serialPort = "/dev/ttyS4";
    serialDeviceType = 0;
    agentType = 0;
    update();
}

void cPropGrid::update()
{
    clear();
    rowNames.clear();
    const auto added = [this](const std::string& name) { rowNames.push_back(name); };
    addEnumProperty("Agent Type", agentType, agentTypeTexts, true);
    added("Agent Type");
    addRefProperty("Serial Port", serialPort, true);
    added("Serial Port");
    addEnumProperty("Serial Port Device", serialDeviceType, serialDeviceTexts, true);
    added("Serial Port Device");
    addRefProperty("SMNP Agent Command", agentOptions, true);
    added("SMNP Agent Command");
    builtCrateType = crateType;
    addEnumProperty("SMNP Emulated Crate", crateType, crateTexts, true);
    added("SMNP Emulated Crate");
    // The rows hold references into the list: it is resized only while no row exists.
    slotTypes.resize(crateType == 1 ? 16 : 8, 0);
    for (unsigned slot = 0; slot < slotTypes.size(); ++slot) {
        const std::string name = "Crate Slot " + std::to_string(slot);
        addEnumProperty(name, slotTypes[slot], slotTexts, true);
        added(name);
    }
    finishedAddingProperties();
}

std::vector<std::string> cPropGrid::getRowNames() const
{
    return rowNames;
}

void cPropGrid::treeGridPropertiesVirtualValueHasChanged()
{
    if (crateType != builtCrateType)
        update();
    if (onValueChanged)
        onValueChanged();
}

void cPropGrid::startSnmpAgent(std::vector<int64_t>& /*ids*/)
{
    // The agent program builds the crate from kind and slots itself; no device of this
    // process is created, so no id is appended.
}

void cPropGrid::startSerialAgent(std::vector<int64_t>& /*ids*/) {}

bool cPropGrid::executeAction(cVcuAction& action)
{
    if (action.commandId == 1 || (action.commandId == 167 && agentType == 1))
        startSnmpAgent(action.intReturnValues);
    if (!action.intReturnValues.empty())
        action.flagHandled = true;
    return false;
}

}  // namespace vcuAgentCommand

// ---- the page -----------------------------------------------------------------------------

namespace
{

std::string& agentProgramOverride()
{
    static std::string path;
    return path;
}

}  // namespace

void cVcuAgentCommand::setAgentProgram(const std::string& path)
{
    agentProgramOverride() = path;
}

std::string cVcuAgentCommand::getAgentProgram()
{
    if (!agentProgramOverride().empty())
        return agentProgramOverride();
    const std::string self = qv3::cBaseInfoCommon::getExecutablePath();
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return self.substr(0, slash + 1) + "qv_crate_agent";
}

cVcuAgentCommand::cVcuAgentCommand(gtkQvWidget* parent, cVcuGuiMainData& data,
                                   cVcuVirtual& ownerCallBack)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), mainData(data),
      owner(ownerCallBack)
{
    setWidgetLabel("cVcuAgentCommand");
    auto* sizer = new cQvBoxSizer(1, 1);
    setBoxSizer(sizer);
    grid = new vcuAgentCommand::cPropGrid(this, configuration, mainData);
    grid->onValueChanged = [this] {
        if (!flagStarted)
            sendButtonStates();
    };
    sizer->addManagedWidget(grid);
    grid->showWidget();
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(width, height + 10);
}

cVcuAgentCommand::~cVcuAgentCommand()
{
    agent.stop();
}

void cVcuAgentCommand::sendToOwner(uint32_t code, int64_t argument)
{
    cVcuAction action(code);
    action.setIntArgument(argument, 0);
    owner.vcuVirtualCallBack(action);
}

void cVcuAgentCommand::sendMessage(const std::string& text, int64_t level)
{
    cVcuAction action(14);
    action.setStringArgument(text, 0);
    action.setStringArgument(std::string(), 1);
    action.setIntArgument(level, 0);
    owner.vcuVirtualCallBack(action);
}

void cVcuAgentCommand::sendButtonStates()
{
    if (grid == nullptr)
        return;
    const bool serial = grid->agentType != 1;
    // Start: enabled for the crate kinds while nothing runs; the tool tip says why the
    // serial kinds cannot start.
    cVcuAction startButton(156);
    startButton.setIntArgument(!flagStarted && !serial ? 1 : 0, 0);
    startButton.setStringArgument(serial ? serialStartToolTip : "Start Agent", 0);
    owner.vcuVirtualCallBack(startButton);
    sendToOwner(153, flagStarted ? 1 : 0);
    sendToOwner(152, flagStarted ? 0 : 1);
}

void cVcuAgentCommand::setStarted(bool started)
{
    flagStarted = started;
    grid->flagEditable = !started;
    grid->redrawRequired(true, false);
    sendButtonStates();
}

bool cVcuAgentCommand::checkAgentRunning()
{
    if (!flagStarted)
        return false;
    if (agent.checkRunning())
        return true;
    setStarted(false);
    owner.vcuVirtualCallBack(194u);
    sendMessage("The emulated crate agent has ended.", 2);
    return false;
}

bool cVcuAgentCommand::executeAction(cVcuAction& action)
{
    if (grid == nullptr)
        return false;
    checkAgentRunning();
    switch (action.commandId) {
    case 1:
    case 167:
        return start(action);
    case 166:
        return stop();
    case 80:
        agent.stop();
        return false;
    default:
        // 2 prepares a start without one: nothing runs, so the page stays editable.
        return false;
    }
}

bool cVcuAgentCommand::start(cVcuAction& action)
{
    if (flagStarted)
        return false;
    if (action.commandId == 167 && grid->agentType != 1)
        return false;
    vcuAgentCommand::cAgentOptions options;
    std::string error;
    if (!vcuAgentCommand::parseAgentOptions(grid->agentOptions, options, error)) {
        sendMessage("The agent options cannot be used: " + error + ".", 2);
        return false;
    }
    action.intReturnValues.clear();
    grid->startSnmpAgent(action.intReturnValues);
    const std::vector<std::string> arguments =
        vcuAgentCommand::makeAgentArguments(grid->crateType, grid->slotTypes, options);
    if (!agent.start(getAgentProgram(), arguments, error)) {
        sendMessage("The emulated crate agent could not be started: " + error + ".", 2);
        return false;
    }
    setStarted(true);
    sendMessage("The emulated crate agent runs on " + options.address + ":" +
                    std::to_string(options.port) + ".",
                1);
    for (int64_t id : action.intReturnValues) {
        if (id == 0)
            continue;
        sendToOwner(193, static_cast<int32_t>(id));
        sendToOwner(195, static_cast<int32_t>(id));
    }
    action.flagHandled = true;
    return true;
}

bool cVcuAgentCommand::stop()
{
    agent.stop();
    if (flagStarted) {
        setStarted(false);
        sendMessage("The emulated crate agent was stopped.", 1);
    } else {
        sendToOwner(153, 0);
    }
    owner.vcuVirtualCallBack(194u);
    return false;
}

void registerAgentCommandPage()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_agent,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* page = new cVcuAgentCommand(&body, guiData, body);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
            slot.refreshButtons = [page] { page->sendButtonStates(); };
        });
}
