// Idle load of the emulated crate of run.sh (qv_crate_agent kind 0, a high- and a
// low-voltage module of eight outputs, emulation tick 1 s) read every 500 ms, with a proxy
// in front of the agent that counts the requests:
//   BM_Driver         the crate device and SNMP manager alone on a thread of the
//                     benchmark, first with passes back to back (the peer: what the worker
//                     did when every idle moment started a pass, and the most the agent
//                     and the driver do on this machine, "b2b_"), then one pass per 500 ms
//                     tick: the driver's CPU and the agent's, passes, requests per pass and
//                     per second; "_of_b2b" is the paced figure over the peer's
//   BM_ProgramWindow  the program qv_control with its window (needs a display), seeded to
//                     read the crate: the process's CPU, its GUI thread's (the redraws) and
//                     its other threads' (the SNMP worker), the agent's, passes, requests
//                     per pass and per second
// CPU figures are percent of one core (the machine's limit per process); "_of_budget" is a
// figure over the 5 % a process may take when idle. QV_IDLE_LOAD_PROGRAM names another
// build's qv_control (and its qv_control_config beside it) to measure that one instead.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_idle_load
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "bench_support.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "snmp_crate_reading.h"
#include "snmp_crate_server.h"
#include "snmp_test_agent.h"

namespace
{

using clock_type = std::chrono::steady_clock;
using qvtest::cCrateAgentServer;
using qvtest::cSnmpFaultProxy;

constexpr auto tickPeriod = std::chrono::milliseconds(500);
constexpr double idleBudgetPercent = 5.0;
const std::string entryZero = ".1.3.6.1.4.1.88213.1.1";

// CPU seconds a process (or one of its threads: /proc/PID/task/TID) has used.
double processCpuSeconds(const std::string& statFile)
{
    std::ifstream file(statFile);
    std::string text;
    std::getline(file, text);
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // Fields 3 on; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            user = std::strtoull(field.c_str(), nullptr, 10);
        else if (number == 15)
            system = std::strtoull(field.c_str(), nullptr, 10);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double processCpuSeconds(long long pid)
{
    return processCpuSeconds("/proc/" + std::to_string(pid) + "/stat");
}

// The CPU seconds of a process's main thread and of all its other threads.
void threadCpuSeconds(long long pid, double& mainThread, double& others)
{
    mainThread = 0.0;
    others = 0.0;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = ::opendir(folder.c_str());
    if (tasks == nullptr)
        return;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        const double seconds = processCpuSeconds(folder + "/" + entry->d_name + "/stat");
        if (std::to_string(pid) == entry->d_name)
            mainThread += seconds;
        else
            others += seconds;
    }
    ::closedir(tasks);
}

double threadCpuNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double secondsSince(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Passes and requests the proxy saw from `first` on.
void countRequests(const cSnmpFaultProxy& proxy, size_t first, double& passes, double& requests)
{
    const std::vector<qvtest::cSnmpSeenRequest> seen = proxy.getRequests();
    passes = 0.0;
    requests = 0.0;
    for (size_t i = first; i < seen.size(); ++i) {
        requests += 1.0;
        if (!seen[i].oids.empty() && seen[i].oids.front() == entryZero)
            passes += 1.0;
    }
}

cCrateAgentServer& agent()
{
    static cCrateAgentServer instance(0, "1,2", 1000);
    return instance;
}

// A crate device read in normal mode through its own proxy.
struct cDriver
{
    cDriver() : proxy(agent().getPort()), crate(nullptr, nullptr)
    {
        crate.interfaceType = 11;
        crate.ipAddress = qv3::cIpAddress("127.0.0.1");
        crate.port = proxy.getPort();
        crate.community = cCrateAgentServer::readCommunity;
    }
    bool readUntilNormal() { return qvtest::readCrateUntilNormal(manager, crate, 6); }

    cSnmpFaultProxy proxy;
    qv3::cSnmpManager manager;
    qv3::cSnmpTesmarCrate crate;
};

struct cDriverFigures
{
    double driverPercent = 0.0;  // of one core
    double agentPercent = 0.0;
    double passesPerSecond = 0.0;
    double requestsPerPass = 0.0;
    double requestsPerSecond = 0.0;
};

// Reads for `seconds`, a pass per tick or back to back.
cDriverFigures measureDriver(cDriver& driver, bool paced, double seconds)
{
    const size_t first = driver.proxy.getRequests().size();
    const double agentBefore = processCpuSeconds(agent().getProcessId());
    const double ownBefore = threadCpuNow();
    const auto start = clock_type::now();
    auto nextTick = start;
    while (secondsSince(start) < seconds) {
        static_cast<void>(driver.manager.readUpdateDeviceProperties(&driver.crate, false));
        if (paced) {
            nextTick += tickPeriod;
            std::this_thread::sleep_until(nextTick);
        }
    }
    const double wall = secondsSince(start);
    cDriverFigures figures;
    figures.driverPercent = 100.0 * (threadCpuNow() - ownBefore) / wall;
    figures.agentPercent = 100.0 * (processCpuSeconds(agent().getProcessId()) - agentBefore) / wall;
    double passes = 0.0;
    double requests = 0.0;
    countRequests(driver.proxy, first, passes, requests);
    figures.passesPerSecond = passes / wall;
    figures.requestsPerPass = passes > 0.0 ? requests / passes : 0.0;
    figures.requestsPerSecond = requests / wall;
    return figures;
}

void BM_Driver(benchmark::State& state)
{
    cDriver driver;
    if (!agent().checkIsReady() || !driver.proxy.checkIsReady() || !driver.readUntilNormal()) {
        state.SkipWithError("the emulated crate is not read");
        return;
    }
    for (auto _ : state) {
        const auto start = clock_type::now();
        const cDriverFigures peer = measureDriver(driver, false, 5.0);
        const cDriverFigures paced = measureDriver(driver, true, 10.0);
        state.SetIterationTime(secondsSince(start));
        state.counters["driver_cpu_pct"] = paced.driverPercent;
        state.counters["agent_cpu_pct"] = paced.agentPercent;
        state.counters["driver_of_budget"] = paced.driverPercent / idleBudgetPercent;
        state.counters["agent_of_budget"] = paced.agentPercent / idleBudgetPercent;
        state.counters["passes_per_s"] = paced.passesPerSecond;
        state.counters["requests_per_pass"] = paced.requestsPerPass;
        state.counters["requests_per_s"] = paced.requestsPerSecond;
        state.counters["b2b_driver_cpu_pct"] = peer.driverPercent;
        state.counters["b2b_agent_cpu_pct"] = peer.agentPercent;
        state.counters["b2b_requests_per_s"] = peer.requestsPerSecond;
        state.counters["driver_of_b2b"] =
            peer.driverPercent > 0.0 ? paced.driverPercent / peer.driverPercent : 0.0;
        state.counters["agent_of_b2b"] =
            peer.agentPercent > 0.0 ? paced.agentPercent / peer.agentPercent : 0.0;
    }
}

// The program with its window, its configuration seeded in a home of the benchmark's own
// to read the crate through the proxy; stopped and reaped at the end.
void BM_ProgramWindow(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    benchSupport::cBenchFolder home("bench_idle_load");
    cSnmpFaultProxy proxy(agent().getPort());
    if (home.path().empty() || !agent().checkIsReady() || !proxy.checkIsReady()) {
        state.SkipWithError("no home or no emulated crate");
        return;
    }
    // Nothing of the machine's SNMP or user settings: the home, SNMP configuration and
    // persistent folder are the benchmark's.
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("SNMPCONFPATH", "", 1);
    ::setenv("MIBS", "", 1);
    ::setenv("SNMP_PERSISTENT_DIR", home.file("snmp").c_str(), 1);
    std::string programPath = QV_CONTROL_PROGRAM;
    std::string seedingPath = QV_CONTROL_CONFIG;
    if (const char* other = std::getenv("QV_IDLE_LOAD_PROGRAM"); other != nullptr && *other) {
        programPath = other;
        seedingPath = programPath.substr(0, programPath.rfind('/') + 1) + "qv_control_config";
    }
    {
        qv3::cExecuteWrapperLauncher seed;
        if (seed.launch(seedingPath + " --port " + std::to_string(proxy.getPort())) != 0 ||
            (seed.timeoutSeconds = 60, seed.waitForCompletion()) != 0) {
            state.SkipWithError("the configuration was not seeded");
            return;
        }
    }
    qv3::cExecuteWrapperLauncher program;
    if (program.launch(programPath) != 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    const long long pid = program.processControl.processId;
    // Start-up, reconnection and the first full read.
    const auto settle = clock_type::now();
    double passes = 0.0;
    double requests = 0.0;
    while (secondsSince(settle) < 30.0) {
        countRequests(proxy, 0, passes, requests);
        if (passes >= 4.0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (passes < 4.0) {
        state.SkipWithError("the program does not read the crate");
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (auto _ : state) {
        const size_t first = proxy.getRequests().size();
        double guiBefore = 0.0;
        double othersBefore = 0.0;
        threadCpuSeconds(pid, guiBefore, othersBefore);
        const double agentBefore = processCpuSeconds(agent().getProcessId());
        const auto start = clock_type::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        double gui = 0.0;
        double others = 0.0;
        threadCpuSeconds(pid, gui, others);
        const double agentCpu = processCpuSeconds(agent().getProcessId()) - agentBefore;
        const double wall = secondsSince(start);
        state.SetIterationTime(wall);
        gui -= guiBefore;
        others -= othersBefore;
        countRequests(proxy, first, passes, requests);
        state.counters["program_cpu_pct"] = 100.0 * (gui + others) / wall;
        state.counters["gui_thread_pct"] = 100.0 * gui / wall;
        state.counters["other_threads_pct"] = 100.0 * others / wall;
        state.counters["agent_cpu_pct"] = 100.0 * agentCpu / wall;
        state.counters["program_of_budget"] = 100.0 * (gui + others) / wall / idleBudgetPercent;
        state.counters["agent_of_budget"] = 100.0 * agentCpu / wall / idleBudgetPercent;
        state.counters["passes_per_s"] = passes / wall;
        state.counters["requests_per_pass"] = passes > 0.0 ? requests / passes : 0.0;
        state.counters["requests_per_s"] = requests / wall;
    }
    static_cast<void>(program.processControl.interruptProcess());
    program.timeoutSeconds = 20;
    if (program.waitForCompletion() != 0)
        static_cast<void>(program.processControl.killProcess());
}

bool prepare()
{
    qvtest::prepareSnmpClientEnvironment();
    return true;
}

const bool prepared = prepare();

BENCHMARK(BM_Driver)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ProgramWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
BENCHMARK_MAIN();
