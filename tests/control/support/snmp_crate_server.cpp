#include "snmp_crate_server.h"

#include <chrono>
#include <thread>

#include "can_gateway_emulator.h"
#include "snmp_test_agent.h"

namespace qvtest
{

namespace
{

using clock_type = std::chrono::steady_clock;

}  // namespace

cCrateAgentServer::cCrateAgentServer(unsigned kind, const std::string& slots,
                                     unsigned tickMilliseconds, const std::string& extraArguments)
{
    m_port = findFreeUdpPort("127.0.0.1");
    std::string command = std::string(QV_CRATE_AGENT) + " --port " + std::to_string(m_port) +
                          " --kind " + std::to_string(kind) + " --tick-ms " +
                          std::to_string(tickMilliseconds);
    if (!slots.empty())
        command += " --slots " + slots;
    if (!extraArguments.empty())
        command += " " + extraArguments;
    if (m_launcher.launch(command) != 0)
        return;
    const auto limit = clock_type::now() + std::chrono::seconds(20);
    while (clock_type::now() < limit) {
        if (checkLoopbackPortListed(m_port)) {
            m_ready = true;
            return;
        }
        if (m_launcher.processControl.checkProcessTerminated())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

cCrateAgentServer::~cCrateAgentServer()
{
    if (!m_stopped)
        static_cast<void>(stop());
}

std::string cCrateAgentServer::getPeer() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string cCrateAgentServer::stop()
{
    m_stopped = true;
    static_cast<void>(m_launcher.processControl.interruptProcess());
    m_launcher.timeoutSeconds = 20;
    if (m_launcher.waitForCompletion() != 0) {
        static_cast<void>(m_launcher.processControl.killProcess());
        return std::string();
    }
    return m_launcher.output;
}

std::string runTool(const std::string& commandLine)
{
    qv3::cExecuteWrapperLauncher launcher;
    if (launcher.launch(commandLine) != 0)
        return std::string();
    launcher.timeoutSeconds = 30;
    if (launcher.waitForCompletion() != 0) {
        static_cast<void>(launcher.processControl.killProcess());
        return std::string();
    }
    return launcher.output;
}

}  // namespace qvtest
