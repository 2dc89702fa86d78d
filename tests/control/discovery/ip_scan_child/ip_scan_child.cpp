// Runs one address-range scan and prints its reports, for the discovery tests that scan
// as another user: "ip_scan_child CONNECTION_TEXT". The first line names the ICMP socket
// the process may open ("ping socket raw", "datagram" or "none"); then the report line
// of every report (as the in-process tests record them), up to the closing 257.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "control/discovery/ip_scan.h"
#include "control/transports/udf_socket_ping.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"
#include "discovery/recording_page.h"

namespace
{

class cPrintingPage : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    void vcuVirtualCallBackFromThread(unsigned, cVcuAction& action) override
    {
        const std::string line = discoveryTest::reportLine(action);
        std::lock_guard<std::mutex> lock(mutex);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (action.commandId == vcu::action_ip_scan_ended) {
            ended = true;
            changed.notify_all();
        }
    }
    bool waitForEnd()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return ended; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ip_scan_child CONNECTION_TEXT\n");
        return 2;
    }
    {
        qv3::cUdfSocketPing ping;
        const char* kind = !ping.createSocket() ? "none" : ping.checkUsesUdp() ? "datagram" : "raw";
        std::printf("ping socket %s\n", kind);
        ping.closeSocket();
    }
    cPrintingPage page;
    qv3::cIpScan scanner(page);
    if (!scanner.scan(argv[1])) {
        std::fprintf(stderr, "scan refused\n");
        return 1;
    }
    return page.waitForEnd() ? 0 : 1;
}
