// ICMP echo probe.

#include "control/transports/udf_socket_ping.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "settings/data_base_sockets.h"

namespace qv3
{

bool cUdfSocketPing::createSocket()
{
    const protoent* protocol = ::getprotobyname("icmp");
    const int number = protocol != nullptr ? protocol->p_proto : IPPROTO_ICMP;
    socketKind = SOCK_RAW;
    int descriptor = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, number);
    if (descriptor < 0) {
        socketKind = SOCK_DGRAM;
        descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, number);
        if (descriptor < 0) {
            lastErrorText =
                cDataBaseSockets::getErrorMessageAndCode();  // why the datagram kind was refused
            return false;
        }
    }
    socketDescriptor = descriptor;
    static_cast<void>(setNonBlocking());  // a blocking socket is still read with a wait
    identifier = static_cast<int>(::getpid() & 0xFFFF);
    return true;
}

bool cUdfSocketPing::sendPing(const std::string& address)
{
    dataBuffer.clear();
    dataBuffer.reserve(64);
    dataBuffer.used = 64;
    std::memset(dataBuffer.data, 0, 64);
    ++sequenceCounter;
    unsigned char* bytes = dataBuffer.data;
    bytes[0] = 8;
    bytes[1] = 0;
    bytes[4] = static_cast<unsigned char>((identifier >> 8) & 0xFF);
    bytes[5] = static_cast<unsigned char>(identifier & 0xFF);
    bytes[6] = static_cast<unsigned char>((sequenceCounter >> 8) & 0xFF);
    bytes[7] = static_cast<unsigned char>(sequenceCounter & 0xFF);
    uint16_t words[32];
    std::memcpy(words, bytes, 64);
    const uint16_t sum = calcCheckSum(words, 64);
    std::memcpy(bytes + 2, &sum, 2);  // the sum of words in memory order keeps byte order
    return sendData(address, 0);
}

bool cUdfSocketPing::validate() const
{
    uint64_t offset = 0;
    if (!checkUsesUdp()) {
        if (dataBuffer.used < 1)
            return false;
        offset = static_cast<uint64_t>(dataBuffer.data[0] & 0x0F) * 4;
    }
    if (dataBuffer.used < offset + 8)
        return false;
    const unsigned char* icmp = dataBuffer.data + offset;
    const int sequence = (icmp[6] << 8) | icmp[7];
    return icmp[0] == 0 && sequence == (sequenceCounter & 0xFFFF);
}

uint16_t cUdfSocketPing::calcCheckSum(const uint16_t* data, int byteCount)
{
    uint32_t sum = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    int i = 0;
    for (; i + 1 < byteCount; i += 2) {
        uint16_t word = 0;
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if (i < byteCount) {
        const unsigned char last[2] = {bytes[i], 0};
        uint16_t word = 0;
        std::memcpy(&word, last, 2);
        sum += word;
    }
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<uint16_t>(~sum & 0xFFFF);
}

}  // namespace qv3
