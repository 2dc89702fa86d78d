// Test peer of the USB crate relay: the crate controller behind the fake bridge.

#include "usb_crate_bridge_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/buffers/qv_vector_memory.h"
#include "control/transports/serial_usb_cp2101w.h"

namespace discoveryTest
{

namespace
{
constexpr unsigned kOutEndpoint = 0x01;
constexpr unsigned kInEndpoint = 0x81;
}  // namespace

cUsbCrateBridgePeer::cUsbCrateBridgePeer(qvtest::cFakeUsbLibrary& fake, uint16_t port)
    : usb(fake), agentPort(port)
{
    agentSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    static_cast<void>(::bind(agentSocket, reinterpret_cast<sockaddr*>(&local), sizeof(local)));
    usb.setInWaitsForTimeout(true);
    thread = std::thread([this] { run(); });
}

cUsbCrateBridgePeer::~cUsbCrateBridgePeer()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    {
        std::lock_guard<std::mutex> lock(usb.state->mutex);
        usb.state->outWritten.notify_all();
    }
    thread.join();
    usb.setInWaitsForTimeout(false);
    ::close(agentSocket);
}

void cUsbCrateBridgePeer::setHoldAnswers(bool on)
{
    std::lock_guard<std::mutex> lock(mutex);
    hold = on;
}

void cUsbCrateBridgePeer::releaseHeldAnswers(bool beforeNextAnswer)
{
    std::vector<std::vector<unsigned char>> answers;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (beforeNextAnswer) {
            releaseBeforeNext = true;
            return;
        }
        answers.swap(held);
    }
    for (const auto& answer : answers)
        queueAnswer(answer);
}

size_t cUsbCrateBridgePeer::getRequestCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

bool cUsbCrateBridgePeer::waitForRequests(size_t count, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, limit, [&] { return requests >= count; });
}

bool cUsbCrateBridgePeer::waitForHeldAnswers(size_t count, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, limit, [&] { return held.size() >= count; });
}

std::vector<unsigned char> cUsbCrateBridgePeer::askAgent(const std::vector<unsigned char>& payload)
{
    sockaddr_in agent{};
    agent.sin_family = AF_INET;
    agent.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    agent.sin_port = htons(agentPort);
    if (::sendto(agentSocket, payload.data(), payload.size(), 0,
                 reinterpret_cast<const sockaddr*>(&agent), sizeof(agent)) < 0)
        return {};
    pollfd entry{agentSocket, POLLIN, 0};
    if (::poll(&entry, 1, 10000) <= 0)
        return {};
    std::vector<unsigned char> answer(65536);
    const ssize_t length = ::recv(agentSocket, answer.data(), answer.size(), 0);
    answer.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return answer;
}

void cUsbCrateBridgePeer::queueAnswer(const std::vector<unsigned char>& payload)
{
    qv3::cQvVectorMemory<unsigned char> framed;
    qv3::cSerialUsbCP2101W::convertRawToSlipData(payload.data(), static_cast<int>(payload.size()),
                                                 framed);
    usb.queueIn(kInEndpoint, std::vector<unsigned char>(framed.data, framed.data + framed.used));
}

void cUsbCrateBridgePeer::run()
{
    std::vector<unsigned char> pending;  // received bytes of a packet not yet complete
    while (true) {
        std::vector<std::vector<unsigned char>> writes;
        {
            // The peer takes what was written to the crate (the fake's log of that
            // endpoint stays empty).
            // The queue is looked up under the lock each time: clearLogs drops it.
            std::unique_lock<std::mutex> lock(usb.state->mutex);
            usb.state->outWritten.wait_for(lock, std::chrono::milliseconds(50), [&] {
                std::lock_guard<std::mutex> own(mutex);
                return stop || !usb.state->outQueues[kOutEndpoint].empty();
            });
            writes.swap(usb.state->outQueues[kOutEndpoint]);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                return;
        }
        for (const auto& bytes : writes)
            pending.insert(pending.end(), bytes.begin(), bytes.end());
        // Every complete packet: up to its END byte (END bytes in front are skipped).
        while (true) {
            size_t start = 0;
            while (start < pending.size() && pending[start] == qv3::cSerialUsbCP2101W::kSlipEnd)
                ++start;
            size_t end = start;
            while (end < pending.size() && pending[end] != qv3::cSerialUsbCP2101W::kSlipEnd)
                ++end;
            if (end >= pending.size()) {
                pending.erase(pending.begin(),
                              pending.begin() + static_cast<std::ptrdiff_t>(start));
                break;
            }
            std::vector<unsigned char> packet(pending.begin() + static_cast<std::ptrdiff_t>(start),
                                              pending.begin() + static_cast<std::ptrdiff_t>(end) +
                                                  1);
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(end) + 1);
            int length = static_cast<int>(packet.size());
            if (!qv3::cSerialUsbCP2101W::convertRawFromSlipFormat(packet.data(), length) ||
                !qv3::cSerialUsbCP2101W::checkAndRemoveIpHeader(packet.data(), length))
                continue;
            const std::vector<unsigned char> payload(packet.data(), packet.data() + length);
            const std::vector<unsigned char> answer = askAgent(payload);
            std::vector<std::vector<unsigned char>> released;
            bool keep = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++requests;
                keep = hold;
                if (!keep && releaseBeforeNext) {
                    released.swap(held);
                    releaseBeforeNext = false;
                }
                if (keep && !answer.empty())
                    held.push_back(answer);
                changed.notify_all();
            }
            for (const auto& late : released)
                queueAnswer(late);
            if (!keep && !answer.empty())
                queueAnswer(answer);
        }
    }
}

}  // namespace discoveryTest
